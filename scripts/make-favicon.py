#!/usr/bin/env python3
"""Makes the icon the local server answers for /favicon.ico
(resources/images/favicon.ico): the program's own logo
(mainwindow/images/logo.png) as the one picture of an icon file, which holds
it as PNG. Only the standard library.

    python3 scripts/make-favicon.py mainwindow/images/logo.png resources/images/favicon.ico
"""

import struct
import sys


def png_size(data):
    """Width and height of a PNG from its header chunk."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main(source, target):
    with open(source, "rb") as f:
        png = f.read()
    width, height = png_size(png)
    if width > 256 or height > 256:
        raise ValueError("an icon picture is at most 256 pixels wide and high")
    # The directory: reserved 0, type 1 (icon), one picture; its entry gives
    # the size (0 stands for 256), no palette, one plane, 32 bits a pixel, the
    # length of the PNG and where it begins (after the 6 + 16 header bytes).
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(target, "wb") as f:
        f.write(header + entry + png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
