#!/usr/bin/env python3
"""Draws the four step pictures of the quiz wizard
(resources/images/wizard/tmpl11/kviz_1.png, kviz_titulni_strana.png,
kviz_2.png and kviz_3.png), 240 x 180 pixels each.

The first shows a question card with a large question mark, the title page a
board of cards in three columns of categories and rows of points, the second
step the question card with three answer rows of which one is marked right,
and the third the card over a patterned background with a clock. Only the
standard library: the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-quiz-wizard.py resources/images/wizard/tmpl11
"""
import math
import os
import sys

from pngsketch import png

WIDTH, HEIGHT = 240, 180
PAPER = (235, 235, 225)
CARD = (255, 255, 255)
EDGE = (90, 90, 110)
INK = (60, 110, 190)
RIGHT = (70, 160, 60)
ROW = (225, 230, 240)
BOARD = [(210, 80, 60), (240, 170, 40), (80, 150, 200)]
PATTERN = (215, 225, 205)


def in_round_rect(x, y, left, top, right, bottom, radius):
    if not (left <= x < right and top <= y < bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def question_mark(x, y, cx, cy, size):
    """A question mark of the given height centred at (cx, cy)."""
    r = size * 0.25
    u, v = x - cx, y - (cy - size * 0.2)
    d = math.hypot(u, v)
    angle = math.atan2(v, u)
    arc = abs(d - r) <= size * 0.07 and not (1.6 < angle < 2.9)
    stem = abs(x - cx) <= size * 0.07 and cy - size * 0.2 + r <= y + size * 0.05 <= cy + size * 0.25
    dot = math.hypot(x - cx, y - (cy + size * 0.4)) <= size * 0.08
    return arc or stem or dot


def card(x, y, mark_right):
    """The question card on the left half of the picture, or None outside it."""
    if not in_round_rect(x, y, 30, 15, 210, 165, 10):
        return None
    if not in_round_rect(x, y, 32, 17, 208, 163, 9):
        return EDGE
    if mark_right is None:
        return INK if question_mark(x, y, 120, 85, 110) else CARD
    if question_mark(x, y, 60, 45, 40):
        return INK
    for n in range(3):
        top = 75 + n * 28
        if in_round_rect(x, y, 50, top, 190, top + 20, 4):
            if math.hypot(x - 62, y - (top + 10)) <= 6:
                return RIGHT if n == mark_right else EDGE
            return ROW
    return CARD


def board(x, y):
    for c in range(3):
        for r in range(3):
            left, top = 18 + c * 70, 18 + r * 50
            if in_round_rect(x, y, left, top, left + 62, top + 42, 6):
                return BOARD[c]
    return PAPER


def sample(step):
    def at(x, y):
        if step == "titulni_strana":
            return board(x, y)
        if step == "1":
            colour = card(x, y, None)
        elif step == "2":
            colour = card(x, y, 1)
        else:
            colour = card(x, y, 0)
            if colour is None:
                colour = PATTERN if (int(x) // 12 + int(y) // 12) % 2 else PAPER
            d = math.hypot(x - 200, y - 140)
            if d <= 28:
                hands = (abs(x - 200) <= 2 and 118 <= y <= 140) or (abs(y - 140) <= 2 and 200 <= x <= 216)
                colour = EDGE if d > 25 or hands else CARD
            return colour
        return PAPER if colour is None else colour
    return at


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-quiz-wizard.py OUTPUT_FOLDER")
    for step in ("1", "titulni_strana", "2", "3"):
        at = sample(step)
        rows = [[c for x in range(WIDTH) for c in at(x + 0.5, y + 0.5) + (255,)] for y in range(HEIGHT)]
        with open(os.path.join(sys.argv[1], "kviz_%s.png" % step), "wb") as out:
            out.write(png(WIDTH, HEIGHT, rows))


if __name__ == "__main__":
    main()
