#!/usr/bin/env python3
"""Draws the five step pictures of the containers wizard
(resources/images/wizard/tmpl8/kontejner_1.png to kontejner_5.png).

A stage of 240 x 180 pixels: a heading bar at the top, two containers (a blue
pond and a brown field) and four small items below them. Each picture stresses
the step of its page: 1 the heading, 2 the containers, 3 the items, 4 the
stage's background, 5 the items sorted into their containers. Only the
standard library: the PNG writer of pngsketch.py writes them.

    python3 scripts/draw-containers-wizard.py resources/images/wizard/tmpl8
"""
import os
import sys

from pngsketch import png

WIDTH, HEIGHT = 240, 180
PAPER = (250, 250, 245)
FAINT = (215, 215, 210)
HEADING = (60, 60, 70)
POND = (70, 140, 220)
FIELD = (170, 120, 60)
EDGE = (40, 40, 40)
BACKGROUND = (200, 235, 200)
ITEMS = [(230, 60, 50), (250, 200, 40), (60, 180, 80), (150, 80, 200)]
# Items: (x, y) of their centres below the containers, and inside them.
LOOSE = [(50, 150), (95, 150), (145, 150), (190, 150)]
SORTED = [(55, 85), (90, 95), (150, 85), (185, 95)]
RADIUS = 11


def colour_at(x, y, step):
    items = SORTED if step == 5 else LOOSE
    for (cx, cy), colour in zip(items, ITEMS):
        if abs(x - cx) <= RADIUS and abs(y - cy) <= RADIUS:
            if abs(x - cx) >= RADIUS - 1 or abs(y - cy) >= RADIUS - 1:
                return EDGE if step in (3, 5) else FAINT
            return colour if step in (3, 5) else FAINT
    if 20 <= x <= 220 and 10 <= y <= 28:
        return HEADING if step == 1 else FAINT
    for left, colour in ((20, POND), (128, FIELD)):
        if left <= x <= left + 92 and 45 <= y <= 125:
            if x in (left, left + 92) or y in (45, 125):
                return EDGE
            return colour if step in (2, 5) else FAINT
    return BACKGROUND if step == 4 else PAPER


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-containers-wizard.py OUTPUT_FOLDER")
    for step in range(1, 6):
        rows = []
        for y in range(HEIGHT):
            row = []
            for x in range(WIDTH):
                row.extend(colour_at(x, y, step) + (255,))
            rows.append(row)
        with open(os.path.join(sys.argv[1], "kontejner_%d.png" % step), "wb") as out:
            out.write(png(WIDTH, HEIGHT, rows))


if __name__ == "__main__":
    main()
