#!/usr/bin/env python3
"""Draws the three step pictures of the fill-in exercise's wizard
(resources/images/wizard/tmpl2/doplnovani_1.png, _2.png and _3.png).

A page of 240 x 180 pixels: the first picture shows its heading and task
lines, the second lines of text with gaps (underlined empty boxes), the
third the same text on a coloured background with a framed cut-out and the
gaps filled. Only the standard library: the PNG writer of pngsketch.py
writes them.

    python3 scripts/draw-fillin-wizard.py resources/images/wizard/tmpl2
"""
import os
import sys

from pngsketch import png

WIDTH, HEIGHT = 240, 180

PAGE = (255, 255, 255)
HEADING = (40, 70, 140)
TASK = (110, 110, 110)
TEXT = (60, 60, 60)
GAP = (235, 235, 235)
GAP_LINE = (30, 30, 200)
FILLED = (40, 150, 60)
BACKGROUND = (250, 230, 170)
CUTOUT = (255, 255, 250)
FRAME = (200, 160, 80)

# Each line of text: (start, end) runs of words and gaps, 'w' or 'g'.
LINES = [
    [("w", 20, 60), ("w", 66, 96), ("g", 102, 150), ("w", 156, 210)],
    [("w", 20, 50), ("g", 56, 100), ("w", 106, 170)],
    [("w", 20, 80), ("w", 86, 120), ("w", 126, 150), ("g", 156, 206)],
    [("w", 20, 44), ("w", 50, 100), ("g", 106, 150)],
]
LINE_TOP, LINE_STEP, LINE_HEIGHT = 70, 24, 10


def heading(x, y):
    if 16 <= y < 30 and 20 <= x < 150:
        return HEADING
    if 38 <= y < 46 and 20 <= x < 190:
        return TASK
    return None


def text(x, y, filled):
    for n, line in enumerate(LINES):
        top = LINE_TOP + n * LINE_STEP
        if not top <= y < top + LINE_HEIGHT + 3:
            continue
        for kind, start, end in line:
            if not start <= x < end:
                continue
            if kind == "w":
                return TEXT if y < top + LINE_HEIGHT else None
            if y >= top + LINE_HEIGHT + 1:
                return GAP_LINE
            if filled and top + 2 <= y < top + LINE_HEIGHT - 1 and start + 4 <= x < end - 4:
                return FILLED
            return GAP
    return None


def picture(step):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            colour = heading(x, y)
            if colour is None and step >= 2:
                colour = text(x, y, step == 3)
            if colour is None:
                if step == 3:
                    inside = 10 <= x < WIDTH - 10 and 58 <= y < HEIGHT - 10
                    edge = inside and (x < 12 or x >= WIDTH - 12 or y < 60 or y >= HEIGHT - 12)
                    colour = FRAME if edge else CUTOUT if inside else BACKGROUND
                else:
                    colour = PAGE
            row.extend(colour + (255,))
        rows.append(row)
    return rows


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-fillin-wizard.py OUTPUT_FOLDER")
    for step in (1, 2, 3):
        with open(os.path.join(sys.argv[1], "doplnovani_%d.png" % step), "wb") as out:
            out.write(png(WIDTH, HEIGHT, picture(step)))


if __name__ == "__main__":
    main()
