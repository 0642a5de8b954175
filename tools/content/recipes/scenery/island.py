"""The default ground: an island. Surface2.txt has its map.

Meadow, fields, woods and beach are polygons cut out of one surface, each with a texture of its own.
So the ground is sharp from near by, varied from above, and still drawn in a single layer.
"""

from itertools import groupby

import numpy as np

from kit import Material, Mesh, lathe, merge, noise, polygon, save_x
from kit.mesh import Face, area_vector, unit

from . import ground_textures
from .common import blend, grid, ramp, rgb, save_icon, save_picture, shaded
from .sky import SEA

OUTPUT = "Surface/Default"
HALF, CELLS, WATER, SEA_BED = 1024, 256, -10, -17
LEVEL = [(-700, -300, 200, 300), (410, -300, 790, 300)]  # West, south, east, north.
HILLS = [(-560, 600, 200, 72), (-170, 660, 190, 104), (90, 520, 110, 40), (600, 560, 160, 66),
         (-560, -580, 160, 44), (660, -540, 130, 34), (-850, 120, 120, 20)]  # x, z, radius, height.
FIELD = 84  # Metres.

MEADOW, PASTURE = Material(texture="Meadow.jpg"), Material(texture="Pasture.jpg")
LUSH = Material("#DDEBDD", "Pasture.jpg")
CORN, PLOUGHED = Material(texture="Corn.jpg"), Material(texture="Ploughed.jpg")
WOODS, BEACH = Material(texture="Woods.jpg"), Material(texture="Beach.jpg")
CROPS = [MEADOW] * 3 + [PASTURE] * 4 + [LUSH] * 3 + [CORN] * 2 + [PLOUGHED]

# A vertex is a row of these numbers, all of which vary linearly along an edge.
X, Y, Z, NX, NY, NZ, WOODED, S, T = range(9)


def relief(size):
    """Arrays [z, x] of the height and of how wooded the land is (above 0: woods)."""
    x, z = np.meshgrid(*[np.linspace(-HALF, HALF, size)] * 2)

    def rough(cells, seed):
        return noise(size, size, cells, seed, octaves=3)

    from_level = np.min([np.hypot(np.maximum(np.maximum(w - x, x - e), 0),
                                  np.maximum(np.maximum(s - z, z - n), 0)) for w, s, e, n in LEVEL], axis=0)
    hills = sum(top * np.exp(-((x - hx) ** 2 + (z - hz) ** 2) / radius ** 2) for hx, hz, radius, top in HILLS)
    hills = hills * (1 + 0.4 * rough(10, 1)) * ramp(from_level, 24, 230)

    coast = 950 * (1 - (np.abs(x / 965) ** 3 + np.abs((z - 50) / 870) ** 3) ** (1 / 3))
    bay = (np.hypot((x - 170) / 1.25, (z + 720) / 1.25) - 270) * 1.25
    shore = np.minimum(coast, bay) + 60 * rough(9, 2) * ramp(from_level, 20, 160)
    river_x = 305 + 18 * np.sin(z / 120) + 40 * ramp(z, 330, 700)
    river = np.abs(x - river_x) - 8 + 7 * rough(20, 3) + 75 * ramp(z, 330, 760) - 50 * ramp(z, -320, -520)
    inland = np.minimum(ramp(shore, -45, 45), ramp(river, -6, 66))
    inland = np.maximum(inland, ramp(from_level, 40, 20))
    height = SEA_BED * (1 - inland) + hills * ramp(np.minimum(shore, river * 1.3), 0, 190)
    return height, (np.minimum(height, 45) - 13) / 30 + 1.5 * rough(14, 4) * ramp(height, 1, 8)


