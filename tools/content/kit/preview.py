"""A quick look at a mesh without starting the program. As there, back faces are not drawn."""

import numpy as np
from PIL import Image

from .colour import rgba
from .mesh import unit

_LIGHT = unit(np.array([-0.4, 0.7, -0.6]))


def _fragments(corners, size):
    """The rows and columns of the pixels in a front-facing triangle, and its corners' weights."""
    (x0, y0), (x1, y1), (x2, y2) = corners
    area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    low = np.clip(np.floor(corners.min(axis=0)), 0, size).astype(int)
    high = np.clip(np.ceil(corners.max(axis=0)) + 1, 0, size).astype(int) if area > 1e-9 else low
    y, x = np.mgrid[low[1]:high[1], low[0]:high[0]].reshape(2, -1)
    w1 = ((x - x0) * (y2 - y0) - (x2 - x0) * (y - y0)) / max(area, 1e-9)
    w2 = ((x1 - x0) * (y - y0) - (x - x0) * (y1 - y0)) / max(area, 1e-9)
    weights = np.stack([1 - w1 - w2, w1, w2], axis=1)
    inside = (weights >= -1e-9).all(axis=1)
    return y[inside], x[inside], weights[inside]


def preview(mesh, textures=None, heading=145, pitch=25, size=(800, 500)):
    """A PIL image. `textures` is their directory; heading 0 looks along z, from behind."""
    mesh = mesh.turned("y", -heading).turned("x", -pitch)
    low, high = mesh.bounds()
    scale = 0.92 * min(size / np.maximum(high - low, 1e-6)[:2])
    pictures = {m.texture: np.asarray(Image.open(textures / m.texture).convert("RGBA")) / 255
                for m in mesh.materials() if m.texture and textures}
    pixels = np.tile(rgba("#8FA3B8")[:3], (size[1], size[0], 1))
    depth = np.full(size[::-1], np.inf)

    for face in mesh.faces:
        screen = (face.points - (low + high) / 2)[:, :2] * (scale, -scale) + np.divide(size, 2)
        for fan in ([0, i - 1, i] for i in range(2, len(screen))):
            y, x, weights = _fragments(screen[fan], size)
            light = 0.45 + 0.55 * np.maximum(weights @ face.normals[fan] @ _LIGHT, 0)
            colour = np.tile(rgba(face.material.colour), (len(x), 1))
            colour[:, :3] = np.minimum(
                colour[:, :3] * light[:, None] + rgba(face.material.emissive)[:3], 1)
            if (picture := pictures.get(face.material.texture)) is not None:
                u, v = np.floor(weights @ face.uvs[fan] * picture.shape[1::-1]).astype(int).T
                colour *= picture[v % picture.shape[0], u % picture.shape[1]]
            z = weights @ face.points[fan, 2]
            seen = (z < depth[y, x]) & (colour[:, 3] > 0.25)
            depth[y[seen], x[seen]], pixels[y[seen], x[seen]] = z[seen], colour[seen, :3]
    return Image.fromarray((pixels * 255).astype(np.uint8))
