"""What the track, landscape and building recipes share: pictures computed as arrays, and icons."""

import numpy as np
from PIL import Image

from kit import noise, preview, rgba


def rgb(colour):
    return np.array(rgba(colour)[:3])


def ramp(values, low, high):
    """0 up to `low`, 1 from `high` on, and a smooth step between. `high` may be the smaller."""
    t = np.clip((values - low) / (high - low), 0, 1)
    return t * t * (3 - 2 * t)


def blend(under, over, share):
    """Two colours or pictures, mixed by an array with a share for each pixel."""
    under, over = (rgb(c) if isinstance(c, str) else c for c in (under, over))
    return under + (over - under) * np.asarray(share)[..., None]


def shaded(picture, factors):
    return (rgb(picture) if isinstance(picture, str) else picture) * factors[..., None]


def grid(width, height):
    """The texture coordinates (u, v) of each pixel's middle."""
    return np.meshgrid((np.arange(width) + 0.5) / width, (np.arange(height) + 0.5) / height)


def pebbles(width, height, size, seed):
    """Tiling cells about `size` pixels wide: a dome of 0..1, a slope of -1..1 and a tone for each."""
    random = np.random.RandomState(seed)
    rows, columns = height // size, width // size
    seeds = random.uniform(0, 1, (rows, columns, 3))
    y, x = (np.mgrid[:height, :width] + 0.5) / size
    nearest, slope, tone = np.full((3, height, width), 9.0)
    second = nearest.copy()
    for dy, dx in np.ndindex(3, 3):
        row, column = y.astype(int) + dy - 1, x.astype(int) + dx - 1
        cell = seeds[row % rows, column % columns]
        across, down = x - column - cell[..., 0], y - row - cell[..., 1]
        distance = np.hypot(across, down)
        nearer = distance < nearest
        second = np.minimum(second, np.maximum(distance, nearest))
        slope, tone = np.where(nearer, -down, slope), np.where(nearer, cell[..., 2], tone)
        nearest = np.minimum(nearest, distance)
    return np.sqrt(np.clip((second - nearest) * 1.6, 0, 1)), slope, tone


def save_picture(path, pixels, alpha=None):
    """An array of rows of (r, g, b) in 0..1. Grainy pictures are far smaller as .jpg."""
    if alpha is not None:
        pixels = np.dstack([np.broadcast_to(pixels, (*alpha.shape, 3)), alpha])
    image = Image.fromarray(np.rint(np.clip(pixels, 0, 1) * 255).astype(np.uint8))
    image.save(path, optimize=True, quality=85)


def concrete(size=256, seed=1):
    """Cast concrete with rain streaks that run along u."""
    stains = noise(size, size, 4, seed, 4) * 0.07 + noise(size, size, (2, 32), seed + 1, 2) * 0.04
    return shaded("#CBC7BC", 1 + stains + noise(size, size, size // 2, seed + 2) * 0.025)


def save_icon(out, mesh, heading=145, pitch=25, share=1):
    """Icon.png: the mesh, with the textures in `out`. Of a tall one, that share from the top."""
    picture = preview(mesh, out, heading, pitch, (256, round(256 / share))).crop((0, 0, 256, 256))
    picture.resize((64, 64), Image.LANCZOS).save(out / "Icon.png", optimize=True)
