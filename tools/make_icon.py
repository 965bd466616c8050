"""Draws the game's icon (packaging/hoprace.png, 256x256): two lanes of blocks running into the
distance on a sky gradient, a racer hopping over the near lane. Pure Python, so it runs anywhere.

tools/generate.py writes or checks it; the PNG is committed.
"""
import math

from content_kit import png_bytes

SIZE = 256


def rounded_square_alpha(x, y, radius=44):
    cx = min(max(x, radius), SIZE - 1 - radius)
    cy = min(max(y, radius), SIZE - 1 - radius)
    d = math.hypot(x - cx, y - cy)
    return max(0.0, min(1.0, radius + 0.5 - d))


def blend(dst, src, a):
    return [dst[i] * (1 - a) + src[i] * a for i in range(3)]


def pixel(x, y):
    t = y / SIZE
    colour = [90 + 80 * t, 170 + 50 * t, 250 - 20 * t]  # sky
    # Two lanes of blocks in perspective: rows of quads shrinking towards a horizon at y = 70.
    horizon, vanish = 70, 128
    if y > horizon:
        depth = (y - horizon) / (SIZE - horizon)  # 0 far .. 1 near
        for lane_x, tint in ((-70, (255, 120, 90)), (40, (90, 200, 110))):
            left = vanish + lane_x * depth
            right = left + 60 * depth
            if left <= x <= right:
                row = int(math.log(depth + 0.02) * 6) % 2
                base = tint if row else (245, 245, 250)
                colour = blend(colour, base, 1.0)
                if abs(x - left) < 1.5 or abs(x - right) < 1.5:
                    colour = blend(colour, (40, 40, 60), 0.5)
    # The racer: a round body with a white eye, mid-hop over the near lane.
    bx, by, r = 160, 120, 30
    d = math.hypot(x - bx, y - by)
    if d < r:
        colour = blend(colour, (40, 110, 240), min(1.0, r - d))
        if math.hypot(x - (bx + 10), y - (by - 8)) < 8:
            colour = [255, 255, 255]
        if math.hypot(x - (bx + 12), y - (by - 8)) < 3.5:
            colour = [20, 20, 30]
    # A shadow on the lane below it.
    if ((x - 160) / 26) ** 2 + ((y - 200) / 7) ** 2 < 1:
        colour = blend(colour, (0, 0, 0), 0.35)
    return [int(max(0, min(255, c))) for c in colour] + [int(255 * rounded_square_alpha(x, y))]


def outputs():
    return {"packaging/hoprace.png": png_bytes(SIZE, SIZE, [v for y in range(SIZE) for x in range(SIZE) for v in pixel(x, y)])}


if __name__ == "__main__":
    import sys

    import generate
    sys.exit(generate.main(["icon"] + sys.argv[1:]))
