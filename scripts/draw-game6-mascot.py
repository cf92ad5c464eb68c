#!/usr/bin/env python3
"""Draws the mascot of the fill-in and corrections game
(games/resources/images/game6/), three pictures of 160 x 160 on a transparent
background:

mascot_neutral.png  a round yellow figure with two eyes and a straight mouth
mascot_correct.png  the same figure on green, smiling
mascot_wrong.png    the same figure on red, frowning

A new game shows them until the author chooses pictures of their own. Only the
standard library: the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-game6-mascot.py games/resources/images/game6
"""
import math
import os
import sys

from pngsketch import in_rounded_box, pixel, png

SIZE = 160
SAMPLES = 3
NONE = (0.0, 0.0, 0.0, 0.0)
OUTLINE = (0.25, 0.18, 0.05, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
PUPIL = (0.10, 0.10, 0.12, 1.0)
CHEEK = (0.95, 0.55, 0.45, 1.0)
FACES = {
    "neutral": ((1.00, 0.82, 0.20, 1.0), 0.0),
    "correct": ((0.45, 0.85, 0.35, 1.0), 1.0),
    "wrong": ((0.95, 0.35, 0.30, 1.0), -1.0),
}


def figure(face, bend):
    def sample(x, y):
        dx, dy = x - 80, y - 84
        d = math.hypot(dx, dy)
        # Two small feet under the body.
        for fx in (52, 108):
            if in_rounded_box(x, y, fx - 14, 138, fx + 14, 152, 7):
                return OUTLINE
        if d > 66:
            return NONE
        if d > 61:
            return OUTLINE
        for ex in (56, 104):
            e = math.hypot(x - ex, y - 66)
            if e <= 6:
                return PUPIL
            if e <= 15:
                return WHITE
            if e <= 17:
                return OUTLINE
        for cx in (42, 118):
            if math.hypot(x - cx, y - 96) <= 8:
                return CHEEK
        # The mouth: a line bent up (smile), down (frown) or straight.
        if 54 <= x <= 106:
            t = (x - 80) / 26.0
            my = 104 + bend * 12 * (1 - t * t)
            if abs(y - my) <= 3:
                return OUTLINE
        return face
    return sample


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-game6-mascot.py FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, (face, bend) in FACES.items():
        sample = figure(face, bend)
        rows = [[c for x in range(SIZE) for c in pixel(sample, SAMPLES, x, y)] for y in range(SIZE)]
        with open(os.path.join(folder, "mascot_%s.png" % name), "wb") as out:
            out.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
