"""The sky: haze, clouds and far hills about the eye, the sun and the moon."""

import numpy as np

from kit import Canvas, Gradient, Material, merge, noise, polygon, quad, save_x, sphere

from .common import blend, grid, ramp, rgb, save_picture, shaded

OUTPUT = "Env/Default"
RADIUS, SKY_TOP = 100, 50  # Metres, and degrees above the horizon.
HAZE, SEA = "#D5E4EE", "#38698A"
# The backdrop gets the stronger of sunlight and ambient light, not their sum: this makes up for it.
GAIN = (1.55, 1.55, 1.55)


def direction(azimuth, elevation):
    a, e = np.radians(azimuth), np.radians(elevation)
    return RADIUS * np.array([np.sin(a) * np.cos(e), np.sin(e), np.cos(a) * np.cos(e)])


def band(upper, lower, top_v, bottom_v, texture):
    """A ring seen from inside, between two lists of elevations spaced evenly round the compass."""
    count, material = len(upper), Material(GAIN, texture)

    def face(i):
        corners = [(i, upper, top_v), (i + 1, upper, top_v), (i + 1, lower, bottom_v), (i, lower, bottom_v)]
        return polygon([direction(360 * k / count, edge[k % count]) for k, edge, _ in corners], material,
                       [(k / count, v) for k, _, v in corners])
    return merge(map(face, range(count)))


def dome(elevations, vs, texture, sides=32):
    return merge(band([elevations[i]] * sides, [elevations[i + 1]] * sides, vs[i], vs[i + 1], texture)
                 for i in range(len(vs) - 1))


def sample(picture, x, y):
    """A tiling array, read smoothly between its pixels."""
    size, left, top = len(picture), np.floor(x).astype(int), np.floor(y).astype(int)
    return sum(picture[(top + dy) % size, (left + dx) % size]
               * (1 - np.abs(x - left - dx)) * (1 - np.abs(y - top - dy)) for dy, dx in np.ndindex(2, 2))


def paint_sky(path):
    """The panorama is clear where the sky's own colour, which follows the time of day, should show."""
    u, v = grid(2048, 384)
    elevation, azimuth = SKY_TOP * (1 - v) ** 1.5, 2 * np.pi * u
    vapour = noise(1024, 1024, 14, seed=11, octaves=6)

    def density(elevation):
        reach = 105 / np.tan(np.radians(elevation + 7))
        return sample(vapour, reach * np.sin(azimuth), reach * np.cos(azimuth))

    thickness = density(elevation)
    cloud = ramp(thickness, 0.13, 0.42) * ramp(elevation, 1.5, 9) * ramp(elevation, SKY_TOP - 2, 30) * 0.93
    underside = ramp(density(elevation * 1.05 + 0.3), 0.2, 0.6)
    haze = np.exp(-elevation / 10) * ramp(elevation, SKY_TOP - 2, 25)
    alpha = 1 - (1 - cloud) * (1 - haze)
    colour = blend(HAZE, blend("#FFFFFF", "#CBD3E0", underside), cloud / np.maximum(alpha, 1e-6))
    save_picture(path, colour, alpha)


def ridge(out, name, colour, height, seed):
    """A range of hills that pales into the haze at its foot."""
    v = grid(4, 32)[1]
    save_picture(out / name, blend(colour, HAZE, 0.55 * v))
    outline = noise(240, 1, (12, 1), seed, octaves=5)[0]
    open_sea = ramp(np.abs(np.arange(240) * 1.5 - 180), 12, 60)
    return band(np.maximum(outline + 0.45, 0) * height * open_sea, [0] * 240, 0.05, 0.95, name)


def landscape(out):
    paint_sky(out / "Sky.png")
    v = grid(4, 64)[1]
    save_picture(out / "Below.png", blend(SEA, HAZE, 0.8 * np.exp(-v * 5)))
    vs = np.linspace(0.002, 0.998, 7)
    sky = dome([*(SKY_TOP * (1 - vs[:-1]) ** 1.5), 0], vs, "Sky.png")
    below = dome([0, -14, -90], [0.01, 0.98, 0.99], "Below.png")
    # There is no depth test here: what comes later covers what came before.
    return sky + below + ridge(out, "FarHills.png", "#A3BAD2", 4.2, 5) + ridge(
        out, "NearHills.png", "#7F9DB0", 2.3, 8)


def sun(out):
    u, v = grid(256, 256)
    r = np.hypot(u - 0.5, v - 0.5) * 2
    disc, glow = ramp(r, 0.06, 0.045), np.exp(-r * 5) * ramp(r, 1, 0.5)
    save_picture(out / "Sun.png", blend("#FFD9A0", "#FFFDF0", disc), np.maximum(disc, glow))
    return quad((-3, 3, 0), (3, 3, 0), (3, -3, 0), (-3, -3, 0), Material(texture="Sun.png"))


def moon(out):
    """The program turns the side at -z to the sun; the other is black, which adds nothing to the sky."""
    v = grid(128, 64)[1]
    seas = ramp(noise(128, 64, (8, 4), seed=3, octaves=4), 0, 0.3)
    save_picture(out / "Moon.png", shaded("#F4F0DC", (1 - 0.28 * seas) * ramp(v, 0.54, 0.44)))
    return sphere(0.2, Material(texture="Moon.png"), 20).turned("x", -90)


def reflections(path):
    """Multiplies shiny surfaces, looked up by their normal: sky above, a horizon, ground below."""
    v = grid(64, 64)[1]
    sky = blend("#C4DAF4", "#FFFFFF", ramp(v, 0.05, 0.48))
    save_picture(path, blend(sky, rgb("#A9ADA6"), ramp(v, 0.52, 0.68)))


def build(out):
    save_x(out / "Landscape.x", landscape(out))
    save_x(out / "Sun.x", sun(out))
    save_x(out / "Moon.x", moon(out))
    reflections(out / "EnvMap.png")
    icon = Canvas(64, 64, Gradient.down(0, 52, "#4C8BDA", HAZE))
    icon.circle((42, 20), 18, Gradient((42, 20), (60, 20), "#FFF6D0", "#FFF6D000", radial=True))
    icon.circle((42, 20), 7, "#FFFDF0")
    icon.polygon([(0, 46), (14, 35), (27, 44), (38, 40), (64, 51), (64, 54), (0, 54)], "#7F9DB0")
    icon.rect((0, 52, 64, 64), SEA).save(out / "Icon.png")
