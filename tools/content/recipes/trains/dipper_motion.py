"""The Dipper's wheels, rods and valve gear.

Each rod runs along z from its joint to its far end, and serves for both sides. Train2.txt joins
them up, and repeats the sizes below.
"""

import numpy as np

from kit import box, cylinder, merge, rod, rounded

from .parts import WHEEL_BACK, WHEEL_FACE, circle, mirror_outline, plate, side_patch, turned_part

DRIVING_WHEEL, CARRYING_WHEEL, AXLE_SPACING = 1.25, 0.76, 1.5
CRANK, RETURN_CRANK = 0.28, 0.13
CONNECTING_ROD, PISTON_ROD, ECCENTRIC_ROD, LINK_FOOT = 1.9, 1.1, 1.15, 0.36
RADIUS_ROD, UNION_LINK, COMBINATION_LEVER = 1.2, 0.42, 0.68
COUPLING_X, CYLINDER_X, VALVE_X = 0.7, 0.82, 0.91


def spoked_wheel(diameter, spokes, sides):
    """The right wheel of a pair."""
    r = diameter / 2
    tyre = turned_part([(r + 0.03, WHEEL_BACK, "grey"), (r, WHEEL_BACK + 0.04, "steel"),
                        (r, WHEEL_FACE, "dull"), (r - 0.045, WHEEL_FACE, "main"),
                        (r - 0.11, WHEEL_FACE - 0.015, "main")], sides, 25).turned("z", -90)
    hub = turned_part([(r * 0.24, 0.55, "main"), (r * 0.22, 0.65, "main"), (r * 0.11, 0.65, "steel"),
                       (0, 0.66, "steel")], 8, 50).turned("z", -90)
    spoke = side_patch([(0, 0.036), (r - 0.09, 0.022), (r - 0.09, -0.022), (0, -0.036)], 0.6, "main")
    behind = side_patch(circle(0, 0, r + 0.03, sides), WHEEL_BACK, "black").two_sided()
    return tyre + hub + spoke.around(spokes, "x") + behind


def quartered(right):
    """The right crank points forwards while the left points up, so that neither stalls."""
    axle = cylinder(0.08, -WHEEL_BACK, WHEEL_BACK, "iron", "x", 4, caps=False)
    return right + right.mirrored().turned("x", -90) + axle


def driving_wheels(main):
    angles = np.radians(np.linspace(130, 230, 6))
    weight = side_patch([(0.53 * np.cos(a), 0.53 * np.sin(a)) for a in angles], WHEEL_FACE, "main")
    web = plate([(0, 0.13), (CRANK + 0.05, 0.08), (CRANK + 0.1, 0), (CRANK + 0.05, -0.08), (0, -0.13)],
                0.6, 0.645, "main")
    pin = cylinder(0.04, 0.64, 0.88 if main else 0.75, "steel", "x", 6).moved(z=CRANK)
    if main:
        pin += rod((0.87, 0, CRANK), (0.87, RETURN_CRANK, 0), 0.036, "steel", 4)
    return quartered(spoked_wheel(DRIVING_WHEEL, 14, 24) + weight + web + pin)


def carrying_wheels():
    return quartered(spoked_wheel(CARRYING_WHEEL, 8, 14))


def far_wheels(diameter):
    tyre = side_patch(circle(0, 0, diameter / 2, 10), WHEEL_FACE, "grey").two_sided()
    centre = side_patch(circle(0, 0, diameter / 2 - 0.07, 10), WHEEL_FACE + 0.02, "main")
    return (tyre + centre).with_mirror()


def bar(length, depth, thickness, eyes, colour="steel"):
    """A rod with a bushed eye at each of those shares of its length."""
    eye = cylinder(depth * 0.85, -thickness * 0.7, thickness * 0.7, "steel", "x", 8)
    eye += side_patch(circle(0, 0, depth * 0.55, 8), thickness * 0.7 + 0.004, "brass").with_mirror()
    shaft = box((-thickness / 2, -depth / 2, 0), (thickness / 2, depth / 2, length), colour)
    flute = side_patch(rounded(0.15, -depth / 4, length - 0.15, depth / 4), thickness / 2 + 0.003, "grey")
    return (shaft.without(lambda _, normal: abs(normal[2]) > 0.9) + flute.with_mirror()
            + merge(eye.moved(z=length * share) for share in eyes))


def crosshead():
    block = plate(mirror_outline([(0.17, -0.115), (0.08, 0), (0.17, 0.115)]), -0.055, 0.055, "grey", 0)
    drop_arm = box((-0.075, -0.26, -0.035), (0.075, -0.11, 0.035), "steel")
    return (block + drop_arm + cylinder(0.04, -0.07, 0.07, "brass", "x", 6)
            + cylinder(0.032, 0, PISTON_ROD, "steel", "z", 6, caps=False))


def expansion_link():
    outline = [(-0.2, 0), (-0.2, 0.08), (0, 0.045), (0.22, 0.06), (LINK_FOOT + 0.04, 0.03),
               (LINK_FOOT + 0.04, -0.03), (0.22, -0.04), (0, -0.055)]
    return plate(outline, -0.028, 0.028, "grey", 0) + cylinder(0.035, -0.04, 0.04, "brass", "x", 6)


def rods():
    return {
        "CouplingRod": bar(2 * AXLE_SPACING, 0.1, 0.045, (0, 0.5, 1), "dull"),
        "ConnectingRod": bar(CONNECTING_ROD, 0.115, 0.045, (0,)),
        "Crosshead": crosshead(),
        "EccentricRod": bar(ECCENTRIC_ROD, 0.055, 0.03, (0,)),
        "ExpansionLink": expansion_link(),
        "RadiusRod": bar(RADIUS_ROD, 0.05, 0.03, ()),
        "ValveSpindle": box((-0.035, -0.05, -0.06), (0.035, 0.05, 0.06), "brass")
        + cylinder(0.022, 0, 0.45, "steel", "z", 4, caps=False),
        "UnionLink": bar(UNION_LINK, 0.045, 0.02, (1,)),
        "CombinationLever": bar(COMBINATION_LEVER, 0.05, 0.024, ()),
    }
