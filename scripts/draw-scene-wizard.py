#!/usr/bin/env python3
"""Draws the three step pictures of the scene wizard
(resources/images/wizard/tmpl10/scena_1.png, _2.png and _3.png).

A small scene of 240 x 180 pixels: in the first picture a title bar over an
empty sea, in the second the sea and the sky as the background, in the third
a boat with its dotted path to a harbour on the right. Only the standard
library: the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-scene-wizard.py resources/images/wizard/tmpl10
"""
import math
import os
import sys

from pngsketch import png

WIDTH, HEIGHT = 240, 180
PAPER = (245, 245, 240)
TITLE = (60, 90, 150)
SKY = (190, 220, 245)
SEA = (60, 120, 190)
WAVE = (110, 160, 220)
HULL = (150, 80, 40)
SAIL = (255, 255, 255)
PATH = (30, 30, 30)
HARBOUR = (120, 120, 120)

POINTS = [(45, 120), (110, 95), (190, 115)]


def near_path(x, y):
    for (ax, ay), (bx, by) in zip(POINTS, POINTS[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        if (x - px) ** 2 + (y - py) ** 2 <= 1.2 and int(t * 20) % 2 == 0:
            return True
    return False


def colour(step, x, y):
    if step == 1:
        if 20 <= x < 220 and 15 <= y < 40:
            return TITLE if (x - 20) % 12 < 8 and 22 <= y < 33 else PAPER
        if 20 <= x < 160 and 50 <= y < 56:
            return (150, 150, 150)
        return PAPER
    background = SKY if y < 80 else SEA
    if y >= 80 and (y - 80) % 14 == 0 and (x + y) % 10 < 6:
        background = WAVE
    if step == 2:
        return background
    for px, py in POINTS:
        if (x - px) ** 2 + (y - py) ** 2 <= 9:
            return PATH if (x - px) ** 2 + (y - py) ** 2 > 4 else SAIL
    if near_path(x, y):
        return PATH
    if 195 <= x < 235 and 100 <= y < 135:
        return HARBOUR
    bx, by = POINTS[0]
    if by - 2 <= y < by + 8 and abs(x - bx) <= 16 - (y - by + 2):
        return HULL
    if by - 22 <= y < by - 2 and bx - 1 <= x <= bx + (y - by + 22) * 0.6:
        return SAIL
    return background


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-scene-wizard.py OUTPUT_FOLDER")
    for step in (1, 2, 3):
        rows = []
        for y in range(HEIGHT):
            row = []
            for x in range(WIDTH):
                row.extend(colour(step, x, y) + (255,))
            rows.append(row)
        with open(os.path.join(sys.argv[1], "scena_%d.png" % step), "wb") as out:
            out.write(png(WIDTH, HEIGHT, rows))


if __name__ == "__main__":
    main()
