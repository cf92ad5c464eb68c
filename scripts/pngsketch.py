"""The PNG writer and the sampling of the program's drawn pictures.

The draw-*.py scripts describe a picture as a function of a point that returns
straight RGBA in 0..1; this module samples every pixel SAMPLES x SAMPLES times
for smooth edges and writes the PNG by hand, with the standard library only.
"""
import os
import struct
import sys
import zlib


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def pixel(sample, samples, px, py):
    r = g = b = a = 0.0
    for sy in range(samples):
        for sx in range(samples):
            cr, cg, cb, ca = sample(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples)
            r += cr * ca
            g += cg * ca
            b += cb * ca
            a += ca
    n = samples * samples
    if a == 0.0:
        return (0, 0, 0, 0)
    # Straight (not premultiplied) colour, as PNG keeps it.
    return (round(255 * r / a), round(255 * g / a), round(255 * b / a), round(255 * a / n))


def text_dot(glyphs, text, x, y, left, top, scale):
    """Whether the point lies on a dot of the text written from (left, top) in
    the bitmap glyphs (rows of "#" and "."), each dot scale pixels square and
    one empty column between the characters."""
    advance = 0
    for char in text:
        rows = glyphs[char]
        dx = int((x - left - advance) // scale)
        dy = int((y - top) // scale)
        if 0 <= dy < len(rows) and 0 <= dx < len(rows[dy]) and rows[dy][dx] == "#":
            return True
        advance += (len(rows[0]) + 1) * scale
    return False


def draw_main(script, width, height, sample, samples):
    """The command line of a draw script: one argument, the PNG to write."""
    if len(sys.argv) != 2:
        sys.exit("usage: %s OUTPUT.png" % script)
    rows = [[c for x in range(width) for c in pixel(sample, samples, x, y)] for y in range(height)]
    with open(sys.argv[1], "wb") as out:
        out.write(png(width, height, rows))


def in_rounded_box(x, y, left, top, right, bottom, radius=0.0):
    """Whether the point lies inside the box whose corners are rounded by radius."""
    if x < left or x >= right or y < top or y >= bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def draw_steps_main(script, pattern, steps, width, height, sampler, samples):
    """The command line of a script that draws a wizard's step pictures: one
    argument, the folder; sampler(step) gives each step's sample function and
    pattern % step its file name."""
    if len(sys.argv) != 2:
        sys.exit("usage: %s OUTPUT_FOLDER" % script)
    os.makedirs(sys.argv[1], exist_ok=True)
    for step in steps:
        sample = sampler(step)
        rows = [[c for x in range(width) for c in pixel(sample, samples, x, y)] for y in range(height)]
        with open(os.path.join(sys.argv[1], pattern % step), "wb") as out:
            out.write(png(width, height, rows))


def draw_pictures_main(script, pictures, samples):
    """The command line of a script that draws several pictures into one
    folder: one argument, the folder; pictures lists (file name, width,
    height, sample function)."""
    if len(sys.argv) != 2:
        sys.exit("usage: %s FOLDER" % script)
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, width, height, sample in pictures:
        rows = [[c for x in range(width) for c in pixel(sample, samples, x, y)] for y in range(height)]
        with open(os.path.join(sys.argv[1], name), "wb") as out:
            out.write(png(width, height, rows))
