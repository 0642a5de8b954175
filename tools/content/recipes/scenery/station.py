"""A station with two side platforms. The tracks run along z at x = -2 and 2; the building is on the right."""

import numpy as np

from kit import (Canvas, Material, box, extrude, lathe, merge, noise, polygon, prism, quad, rod,
                 save_x)

from . import buildings
from .buildings import DOOR, LATE_WINDOW, PLINTH, TRIM, WINDOW, chimney, gabled, panel, windows
from .common import blend, grid, ramp, save_icon, save_picture, shaded

OUTPUT = "Station/QP02"
TOP, EDGE, BACK, END = 1.75, 3.5, 8, 50  # The platform's height, its sides in x and its end in z.
BAY = 12.5  # The paving's texture repeats at this length, with a lamp in the middle of each.
CANOPY, BRIDGE_Z, BRIDGE_DECK = (-25, 25), 28.5, 7.6
HOUSE_X, CLOCK_Y, CLOCK_REACH = 12, 13.4, 1.5

PAVING, LAMP, DIAL = Material(texture="Paving.png"), Material("#E8E8E0"), Material(texture="Dial.png")
CEILING, SIGN = Material("#E8E0CC"), Material(texture="Sign.png")
WALL, ROOF = Material("#F6DFB2", "Wall.png"), Material("#A8523C", "Roof.png")
SHEETING, GREEN = Material("#8C9A9C", "Roof.png"), Material("#3E6656")
CONCRETE, WOOD, BLACK = Material("#A8A49A", "Wall.png"), Material("#9A6A3E"), Material("#1E2022")
BASE = Material("#9A6450", "Wall.png")
NUMBERED = [WINDOW, LATE_WINDOW, PAVING, LAMP, DIAL, SIGN, CEILING, ROOF, SHEETING]


def paint(out):
    buildings.paint_shell(out)
    buildings.paint_openings(out)
    u, v = grid(128, 128)
    x, z = u * (BACK - EDGE), (v - 0.5) * BAY
    paving = blend(blend("#A5A29C", "#E6E4DC", x < 0.3), "#DDB83E", (x > 0.8) & (x < 1.08))
    paving = shaded(paving, 1 + 0.05 * noise(128, 128, (4, 8), 1, 4))
    save_picture(out / "Paving.png", paving)
    pool = 1 / (1 + ((x - 2.9) ** 2 + z ** 2) / 16) ** 1.5
    save_picture(out / "PavingLit.png", paving * blend("#303648", "#FFF0C8", ramp(pool, 0, 1) ** 0.7))

    dial = Canvas(64, 64, "#22302A").circle((32, 32), 29, "#F8F6EC")
    for hour in range(12):
        way = np.array([np.sin(hour * np.pi / 6), np.cos(hour * np.pi / 6)])
        dial.line([32 + way * (23 if hour % 3 else 20), 32 + way * 26], "#202020", 2 if hour % 3 else 3)
    dial.save(out / "Dial.png")
    sign = Canvas(128, 32, "#24487E").frame((2, 2, 126, 30), "#F4F4F0")
    sign.text((64, 16), "MARAVEL", 15, "#F4F4F0", 2.4).save(out / "Sign.png")


def platform():
    section = [(EDGE, TOP), (BACK, TOP), (BACK, -1), (EDGE + 0.35, -1), (EDGE + 0.35, TOP - 0.2),
               (EDGE, TOP - 0.2)]
    body = extrude(section, -END, END, CONCRETE).without(lambda centre, normal: normal[1] > 0.9).tiled(4)
    top = quad((EDGE, TOP, END), (BACK, TOP, END), (BACK, TOP, -END), (EDGE, TOP, -END), PAVING)
    return body + top.in_region(0.01, 0, 0.99, 2 * END / BAY)


def canopy():
    """A butterfly roof on one row of columns."""
    roof = extrude([(3.75, 5.35), (6.2, 5.1), (8, 5.3), (8, 5.05), (6.2, 4.9), (3.75, 5.1)], *CANOPY, GREEN,
                   crease=0)
    roof = roof.painted(SHEETING, lambda centre, normal: normal[1] > 0.9)
    roof = roof.mapped(lambda p, normal: (p[0] / 9, p[2] / 8))
    roof = roof.painted(CEILING, lambda centre, normal: normal[1] < -0.9)
    column = rod((6.2, TOP, 0), (6.2, 4.95, 0), 0.12, GREEN, 4, caps=False)
    column += extrude([(4.2, 5.05), (6.2, 4.9), (7.7, 5.02), (6.2, 4.5)], -0.05, 0.05, GREEN)
    tube = box((5.2, 4.88, -0.8), (5.4, 5, 0.8), LAMP)
    return roof + column.moved(z=-21.875).repeated(8, z=BAY / 2) + tube.moved(z=-18.75).repeated(4, z=BAY)


