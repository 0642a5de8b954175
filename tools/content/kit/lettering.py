"""A single-stroke alphabet of capitals and digits, so that pictures depend on no installed font."""

WIDTH, HEIGHT, ADVANCE = 4, 6, 6

# Each word is one stroke; each pair of digits is a point (x, y), y downwards.
_GLYPHS = {
    "A": "06022042 4246 0444", "B": "033342413000063645443303", "C": "4130100105163645",
    "D": "00304145360600", "E": "40000646 0333", "F": "400006 0333", "G": "41301001051636454323",
    "H": "0006 4046 0343", "I": "1030 2026 1636", "J": "4045361605", "K": "0006 401346 0313",
    "L": "000646", "M": "0600234046", "N": "06004640", "O": "100105163645413010",
    "P": "06003041423303", "Q": "100105163645413010 2446", "R": "06003041423303 2346",
    "S": "413010010213334445361605", "T": "0040 2026", "U": "000516364540", "V": "002640",
    "W": "0016233640", "X": "0046 4006", "Y": "002340 2326", "Z": "00400646",
    "0": "100105163645413010", "1": "112026 1636", "2": "01103041420646",
    "3": "01103041423323 334445361605", "4": "36300444", "5": "400002324345361605",
    "6": "30100105163645443303", "7": "004016", "8": "13020110304142331304051636454433",
    "9": "16364541301001021343", "-": "1333", " ": "",
}


def strokes(text):
    """The text's polylines, in a box HEIGHT high and width(text) wide."""
    for index, letter in enumerate(text.upper()):
        for word in _GLYPHS[letter].split():
            yield [(index * ADVANCE + int(x), int(y)) for x, y in zip(word[::2], word[1::2])]


def width(text):
    return (len(text) - 1) * ADVANCE + WIDTH