def triangulate(height, tolerance, level):
    """Right triangles of (row, column), halved until they fit. Neighbours split alike: no cracks.

    Where `level` is set, the fit is exact: track laid there must neither float nor sink.
    """
    last = len(height) - 1
    roots = [((0, 0), (last, last), (0, last)), ((last, last), (0, 0), (last, 0))]

    def middle(a, b):
        return (a[0] + b[0]) // 2, (a[1] + b[1]) // 2

    def halves(a, b, c):
        return (c, a, middle(a, b)), (b, c, middle(a, b))

    def divisible(a, b, c):
        return abs(a[0] - c[0]) + abs(a[1] - c[1]) > 1

    def tilts_level_ground(*corners):
        rows, columns = zip(*corners)
        bounds = np.s_[min(rows):max(rows) + 1, min(columns):max(columns) + 1]
        return height[rows, columns].any() and level[bounds].any()

    stages = [roots]
    while divisible(*(finer := [half for triangle in stages[-1] for half in halves(*triangle)])[0]):
        stages.append(finer)
    error = np.zeros_like(height)
    for a, b, c in (triangle for stage in reversed(stages) for triangle in stage):
        m = middle(a, b)
        below = [error[middle(*half[:2])] for half in halves(a, b, c) if divisible(*half)]
        own = abs((height[a] + height[b]) / 2 - height[m]) / tolerance[m]
        error[m] = max(error[m], np.inf if tilts_level_ground(a, b, c) else own, *below)

    def leaves(triangle):
        if divisible(*triangle) and error[middle(*triangle[:2])] > 1:
            return [leaf for half in halves(*triangle) for leaf in leaves(half)]
        return [triangle]
    return leaves(roots[0]) + leaves(roots[1])


def cut(pieces, column, value):
    """The parts of convex polygons in which that column is below the value, and those above."""
    sides = [], []
    for piece in pieces:
        for sign, side in zip((-1, 1), sides):
            beyond, kept = (piece[:, column] - value) * sign, []
            for i in range(len(piece)):
                if beyond[i - 1] * beyond[i] < 0:
                    share = beyond[i] / (beyond[i] - beyond[i - 1])
                    kept.append(piece[i] + (piece[i - 1] - piece[i]) * share)
                if beyond[i] >= 0:
                    kept.append(piece[i])
            if len(kept) > 2:
                side.append(np.array(kept))
    return sides


def cut_at_whole_numbers(pieces, column):
    for piece in pieces:
        rest = [piece]
        for value in range(int(np.floor(piece[:, column].min())) + 1, int(np.ceil(piece[:, column].max()))):
            done, rest = cut(rest, column, value)
            yield from done
        yield from rest


def ground_triangles(height, wooded):
    x, z = np.meshgrid(*[np.linspace(-HALF, HALF, CELLS + 1)] * 2)
    north, east = np.gradient(height, 2 * HALF / CELLS)
    normals = unit(np.dstack([-1.6 * east, np.ones_like(x), -1.6 * north]))  # Steeper, to show the relief.
    lattice = [(along + 45 * noise(CELLS + 1, CELLS + 1, 5, seed)) / FIELD
               for along, seed in ((0.96 * x + 0.28 * z, 5), (0.96 * z - 0.28 * x, 6))]
    vertices = np.dstack([x, height, z, normals, wooded, *lattice])

    tolerance = np.where(height < 0, 1.4, 2.4)
    level = np.any([(x > w - 4) & (x < e + 4) & (z > s - 4) & (z < n + 4) for w, s, e, n in LEVEL], axis=0)
    for corners in triangulate(np.maximum(height, WATER - 4), tolerance, level):
        triangle = np.array([vertices[corner] for corner in corners])
        yield triangle if area_vector(triangle[:, :3])[1] > 0 else triangle[::-1]


def faces(pieces, material, uvs_of):
    return Mesh(Face(p[:, :3], unit(p[:, NX:NZ + 1]), uvs_of(p), material) for p in pieces)


def farmland(pieces):
    """Whole, gentle squares of the (S, T) lattice become fields; the rest stays meadow."""
    squares = {}
    for piece in pieces:
        for part in cut_at_whole_numbers(cut_at_whole_numbers([piece], S), T):
            squares.setdefault(tuple(np.floor(part[:, S:].mean(axis=0))), []).append(part)
    random = np.random.RandomState(7)
    for _, parts in sorted(squares.items()):
        area = sum(abs(area_vector(part[:, [S, Y, T]])[1]) for part in parts)
        whole = area > 0.97 and min(part[:, Y].min() for part in parts) > -2
        crop = CROPS[random.randint(len(CROPS))] if whole else MEADOW
        x, _, z = parts[0][0, :3]
        if crop in (CORN, PLOUGHED) and abs(x + 200) < 420 and abs(z) < (130 if crop is CORN else 380):
            crop = LUSH  # Stations and houses look better on grass.
        axes = [T, S] if crop is not MEADOW and random.rand() < 0.5 else [S, T]
        yield faces(parts, crop, lambda part: part[:, axes])


