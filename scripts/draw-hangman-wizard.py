#!/usr/bin/env python3
"""Draws the three step pictures of the hangman wizard
(resources/images/wizard/tmpl19/sibenice_1.png, _2.png and _3.png).

240 x 180 pixels: the first shows the heading and the task above a row of
empty letter boxes, the second a question's picture frame with its hint and
the word PES half guessed beside a gallows, the third the whole round on a
coloured background with the flower that grows with wrong guesses.
Only the standard library: the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-hangman-wizard.py resources/images/wizard/tmpl19
"""
import os
import sys

from pngsketch import png

WIDTH, HEIGHT = 240, 180
PAPER = (245, 245, 240)
BACKGROUND = (205, 225, 245)
BOX = (40, 40, 40)
BLANK = (255, 255, 255)
LETTER = (30, 30, 90)
HEADING = (30, 60, 140)
TASK = (110, 120, 140)
FRAME = (120, 150, 90)
WOOD = (120, 80, 40)
STEM = (40, 130, 40)
PETAL = (230, 90, 140)
CENTRE = (250, 210, 60)

LETTERS = {
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
}
WORD = ["P", "E", "S"]
BOX_SIZE, BOX_GAP, BOX_TOP = 24, 6, 140


def boxes(x, y, shown):
    left = (WIDTH - (len(WORD) * BOX_SIZE + (len(WORD) - 1) * BOX_GAP)) / 2
    if not (BOX_TOP <= y < BOX_TOP + BOX_SIZE) or x < left:
        return None
    n = int((x - left) // (BOX_SIZE + BOX_GAP))
    lx = (x - left) - n * (BOX_SIZE + BOX_GAP)
    if n >= len(WORD) or lx >= BOX_SIZE:
        return None
    ly = y - BOX_TOP
    if lx < 1.5 or ly < 1.5 or lx >= BOX_SIZE - 1.5 or ly >= BOX_SIZE - 1.5:
        return BOX
    if n in shown:
        dx, dy = int((lx - 4.5) // 3), int((ly - 1.5) // 3)
        if 0 <= dx < 5 and 0 <= dy < 7 and LETTERS[WORD[n]][dy][dx] == "#":
            return LETTER
    return BLANK


def gallows(x, y):
    if 150 <= x < 200 and 118 <= y < 122:
        return WOOD
    if 160 <= x < 164 and 40 <= y < 120:
        return WOOD
    if 160 <= x < 195 and 40 <= y < 44:
        return WOOD
    if 191 <= x < 193 and 44 <= y < 56:
        return WOOD
    r = ((x - 192) ** 2 + (y - 62) ** 2) ** 0.5
    if 5 <= r < 7.5:
        return BOX
    if 191 <= x < 193 and 69 <= y < 92:
        return BOX
    return None


def flower(x, y):
    cx, cy = 195, 70
    r = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if r < 6:
        return CENTRE
    for px, py in ((0, -11), (11, 0), (0, 11), (-11, 0)):
        if ((x - cx - px) ** 2 + (y - cy - py) ** 2) ** 0.5 < 6.5:
            return PETAL
    if 193 <= x < 197 and 81 <= y < 125:
        return STEM
    if ((x - 185) ** 2 / 64 + (y - 105) ** 2 / 9) < 1:
        return STEM
    return None


def picture(step):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            colour = boxes(x, y, () if step == 1 else ((0, 2) if step == 2 else (0, 1, 2)))
            if colour is None and step == 1:
                if 40 <= x < 200 and 20 <= y < 34:
                    colour = HEADING
                elif 60 <= x < 180 and 44 <= y < 52:
                    colour = TASK
            if colour is None and step >= 2:
                if 30 <= x < 130 and 30 <= y < 110:
                    edge = x < 33 or x >= 127 or y < 33 or y >= 107
                    colour = FRAME if edge else BLANK
                elif 40 <= x < 120 and 118 <= y < 126:
                    colour = TASK
                else:
                    colour = gallows(x, y) if step == 2 else flower(x, y)
            if colour is None:
                colour = BACKGROUND if step == 3 else PAPER
            row.extend(colour + (255,))
        rows.append(row)
    return rows


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-hangman-wizard.py OUTPUT_FOLDER")
    os.makedirs(sys.argv[1], exist_ok=True)
    for step in (1, 2, 3):
        with open(os.path.join(sys.argv[1], "sibenice_%d.png" % step), "wb") as out:
            out.write(png(WIDTH, HEIGHT, picture(step)))


if __name__ == "__main__":
    main()
