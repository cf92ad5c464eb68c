#!/usr/bin/env python3
"""Draws the three step pictures of the number-line wizard
(resources/images/wizard/tmpl15/ciselna_osa_1.png, _2.png and _3.png).

A number line from 0 to 10, 240 x 180 pixels, with a mark at every whole
number, long marks and numbers at 0, 5 and 10: the first picture shows the
task box above the bare axis, the second a marked point (3) and a joined
interval (5 to 8) over the axis, the third the same axis on a coloured
background. Only the standard library: the PNG writer and the sampling of
pngsketch.py write them.

    python3 scripts/draw-numberline-wizard.py resources/images/wizard/tmpl15
"""
import os
import sys

from pngsketch import in_rounded_box as in_box, pixel, png, text_dot

WIDTH, HEIGHT = 240, 180
SAMPLES = 4

PAPER = (0.96, 0.96, 0.94)
SKY_TOP = (0.62, 0.80, 0.95)
SKY_LOW = (0.86, 0.93, 0.98)
HILL = (0.55, 0.76, 0.45)
STRIP = (1.0, 1.0, 1.0, 0.6)
AXIS = (0.12, 0.18, 0.0)
DIGIT = (0.12, 0.18, 0.0)
TASK_BOX = (1.0, 1.0, 1.0)
TASK_EDGE = (0.70, 0.72, 0.78)
TASK_TEXT = (0.45, 0.50, 0.60)
POINT = (0.85, 0.20, 0.20)
PAIR = (0.20, 0.45, 0.85)

LEFT, RIGHT = 24.0, 204.0  # the marks 0 and 10
LINE = 118.0               # the axis line
UNIT = (RIGHT - LEFT) / 10

# Digits, three columns by five rows.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "5": ["###", "#..", "###", "..#", "###"],
}


def x_of(value):
    return LEFT + value * UNIT


def number(text, x, y, centre, top, scale=2.0):
    """Whether the point lies on a dot of the number centred at centre."""
    width = (len(text) * 4 - 1) * scale
    return text_dot(DIGITS, text, x, y, centre - width / 2, top, scale)


def axis(x, y):
    """The axis, its marks and numbers, or None."""
    if LEFT - 8 <= x <= RIGHT + 14 and abs(y - LINE) <= 1.2:
        return AXIS
    # The arrow at the end.
    tip = RIGHT + 22
    if RIGHT + 12 <= x <= tip and abs(y - LINE) <= (tip - x) * 0.5:
        return AXIS
    for value in range(11):
        mx = x_of(value)
        half = 10 if value % 5 == 0 else 6
        if abs(x - mx) <= 1.0 and abs(y - LINE) <= half:
            return AXIS
        if value % 5 == 0 and number(str(value), x, y, mx, LINE + 16):
            return DIGIT
    return None


def marks(x, y):
    """The point at 3 and the interval from 5 to 8, or None."""
    if (x - x_of(3)) ** 2 + (y - LINE) ** 2 <= 5.5 ** 2:
        return POINT
    bar = LINE - 24
    if in_box(x, y, x_of(5) - 5, bar - 4, x_of(8) + 5, bar + 4, 4):
        return PAIR
    for value in (5, 8):
        if abs(x - x_of(value)) <= 1.2 and bar <= y <= LINE:
            return PAIR
        if (x - x_of(value)) ** 2 + (y - LINE) ** 2 <= 4.0 ** 2:
            return PAIR
    return None


def task(x, y):
    """The task box with two lines of text, or None."""
    if not in_box(x, y, 20, 16, 220, 64, 6):
        return None
    if not in_box(x, y, 21.5, 17.5, 218.5, 62.5, 5):
        return TASK_EDGE
    if in_box(x, y, 34, 28, 190, 35, 2) or in_box(x, y, 34, 44, 150, 51, 2):
        return TASK_TEXT
    return TASK_BOX


def background(x, y):
    """The coloured background: a sky fading down to green hills."""
    hill = 150 + 10 * ((x - 70) / 90) ** 2 if x < 160 else 150 + 12 * ((x - 215) / 55) ** 2
    if y >= min(hill, 168):
        return HILL
    t = y / HEIGHT
    return tuple(a + (b - a) * t for a, b in zip(SKY_TOP, SKY_LOW))


def over(base, top):
    """The colour top (with alpha) laid over base."""
    r, g, b, a = top
    return tuple(c * (1 - a) + n * a for c, n in zip(base, (r, g, b)))


def sampler(step):
    def sample(x, y):
        colour = None
        if step == 1:
            colour = task(x, y)
        if colour is None and step >= 2:
            colour = marks(x, y)
        if colour is None:
            colour = axis(x, y)
        if colour is None:
            if step == 3:
                colour = background(x, y)
                if in_box(x, y, 8, 80, 232, 150, 8):
                    colour = over(colour, STRIP)
            else:
                colour = PAPER
        return colour + (1.0,)
    return sample


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-numberline-wizard.py OUTPUT_FOLDER")
    os.makedirs(sys.argv[1], exist_ok=True)
    for step in (1, 2, 3):
        sample = sampler(step)
        rows = [[c for x in range(WIDTH) for c in pixel(sample, SAMPLES, x, y)] for y in range(HEIGHT)]
        with open(os.path.join(sys.argv[1], "ciselna_osa_%d.png" % step), "wb") as out:
            out.write(png(WIDTH, HEIGHT, rows))


if __name__ == "__main__":
    main()
