"""A coastal steamer, 56 m long. The origin is on the waterline amidships, and the bow is at +z."""

import numpy as np

from kit import Canvas, Material, box, lathe, loft, merge, noise, prism, quad, rod, save_x

from .common import grid, ramp, save_icon, save_picture, shaded

OUTPUT = "Struct/Vessel"
NAVY, RED, WHITE = Material("#22385C"), Material("#A83A2C"), Material("#F4F2EC")
DECK, BUFF, BLACK = Material("#BC9E72"), Material("#E2B254"), Material("#202226")
ORANGE, HATCH = Material("#E4702C"), Material("#4E7A66")
CABINS, NAME = Material(texture="Cabins.png"), Material(texture="Name.png")
# z, half the beam at the deck and at the waterline, the deck's height, and how far the deck overhangs in z.
FRAMES = [(-25, 1.6, 0.2, 3.3, -2.6), (-23.5, 3.6, 1.9, 3.2, -1.8), (-20, 4.7, 3.9, 3.05, -0.6),
          (-12, 5, 4.9, 2.9, 0), (6, 5, 4.9, 2.9, 0), (13, 4.6, 4, 3.2, 0.4), (19, 3.4, 2.3, 3.7, 1.2),
          (23, 1.7, 0.8, 4.2, 2.2), (25, 0.16, 0.05, 4.6, 3.2)]


def paint(out):
    for name, wall, pane in (("Cabins", "#F4F2EC", "#34485C"), ("CabinsLit", "#3C3E48", "#FFDC90")):
        Canvas(32, 32, wall).rect((7, 8, 25, 18), pane, radius=2).save(out / f"{name}.png")
    Canvas(128, 16, "#F4F2EC").text((64, 8), "HALCYON", 11, "#22385C", 2).save(out / "Name.png")
    u, v = grid(64, 64)
    puff = ramp(np.hypot(u - 0.5, v - 0.5) + 0.12 * noise(64, 64, 4, 1, 3), 0.42, 0.05)
    save_picture(out / "Smoke.png", shaded("#FFFFFF", 0.9 + 0.1 * noise(64, 64, 4, 2, 2)), puff)


def hull():
    def frame(z, beam, waterline, deck, rake):
        half = [(beam - 0.15, deck), (beam - 0.15, deck + 0.9), (beam, deck + 0.9), (beam, deck - 0.2),
                (waterline, 0.55), (waterline * 0.8, -1.8)]
        return [(x, y, z + rake * y / deck) for x, y in half + [(-x, y) for x, y in half[::-1]]]
    strakes = [WHITE, WHITE, WHITE, NAVY, RED, RED, RED, NAVY, WHITE, WHITE, WHITE, DECK]
    frames = [frame(*row) for row in FRAMES]
    # Drawn to a point at each end, so that the strakes run right round.
    ends = [[(0, y, z + reach) for _, y, z in frames[i]] for i, reach in ((0, -0.4), (-1, 0.1))]
    return loft([ends[0], *frames, ends[1]], lambda section, point: strakes[point], caps=False, crease=50)


def _plan(half, aft, fore):
    side = [(half, aft), (half, fore - 1.6), (half * 0.6, fore)]
    return side + [(-x, z) for x, z in side[::-1]]


