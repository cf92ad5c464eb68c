#!/usr/bin/env python3
"""Draws the feedback pictures of the listening game
(games/resources/images/game5/), two pictures of 200 x 200 on a transparent
background:

right2.png  a green disc with a white tick, shown after a right card
wrong.png   a red disc with a white cross, shown after a wrong card

A game whose configuration names no pictures of its own (or ones that do not
load) shows these. Only the standard library: the PNG writer of pngsketch.py
writes them.

    python3 scripts/draw-game5-feedback.py games/resources/images/game5
"""
import math
import os
import sys

from pngsketch import pixel, png

SIZE = 200
SAMPLES = 3
NONE = (0.0, 0.0, 0.0, 0.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
RIM = (0.15, 0.15, 0.15, 1.0)
GREEN = (0.27, 0.72, 0.30, 1.0)
RED = (0.86, 0.22, 0.20, 1.0)


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def disc(fill, strokes):
    def sample(x, y):
        d = math.hypot(x - 100, y - 100)
        if d > 94:
            return NONE
        if d > 88:
            return RIM
        for ax, ay, bx, by in strokes:
            if segment_distance(x, y, ax, ay, bx, by) <= 13:
                return WHITE
        return fill
    return sample


PICTURES = {
    "right2.png": disc(GREEN, [(52, 104, 86, 138), (86, 138, 148, 66)]),
    "wrong.png": disc(RED, [(62, 62, 138, 138), (138, 62, 62, 138)]),
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-game5-feedback.py FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, sample in PICTURES.items():
        rows = [[c for x in range(SIZE) for c in pixel(sample, SAMPLES, x, y)] for y in range(SIZE)]
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
