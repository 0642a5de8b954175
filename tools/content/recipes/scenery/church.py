"""A village church: nave, chancel, and a tower with a spire at the front."""

from kit import Canvas, Gradient, Material, box, lathe, merge, polygon, rod, save_x

from . import buildings
from .buildings import PLINTH, PROUD, gabled
from .common import save_icon

OUTPUT = "Struct/Church"
STONE, SLATE = Material("#E6DCC4", "Wall.png"), Material("#68707E", "Roof.png")
GLASS, OAK = Material(texture="Glass.png"), Material("#54402E")
QUOIN, COPPER, GOLD = Material("#BDB29A"), Material("#5E9C88", "Roof.png"), Material("#E0BC58")


def lancet(x, bottom, z, width, height, material):
    """A pointed opening in a stone surround, on the wall at `z` that faces +z."""
    outline = [(0, 1), (0, 0.3), (0.14, 0.13), (0.5, 0), (0.86, 0.13), (1, 0.3), (1, 1)]

    def shape(rim, depth, material):
        wide, high = width + 2 * rim, height + 2.4 * rim
        corners = [(x + (0.5 - u) * wide, bottom - rim + (1 - v) * high, depth) for u, v in outline]
        return polygon(corners, material, outline)
    return shape(0.2, z + PROUD, QUOIN) + shape(0, z + 2 * PROUD, material)


def tower():
    side = lancet(0, 13.6, 2.6, 1.5, 3, OAK) + lancet(0, 7.4, 2.6, 0.9, 2.4, GLASS)
    side += box((2.1, -1, 2.1), (2.85, 11.8, 2.85), QUOIN)
    courses = merge(box((-2.9, y, -2.9), (2.9, y + 0.35, 2.9), QUOIN) for y in (11.8, 17.7))
    spire = lathe([(3.05, 18.05), (2.1, 19.8), (0, 31)], COPPER, 8, caps=False, crease=0).tiled(4)
    cross = rod((0, 30.5, 0), (0, 33, 0), 0.1, GOLD, 4) + rod((-0.6, 32.2, 0), (0.6, 32.2, 0), 0.1, GOLD, 4)
    return (box((-2.6, -1, -2.6), (2.6, 18, 2.6), STONE).tiled(5) + side.around(4) + courses + spire + cross
            + lancet(0, 0.3, 2.6, 2, 3.6, OAK) + box((-1.8, -1, 2.6), (1.8, 0.25, 3.8), PLINTH))


def build(out):
    buildings.paint_shell(out)
    for name, colours in {"Glass": ("#6F8CAC", "#3C4868", "#34384C"),
                          "GlassLit": ("#E08A6A", "#FFDC8A", "#F2B45C")}.items():
        glass = Canvas(16, 32, Gradient.down(0, 32, *colours)).rect((7.3, 0, 8.7, 32), "#3A3630")
        for y in (10, 17, 24):
            glass.rect((0, y, 16, y + 0.7), "#3A3630")
        glass.save(out / f"{name}.png")

    bays = merge(lancet(x, 2.4, 4.6, 1.4, 3.7, GLASS) for x in (-6, -2, 2, 6))
    bays += box((-8.3, -1, 4.6), (-7.7, 5.4, 5.25), QUOIN).repeated(5, x=4)
    nave = gabled(9.2, 17, 7.2, 5, STONE, SLATE) + bays.turned("y", 90).with_mirror()
    chancel = gabled(6.2, 6, 5.6, 3.4, STONE, SLATE) + lancet(0, 2.2, 3, 2.2, 4.4, GLASS).turned("y", 180)
    church = nave + chancel.moved(z=-11) + tower().moved(z=10.4)
    save_x(out / "Church.x", church, first=[SLATE, GLASS])
    save_icon(out, church, heading=120, pitch=10)
