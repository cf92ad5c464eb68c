#!/usr/bin/env python3
"""Draws the pictures of the path-planning configurator: the four command
cards (resources/images/tmpl22/arrow_forward.png, arrow_backward.png,
arrow_left.png, arrow_right.png, 128 x 274 pixels: a white card with a
rounded border and a thick arrow, straight up for forward, straight down for
backward, and bent to the left or right for the turns) and the open and
closed padlock of its lock buttons (resources/images/unlocked.png and
locked.png, 32 x 32).
Only the standard library: the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-pathplanning-cards.py resources/images
"""
import math
import os
import sys

from pngsketch import in_rounded_box, pixel, png

CARD_W, CARD_H = 128, 274
SAMPLES = 3
PAPER = (1.0, 1.0, 1.0, 1.0)
BORDER = (0.25, 0.3, 0.35, 1.0)
CLEAR = (0.0, 0.0, 0.0, 0.0)
COLOURS = {
    "forward": (0.15, 0.6, 0.25, 1.0),
    "backward": (0.85, 0.45, 0.1, 1.0),
    "left": (0.15, 0.4, 0.8, 1.0),
    "right": (0.15, 0.4, 0.8, 1.0),
}
SHAFT = 14  # half the width of an arrow's shaft
HEAD = 34   # half the width of an arrow's head
HEAD_LEN = 44


def in_card(x, y):
    return in_rounded_box(x, y, 2, 2, CARD_W - 2, CARD_H - 2, 14)


def on_border(x, y):
    return in_card(x, y) and not in_rounded_box(x, y, 7, 7, CARD_W - 7, CARD_H - 7, 10)


def up_arrow(x, y, cx, tip, tail):
    """A vertical arrow pointing up from tail to tip."""
    if tip <= y < tip + HEAD_LEN:
        return abs(x - cx) <= HEAD * (y - tip) / HEAD_LEN
    return tip + HEAD_LEN <= y <= tail and abs(x - cx) <= SHAFT


def turn_arrow(x, y, direction):
    """A shaft going up from the bottom, bending by a quarter circle, and a head
    pointing sideways (direction -1 left, +1 right)."""
    cx = CARD_W / 2 - direction * 30
    bottom, bend_y = 236, 120
    radius = 30
    # The straight part from the bottom up to the bend.
    if bend_y <= y <= bottom and abs(x - cx) <= SHAFT:
        return True
    # The quarter circle around the bend's centre.
    ox, oy = cx + direction * radius, bend_y
    dx, dy = x - ox, y - oy
    if dy <= 0 and direction * dx <= 0:
        if abs(math.hypot(dx, dy) - radius) <= SHAFT:
            return True
    # The short horizontal part and the head.
    hy = bend_y - radius
    start = ox
    head_base = ox + direction * 6
    if direction * (x - start) >= 0 and direction * (x - head_base) <= 0 and abs(y - hy) <= SHAFT:
        return True
    along = direction * (x - head_base)
    if 0 <= along <= HEAD_LEN:
        return abs(y - hy) <= HEAD * (HEAD_LEN - along) / HEAD_LEN
    return False


def card(kind):
    colour = COLOURS[kind]

    def sample(x, y):
        if not in_card(x, y):
            return CLEAR
        if on_border(x, y):
            return BORDER
        if kind == "forward" and up_arrow(x, y, CARD_W / 2, 50, 224):
            return colour
        if kind == "backward" and up_arrow(x, CARD_H - y, CARD_W / 2, 50, 224):
            return colour
        if kind == "left" and turn_arrow(x, y, -1):
            return colour
        if kind == "right" and turn_arrow(x, y, 1):
            return colour
        return PAPER

    return sample


LOCK = 32
METAL = (0.55, 0.45, 0.15, 1.0)
BODY = (0.85, 0.7, 0.2, 1.0)
KEYHOLE = (0.25, 0.2, 0.1, 1.0)


def padlock(closed):
    def sample(x, y):
        if in_rounded_box(x, y, 6, 14, 26, 30, 3):
            if abs(x - 16) <= 1.6 and 19 <= y <= 25:
                return KEYHOLE
            return BODY
        # The shackle: a half ring above the body, its legs down to it; the
        # open lock lifts it and swings its right leg free.
        lift = 0 if closed else 5
        cx, cy = 16, 12 - lift
        r = math.hypot(x - cx, y - cy)
        if y <= cy and 5.5 <= r <= 8.5:
            return METAL
        if cy <= y <= 14 and 5.5 <= abs(x - cx) <= 8.5:
            if x < cx or closed or y <= cy + 2:
                return METAL
        return CLEAR

    return sample


def write(path, width, height, sample):
    rows = [[c for x in range(width) for c in pixel(sample, SAMPLES, x, y)] for y in range(height)]
    with open(path, "wb") as out:
        out.write(png(width, height, rows))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: %s IMAGES_FOLDER" % sys.argv[0])
    root = sys.argv[1]
    os.makedirs(os.path.join(root, "tmpl22"), exist_ok=True)
    for kind in ("forward", "backward", "left", "right"):
        write(os.path.join(root, "tmpl22", "arrow_%s.png" % kind), CARD_W, CARD_H, card(kind))
    write(os.path.join(root, "locked.png"), LOCK, LOCK, padlock(True))
    write(os.path.join(root, "unlocked.png"), LOCK, LOCK, padlock(False))


if __name__ == "__main__":
    main()
