"""Ballast with four sleepers painted on it: 4 m across, 2.4 m along."""

import numpy as np

from kit import Material, extrude, noise

from .common import blend, grid, pebbles, ramp, save_icon, save_picture, shaded
from .rail import rail

OUTPUT = "Tie/Basic_NG_BallastConcrete"
SIZE, SPACING, RAIL_X = 512, 0.6, 0.566


def ballast(x):
    dome, slope, tone = pebbles(SIZE, SIZE // 2, 8, seed=1)
    stones = blend("#85827E", "#B3AA9C", tone)
    stones = shaded(stones, 0.58 + 0.46 * dome + 0.2 * slope + noise(SIZE, SIZE // 2, 8, 2, 3) * 0.07)
    weeds = ramp(x + noise(SIZE, SIZE // 2, (16, 8), 3, 3) * 0.3, 1.75, 2.1)
    return blend(stones, shaded("#66703F", 0.7 + 0.4 * dome), weeds * 0.75)


def build(out):
    u, v = grid(SIZE, SIZE // 2)
    x, z = np.abs(u - 0.5) * 4, np.abs(v * 4 % 1 - 0.5) * SPACING
    beyond_sleeper = np.maximum(x - 1, z - 0.1 - 0.02 * ramp(x, 0.1, 0.45))
    sleeper = shaded("#C4C0B6", 1 + noise(SIZE, SIZE // 2, 16, 4, 4) * 0.09
                     - 0.14 * ramp(beyond_sleeper, -0.035, -0.01))
    picture = shaded(ballast(x), 1 - 0.4 * ramp(beyond_sleeper, 0.05, 0))
    picture = blend(picture, sleeper, ramp(beyond_sleeper, 0.005, -0.005))

    from_rail = np.abs(x - RAIL_X)
    picture = blend(picture, picture * (0.84, 0.68, 0.54), ramp(from_rail, 0.36, 0.04))
    picture = blend(picture, "#3A302A", ramp(from_rail, 0.135, 0.12) * ramp(z, 0.06, 0.045))
    save_picture(out / "Ballast.jpg", picture)

    bed = extrude([(-2, -0.5), (-1.35, 0), (1.35, 0), (2, -0.5)], 0, 3.6, Material(texture="Ballast.jpg"))
    bed = bed.mapped(lambda p, normal: (p[0] / 4 + 0.5, (p[2] + p[1]) / 2.4))
    save_icon(out, bed + rail(3.6).moved(RAIL_X, 0.15).with_mirror(), heading=20, pitch=45)
