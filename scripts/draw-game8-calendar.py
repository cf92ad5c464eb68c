#!/usr/bin/env python3
"""Draws the calendar sheet of the calendar game (games/resources/images/game8/),
two pictures on a transparent background:

kalendar.png         the body of a flip calendar, 300 x 340: a white sheet in a
                     blue frame with two rings at the top edge
kalendar_spodek.png  the strip below it that carries the caption, 300 x 80: a
                     light stand with a darker edge

A game shows them until the author chooses pictures of their own. Only the
standard library: the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-game8-calendar.py games/resources/images/game8
"""
import math

from pngsketch import draw_pictures_main, in_rounded_box

SAMPLES = 3
NONE = (0.0, 0.0, 0.0, 0.0)
FRAME = (0.20, 0.38, 0.70, 1.0)
SHEET = (1.0, 1.0, 1.0, 1.0)
RING = (0.55, 0.58, 0.62, 1.0)
HOLE = (0.15, 0.15, 0.18, 1.0)
STAND = (0.96, 0.90, 0.72, 1.0)
EDGE = (0.55, 0.42, 0.22, 1.0)


def body(x, y):
    for rx in (90, 210):
        d = math.hypot(x - rx, y - 22)
        if in_rounded_box(x, y, rx - 6, 4, rx + 6, 40, 6):
            return RING
        if d <= 9 and y > 22:
            return HOLE
    if not in_rounded_box(x, y, 4, 20, 296, 336, 16):
        return NONE
    if in_rounded_box(x, y, 14, 44, 286, 326, 8):
        return SHEET
    return FRAME


def strip(x, y):
    if not in_rounded_box(x, y, 2, 2, 298, 78, 10):
        return NONE
    if in_rounded_box(x, y, 7, 7, 293, 73, 7):
        return STAND
    return EDGE


def main():
    draw_pictures_main("draw-game8-calendar.py",
                       [("kalendar.png", 300, 340, body), ("kalendar_spodek.png", 300, 80, strip)], SAMPLES)


if __name__ == "__main__":
    main()
