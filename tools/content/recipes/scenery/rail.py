"""The rails are a profile in Rail2.txt: only their sound and icon are made here."""

from kit import Material, extrude, sound

from .common import save_icon

OUTPUT = "Rail/Basic_Narrow"
HALF_SECTION = [(0.063, -0.15), (0.063, -0.14), (0.009, -0.125), (0.009, -0.05), (0.033, -0.04),
                (0.033, -0.008), (0.024, 0)]


def rail(length):
    outline = HALF_SECTION + [(-x, y) for x, y in HALF_SECTION[::-1]]
    bar = extrude(outline, 0, length, Material("#7A5A44"))
    return bar.painted(Material("#E4E6EA"), lambda centre, normal: centre[1] > -0.01)


def joint_sound():
    thud = sound.struck(sound.tone(92, 0.22, (1, 0.5, 0.25), glide_to=58))
    knock = sound.struck(sound.hiss(180, 1300, 0.11, seed=1))
    ring = sound.struck(sound.tone(830, 0.16) + sound.tone(1370, 0.16) / 2)
    # The program starts up to 0.1 s into the file, to place the blow between two frames.
    return sound.sequence((0.1, thud * 0.7), (0.1, knock), (0.1, ring * 0.08), (0.125, knock * 0.4))


def build(out):
    sound.save(out / "Joint.wav", joint_sound(), peak=0.6)
    save_icon(out, rail(0.45), heading=28, pitch=20)
