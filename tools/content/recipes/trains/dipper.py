"""The Dipper, a 2-6-2 tank locomotive. Its chimney is at +z; dipper_motion.py makes what moves."""

import numpy as np

from kit import (Canvas, Material, box, cylinder, extrude, loft, merge, noise, pierce, prism,
                 rod, rounded, save_x, sound, split)
from recipes.scenery.common import grid, ramp, save_icon, save_picture, shaded

from . import noises
from .dipper_motion import (AXLE_SPACING, CARRYING_WHEEL, CYLINDER_X, DRIVING_WHEEL, VALVE_X,
                            carrying_wheels, driving_wheels, far_wheels, rods)
from .palette import PAINT, SHADOW, bake, even, save_liveries
from .parts import (bottomless, buffers, circle, facing, figure, mirror_outline, pipe, plate, shell,
                    side_patch, side_sign, turned_part)

OUTPUT = "Train/Dipper01"

LIVERIES = [
    {"main": "#1F7A45", "accent": "#F2D27A"},
    {"main": "#8E1F28", "accent": "#F2C85A"},
    {"main": "#2A2D33", "accent": "#D8402E"},
]
FRONT_LAMP, REAR_LAMP = (Material("#9AA0A4", name=name) for name in ("front", "rear"))
FIRE = Material("#000000", emissive="#FF8020")
PLATES = Material(texture="Plates.png")
MATERIALS = [PAINT, SHADOW, FRONT_LAMP, REAR_LAMP, FIRE, PLATES]

BEAM, DECK, SIDE = 4.5, 1.42, 1.25
BOILER_Y, BOILER, SMOKEBOX = 2.25, 0.64, 0.69
CAB_BACK, CAB_FRONT, TANK_FRONT, TANK_TOP, CHIMNEY = -3.35, -1.55, 1.75, 2.4, 3.2
CAB_SECTION = [(SIDE, TANK_TOP), (SIDE, 3.2), (1.1, 3.42), (0.6, 3.58), (0, 3.63)]


