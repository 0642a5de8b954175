"""Trees. The leaf texture is grey: the definition files colour it for the season."""

from dataclasses import replace

import numpy as np

from kit import Material, Mesh, loft, noise, save_x, sphere
from kit.mesh import unit

from .common import grid, pebbles, ramp, save_picture, shaded

LEAVES, CHERRY = Material("#5F8F3E", "Leaves.png"), Material("#7CA445", "Leaves.png")
NEEDLES, BARK = Material("#3F6A44", "Needles.png"), Material("#5C4A3A")
NEAR, FAR, BARE = "", "Far", "Bare"  # The three models of everything, as their file names end.


def paint(out):
    v = grid(64, 64)[1]
    dome, slope, tone = pebbles(64, 64, 4, seed=1)
    leaves = 0.66 + 0.16 * dome + 0.12 * slope + 0.2 * tone + 0.12 * noise(64, 64, 6, 2)
    save_picture(out / "Leaves.png", shaded("#FFFFFF", leaves * (1.08 - 0.5 * ramp(v, 0.3, 0.95))))
    needles = 0.5 + 0.45 * ramp(v, 0.1, 0.95) + 0.2 * noise(64, 64, (16, 5), 3, 2)
    save_picture(out / "Needles.png", shaded("#FFFFFF", needles))


def _limb(start, end, radii, sides):
    across = unit(np.cross(end - start, (0.1, 0, 1)))
    ring = [across * np.cos(a) + np.cross(across, unit(end - start)) * np.sin(a)
            for a in np.linspace(0, 2 * np.pi, sides, endpoint=False)]
    return loft([[p + r * d for d in ring] for p, r in zip((start, end), radii)], BARK, caps=False,
                crease=130)


def _clump(centre, radius, heart, material, sides, random):
    """A lumpy ball, shaded partly as the whole crown about `heart` is, which softens the tree."""
    waves = random.normal(0, 2.4, (3, 3))

    def dented(face):
        outwards = unit(face.points)
        points = centre + face.points * radius * (1 + 0.1 * np.sin(outwards @ waves).sum(axis=1))[:, None]
        return replace(face, points=points, uvs=face.uvs * (3, 0.96) + (0, 0.02),
                       normals=unit(outwards + unit(points - heart) + (0, 0.35, 0)))
    return Mesh(map(dented, sphere(1, material, sides).turned("y", random.uniform(0, 90)).faces))


def broadleaf(form, height, spread, material, seed, clumps=11):
    random = np.random.RandomState(seed)
    heart, half = np.array([0, height * 0.6, 0]), np.array([spread, height * 0.4, spread])
    fork = np.array([0, height * 0.26, 0])
    tree = _limb(np.array([0, -0.6, 0]), fork * 1.4, (height * 0.036, height * 0.02), 3 if form == FAR else 6)
    count = 3 if form == FAR else clumps
    rise = np.linspace(0.95, -0.6, count)
    turn = np.arange(count) * 2.4 + random.uniform(0, 6)
    ways = np.c_[np.sqrt(1 - rise ** 2) * np.cos(turn), rise, np.sqrt(1 - rise ** 2) * np.sin(turn)]
    size = 0.78 if form == FAR else 0.5 * (11 / clumps) ** 0.3
    for way in ways:
        centre = heart + way * half * (1.12 - size)
        if form != BARE:
            tree += _clump(centre, half * size * random.uniform(0.88, 1.12), heart, material,
                           6 if form == FAR or clumps < 8 else 8, random)
            continue
        tree += _limb(fork, centre, (height * 0.016, height * 0.007), 3)
        for share in (0.55, 0.8, 1, 1):
            start = fork + (centre - fork) * share
            twig = unit(way + (0, 0.5, 0) + random.normal(0, 0.55, 3)) * half * size
            tree += _limb(start, start + twig, (height * 0.007, 0), 3)
    return tree


def fir(form, height, seed):
    tiers, sides = (3, 5) if form == FAR else (6, 10)
    tree = _limb(np.array([0, -0.6, 0]), np.array([0, height * 0.3, 0]), (0.3, 0.2), 3 if form == FAR else 5)
    for tier in range(tiers):
        share = tier / tiers
        foot, radius = height * (0.12 + 0.84 * share), height * 0.24 * (1 - share * 0.9)
        top = min(foot + height * 1.7 / tiers, height)
        # Every other point of the hem is drawn in, into boughs.
        hem = [(r * np.cos(a), foot + (radius - r), r * np.sin(a)) for a, r in zip(
            np.linspace(0, 2 * np.pi, sides, endpoint=False) + seed + tier,
            np.resize([radius, radius * (1 if form == FAR else 0.76)], sides))]
        boughs = loft([hem, [(0, top, 0)] * sides], NEEDLES, caps=False, crease=120)
        tree += boughs.in_region(0, 0.02, 3, 0.98)
    return tree


def save_forms(out, name, make, forms=(NEAR, FAR, BARE)):
    for form in forms:
        save_x(out / f"{name}{form}.x", make(form), first=[LEAVES, CHERRY, NEEDLES])
