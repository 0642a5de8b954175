"""The default skin: pale windows under azure titles, in a navy frame."""

from . import cursors, frame, icons, interface, markers, sounds

OUTPUT = "Skin/Basic_Azure"


def build(out):
    for part in (interface, frame, icons, cursors, markers, sounds):
        part.build(out)
