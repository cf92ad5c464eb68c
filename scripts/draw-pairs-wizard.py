#!/usr/bin/env python3
"""Draws the three step pictures of the pairs-game wizard
(resources/images/wizard/tmpl7/pexeso_1.png, _2.png and _3.png).

Twelve cards in four columns and three rows, 240 x 180 pixels: in the first
picture every card shows its back, in the second two cards of one pair (two
suns) are turned up, in the third two pairs are found and shown faded, and
a third pair is turned. Only the standard library: the PNG writer of
pngsketch.py writes them.

    python3 scripts/draw-pairs-wizard.py resources/images/wizard/tmpl7
"""
import os
import sys

from pngsketch import png

WIDTH, HEIGHT = 240, 180
COLUMNS, ROWS = 4, 3
GAP = 4

TABLE = (235, 235, 225)
BACK = (60, 110, 190)
BACK_DOT = (100, 150, 220)
FACE = (255, 255, 255)
SUN = (250, 200, 40)
LEAF = (70, 160, 60)
HEART = (210, 50, 60)
FADE = 0.5  # how far a found card fades towards the table


def cell(x, y):
    """The card (0 to 11, row by row) under the point and the point inside it, or None in a gap."""
    w, h = WIDTH / COLUMNS, HEIGHT / ROWS
    c, r = int(x // w), int(y // h)
    lx, ly = x - c * w, y - r * h
    if lx < GAP or ly < GAP or lx >= w - GAP or ly >= h - GAP:
        return None
    return r * COLUMNS + c, (lx - w / 2) / (w / 2 - GAP), (ly - h / 2) / (h / 2 - GAP)


def motif(kind, u, v):
    """The face of a card at (u, v) in -1..1."""
    if kind == "sun" and u * u + v * v <= 0.3:
        return SUN
    if kind == "leaf" and (u - v) ** 2 / 0.1 + (u + v) ** 2 / 0.9 <= 1:
        return LEAF
    if kind == "heart":
        top = min((u + 0.3) ** 2 + (v + 0.2) ** 2, (u - 0.3) ** 2 + (v + 0.2) ** 2) <= 0.1
        point = v >= -0.2 and abs(u) <= 0.6 - (v + 0.2) * 0.75
        if top or point:
            return HEART
    return FACE


def back(u, v):
    if ((u + 1) * 4 // 1 + (v + 1) * 3 // 1) % 2 == 0:
        return BACK_DOT
    return BACK


def fade(colour):
    return tuple(round(c + (t - c) * FADE) for c, t in zip(colour, TABLE))


def picture(faces, found):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            at = cell(x, y)
            if at is None:
                colour = TABLE
            else:
                k, u, v = at
                if k in faces:
                    colour = motif(faces[k], u, v)
                    if k in found:
                        colour = fade(colour)
                else:
                    colour = back(u, v)
            row.extend(colour + (255,))
        rows.append(row)
    return rows


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-pairs-wizard.py OUTPUT_FOLDER")
    steps = [
        ({}, set()),
        ({1: "sun", 6: "sun"}, set()),
        ({1: "sun", 6: "sun", 3: "leaf", 8: "leaf", 4: "heart", 10: "heart"}, {1, 6, 3, 8}),
    ]
    for n, (faces, found) in enumerate(steps, 1):
        with open(os.path.join(sys.argv[1], "pexeso_%d.png" % n), "wb") as out:
            out.write(png(WIDTH, HEIGHT, picture(faces, found)))


if __name__ == "__main__":
    main()
