"""Draws the game's sprites for assets/sprites/ as PNG files, from signed-distance shapes; tools/generate.py
writes or checks them. The PNGs are committed; change the shapes here.
Each sprite is a list of layers painted in order; a layer is a distance function (negative inside, in
pixels) and a colour. Edges are anti-aliased over one pixel.
"""
import math

from content_kit import png_bytes


# Distance functions over (x, y) in pixels, y down, centred by the caller.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def polyline(points, width):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: min(p(x, y) for p in parts)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def star(cx, cy, r_out, r_in, points=5):
    corners = []
    for i in range(points * 2):
        a = math.pi * i / points - math.pi / 2
        r = r_out if i % 2 == 0 else r_in
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def inside(x, y):
        c = False
        for i in range(len(corners)):
            (x1, y1), (x2, y2) = corners[i], corners[i - 1]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                c = not c
        return c
    edges = polyline(corners + [corners[0]], 0.0)
    return lambda x, y: -edges(x, y) if inside(x, y) else edges(x, y)


def paint(size, layers):
    px = [0] * (size * size * 4)
    for y in range(size):
        for x in range(size):
            r = g = b = a = 0.0
            for shape, colour in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x + 0.5, y + 0.5)))
                ca = colour[3] * cover if len(colour) > 3 else cover
                # "over" compositing, unpremultiplied out
                na = ca + a * (1 - ca)
                if na > 0:
                    r = (colour[0] * ca + r * a * (1 - ca)) / na
                    g = (colour[1] * ca + g * a * (1 - ca)) / na
                    b = (colour[2] * ca + b * a * (1 - ca)) / na
                a = na
            i = (y * size + x) * 4
            px[i:i + 4] = [round(r * 255), round(g * 255), round(b * 255), round(a * 255)]
    return px


WHITE = (1, 1, 1)
GOLD, GOLD_DARK, GOLD_LIGHT = (1.0, 0.78, 0.15), (0.85, 0.55, 0.05), (1.0, 0.93, 0.55)
INK = (0.2, 0.15, 0.1)
SKIN, SKIN_DARK = (1.0, 0.84, 0.68), (0.78, 0.55, 0.4)
GREEN = (0.25, 0.8, 0.35)
YELLOW, ORANGE = (1.0, 0.84, 0.2), (0.95, 0.55, 0.1)


def coin(s=128):
    c = s / 2
    return paint(s, [(circle(c, c, c - 3), GOLD_DARK), (circle(c, c - 3, c - 7), GOLD),
                     (ring(c, c - 3, c * 0.62, 5), GOLD_DARK), (star(c, c - 3, c * 0.38, c * 0.17), GOLD_LIGHT)])


def panel(s=64):
    return paint(s, [(box(s / 2, s / 2, s / 2 - 0.5, s / 2 - 0.5, s / 2 - 1), WHITE)])


def hand(s=160):
    finger = box(70, 42, 13, 36, 13)
    palm = box(82, 110, 42, 36, 22)
    knuckles = union(box(97, 76, 11, 16, 10), box(118, 82, 10, 14, 9))
    thumb = segment(42, 108, 26, 86, 22)
    outline = union(finger, palm, knuckles, thumb)
    grow = lambda f, w: (lambda x, y: f(x, y) - w)
    return paint(s, [(grow(outline, 5), INK), (outline, SKIN),
                     (segment(58, 70, 82, 70, 2.5), SKIN_DARK), (box(70, 14, 7, 5, 4), (1, 1, 1, 0.7))])


def ring_sprite(s=128):
    c = s / 2
    return paint(s, [(ring(c, c, c - 10, 10), WHITE)])


def circle_sprite(s=128):
    """A plain disc, tinted by the image that shows it (the level bar's sub-goals)."""
    c = s / 2
    return paint(s, [(circle(c, c, c - 3), WHITE)])


def tick(s=128):
    c = s / 2
    mark = polyline([(34, 66), (56, 88), (96, 42)], 16)
    return paint(s, [(circle(c, c, c - 3), GREEN), (mark, WHITE)])


def face(mouth, eyes, s=128):
    c = s / 2
    return paint(s, [(circle(c, c, c - 3), ORANGE), (circle(c, c - 2, c - 6), YELLOW)] + eyes + [(mouth, INK)])


