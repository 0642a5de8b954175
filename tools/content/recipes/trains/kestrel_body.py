"""The Kestrel's body, inside and out. The cab is at +z.

The skin is made as its right half. The livery is inlaid into it and the windows and doors are cut
out of it; the same skin, turned inside out, lines the saloon.
"""

from dataclasses import replace

import numpy as np

from kit import (Material, Mesh, box, cylinder, inlay, loft, merge, pierce, prism, quad,
                 rod, rounded, split)

from .palette import GLASS, INTERIOR, PAINT, PANES, SHADOW, bake, lamplight
from .parts import (FLOOR, bench, bottomless, circle, facing, figure, mirror_outline, pipe, plate,
                    shell, side_patch, side_sign, topless)

HEAD_LAMPS = Material("#8A949C", specular="#FFFFFF", power=40)
TAIL_LAMPS = Material("#4A1414", specular="#FFFFFF", power=40)
SIGNS = Material("#000000", "Signs.png", emissive="#FFFFFF")
CAB = Material("#A0A0A0", "Livery0.png", emissive="#282828")
DRIVER = Material(texture="Livery0.png", emissive="#303030")
CAB_GLASS = replace(GLASS, name="cab")  # Unlike the saloon's, it stays dark at night.
MATERIALS = [PAINT, INTERIOR, GLASS, PANES, SHADOW, HEAD_LAMPS, TAIL_LAMPS, SIGNS, CAB, DRIVER,
             CAB_GLASS]

# Where things are in Signs.png.
DESTINATION, INSTRUMENTS = (0, 0, 0.5, 0.25), (0, 0.25, 1, 1)

END, NOSE_START, FAR = 9.75, 6.6, 20
# Half the width, the height, and how far the nose reaches at that height.
LINES = [(1.34, 0.9, 9.76), (1.4, FLOOR, 9.86), (1.4, 1.42, 9.88), (1.4, 1.7, 9.8),
         (1.4, 1.95, 9.64), (1.37, 2.5, 9.2), (1.34, 3.02, 8.68), (1.28, 3.3, 8.3),
         (1.08, 3.52, 7.85), (0.6, 3.66, 7.3), (0, 3.7, NOSE_START)]
SKIRT = [(1.12, 0.22, 9.62), (1.24, 0.5, 9.58), LINES[0]]
SECTION = [line[:2] for line in LINES if line[1] != 2.5]

DOORS, DOOR_WIDTH, DOOR_TOP = (-4.3, 4.3), 1.3, 3.02
SILL, LINTEL = 2.03, 2.86
WINDOWS = (-7.85, -6.15, -2.55, -0.85, 0.85, 2.55)

MASK = mirror_outline([(0.35, 1.66), (0.68, 1.74), (0.92, 1.92), (1.06, 2.2), (1.08, 2.7),
                       (1.0, 3.2), (0.8, 3.44), (0.45, 3.52)])
WINDSCREEN = mirror_outline([(0.78, 2.08), (0.93, 2.18), (0.98, 2.4), (0.94, 2.95), (0.82, 3.08)])
CAB_WINDOW = [(6.95, SILL + 0.08), (7.03, SILL), (8.02, SILL), (8.05, 2.11), (7.38, LINTEL),
              (7.03, LINTEL), (6.95, LINTEL - 0.08)]
LAMP_HOUSING = [(0.5, 1.36), (0.98, 1.4), (1.14, 1.56), (1.17, 1.76), (0.62, 1.55)]


def band(bottom, top, back=-FAR, front=FAR):
    return rounded(back, bottom, front, top)


def nose(lines, steps):
    """In plan, each level is a quarter of something between an ellipse and a rectangle."""
    angles = np.linspace(0, np.pi / 2, steps + 1)
    reach = (np.cos(angles) ** 2.8 + np.sin(angles) ** 2.8) ** (-1 / 2.8)
    levels = [[(width * r * np.cos(a), y, NOSE_START + (tip - NOSE_START) * r * np.sin(a))
               for a, r in zip(angles, reach)] for width, y, tip in lines]
    whole = loft(levels, "body", closed=False).with_mirror().smooth(50)
    return whole.without(lambda centre, _: centre[0] < 0)


def sides(cab):
    return shell(SECTION, -END, NOSE_START if cab else END, "body")


