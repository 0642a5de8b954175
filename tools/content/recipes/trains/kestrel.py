"""The Kestrel, an electric car. Train2.txt puts the parts together, and repeats the sizes below."""

import numpy as np

from kit import Canvas, Material, box, cylinder, merge, polygon, rod, save_x, sound, split
from recipes.scenery.common import save_icon

from . import noises
from .kestrel_body import MATERIALS, band, door_leaves, far_body, near_body
from .palette import PAINT, SHADOW, bake, even, save_liveries
from .parts import (bottomless, disc_wheelset, distant_wheels, mirror_outline, pipe, plate, spring,
                    turned_part)

OUTPUT = "Train/Kestrel01"

WHEEL, AXLE_OFFSET, BOGIE_OFFSET = 0.86, 1.05, 6.9
LOWER_ARM, UPPER_ARM = 1.15, 1.25
NEEDLE = "#FF8A2A"

LIVERIES = [
    {},
    {"main": "#C8281E", "accent": "#30343C", "seat": "#A83232"},
    {"body": "#F0E6C8", "main": "#1C6B4A", "accent": "#F08A1C", "seat": "#3C7A55"},
]


def bogie_frame():
    half = [(0.45, 0.3), (0.8, 0.68), (1.3, 0.7), (1.3, 0.8), (0.7, 0.82), (0.38, 0.52)]
    return plate(mirror_outline(half), 0.72, 0.88, "frame", crease=0)


def bogie():
    axle_box = turned_part([(0.115, 0.63, "frame"), (0.115, 0.92, "grey"), (0.07, 0.95, "accent"),
                            (0, 0.95, "accent")], 8, 50).turned("z", -90).moved(0, WHEEL / 2, AXLE_OFFSET)
    arm = rod((0.8, 0.43, AXLE_OFFSET), (0.8, 0.38, 0.5), 0.06, "iron", 4, caps=False)
    corner = axle_box + arm + spring(0.8, AXLE_OFFSET, 0.53, 0.7, 0.11)
    air_spring = turned_part([(0.2, 0.52, "black"), (0.31, 0.62, "black"), (0.31, 0.74, "black"),
                              (0.22, 0.8, "grey"), (0.22, 0.92, "grey")], 10, 60).moved(x=0.88)
    damper = (rod((1.2, 0.56, -0.1), (1.2, 0.62, 0.5), 0.05, "grey")
              + pipe([(0.85, 0.45, -0.08), (1.2, 0.56, -0.08)], 0.05, "frame")
              + pipe([(1.2, 0.62, 0.5), (1.2, 0.66, 0.85), (1.18, 0.92, 0.9)], 0.028, "steel"))
    side = bogie_frame() + corner.with_mirror("z") + air_spring + damper
    motors = box((-0.46, 0.2, -0.85), (0.46, 0.72, 0.85), "black")
    return side.with_mirror() + motors + box((-0.72, 0.32, -0.25), (0.72, 0.52, 0.25), "iron")


def far_bogie():
    frame = box((-0.88, 0.36, -1.25), (0.88, 0.62, 1.25), "frame")
    return (frame + box((-1, 0.62, -0.3), (1, 0.9, 0.3), "black")
            + distant_wheels(WHEEL, (-AXLE_OFFSET, AXLE_OFFSET)))


def pantograph_base():
    """About the lower arm's hinge, 0.3 m above the roof."""
    insulator = turned_part([(0.05, -0.38, "white"), (0.09, -0.24, "white"), (0.05, -0.2, "white"),
                             (0.09, -0.14, "white"), (0.04, -0.06, "white")], 6, 61)
    feet = insulator.moved(0.45, 0, -0.1) + insulator.moved(0.45, 0, 0.8)
    beam = box((0.4, -0.07, -0.2), (0.5, -0.01, 0.9), "frame")
    return ((feet + beam).with_mirror() + cylinder(0.05, -0.45, 0.45, "frame", "x", 6)
            + box((-0.45, -0.07, 0.75), (0.45, -0.02, 0.85), "frame"))


def pantograph_arms():
    """Each runs along z from its hinge to the knee."""
    lower = (rod((0, 0, 0), (0, 0, LOWER_ARM), 0.045, "red")
             + cylinder(0.045, -0.12, 0.12, "frame", "x", 6).moved(z=LOWER_ARM)
             + pipe([(0.12, -0.04, 0.2), (0.1, -0.06, LOWER_ARM)], 0.015, "grey"))
    upper = pipe([(0.26, 0, 0), (0.07, 0, UPPER_ARM)], 0.026, "red").with_mirror()
    return lower, upper


