"""The deck for one track."""

from .viaduct import build_girder

OUTPUT = "Girder/Basic_NG_SingleConcrete"


def build(out):
    build_girder(out, extra=0)
