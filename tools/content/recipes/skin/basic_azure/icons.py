"""The mode bar's icons: a sheet of 4 x 4 cells for each group, its own icon first.

Each function paints one icon on a clear canvas of 32 pixels, keeping within 4..28. Modes that do the
same to different things share a badge: a list to choose, a plus to build, a pencil to edit.
"""

import math

from kit import Canvas, sheet

from .palette import AMBER, GREEN, NAVY, RED, SKY, WHITE

CELL = 32


def badge(c, colour):
    return c.circle((22, 22), 8.5, None).circle((22, 22), 7, colour)


def choose(c):
    badge(c, WHITE)
    for y in (18, 21, 24):
        c.rect((18, y, 20, y + 2), NAVY).rect((21, y, 26, y + 2), NAVY)


def add(c):
    badge(c, GREEN).rect((18, 21, 26, 23), NAVY).rect((21, 18, 23, 26), NAVY)


def edit(c):
    badge(c, AMBER).polygon([(17.6, 26.4), (18.4, 23), (21, 25.6)], NAVY)
    c.polygon([(19.1, 22.3), (23.9, 17.5), (26.5, 20.1), (21.7, 24.9)], NAVY)


def track(c):
    for y, half in ((6, 7), (11, 8.5), (17, 10), (24, 12)):
        c.rect((16 - half, y, 16 + half, y + 2), SKY)
    for side in (-1, 1):
        c.polygon([(16 + side * x, y) for x, y in ((2.5, 4), (4.5, 4), (10, 28), (7, 28))], WHITE)


def rail(c):
    c.rect((10, 5, 22, 12), WHITE, 2.5)
    half = [(4, 11), (2, 14), (2, 21), (4, 23), (10, 24.5), (10, 27)]
    c.polygon([(16 + x, y) for x, y in half] + [(16 - x, y) for x, y in half[::-1]], WHITE)
    c.rect((12, 7, 20, 9), SKY, 1)


def ties(c):
    for y in (6, 14, 22):
        c.rect((4, y, 28, y + 4), AMBER, 1)
    for x in (9, 21):
        c.rect((x, 4, x + 2, 28), WHITE).rect((x + 2, 4, x + 3, 28), (0, 0, 0, 0.35))


def girder(c):
    c.line([(5, 20), (10, 10), (16, 20), (22, 10), (27, 20)], WHITE, 2)
    c.line([(10, 10), (22, 10)], WHITE, 2).rect((4, 19, 28, 23), WHITE)
    c.rect((5, 24, 9, 27), SKY).rect((23, 24, 27, 27), SKY)


def pier(c):
    c.rect((4, 5, 28, 8), SKY).rect((9, 25, 23, 28), WHITE)
    c.polygon([(7, 9), (25, 9), (25, 12), (19, 16), (19, 26), (13, 26), (13, 16), (7, 12)], WHITE)


def wire(c):
    def sag(x):
        return 11 - 5 * ((x - 16) / 11) ** 2
    for x in (8, 16, 24):
        c.rect((x - 1, sag(x), x + 1, 15), SKY)
    c.line([(x, sag(x)) for x in range(5, 28)], WHITE, 2).rect((4, 14, 28, 16), WHITE)
    c.polygon([(16, 17), (20, 17), (17.5, 21), (21, 21), (13, 29), (15, 24), (11.5, 24)], AMBER)


def pole(c):
    c.line([(10, 18), (22, 9)], SKY, 2).rect((10, 8, 27, 10), WHITE).rect((23, 10, 25, 14), SKY)
    c.rect((7, 4, 11, 26), WHITE).rect((5, 25, 13, 28), WHITE).circle((24, 16), 2.5, AMBER)


def train(c):
    c.line([(12, 23), (8, 27)], SKY, 2).line([(20, 23), (24, 27)], SKY, 2)
    c.rect((7, 4, 25, 24), WHITE, 4).rect((10, 9, 22, 16), None, 1).rect((13, 6, 19, 7), None)
    c.circle((12, 20), 1.8, None).circle((20, 20), 1.8, None)


def car(c, top):
    for x in (9, 23):
        c.circle((x, top + 11.5), 2.5, SKY)
    c.rect((4, top, 28, top + 10), WHITE, 2)
    for x in (7, 12, 17, 22):
        c.rect((x, top + 2, x + 3, top + 6), None)


def consist(c):
    car(c, 6)


def routes(c):
    c.line([(9, 27), (9, 9)], WHITE, 3).polygon([(4, 10), (9, 4), (14, 10)], WHITE)
    c.line([(9, 22), (11, 17), (21, 9)], WHITE, 3).polygon([(17, 5), (25.5, 5), (24, 13)], WHITE)
    badge(c, SKY).line([(22, 18), (22, 22), (25, 24)], NAVY, 2)


def place(c):
    car(c, 12)
    c.rect((4, 26, 28, 28), SKY).rect((14, 3, 18, 6), GREEN)
    c.polygon([(10, 6), (22, 6), (16, 11.5)], GREEN)


def eye(c):
    lid = [(x, 8.5 * math.cos((x - 16) / 26 * math.pi)) for x in range(3, 30)]
    c.polygon([(x, 16 - y) for x, y in lid] + [(x, 16 + y) for x, y in lid[::-1]], WHITE)
    c.circle((16, 16), 6, None).circle((16, 16), 3.5, SKY)