def window_outlines(cab, radius):
    spans = [(z - 0.74, z + 0.74) for z in WINDOWS + (() if cab else (6.15, 7.85))]
    spans += [(5.41, 6.45)] if cab else []
    return [rounded(back, SILL, front, LINTEL, radius) for back, front in spans]


def doorways():
    return [band(FLOOR, DOOR_TOP, z - DOOR_WIDTH / 2, z + DOOR_WIDTH / 2) for z in DOORS]


def striped(skin):
    for colour, bottom, top in [("frame", 0, FLOOR), ("main", FLOOR, 1.42), ("accent", 1.42, 1.5),
                                ("main", 3.14, 3.3), ("roof", 3.3, 4)]:
        skin = inlay(skin, band(bottom, top), colour)
    return skin


def painted_sides(cab):
    skin = inlay(sides(cab), band(1.95, 2.94, -8.8, FAR if cab else 8.8), "mask")
    return striped(skin)


def painted_nose(steps):
    """The colour of the stripes sweeps round the front, edged with the accent."""
    front, rest = split(nose(LINES, steps), [(9.15, FLOOR), (FAR, FLOOR), (FAR, 4), (6.6, 4)])
    edge, rest = split(rest, [(9.02, FLOOR), (FAR, FLOOR), (FAR, 4), (6.47, 4)])
    rest = inlay(rest, band(1.95, 2.94), "mask")
    return inlay(front.painted("main") + edge.painted("accent") + striped(rest), MASK, "mask", "xy")


def lamps(skin):
    """They lie just proud of the skin."""
    def lens(outline, material, lift):
        return split(skin, outline, "xy")[0].painted(material).moved(z=lift)
    return (lens(LAMP_HOUSING, "black", 0.012) + lens(circle(0.98, 1.555, 0.095), HEAD_LAMPS, 0.024)
            + lens(circle(0.75, 1.485, 0.07, 8), TAIL_LAMPS, 0.024))


def front_fittings(skin):
    sign = split(skin, rounded(-0.46, 3.15, 0.46, 3.3), "xy")[0].with_mirror().painted(SIGNS)
    sign = sign.mapped(lambda p, _: (0.5 - p[0] / 0.92, (3.3 - p[1]) / 0.15)).in_region(*DESTINATION)
    coupler = (box((-0.36, 0.56, 9.3), (0.36, 0.98, 9.79), "black")
               + cylinder(0.07, 9.79, 9.9, "grey", "z", 6, caps=False).moved(y=0.8)
               + box((-0.16, 0.69, 9.88), (0.16, 0.91, 10), "frame"))
    wiper = pipe([(0.1, 2.02, 9.59), (0.4, 2.08, 9.52), (0.72, 2.16, 9.32)], 0.014, "black", 3)
    return sign.moved(z=0.02) + coupler + wiper.with_mirror()


def skirt(steps):
    return split(nose(SKIRT, steps), band(0, 1, 8.6))[0].painted("frame")


def end_wall(z, colour):
    return facing([(x, y, z) for x, y in mirror_outline(SECTION)], (0, 0, 1), colour)


def gangway():
    """At +z, with the wall that it stands on."""
    def fold(z, size):
        return [(x, y, z) for x, y in rounded(-size, 1.55 - size, size, 2.65 + size, 0.12, 1)[::-1]]
    folds = [fold(z, 0.6 + 0.06 * (i % 2)) for i, z in enumerate(np.linspace(END, 10, 5))]
    coupler = box((-0.1, 0.7, 9), (0.1, 0.9, 10), "iron")
    bellows = loft(folds, "iron", crease=0).without(lambda centre, _: centre[2] < END + 0.01)
    return end_wall(END, "body") + bellows + coupler


