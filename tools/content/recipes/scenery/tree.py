"""One tree, of three kinds."""

from . import trees
from .common import save_icon

OUTPUT = "Struct/Tree"


def oak(form):
    return trees.broadleaf(form, 12, 5.2, trees.LEAVES, seed=1)


def build(out):
    trees.paint(out)
    trees.save_forms(out, "Oak", oak)
    trees.save_forms(out, "Cherry", lambda form: trees.broadleaf(form, 7, 3.8, trees.CHERRY, seed=2))
    trees.save_forms(out, "Fir", lambda form: trees.fir(form, 15, seed=3), (trees.NEAR, trees.FAR))
    save_icon(out, oak(trees.NEAR), pitch=8)
