"""A portal over two tracks."""

from kit import save_x

from .common import save_icon
from .masts import portal

OUTPUT = "Pole/Basic_NG_Double"


def build(out):
    mesh = portal(4.4, 2)
    save_x(out / "Pole.x", mesh)
    save_icon(out, mesh, heading=20, pitch=10)