def underframe(cab, detailed):
    plan = [(1.34, -END), (1.34, 7), (1.2, 8.6), (0.7, 9.55)] if cab else [(1.34, -END), (1.34, END)]
    parts = facing([(x, 0.9, z) for x, z in mirror_outline(plan)], (0, -1, 0), "black")
    for back, front, colour in [(-4.7, -2.5, "frame"), (-2.3, 0.7, "grey"), (0.9, 2.3, "frame")]:
        parts += topless(box((-1.22, 0.3, back), (1.22, 0.9, front), colour))
        if detailed:
            hatches = np.linspace(back, front, round((front - back) / 0.7) + 1)
            parts += merge(side_patch(band(0.42, 0.8, a + 0.08, b - 0.08), 1.228, "iron")
                           for a, b in zip(hatches, hatches[1:])).with_mirror()
    tank = cylinder(0.24, 2.6, 4.6, "frame", "z", 10 if detailed else 4).moved(0.92, 0.6)
    return parts + tank.with_mirror()


def roof_gear(detailed):
    def ring(z, width, top):
        return [(-width, 3.5, z), (-width * 0.85, top, z), (width * 0.85, top, z), (width, 3.5, z)]
    cooler = loft([ring(-2, 0.8, 3.62), ring(-1.6, 0.95, 3.98), ring(1.6, 0.95, 3.98),
                   ring(2, 0.8, 3.62)], "steel", closed=False, crease=0)
    if not detailed:
        return cooler
    fans = merge(facing([(x, 3.99, z) for x, z in circle(0, middle, 0.42)], (0, 1, 0), "iron")
                 for middle in (-0.55, 0.55))
    grille = facing([(0.925, 3.62, -1.3), (0.845, 3.88, -1.3), (0.845, 3.88, -0.75),
                     (0.925, 3.62, -0.75)], (1, 0, 0), "frame").repeated(4, z=0.68).with_mirror()
    vents = merge(bottomless(box((-0.3, 3.6, z - 0.35), (0.3, 3.8, z + 0.35), "grey"))
                  for z in (-3.9, 3.9))
    return cooler + fans + grille + vents


def saloon(cab):
    front = NOSE_START if cab else END
    floor = facing([(x, FLOOR, z) for x, z in rounded(-1.4, -END, 1.4, front)], (0, 1, 0), "floor")
    wall = end_wall(0, "wall") + box((-0.38, FLOOR, 0), (0.38, 3, 0.02), "grey") + facing(
        [(x, y, 0.03) for x, y in rounded(-0.24, 2.05, 0.24, 2.85)], (0, 0, 1), "mask")
    walls = wall.moved(z=-END) + wall.mirrored("z").moved(z=front)
    seats = merge(bench(0.36, 1.33).moved(z=z) for z in (-8.7, -7, -1.7, 0, 1.7) + (
        () if cab else (7, 8.7)))
    screen = (box((0.62, FLOOR, 0.72), (1.36, 2.1, 0.78), "steel")
              + rod((0.62, FLOOR, 0.75), (0.62, 3.6, 0.75), 0.022, "accent", 4, caps=False))
    step = facing([(x, FLOOR + 0.008, z) for x, z in rounded(1.24, -0.65, 1.4, 0.65)], (0, 1, 0),
                  "accent")
    vestibules = merge((screen.with_mirror("z") + step).moved(z=z) for z in DOORS)
    lights = facing([(x, 3.5, z) for x, z in rounded(0.45, -9, 0.62, front - 0.7)], (0, -1, 0), "white")
    return floor + walls + (seats + vestibules + lights).with_mirror()


def driving_cab():
    lining = pierce(split(nose(LINES, 6), WINDSCREEN, "xy")[1], [CAB_WINDOW])[1]
    lining = split(lining, band(FLOOR, 4))[0].inside_out().painted("grey").with_mirror()
    plan = mirror_outline([(1.38, NOSE_START), (1.3, 8), (1.1, 8.9), (0.6, 9.6)])
    floor = facing([(x, FLOOR, z) for x, z in plan], (0, 1, 0), "iron")
    desk = prism(mirror_outline([(1.22, 8.15), (1.12, 8.75), (0.85, 9.25), (0.4, 9.52)]),
                 FLOOR, 1.9, "frame", crease=0)
    hood = plate([(8.52, 1.9), (8.62, 2.16), (8.56, 2.17), (8.56, 2.19), (8.8, 2.19), (9.1, 1.9)],
                 -0.9, 0.2, "mask", crease=0)
    dials = quad((-0.86, 2.14, 8.604), (0.16, 2.14, 8.604), (0.16, 1.95, 8.531),
                 (-0.86, 1.95, 8.531), SIGNS).in_region(*INSTRUMENTS)
    lever = (box((-0.05, 1.9, -0.13), (0.05, 1.92, 0.13), "black")
             + rod((0, 1.9, 0), (0, 2.02, -0.03), 0.012, "steel", 4)
             + rod((-0.06, 2.02, -0.03), (0.06, 2.02, -0.03), 0.02, "black"))
    radio = box((0.42, 1.9, 8.6), (0.8, 2.04, 8.85), "mask") + merge(
        box((x, 1.96, 8.585), (x + 0.04, 2, 8.6), colour)
        for x, colour in [(0.47, "red"), (0.56, "accent"), (0.65, "white")])
    inside = (lining + floor + end_wall(NOSE_START + 0.01, "grey") + desk + hood + dials + radio
              + lever.moved(-0.8, 0, 8.36) + lever.moved(0.22, 0, 8.36))
    driver = figure().moved(-0.35, 1.85, 7.9) + box((-0.6, FLOOR, 7.62), (-0.1, 2.35, 7.74), "seat")
    return bake(inside, CAB, lamplight) + bake(driver, DRIVER)


