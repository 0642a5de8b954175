"""Cuts windows and stripes out of a curved skin, which keeps its smooth shading across the cuts."""

import numpy as np

from .mesh import AXES, Face, Mesh, unit

_ON_LINE = 1e-6


def rounded(left, bottom, right, top, radius=0, steps=2):
    """The outline of a rectangle, with `steps` edges to each corner."""
    centres = [(right - radius, top - radius), (left + radius, top - radius),
               (left + radius, bottom + radius), (right - radius, bottom + radius)]
    return [(u + radius * np.cos(angle), v + radius * np.sin(angle))
            for corner, (u, v) in enumerate(centres)
            for angle in np.pi / 2 * (corner + np.linspace(0, 1, steps + 1 if radius else 1))]


def _borders(outline):
    """A point and the inward normal of each edge. Long edges come first, to spare slivers."""
    points = np.array(outline, float)
    edges = np.roll(points, -1, axis=0) - points
    inward = unit(edges[:, ::-1] * (-1, 1))
    inward *= np.sign((points.mean(axis=0) - points[0]) @ inward[0])
    order = np.argsort(-np.linalg.norm(edges, axis=1).round(6), kind="stable")
    return list(zip(points[order], inward[order]))


def _clipped(face, depths):
    """The part of a face whose depth is positive, or None."""
    if depths.max() < _ON_LINE:
        return None
    corners, kept = np.hstack([face.points, face.normals, face.uvs]), []
    for a, b, depth_a, depth_b in zip(corners, np.roll(corners, -1, 0), depths, np.roll(depths, -1)):
        if depth_a > -_ON_LINE:
            kept.append(a)
        if min(depth_a, depth_b) < -_ON_LINE and max(depth_a, depth_b) > _ON_LINE:
            kept.append(a + (b - a) * depth_a / (depth_a - depth_b))
    kept = np.array(kept)
    return Face(kept[:, :3], unit(kept[:, 3:6]), kept[:, 6:], face.material)


def split(mesh, outline, view="zy"):
    """The parts of a mesh inside and outside a convex outline, whose coordinates `view` names."""
    columns, borders = [AXES[axis] for axis in view], _borders(outline)
    inside, outside = [], []
    for face in mesh.faces:
        rest, offcuts = face, []
        for point, inward in borders:
            depths = (rest.points[:, columns] - point) @ inward
            rest, offcut = _clipped(rest, depths), _clipped(rest, -depths)
            if not rest:
                offcuts = [face]
                break
            offcuts += [offcut] if offcut else []
        inside += [rest] if rest else []
        outside += offcuts
    return Mesh(inside), Mesh(outside)


def pierce(mesh, outlines, view="zy"):
    """Like split, for several outlines."""
    pieces = Mesh()
    for outline in outlines:
        piece, mesh = split(mesh, outline, view)
        pieces += piece
    return pieces, mesh


def inlay(mesh, outline, material, view="zy"):
    """Gives the material to what lies inside the outline."""
    inside, outside = split(mesh, outline, view)
    return outside + inside.painted(material)
