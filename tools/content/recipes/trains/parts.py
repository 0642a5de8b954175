"""Shapes and fittings that all the rolling stock uses. y = 0 is the top of the rails."""

import numpy as np

from kit import box, cylinder, extrude, lathe, loft, merge, polygon, quad, rod

FLOOR = 1.15
WHEEL_BACK, WHEEL_FACE = 0.495, 0.625  # From the middle of the track, for a gauge of 1.067 m.


def plate(outline, inner, outer, colour, crease=40):
    """An outline of (z, y), as thick as from x = inner to x = outer."""
    return extrude(outline, inner, outer, colour, crease=crease).transformed(np.eye(3)[::-1])


def circle(u, v, radius, sides=12):
    angles = 2 * np.pi * (np.arange(sides) + 0.5) / sides
    return [(u + radius * np.cos(angle), v + radius * np.sin(angle)) for angle in angles]


def facing(points, direction, colour):
    """A flat face that is seen from that direction, whichever way its corners run."""
    face = polygon(points, colour)
    return face if face.faces[0].normals[0] @ direction > 0 else face.inside_out()


def side_patch(outline, x, colour):
    """An outline of (z, y), seen from +x."""
    return facing([(x, y, z) for z, y in outline], (1, 0, 0), colour)


def side_sign(z, y, x, width, height, material, region):
    """Part of a picture on both sides of a car, reading the right way on each."""
    sign = quad((x, y + height, -width / 2), (x, y + height, width / 2), (x, y, width / 2),
                (x, y, -width / 2), material).in_region(*region)
    return (sign + sign.turned("y", 180)).moved(z=z)


def turned_part(profile, sides=12, crease=40):
    """A lathe whose profile is (radius, y, colour from there on). It has no caps."""
    return lathe([point[:2] for point in profile], lambda ring, _: profile[ring][2], sides,
                 caps=False, crease=crease)


def pipe(points, radius, colour, sides=4):
    return merge(rod(a, b, radius, colour, sides, caps=False) for a, b in zip(points, points[1:]))


def topless(mesh):
    """For things that hang under a floor."""
    return mesh.without(lambda _, normal: normal[1] > 0.99)


def bottomless(mesh):
    return mesh.without(lambda _, normal: normal[1] < -0.99)


def mirror_outline(half):
    """Closes an outline of (x, y) that is given for x >= 0."""
    return [*half, *[(-x, y) for x, y in half[::-1] if x]]


def shell(section, back, front, colour, crease=40):
    """The right half of a body's skin, from a section of (x, y) listed from the bottom up."""
    rings = [[(x, y, z) for x, y in section[::-1]] for z in (back, front)]
    return loft(rings, colour, closed=False, crease=crease)


def disc_wheelset(diameter, colour="rust", sides=16):
    """About its axle. Four holes in each wheel show it turning."""
    r = diameter / 2
    wheel = turned_part([(0, WHEEL_BACK, "iron"), (r + 0.03, WHEEL_BACK, "steel"),
                         (r, WHEEL_BACK + 0.04, "steel"), (r, WHEEL_FACE, "grey"),
                         (r - 0.06, WHEEL_FACE, colour), (0, WHEEL_FACE - 0.03, colour)], sides, 20)
    holes = side_patch(circle(r * 0.56, 0, r * 0.15, 6), WHEEL_FACE, "black").around(4, "x")
    axle = cylinder(0.07, -WHEEL_BACK, WHEEL_BACK, "iron", "x", 5, caps=False)
    return (wheel.turned("z", -90) + holes).with_mirror() + axle


def distant_wheels(diameter, positions):
    """Flat wheels, for a bogie that is too far off for their turning to show."""
    discs = (side_patch(circle(z, diameter / 2, diameter / 2 + 0.02, 8), WHEEL_FACE, "iron")
             for z in positions)
    return merge(discs).two_sided().with_mirror()


def spring(x, z, bottom, top, radius, colour="grey"):
    heights = np.linspace(bottom, top, 5)
    coils = [(radius * (0.7 if i % 2 else 1), y, "black" if i % 2 else colour)
             for i, y in enumerate(heights)]
    return turned_part(coils, 6, 61).moved(x, 0, z)


def buffers(z):
    """Two buffers and a hook on a beam at z. They reach 0.45 m further."""
    buffer = turned_part([(0.11, 0, "iron"), (0.09, 0.24, "iron"), (0.06, 0.24, "steel"),
                          (0.06, 0.4, "iron"), (0.19, 0.41, "iron"), (0.19, 0.435, "grey"),
                          (0, 0.45, "grey")], 10)
    hook = box((-0.03, 0.93, 0), (0.03, 1.03, 0.45), "iron")
    hose = pipe([(0.28, 1, 0.03), (0.28, 1.4, 0.05), (0.28, 1.42, 0.18), (0.26, 0.9, 0.24)],
                0.03, "black")
    return (buffer.turned("x", 90).moved(0.8, 0.98).with_mirror() + hook + hose).moved(z=z)


def bench(inner, outer, colour="seat"):
    """Two seats back to back, about z = 0."""
    half = [(0.56, 1.42), (0.56, 1.58), (0.16, 1.6), (0.07, 2.2)]
    seats = bottomless(plate(mirror_outline(half), inner, outer, colour, crease=0))
    cloth = bottomless(box((inner + 0.08, 2.02, -0.11), (outer - 0.08, 2.21, 0.11), "white"))
    return seats.without(lambda _, normal: normal[0] > 0.99) + cloth


def figure(coat="navy"):
    """The upper half of somebody in a cap, from y = 0."""
    trunk = turned_part([(0.2, 0, coat), (0.24, 0.45, coat), (0.06, 0.56, coat)], 8, 80)
    head = turned_part([(0.05, 0.54, "skin"), (0.1, 0.63, "skin"), (0.1, 0.73, coat),
                        (0.13, 0.79, coat), (0, 0.81, coat)], 8, 60)
    return trunk.scaled((1, 1, 0.6)) + head
