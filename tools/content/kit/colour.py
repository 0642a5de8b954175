"""Colours. Wherever one is wanted, "#RRGGBB" or 3 or 4 numbers in 0..1 will do."""


def rgba(colour, alpha=None):
    """The colour as (red, green, blue, alpha), with its alpha replaced if one is given."""
    if isinstance(colour, str):
        colour = [byte / 255 for byte in bytes.fromhex(colour.lstrip("#"))]
    if alpha is None:
        alpha = colour[3] if len(colour) > 3 else 1.0
    return (*colour[:3], alpha)


def mix(first, second, share):
    """The colour `share` of the way from first to second."""
    return tuple(a + (b - a) * share for a, b in zip(rgba(first), rgba(second)))
