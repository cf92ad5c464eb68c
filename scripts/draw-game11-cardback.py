#!/usr/bin/env python3
"""Draws the card back of the recognition-cards game
(games/resources/images/game11/card_back.png), 200 x 200: a dark blue card
with a rounded light frame, a diagonal lattice and a white question mark in a
round field in the middle. A new game shows it on every face-down card until
the author chooses a back of their own. Only the standard library: the PNG
writer of pngsketch.py writes it.

    python3 scripts/draw-game11-cardback.py games/resources/images/game11/card_back.png
"""
import math

from pngsketch import draw_main, in_rounded_box

SIZE = 200
SAMPLES = 3
NONE = (0.0, 0.0, 0.0, 0.0)
FRAME = (0.86, 0.90, 0.98, 1.0)
BLUE = (0.13, 0.24, 0.55, 1.0)
LATTICE = (0.20, 0.33, 0.68, 1.0)
FIELD = (0.98, 0.78, 0.22, 1.0)
MARK = (1.0, 1.0, 1.0, 1.0)
OUTLINE = (0.08, 0.12, 0.30, 1.0)


def on_question_mark(x, y):
    cx, cy = 100.0, 100.0
    # The hook: an arc of a ring above the middle, open to the lower left.
    dx, dy = x - cx, y - (cy - 14)
    r = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(dy, dx))
    if 14 <= r <= 24 and not (90 < angle < 200):
        return True
    # The stem down from the arc's lower end.
    if cx - 5 <= x <= cx + 5 and cy + 4 <= y <= cy + 22:
        return True
    # The dot.
    return math.hypot(x - cx, y - (cy + 34)) <= 6


def sample(x, y):
    if not in_rounded_box(x, y, 2, 2, SIZE - 2, SIZE - 2, 16):
        return NONE
    if not in_rounded_box(x, y, 5, 5, SIZE - 5, SIZE - 5, 13):
        return OUTLINE
    if not in_rounded_box(x, y, 14, 14, SIZE - 14, SIZE - 14, 8):
        return FRAME
    d = math.hypot(x - 100, y - 100)
    if d <= 56:
        if on_question_mark(x, y):
            return MARK
        return FIELD if d <= 53 else OUTLINE
    # A lattice of thin diagonal lines every 20 pixels.
    if (x + y) % 20 < 2.5 or (x - y) % 20 < 2.5:
        return LATTICE
    return BLUE


if __name__ == "__main__":
    draw_main("draw-game11-cardback.py", SIZE, SIZE, sample, SAMPLES)
