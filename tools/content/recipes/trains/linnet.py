"""The Linnet, a short wooden coach with a clerestory roof and an open balcony at each end."""

from kit import (Canvas, Material, box, cylinder, extrude, inlay, loft, merge, pierce, rounded,
                 save_x, sound)
from recipes.scenery.common import save_icon

from . import noises
from .palette import GLASS, INTERIOR, PAINT, PANES, SHADOW, bake, even, lamplight, save_liveries
from .parts import (FLOOR, bench, buffers, circle, disc_wheelset, distant_wheels, facing,
                    mirror_outline, pipe, plate, shell, side_patch, side_sign, spring, topless,
                    turned_part)

OUTPUT = "Train/Linnet01"

LIVERIES = [
    {"body": "#F2E4BC", "main": "#8E1F28", "accent": "#E6B94E", "seat": "#9A3030", "roof": "#8C8E90"},
    {"body": "#F2E4BC", "main": "#1F6A40", "accent": "#E6B94E", "seat": "#3C7A55", "roof": "#8C8E90"},
    {"body": "#B87A3C", "main": "#8E5626", "accent": "#F0D080", "seat": "#34508C", "roof": "#D8D6CE"},
]
TAIL_LAMPS = [Material("#5A1414", name=end) for end in ("front", "rear")]
LETTERING = Material(texture="Lettering.png")
MATERIALS = [PAINT, INTERIOR, GLASS, PANES, SHADOW, *TAIL_LAMPS, LETTERING]

WHEEL, AXLE_OFFSET, BOGIE_OFFSET = 0.8, 0.85, 4
BEAM, END, SIDE, EAVES = 6.05, 5.1, 1.35, 3.15
SILL, LINTEL = 2.05, 2.82
SECTION = [(1.28, 1.08), (SIDE, 1.45), (SIDE, EAVES)]
ROOF = [(SIDE + 0.06, EAVES - 0.03), (1.2, 3.33), (0.62, 3.52), (0, 3.57)]
WINDOWS = [bay * 1.65 + offset for bay in (-2.5, -1.5, -0.5, 0.5, 1.5, 2.5) for offset in (-0.36, 0.36)]


def window_outlines(margin=0, radius=0):
    return [rounded(z - 0.26 - margin, SILL - margin, z + 0.26 + margin, LINTEL + margin, radius, 1)
            for z in WINDOWS]


def two_tone(skin, view):
    for colour, bottom, top in [("accent", 1.88, 1.92), ("body", 1.92, 2.95)]:
        skin = inlay(skin, rounded(-9, bottom, 9, top), colour, view)
    return skin


def end_wall(colour):
    """At z = 0, seen from +z."""
    return facing([(x, y, 0) for x, y in mirror_outline(SECTION + ROOF[1:])], (0, 0, 1), colour)


def end_door():
    return merge(facing([(x, y, z) for x, y in outline], (0, 0, 1), colour) for outline, z, colour in [
        (rounded(-0.38, FLOOR, 0.38, 3.05), 0.015, "wood"), (rounded(-0.26, SILL, 0.26, 2.9), 0.03, PANES)])


def roof():
    def ring(z, drop):
        return [(x, y - drop, z) for x, y in [(-0.68, 3.78), (-0.36, 3.87), (0.36, 3.87), (0.68, 3.78)]]
    main = shell(ROOF, -BEAM, BEAM, "roof").with_mirror().smooth()
    top = loft([ring(-5.75, 0.34), ring(-5.3, 0.1), ring(-4.7, 0), ring(4.7, 0), ring(5.3, 0.1),
                ring(5.75, 0.34)], "roof", closed=False)
    sides = side_patch(mirror_outline([(5.7, 3.47), (5.3, 3.69), (4.7, 3.79)]), 0.62, "main")
    return main.two_sided() + top + sides.with_mirror()


def roof_fittings():
    light = side_patch(rounded(-4.55, 3.58, -3.7, 3.72), 0.63, PANES).repeated(6, z=1.65)
    cowl = turned_part([(0.05, 3.85, "iron"), (0.05, 3.95, "iron"), (0.12, 3.96, "grey"),
                        (0, 4.03, "grey")], 6, 61)
    return light.with_mirror() + cowl.moved(z=-3.3).repeated(5, z=1.65)


def balcony(detailed):
    """At +z."""
    z = BEAM - 0.08
    post = pipe([(1.22, FLOOR, z), (1.22, 3.26, z)], 0.028, "black")
    if not detailed:
        return post.with_mirror()
    rail = pipe([(0.35, FLOOR, z), (0.35, 2.1, z), (1.22, 2.1, z)], 0.022, "brass")
    bars = pipe([(0.52, FLOOR, z), (0.52, 2.1, z)], 0.013, "black", 3).repeated(4, x=0.175)
    steps = (box((1.05, 0.42, 5.2), (1.38, 0.46, 5.9), "wood").repeated(2, x=-0.04, y=0.33)
             + box((1.16, 0.44, 5.18), (1.2, 1, 5.22), "black").repeated(2, z=0.7))
    grab = pipe([(1.33, 1.4, END + 0.06), (1.33, 2.5, END + 0.06)], 0.018, "brass")
    return (post + rail + bars + steps + grab).with_mirror() + buffers(BEAM)


