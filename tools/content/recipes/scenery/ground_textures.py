"""The island's textures. A field's texture covers the whole field, with the hedge bank along its rim."""

import numpy as np

from kit import noise

from .common import blend, grid, pebbles, ramp, save_picture, shaded

SIZE = 1024


def _noise(cells, seed, octaves=1):
    return noise(SIZE, SIZE, cells, seed, octaves)


def _grain(seed):
    return 1 + 0.07 * _noise(64, seed, 3) + 0.09 * _noise(512, seed + 1, 2)


def _grass(dark, light, seed):
    turf = blend(dark, light, ramp(0.6 * _noise(5, seed, 3) + _noise(20, seed + 1, 4), -0.9, 0.9))
    return shaded(turf, _grain(seed + 2) - 0.12 * ramp(_noise(200, seed + 4), 0.6, 0.95))


def _field(crop, meadow):
    u, v = grid(SIZE, SIZE)
    from_rim = 0.5 - np.maximum(np.abs(u - 0.5), np.abs(v - 0.5)) + 0.006 * _noise(48, 20, 3)
    field = blend(meadow, crop, ramp(from_rim, 0.026, 0.04))
    return blend(field, shaded(meadow * (0.62, 0.72, 0.66), _grain(21)), ramp(from_rim, 0.017, 0.006))


def _rows(count):
    return np.sin(2 * np.pi * count * grid(SIZE, SIZE)[0] + 0.8 * _noise(6, 22))


def _woods(dark, light):
    dome, slope, tone = pebbles(512, 512, 16, seed=30)
    crowns = blend(dark, light, np.clip(tone * 0.7 + noise(512, 512, 6, 31, 2) * 0.6, 0, 1))
    return shaded(crowns, 0.62 + 0.42 * dome - 0.2 * slope + 0.12 * noise(512, 512, 128, 32, 2))


def _beach(meadow):
    """From grass at the top to the water's edge at the bottom."""
    v = grid(256, 128)[1]
    ragged = v + 0.16 * noise(256, 128, (12, 4), 40, 4)
    sand = shaded(blend("#CDBF98", "#9C9678", ramp(ragged, 0.6, 0.85)), 1 + 0.06 * noise(256, 128, 64, 41, 2))
    return blend(blend(meadow.mean(axis=(0, 1)), sand, ramp(ragged, 0.14, 0.4)), "#C9DAD2",
                 ramp(v, 0.82, 0.88))


def paint(out):
    meadow = _grass("#5E7C42", "#829654", 1)
    pictures = {
        "Meadow": meadow,
        "Pasture": _field(shaded(_grass("#6C8C4A", "#869F58", 6), 1 + 0.025 * _rows(14)), meadow),
        "Corn": _field(shaded(_grass("#A9A558", "#BFB468", 11), 1 + 0.05 * _rows(96)
                              - 0.1 * ramp(_rows(8), 0.96, 1)), meadow),
        "Ploughed": _field(shaded(_grass("#7C6A4A", "#8E7B56", 16), 1 + 0.1 * _rows(80)), meadow),
        "Snow": blend("#8F9880", "#E9EEF4", ramp(_noise(24, 23, 6), -0.62, -0.15))[::2, ::2],
        "Woods": _woods("#33522E", "#5F8240"),
        "WoodsAutumn": _woods("#44522C", "#B5782E"),
        "WoodsWinter": _woods("#4A5650", "#B8BEC0"),
        "Beach": _beach(meadow),
    }
    for name, picture in pictures.items():
        save_picture(out / f"{name}.jpg", picture)
