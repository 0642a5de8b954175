"""Several trees in one model, which is far less work to place and to draw."""

import numpy as np

from kit import merge

from . import trees
from .common import save_icon

OUTPUT = "Struct/Grove"


def plant(form, kinds, spots):
    """`kinds` has a letter for each spot: o for an oak, c for a cherry, f for a fir."""
    def tree(seed, kind):
        size = 0.8 + 0.4 * (seed * 0.618 % 1)
        if kind == "f":
            return trees.fir(form, 16 * size, seed)
        height, spread, leaves = (12.5, 5.2, trees.LEAVES) if kind == "o" else (8, 3.9, trees.CHERRY)
        return trees.broadleaf(form, height * size, spread * size, leaves, seed, clumps=7)
    return merge(tree(i, kind).moved(x, 0, z) for i, (kind, (x, z)) in enumerate(zip(kinds, spots)))


def spiral(spacing):
    return [(spacing * np.sqrt(i) * np.cos(2.4 * i), spacing * np.sqrt(i) * np.sin(2.4 * i))
            for i in range(12)]


def copse(form):
    return plant(form, "oofoocofc", spiral(5.6))


def build(out):
    trees.paint(out)
    trees.save_forms(out, "Copse", copse)
    trees.save_forms(out, "Row", lambda form: plant(form, "cccccc", [(0, z) for z in range(-25, 26, 10)]))
    trees.save_forms(out, "Firs", lambda form: plant(form, "f" * 12, spiral(4.2)), (trees.NEAR, trees.FAR))
    save_icon(out, copse(trees.NEAR), pitch=20)