def lamp_post(z):
    post = rod((7.85, TOP, 0), (7.85, 5.9, 0), 0.07, GREEN, 4)
    post += rod((7.85, 5.9, 0), (7, 6, 0), 0.05, GREEN, 4)
    shade = lathe([(0.36, 5.85), (0, 6.1)], GREEN, 6) + lathe([(0, 5.62), (0.22, 5.84)], LAMP, 6, caps=False)
    return (post + shade.moved(6.9)).moved(z=z)


def footbridge():
    """The half over one track, with its stairs."""
    near, far, foot = BRIDGE_Z - 1.1, BRIDGE_Z + 1.1, BRIDGE_Z + 11
    deck = box((0, BRIDGE_DECK - 0.25, near), (BACK - 0.2, BRIDGE_DECK, far), PLINTH)
    rise, steps = BRIDGE_DECK - TOP, 18
    treads = [(far + (foot - far) * (i + k) / steps, BRIDGE_DECK - rise * (i + 1) / steps)
              for i in range(steps) for k in (0, 1)]
    flight = extrude([(far, BRIDGE_DECK), *treads, (foot - 1.4, TOP - 0.1), (far, BRIDGE_DECK - 0.8)], 0, 1.8,
                     PLINTH, caps=False, crease=0).turned("y", -90).moved(7.7)
    string = extrude([(far, BRIDGE_DECK + 1.1), (foot, TOP + 1.1), (foot, TOP), (foot - 1.4, TOP),
                      (far, BRIDGE_DECK - 0.8)], 0, 0.1, GREEN).turned("y", -90)
    low, high = BRIDGE_DECK - 0.4, BRIDGE_DECK + 1.1
    sides = [((0, near - 0.1), (7.8, near)), ((0, far), (5.9, far + 0.1)), ((7.7, near), (7.8, far))]
    parapets = merge(box((a[0], low, a[1]), (b[0], high, b[1]), GREEN) for a, b in sides)
    panels = box((0.15, low + 0.45, near - 0.14), (1.3, high - 0.2, near), TRIM)
    panels = panels.repeated(5, x=1.45) + panels.moved(z=far - near + 0.14).repeated(4, x=1.45)
    legs = merge(rod((x, TOP, z), (x, low, z), 0.15, GREEN, 4, caps=False) for x in (5.9, 7.7)
                 for z in (near, far))
    return deck + flight + string.moved(5.9) + string.moved(7.8) + parapets + panels + legs


def clock_tower():
    dial = lathe([(1.15, 0), (0, 0)], DIAL, 20, caps=False).turned("x", 90)
    dial = dial.mapped(lambda p, normal: (0.5 - p[0] / 2.3, 0.5 - p[1] / 2.3))
    dial = dial.moved(0, CLOCK_Y, CLOCK_REACH + 0.05)
    cap = lathe([(2.7, 15.1), (1.3, 16), (0, 18.2)], ROOF, 4, crease=0).tiled(3)
    return (box((-CLOCK_REACH, 10, -CLOCK_REACH), (CLOCK_REACH, 14.9, CLOCK_REACH), WALL).tiled(5) + cap
            + box((-1.7, 14.85, -1.7), (1.7, 15.1, 1.7), TRIM) + dial.with_mirror("z")
            + rod((0, 18, 0), (0, 19.2, 0), 0.06, BLACK, 4))


