#!/usr/bin/env python3
"""Draws the account pictures of the sign-in chooser and the layers menu.

    python3 scripts/draw-account-icons.py KIND OUTPUT.png

KIND is one of:
  teacher  48 x 48, a person in blue with a white collar and a pointer beside
  student  48 x 48, a person in orange under a square school cap
  admin    48 x 48, a person in dark red with a golden key before the chest
  layer_green, layer_red  32 x 32, three stacked sheets as in layer_blue.png
  back     64 x 64, a grey arrow pointing to the left (the chooser mirrors it
           for "further")
Only the standard library: the sampler and the PNG writer of pngsketch.py.
"""

import sys

from pngsketch import draw_main, in_rounded_box

CLEAR = (0.0, 0.0, 0.0, 0.0)


def person(x, y, colour):
    """A head and shoulders on a 48 x 48 ground, as anonym.png stands."""
    if (x - 24.0) ** 2 + (y - 16.0) ** 2 <= 8.0 ** 2:
        return colour + (1.0,)
    if y >= 27.0 and y <= 44.0:
        # The shoulders: the upper half of an ellipse.
        if ((x - 24.0) / 16.0) ** 2 + ((y - 44.0) / 17.0) ** 2 <= 1.0:
            return colour + (1.0,)
    return None


def teacher(x, y):
    if 37.0 <= x <= 39.0 and 8.0 <= y <= 40.0 and abs(x - 38.0 - (y - 24.0) * 0.05) <= 1.2:
        return (0.35, 0.25, 0.15, 1.0)
    if 27.0 <= y <= 33.0 and abs(x - 24.0) <= (33.0 - y) * 0.7:
        return (1.0, 1.0, 1.0, 1.0)
    return person(x, y, (0.16, 0.42, 0.72)) or CLEAR


def student(x, y):
    # The cap: a flat square board and its band.
    if abs(y - 8.0) <= 1.6 and abs(x - 24.0) <= 13.0 - abs(y - 8.0):
        return (0.15, 0.15, 0.18, 1.0)
    if 8.0 <= y <= 12.0 and abs(x - 24.0) <= 7.0:
        return (0.15, 0.15, 0.18, 1.0)
    if 36.5 <= x <= 38.0 and 8.0 <= y <= 16.0:
        return (0.95, 0.75, 0.15, 1.0)
    return person(x, y, (0.93, 0.52, 0.12)) or CLEAR


def admin(x, y):
    gold = (0.95, 0.75, 0.15, 1.0)
    # The key: a ring and a shaft with two teeth.
    ring = (x - 18.0) ** 2 + (y - 36.0) ** 2
    if 2.0 ** 2 <= ring <= 4.5 ** 2:
        return gold
    if 22.0 <= x <= 34.0 and 35.0 <= y <= 37.5:
        return gold
    if (28.0 <= x <= 29.5 or 31.5 <= x <= 33.0) and 37.5 <= y <= 40.5:
        return gold
    return person(x, y, (0.62, 0.12, 0.14)) or CLEAR


def layers(colour, edge):
    def sample(x, y):
        for top in (19.0, 13.0, 7.0):
            # A sheet seen at a slant: a rhombus 24 wide and 10 high.
            if abs(x - 16.0) / 12.0 + abs(y - (top + 5.0)) / 5.0 <= 1.0:
                if abs(x - 16.0) / 12.0 + abs(y - (top + 5.0)) / 5.0 >= 0.82:
                    return edge + (1.0,)
                return colour + (1.0,)
        return CLEAR
    return sample


def back(x, y):
    grey = (0.43, 0.43, 0.43, 1.0)
    # The head of the arrow and its shaft.
    if 14.0 <= x <= 34.0 and abs(y - 32.0) <= (x - 14.0) * 0.9 and abs(y - 32.0) <= 18.0:
        return grey
    if in_rounded_box(x, y, 30.0, 28.0, 50.0, 36.0, 2.0):
        return grey
    return CLEAR


KINDS = {
    "teacher": (48, teacher),
    "student": (48, student),
    "admin": (48, admin),
    "layer_green": (32, layers((0.40, 0.78, 0.35), (0.18, 0.50, 0.15))),
    "layer_red": (32, layers((0.90, 0.38, 0.35), (0.62, 0.15, 0.12))),
    "back": (64, back),
}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in KINDS:
        sys.exit("usage: draw-account-icons.py %s OUTPUT.png" % "|".join(KINDS))
    size, sample = KINDS[sys.argv[1]]
    kind = sys.argv.pop(1)
    draw_main("draw-account-icons.py " + kind, size, size, sample, 4)
