"""A steel mast, near enough to stand midway between tracks 4 m apart."""

from kit import save_x

from .common import save_icon
from .masts import cantilever, steel_mast

OUTPUT = "Pole/Basic_NG_Single"


def build(out):
    mesh = steel_mast(-2) + cantilever(2)
    save_x(out / "Pole.x", mesh)
    save_icon(out, mesh, heading=20, pitch=10, share=0.42)
