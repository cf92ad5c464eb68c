#!/usr/bin/env python3
"""Draws the two step pictures of the animated fill-in wizard
(resources/images/wizard/tmpl17/animovane_doplnovani_1.png and _2.png).

A sentence of grey word bars with one empty gap, 240 x 180 pixels: the first
picture shows the heading and task box above the sentence, the second three
rounded choice boxes floating under the sentence, with motion strokes beside
them. Drawn with pngsketch.py's sampling and PNG writer (standard library
only).

    python3 scripts/draw-animfill-wizard.py resources/images/wizard/tmpl17
"""
from pngsketch import draw_steps_main, in_rounded_box as in_box

# Colours of the sketch, red, green and blue in 0..1.
WORD, HEADING = (0.35, 0.38, 0.45), (0.20, 0.30, 0.55)
GAP_EDGE, GAP_FILL = (0.85, 0.20, 0.20), (1.0, 0.93, 0.93)
TASK_BOX, TASK_EDGE, TASK_TEXT = (1.0, 1.0, 1.0), (0.70, 0.72, 0.78), (0.45, 0.50, 0.60)
MOTION, PAPER = (0.60, 0.62, 0.68), (0.96, 0.96, 0.94)
CHOICES = [  # left, top, fill, edge
    (22, 120, (1.0, 0.85, 0.45), (0.80, 0.60, 0.15)),
    (92, 134, (0.62, 0.85, 0.98), (0.25, 0.50, 0.75)),
    (162, 118, (0.70, 0.90, 0.62), (0.35, 0.60, 0.30)),
]
CHOICE_W, CHOICE_H = 56, 24


def sentence(x, y, top):
    """Two lines of word bars, the gap in the first line, or None."""
    words = [[(20, 54), (62, 86), (158, 210)], [(20, 70), (78, 120), (128, 178), (186, 216)]]
    gap = (94, 150)
    for line, spans in enumerate(words):
        line_top = top + line * 22
        for left, right in spans:
            if in_box(x, y, left, line_top + 4, right, line_top + 12, 3):
                return WORD
    left, right = gap
    if in_box(x, y, left, top - 2, right, top + 17, 3):
        if not in_box(x, y, left + 1.5, top - 0.5, right - 1.5, top + 15.5, 2):
            # A dashed edge.
            along = x if abs(y - (top - 1)) < 2 or abs(y - (top + 16)) < 2 else y
            return GAP_EDGE if int(along // 4) % 2 == 0 else GAP_FILL
        return GAP_FILL
    return None


def task(x, y):
    """The heading and the task box, or None."""
    if in_box(x, y, 60, 14, 180, 26, 4):
        return HEADING
    if not in_box(x, y, 20, 36, 220, 64, 6):
        return None
    if not in_box(x, y, 21.5, 37.5, 218.5, 62.5, 5):
        return TASK_EDGE
    if in_box(x, y, 34, 46, 180, 53, 2):
        return TASK_TEXT
    return TASK_BOX


def choices(x, y):
    """The floating choice boxes with their motion strokes, or None."""
    for left, top, fill, edge in CHOICES:
        right, bottom = left + CHOICE_W, top + CHOICE_H
        if in_box(x, y, left, top, right, bottom, 8):
            if not in_box(x, y, left + 1.5, top + 1.5, right - 1.5, bottom - 1.5, 7):
                return edge
            if in_box(x, y, left + 12, top + 9, right - 12, top + 15, 2):
                return edge
            return fill
        # Two short strokes on each side: the box swings to and fro.
        for side in (left - 5, right + 3):
            for dy in (6, 12, 18):
                if abs(x - side) <= 1.0 and abs(y - (top + dy)) <= 2.0:
                    return MOTION
    return None


def sampler(step):
    def sample(x, y):
        colour = None
        if step == 1:
            colour = task(x, y)
            if colour is None:
                colour = sentence(x, y, 92)
        else:
            colour = sentence(x, y, 40)
            if colour is None:
                colour = choices(x, y)
        return (colour or PAPER) + (1.0,)
    return sample


def main():
    draw_steps_main("draw-animfill-wizard.py", "animovane_doplnovani_%d.png", (1, 2), 240, 180, sampler, 4)


if __name__ == "__main__":
    main()
