"""Walls, roofs, windows and doors. A building's front faces +z; walls reach below the ground, for slopes.

Structures are drawn without mip maps unless the user asks, so these textures are small and soft.
"""

import numpy as np

from kit import Canvas, Gradient, Material, box, extrude, merge, noise, quad

from .common import grid, ramp, save_picture, shaded

WINDOW, LATE_WINDOW = Material(texture="Window.png"), Material(texture="Window.png", name="late")
TRIM, PLINTH, BRICK = Material("#F2EFE6"), Material("#8E8A82"), Material("#9A5A46")
DOOR = Material(texture="Door.png")
PROUD = 0.05  # How far windows stand off their wall: less would flicker from afar.


def _window(frame, pane):
    picture = Canvas(32, 32, frame)
    for left, right in ((3, 15), (17, 29)):
        picture.rect((left, 3, right, 11), pane).rect((left, 12, right, 28), pane)
    return picture


def paint_openings(out):
    _window("#F4F2EA", Gradient((8, 0), (22, 32), "#8FA9BE", "#3A4A5C", "#2A3440")).save(out / "Window.png")
    _window("#3A3028", Gradient.down(0, 32, "#FFE9A8", "#F4B45A")).save(out / "WindowLit.png")
    door = Canvas(32, 32, "#F4F2EA").rect((3, 2, 29, 32), "#3F5A4C").rect((8, 4, 24, 12), "#7F98AC")
    door.frame((8, 16, 24, 29), "#2F463A").rect((25, 17, 27, 19), "#D8B860").save(out / "Door.png")


def paint_shell(out):
    save_picture(out / "Wall.png", shaded("#FFFFFF", 0.95 + 0.06 * noise(64, 64, 4, 1, 4)))
    v = grid(64, 64)[1]
    tiles = np.kron(np.random.RandomState(2).uniform(-1, 1, (8, 16)), np.ones((8, 4)))
    save_picture(out / "Roof.png", shaded("#FFFFFF", 0.93 - 0.17 * ramp(v * 8 % 1, 0.6, 0) + 0.04 * tiles
                                          + 0.06 * noise(64, 64, 3, 3, 2)))


def gabled(width, depth, eaves, rise, wall, roof, overhang=0.4):
    """A block whose gables face +z and -z."""
    half, slope = width / 2, rise / (width / 2)
    walls = extrude([(-half, 0.4), (-half, eaves), (0, eaves + rise), (half, eaves), (half, 0.4)],
                    -depth / 2, depth / 2, wall, crease=0)
    walls = walls.without(lambda centre, normal: abs(normal[1]) > 0.1)
    plinth = box((-half - 0.06, -1, -depth / 2 - 0.06), (half + 0.06, 0.4, depth / 2 + 0.06), PLINTH)
    edge, low, top = half + overhang, eaves - overhang * slope, eaves + rise
    slab = extrude([(-edge, low), (-edge, low + 0.2), (0, top + 0.2), (edge, low + 0.2), (edge, low),
                    (0, top)],
                   -depth / 2 - overhang, depth / 2 + overhang, TRIM, crease=0)
    slab = slab.painted(roof, lambda centre, normal: normal[1] > 0.1)
    slab = slab.mapped(lambda p, normal: (p[2] / 4, abs(p[0]) * np.hypot(1, slope) / 3))
    return walls.tiled(5) + plinth + slab


def panel(x, bottom, z, width, height, material):
    """A window or a door on the wall at `z` that faces +z."""
    left, right, top, z = x + width / 2, x - width / 2, bottom + height, z + PROUD
    return quad((left, top, z), (right, top, z), (right, bottom, z), (left, bottom, z), material)


def windows(xs, bottoms, z, width=1.1, height=1.35):
    return merge(panel(x, bottom, z, width, height, LATE_WINDOW if (i + 2 * floor) % 3 == 1 else WINDOW)
                 for i, x in enumerate(xs) for floor, bottom in enumerate(bottoms))


def chimney(x, z, bottom, top):
    stack = box((-0.4, bottom, -0.3), (0.4, top, 0.3), BRICK)
    return (stack + box((-0.48, top, -0.38), (0.48, top + 0.14, 0.38), PLINTH)).moved(x, 0, z)
