"""The pointer and the four resize cursors, 32 pixels square."""

import math

from kit import Canvas

from .palette import NAVY, WHITE

SIZE = 32
CENTRE = 15.5  # The middle of the hot spot's pixel.


def pointer():
    """Its tip is the pixel (2, 2)."""
    outline = [(3, 3), (14, 14), (9.4, 14), (11.8, 19.4), (9.4, 20.4), (7, 15), (3, 18.6)]
    return Canvas(SIZE, SIZE).polygon(outline, WHITE).outlined(NAVY, 1.1)


def double_arrow(degrees):
    half = [(-9.5, 0), (-4.5, -4.5), (-4.5, -1.5), (4.5, -1.5), (4.5, -4.5)]
    sin, cos = math.sin(math.radians(degrees)), math.cos(math.radians(degrees))
    outline = [(CENTRE + side * (x * cos - y * sin), CENTRE + side * (x * sin + y * cos))
               for side in (1, -1) for x, y in half]
    return Canvas(SIZE, SIZE).polygon(outline, WHITE).outlined(NAVY, 1.1)


def build(out):
    pointer().save(out / "Cursor.png")
    for name, degrees in (("NS", 90), ("NESW", -45), ("WE", 0), ("NWSE", 45)):
        double_arrow(degrees).save(out / f"Resize{name}.png")
