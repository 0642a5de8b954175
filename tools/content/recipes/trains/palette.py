"""Rolling stock takes its colours from one small picture, with a column for each.

Parts are modelled with the name of a colour in place of a material, and `bake` points their texture
coordinates at its column. So a whole car is drawn in one go, its edges stay sharp however close
the eye comes, and another livery is just another picture. Columns darken downwards, which lets
`bake` put shade where little daylight reaches.
"""

from dataclasses import replace

import numpy as np

from kit import Material, Mesh
from recipes.scenery.common import rgb, save_picture

COLOURS = {
    # A livery replaces these.
    "body": "#F2F3F0", "main": "#1565B8", "accent": "#FFB21E", "roof": "#9AA1A8", "seat": "#2F62B0",
    # These are the same on every car.
    "black": "#16181C", "mask": "#22272F", "iron": "#3A3C40", "frame": "#55595F", "grey": "#858B92",
    "steel": "#D4D7DA", "rust": "#6A5648", "white": "#F4F2EA", "wall": "#E4E0D4", "floor": "#7C7770",
    "red": "#C42B20", "brass": "#E6B94E", "copper": "#C8754A", "wood": "#9A6636", "skin": "#E0AE8A",
    "navy": "#232F4E", "dull": "#A4A9AF",
}
COLUMNS, COLUMN_WIDTH, HEIGHT = 32, 16, 32

PAINT = Material(texture="Livery0.png", specular="#484848", power=24)
INTERIOR = Material("#505050", "Livery0.png", emissive="#848484")
GLASS = Material("#1C34448C", specular="#FFFFFF", power=60)
PANES = Material("#3C4C58", specular="#FFFFFF", power=60)  # Glass with nothing behind it.
SHADOW = Material("#00000000")  # Unseen: a plain solid that casts the shadow for a detailed one.


def save_liveries(out, *liveries):
    brightness = np.linspace(1, 0, HEIGHT)[:, None, None]
    for number, livery in enumerate(liveries):
        row = np.zeros((COLUMNS, 3))
        row[:len(COLOURS)] = [rgb(colour) for colour in {**COLOURS, **livery}.values()]
        save_picture(out / f"Livery{number}.png", row.repeat(COLUMN_WIDTH, axis=0) * brightness)


def daylight(points, normals):
    """Dimmer on undersides and near the ground."""
    return np.interp(normals[:, 1], (-1, 0, 0.6), (0.45, 0.9, 1)) * np.interp(
        points[:, 1], (0, 1, 2.2), (0.7, 0.86, 1))


def lamplight(points, normals):
    """Indoors: dimmer towards the floor, and different on each side of a thing."""
    facing = 0.86 + 0.14 * np.abs(normals[:, 1]) - 0.12 * np.abs(normals[:, 2])
    return facing * np.interp(points[:, 1], (1.1, 2.8), (0.66, 1))


def even(points, normals):
    """For parts that turn, and so have no underside."""
    return 0.74 + 0.2 * np.abs(normals[:, 0])


def bake(mesh, material=PAINT, light=daylight):
    """Faces that have a real material already are left as they are."""
    def baked(face):
        u = (list(COLOURS).index(face.material) + 0.5) / COLUMNS
        rows = (1 - light(face.points, face.normals)) * (HEIGHT - 1) + 0.5
        uvs = np.array([(u, round(row / HEIGHT, 2)) for row in rows])
        return replace(face, uvs=uvs, material=material)
    return Mesh(baked(face) if isinstance(face.material, str) else face for face in mesh.faces)
