"""Four village buildings with the same material numbers, and a garden to put round them."""

from kit import Material, box, extrude, lathe, merge, rod, save_x

from . import buildings
from .buildings import DOOR, LATE_WINDOW, PLINTH, TRIM, WINDOW, chimney, gabled, panel, windows
from .common import save_icon

OUTPUT = "Struct/House"
WALL, ROOF = Material("#FCEAC4", "Wall.png"), Material("#B4583C", "Roof.png")
BOARDS, HEDGE = Material("#8E4434", "Wall.png"), Material("#4C7238", "Wall.png")


def entrance(x, z):
    hood = extrude([(-1, 2.65), (0, 3.2), (1, 2.65)], 0, 0.9, TRIM)
    hood = hood.painted(ROOF, lambda centre, normal: normal[1] > 0.1).tiled(3)
    step = box((-0.9, -0.5, 0), (0.9, 0.3, 0.9), PLINTH)
    return panel(x, 0.4, z, 1.15, 2.1, DOOR) + (hood + step).moved(x, 0, z)


def cottage():
    block = gabled(6.5, 10, 3.5, 3, WALL, ROOF).turned("y", 90)
    dormer = gabled(1.7, 2.6, 5.4, 0.7, WALL, ROOF, 0.2).without(lambda centre, normal: centre[1] < 0.5)
    dormer = (dormer + panel(0, 4.4, 1.3, 1, 1, LATE_WINDOW)).moved(2.3, 0, 1.5).with_mirror()
    ends = (windows([-1.5, 1.5], [1.2], 5) + windows([0], [4], 5, 0.9, 1.1)).turned("y", 90).with_mirror()
    return (block + dormer + ends + windows([-3.6, -2, 2, 3.6], [1.2], 3.25) + entrance(0, 3.25)
            + windows([-3, 0, 3], [1.2], 3.25).turned("y", 180) + chimney(3.9, 0, 5.8, 7.5))


def villa():
    wing = gabled(6.6, 11, 6, 2.6, WALL, ROOF).turned("y", 90)
    bay = gabled(5, 5, 6, 2, WALL, ROOF) + windows([-1.1, 1.1], [1.2, 4], 2.5)
    ends = windows([-1.5, 1.5], [1.2, 4], 5.5).turned("y", 90).with_mirror()
    return (wing + bay.moved(-2.6, 0, 2.8) + ends + windows([4], [1.2, 4], 3.3) + windows([1.5], [4], 3.3)
            + entrance(1.5, 3.3) + windows([-3.6, 0, 3.6], [1.2, 4], 3.3).turned("y", 180)
            + chimney(2.6, 0, 8, 9.7))


def shop():
    def stripe(i):
        cloth = extrude([(0, 3.3), (1.4, 2.7), (1.4, 2.45)], i * 0.8, (i + 1) * 0.8,
                        TRIM if i % 2 else BOARDS)
        return cloth.moved(z=-2.8).turned("y", -90).moved(z=5)
    upstairs = windows([-2.2, 0, 2.2], [4], 5) + windows([-1, 1], [6.6], 5, 0.9, 1.2)
    sides = windows([-3, 0, 3], [1.2, 4], 3.6).turned("y", 90).with_mirror()
    return (gabled(7.2, 10, 6.6, 3.8, WALL, ROOF) + upstairs.with_mirror("z") + sides
            + windows([-1.9, 1.9], [0.8], 5, 2.2, 1.8) + panel(0, 0.4, 5, 1.15, 2.1, DOOR)
            + merge(map(stripe, range(7))) + chimney(1.2, -2.5, 8.5, 11))


def barn():
    braces = rod((-1.7, 0.5, 7.1), (1.7, 3.7, 7.1), 0.1, TRIM, 4, caps=False).with_mirror()
    gate = panel(0, 0.4, 7, 3.9, 3.6, TRIM) + panel(0, 0.4, 7.04, 3.5, 3.4, BOARDS) + braces
    sides = windows([-4.5, 0, 4.5], [2], 4.5, 1.1, 0.8).turned("y", 90).with_mirror()
    silo = lathe([(1.9, -1), (1.9, 9), (1.3, 10.1), (0, 10.6)], Material("#C4C8C8"), 12, caps=False,
                 crease=50)
    return (gabled(9, 14, 4.4, 3.8, BOARDS, ROOF, 0.6) + gate.with_mirror("z") + sides
            + windows([0], [5.2], 7) + silo.moved(7, 0, -4))


def garden():
    def hedge(length):
        return extrude([(-0.45, -0.5), (-0.42, 0.95), (0, 1.2), (0.42, 0.95), (0.45, -0.5)], 0, length, HEDGE,
                       crease=70)
    half = (hedge(19).moved(9.5, 0, -9.5) + hedge(9.5).turned("y", 90).moved(0, 0, -9.1)
            + hedge(8.3).turned("y", 90).moved(1.2, 0, 9.1))
    return half.with_mirror().tiled(1) + box((-0.8, -0.5, 3), (0.8, 0.08, 9.6), Material("#BDB39C"))


def build(out):
    buildings.paint_shell(out)
    buildings.paint_openings(out)
    for name, make in {"Cottage": cottage, "Villa": villa, "Shop": shop, "Barn": barn}.items():
        save_x(out / f"{name}.x", make(), first=[WALL, ROOF, WINDOW, LATE_WINDOW])
    save_x(out / "Garden.x", garden())
    save_icon(out, cottage(), heading=150, pitch=15)
