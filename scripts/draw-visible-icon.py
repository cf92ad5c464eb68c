#!/usr/bin/env python3
"""Draws the "Ukázat ID" button of the code editor and the rich-text editor
(resources/images/visible.png): the eye of draw-invisible-icon.py, open, without
its red stroke.

    python3 scripts/draw-visible-icon.py resources/images/visible.png
"""
import os
import runpy

from pngsketch import draw_main

_eye = runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "draw-invisible-icon.py"),
                      run_name="draw_invisible_icon")

if __name__ == "__main__":
    draw_main("draw-visible-icon.py", _eye["SIZE"], _eye["SIZE"], lambda x, y: _eye["sample"](x, y, False),
              _eye["SAMPLES"])
