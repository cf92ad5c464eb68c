#!/usr/bin/env python3
"""Draws the information mark beside FAQ links (resources/images/info.png).

A blue disc with a white "i" (a dot over a rounded stem), 64 x 64 pixels on a
transparent ground; the dialogs scale it to their icon size. Only the standard
library: the sampler (4 x 4 samples a pixel) and the PNG writer of
pngsketch.py draw it.

    python3 scripts/draw-info-icon.py resources/images/info.png
"""

from pngsketch import draw_main, in_rounded_box

SIZE = 64
SAMPLES = 4
BLUE = (30 / 255.0, 110 / 255.0, 210 / 255.0)
WHITE = (1.0, 1.0, 1.0)


def sample(x, y):
    """Colour (r, g, b, a) of one sample point, all 0..1."""
    c = SIZE / 2.0
    if (x - c) ** 2 + (y - c) ** 2 > (c - 0.5) ** 2:
        return (0.0, 0.0, 0.0, 0.0)
    w = SIZE * 0.16
    dot = w * 0.6
    if (x - c) ** 2 + (y - (SIZE * 0.18 + dot)) ** 2 <= dot ** 2:
        return WHITE + (1.0,)
    if in_rounded_box(x, y, c - w / 2, SIZE * 0.40, c + w / 2, SIZE * 0.82, w / 3):
        return WHITE + (1.0,)
    return BLUE + (1.0,)


if __name__ == "__main__":
    draw_main("draw-info-icon.py", SIZE, SIZE, sample, SAMPLES)
