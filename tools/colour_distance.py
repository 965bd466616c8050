"""How far apart two colours look, to people with full colour vision and to the red-green colour-blind.

Colours are display sRGB in 0..1, as the content writes them. The distance is CIEDE2000 (CIE 142-2001;
the formulas as Sharma, Wu and Dalal, "The CIEDE2000 color-difference formula", 2005) between the CIELAB
values (D65 white). Colour-blind sight is simulated with the full-severity protanopia and deuteranopia
matrices of Machado, Oliveira and Fernandes, "A physiologically-based model for simulation of color
vision deficiency" (2009), applied to linear RGB.
"""
import math

# Machado et al. 2009, severity 1.0, on linear RGB.
PROTANOPIA = ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998))
DEUTERANOPIA = ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881))
VISIONS = {"normal": None, "protanopia": PROTANOPIA, "deuteranopia": DEUTERANOPIA}

# Two racers side by side must tell apart at a glance, not on close inspection. CIEDE2000 puts the
# just-noticeable difference near 1 to 2.3; a saturated red and orange, which nobody would mix up on a
# chart but might on a small moving body under changing light, are about 21 apart. A rival must be
# further from the player than that in every vision: 30.
MIN_DISTANCE = 30.0


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(1.0, max(0.0, c))
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def simulate(rgb, matrix):
    """The sRGB colour that a viewer with the deficiency of matrix sees for rgb (None: unchanged)."""
    if matrix is None:
        return tuple(rgb[:3])
    lin = [to_linear(c) for c in rgb[:3]]
    return tuple(to_srgb(sum(m * v for m, v in zip(row, lin))) for row in matrix)


def to_lab(rgb):
    r, g, b = (to_linear(c) for c in rgb[:3])
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29
    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def ciede2000(lab1, lab2):
    """CIEDE2000 colour difference with kL = kC = kH = 1."""
    (l1, a1, b1), (l2, a2, b2) = lab1, lab2
    c_bar = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(c_bar ** 7 / (c_bar ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + g), a2 * (1 + g)
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0
    dl, dc = l2 - l1, c2p - c1p
    if c1p * c2p == 0:
        dh = 0.0
    elif abs(h2p - h1p) <= 180:
        dh = h2p - h1p
    else:
        dh = h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360
    dhh = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    l_bar, cp_bar = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        h_bar = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        h_bar = (h1p + h2p) / 2
    else:
        h_bar = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(h_bar - 30)) + 0.24 * math.cos(math.radians(2 * h_bar))
         + 0.32 * math.cos(math.radians(3 * h_bar + 6)) - 0.20 * math.cos(math.radians(4 * h_bar - 63)))
    d_theta = 30 * math.exp(-(((h_bar - 275) / 25) ** 2))
    r_c = 2 * math.sqrt(cp_bar ** 7 / (cp_bar ** 7 + 25 ** 7))
    s_l = 1 + 0.015 * (l_bar - 50) ** 2 / math.sqrt(20 + (l_bar - 50) ** 2)
    s_c = 1 + 0.045 * cp_bar
    s_h = 1 + 0.015 * cp_bar * t
    r_t = -math.sin(math.radians(2 * d_theta)) * r_c
    return math.sqrt((dl / s_l) ** 2 + (dc / s_c) ** 2 + (dhh / s_h) ** 2 + r_t * (dc / s_c) * (dhh / s_h))


def distances(rgb1, rgb2):
    """{vision: CIEDE2000 distance} between the two colours as each vision sees them."""
    return {name: ciede2000(to_lab(simulate(rgb1, m)), to_lab(simulate(rgb2, m))) for name, m in VISIONS.items()}


def too_close(rgb1, rgb2, minimum=MIN_DISTANCE):
    """The visions in which the two colours are nearer than minimum, with their distances."""
    return {name: d for name, d in distances(rgb1, rgb2).items() if d < minimum}
