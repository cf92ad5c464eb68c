#!/usr/bin/env python3
"""Draws the caterpillar of the caterpillar game
(games/resources/images/game1/worm_*.png), seen from above:

worm_head.png      301 x 400, the head facing right (as the worm heads when
                   the picture is not turned), as wide across the worm as it
                   is tall: a rounded bright green head with a darker
                   outline, two antennae and two white eyes with black
                   pupils looking forward, and a smile at its front
worm_body.png      246 x 246, one round body segment
worm_tail.png      246 x 246, the tail tapering to the left (the worm heads
                   right when it is not turned)
worm_legs_ph1.png  200 x 60, a pair of legs below a segment, stepping back
worm_legs_ph2.png  200 x 60, the same pair stepping forward
All on a transparent background. Only the standard library: the PNG writer of
pngsketch.py writes them.

    python3 scripts/draw-game1-worm.py games/resources/images/game1
"""
import math
import os
import sys

from pngsketch import pixel, png

GREEN = (0x6C / 255, 0xC0 / 255, 0x4A / 255)
LIGHT = (0x9A / 255, 0xDB / 255, 0x78 / 255)
DARK = (0x2F / 255, 0x6B / 255, 0x1E / 255)
WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)
NONE = (0.0, 0.0, 0.0, 0.0)
OUTLINE = 9.0
SAMPLES = 3


def rgba(colour):
    return (colour[0], colour[1], colour[2], 1.0)


def in_ellipse(x, y, cx, cy, rx, ry):
    if rx <= 0 or ry <= 0:
        return False
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def near_segment(x, y, x0, y0, x1, y1, radius):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    px, py = x0 + t * dx, y0 + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= radius * radius


def head(x, y):
    # Facing right (the worm's heading when the picture is not turned): a
    # head as wide across the worm as the picture is tall, antennae forward.
    cx, cy, rx, ry = 118.0, 200.5, 112.0, 176.0
    for sy in (-1, 1):
        tip_y = cy + sy * 128
        if (x - 278) ** 2 + (y - tip_y) ** 2 <= 15 ** 2:
            return rgba(DARK)
        if near_segment(x, y, 200, cy + sy * 45, 278, tip_y, 5):
            return rgba(DARK)
    if not in_ellipse(x, y, cx, cy, rx, ry):
        return NONE
    if not in_ellipse(x, y, cx, cy, rx - OUTLINE, ry - OUTLINE):
        return rgba(DARK)
    for ey in (cy - 62, cy + 62):
        if (x - 160) ** 2 + (y - ey) ** 2 <= 36 ** 2:
            if (x - 174) ** 2 + (y - ey) ** 2 <= 16 ** 2:
                return rgba(BLACK)
            if (x - 160) ** 2 + (y - ey) ** 2 >= 32 ** 2:
                return rgba(DARK)
            return rgba(WHITE)
    d = math.hypot(x - 150, y - cy)
    if 62 <= d <= 70 and x > 190 and abs(y - cy) < 40:
        return rgba(DARK)
    if in_ellipse(x, y, 70, 95, 16, 30):
        return rgba(LIGHT)
    return rgba(GREEN)


def body(x, y):
    cx = cy = 123.0
    r = 116.0
    d = math.hypot(x - cx, y - cy)
    if d > r:
        return NONE
    if d > r - OUTLINE:
        return rgba(DARK)
    if in_ellipse(x, y, 92, 88, 34, 20):
        return rgba(LIGHT)
    return rgba(GREEN)


def tail_shape(x, y, shrink):
    # A round end on the right that tapers to a point on the left.
    if in_ellipse(x, y, 150.0, 123.0, 92.0 - shrink, 92.0 - shrink):
        return True
    start, end = 18.0 + shrink * 1.6, 150.0
    if start <= x <= end:
        half = (92.0 - shrink) * ((x - start) / (end - start)) ** 0.8
        return abs(y - 123.0) <= half
    return False


def tail(x, y):
    if not tail_shape(x, y, 0.0):
        return NONE
    if not tail_shape(x, y, OUTLINE):
        return rgba(DARK)
    if in_ellipse(x, y, 140, 92, 34, 18):
        return rgba(LIGHT)
    return rgba(GREEN)


def legs(phase):
    lean = -16.0 if phase == 1 else 16.0

    def sample(x, y):
        for root in (62.0, 138.0):
            foot_x = root + lean
            if (x - foot_x) ** 2 + (y - 48) ** 2 <= 11 ** 2:
                return rgba(DARK)
            if near_segment(x, y, root, 0, foot_x, 46, 8):
                return rgba(GREEN) if near_segment(x, y, root, 0, foot_x, 46, 4) else rgba(DARK)
        return NONE

    return sample


PICTURES = [
    ("worm_head.png", 301, 400, head),
    ("worm_body.png", 246, 246, body),
    ("worm_tail.png", 246, 246, tail),
    ("worm_legs_ph1.png", 200, 60, legs(1)),
    ("worm_legs_ph2.png", 200, 60, legs(2)),
]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: %s OUTPUT_FOLDER" % sys.argv[0])
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, width, height, sample in PICTURES:
        rows = [[c for x in range(width) for c in pixel(sample, SAMPLES, x, y)] for y in range(height)]
        with open(os.path.join(sys.argv[1], name), "wb") as out:
            out.write(png(width, height, rows))


if __name__ == "__main__":
    main()
