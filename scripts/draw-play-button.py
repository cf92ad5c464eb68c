#!/usr/bin/env python3
"""Draws the program's big play button (resources/images/play_big.png).

A round green button with a light rim and a white triangle pointing right, on
a transparent ground, 128 x 128 pixels. Only the standard library: every pixel
is sampled 4 x 4 times for smooth edges and the PNG is written by hand
(scripts/pngsketch.py).

    python3 scripts/draw-play-button.py resources/images/play_big.png
"""
import math

from pngsketch import draw_main

SIZE = 128
SAMPLES = 4
CENTRE = SIZE / 2.0
RADIUS = 60.0
RIM = 5.0
# The triangle: its centroid sits a little right of the centre, so it looks centred.
TRIANGLE = [(48.0, 34.0), (48.0, 94.0), (98.0, 64.0)]


def inside_triangle(x, y):
    (ax, ay), (bx, by), (cx, cy) = TRIANGLE
    d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
    d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
    d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def sample(x, y):
    """Colour (r, g, b, a) of one sample point, all 0..1."""
    d = math.hypot(x - CENTRE, y - CENTRE)
    if d > RADIUS:
        # A soft shadow below and to the right of the button.
        s = math.hypot(x - CENTRE - 2.0, y - CENTRE - 3.0)
        if s <= RADIUS + 1.0:
            return (0.0, 0.0, 0.0, 0.25 * (1.0 - max(0.0, s - RADIUS + 3.0) / 4.0))
        return (0.0, 0.0, 0.0, 0.0)
    if inside_triangle(x, y):
        return (1.0, 1.0, 1.0, 1.0)
    if d > RADIUS - RIM:
        return (0.93, 0.97, 0.93, 1.0)
    # Lighter at the top left, darker at the bottom right.
    t = ((x - CENTRE) + (y - CENTRE)) / (2.0 * RADIUS) * 0.5 + 0.5
    top = (0.40, 0.78, 0.36)
    bottom = (0.10, 0.48, 0.16)
    return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3)) + (1.0,)


if __name__ == "__main__":
    draw_main("draw-play-button.py", SIZE, SIZE, sample, SAMPLES)
