"""The pier for two tracks."""

from .viaduct import build_pier

OUTPUT = "Pier/Basic_DoubleConcrete"


def build(out):
    build_pier(out, extra=2)
