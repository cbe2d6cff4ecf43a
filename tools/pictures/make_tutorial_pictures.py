#!/usr/bin/env python3
"""Draws the pictures of the tutorial in docs/authoring.md and writes them as PNG files.

    tools/pictures/make_tutorial_pictures.py [DIRECTORY]   (default docs/tutorial)

Writes title.png, hall.png and garden.png (320 x 160, the picture area) and lamp.png
(24 x 32, the lamp's object picture). They are drawn as a paint program would leave them:
in colours near the engine's palette 1 (cyan, magenta, light grey on black) but not exactly
those, with soft edges, so that the tutorial shows `taletool png2pak --nearest` at work.
Round things are 1.2 times as wide in pixels as they are tall, for the 4:3 screen.
Python's standard library only.
"""

import os
import struct
import sys
import zlib

BLACK = (8, 6, 12)
CYAN = (20, 176, 168)
MAGENTA = (168, 12, 160)
GREY = (176, 172, 170)
EDGE = (90, 90, 96)  # a soft edge between grey and black
ASPECT = 1.2


class Canvas:
    def __init__(self, width, height, colour=BLACK):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                self.pixels[y][x] = colour

    def disc(self, cx, cy, r, colour, edge=None):
        """A round disc r pixels wide either side, drawn 1.2 times lower for the tall pixels."""
        ry = r / ASPECT
        for y in range(self.height):
            for x in range(self.width):
                d = ((x - cx) / r) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1.0:
                    self.pixels[y][x] = colour
                elif edge and d <= 1.15:
                    self.pixels[y][x] = edge

    def write(self, path):
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) +
                      chunk(b"IEND", b""))


def title():
    c = Canvas(320, 160)
    c.disc(160, 70, 60, MAGENTA, EDGE)  # a rose seen from above
    c.disc(160, 70, 40, CYAN)
    c.disc(160, 70, 20, GREY, EDGE)
    c.rect(0, 140, 319, 159, CYAN)
    return c


def hall():
    c = Canvas(320, 160)
    c.rect(20, 10, 299, 130, MAGENTA)  # the walls
    c.rect(130, 40, 190, 130, BLACK)  # the door to the north, open on the dark
    c.rect(136, 46, 184, 126, CYAN)  # the garden seen through it
    c.rect(0, 131, 319, 159, GREY)  # the floor
    c.rect(200, 112, 223, 143, BLACK)  # where the lamp stands, left dark for its picture
    return c


def garden():
    c = Canvas(320, 160)
    c.rect(0, 20, 319, 50, GREY)  # the wall round the garden
    c.rect(0, 51, 319, 159, CYAN)  # the lawn
    for x in (60, 150, 250):
        c.disc(x, 90, 18, MAGENTA, EDGE)  # flower beds
    c.rect(190, 108, 227, 147, BLACK)  # the path where the lamp may stand
    return c


def lamp():
    c = Canvas(24, 32)
    c.disc(12, 8, 4, GREY, EDGE)  # the flame
    c.rect(8, 13, 15, 15, MAGENTA)
    c.disc(12, 22, 9, CYAN)  # the glass
    c.rect(4, 29, 19, 31, MAGENTA)  # the foot
    return c


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "tutorial")
    for name, canvas in (("title", title()), ("hall", hall()), ("garden", garden()), ("lamp", lamp())):
        canvas.write(os.path.join(directory, name + ".png"))


if __name__ == "__main__":
    main()
