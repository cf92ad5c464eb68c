#!/usr/bin/env python3
"""Draws the smiley of the calendar game's panel (games/resources/images/game8/),
five faces of 128 x 128 on a transparent background, from sad to glad:

smajlik1.png  a grey-blue face with a frown (no calendar shows a right page)
smajlik2.png  a pale yellow face with a straight mouth
smajlik3.png  a yellow face with a small smile
smajlik4.png  an orange-yellow face with a wide smile (every calendar right)
smajlik5.png  a light yellow face with a slight frown

Only the standard library: the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-game8-smiley.py games/resources/images/game8
"""
import math

from pngsketch import draw_pictures_main

SIZE = 128
SAMPLES = 3
NONE = (0.0, 0.0, 0.0, 0.0)
OUTLINE = (0.25, 0.18, 0.05, 1.0)
EYE = (0.10, 0.10, 0.12, 1.0)
# Face colour and the bend of the mouth (1 smiles, -1 frowns).
FACES = {
    1: ((0.62, 0.70, 0.82, 1.0), -1.0),
    2: ((0.98, 0.92, 0.55, 1.0), 0.0),
    3: ((1.00, 0.85, 0.25, 1.0), 0.6),
    4: ((1.00, 0.72, 0.15, 1.0), 1.2),
    5: ((0.99, 0.90, 0.45, 1.0), -0.4),
}


def face(colour, bend):
    def sample(x, y):
        d = math.hypot(x - 64, y - 64)
        if d > 60:
            return NONE
        if d > 56:
            return OUTLINE
        for ex in (44, 84):
            if math.hypot(x - ex, y - 50) <= 7:
                return EYE
        if 34 <= x <= 94:
            t = (x - 64) / 30.0
            my = 84 + bend * 14 * (1 - t * t) - bend * 4
            if abs(y - my) <= 3.5:
                return OUTLINE
        return colour
    return sample


def main():
    draw_pictures_main("draw-game8-smiley.py",
                       [("smajlik%d.png" % number, SIZE, SIZE, face(colour, bend))
                        for number, (colour, bend) in FACES.items()], SAMPLES)


if __name__ == "__main__":
    main()
