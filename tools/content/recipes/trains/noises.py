"""The sounds of rolling stock. Those that loop hold whole cycles of everything in them."""

import numpy as np

from kit import sound

LOOP = 1  # Seconds.


def rolling(brightness, seed):
    """Wheels on rails; `brightness` is in hertz, and grows with speed."""
    throb = 1 + 0.15 * sound.tone(3, LOOP)
    return (sound.hiss(35, brightness / 3, LOOP, seed) * throb
            + 0.3 * sound.hiss(brightness / 2, brightness * 2, LOOP, seed + 1))


def motors(pitch, seed):
    """Rolling, with the whine of motors and gears at a whole number of hertz."""
    whine = sound.tone(pitch, LOOP, (1, 0.4, 0.25, 0.1)) + 0.5 * sound.tone(pitch * 3 + 7, LOOP)
    return rolling(pitch * 2 + 300, seed) + 0.09 * whine


def door_chime():
    notes = [(0.32 * i, sound.struck(sound.tone(pitch, 0.8, (1, 0.15, 0.08))))
             for i, pitch in enumerate((988, 784))]
    return sound.sequence(*notes, (0.1, 0.3 * sound.fade(sound.hiss(1500, 6000, 0.7, 5), 0.03, 0.6)))


def exhaust(beats_a_second):
    """Four beats, which is one turn of the driving wheels; the first is the loudest."""
    length = 1 / beats_a_second
    beats = [level * sound.struck(sound.hiss(90, 700, length, seed)
                                  + 0.5 * sound.hiss(700, 3500, length, seed + 4), 0.012)
             for seed, level in enumerate((1, 0.7, 0.85, 0.7))]
    turn = np.concatenate(beats)
    return turn + 0.1 * sound.hiss(40, 2500, len(turn) / sound.RATE, 9)


def whistle():
    chord = sum(sound.tone(pitch * 0.985, 1.1, (1, 0.3, 0.15), pitch) for pitch in (587, 698, 880))
    return sound.fade(chord + 0.9 * sound.hiss(900, 4500, 1.1, 3), 0.08, 0.25)
