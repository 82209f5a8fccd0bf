#!/usr/bin/env python3
"""Draws the program's icon and writes it as a Windows icon file.

    tools/make_icon.py [OUT.ico]      (default: window/tickwell.ico)

The icon is a rising price line, white with a green end point, on a blue
rounded square.  It is drawn from the shapes below at each size Windows
asks a program for (16, 20, 24, 32, 48 and 64 pixels: the caption and the
taskbar at 100 % to 200 % display scale; 256 for the file browser's large
views, which scales it down for the sizes between), anti-aliased by
sampling every pixel 8 by 8 times.  Each is stored as a 32-bit image with
alpha, which every Windows from XP on reads; the 256-pixel one as PNG, as
Windows Vista and later read it, which keeps the file small (an
uncompressed one would take 264 KiB alone).

The build does not run this script: window/tickwell.ico is committed.  To
change the icon, edit the shapes here, run the script (from any folder)
and commit both files.  Only Python's standard library is needed.
"""

import argparse
import math
import pathlib
import struct
import zlib

SIZES = (16, 20, 24, 32, 48, 64, 256)
# The sizes stored as PNG; an icon directory writes 256 as 0.
PNG_SIZES = (256,)
SAMPLES = 8   # per pixel, in each direction

# The shapes, in a unit square with y pointing down.
SQUARE_INSET = 0.03        # of the rounded square, on every side
CORNER_RADIUS = 0.20
TOP_COLOUR = (0x2F, 0x86, 0xC0)      # the square's gradient, top to bottom
BOTTOM_COLOUR = (0x17, 0x4A, 0x7C)
LINE = ((0.16, 0.74), (0.38, 0.50), (0.55, 0.62), (0.80, 0.31))
LINE_WIDTH = 0.11
LINE_COLOUR = (0xFF, 0xFF, 0xFF)
DOT_RADIUS = 0.105         # the green point at the line's end
DOT_COLOUR = (0x63, 0xE0, 0x7E)


def in_square(x, y):
    """Is (x, y) inside the rounded square?"""
    low, high = SQUARE_INSET + CORNER_RADIUS, 1 - SQUARE_INSET - CORNER_RADIUS
    if not (SQUARE_INSET <= x <= 1 - SQUARE_INSET and SQUARE_INSET <= y <= 1 - SQUARE_INSET):
        return False
    cx, cy = min(max(x, low), high), min(max(y, low), high)
    return (x - cx) ** 2 + (y - cy) ** 2 <= CORNER_RADIUS ** 2


def segment_distance(x, y, a, b):
    """The distance from (x, y) to the segment from a to b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = ((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(x - a[0] - t * dx, y - a[1] - t * dy)


def colour_at(x, y):
    """The colour of the point (x, y), or None outside the icon."""
    if not in_square(x, y):
        return None
    end = LINE[-1]
    if math.hypot(x - end[0], y - end[1]) <= DOT_RADIUS:
        return DOT_COLOUR
    if any(segment_distance(x, y, a, b) <= LINE_WIDTH / 2 for a, b in zip(LINE, LINE[1:])):
        return LINE_COLOUR
    t = (y - SQUARE_INSET) / (1 - 2 * SQUARE_INSET)
    return tuple(round(top + (bottom - top) * t) for top, bottom in zip(TOP_COLOUR, BOTTOM_COLOUR))


def render(size):
    """Rows of (r, g, b, a) pixels, top row first, colours not premultiplied."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total, covered = [0, 0, 0], 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = colour_at((px + (sx + 0.5) / SAMPLES) / size,
                                       (py + (sy + 0.5) / SAMPLES) / size)
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += colour[i]
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(c / covered) for c in total) + (round(255 * covered / SAMPLES ** 2),))
        rows.append(row)
    return rows


def icon_image(size):
    """One icon image: a BITMAPINFOHEADER of twice the height (colour and
    mask), the BGRA pixels bottom row first, then the 1-bit mask (1 where
    the pixel is transparent), each mask row padded to 32 bits."""
    rows = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(struct.pack("<BBBB", b, g, r, a) for row in reversed(rows) for r, g, b, a in row)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(mask_row_bytes)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colour + mask


def png_chunk(kind, data):
    """One PNG chunk: its length, type, data and the CRC of type and data."""
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_image(size):
    """One icon image as a PNG file: 8-bit RGBA, colours not premultiplied,
    each row after a filter byte of 0 (none), top row first."""
    rows = render(size)
    raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", *pixel) for pixel in row) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))


def icon_file(sizes):
    """An .ico file: its header, one directory entry per image, the images.
    An entry's width and height are bytes, so 256 is written 0."""
    images = [png_image(size) if size in PNG_SIZES else icon_image(size) for size in sizes]
    offset = 6 + 16 * len(images)
    directory = b""
    for size, image in zip(sizes, images):
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return struct.pack("<HHH", 0, 1, len(images)) + directory + b"".join(images)


# The committed icon, found from this script's own place in the tree.
DEFAULT_OUT = pathlib.Path(__file__).resolve().parents[1] / "window" / "tickwell.ico"


def main():
    # The docstring is the help's head (its usage line too), so that an
    # error is the one line argparse writes after the usage.
    parser = argparse.ArgumentParser(usage=argparse.SUPPRESS, description=__doc__,
                                     epilog="example: tools/make_icon.py /tmp/tickwell.ico",
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out", nargs="?", default=str(DEFAULT_OUT),
                        help="where to write the icon (default: the committed window/tickwell.ico)")
    args = parser.parse_args()
    with open(args.out, "wb") as f:
        f.write(icon_file(SIZES))


if __name__ == "__main__":
    main()
