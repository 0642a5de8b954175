"""Parts of the masts. The origin is where the messenger wire rests, 6 m above the rails."""

from kit import Material, box, cylinder, lathe, rod

STEEL, TUBE = Material("#7C8B86"), Material("#A9AFB2")
PORCELAIN, FOOTING = Material("#8A4B32"), Material("#B9B5AB")
CONTACT, GROUND = -1, -6.65


def _bar(start, end, radius, material=TUBE):
    return rod((*start, 0), (*end, 0), radius, material, sides=4, caps=False)


def _insulated(start, end):
    """A tube with an insulator near its start."""
    def along(metres):
        share = metres / ((end[0] - start[0]) ** 2 + (end[1] - start[1]) ** 2) ** 0.5
        return [a + (b - a) * share for a, b in zip(start, end)]
    return _bar(start, end, 0.035) + _bar(along(0.22), along(0.58), 0.085, PORCELAIN)


def cantilever(reach):
    """Holds both wires from a mast `reach` metres to the left."""
    return (_insulated((-reach, 0.05), (0.15, 0)) + _insulated((-reach, -1.25), (-0.1, 0))
            + _bar((-reach * 0.62, -0.77), (0.75, -0.68), 0.025)
            + _bar((0.7, -0.68), (0, CONTACT + 0.01), 0.018))


def footing(x):
    return box((x - 0.2, GROUND - 0.15, -0.25), (x + 0.2, GROUND + 0.45, 0.25), FOOTING)


def steel_mast(x, top=0.5):
    return box((x - 0.09, GROUND, -0.1), (x + 0.09, top, 0.1), STEEL) + footing(x)


def concrete_mast(x):
    shaft = lathe([(0.17, GROUND - 0.3), (0.11, 0.7)], FOOTING, sides=8, crease=50)
    bands = cylinder(0.15, -1.31, -1.19, STEEL, sides=6) + cylinder(0.14, 0, 0.1, STEEL, sides=6)
    return (shaft + bands).moved(x)


def portal(half_span, track_x):
    """A lattice beam on two masts, with a hanger for each track."""
    beam = _bar((-half_span, 1), (0, 1), 0.055, STEEL) + _bar((-half_span, 0.5), (0, 0.5), 0.055, STEEL)
    step = half_span / 6
    for i in range(6):
        low, high = (0.5, 1) if i % 2 else (1, 0.5)
        beam += _bar((-i * step, low), (-(i + 1) * step, high), 0.03, STEEL)
    hanger = _bar((0, 0.5), (0, 0), 0.02) + _bar((0, 0.42), (0, 0.1), 0.085, PORCELAIN)
    steady = _insulated((track_x - half_span, -0.6), (0, CONTACT + 0.01))
    return (beam + steel_mast(-half_span, top=1.15) + (hanger + steady).moved(-track_x)).with_mirror()