def deckhouse(half, aft, fore, floor, terrace=0):
    """One storey, under a deck that reaches `terrace` further aft and has a rail round it."""
    top, plan = floor + 2.4, _plan(half, aft, fore)
    walls = merge(quad((a[0], top, a[1]), (b[0], top, b[1]), (b[0], floor, b[1]), (a[0], floor, a[1]), CABINS)
                  .in_region(0, 0, max(round(np.hypot(a[0] - b[0], a[1] - b[1]) / 1.6), 1), 1)
                  for a, b in zip(plan, plan[1:] + plan[:1]))
    rim = _plan(half + 0.8, aft - terrace - 0.4, fore + 0.5)
    deck = prism(rim, top, top + 0.2, WHITE)
    deck = deck.painted(DECK if terrace else WHITE, lambda centre, normal: normal[1] > 0.9)
    if not terrace:
        return walls + deck
    for a, b in zip(rim, rim[1:] + rim[:1]):
        deck += rod((a[0], top + 1.2, a[1]), (b[0], top + 1.2, b[1]), 0.05, WHITE, 3, caps=False)
        for x, z in np.linspace(a, b, int(np.hypot(a[0] - b[0], a[1] - b[1]) / 2.5) + 1, endpoint=False):
            deck += rod((x, top, z), (x, top + 1.2, z), 0.045, WHITE, 3, caps=False)
    pillar = rod((half + 0.6, floor, aft - terrace), (half + 0.6, top, aft - terrace), 0.08, WHITE, 4)
    return walls + deck + pillar.with_mirror()


def funnel():
    bands = [BUFF, RED, BUFF, BLACK]
    stack = lathe([(1.35 - 0.04 * y, y) for y in (0, 2.8, 3.6, 4, 4.9)], lambda ring, side: bands[ring], 12)
    stack = stack.painted(BLACK, lambda centre, normal: normal[1] > 0.9)
    return stack.transformed([(1, 0, 0), (0, 1, -0.14), (0, 0, 1.5)]).moved(0, 8.1, -4)


def fittings():
    boat = lathe([(0, -2.4), (0.6, -1.6), (0.8, 0), (0.6, 1.6), (0, 2.4)], WHITE, 6, crease=70)
    boat = boat.turned("x", 90).painted(ORANGE, lambda centre, normal: centre[1] > 0)
    boat += (rod((-0.7, -0.9, 1.5), (-0.7, 1.4, 1.5), 0.08, WHITE, 4)
             + rod((-0.7, 1.4, 1.5), (0.1, 1.2, 1.5), 0.07, WHITE, 4)).with_mirror("z")
    boats = boat.moved(4, 6.5, -9).repeated(2, z=6.5).with_mirror()
    masts = (rod((0, 3.4, 18), (0, 16, 17.2), 0.17, BUFF)
             + rod((-1.8, 13, 17.4), (1.8, 13, 17.4), 0.08, BUFF, 4)
             + rod((0, 5, 17.8), (0, 8.5, 11), 0.12, BUFF) + rod((0, 8, -11), (0, 17, -11.8), 0.15, BUFF)
             + rod((0, 10.6, 3.5), (0, 12.6, 3.5), 0.2, WHITE))
    stays = [(0, 5.5, 28.6), (0, 15.8, 17.2), (0, 16.8, -11.8), (0, 4.2, -28.2)]
    rigging = merge(rod(a, b, 0.035, BLACK, 3, caps=False) for a, b in zip(stays, stays[1:]))
    return boats + masts + rigging + box((-2.3, 2.9, 11), (2.3, 4.1, 16), HATCH)


def build(out):
    paint(out)
    name = quad((4.6, 6.6, 1), (4.6, 6.6, 6), (4.6, 5.8, 6), (4.6, 5.8, 1), NAME).moved(0.05, 0, -3.5)
    ship = (hull() + deckhouse(3.8, -17, 9, 2.9, terrace=3) + deckhouse(2.7, -12, 7.5, 5.5, terrace=1.5)
            + deckhouse(2.6, 1.5, 6.6, 8.1) + funnel() + fittings()
            + (name + name.turned("y", 180)).moved(z=3.2))
    save_x(out / "Vessel.x", ship, first=[CABINS])
    save_x(out / "Radar.x", box((-1.5, 0.15, -0.12), (1.5, 0.45, 0.12), WHITE)
           + box((-0.25, 0, -0.25), (0.25, 0.15, 0.25), NAVY))
    save_icon(out, ship, heading=130, pitch=15)