def house():
    """Made with its street front towards +z. Its floor is level with the platform."""
    wings = gabled(7.6, 28, 6, 2.5, WALL, ROOF).turned("y", 90)
    front = (windows([-12, -9.3, -6.6, 6.6, 9.3, 12], [2.7], 3.8, 1.4, 2.1)
             + windows([-2.9, 2.9], [2.7], 4, 1.3, 2.1) + windows([-2.9, 0, 2.9], [6.6], 4, 1.3, 1.7)
             + merge(panel(x, TOP, 4, 1.3, 2.7, DOOR) for x in (-0.65, 0.65)))
    ends = windows([-1.7, 1.7], [2.7], 14, 1.4, 2.1).turned("y", 90).with_mirror()
    base = box((-14.08, -1, -3.88), (14.08, TOP, 3.88), BASE)
    base += box((-4.68, -1, -3.9), (4.68, TOP, 4.08), BASE)
    steps = merge(box((-3, -1, 4), (3, TOP * (1 - i / 8), 5.4 + 0.35 * i), CONCRETE) for i in range(8))
    forecourt = prism([(-15, 3), (15, 3), (15, 13), (-15, 13)], -1, 0.1, CONCRETE)
    return (wings + gabled(9.2, 8, 9, 3, WALL, ROOF) + front + front.turned("y", 180) + ends + clock_tower()
            + (base + steps + forecourt).tiled(4) + panel(0, 4.9, 4, 4.4, 1.1, SIGN)
            + chimney(9, 0, 8, 9.8).with_mirror()).turned("y", 90).moved(HOUSE_X)


def fence(start, end):
    rails = merge(rod((7.93, TOP + y, start), (7.93, TOP + y, end), 0.045, TRIM, 4, caps=False)
                  for y in (0.55, 1.05))
    return rails + merge(rod((7.93, TOP, z), (7.93, TOP + 1.1, z), 0.06, TRIM, 3, caps=False)
                         for z in np.linspace(start, end, round((end - start) / 3) + 1))


def furniture():
    seat = extrude([(6.9, 0.42), (7.35, 0.42), (7.45, 0.9), (7.4, 0.9), (7.3, 0.48), (6.9, 0.48)], -1, 1,
                   WOOD)
    bench = seat + box((6.95, 0, 0.75), (7.35, 0.42, 0.82), BLACK).with_mirror("z")
    board = panel(0, 1.4, 0, 2.4, 0.6, SIGN) + box((-1.25, 1.35, -0.04), (1.25, 2.05, 0.02), GREEN)
    board += rod((1.1, 0, -0.02), (1.1, 1.4, -0.02), 0.05, GREEN, 4, caps=False).with_mirror()
    board = board.turned("y", -90).moved(7.7)
    return (merge(bench.moved(z=z) for z in (-18.75, -6.25, 6.25, 18.75))
            + merge(board.moved(z=z) for z in (-47, 47))).moved(y=TOP)


def passengers():
    random = np.random.RandomState(4)
    coats = [Material(colour) for colour in ("#B0443A", "#3C5C94", "#D8C8A0", "#4A4E56", "#5C8458")]

    def person(i):
        legs = lathe([(0.13, 0), (0.2, 0.85)], Material("#30343E"), 5, caps=False, crease=80)
        coat = lathe([(0.25, 0.75), (0.27, 1.38), (0.05, 1.5)], coats[i % 5], 5, caps=False, crease=80)
        head = lathe([(0.05, 1.47), (0.12, 1.6), (0.1, 1.72), (0, 1.76)],
                     lambda ring, side: Material("#E0B090") if ring < 2 and side < 3 else BLACK, 5, False, 80)
        figure = (legs + coat).scaled((1, 1, 0.65)) + head
        return figure.scaled(random.uniform(0.88, 1.02)).turned("y", random.uniform(0, 360)).moved(
            random.uniform(4.9, 5.8) * (-1) ** i, TOP, random.uniform(-38, 26))
    return merge(map(person, range(14)))


def hand(length, width, material):
    """Points up, and faces +z."""
    return polygon([(width, -0.18, 0), (width / 2, length, 0), (-width / 2, length, 0), (-width, -0.18, 0)],
                   material)


def build(out):
    paint(out)
    side = platform() + canopy()
    outline = side + side.turned("y", 180) + footbridge().with_mirror() + house()
    outline += merge(map(lamp_post, (-43.75, -31.25, 43.75))).with_mirror()
    near = (outline + furniture() + furniture().turned("y", 180) + fence(-END, END).mirrored()
            + fence(14.2, END).with_mirror("z") + passengers())
    save_x(out / "Station.x", near, first=NUMBERED)
    save_x(out / "StationFar.x", outline, first=NUMBERED)
    save_x(out / "HourHand.x", hand(0.62, 0.08, BLACK))
    save_x(out / "MinuteHand.x", hand(0.92, 0.06, BLACK))
    save_x(out / "SecondHand.x", hand(0.95, 0.02, Material("#C83028")))
    save_icon(out, house(), heading=245, pitch=15)
