"""The top panel and the mode bar (8 x 8 cells of 32 pixels), the wallpaper and the skin's icon."""

from kit import Canvas, Gradient, sheet

from .palette import AZURE, BRIGHT, DEEP, NAVY, PANEL, SKY, TRAY, WHITE

CELL = 32


def cells(across=1, down=1, background=None):
    return Canvas(across * CELL, down * CELL, background)


def top_panel():
    """Cell 3 is stretched under the mode's caption and cell 6 under the frame rate and clock."""
    canvas = cells(8).rect((0, 0, 256, 16), NAVY)
    canvas.polygon([(0, 0), (188, 0), (176, 24), (0, 24)], NAVY)
    canvas.polygon([(78, 2), (156, 2), (146, 22), (68, 22)], Gradient.down(2, 22, AZURE, DEEP))
    for left, colour in ((160, AZURE), (168, TRAY)):
        canvas.polygon([(left, 2), (left + 4, 2), (left - 6, 22), (left - 10, 22)], colour)
    canvas.text((27.5, 12.5), "MARAVEL", 6, WHITE).text((58.5, 12.5), "II", 6, SKY)
    return canvas.rect((224, 0, 256, 32), NAVY)


def highlight(canvas, top=0):
    box = (1, top + 1, 31, top + 31)
    canvas.rect(box, Gradient.down(top, top + CELL, AZURE, DEEP), 4)
    return canvas.frame(box, SKY, radius=4)


def tray(length, selected):
    """The strip beside the bar that holds a group's modes: its first, middle and last cell."""
    canvas = cells(1, length).rect((0, 0, 2 * CELL, length * CELL), TRAY, 5)
    for i in range(length if selected else 0):
        highlight(canvas, i * CELL)
    return canvas


def header(joined, opened=False):
    """A group's button, which runs into the tray when there is one beside it."""
    canvas = cells(background=NAVY)
    if joined:
        canvas.rect((-CELL, 0, CELL, CELL), TRAY)
    return canvas.rect((30, 0, 32, 32), SKY) if opened else canvas


def wallpaper():
    """Drawing-office paper; it tiles."""
    canvas = Canvas(64, 64, "#4577AD")
    for step, colour in ((16, "#4A7CB2"), (64, "#5485B9")):
        for at in range(0, 64, step):
            canvas.rect((at, 0, at + 1, 64), colour).rect((0, at, 64, at + 1), colour)
    return canvas


def plugin_icon():
    canvas = Canvas(16, 16).rect((1, 2, 15, 14), DEEP, 1).rect((2, 3, 14, 5), BRIGHT)
    canvas.rect((2, 6, 14, 13), PANEL).rect((4, 8, 7, 11), AZURE)
    return canvas.rect((8, 8, 12, 9), TRAY).rect((8, 10, 11, 11), TRAY)


def build(out):
    sheet(8, 8, CELL, {
        (0, 0): top_panel(),
        (5, 1): tray(3, selected=False), (6, 1): tray(3, selected=True),
        (7, 1): header(joined=True, opened=True), (7, 2): header(joined=False),
        (7, 3): cells(background=NAVY),
        (6, 4): tray(1, selected=True), (7, 4): header(joined=True),
    }).save(out / "Frame.png")
    wallpaper().save(out / "Background.png")
    plugin_icon().save(out / "Icon.png")
