#!/usr/bin/env python3
"""Draws talework's icon: a screen showing the sample adventure's first room (the cottage
in its meadow, in the four colours of the game's pictures) above the text window's prompt.

Writes the SVG and the PNGs of every size from one list of shapes, so they always agree:

    tools/icon/make_icon.py data/icons

With --check instead, it writes nothing and fails unless the files in the directory are
what it would write (the test suite runs this):

    tools/icon/make_icon.py --check data/icons

Only Python's standard library is needed. The PNGs are drawn with 4 x 4 samples a pixel.
"""

import math
import os
import struct
import sys
import zlib

NAME = "io.github.talework.Talework"
SIZES = (16, 24, 32, 48, 64, 128, 256)
UNITS = 256  # the shapes are drawn on a 256 x 256 grid
SAMPLES = 4  # samples a pixel, each way

# The colours of the pictures' palette 1 on a black background, and the case around them.
CASE = "#3b3b4a"
BEZEL = "#26262f"
BLACK = "#000000"
CYAN = "#00aaaa"
MAGENTA = "#aa00aa"
GREY = "#aaaaaa"
WHITE = "#ffffff"

# (kind, colour, geometry): "rect" is x, y, width, height, corner radius; "poly" a list of
# points; "circle" centre x, y and radius. Later shapes are drawn over earlier ones.
SHAPES = [
    ("rect", BEZEL, (16, 24, 224, 212, 28)),
    ("rect", CASE, (16, 24, 224, 200, 28)),
    ("rect", BLACK, (32, 40, 192, 160, 10)),
    ("circle", GREY, (68, 68, 12)),
    ("rect", CYAN, (32, 128, 192, 24, 0)),
    ("rect", MAGENTA, (156, 60, 14, 32, 0)),
    ("rect", GREY, (96, 96, 80, 48, 0)),
    ("poly", MAGENTA, [(82, 102), (136, 58), (190, 102)]),
    ("rect", BLACK, (128, 112, 22, 32, 0)),
    ("rect", BLACK, (104, 108, 16, 16, 0)),
    ("poly", WHITE, [(44, 164), (64, 176), (44, 188), (44, 180), (52, 176), (44, 172)]),
    ("rect", WHITE, (72, 180, 18, 8, 0)),
]


def rounded_rect(x, y, w, h, r, steps=12):
    """The outline of a rectangle with rounded corners, as points."""
    if r == 0:
        return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    points = []
    for cx, cy, start in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90),
                          (x + r, y + r, 180)):
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def circle(cx, cy, r, steps=48):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def outline(kind, geometry):
    if kind == "rect":
        return rounded_rect(*geometry)
    if kind == "circle":
        return circle(*geometry)
    return geometry


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def spans(points, y):
    """The x ranges a polygon covers on the horizontal line y (even-odd rule)."""
    xs = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 <= y < y1) or (y1 <= y < y0):
            xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    xs.sort()
    return list(zip(xs[0::2], xs[1::2]))


def render(size):
    """The icon at size x size pixels, as rows of RGBA bytes."""
    fine = size * SAMPLES
    scale = UNITS / fine
    shapes = [(rgb(colour), outline(kind, geometry)) for kind, colour, geometry in SHAPES]
    sums = [[0, 0, 0, 0] for _ in range(size * size)]
    for row in range(fine):
        y = (row + 0.5) * scale
        line = [None] * fine
        for colour, points in shapes:
            for left, right in spans(points, y):
                first = max(0, math.ceil(left / scale - 0.5))
                last = min(fine, math.ceil(right / scale - 0.5))
                if last > first:
                    line[first:last] = [colour] * (last - first)
        base = (row // SAMPLES) * size
        for column, colour in enumerate(line):
            if colour is not None:
                s = sums[base + column // SAMPLES]
                s[0] += colour[0]
                s[1] += colour[1]
                s[2] += colour[2]
                s[3] += 1
    rows = []
    full = SAMPLES * SAMPLES
    for y in range(size):
        row = bytearray()
        for s in sums[y * size:(y + 1) * size]:
            n = s[3]
            if n == 0:
                row += b"\0\0\0\0"
            else:
                row += bytes((round(s[0] / n), round(s[1] / n), round(s[2] / n), round(255 * n / full)))
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    height, width = len(rows), len(rows[0]) // 4
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_rows(data):
    """The RGBA rows of a PNG this script wrote (8-bit RGBA, no filters), or None."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    at, size, packed = 8, None, b""
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    if size is None:
        return None
    width, height = size
    raw = zlib.decompress(packed)
    stride = width * 4 + 1
    if len(raw) != stride * height or any(raw[y * stride] != 0 for y in range(height)):
        return None
    return [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


def check(directory):
    """The names of the files in `directory` that differ from what this script draws."""
    stale = []
    try:
        with open(os.path.join(directory, NAME + ".svg"), encoding="utf-8") as f:
            if f.read() != svg():
                stale.append(NAME + ".svg")
    except OSError:
        stale.append(NAME + ".svg")
    for size in SIZES:
        name = "%s-%d.png" % (NAME, size)
        try:
            with open(os.path.join(directory, name), "rb") as f:
                if png_rows(f.read()) != render(size):
                    stale.append(name)
        except OSError:
            stale.append(name)
    return stale


def number(value):
    return ("%.2f" % value).rstrip("0").rstrip(".")


def svg():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- talework\'s icon, drawn by tools/icon/make_icon.py. Copyright the talework authors, MIT licence. -->',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' %
             (UNITS, UNITS, UNITS, UNITS)]
    for kind, colour, geometry in SHAPES:
        if kind == "rect":
            x, y, w, h, r = geometry
            corner = ' rx="%d"' % r if r else ""
            lines.append('  <rect x="%d" y="%d" width="%d" height="%d"%s fill="%s"/>' % (x, y, w, h, corner, colour))
        elif kind == "circle":
            lines.append('  <circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (*geometry, colour))
        else:
            points = " ".join("%s,%s" % (number(x), number(y)) for x, y in geometry)
            lines.append('  <polygon points="%s" fill="%s"/>' % (points, colour))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        stale = check(sys.argv[2])
        if stale:
            sys.exit("make_icon.py: not what the script draws (run it again): " + ", ".join(stale))
        return
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py [--check] DIRECTORY")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, NAME + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    for size in SIZES:
        with open(os.path.join(out, "%s-%d.png" % (NAME, size)), "wb") as f:
            f.write(png(render(size)))


if __name__ == "__main__":
    main()
