"""Meshes as values: every operation returns a new mesh, and `+` joins two.

Space is the program's: metres, x right, y up, z forward (left-handed). A face is seen from the side
from which its corners run clockwise. Texture coordinates start at the picture's top left corner.
"""

from collections import defaultdict
from dataclasses import dataclass, replace

import numpy as np

AXES = {"x": 0, "y": 1, "z": 2}


@dataclass(frozen=True)
class Material:
    """Equal materials are one subset; give two that look alike a `name` to keep them apart."""

    colour: object = "#FFFFFF"
    texture: str = ""
    emissive: object = "#000000"
    specular: object = "#000000"
    power: float = 0
    name: str = ""


@dataclass(frozen=True, eq=False)
class Face:
    """A convex polygon, with a row in each array for each corner."""

    points: np.ndarray
    normals: np.ndarray
    uvs: np.ndarray
    material: Material


def unit(vectors):
    return vectors / np.maximum(np.linalg.norm(vectors, axis=-1, keepdims=True), 1e-12)


def area_vector(points):
    """Points out of a polygon's front; its length is the polygon's area."""
    return np.cross(points, np.roll(points, -1, axis=0)).sum(axis=0) / 2


def _corner_angles(points):
    ahead = unit(np.roll(points, -1, axis=0) - points)
    return np.arccos(np.clip((ahead * -np.roll(ahead, 1, axis=0)).sum(axis=1), -1, 1))


def _turned_over(face, normal_sign):
    return Face(face.points[::-1], face.normals[::-1] * normal_sign, face.uvs[::-1], face.material)


class Mesh:
    def __init__(self, faces=()):
        self.faces = tuple(faces)

    def __add__(self, other):
        return Mesh(self.faces + other.faces)

    def materials(self):
        """In order of first use."""
        return list(dict.fromkeys(face.material for face in self.faces))

    def bounds(self):
        points = np.concatenate([face.points for face in self.faces])
        return points.min(axis=0), points.max(axis=0)

    def triangle_count(self):
        return sum(len(face.points) - 2 for face in self.faces)

    # Placing.

    def moved(self, x=0, y=0, z=0):
        return Mesh(replace(face, points=face.points + (x, y, z)) for face in self.faces)

    def transformed(self, matrix):
        """The rows of the 3 x 3 matrix are where the x, y and z axes go."""
        matrix = np.array(matrix, float)
        for_normals = np.linalg.inv(matrix).T
        faces = (replace(f, points=f.points @ matrix, normals=unit(f.normals @ for_normals))
                 for f in self.faces)
        return Mesh(faces if np.linalg.det(matrix) > 0 else (_turned_over(f, 1) for f in faces))

    def scaled(self, factors):
        """By one number, or by (x, y, z)."""
        return self.transformed(np.diag(np.broadcast_to(factors, 3)))

    def turned(self, axis, degrees):
        """About "x" (takes y to z), "y" (takes z to x) or "z" (takes x to y)."""
        a, b = (AXES[axis] + 1) % 3, (AXES[axis] + 2) % 3
        sin, cos = np.sin(np.radians(degrees)), np.cos(np.radians(degrees))
        matrix = np.eye(3)
        matrix[[a, a, b, b], [a, b, a, b]] = cos, sin, -sin, cos
        return self.transformed(matrix)

    def mirrored(self, axis="x"):
        return self.scaled([-1 if name == axis else 1 for name in AXES])

    # Copying.

    def with_mirror(self, axis="x"):
        return self + self.mirrored(axis)

    def repeated(self, count, x=0, y=0, z=0):
        return merge(self.moved(i * x, i * y, i * z) for i in range(count))

    def around(self, count, axis="y"):
        return merge(self.turned(axis, 360 * i / count) for i in range(count))

    # Surfaces.

    def inside_out(self):
        return Mesh(_turned_over(face, -1) for face in self.faces)

    def two_sided(self):
        return self + self.inside_out()

    def without(self, unwanted):
        """Drops the faces for which unwanted(centre, normal) holds."""
        return Mesh(face for face in self.faces if not _satisfies(face, unwanted))

    def painted(self, material, where=None):
        """Gives the material to all faces, or to those for which where(centre, normal) holds."""
        return Mesh(replace(face, material=material) if not where or _satisfies(face, where)
                    else face for face in self.faces)

    def mapped(self, uv_of):
        """Sets each corner's texture coordinates to uv_of(point, normal of its face)."""
        def remap(face):
            normal = unit(area_vector(face.points))
            return replace(face, uvs=np.array([uv_of(p, normal) for p in face.points], float))
        return Mesh(map(remap, self.faces))

    def tiled(self, width, height=None):
        """Repeats the texture every so many metres, upright and unmirrored on every wall."""
        def uv_of(point, normal):
            (x, y, z), axis = point, np.abs(normal).round(6).argmax()
            sign = np.sign(normal[axis])
            u, v = [(z * sign, -y), (x, -z * sign), (-x * sign, -y)][axis]
            return u / width, v / (height or width)
        return self.mapped(uv_of)

    def in_region(self, left, top, right, bottom):
        """Squeezes texture coordinates 0..1 into that part of an atlas."""
        return Mesh(replace(face, uvs=face.uvs * (right - left, bottom - top) + (left, top))
                    for face in self.faces)

    def smooth(self, crease=40):
        """Shades across the edges at which faces meet at less than `crease` degrees."""
        normals = [unit(area_vector(face.points)) for face in self.faces]
        meeting = defaultdict(list)
        for face, normal in zip(self.faces, normals):
            for point, angle in zip(face.points.round(5), _corner_angles(face.points)):
                meeting[tuple(point)].append((normal, angle))
        limit = np.cos(np.radians(crease)) - 1e-6

        def blend(point, own):
            return sum(n * weight for n, weight in meeting[tuple(point)] if n @ own >= limit)
        return Mesh(replace(face, normals=unit(np.array([blend(p, own) for p in face.points.round(5)])))
                    for face, own in zip(self.faces, normals))

    def flat(self):
        return self.smooth(0)


def _satisfies(face, test):
    return test(face.points.mean(axis=0), unit(area_vector(face.points)))


def merge(meshes):
    return Mesh(face for mesh in meshes for face in mesh.faces)
