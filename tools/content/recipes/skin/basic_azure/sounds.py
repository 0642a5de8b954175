"""Six soft, short sounds; the tuned ones are in A major."""

from kit.sound import hiss, save, sequence, struck, tone

A4, C_SHARP5, E5, A5 = 440, 554.4, 659.3, 880


def tick(pitch):
    return struck(tone(pitch, 0.04, (1, 0.2)) + 0.25 * hiss(1500, 5000, 0.04, seed=1), 0.001)


def chime(*pitches, gap=0.09):
    return sequence(*((i * gap, struck(tone(pitch, 0.3, (1, 0.25, 0.08)), 0.005))
                      for i, pitch in enumerate(pitches)))


def shutter():
    def blade(pitch, seed):
        return struck(hiss(900, 5000, 0.06, seed) + 0.4 * tone(pitch, 0.06), 0.001)
    return sequence((0, blade(A4, 2)), (0.08, 0.7 * blade(E5 / 2, 3)))


def build(out):
    save(out / "MouseDown.wav", tick(E5), peak=0.5)
    save(out / "MouseUp.wav", tick(A5), peak=0.6)
    save(out / "Error.wav", chime(E5 / 2, C_SHARP5 / 2, gap=0.13))
    save(out / "ScreenShot.wav", shutter())
    save(out / "VideoStart.wav", chime(C_SHARP5, E5, A5))
    save(out / "VideoStop.wav", chime(A5, E5, A4))
