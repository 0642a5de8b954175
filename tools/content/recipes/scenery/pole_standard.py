"""A concrete mast that leaves room for wider trains."""

from kit import save_x

from .common import save_icon
from .masts import cantilever, concrete_mast

OUTPUT = "Pole/Basic_SG_Single"


def build(out):
    mesh = concrete_mast(-2.6) + cantilever(2.6)
    save_x(out / "Pole.x", mesh)
    save_icon(out, mesh, heading=20, pitch=10, share=0.42)
