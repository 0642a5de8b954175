"""The solids that models are put together from. All face outwards and have texture coordinates."""

import numpy as np

from .mesh import AXES, Face, Mesh, area_vector, merge, unit


def _convex_pieces(points, normal):
    """Lists of corner indices: the whole polygon if it is convex, else ears cut off until it is."""
    def turn(a, b, c):
        return np.cross(points[b] - points[a], points[c] - points[b]) @ normal

    ring = list(range(len(points)))
    while True:
        corners = [(ring[i - 2], ring[i - 1], ring[i]) for i in range(len(ring))]
        if all(turn(*corner) > -1e-9 for corner in corners):
            yield ring
            return
        for a, b, c in corners:
            if turn(a, b, c) > 1e-9 and not any(
                    min(turn(a, b, p), turn(b, c, p), turn(c, a, p)) > -1e-9
                    for p in ring if p not in (a, b, c)):
                yield [a, b, c]
                ring.remove(b)
                break
        else:
            raise ValueError(f"this outline crosses itself: {points.tolist()}")


def polygon(points, material, uvs=None):
    """One flat face, convex or not, from corners that run clockwise. Without area it is empty."""
    points = np.array(points, float)
    distinct = np.linalg.norm(points - np.roll(points, 1, axis=0), axis=1) > 1e-9
    area = area_vector(points)
    if np.linalg.norm(area) < 1e-12:
        return Mesh()
    coordinates = np.zeros((len(points), 2)) if uvs is None else np.array(uvs, float)
    points, coordinates, normal = points[distinct], coordinates[distinct], unit(area)
    mesh = Mesh(Face(points[piece], np.tile(normal, (len(piece), 1)), coordinates[piece], material)
                for piece in _convex_pieces(points, normal))
    return mesh.tiled(1) if uvs is None else mesh


def quad(top_left, top_right, bottom_right, bottom_left, material):
    """Four corners that show the whole texture."""
    return polygon([top_left, top_right, bottom_right, bottom_left], material,
                   [(0, 0), (1, 0), (1, 1), (0, 1)])


def box(corner, opposite, material):
    """Each side shows the whole texture; see Mesh.tiled for bricks and the like."""
    (x0, y0, z0), (x1, y1, z1) = np.minimum(corner, opposite), np.maximum(corner, opposite)
    a, b, c, d = (x0, y1, z0), (x1, y1, z0), (x1, y0, z0), (x0, y0, z0)
    e, f, g, h = (x0, y1, z1), (x1, y1, z1), (x1, y0, z1), (x0, y0, z1)
    sides = [(a, b, c, d), (f, e, h, g), (b, f, g, c), (e, a, d, h), (e, f, b, a), (d, c, g, h)]
    return merge(quad(*side, material) for side in sides)


def _shares(path):
    """How far along a path each of its points lies, 0..1."""
    lengths = np.cumsum([0, *np.linalg.norm(np.diff(path, axis=0), axis=1)])
    return lengths / (lengths[-1] or 1)


def loft(sections, material, closed=True, caps=True, crease=40):
    """A skin over cross-sections with equally many points.

    The points run clockwise as seen from before the first section, looking towards the last. u goes
    round and v along. `material` may be a function of (section, point) that picks one for the face
    that starts there; the caps then take that of (0, 0). Only closed sections get caps.
    """
    pick = material if callable(material) else lambda section, point: material
    sections = np.array(sections, float)
    rings = np.concatenate([sections, sections[:, :1]], axis=1) if closed else sections
    u = _shares(max(rings, key=lambda ring: np.ptp(ring, axis=0).sum()))
    v = 1 - _shares(rings[:, 0])  # So that a texture stands upright on a lathe.

    def patch(s, p):
        corners = [(s, p), (s + 1, p), (s + 1, p + 1), (s, p + 1)]
        return polygon([rings[c] for c in corners], pick(s, p), [(u[j], v[i]) for i, j in corners])
    skin = merge(patch(s, p) for s, p in np.ndindex(len(v) - 1, len(u) - 1)).smooth(crease)
    if closed and caps:
        skin += polygon(sections[0], pick(0, 0)) + polygon(sections[-1][::-1], pick(0, 0))
    return skin


def extrude(outline, back, front, material, caps=True, crease=40):
    """An outline of (x, y), running either way round, drawn out from z = back to z = front."""
    if area_vector(np.array([(x, y, 0) for x, y in outline], float))[2] > 0:
        outline = outline[::-1]
    sections = [[(x, y, z) for x, y in outline] for z in sorted((back, front))]
    return loft(sections, material, caps=caps, crease=crease)


def prism(plan, bottom, top, material, caps=True, crease=40):
    """A ground plan of (x, z), running either way round, raised from y = bottom to y = top."""
    return extrude(plan, bottom, top, material, caps, crease).transformed(np.eye(3)[[0, 2, 1]])


def lathe(profile, material, sides=16, caps=True, crease=40):
    """A profile of (radius, y), listed from the bottom up, spun about the y axis."""
    angles = 2 * np.pi * (np.arange(sides) + 0.5) / sides
    rings = [[(r * np.cos(a), y, r * np.sin(a)) for a in angles] for r, y in profile]
    return loft(rings, material, caps=caps, crease=crease)


def cylinder(radius, start, end, material, axis="y", sides=16, caps=True):
    """From `start` to `end` on one of the axes."""
    direction = np.eye(3)[AXES[axis]]
    return rod(direction * start, direction * end, radius, material, sides, caps)


def rod(start, end, radius, material, sides=6, caps=True):
    """A bar between any two points; with four sides, a square beam with a level top."""
    along = np.subtract(end, start, dtype=float)
    length, along = np.linalg.norm(along), unit(along)
    across = unit(np.cross(along, (0, 0, 1) if abs(along[1]) > 0.999 else (0, 1, 0)))
    bar = lathe([(radius, 0), (radius, length)], material, sides, caps, crease=61)
    return bar.transformed([across, along, np.cross(across, along)]).moved(*start)


def sphere(radius, material, sides=16):
    angles = np.linspace(0, np.pi, sides // 2 + 1)
    profile = [(radius * np.sin(a), -radius * np.cos(a)) for a in angles]
    return lathe(profile, material, sides, caps=False, crease=90)
