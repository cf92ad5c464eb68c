#!/usr/bin/env python3
"""Draws the delete button of the title index (resources/images/trash.png).

A waste bin, 48 x 48 pixels on a transparent ground: a dark lid with its handle
over a grey body that narrows towards the bottom, with three dark grooves.
Only the standard library: the sampler (4 x 4 samples a pixel) and the PNG
writer of pngsketch.py draw it.

    python3 scripts/draw-trash-icon.py resources/images/trash.png
"""

from pngsketch import draw_main

SIZE = 48
SAMPLES = 4
DARK = (0.20, 0.22, 0.25)
GREY = (0.62, 0.65, 0.70)


def sample(x, y):
    """Colour (r, g, b, a) of one sample point, all 0..1."""
    # The handle on the lid.
    if 18.0 <= x <= 30.0 and 5.0 <= y <= 10.0 and not (20.5 <= x <= 27.5 and y >= 7.5):
        return DARK + (1.0,)
    # The lid.
    if 8.0 <= x <= 40.0 and 10.0 <= y <= 14.0:
        return DARK + (1.0,)
    # The body narrows from 30 to 24 pixels.
    if 16.0 <= y <= 44.0:
        t = (y - 16.0) / 28.0
        half = 15.0 - 3.0 * t
        d = abs(x - 24.0)
        if d <= half:
            if d >= half - 1.5 or y >= 42.5:
                return DARK + (1.0,)
            for groove in (-6.0 + 1.2 * t, 0.0, 6.0 - 1.2 * t):
                if 20.0 <= y <= 40.0 and abs(x - 24.0 - groove) <= 0.9:
                    return DARK + (1.0,)
            return GREY + (1.0,)
    return (0.0, 0.0, 0.0, 0.0)


if __name__ == "__main__":
    draw_main("draw-trash-icon.py", SIZE, SIZE, sample, SAMPLES)