def pantograph_head():
    """Its top, where the wire runs, is y = 0."""
    half = [(0.55, -0.025), (0.75, -0.08), (0.9, -0.22)]
    strip = pipe([(x, y, 0.14) for x, y in [(-x, y) for x, y in half[::-1]] + half], 0.03, "grey")
    yoke = bottomless(box((0.24, -0.12, -0.14), (0.28, -0.04, 0.14), "frame")).with_mirror()
    return strip.with_mirror("z") + yoke + rod((-0.28, -0.1, 0), (0.28, -0.1, 0), 0.02, "frame", 4)


def dial(canvas, centre, radius, ticks, needle=None):
    def at(degrees, share):
        angle = np.radians(degrees)
        return centre[0] + radius * share * np.cos(angle), centre[1] + radius * share * np.sin(angle)
    canvas.circle(centre, radius + 3, "#69727C").circle(centre, radius + 1, "#0A0D11")
    for degrees in np.linspace(140, 400, ticks):
        canvas.line([at(degrees, 0.78), at(degrees, 0.93)], "#DDE6EC", 1.5)
    if needle:
        canvas.line([at(needle, -0.15), at(needle, 0.8)], NEEDLE, 2.5)
    canvas.circle(centre, 4, "#69727C")


def speed_needle():
    """Pointing at the dial's zero."""
    glowing = Material("#000000", emissive=NEEDLE)
    return polygon([(-0.004, -0.014, 0), (0, 0.068, 0), (0.004, -0.014, 0)], glowing).turned("z", 130)


def signs():
    """The destination board, and below it the driver's instruments."""
    canvas = Canvas(512, 128, "#171B21").rect((0, 0, 256, 32), "#0A0A0C")
    canvas.text((128, 16), "MARAVEL", 19, "#FFB030", 4)
    dial(canvas, (66, 80), 28, 7, needle=230)
    dial(canvas, (256, 80), 40, 14)
    canvas.text((256, 106), "KM-H", 6, "#9FB0BC")
    for row, (label, colour) in enumerate([("LINE", "#58D070"), ("DOORS", "#58D070"),
                                           ("BRAKE", "#5C4A20")]):
        top = 46 + row * 24
        canvas.rect((122, top, 190, top + 19), colour, 3).text((156, top + 9.5), label, 8, "#0A0D11", 1.5)
    canvas.rect((322, 42, 496, 118), "#69727C", 5).rect((325, 45, 493, 115), "#0C2440", 3)
    canvas.text((409, 60), "KESTREL", 10, "#8FD0FF", 1.6).line([(340, 102), (478, 102)], "#3C78B0", 2)
    for car in range(4):
        canvas.rect((341 + car * 35, 80, 372 + car * 35, 96), "#58D070", 3)
    return canvas


def build(out):
    save_liveries(out, *LIVERIES)
    signs().save(out / "Signs.png")
    cab_car, leaves, truck = near_body(True), door_leaves(), bake(bogie())
    for name, body in [("CabCar", cab_car), ("MiddleCar", near_body(False)),
                       ("CabCarFar", far_body(True)), ("MiddleCarFar", far_body(False))]:
        save_x(out / f"{name}.x", body, MATERIALS)
    for name, mesh in [("RightFore", leaves), ("RightAft", leaves.mirrored("z")),
                       ("LeftFore", leaves.mirrored()), ("LeftAft", leaves.mirrored().mirrored("z"))]:
        save_x(out / f"Doors{name}.x", mesh, MATERIALS[:3])

    save_x(out / "Needle.x", speed_needle())

    wheels = bake(disc_wheelset(WHEEL), light=even)
    save_x(out / "Wheels.x", wheels)
    caster = box((-0.45, 0.22, -1.2), (0.45, 0.7, 1.2), SHADOW)
    save_x(out / "Bogie.x", truck + caster, [PAINT, SHADOW])
    save_x(out / "BogieFar.x", bake(far_bogie()))
    pantograph = (pantograph_base(), *pantograph_arms(), pantograph_head())
    for name, mesh in zip(("Base", "LowerArm", "UpperArm", "Head"), pantograph):
        save_x(out / f"Pantograph{name}.x", bake(mesh, light=even))

    for name, pitch in [("Slow", 110), ("Medium", 240), ("Fast", 420)]:
        sound.save(out / f"Run{name}.wav", noises.motors(pitch, pitch))
    sound.save(out / "Doors.wav", noises.door_chime())

    axles = merge(wheels.moved(0, WHEEL / 2, z) for z in (-AXLE_OFFSET, AXLE_OFFSET))
    car = cab_car + leaves.with_mirror("z").with_mirror() + (truck + axles).moved(z=BOGIE_OFFSET)
    save_icon(out, split(car, band(-1, 5, 3.4))[0], heading=215, pitch=10)
