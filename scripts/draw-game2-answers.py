#!/usr/bin/env python3
"""Draws the two answer pictures of the search game "Poznávačka"
(games/resources/images/game2/), 128 x 128 on a transparent background:

right.png  a green disc with a white tick
wrong.png  a red disc with a white cross

A run shows them for a moment after each answer. Only the standard library:
the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-game2-answers.py games/resources/images/game2
"""
import math
import os
import sys

from pngsketch import pixel, png

SIZE = 128
SAMPLES = 3
NONE = (0.0, 0.0, 0.0, 0.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
RIM = (0.10, 0.10, 0.10, 0.55)
GREEN = (0.20, 0.70, 0.25, 1.0)
RED = (0.85, 0.18, 0.15, 1.0)


def near_segment(x, y, ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= half_width


def tick(x, y):
    return near_segment(x, y, 34, 66, 55, 88, 8) or near_segment(x, y, 55, 88, 94, 40, 8)


def cross(x, y):
    return near_segment(x, y, 40, 40, 88, 88, 8) or near_segment(x, y, 88, 40, 40, 88, 8)


def disc(colour, mark):
    def sample(x, y):
        d = math.hypot(x - 64, y - 64)
        if d > 62:
            return NONE
        if d > 58:
            return RIM
        if mark(x, y):
            return WHITE
        return colour
    return sample


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-game2-answers.py FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, sample in (("right", disc(GREEN, tick)), ("wrong", disc(RED, cross))):
        rows = [[c for x in range(SIZE) for c in pixel(sample, SAMPLES, x, y)] for y in range(SIZE)]
        with open(os.path.join(folder, "%s.png" % name), "wb") as out:
            out.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
