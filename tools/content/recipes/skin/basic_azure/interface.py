"""The widget atlas: 8 x 8 cells of 16 pixels. Middle cells are stretched, so they must not vary
along the stretch."""

from kit import Canvas, Gradient, mix, sheet

from .palette import AMBER, AZURE, DEEP, MIST, NAVY, PANEL, PRESSED, RED, SKY, STEEL, WHITE

CELL = 16
RAISED = Gradient.down(1, 15, WHITE, "#D9E7F6")
SUNKEN = Gradient.down(1, 15, "#A5C9EE", PRESSED)
TRACK = "#CBDBED"


def cells(across=1, down=1):
    return Canvas(across * CELL, down * CELL)


def plate(canvas, box, fill, border, radius=0):
    return canvas.rect(box, fill, radius).frame(box, border, radius=radius)


def window():
    canvas = cells(3, 3).rect((0, 0, 48, 24), DEEP, 4)
    canvas.rect((1, 1, 47, 24), Gradient.down(1, 16, "#2A80D6", "#1A66BA"), 3)
    canvas.rect((3, 1, 45, 2), "#56A2EA")
    return plate(canvas, (0, 15, 48, 48), PANEL, DEEP)


def group_box():
    return cells(3, 3).frame((0, 7, 48, 48), mix(STEEL, MIST, 0.5), radius=4)


def popup():
    return plate(cells(3, 3), (0, 0, 48, 48), "#F8FBFF", DEEP, 3)


def edit_box():
    return plate(cells(3), (0, 0, 48, 16), WHITE, STEEL).rect((1, 1, 47, 2), PANEL)


def button(pressed, across=3):
    fill, border = (SUNKEN, DEEP) if pressed else (RAISED, STEEL)
    return plate(cells(across), (0, 0, across * CELL, 16), fill, border, 2)


def choice(radius, fill, border):
    return plate(cells(), (2, 2, 14, 14), fill, border, radius)


def ticked():
    return choice(2, AZURE, DEEP).line([(4.9, 8.2), (7, 10.4), (11.1, 5.5)], WHITE, 1.8)


def chosen():
    return choice(6, AZURE, DEEP).circle((8, 8), 2.4, WHITE)


def triangle(canvas, tip_row, step, colour):
    """Built row by row, so that its slopes are as sharp as the text beside it."""
    for i in range(4):
        canvas.rect((7 - i, tip_row + i * step, 9 + i, tip_row + i * step + 1), colour)
    return canvas


def scroll_arrow(up, pressed):
    canvas = cells().rect((0, 0, 16, 16), TRACK).draw(button(pressed, across=1))
    return triangle(canvas, 6 if up else 9, 1 if up else -1, DEEP)


def scroll_thumb():
    canvas = cells(1, 3).rect((0, 0, 16, 48), TRACK)
    return plate(canvas, (2, 1, 14, 47), "#7DB0E6", "#4C8BD0", 3)


def submenu_arrow():
    canvas = cells()
    for i in range(4):
        canvas.rect((5 + i, 4 + i, 6 + i, 11 - i), WHITE)
    return canvas


def expander(plus, pressed):
    canvas = plate(cells(), (3, 3, 12, 12), PRESSED if pressed else WHITE, STEEL, 1)
    canvas.rect((5, 7, 10, 8), NAVY)
    return canvas.rect((7, 5, 8, 10), NAVY) if plus else canvas


def close_box(pressed):
    canvas = cells()
    if pressed:
        canvas.rect((1, 2, 14, 14), mix(RED, "#B02018", 0.5), 2)
    for ends in ([(4.7, 5.2), (10.3, 10.8)], [(10.3, 5.2), (4.7, 10.8)]):
        canvas.line(ends, WHITE, 1.6)
    return canvas


def folder(opened):
    canvas = cells().rect((1, 2, 7, 6), DEEP, 1).rect((1, 4, 15 - opened, 14), DEEP, 1)
    if opened:
        canvas.rect((3, 5, 13, 10), WHITE)
        canvas.polygon([(3.3, 7), (16, 7), (13.7, 14), (1, 14)], DEEP)
        return canvas.polygon([(4, 8), (14.6, 8), (13, 13), (2.4, 13)], SKY)
    return plate(canvas, (1, 6, 15, 14), Gradient.down(6, 14, PRESSED, SKY), DEEP, 1)


def plugin():
    """A parcel."""
    top, left, middle, right = (8, 1), (2, 4), (8, 7), (14, 4)
    canvas = cells().polygon([top, right, middle, left], mix(AMBER, WHITE, 0.5))
    canvas.polygon([left, middle, (8, 15), (2, 12)], AMBER)
    canvas.polygon([middle, right, (14, 12), (8, 15)], "#DB962A")
    return canvas.line([(8, 1.3), (13.5, 4), (13.5, 12), (8, 14.7), (2.5, 12), (2.5, 4), (8, 1.3)],
                       "#96620F")


def tree_line(down_to, branch):
    canvas = cells().rect((7, 0, 8, down_to), MIST)
    return canvas.rect((7, 7, 15, 8), MIST) if branch else canvas


def build(out):
    sheet(8, 8, CELL, {
        (0, 0): window(), (5, 0): group_box(), (5, 3): popup(),
        (3, 0): choice(2, WHITE, STEEL), (3, 1): choice(2, PRESSED, DEEP), (3, 2): ticked(),
        (4, 0): choice(6, WHITE, STEEL), (4, 1): choice(6, PRESSED, DEEP), (4, 2): chosen(),
        (0, 3): edit_box(), (0, 4): button(False), (0, 5): button(True),
        (3, 3): Canvas(CELL, CELL, TRACK), (4, 3): Canvas(CELL, CELL, mix(MIST, STEEL, 0.3)),
        (3, 4): scroll_arrow(True, False), (3, 5): scroll_arrow(True, True),
        (3, 6): scroll_arrow(False, False), (3, 7): scroll_arrow(False, True),
        (4, 4): scroll_thumb(), (4, 7): submenu_arrow(),
        (0, 6): expander(True, False), (0, 7): expander(True, True),
        (1, 6): expander(False, False), (1, 7): expander(False, True),
        (2, 6): close_box(False), (2, 7): close_box(True),
        (5, 6): folder(False), (6, 6): folder(True), (7, 6): plugin(),
        (5, 7): tree_line(16, False), (6, 7): tree_line(16, True), (7, 7): tree_line(8, True),
    }).save(out / "Interface.png")
