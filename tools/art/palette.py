"""The one palette every picture draws from, and the colour-vision check of the train types.

Colours are (r, g, b) tuples in 0..1. The three train types use hues picked to stay far apart
for normal vision and under protanopia, deuteranopia and tritanopia (see type_distances); each
type also has a shape mark so that colour is never the only cue.
"""

import itertools
import math


def hex_rgb(code):
    return tuple(int(code[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def mix(a, b, t):
    """a blended toward b by t (0 = a, 1 = b)."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def shade(c, amount):
    """Darker for amount > 0, lighter for amount < 0."""
    return mix(c, (0, 0, 0), amount) if amount >= 0 else mix(c, (1, 1, 1), -amount)


# Train types 0..2 and their passengers; type 3 (passengers leaving the station) is neutral.
TYPE_COLOURS = [hex_rgb("#2A6FE8"), hex_rgb("#F4B43C"), hex_rgb("#D6246E"), hex_rgb("#8E99A8")]
TYPE_MARKS = ["circle", "triangle", "square", None]
TYPE_NAMES = ["blue", "amber", "raspberry", "grey"]

INK = hex_rgb("#263245")          # outlines and dark text
WHITE = (1.0, 1.0, 1.0)
FLOOR = hex_rgb("#E9E4DA")        # station floor stone
FLOOR_TILE_LINE = hex_rgb("#D3CCBE")
SLAB_LEFT = hex_rgb("#B9B2A6")    # slab faces, lit from the upper left
SLAB_RIGHT = hex_rgb("#9C958A")
SAFETY = hex_rgb("#F2C230")       # platform edge line and tactile strips
BALLAST = hex_rgb("#8A8378")
SLEEPER = hex_rgb("#6B5A4A")
RAIL = hex_rgb("#C9CDD2")
GATE = hex_rgb("#5C6B80")
GRASS = hex_rgb("#9CCB6B")
GRASS_DARK = hex_rgb("#7FB257")
WATER = hex_rgb("#6FB7E3")
ASPHALT = hex_rgb("#7D828A")
PAVEMENT = hex_rgb("#CFC8BB")
SKY = hex_rgb("#BFE3F2")
PANEL = hex_rgb("#22324A")        # interface panels
PANEL_LIGHT = hex_rgb("#33496A")
ACCENT = hex_rgb("#36B37E")       # confirm buttons
WOOD = hex_rgb("#B7834E")
WOOD_DARK = hex_rgb("#8A5D33")
WOOD_LIGHT = hex_rgb("#D3A46F")
DANGER = hex_rgb("#E0473A")

# Crowd and trouble levels 1..4 of a floor tile (level 0 is the plain floor).
CROWD_LEVELS = [hex_rgb("#F7E27A"), hex_rgb("#F5B04A"), hex_rgb("#EE7A3B"), hex_rgb("#E0473A")]

# Machado, Oliveira and Fernandes (2009) simulation matrices at full severity, on linear RGB.
_CVD = {
    "normal": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


def _linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _lab(linear_rgb):
    r, g, b = linear_rgb
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089

    def f(t):
        return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116

    return (116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)))


def seen_as(colour, vision):
    """CIELAB of the colour as a viewer with the given colour vision sees it."""
    m = _CVD[vision]
    lin = [_linear(c) for c in colour]
    sim = [min(1.0, max(0.0, sum(m[i][j] * lin[j] for j in range(3)))) for i in range(3)]
    return _lab(sim)


def type_distances():
    """Smallest CIE76 distance between the three train-type colours, per kind of colour vision."""
    return {vision: min(math.dist(seen_as(a, vision), seen_as(b, vision))
                        for a, b in itertools.combinations(TYPE_COLOURS[:3], 2))
            for vision in _CVD}
