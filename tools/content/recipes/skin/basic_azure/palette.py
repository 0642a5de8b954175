"""The skin's colours. Those of its texts and lists are in Skin2.txt."""

NAVY = "#12294A"
TRAY = "#23487A"
DEEP = "#1559A6"
AZURE = "#1F74CC"
BRIGHT = "#3B92E6"
SKY = "#8CC8FA"
STEEL = "#7896B8"
MIST = "#B4C9E0"
PRESSED = "#C2DCF5"
PANEL = "#E3EDF8"
WHITE = "#FFFFFF"

# Accents, each with one meaning where it can: adding, changing, ending.
GREEN = "#5FD68B"
AMBER = "#FFC452"
RED = "#F2695E"
