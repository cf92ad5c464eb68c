#!/usr/bin/env python3
"""Draws the pictures of the car game (games/resources/images/game3/):

carTop.png          90 x 160, a red car seen from above, its front facing up:
                    rounded body, dark windscreen and rear window, four wheels
carPerspective.png  200 x 130, the same car seen from behind: body, rear
                    window, two tail lights, the number plate and two wheels
sign.png            400 x 300, a blue direction board with a white border on
                    two grey posts (the road draws it 3:4 over the road's width)
column.png          50 x 100, a white roadside column with a red band and a
                    reflector on a dark foot
All on a transparent background. Only the standard library: the PNG writer of
pngsketch.py writes them.

    python3 scripts/draw-game3-road.py games/resources/images/game3
"""
import os
import sys

from pngsketch import in_rounded_box, pixel, png

RED = (0.80, 0.10, 0.10, 1.0)
DARK_RED = (0.50, 0.05, 0.05, 1.0)
GLASS = (0.15, 0.20, 0.30, 1.0)
TYRE = (0.08, 0.08, 0.08, 1.0)
LIGHT = (1.0, 0.85, 0.20, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
BLUE = (0.10, 0.30, 0.75, 1.0)
GREY = (0.55, 0.55, 0.58, 1.0)
FOOT = (0.20, 0.20, 0.20, 1.0)
NONE = (0.0, 0.0, 0.0, 0.0)
SAMPLES = 3


def car_top(x, y):
    for wx, wy in ((2, 22), (74, 22), (2, 108), (74, 108)):
        if in_rounded_box(x, y, wx, wy, wx + 14, wy + 32, 4):
            return TYRE
    if not in_rounded_box(x, y, 8, 4, 82, 156, 22):
        return NONE
    if not in_rounded_box(x, y, 11, 7, 79, 153, 19):
        return DARK_RED
    if in_rounded_box(x, y, 18, 40, 72, 66, 8):
        return GLASS
    if in_rounded_box(x, y, 20, 118, 70, 136, 6):
        return GLASS
    if in_rounded_box(x, y, 16, 6, 28, 14, 3) or in_rounded_box(x, y, 62, 6, 74, 14, 3):
        return LIGHT
    return RED


def car_behind(x, y):
    for wx in (18, 150):
        if in_rounded_box(x, y, wx, 96, wx + 32, 130, 6):
            return TYRE
    if not in_rounded_box(x, y, 6, 10, 194, 112, 18):
        return NONE
    if not in_rounded_box(x, y, 9, 13, 191, 109, 15):
        return DARK_RED
    if in_rounded_box(x, y, 36, 18, 164, 50, 10):
        return GLASS
    if in_rounded_box(x, y, 16, 60, 48, 76, 4) or in_rounded_box(x, y, 152, 60, 184, 76, 4):
        return LIGHT
    if in_rounded_box(x, y, 74, 78, 126, 96, 3):
        return WHITE if not in_rounded_box(x, y, 76, 80, 124, 94, 2) else (0.92, 0.92, 0.92, 1.0)
    return RED


def sign(x, y):
    if in_rounded_box(x, y, 4, 4, 396, 180, 16):
        if in_rounded_box(x, y, 14, 14, 386, 170, 10):
            if 40 <= x < 360 and 86 <= y < 98:
                return WHITE
            if 320 <= x < 360 and abs(y - 92) < (360 - x) * 0.9 and x >= 330:
                return WHITE
            return BLUE
        return WHITE
    if 60 <= x < 80 or 320 <= x < 340:
        if 180 <= y < 300:
            return GREY
    return NONE


def column(x, y):
    if in_rounded_box(x, y, 6, 88, 44, 100, 3):
        return FOOT
    if in_rounded_box(x, y, 10, 2, 40, 90, 8):
        if 14 <= y < 30:
            return (0.85, 0.10, 0.10, 1.0)
        if in_rounded_box(x, y, 18, 18, 32, 26, 2):
            return LIGHT
        return WHITE
    return NONE


def write(folder, name, width, height, sample):
    rows = [[c for x in range(width) for c in pixel(sample, SAMPLES, x, y)] for y in range(height)]
    with open(os.path.join(folder, name), "wb") as out:
        out.write(png(width, height, rows))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-game3-road.py FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write(folder, "carTop.png", 90, 160, car_top)
    write(folder, "carPerspective.png", 200, 130, car_behind)
    write(folder, "sign.png", 400, 300, sign)
    write(folder, "column.png", 50, 100, column)


if __name__ == "__main__":
    main()