def shadow_caster(cab):
    """Just inside the skin, so that the sunny side stays out of its shadow."""
    def ring(z, width=1, top=3.62):
        half = [(1.2, 0.92), (1.34, 1.2), (1.27, min(3.15, top - 0.3)), (0.8, top - 0.06)]
        return [(x * width, y, z) for x, y in mirror_outline(half)[::-1]]
    front = [ring(NOSE_START), ring(8.1, 0.85, 3.25), ring(9.4, 0.55, 1.9)] if cab else [ring(9.7)]
    return loft([ring(-9.7), *front], SHADOW) + box((-1.18, 0.33, -4.6), (1.18, 0.9, 2.2), SHADOW)


def door_leaves():
    """Those on the right side that slide towards +z."""
    leaf = split(sides(False), band(FLOOR, DOOR_TOP, 0, DOOR_WIDTH / 2))[0].painted("main")
    leaf = inlay(leaf, band(0, 4, -1, 0.018), "black")
    pane, leaf = split(leaf, rounded(0.13, 1.95, 0.53, LINTEL, 0.07))
    whole = (bake(leaf) + pane.painted(GLASS)
             + bake(leaf.inside_out().painted("steel"), INTERIOR, lamplight))
    return merge(whole.moved(z=z) for z in DOORS)


def near_body(cab):
    glass, skin = pierce(pierce(painted_sides(cab), doorways())[1], window_outlines(cab, 0.09))
    lining = pierce(sides(cab), doorways() + window_outlines(cab, 0))[1].inside_out().painted("wall")
    whole = underframe(cab, True) + roof_gear(True) + gangway().mirrored("z")
    whole += side_sign(0, 1.66, 1.408, 0.9, 0.2, SIGNS, DESTINATION)
    if cab:
        windscreen, front = split(painted_nose(9), WINDSCREEN, "xy")
        side_window, front = split(front, CAB_WINDOW)
        skin += (windscreen + side_window).painted(CAB_GLASS)
        skin += front + lamps(nose(LINES, 9)) + skirt(9).two_sided()
        whole += front_fittings(nose(LINES, 9)) + driving_cab()
    else:
        whole += gangway()
    return (bake(whole + (skin + glass.painted(GLASS)).with_mirror()) + shadow_caster(cab)
            + bake(lining.with_mirror() + saloon(cab), INTERIOR, lamplight))


def far_body(cab):
    skin = pierce(painted_sides(cab), doorways())[1]
    doors = pierce(sides(cab), doorways())[0].painted("main")
    door_panes = [band(1.95, LINTEL, z + a, z + a + 0.4) for z in DOORS for a in (-0.53, 0.13)]
    panes, skin = pierce(skin + doors, window_outlines(cab, 0) + door_panes)
    end = end_wall(END, "body") + box((-0.63, 0.9, END), (0.63, 3.28, 10), "iron")
    whole = underframe(cab, False) + roof_gear(False) + end.mirrored("z") + (Mesh() if cab else end)
    if cab:
        skin += painted_nose(4) + lamps(nose(LINES, 4)) + skirt(4)
    return bake(whole + (skin + panes.painted(PANES)).with_mirror()) + shadow_caster(cab)