def tail_lamp(lens):
    glass = facing([(x, y, 0.125) for x, y in circle(0, 0, 0.07, 8)], (0, 0, 1), lens)
    return (box((-0.09, -0.12, -0.06), (0.09, 0.14, 0.12), "white") + glass).moved(0.87, 1.9, BEAM - 0.02)


def underframe():
    frame = box((-1.24, 0.88, -BEAM), (1.24, FLOOR - 0.005, BEAM), "black")
    truss = pipe([(1.1, 0.9, -2.7), (1.1, 0.42, -1), (1.1, 0.42, 1), (1.1, 0.9, 2.7)], 0.028, "iron")
    posts = pipe([(1.1, 0.42, 1), (1.1, 0.9, 1)], 0.035, "iron").with_mirror("z")
    return (frame.painted("wood", lambda _, normal: normal[1] > 0.9) + (truss + posts).with_mirror()
            + topless(box((-1, 0.48, -0.8), (1, 0.88, 0.2), "iron"))
            + cylinder(0.19, -0.9, 0.9, "frame", "x", 8).moved(0, 0.66, 0.6))


def saloon():
    lining = pierce(shell(SECTION, -END, END, "wall"), window_outlines())[1].inside_out()
    ceiling = facing([(x, EAVES, z) for x, z in rounded(-SIDE, -END, SIDE, END)], (0, -1, 0), "white")
    wall = (end_wall("wood") + end_door()).moved(z=-END)
    seats = bench(0.34, 1.3).moved(z=-3.3).repeated(5, z=1.65)
    return bake((lining + seats).with_mirror() + ceiling + wall.with_mirror("z"), INTERIOR, lamplight)


def body(detailed):
    skin = two_tone(shell(SECTION, -END, END, "main"), "zy")
    ends = (two_tone(end_wall("main"), "xy") + end_door()).moved(z=END) + balcony(detailed)
    whole = (ends.with_mirror("z") + roof() + underframe() + tail_lamp(TAIL_LAMPS[0])
             + tail_lamp(TAIL_LAMPS[1]).turned("y", 180))
    if detailed:
        frames, skin = pierce(skin, window_outlines(0.05))
        glass, frames = pierce(frames, window_outlines(0, 0.04))
        battens = side_patch(rounded(-4.96, 1.45, -4.94, 1.88), SIDE + 0.005, "black").repeated(13, z=0.825)
        skin += frames.painted("wood") + glass.painted(GLASS) + battens
        whole += roof_fittings() + saloon()
        whole += side_sign(0, 2.96, SIDE + 0.008, 2.4, 0.15, LETTERING, (0, 0, 1, 1))
    else:
        panes, skin = pierce(skin, window_outlines())
        skin += panes.painted(PANES)
    outline = mirror_outline([(1.2, 0.9), (1.3, 1.5), (1.3, 3.1), (0.6, 3.47)])
    return bake(whole + skin.with_mirror()) + extrude(outline, -END + 0.05, END - 0.05, SHADOW)


def bogie():
    bar = plate(mirror_outline([(0.4, 0.2), (0.7, 0.5), (1, 0.5), (1, 0.57), (0.66, 0.57), (0.37, 0.27)]),
                0.7, 0.78, "iron", 0)
    top = box((0.68, 0.68, -1.25), (0.8, 0.78, 1.25), "iron")
    axle_box = box((0.63, 0.29, -0.11), (0.86, 0.68, 0.11), "frame").moved(z=AXLE_OFFSET)
    side = bar + top + (axle_box + spring(0.75, 0.22, 0.27, 0.68, 0.1)).with_mirror("z")
    return side.with_mirror() + box((-0.68, 0.35, -0.2), (0.68, 0.88, 0.2), "black")


def build(out):
    save_liveries(out, *LIVERIES)
    lettering = Canvas(512, 32, "#2A1410").text((256, 16), "MARAVEL VALLEY RAILWAY", 19, "#F0CE70", 3.4)
    lettering.save(out / "Lettering.png")
    coach, truck, wheels = body(True), bake(bogie()), bake(disc_wheelset(WHEEL, "wood"), light=even)
    far_truck = box((-0.8, 0.4, -1.1), (0.8, 0.75, 1.1), "iron") + distant_wheels(
        WHEEL, (-AXLE_OFFSET, AXLE_OFFSET))
    save_x(out / "Coach.x", coach, MATERIALS)
    save_x(out / "CoachFar.x", body(False), MATERIALS)
    save_x(out / "Bogie.x", truck)
    save_x(out / "BogieFar.x", bake(far_truck))
    save_x(out / "Wheels.x", wheels)
    sound.save(out / "RunSlow.wav", noises.rolling(450, 11))
    sound.save(out / "RunFast.wav", noises.rolling(900, 13))

    truck += wheels.moved(0, WHEEL / 2, AXLE_OFFSET).with_mirror("z")
    save_icon(out, coach + truck.moved(z=BOGIE_OFFSET).with_mirror("z"), heading=215, pitch=10)
