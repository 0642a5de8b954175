"""The wires are lines in Line2.txt: only the icon is made here."""

from kit import Canvas

OUTPUT = "Line/Basic_PlainCatenary"


def build(out):
    def messenger(x):
        return 36 - 20 * ((x - 32) / 27) ** 2

    icon = Canvas(64, 64, "#8FA3B8")
    icon.line([(x, messenger(x)) for x in range(5, 60, 3)], "#2A2E34", 1.6)
    icon.line([(0, 45), (64, 45)], "#6A3A1E", 2)
    for x in (14, 26, 38, 50):
        icon.line([(x, messenger(x)), (x, 45)], "#2A2E34")
    for x in (5, 59):
        icon.rect((x - 2, 10, x + 2, 64), "#D4D8D6")
    icon.save(out / "Icon.png")
