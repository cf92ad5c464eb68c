#!/usr/bin/env python3
"""Draws the three step pictures of the crossword wizard
(resources/images/wizard/tmpl12/krizovka_1.png, _2.png and _3.png).

A small crossword of the words PES, CHATA (CH one cell) and LES, 240 x 180
pixels, its secret-word column yellow: the first picture shows the heading
and the task above the empty grid, the second the words filled in, the third
the filled grid on a coloured background with the sound of a right answer.
Only the standard library: the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-crossword-wizard.py resources/images/wizard/tmpl12
"""
import os
import sys

from pngsketch import png, text_dot

WIDTH, HEIGHT = 240, 180
CELL = 30
PAPER = (245, 245, 240)
BACKGROUND = (200, 228, 190)
GRID = (40, 40, 40)
BLANK = (255, 255, 255)
SECRET = (250, 220, 80)
LETTER = (30, 30, 90)
HEADING = (30, 60, 140)
TASK = (110, 120, 140)
SPEAKER = (60, 60, 60)

# The words as cells, and the cell of each in the secret column.
WORDS = [(["P", "E", "S"], 1), (["CH", "A", "T", "A"], 2), (["L", "E", "S"], 1)]
SECRET_COLUMN = 2
GRID_LEFT, GRID_TOP = 60, 66

# Letters, five columns by seven rows.
LETTERS = {
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
}


def letter_dot(text, lx, ly):
    """Whether the point of a cell (0 to CELL) lies on a dot of its text."""
    scale = 3 if len(text) == 1 else 2
    width = len(text) * 5 * scale + (len(text) - 1) * scale
    return text_dot(LETTERS, text, lx, ly, (CELL - width) / 2, (CELL - 7 * scale) / 2, scale)


def grid(x, y, filled):
    """The grid's colour at the point, or None outside it."""
    row = int((y - GRID_TOP) // CELL)
    if y < GRID_TOP or row >= len(WORDS):
        return None
    cells, secret = WORDS[row]
    column = int((x - GRID_LEFT) // CELL) - (SECRET_COLUMN - secret)
    if x < GRID_LEFT or column < 0 or column >= len(cells):
        return None
    lx = (x - GRID_LEFT) % CELL
    ly = (y - GRID_TOP) % CELL
    if lx < 1.5 or ly < 1.5 or lx >= CELL - 1.5 or ly >= CELL - 1.5:
        return GRID
    if filled and letter_dot(cells[column], lx, ly):
        return LETTER
    return SECRET if column == secret else BLANK


def speaker(x, y):
    """A small loudspeaker at the bottom right."""
    cx, cy = 205, 155
    if cx - 12 <= x < cx - 6 and cy - 5 <= y < cy + 5:
        return SPEAKER
    if cx - 6 <= x < cx + 2 and abs(y - cy) <= 5 + (x - cx + 6):
        return SPEAKER
    r = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if x > cx + 4 and (7 <= r < 9 or 12 <= r < 14) and abs(y - cy) < r * 0.7:
        return SPEAKER
    return None


def picture(step):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            colour = grid(x, y, step >= 2)
            if colour is None and step == 1:
                if 40 <= x < 200 and 12 <= y < 26:
                    colour = HEADING
                elif 60 <= x < 180 and 34 <= y < 42:
                    colour = TASK
            if colour is None and step == 3:
                colour = speaker(x, y)
            if colour is None:
                colour = BACKGROUND if step == 3 else PAPER
            row.extend(colour + (255,))
        rows.append(row)
    return rows


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-crossword-wizard.py OUTPUT_FOLDER")
    os.makedirs(sys.argv[1], exist_ok=True)
    for step in (1, 2, 3):
        with open(os.path.join(sys.argv[1], "krizovka_%d.png" % step), "wb") as out:
            out.write(png(WIDTH, HEIGHT, picture(step)))


if __name__ == "__main__":
    main()
