#!/usr/bin/env python3
"""Draws the button that hides a container of the containers exercise
(resources/images/invisible.png).

An eye, 24 x 24 pixels on a transparent ground: a dark almond outline around a
dark pupil, struck through by a red line from the top right to the bottom
left. Only the standard library: the sampler (4 x 4 samples a pixel) and the
PNG writer of pngsketch.py draw it.

    python3 scripts/draw-invisible-icon.py resources/images/invisible.png
"""
import math

from pngsketch import draw_main

SIZE = 24
SAMPLES = 4
DARK = (0.15, 0.17, 0.20)
RED = (0.85, 0.10, 0.10)


def eye_edge(x, y):
    """Distance-like value of the almond: 0 on its outline, below 0 inside."""
    dx = (x - 12.0) / 10.0
    # Two arcs meeting at the corners of the eye.
    half = 5.5 * (1.0 - dx * dx)
    if abs(dx) > 1.0:
        return 1.0
    return abs(y - 12.0) - half


def sample(x, y, struck=True):
    """Colour (r, g, b, a) of one sample point, all 0..1; without the stroke
    it is the open eye of draw-visible-icon.py."""
    # The stroke across the eye.
    d = abs((x - 3.0) + (y - 21.0)) / math.sqrt(2.0)
    if struck and d <= 1.3 and 2.0 <= x <= 22.0:
        return RED + (1.0,)
    edge = eye_edge(x, y)
    if -1.4 <= edge <= 0.0:
        return DARK + (1.0,)
    if math.hypot(x - 12.0, y - 12.0) <= 3.2:
        return DARK + (1.0,)
    if edge < 0.0:
        return (1.0, 1.0, 1.0, 1.0)
    return (0.0, 0.0, 0.0, 0.0)


if __name__ == "__main__":
    draw_main("draw-invisible-icon.py", SIZE, SIZE, sample, SAMPLES)