def emoji(kind, s=128):
    c = s / 2
    dots = [(circle(44, 52, 8), INK), (circle(84, 52, 8), INK)]
    smile = cut(circle(c, 72, 30), box(c, 52, 40, 24))
    if kind == 0:  # big smile
        return face(smile, dots)
    if kind == 1:  # starry eyes
        return face(smile, [(star(44, 52, 16, 7), (0.95, 0.3, 0.2)), (star(84, 52, 16, 7), (0.95, 0.3, 0.2))])
    if kind == 2:  # cool shades
        shades = union(box(44, 52, 18, 11, 6), box(84, 52, 18, 11, 6), segment(30, 48, 98, 48, 4))
        return face(cut(circle(c, 76, 22), box(c, 58, 30, 18)), [(shades, INK)])
    wink = polyline([(34, 52), (52, 52)], 6)  # wink
    return face(smile, [(wink, INK), (circle(84, 52, 8), INK)])


def icon_star(s=128):
    c = s / 2
    return paint(s, [(star(c, c + 4, c - 6, c * 0.45), ORANGE), (star(c, c + 4, c - 14, c * 0.36), YELLOW)])


def icon_next(s=128):
    c = s / 2
    return paint(s, [(polyline([(46, 30), (80, c), (46, 98)], 18), WHITE)])


def icon_retry(s=128):
    c = s / 2
    arc = cut(ring(c, c, 36, 14), box(c + 30, c - 30, 30, 30))
    head = polyline([(c + 20, 18), (c + 40, 30), (c + 22, 46)], 12)
    return paint(s, [(union(arc, head), WHITE)])


def icon_skull(s=128):
    skull = union(circle(64, 56, 40), box(64, 90, 24, 18, 8))
    holes = union(circle(48, 58, 11), circle(80, 58, 11), box(64, 78, 5, 7, 3))
    teeth = union(segment(54, 96, 54, 106, 4), segment(64, 96, 64, 106, 4), segment(74, 96, 74, 106, 4))
    return paint(s, [(cut(skull, union(holes, teeth)), WHITE)])


def icon_bomb(s=128):
    return paint(s, [(circle(60, 72, 42), (0.12, 0.12, 0.14)), (circle(46, 58, 10), (1, 1, 1, 0.35)),
                     (box(84, 34, 10, 8, 3), (0.35, 0.35, 0.4)), (polyline([(88, 28), (98, 16), (110, 14)], 5),
                                                                   (0.6, 0.45, 0.3)),
                     (star(112, 12, 12, 5, 6), ORANGE)])


def icon_crack(s=128):
    lines = union(polyline([(10, 40), (40, 52), (56, 34), (84, 60), (118, 48)], 6),
                  polyline([(56, 34), (64, 80), (50, 118)], 5), polyline([(84, 60), (100, 96)], 4))
    return paint(s, [(lines, (0.25, 0.15, 0.08))])


def icon_finish(s=128):
    cells = []
    for j in range(4):
        for i in range(4):
            if (i + j) % 2 == 0:
                cells.append(box(16 + 32 * i + 16 - 16, 16 + 32 * j + 16 - 16, 16, 16))
    return paint(s, [(box(64, 64, 64, 64), WHITE), (union(*cells), (0.1, 0.1, 0.12))])


SPRITES = {"coin": coin, "panel": panel, "hand": hand, "ring": ring_sprite, "circle": circle_sprite,
           "tick": tick,
           "emoji0": lambda: emoji(0), "emoji1": lambda: emoji(1), "emoji2": lambda: emoji(2),
           "emoji3": lambda: emoji(3), "icon_star": icon_star, "icon_next": icon_next,
           "icon_retry": icon_retry, "icon_skull": icon_skull, "icon_bomb": icon_bomb,
           "icon_crack": icon_crack, "icon_finish": icon_finish}


def parts():
    """Each sprite draws on its own, so tools/generate.py can spread them over processes."""
    return list(SPRITES)


def outputs(name=None):
    """The PNG of one sprite, or of all of them."""
    if name is None:
        return {path: data for part in parts() for path, data in outputs(part).items()}
    px = SPRITES[name]()
    size = int(math.isqrt(len(px) // 4))
    return {f"assets/sprites/{name}.png": png_bytes(size, size, px)}


if __name__ == "__main__":
    import sys

    import generate
    sys.exit(generate.main(["sprites"] + sys.argv[1:]))
