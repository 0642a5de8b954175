"""Anti-aliased painting.

Coordinates are in pixels from the top left corner and may be fractional. Whole numbers lie between
pixels, so a box (left, top, right, bottom) of whole numbers has perfectly crisp edges. A `paint` is
a colour, a Gradient, or None, which erases.
"""

import math

import numpy as np
from PIL import Image

from . import lettering
from .colour import rgba


class Gradient:
    """Evenly spaced colours from the point `start` to `end`; if radial, in rings about `start`."""

    def __init__(self, start, end, *colours, radial=False):
        self.start, self.end, self.radial = start, end, radial
        self.colours = np.array([rgba(colour) for colour in colours])

    @classmethod
    def down(cls, top, bottom, *colours):
        return cls((0, top), (0, bottom), *colours)

    def at(self, x, y):
        x, y = x - self.start[0], y - self.start[1]
        dx, dy = self.end[0] - self.start[0], self.end[1] - self.start[1]
        length = math.hypot(dx, dy)
        along = (np.hypot(x, y) if self.radial else (x * dx + y * dy) / length) / length
        stops = np.linspace(0, 1, len(self.colours))
        return np.stack([np.interp(along, stops, channel) for channel in self.colours.T], axis=-1)


def arc_points(centre, radius, start=0, end=360, steps=48):
    """Points of an arc, in degrees clockwise from the right. `radius` may be a pair (x, y)."""
    rx, ry = np.broadcast_to(radius, 2)
    return [(centre[0] + rx * math.cos(angle), centre[1] + ry * math.sin(angle))
            for angle in np.radians(np.linspace(start, end, steps + 1))]


def _rounded_outline(box, radius):
    left, top, right, bottom = box
    corners = [(left + radius, top + radius), (right - radius, top + radius),
               (right - radius, bottom - radius), (left + radius, bottom - radius)]
    return [point for i, corner in enumerate(corners)
            for point in arc_points(corner, radius, 180 + 90 * i, 270 + 90 * i, 8 if radius else 0)]


def _inside(outline, x, y):
    """Which of the samples lie inside a polygon, by the even-odd rule."""
    inside = np.zeros((y.size, x.size), bool)
    for (x0, y0), (x1, y1) in zip(outline, [*outline[1:], outline[0]]):
        rows = np.flatnonzero((y0 > y) != (y1 > y))
        if rows.size:
            inside[rows] ^= x < x0 + (y[rows] - y0) * (x1 - x0) / (y1 - y0)
    return inside


