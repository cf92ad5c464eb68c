#!/usr/bin/env python3
"""Draws the compass button of the geometry tool bar (resources/images/compass.png).

A pair of compasses opened a little, 32 x 32 pixels on a transparent ground: a
black head with its grip, a grey needle leg with a dark point on the left and a
grey pencil leg with a black lead on the right. Only the standard library:
the sampler (4 x 4 samples a pixel) and the PNG writer of pngsketch.py
draw it.

    python3 scripts/draw-compass-icon.py resources/images/compass.png
"""
import math

from pngsketch import draw_main

SIZE = 32
SAMPLES = 4
HINGE = (16.0, 8.0)
NEEDLE_FOOT = (8.5, 27.0)
PENCIL_FOOT = (23.5, 27.0)
LEAD_START = 0.72  # where the lead begins along the pencil leg

DARK = (0.15, 0.15, 0.15)
GREY = (0.78, 0.78, 0.80)
BLACK = (0.0, 0.0, 0.0)


def along(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def segment_distance(x, y, a, b):
    """Distance of (x, y) from the segment a-b and where along it the foot lies."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = ((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(x - a[0] - t * dx, y - a[1] - t * dy), t


def leg(x, y, foot, point_end, lead):
    """Colour of a leg at the point, or None outside it."""
    # The point: a thin dark spike below the foot.
    d, _ = segment_distance(x, y, foot, point_end)
    if d <= 0.7:
        return DARK
    d, t = segment_distance(x, y, HINGE, foot)
    if d > 2.1:
        return None
    if d > 1.2:
        return DARK
    if lead and t >= LEAD_START:
        return BLACK
    return GREY


def sample(x, y):
    """Colour (r, g, b, a) of one sample point, all 0..1."""
    # The grip on top of the head.
    if abs(x - HINGE[0]) <= 1.2 and 1.0 <= y <= HINGE[1]:
        return BLACK + (1.0,)
    # The head over the legs.
    d = math.hypot(x - HINGE[0], y - HINGE[1])
    if d <= 3.6:
        # A light spot: the screw of the hinge.
        return ((0.85, 0.85, 0.85) if d <= 1.1 else BLACK) + (1.0,)
    for foot, lead in ((NEEDLE_FOOT, False), (PENCIL_FOOT, True)):
        colour = leg(x, y, foot, along(HINGE, foot, 1.16), lead)
        if colour:
            return colour + (1.0,)
    return (0.0, 0.0, 0.0, 0.0)


if __name__ == "__main__":
    draw_main("draw-compass-icon.py", SIZE, SIZE, sample, SAMPLES)
