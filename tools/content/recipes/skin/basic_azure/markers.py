"""The models that the editor draws into the scene. They glow a little, to show at night."""

from kit import Material, extrude, lathe, merge, mix, polygon, prism, save_x

from .palette import AMBER, AZURE, GREEN, NAVY, RED, SKY, WHITE


def glowing(colour):
    return Material(mix("#000000", colour, 0.55), emissive=mix("#000000", colour, 0.55))


def arrow_outline(length, width):
    """Its tip is at the origin and its tail along the second axis."""
    half = [(width / 2, width * 0.6), (width / 5, width * 0.6), (width / 5, length)]
    return [(0, 0), *half, *[(-x, y) for x, y in half[::-1]]]


def ring(inner, outer, height, material):
    profile = [(inner, 0), (outer, 0), (outer, height), (inner, height), (inner, 0)]
    return lathe(profile, material, sides=32, caps=False)


def cursor():
    """Spins over the point where track will be laid."""
    return extrude(arrow_outline(4.5, 2.6), -0.3, 0.3, glowing(AMBER)).moved(y=0.8)


def link():
    """A hoop round a track end that is being joined; neighbouring tracks are 4 metres apart."""
    return ring(1.45, 1.8, 0.4, glowing(GREEN)).moved(y=-0.2).turned("x", 90).moved(y=0.8)


def segment():
    """Lies over each end of a piece of track, pointing into it."""
    return prism(arrow_outline(3.4, 2.2), 0.9, 1.2, glowing(SKY)).turned("y", 180).moved(z=3.6)


def compass_bezel():
    """Turns with the camera; its notch shows the way ahead."""
    notch = prism([(-0.14, 0.98), (0, 1.24), (0.14, 0.98)], 0, 0.06, glowing(AMBER))
    return ring(0.9, 1, 0.06, glowing(AZURE)) + notch


def compass_rose():
    """Keeps to the world's axes, its red point along z."""
    def point(length, colour):
        tip, hub = (0, 0.02, length), (0, 0.14, 0)
        return (polygon([hub, (-0.16, 0.02, 0.16), tip], glowing(colour)) +
                polygon([hub, tip, (0.16, 0.02, 0.16)], glowing(mix(colour, NAVY, 0.35)))).two_sided()
    points = [(0.88, RED), (0.6, WHITE), (0.88, WHITE), (0.6, WHITE)]
    return merge(point(*each).turned("y", 90 * i) for i, each in enumerate(points))


def wind():
    """One of the chevrons that drift across the compass."""
    plan = [(0, 0.16), (0.28, -0.06), (0.28, -0.2), (0, 0.02), (-0.28, -0.2), (-0.28, -0.06)]
    return prism(plan, 0.2, 0.25, glowing(GREEN))


def build(out):
    for name, model in (("Arrow", cursor), ("Link", link), ("Segment", segment), ("Wind", wind),
                        ("CompassBezel", compass_bezel), ("CompassRose", compass_rose)):
        save_x(out / f"{name}.x", model())
