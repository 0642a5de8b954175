"""What the recipes paint, model and synthesise with. Equal input always gives equal bytes."""

from . import sound
from .colour import mix, rgba
from .cutting import inlay, pierce, rounded, split
from .mesh import Material, Mesh, merge
from .paint import Canvas, Gradient, noise, sheet
from .preview import preview
from .shapes import box, cylinder, extrude, lathe, loft, polygon, prism, quad, rod, sphere
from .xfile import save_x

__all__ = [
    "Canvas", "Gradient", "Material", "Mesh", "box", "cylinder", "extrude", "inlay", "lathe",
    "loft", "merge", "mix", "noise", "pierce", "polygon", "preview", "prism", "quad", "rgba", "rod",
    "rounded", "save_x", "sheet", "sound", "sphere", "split",
]
