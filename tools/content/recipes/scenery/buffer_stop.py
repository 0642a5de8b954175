"""A buffer stop of bent rail. Its origin is on the ground under the track's end; trains come from -z."""

from kit import Material, box, cylinder, merge, rod, save_x

from .common import save_icon

OUTPUT = "Struct/BufferStop"
RAIL_TOP, RAIL_X = 0.65, 0.5665
RUST, RED, WHITE = Material("#5E4638"), Material("#C23A2E"), Material("#EEEAE0")
BLACK, LENS, BALLAST = Material("#26282A"), Material("#A01810"), Material("#8C867C")


def build(out):
    frame = (rod((0, -0.3, 0.4), (0, 1.1, 0.4), 0.09, RUST, 4)
             + rod((0, 1, 0.45), (0, -0.15, 2.3), 0.08, RUST, 4)
             + box((-0.035, -0.15, 0), (0.035, 0, 2.5), RUST)).moved(RAIL_X).with_mirror()
    beam = merge(box((-1.25 + i / 2, 0.68, 0.15), (-0.75 + i / 2, 1.08, 0.35), WHITE if i % 2 else RED)
                 for i in range(5))
    lamp = cylinder(0.15, 0.15, 0.4, BLACK, "z", 8) + cylinder(0.11, 0.12, 0.15, LENS, "z", 8)
    lamp = lamp.moved(y=1.45) + rod((0, 1.05, 0.28), (0, 1.35, 0.28), 0.04, BLACK, 4)
    stop = (frame + beam + lamp).moved(y=RAIL_TOP)
    stop += box((-1.3, -0.3, 0), (1.3, RAIL_TOP - 0.15, 2.8), BALLAST)
    save_x(out / "BufferStop.x", stop, first=[LENS])
    save_icon(out, stop, heading=35, pitch=15)