def station(c):
    """A platform under its canopy, with a clock."""
    c.polygon([(3, 11), (8, 5), (24, 5), (29, 11)], WHITE).rect((4, 23, 28, 27), WHITE)
    c.rect((6, 11, 8, 23), SKY).rect((24, 11, 26, 23), SKY)
    c.circle((16, 14), 7, None).circle((16, 14), 5.5, SKY)
    c.line([(16, 11), (16, 14), (18.5, 15.5)], NAVY, 1.6)


def buildings(c):
    c.rect((5, 4, 18, 27), WHITE).rect((19, 12, 27, 27), SKY).rect((10, 23, 13, 27), None)
    for x, rows in ((8, (7, 12, 17)), (13, (7, 12, 17)), (22, (15, 20))):
        for y in rows:
            c.rect((x, y, x + 2, y + 3), None)


def landscape(c):
    c.polygon([(14, 26), (22, 14), (29, 26)], SKY).circle((23.5, 8), 3, AMBER)
    c.line([(12, 7), (22, 26)], None, 3).polygon([(3, 26), (12, 7), (22, 26)], WHITE)


def scenes(c):
    for y, colour in ((21, SKY), (16, WHITE), (11, GREEN)):
        for lower, paint in ((1.8, None), (0, colour)):
            c.polygon([(4, y + lower), (16, y - 6.5), (28, y + lower), (16, y + 6.5 + lower)], paint)


def spokes(centre, inner, outer, count):
    for i in range(count):
        angle = 2 * math.pi * i / count
        yield [(centre[0] + r * math.cos(angle), centre[1] + r * math.sin(angle))
               for r in (inner, outer)]


def weather(c):
    c.circle((13, 13), 4.5, AMBER)
    for ray in spokes((13, 13), 7, 8.5, 8):
        c.line(ray, AMBER, 2)
    for grow, paint in ((1.5, None), (0, WHITE)):
        c.circle((20, 19), 5 + grow, paint)
        c.rect((9 - grow, 19 - grow, 29 + grow, 27 + grow), paint, 4 + grow)


def hourglass(c):
    c.polygon([(12, 11), (20, 11), (16, 15.5)], AMBER).polygon([(11, 25), (16, 20), (21, 25)], AMBER)
    for side in (-1, 1):
        c.line([(16 + side * x, y) for x, y in ((7, 6), (6.5, 10), (2, 16), (6.5, 22), (7, 26))],
               WHITE, 2)
    c.rect((7, 4, 25, 7), SKY, 1).rect((7, 25, 25, 28), SKY, 1)


def gear(c):
    outline = [(16 + r * math.cos(math.radians(tooth + a)), 16 + r * math.sin(math.radians(tooth + a)))
               for tooth in range(0, 360, 45) for a, r in ((-15, 8.8), (-9, 12.1), (9, 12.1), (15, 8.8))]
    c.polygon(outline, WHITE).circle((16, 16), 4.2, None)


def files(c):
    c.rect((4, 6, 14, 12), SKY, 1.5).rect((4, 9, 25, 26), SKY, 1.5)
    c.polygon([(7.5, 13), (28, 13), (28, 26), (3, 26)], None)
    c.rect((4, 13, 5.5, 22), SKY).polygon([(8.7, 14), (29, 14), (25, 26), (4.5, 26)], WHITE)


def sliders(c):
    for x, y in ((12, 8), (21, 16), (10, 24)):
        c.line([(5, y), (27, y)], SKY, 2).circle((x, y), 4.6, None).circle((x, y), 3.3, WHITE)


def paints(c):
    c.circle((16, 16), (12, 11.5), WHITE).line([(21, 21), (27, 27)], None, 6)
    for centre, colour in (((10, 19), "#1F74CC"), ((10.5, 12), "#23A85A"), ((16.5, 9), "#F0A010"),
                           ((22.5, 12.5), RED)):
        c.circle(centre, 2.5, colour)


def camera(c):
    c.rect((4, 9, 21, 23), WHITE, 2.5).polygon([(22, 14), (28, 10), (28, 22), (22, 18)], SKY)
    c.circle((9, 14), 2.3, RED)


def power(c):
    colour = "#FF8F85"
    c.arc((16, 17), 9, colour, 3, -52, 232).line([(16, 6), (16, 15)], colour, 4)


# Each icon is its layers, bottom first; each group is in the order of its buttons.
GROUPS = {
    "Track": [[track], [rail], [ties], [girder], [pier], [wire], [pole], [track, add], [track, edit]],
    "Train": [[train], [consist, edit], [routes], [place], [eye]],
    "Station": [[station], [station, choose], [station, add], [station, edit]],
    "Struct": [[buildings], [buildings, choose], [buildings, add], [buildings, edit]],
    "Scene": [[landscape], [scenes], [weather], [hourglass]],
    "System": [[gear], [files], [sliders], [paints], [camera], [power]],
}


def icon(layers):
    canvas = Canvas(CELL, CELL)
    for layer in layers:
        layer(canvas)
    return canvas


def build(out):
    for name, icons in GROUPS.items():
        cells = {(i % 4, i // 4): icon(layers) for i, layers in enumerate(icons)}
        sheet(4, 4, CELL, cells).save(out / f"Icons{name}.png")
