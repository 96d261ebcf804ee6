#!/usr/bin/env python3
"""Draws the skin engine's built-in pictures (resources/skin-builtin/).

usage: make-skin-builtin.py OUTPUT-FOLDER

  track.bmp      16 x 4   a lying track-bar groove: shadow above, light below
  trackvert.bmp  4 x 16   the same groove standing
  glyphs.bmp     64 x 16  four 16 x 16 glyphs in black on white (the mask
                          colour): check mark, bullet, submenu arrow, close cross
"""
import pathlib
import struct
import sys

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
# The groove's shades, outside to inside: shadow, dark, face, highlight.
GROOVE = [(146, 152, 164), (92, 98, 112), (214, 218, 226), (252, 252, 253)]


def bmp24(pixels):
    """pixels[y][x] = (r, g, b), row 0 at the top."""
    h, w = len(pixels), len(pixels[0])
    stride = (w * 3 + 3) & ~3
    rows = b""
    for row in reversed(pixels):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        rows += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + 40 + len(rows), 0, 0, 54) + header + rows


def track():
    # The ends of each row are one shade darker, so the 3-pixel caps read as ends.
    rows = []
    for y in range(4):
        rows.append([GROOVE[max(y - 1, 0)] if x in (0, 15) else GROOVE[y] for x in range(16)])
    return rows


def trackvert():
    t = track()
    return [[t[x][y] for x in range(4)] for y in range(16)]


def glyphs():
    img = [[WHITE] * 64 for _ in range(16)]

    def put(cell, x, y):
        if 0 <= x < 16 and 0 <= y < 16:
            img[y][cell * 16 + x] = BLACK

    # 0: check mark
    for x, y in ((4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5)):
        for d in range(3):
            put(0, x, y + d - 1)
    # 1: bullet
    for y in range(16):
        for x in range(16):
            if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 10:
                put(1, x, y)
    # 2: submenu arrow pointing right
    for i in range(4):
        for y in range(4 + i, 12 - i):
            put(2, 6 + i, y)
    # 3: close cross
    for i in range(8):
        for d in (0, 1):
            put(3, 4 + i + d, 4 + i)
            put(3, 11 - i + d, 4 + i)
    return img


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "track.bmp").write_bytes(bmp24(track()))
    (out / "trackvert.bmp").write_bytes(bmp24(trackvert()))
    (out / "glyphs.bmp").write_bytes(bmp24(glyphs()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
