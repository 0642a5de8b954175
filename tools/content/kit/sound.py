"""Sound synthesis. A sound is a numpy array of mono samples: scale, add and multiply them freely."""

import wave

import numpy as np

RATE = 22050


def clock(seconds):
    """The time of each sample."""
    return np.arange(round(seconds * RATE)) / RATE


def tone(pitch, seconds, harmonics=(1,), glide_to=None):
    """A note in hertz, with the given strengths of its harmonics. Whole cycles loop cleanly."""
    t = clock(seconds)
    phase = 2 * np.pi * t * (pitch + ((glide_to or pitch) - pitch) * t / (2 * seconds))
    return sum(level * np.sin(phase * (i + 1)) for i, level in enumerate(harmonics))


def hiss(low, high, seconds, seed):
    """Noise between two frequencies, peaking at 1. It loops cleanly."""
    count = len(clock(seconds))
    pitch = np.maximum(np.fft.rfftfreq(count, 1 / RATE), 1e-3)
    band = 1 / ((1 + (low / pitch) ** 4) * (1 + (pitch / high) ** 4))
    samples = np.fft.irfft(np.fft.rfft(np.random.RandomState(seed).normal(size=count)) * band, count)
    return samples / np.abs(samples).max()


def fade(samples, attack, release):
    """Ramps both ends, over that many seconds, so that neither clicks."""
    t = np.arange(len(samples)) / RATE
    return samples * np.minimum(t / attack, 1) * np.minimum(t[::-1] / release, 1)


def struck(samples, attack=0.002):
    """Dies away like something struck, reaching silence at its end."""
    return fade(samples * np.exp(-np.linspace(0, 5, len(samples))), attack, 0.005)


def sequence(*events):
    """Mixes (start in seconds, sound) pairs."""
    placed = [np.pad(samples, (round(start * RATE), 0)) for start, samples in events]
    length = max(map(len, placed))
    return sum(np.pad(samples, (0, length - len(samples))) for samples in placed)


def save(path, samples, peak=0.8):
    """Writes a 16-bit WAVE file whose loudest sample is `peak`."""
    scaled = np.rint(samples * (peak * 32767 / np.abs(samples).max())).astype("<i2")
    with wave.open(str(path), "wb") as file:
        file.setparams((1, 2, RATE, len(scaled), "NONE", ""))
        file.writeframes(scaled.tobytes())
