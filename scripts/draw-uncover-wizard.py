#!/usr/bin/env python3
"""Draws the three step pictures of the uncover-picture wizard
(resources/images/wizard/tmpl13/odkryvacka_1.png, _2.png and _3.png).

A small landscape (sky, sun, a hill and a house) hidden under six green cards
numbered 1 to 6, 240 x 180 pixels: in the first picture every card covers it,
in the second cards 1, 2 and 4 are turned away, in the third the whole
landscape shows. Only the standard library: the PNG writer of
pngsketch.py writes them.

    python3 scripts/draw-uncover-wizard.py resources/images/wizard/tmpl13
"""
import os
import sys

from pngsketch import png

WIDTH, HEIGHT = 240, 180
COLUMNS, ROWS = 3, 2
GAP = 3

SKY = (150, 200, 240)
SUN = (250, 210, 60)
HILL = (90, 160, 70)
WALL = (220, 190, 150)
ROOF = (180, 60, 50)
DOOR = (110, 70, 40)
CARD = (0xA3, 0xD2, 0x28)      # the cards' colour in a new exercise
NUMBER = (0x3A, 0x57, 0x00)    # their numbers' colour
EDGE = (255, 255, 255)

# Digits 1 to 6, five columns by seven rows.
DIGITS = {
    1: ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    2: [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    3: ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    4: ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    5: ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    6: [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
}
SCALE = 5  # pixels per dot of a digit


def landscape(x, y):
    if (x - 190) ** 2 + (y - 40) ** 2 <= 22 ** 2:
        return SUN
    # The roof: a triangle over the wall.
    if 55 <= y < 95 and abs(x - 80) <= (y - 55) * 1.1:
        return ROOF
    if 95 <= y < 135 and 45 <= x <= 115:
        if 72 <= x <= 88 and y >= 110:
            return DOOR
        return WALL
    if y >= 130 - (x - 120) ** 2 / 400.0 and y >= 120:
        return HILL
    return SKY


def card_at(x, y):
    """The card (1 to 6, row by row) the point lies on, or 0 in a gap."""
    w, h = WIDTH / COLUMNS, HEIGHT / ROWS
    c, r = int(x // w), int(y // h)
    lx, ly = x - c * w, y - r * h
    if lx < GAP or ly < GAP or lx >= w - GAP or ly >= h - GAP:
        return 0
    return r * COLUMNS + c + 1


def card(x, y, k):
    w, h = WIDTH / COLUMNS, HEIGHT / ROWS
    c, r = (k - 1) % COLUMNS, (k - 1) // COLUMNS
    dx = int((x - (c * w + (w - 5 * SCALE) / 2)) // SCALE)
    dy = int((y - (r * h + (h - 7 * SCALE) / 2)) // SCALE)
    if 0 <= dx < 5 and 0 <= dy < 7 and DIGITS[k][dy][dx] == "#":
        return NUMBER
    return CARD


def picture(uncovered):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            k = card_at(x, y)
            if k and k not in uncovered:
                colour = card(x, y, k)
            elif not k and len(uncovered) < COLUMNS * ROWS:
                colour = EDGE
            else:
                colour = landscape(x, y)
            row.extend(colour + (255,))
        rows.append(row)
    return rows


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-uncover-wizard.py OUTPUT_FOLDER")
    steps = [set(), {1, 2, 4}, set(range(1, COLUMNS * ROWS + 1))]
    for n, uncovered in enumerate(steps, 1):
        with open(os.path.join(sys.argv[1], "odkryvacka_%d.png" % n), "wb") as out:
            out.write(png(WIDTH, HEIGHT, picture(uncovered)))


if __name__ == "__main__":
    main()
