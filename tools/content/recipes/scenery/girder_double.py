"""The deck for two tracks, with room for masts inside the parapets."""

from .viaduct import build_girder

OUTPUT = "Girder/Basic_NG_DoubleConcrete"


def build(out):
    build_girder(out, extra=2.9)