def boiler(sides, detailed):
    def hoop(z):
        return [(BOILER, z, "brass"), (BOILER, z + 0.05, "main")]
    hoops = [point for z in (-1.5, -0.4, 0.55, 1.5) if detailed for point in hoop(z)]
    door = [(0.56, 3.85, "steel"), (0.53, 3.87, "black"), (0.33, 3.97, "black")] if detailed else []
    profile = [(BOILER, CAB_FRONT, "main"), *hoops, (BOILER, 2.45, "brass"), (SMOKEBOX, 2.53, "mask"),
               (SMOKEBOX, 3.85, "mask"), *door, (0, 4.01, "black")]
    barrel = turned_part(profile, sides, 35 if detailed else 50).turned("x", 90).moved(y=BOILER_Y)
    chimney = turned_part([(0.36, 2.82, "mask"), (0.23, 3.0, "mask"), (0.19, 3.12, "mask"),
                           (0.21, 3.62, "copper"), (0.28, 3.72, "copper"), (0.22, 3.8, "black"),
                           (0, 3.6, "black")], sides * 3 // 5, 65)
    dome = turned_part([(0.46, 2.68, "brass"), (0.35, 2.93, "brass"), (0.33, 3.24, "brass"),
                        (0.27, 3.39, "brass"), (0.15, 3.47, "brass"), (0, 3.5, "brass")],
                       sides * 3 // 5, 70)
    saddle = box((-0.5, 1, 2.65), (0.5, 1.85, 3.75), "mask")
    return barrel + chimney.moved(z=CHIMNEY) + dome.moved(z=1.03) + saddle


def boiler_fittings():
    valve = turned_part([(0.1, 2.86, "brass"), (0.055, 3, "brass"), (0.07, 3.24, "black"),
                         (0, 3.22, "black")], 6, 70)
    sand_dome = turned_part([(0.33, 2.78, "main"), (0.26, 2.95, "main"), (0.24, 3.16, "main"),
                             (0.12, 3.25, "brass"), (0, 3.28, "brass")], 10, 70)
    handrail = pipe([(0.55, 2.7, CAB_FRONT), (0.6, 2.7, 3.75)], 0.018, "steel")
    steam_pipe = pipe([(0.55, 2.1, 3.05), (0.88, 1.7, 3.05), (0.9, 1.2, 3.05)], 0.075, "mask", 6)
    hinges = rod((0, 2.46, 3.98), (0.5, 2.46, 3.87), 0.025, "grey", 4).repeated(2, y=-0.42)
    dart = (pipe([(0, BOILER_Y, 4), (0, BOILER_Y, 4.1), (0, 2.04, 4.1)], 0.018, "steel")
            + pipe([(0, BOILER_Y, 4.06), (-0.16, 2.13, 4.06)], 0.018, "steel"))
    filler = bottomless(cylinder(0.17, TANK_TOP, 2.5, "mask", sides=8)).moved(0.97, 0, 1.3)
    return ((valve.moved(0.12, 0, -1) + handrail + steam_pipe + filler).with_mirror()
            + sand_dome.moved(z=0.08) + hinges + dart)


def lining(back, bottom, front, top):
    """A fine line round a panel on the right side."""
    panel = side_patch(rounded(back, bottom, front, top, 0.11), SIDE + 0.006, "accent")
    return split(panel, rounded(back + 0.028, bottom + 0.028, front - 0.028, top - 0.028, 0.09))[1]


def tanks_and_bunker():
    def black_top(mesh):
        return bottomless(mesh).painted("mask", lambda _, normal: normal[1] > 0.9)
    plan = [(0.55, -2.1), (SIDE, -2.1), (SIDE, TANK_FRONT - 0.14), (SIDE - 0.04, TANK_FRONT - 0.04),
            (SIDE - 0.14, TANK_FRONT), (0.55, TANK_FRONT)]
    bunker = plate([(-2.75, DECK), (-2.75, TANK_TOP), (CAB_BACK, TANK_TOP), (CAB_BACK, 2.62),
                    (-BEAM + 0.05, 2.62), (-BEAM + 0.05, 2.4), (-BEAM + 0.15, 2.25),
                    (-BEAM + 0.15, DECK)], -SIDE, SIDE, "main", 0)
    return black_top(prism(plan, DECK, TANK_TOP, "main", crease=60).with_mirror() + bunker)


def coal():
    heights = np.random.RandomState(4).uniform(0.08, 0.34, (6, 10))
    heights[0] = heights[:, 0] = heights[:, -1] = 0
    rows = [[(x, 2.62 + height, z) for x, height in zip(np.linspace(-1.15, 1.15, 10), row)]
            for z, row in zip(np.linspace(-BEAM + 0.12, CAB_BACK, 6), heights)]
    return loft(rows, "black", closed=False, crease=0)


def cab(detailed):
    side = shell(CAB_SECTION[:2], CAB_BACK, CAB_FRONT, "main")
    side = split(side, rounded(-2.95, 2, -1.85, 3.08, 0.22, 3 if detailed else 1))[1]
    wall = facing([(x, y, 0) for x, y in [(0, TANK_TOP), *CAB_SECTION]], (0, 0, 1), "main")
    ring = facing([(x, y, 0.008) for x, y in circle(0.8, 3, 0.27)], (0, 0, 1), "brass")
    if detailed:
        wall, ring = (pierce(part, [circle(0.8, 3, 0.23)], "xy")[1] for part in (wall, ring))
    def both_ends(part):
        return part.moved(z=CAB_FRONT) + part.mirrored("z").moved(z=CAB_BACK)
    walls = side + both_ends(wall)
    eaves = [(SIDE + 0.06, 3.17), *[(x * 1.02, y + 0.02) for x, y in CAB_SECTION[2:]]]
    roof = shell(eaves, CAB_BACK - 0.14, CAB_FRONT + 0.14, "iron").with_mirror().smooth()
    return ((walls + walls.inside_out().painted("wall") + both_ends(ring)).with_mirror()
            + roof.two_sided())


def footplate():
    backhead = extrude(mirror_outline([(0.55, DECK), (0.6, 2.5), (0.42, 2.8), (0.15, 2.9)]),
                       -1.85, CAB_FRONT, "black", crease=50)
    fire = facing([(x, y, -1.86) for x, y in circle(0, 1.9, 0.2, 8)], (0, 0, -1), FIRE)
    gauges = merge(cylinder(radius, start, -1.6, colour, "z", 8).moved(0.45, 2.86)
                   for radius, start, colour in [(0.07, -1.66, "brass"), (0.055, -1.665, "white")])
    grab = pipe([(SIDE + 0.02, 1.5, -2.1), (SIDE + 0.02, 2.4, -2.1)], 0.018, "steel").repeated(2, z=-0.65)
    vent = bottomless(box((-0.3, 3.6, -2.8), (0.3, 3.7, -2.2), "iron"))
    driver = figure().moved(-0.88, 2.25, -2.45) + box((-1.05, DECK, -2.56), (-0.7, 2.26, -2.34), "navy")
    return backhead + fire + (gauges + grab).with_mirror() + vent + driver


def chassis(sides):
    deck = plate([(-BEAM, DECK - 0.1), (-BEAM, DECK), (3.8, DECK), (4.1, 1.2), (BEAM, 1.2), (BEAM, 1.1),
                  (4.06, 1.1), (3.76, DECK - 0.1)], -1.3, 1.3, "mask", 0)
    deck = deck.painted("red", lambda _, normal: abs(normal[0]) > 0.9)
    frames = plate([(-BEAM, 1.33), (3.8, 1.33), (BEAM - 0.1, 1.1), (BEAM - 0.1, 0.7), (2.4, 0.4),
                    (-2.5, 0.4), (-BEAM, 0.8)], -0.46, 0.46, "black", 0)
    beam = box((-1.3, 0.72, BEAM - 0.08), (1.3, 1.21, BEAM + 0.01), "red")
    barrel = turned_part([(0, 2.62, "grey"), (0.25, 2.65, "main"), (0.27, 2.68, "main"),
                          (0.27, 3.37, "steel"), (0.22, 3.42, "steel"), (0, 3.45, "steel")], sides)
    barrel = barrel.turned("x", 90)
    cylinders = (barrel.moved(CYLINDER_X, DRIVING_WHEEL / 2)
                 + barrel.scaled((0.62, 0.62, 1)).moved(VALVE_X, 1.08)
                 + box((0.46, 0.62, 2.69), (1.05, 1.33, 3.36), "main"))
    rear_beam = box((-1.3, 0.72, -BEAM - 0.01), (1.3, DECK - 0.05, -BEAM + 0.08), "red")
    return deck + frames + beam + rear_beam + cylinders.with_mirror()


def chassis_fittings():
    slide_bars = box((0.78, 0.74, 1.42), (0.86, 0.785, 2.66), "steel")
    bracket = (box((0.46, 0.78, 1.4), (0.87, 1.33, 1.45), "black")
               + box((0.84, 0.94, 1.08), (0.875, 1.33, 1.22), "red"))
    steps = (box((1.08, 0.42, -2.68), (1.1, 1.33, -2.2), "black")
             + box((1.1, 0.42, -2.68), (1.32, 0.45, -2.2), "iron").repeated(2, y=0.45))
    guard = rod((0.53, 0.8, BEAM - 0.1), (0.53, 0.1, BEAM), 0.04, "black", 4)
    return (slide_bars + bracket + steps + guard.with_mirror("z")).with_mirror()


def lamp(lens, y, z):
    housing = turned_part([(0, -0.16, "black"), (0.14, -0.14, "black"), (0.17, 0.1, "brass"),
                           (0.17, 0.14, "brass"), (0.135, 0.14, lens), (0, 0.16, lens)], 10)
    return (housing.turned("x", 90) + box((-0.05, -0.24, -0.1), (0.05, -0.1, 0.05), "black")).moved(0, y, z)


def shadow_caster():
    """Just inside what is seen, so that the sunny side stays out of its shadow."""
    return (cylinder(0.6, CAB_FRONT, 3.8, SHADOW, "z", 8).moved(y=BOILER_Y)
            + box((-1.22, 1.34, -4.3), (1.22, 2.37, 1.6), SHADOW)
            + box((-0.42, 0.5, -3.5), (0.42, 1.3, 3.8), SHADOW)
            + extrude(mirror_outline([(1.2, 3.1), (1.05, 3.38), (0, 3.58)]), -3.3, -1.6, SHADOW)
            + cylinder(0.17, 2.8, 3.58, SHADOW, sides=6).moved(z=CHIMNEY)
            + cylinder(0.25, 2.8, 3.35, SHADOW, sides=6).moved(z=1.03))


def body(detailed):
    whole = (boiler(20 if detailed else 10, detailed) + tanks_and_bunker() + cab(detailed)
             + chassis(12 if detailed else 5))
    if detailed:
        lines = lining(-1.98, 1.53, 1.52, 2.3) + lining(-4.24, 1.53, -2.87, 2.3)
        whole += (boiler_fittings() + chassis_fittings() + footplate() + coal() + lines.with_mirror()
                  + buffers(BEAM).with_mirror("z")
                  + side_sign(-0.23, 1.79, SIDE + 0.008, 1.1, 0.275, PLATES, (0, 0, 1, 0.5))
                  + side_sign(-3.55, 1.79, SIDE + 0.008, 0.41, 0.275, PLATES, (0, 0.5, 0.375, 1)))
    lamps = lamp(FRONT_LAMP, 3.14, 3.75) + lamp(REAR_LAMP, 2.86, 4.36).turned("y", 180)
    return bake(whole + lamps) + shadow_caster()


def plates():
    canvas = Canvas(128, 64, "#E6B94E")
    canvas.rect((2, 2, 126, 30), "#7A1A16", 4).text((64, 16), "DIPPER", 15, "#F4D070", 3)
    return canvas.rect((2, 34, 46, 62), "#7A1A16", 4).text((24, 48), "27", 15, "#F4D070", 3)


def save_smoke(path):
    u, v = grid(64, 64)
    lumps = noise(64, 64, 5, seed=8, octaves=3)
    density = ramp(np.hypot(u - 0.5, v - 0.5) + lumps * 0.09, 0.44, 0.1)
    save_picture(path, shaded("#FFFFFF", 0.92 + lumps * 0.14), density)


def build(out):
    save_liveries(out, *LIVERIES)
    plates().save(out / "Plates.png")
    save_smoke(out / "Smoke.png")
    engine = body(True)
    save_x(out / "Engine.x", engine, MATERIALS)
    save_x(out / "EngineFar.x", body(False), MATERIALS)
    moving = {"MainWheels": driving_wheels(True), "CoupledWheels": driving_wheels(False),
              "CarryingWheels": carrying_wheels(), "DrivingWheelsFar": far_wheels(DRIVING_WHEEL),
              "CarryingWheelsFar": far_wheels(CARRYING_WHEEL), **rods()}
    moving = {name: bake(mesh, light=even) for name, mesh in moving.items()}
    for name, mesh in moving.items():
        save_x(out / f"{name}.x", mesh)

    for name, beats in [("Slow", 3), ("Medium", 7), ("Fast", 14)]:
        sound.save(out / f"Run{name}.wav", noises.exhaust(beats))
    sound.save(out / "Simmer.wav", sound.hiss(1200, 5000, noises.LOOP, 2))
    sound.save(out / "Whistle.wav", noises.whistle())

    wheels = moving["CoupledWheels"].moved(0, DRIVING_WHEEL / 2, -AXLE_SPACING).repeated(3, z=AXLE_SPACING)
    wheels += merge(moving["CarryingWheels"].moved(0, CARRYING_WHEEL / 2, z) for z in (-3.3, 3.92))
    save_icon(out, engine + wheels, heading=215, pitch=10)
