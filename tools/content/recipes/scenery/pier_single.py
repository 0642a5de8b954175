"""The pier for one track."""

from .viaduct import build_pier

OUTPUT = "Pier/Basic_SingleConcrete"


def build(out):
    build_pier(out, extra=0)
