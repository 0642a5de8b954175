"""The concrete viaduct, for one track or two. Decks and shafts are profiles in the definition files."""

import numpy as np

from kit import Material, box, extrude, loft, prism, save_x

from .common import concrete, grid, ramp, save_icon, save_picture, shaded

CONCRETE = Material(texture="Concrete.jpg")


def build_girder(out, extra):
    """`extra` is how much wider than a single track each half is."""
    u, v = grid(256, 256)
    panel_joints = ramp(np.abs(v * 2 % 1 - 0.5), 0.485, 0.497)
    save_picture(out / "Concrete.jpg", shaded(concrete(), 1 - 0.22 * panel_joints))
    half = [(1.85, 0), (1.85, 0.95), (2, 0.95), (2, -0.25), (1.2, -0.45), (0.95, -1.5)]
    outline = [(x + extra, y) for x, y in half] + [(-x - extra, y) for x, y in half[::-1]]
    save_icon(out, extrude(outline, 0, 6 + 2 * extra, CONCRETE, crease=0).tiled(4), heading=25)


def _section(half_width, half_depth, chamfer=0.2):
    corner = [(half_width - chamfer, half_depth), (half_width, half_depth - chamfer)]
    side = corner + [(x, -z) for x, z in corner[::-1]]
    return side + [(-x, -z) for x, z in side]


def _haunches(half_width):
    """Quarter ellipses that spring from the pier and die into the underside of the deck."""
    angles = np.linspace(0, np.pi / 2, 7)
    curve = [(7.6 - 7 * np.cos(a), -1.7 + 1.75 * np.sin(a)) for a in angles]
    halves = [[(-half_width, 0.1, z), (half_width, 0.1, z), (half_width, y, z), (-half_width, y, z)]
              for z, y in [(0, -1.7), *curve]]
    arm = loft(halves, CONCRETE, caps=False)
    return arm.with_mirror("z")


def build_pier(out, extra):
    save_picture(out / "Concrete.jpg", concrete().swapaxes(0, 1))
    joint = _haunches(0.9 + extra).tiled(4)
    head = prism(_section(1.1 + extra, 0.8, 0.1), -0.35, 0, CONCRETE).tiled(4)
    base = prism(_section(1.6 + 1.4 * extra, 1.2, 0.5), -2.5, 0.4, CONCRETE).tiled(4)
    for name, mesh in {"Joint": joint, "Head": head, "Base": base}.items():
        save_x(out / f"{name}.x", mesh)
    shaft = prism(_section(0.95 + extra, 0.6), -9, -2, CONCRETE).tiled(4)
    deck = box((-1 - extra, 0, -7), (1 + extra, 0.6, 7), CONCRETE)
    save_icon(out, deck + joint + head.moved(y=-1.7) + shaft + base.moved(y=-9), heading=55, pitch=5)