class Canvas:
    """A picture held at `samples` times its size. Painting methods return the canvas."""

    def __init__(self, width, height, background=None, samples=None):
        self.width, self.height = width, height
        self.samples = samples or (8 if width * height <= 128 * 128 else 3)
        # Premultiplied, so that averaging the samples gives clean translucent edges.
        self._pixels = np.zeros((height * self.samples, width * self.samples, 4), np.float32)
        if background is not None:
            self.rect((0, 0, width, height), background)

    def rect(self, box, paint, radius=0):
        return self.polygon(_rounded_outline(box, radius), paint)

    def frame(self, box, paint, width=1, radius=0):
        """A border just inside the box."""
        inner = (box[0] + width, box[1] + width, box[2] - width, box[3] - width)
        outer, hole = _rounded_outline(box, radius), _rounded_outline(inner, max(radius - width, 0))
        return self._fill(outer, 0, paint, lambda x, y: _inside(outer, x, y) & ~_inside(hole, x, y))

    def circle(self, centre, radius, paint):
        """A disc; an ellipse if `radius` is a pair."""
        return self.polygon(arc_points(centre, radius), paint)

    def polygon(self, points, paint):
        return self._fill(points, 0, paint, lambda x, y: _inside(points, x, y))

    def line(self, points, paint, width=1):
        """A polyline with round ends and joints."""
        def covers(x, y):
            near = np.zeros((y.size, x.size), bool)
            for (x0, y0), (x1, y1) in zip(points, points[1:]):
                dx, dy = x1 - x0, y1 - y0
                t = np.clip(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy or 1), 0, 1)
                near |= np.hypot(x - x0 - t * dx, y - y0 - t * dy) <= width / 2
            return near
        return self._fill(points, width / 2, paint, covers)

    def arc(self, centre, radius, paint, width=1, start=0, end=360):
        return self.line(arc_points(centre, radius, start, end), paint, width)

    def text(self, centre, text, height, paint, weight=None):
        """Capitals and digits, `height` pixels high between the middles of their strokes."""
        scale = height / lettering.HEIGHT
        left, top = centre[0] - lettering.width(text) * scale / 2, centre[1] - height / 2
        for stroke in lettering.strokes(text):
            self.line([(left + x * scale, top + y * scale) for x, y in stroke], paint,
                      weight or scale)
        return self

    def draw(self, other, left=0, top=0):
        """Lays another canvas with as many samples over this one, at whole pixels."""
        rows, columns = other._pixels.shape[:2]
        under = self._pixels[top * self.samples:, left * self.samples:][:rows, :columns]
        over = other._pixels[:under.shape[0], :under.shape[1]]
        under[:] = over + under * (1 - over[..., 3:])
        return self

    def outlined(self, colour, width=1):
        """A copy with a halo of that colour around everything painted."""
        reach = round(width * self.samples)
        alpha = np.pad(self._pixels[..., 3], reach)
        rows, columns = self._pixels.shape[:2]
        grown = np.zeros((rows, columns), np.float32)
        for dy, dx in np.ndindex(2 * reach + 1, 2 * reach + 1):
            if math.hypot(dx - reach, dy - reach) <= reach + 0.25:
                np.maximum(grown, alpha[dy:dy + rows, dx:dx + columns], out=grown)
        halo = Canvas(self.width, self.height, colour, self.samples)
        halo._pixels *= grown[..., None]
        return halo.draw(self)

    def shade(self, factors):
        """Multiplies the brightness by an array with a number for each pixel: 1 + noise(...) / 5."""
        factors = np.kron(factors, np.ones((self.samples, self.samples)))[..., None]
        self._pixels[..., :3] = np.clip(self._pixels[..., :3] * factors, 0, self._pixels[..., 3:])
        return self

    def image(self):
        """The finished picture as a PIL image."""
        shape = (self.height, self.samples, self.width, self.samples, 4)
        pixels = self._pixels.reshape(shape).mean(axis=(1, 3), dtype=np.float64)
        alpha = pixels[..., 3:]
        # Clear pixels take the average colour: black would darken the edges when filtered.
        average = pixels[..., :3].sum(axis=(0, 1)) / max(alpha.sum(), 1e-9)
        pixels[..., :3] = np.where(alpha > 0, pixels[..., :3] / np.maximum(alpha, 1e-9), average)
        image = Image.fromarray(np.rint(np.clip(pixels, 0, 1) * 255).astype(np.uint8))
        return image.convert("RGB") if image.getextrema()[3][0] == 255 else image

    def save(self, path):
        self.image().save(path, optimize=True)

    def _fill(self, points, margin, paint, covers):
        """Paints the samples within `margin` of the points' bounds for which covers(x, y) holds."""
        size = np.array([self.width, self.height])
        low = np.clip(np.floor(np.min(points, axis=0) - margin), 0, size).astype(int) * self.samples
        high = np.clip(np.ceil(np.max(points, axis=0) + margin), 0, size).astype(int) * self.samples
        x = (np.arange(low[0], high[0])[None, :] + 0.5) / self.samples
        y = (np.arange(low[1], high[1])[:, None] + 0.5) / self.samples
        mask = covers(x, y)[..., None]
        under = self._pixels[low[1]:high[1], low[0]:high[0]]
        if paint is None:
            under *= ~mask
            return self
        colour = paint.at(x, y) if isinstance(paint, Gradient) else np.array(rgba(paint))
        alpha = colour[..., 3:] * mask
        under *= 1 - alpha
        under[..., :3] += colour[..., :3] * alpha
        under[..., 3:] += alpha
        return self


def sheet(columns, rows, cell_size, pieces):
    """An atlas of square cells from {(column, row): canvas}; a canvas may span several cells."""
    samples = next(iter(pieces.values())).samples
    atlas = Canvas(columns * cell_size, rows * cell_size, samples=samples)
    for (column, row), piece in pieces.items():
        atlas.draw(piece, column * cell_size, row * cell_size)
    return atlas


def noise(width, height, cells, seed, octaves=1):
    """Smooth noise in -1..1 that tiles, `cells` bumps across (or a pair: across, down)."""
    random = np.random.RandomState(seed)
    total = np.zeros((height, width))
    for octave in range(octaves):
        across, down = np.broadcast_to(cells, 2) * 2 ** octave
        layer = random.uniform(-1, 1, (down, across))
        for size in (height, width):
            position = np.arange(size) * len(layer) / size
            index, t = position.astype(int), (position % 1)[:, None]
            t = t * t * (3 - 2 * t)
            layer = (layer[index] * (1 - t) + layer[(index + 1) % len(layer)] * t).T
        total += layer / 2 ** octave
    return total / (2 - 2 ** (1 - octaves))
