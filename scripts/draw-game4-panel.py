#!/usr/bin/env python3
"""Draws the play, pause and stop pictures of the reading game's panel
(resources/images/game4/play.png, pause.png and stop.png).

Each is a dark shape on a transparent ground, 64 x 64 pixels: a triangle
pointing right, two upright bars, a square with rounded corners. The game
tints the dark parts (grey at rest, green for pause while paused), so the
shapes are near black. Only the standard library: every pixel is sampled
4 x 4 times for smooth edges and the PNG is written by hand
(scripts/pngsketch.py).

    python3 scripts/draw-game4-panel.py resources/images/game4
"""

from pngsketch import draw_steps_main, in_rounded_box

SIZE = 64
SAMPLES = 4
INK = (0.08, 0.08, 0.08, 1.0)
NONE = (0.0, 0.0, 0.0, 0.0)
# The triangle: its centroid a little right of the centre, so it looks centred.
TRIANGLE = [(20.0, 14.0), (20.0, 50.0), (50.0, 32.0)]


def inside_triangle(x, y):
    (ax, ay), (bx, by), (cx, cy) = TRIANGLE
    d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
    d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
    d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def play(x, y):
    return INK if inside_triangle(x, y) else NONE


def pause(x, y):
    if in_rounded_box(x, y, 17.0, 14.0, 28.0, 50.0, 2.0) or in_rounded_box(x, y, 36.0, 14.0, 47.0, 50.0, 2.0):
        return INK
    return NONE


def stop(x, y):
    return INK if in_rounded_box(x, y, 16.0, 16.0, 48.0, 48.0, 4.0) else NONE


SHAPES = {"play": play, "pause": pause, "stop": stop}

if __name__ == "__main__":
    draw_steps_main("draw-game4-panel.py", "%s.png", ["play", "pause", "stop"], SIZE, SIZE,
                    lambda name: SHAPES[name], SAMPLES)