def paint_water(out, depth):
    def ripples(size, cells):
        return noise(size, size, cells, seed=8, octaves=3) + 0.6 * noise(size, size, 5, seed=9, octaves=2)

    colour = blend(blend("#8FB8AC", "#4A8C9A", ramp(depth, 0, 3)), SEA, ramp(depth, 2.5, 6.8))
    save_picture(out / "Shallows.jpg", shaded(colour, 1 + 0.07 * ripples(len(depth), (128, 256)))[::-1])
    save_picture(out / "Sea.jpg", shaded(SEA, 1 + 0.11 * ripples(512, (24, 56))))
    save_picture(out / "Offing.png", rgb(SEA), ramp(grid(4, 64)[1], 0.95, 0.1))


def water(out, rows=64):
    """Strips of rippled sea, and of shallows coloured by their depth. There is none under the land."""
    depth = WATER - relief(1024)[0]
    paint_water(out, depth)
    cells, step = depth.reshape(rows, len(depth) // rows, rows, -1), 2 * HALF / rows
    kinds = (cells.max(axis=(1, 3)) > -4).astype(int) + (cells.min(axis=(1, 3)) > 6.5)
    for row in range(rows):
        east, south = -HALF, row * step - HALF
        for kind, run in groupby(kinds[row]):
            west, east = east, east + len(list(run)) * step
            if kind:
                corners = [(west, south), (west, south + step), (east, south + step), (east, south)]
                texture, size = [("Shallows.jpg", 2 * HALF), ("Sea.jpg", 110)][kind - 1]
                yield polygon([(x, WATER, z) for x, z in corners], Material(texture=texture),
                              [(0.5 + x / size, 0.5 - z / size) for x, z in corners])


def offing():
    """The sea beyond the map, which fades into whatever the sky has below the horizon."""
    corners = [(-HALF, HALF), (-3 * HALF, 3 * HALF), (3 * HALF, 3 * HALF), (HALF, HALF)]
    return polygon([(x, WATER, z) for x, z in corners], Material(texture="Offing.png"),
                   [(0, 0.02), (0, 0.98), (1, 0.98), (1, 0.02)]).around(4)


def firs(woods, count=360):
    """Enough trees to break the skyline of the hills."""
    random = np.random.RandomState(9)
    areas = np.array([area_vector(piece[:, :3])[1] for piece in woods])
    fir = lathe([(0.3, -0.1), (0, 1)], Material("#36542F"), sides=4, caps=False, crease=100)
    for index in random.choice(len(woods), count, p=areas / areas.sum()):
        spot = random.dirichlet(np.ones(len(woods[index]))) @ woods[index][:, :3]
        yield fir.scaled(random.uniform(11, 18)).turned("y", random.uniform(0, 90)).moved(*spot)


def build(out):
    ground_textures.paint(out)
    dry = cut(ground_triangles(*relief(CELLS + 1)), Y, WATER - 0.3)[1]
    beach, dry = cut(dry, Y, WATER + 2.5)
    fields, woods = cut(dry, WOODED, 0)
    island = merge([
        *farmland(fields),
        faces(woods, WOODS, lambda p: p[:, [X, Z]] / 190),
        faces(beach, BEACH, lambda p: np.c_[(p[:, X] * 0.6 + p[:, Z]) / 24, 0.88 - (p[:, Y] - WATER) / 2.9]),
        *water(out)])
    save_x(out / "Ground.x", island + offing(), first=[MEADOW, PASTURE, LUSH, CORN, PLOUGHED, WOODS])
    save_x(out / "Firs.x", merge(firs(woods)))
    save_icon(out, island, heading=0, pitch=90)
