#!/usr/bin/env python3
"""Draws the three step pictures of the secret-word quiz's wizard
(resources/images/wizard/tmpl14/kviz_tajenka_1.png, _2.png and _3.png).

A page 240 x 180 pixels: in the first picture its heading and task lines
stand over an empty row of boxes of the secret word; in the second a
question with three answers stands under the boxes, the right answer marked
green and its letter in the first box; in the third every box is filled,
one of them a gap, on the page's coloured background. Only the standard
library: the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-secretquiz-wizard.py resources/images/wizard/tmpl14
"""
import os
import sys

from pngsketch import png

WIDTH, HEIGHT = 240, 180

PAGE = (250, 250, 246)
BACKGROUND = (226, 236, 204)
INK = (60, 60, 70)
TASK = (130, 130, 140)
BOX = (255, 255, 255)
BORDER = (74, 90, 122)
FILLED = (185, 232, 166)
PANEL = (230, 238, 250)
ANSWER = (253, 243, 220)
RIGHT = (185, 232, 166)

BOXES = 6
GAP_BOX = 3
BOX_SIZE, BOX_STEP, BOX_LEFT, BOX_TOP = 22, 28, 36, 46


def in_rect(x, y, left, top, width, height):
    return left <= x < left + width and top <= y < top + height


def box_colour(x, y, filled):
    """The secret word's boxes: borders, the inside white or filled, a bar for a letter."""
    for k in range(BOXES):
        left = BOX_LEFT + k * BOX_STEP
        if not in_rect(x, y, left, BOX_TOP, BOX_SIZE, BOX_SIZE):
            continue
        if k == GAP_BOX:
            return None
        if not in_rect(x, y, left + 2, BOX_TOP + 2, BOX_SIZE - 4, BOX_SIZE - 4):
            return BORDER
        if k in filled:
            # A letter as a thick upright stroke and a bar.
            if in_rect(x, y, left + 8, BOX_TOP + 5, 4, 12) or in_rect(x, y, left + 8, BOX_TOP + 5, 8, 4):
                return INK
            return FILLED
        return BOX
    return None


def question_colour(x, y, right):
    """The question panel: its text line and three answers, the right one marked."""
    if not in_rect(x, y, 16, 84, 208, 88):
        return None
    if in_rect(x, y, 26, 92, 120, 8):
        return INK
    for a in range(3):
        top = 108 + a * 20
        if in_rect(x, y, 26, top, 188, 15):
            if in_rect(x, y, 34, top + 5, 50 + 12 * a, 5):
                return INK
            return RIGHT if a == right else ANSWER
    return PANEL


def picture(step):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            colour = BACKGROUND if step == 3 else PAGE
            if in_rect(x, y, 36, 12, 130, 10):
                colour = INK
            elif in_rect(x, y, 36, 28, 90, 6):
                colour = TASK
            filled = {0} if step == 2 else ({0, 1, 2, 4, 5} if step == 3 else set())
            box = box_colour(x, y, filled)
            if box is not None:
                colour = box
            if step >= 2:
                panel = question_colour(x, y, 1 if step == 2 else -1)
                if panel is not None:
                    colour = panel
            row.extend(colour + (255,))
        rows.append(row)
    return rows


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-secretquiz-wizard.py OUTPUT_FOLDER")
    for step in (1, 2, 3):
        with open(os.path.join(sys.argv[1], "kviz_tajenka_%d.png" % step), "wb") as out:
            out.write(png(WIDTH, HEIGHT, picture(step)))


if __name__ == "__main__":
    main()
