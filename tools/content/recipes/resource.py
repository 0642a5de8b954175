"""The program's own pictures: the title of the loading screen and the window's icon."""

from kit import Canvas, Gradient, sheet
from kit.paint import arc_points
from recipes.skin.basic_azure.palette import AMBER, BRIGHT, DEEP, NAVY, SKY, WHITE

OUTPUT = "Resource"

# Strokes run past the top and bottom of a letter and are cut off level there.
LETTERS = {
    "M": [[(5.5, 31), (5.5, 3), (16, 21), (26.5, 3), (26.5, 31)]],
    "A": [[(4, 31), (16, 3), (28, 31)], [(9, 21.5), (23, 21.5)]],
    "R": [[(8.5, 1), (8.5, 31)], [(8.5, 6.5), *arc_points((18, 12), 5.5, -90, 90), (8.5, 17.5)],
          [(17, 18), (25.5, 31)]],
    "V": [[(4, 1), (16, 29), (28, 1)]],
}
BARS = {
    "E": [(7, 4, 12, 28), (7, 4, 25, 9), (7, 14, 23, 18), (7, 23, 25, 28)],
    "L": [(8, 4, 13, 28), (8, 23, 26, 28)],
    "I": [(13, 4, 19, 28), (7, 4, 25, 8), (7, 24, 25, 28)],
}


def letter(name):
    """White on black: the loading screen tints each cell and adds it to the picture."""
    canvas = Canvas(32, 32, "#000000")
    for stroke in LETTERS.get(name, []):
        canvas.line(stroke, WHITE, 5)
    for bar in BARS.get(name, []):
        canvas.rect(bar, WHITE)
    return canvas.rect((0, 0, 32, 4), "#000000").rect((0, 28, 32, 32), "#000000")


def opening():
    title = "MARAVEL II".ljust(16)
    return sheet(4, 4, 32, {(i % 4, i // 4): letter(name) for i, name in enumerate(title)})


def icon():
    """A train coming head on."""
    canvas = Canvas(64, 64).rect((2, 2, 62, 62), Gradient.down(2, 62, BRIGHT, DEEP), 13)
    canvas.rect((18, 53, 46, 55), SKY)
    canvas.line([(25, 46), (17, 57)], WHITE, 3).line([(39, 46), (47, 57)], WHITE, 3)
    canvas.rect((20, 42, 44, 50), NAVY, 2)
    canvas.rect((16, 8, 48, 36), WHITE, 10).rect((16, 24, 48, 46), WHITE, 4)
    canvas.rect((20, 16, 44, 30), Gradient.down(16, 30, NAVY, DEEP), 3)
    canvas.rect((28, 11, 36, 13), DEEP, 1).rect((16, 36, 48, 40), BRIGHT)
    for x in (23, 41):
        canvas.circle((x, 38), 4, NAVY).circle((x, 38), 2.8, AMBER)
    return canvas


def build(out):
    opening().save(out / "OPENING.png")
    icon().save(out / "Icon.png")
