#!/usr/bin/env python3
"""Draws the send button of test pages (resources/images/btn_send.png).

A green rounded button, 96 x 40 pixels on a transparent ground, with a light
rim and a white arrow pointing right into a white bar (the answers going off).
Only the standard library: the sampler (4 x 4 samples a pixel) and the PNG
writer of pngsketch.py draw it.

    python3 scripts/draw-send-button.py resources/images/btn_send.png
"""
import math

from pngsketch import draw_main

WIDTH = 96
HEIGHT = 40
SAMPLES = 4
CORNER = 10.0
RIM = 2.5
MARGIN = 1.5
# The arrow: a shaft and a head pointing right, with a bar it points at.
SHAFT = (26.0, 17.0, 56.0, 23.0)
HEAD = [(54.0, 10.0), (54.0, 30.0), (68.0, 20.0)]
BAR = (71.0, 10.0, 75.0, 30.0)


def inside_rect(x, y, rect):
    return rect[0] <= x <= rect[2] and rect[1] <= y <= rect[3]


def inside_triangle(x, y, triangle):
    (ax, ay), (bx, by), (cx, cy) = triangle
    d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
    d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
    d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def edge_distance(x, y):
    """How far inside the rounded rectangle the point is (negative: outside)."""
    left, top = MARGIN, MARGIN
    right, bottom = WIDTH - MARGIN, HEIGHT - MARGIN
    cx = min(max(x, left + CORNER), right - CORNER)
    cy = min(max(y, top + CORNER), bottom - CORNER)
    return CORNER - math.hypot(x - cx, y - cy)


def sample(x, y):
    """Colour (r, g, b, a) of one sample point, all 0..1."""
    d = edge_distance(x, y)
    if d < 0:
        return (0.0, 0.0, 0.0, 0.0)
    if inside_rect(x, y, SHAFT) or inside_triangle(x, y, HEAD) or inside_rect(x, y, BAR):
        return (1.0, 1.0, 1.0, 1.0)
    if d < RIM:
        return (0.90, 0.96, 0.90, 1.0)
    # Lighter at the top, darker at the bottom.
    t = y / HEIGHT
    top = (0.38, 0.76, 0.34)
    bottom = (0.10, 0.46, 0.16)
    return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3)) + (1.0,)


if __name__ == "__main__":
    draw_main("draw-send-button.py", WIDTH, HEIGHT, sample, SAMPLES)
