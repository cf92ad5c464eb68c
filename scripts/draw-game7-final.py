#!/usr/bin/env python3
"""Draws the final picture of the word-assembling game
(games/resources/images/game7/final.png), 320 x 240: a golden star with a
smile on a light blue round badge, shown after the last level of a game whose
author chose no final picture of their own. Only the standard library: the
PNG writer of pngsketch.py writes it.

    python3 scripts/draw-game7-final.py games/resources/images/game7/final.png
"""
import math

from pngsketch import draw_main

WIDTH, HEIGHT = 320, 240
SAMPLES = 3
NONE = (0.0, 0.0, 0.0, 0.0)
BADGE = (0.78, 0.90, 1.00, 1.0)
RIM = (0.20, 0.45, 0.80, 1.0)
STAR = (1.00, 0.80, 0.15, 1.0)
OUTLINE = (0.45, 0.30, 0.05, 1.0)
RAY = (1.00, 0.92, 0.55, 1.0)
CX, CY = 160, 120


def star_radius(angle):
    # A five-pointed star: the radius swings between the points and the notches.
    t = (angle / (2 * math.pi / 5)) % 1.0
    return 45 + 45 * abs(1 - 2 * t)


def sample(x, y):
    dx, dy = x - CX, y - CY
    d = math.hypot(dx, dy)
    angle = math.atan2(dx, -dy) % (2 * math.pi)
    if d > 112:
        # Short rays around the badge.
        if d < 119 and int(angle / (math.pi / 12)) % 2 == 0:
            return RAY
        return NONE
    if d > 104:
        return RIM
    r = star_radius(angle)
    if d <= r - 3:
        # Two eyes and a smile on the star.
        for ex in (-14, 14):
            if math.hypot(dx - ex, dy + 8) <= 5:
                return OUTLINE
        if 6 <= dy <= 20 and abs(dx) <= 18:
            my = 8 + 10 * (1 - (dx / 18.0) ** 2)
            if abs(dy - my) <= 2.5:
                return OUTLINE
        return STAR
    if d <= r:
        return OUTLINE
    return BADGE


if __name__ == "__main__":
    draw_main("draw-game7-final.py", WIDTH, HEIGHT, sample, SAMPLES)
