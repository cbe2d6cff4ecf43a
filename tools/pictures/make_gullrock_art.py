#!/usr/bin/env python3
"""Draws the pictures of Gullrock as PNG files, the art sources of games/gullrock/art/.

    tools/pictures/make_gullrock_art.py [DIRECTORY]   (default games/gullrock/art)

The build does not run this script: it converts the committed PNGs with taletool png2pak,
as games/gullrock/art/pictures.txt lists them. Run it again after changing a drawing and
commit the PNGs. Python's standard library only.

Each picture is drawn with the pixel values 0 to 3 of the 320x200 four-colour screen and
written in the colours the screen shows them in: value 0 in the picture's background
colour, 1 to 3 in its palette (palette 0: green, red, brown; palette 1: cyan, magenta,
light grey). The screen's pixels are 1.2 times as tall as they are wide on a 4:3 display,
so a round thing is drawn 1.2 times wider in pixels than it is tall (`ellipse` with
`round_ry`). Big clear shapes only: the terminal shows the screen as blocks of 4x4 pixels.

Object pictures are cut from the room's picture with the object drawn into it, so their
rectangle matches the room around it; their corners are multiples of 4 across and of 2
down, as png2pak's --at needs.
"""

import math
import os
import struct
import sys
import zlib

W, H = 320, 160
BG, C1, C2, C3 = 0, 1, 2, 3

STANDARD = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
            0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
PALETTES = {0: (2, 4, 6), 1: (3, 5, 7)}
BLUE, BLACK = 1, 0
# Names for the palette values, per palette.
CYAN, MAGENTA, GREY = 1, 2, 3  # palette 1
GREEN, RED, BROWN = 1, 2, 3  # palette 0


def round_ry(rx):
    """The vertical radius in pixels of a circle whose horizontal radius is rx."""
    return max(1, int(round(rx / 1.2)))


class Canvas:
    def __init__(self, background, palette, width=W, height=H):
        self.background, self.palette = background, palette
        self.width, self.height = width, height
        self.px = [[BG] * width for _ in range(height)]

    def dot(self, x, y, v):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = v

    def rect(self, x0, y0, x1, y1, v):
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                self.px[y][x] = v

    def hline(self, x0, x1, y, v, thick=2):
        self.rect(x0, y, x1, y + thick - 1, v)

    def vline(self, x, y0, y1, v, thick=2):
        self.rect(x, y0, x + thick - 1, y1, v)

    def ellipse(self, cx, cy, rx, ry, v):
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - rx, cx + rx + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.dot(x, y, v)

    def disc(self, cx, cy, rx, v):
        """A disc that looks round on the 4:3 screen."""
        self.ellipse(cx, cy, rx, round_ry(rx), v)

    def polygon(self, pts, v):
        ys = [p[1] for p in pts]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            for (xa, ya), (xb, yb) in zip(pts, pts[1:] + pts[:1]):
                if ya != yb and min(ya, yb) <= y < max(ya, yb):
                    xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for xa, xb in zip(xs[::2], xs[1::2]):
                for x in range(int(math.ceil(xa)), int(math.floor(xb)) + 1):
                    self.dot(x, y, v)

    def line(self, x0, y0, x1, y1, v, thick=2):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            self.rect(x, y, x + thick - 1, y + thick - 1, v)

    def text(self, x, y, words, v, sx=1, sy=1):
        for ch in words:
            glyph = LETTERS.get(ch)
            if glyph:
                for gy, row in enumerate(glyph):
                    for gx, bit in enumerate(row):
                        if bit == "#":
                            self.rect(x + gx * sx, y + gy * sy, x + gx * sx + sx - 1, y + gy * sy + sy - 1, v)
            x += 6 * sx

    def crop(self, x0, y0, w, h):
        assert x0 % 4 == 0 and y0 % 2 == 0 and w % 4 == 0 and h % 2 == 0
        c = Canvas(self.background, self.palette, w, h)
        c.px = [row[x0:x0 + w] for row in self.px[y0:y0 + h]]
        return c

    def copy(self):
        return self.crop(0, 0, self.width, self.height)

    def png(self):
        colours = [STANDARD[self.background]] + [STANDARD[c] for c in PALETTES[self.palette]]
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for v in row:
                rgb = colours[v]
                raw += bytes(((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


LETTERS = {
    "G": [".####", "#....", "#....", "#.###", "#...#", "#...#", ".####"],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
}


# ---------------------------------------------------------------------------------------
# Shared pieces

def sea(c, top, v=CYAN, bottom=H - 1):
    """The sea from the line `top` down, with a few long waves of the background colour."""
    c.rect(0, top, W - 1, bottom, v)
    for k, y in enumerate(range(top + 6, bottom, 10)):
        for x in range((k * 37) % 60 - 60, W, 60):
            c.hline(x, x + 20 + (k % 3) * 6, y, BG)


def lighthouse(c, cx, base, height, width, band=MAGENTA, body=GREY, light=CYAN):
    """A tapering tower with bands, a gallery and a lantern top."""
    top_w = width * 2 // 3
    top = base - height
    c.polygon([(cx - width // 2, base), (cx + width // 2, base), (cx + top_w // 2, top), (cx - top_w // 2, top)], body)
    for k in range(1, 4):
        y = base - height * k // 4
        half = (width // 2) - ((width - top_w) // 2) * k // 4
        c.rect(cx - half, y - height // 14, cx + half, y, band)
    c.rect(cx - top_w // 2 - 4, top - 3, cx + top_w // 2 + 4, top, body)  # the gallery
    c.rect(cx - top_w // 3, top - height // 7, cx + top_w // 3, top - 4, light)  # the lamp room
    c.polygon([(cx - top_w // 3 - 2, top - height // 7), (cx + top_w // 3 + 2, top - height // 7),
               (cx, top - height // 7 - height // 10)], band)


def cottage(c, x0, base, w, h, door_open=True):
    c.rect(x0, base - h, x0 + w, base, GREY)
    c.polygon([(x0 - 8, base - h), (x0 + w + 8, base - h), (x0 + w // 2, base - h - h * 2 // 3)], MAGENTA)
    c.rect(x0 + w * 3 // 4 - 2, base - h - h // 2, x0 + w * 3 // 4 + 6, base - h - 6, MAGENTA)  # chimney
    c.rect(x0 + 8, base - h * 2 // 3, x0 + 8 + w // 4, base - h // 3, CYAN)  # window
    c.vline(x0 + 8 + w // 8, base - h * 2 // 3, base - h // 3, GREY)
    dx = x0 + w * 5 // 8
    c.rect(dx, base - h * 2 // 3, dx + w // 5, base, BG if door_open else MAGENTA)


def rock_wall(c, v, seed, x0, y0, x1, y1):
    """Boulders in outline over a filled rock face."""
    c.rect(x0, y0, x1, y1, v)
    state = seed
    for _ in range((x1 - x0) * (y1 - y0) // 900 + 1):
        state = (state * 1103515245 + 12345) % (1 << 31)
        x = x0 + state % max(1, x1 - x0)
        state = (state * 1103515245 + 12345) % (1 << 31)
        y = y0 + state % max(1, y1 - y0)
        r = 8 + state % 10
        c.ellipse(x, y, r, round_ry(r), BG)
        c.ellipse(x, y, r - 2, round_ry(r) - 2, v)


def gull_shape(c, cx, cy, s, body=GREY, beak=MAGENTA):
    """A gull sitting, facing left: body, head, beak, dark wing tips."""
    c.ellipse(cx, cy, 14 * s // 2, 7 * s // 2, body)
    c.disc(cx - 11 * s // 2, cy - 7 * s // 2, 5 * s // 2, body)
    c.polygon([(cx - 14 * s // 2, cy - 8 * s // 2), (cx - 22 * s // 2, cy - 6 * s // 2),
               (cx - 14 * s // 2, cy - 5 * s // 2)], beak)
    c.rect(cx - 12 * s // 2, cy - 9 * s // 2, cx - 11 * s // 2, cy - 8 * s // 2, BG)  # the eye
    c.polygon([(cx + 2 * s, cy - 2 * s), (cx + 13 * s // 2, cy - s), (cx + 10 * s, cy - 3 * s)], BG)


def nest_shape(c, cx, cy, rx, v, inner):
    c.ellipse(cx, cy, rx, round_ry(rx) // 2, v)
    c.ellipse(cx, cy - 2, rx - 8, max(2, round_ry(rx) // 2 - 4), inner)
    for k in range(-rx + 4, rx - 4, 8):
        c.line(cx + k, cy + 2, cx + k + 6, cy - 4, inner, 1)


def chest_closed(c, x0, y0, x1, y1, wood, band):
    c.rect(x0, y0, x1, y1, wood)
    c.ellipse((x0 + x1) // 2, y0, (x1 - x0) // 2, 10, wood)
    for x in (x0 + (x1 - x0) // 5, x1 - (x1 - x0) // 5 - 3):
        c.rect(x, y0 - 9, x + 3, y1, band)
    c.hline(x0, x1, y0, band, 3)
    c.rect((x0 + x1) // 2 - 5, y0 + 2, (x0 + x1) // 2 + 5, y0 + 12, band)


def chest_open(c, x0, y0, x1, y1, wood, band):
    c.rect(x0, y0, x1, y1, wood)
    c.rect(x0 + 4, y0 - 18, x1 - 4, y0 + 2, BG)  # the inside
    c.polygon([(x0, y0 - 2), (x1, y0 - 2), (x1 - 6, y0 - 34), (x0 + 6, y0 - 34)], wood)  # the lid, raised
    c.hline(x0 + 6, x1 - 6, y0 - 34, band, 3)
    for x in (x0 + (x1 - x0) // 5, x1 - (x1 - x0) // 5 - 3):
        c.rect(x, y0, x + 3, y1, band)
    c.hline(x0, x1, y0, band, 3)
    c.rect(x0 + 4, y0 - 4, x1 - 4, y0 - 2, BG)


# ---------------------------------------------------------------------------------------
# Rooms (outdoors: blue sky and palette 1; indoors and caves: black)

BOAT = (176, 96, 304, 134)  # the boat at the jetty: hull, with its inside from y 96 to 110
TREASURE_SLOTS = [(188, 94), (216, 94), (244, 94), (272, 94)]  # each 24x16, in the boat


def jetty():
    c = Canvas(BLUE, 1)
    c.ellipse(70, 30, 30, 12, GREY)  # clouds
    c.ellipse(96, 24, 22, 10, GREY)
    c.ellipse(250, 20, 26, 9, GREY)
    sea(c, 70)
    c.polygon([(210, 70), (240, 52), (290, 46), (319, 58), (319, 70)], GREY)  # the far headland
    lighthouse(c, 268, 50, 36, 10)
    # The jetty: planks running out from the left, on posts.
    c.polygon([(0, 118), (150, 96), (160, 104), (0, 142)], GREY)
    for k in range(0, 150, 14):
        c.line(k, 118 - k * 22 // 150, k + 8, 142 - k * 38 // 160, BG, 2)
    for x in (20, 60, 100, 140):
        c.rect(x, 140 - x * 38 // 160, x + 5, 159 - x * 30 // 160, MAGENTA)
    # The boat: a magenta hull, its dark inside, a thwart and oars.
    x0, y0, x1, y1 = BOAT
    c.polygon([(x0, y0), (x1, y0), (x1 - 18, y1), (x0 + 14, y1)], MAGENTA)
    c.rect(x0 + 8, y0, x1 - 8, y0 + 14, BG)
    c.hline(x0, x1, y0 + 16, GREY, 3)
    c.line(x0 + 20, y0 + 24, x0 - 20, y0 + 40, GREY, 3)  # an oar
    c.line(150, 104, x0 + 6, y0 + 10, GREY, 1)  # the mooring rope
    return c


def path():
    c = Canvas(BLUE, 1)
    c.ellipse(40, 18, 24, 9, GREY)
    c.ellipse(200, 14, 30, 8, GREY)
    sea(c, 86, CYAN, 110)
    c.polygon([(0, 100), (80, 78), (160, 84), (240, 74), (319, 92), (319, 159), (0, 159)], CYAN)  # the hill
    for k in range(8):  # tufts
        x, y = 20 + k * 40, 120 + (k * 13) % 30
        c.line(x, y, x - 4, y - 6, BG, 2)
        c.line(x + 4, y, x + 6, y - 7, BG, 2)
    lighthouse(c, 160, 84, 70, 18)
    cottage(c, 22, 96, 50, 24)
    c.polygon([(250, 80), (319, 70), (319, 100), (270, 96)], GREY)  # the cliffs to the east
    c.polygon([(120, 159), (200, 159), (168, 86), (156, 86)], GREY)  # the path
    c.polygon([(150, 110), (90, 100), (92, 96), (155, 102)], GREY)  # its branch to the cottage
    c.polygon([(175, 110), (260, 92), (262, 96), (180, 116)], GREY)  # and to the cliffs
    return c


def beach():
    c = Canvas(BLUE, 1)
    c.ellipse(60, 22, 28, 10, GREY)
    c.disc(140, 30, 14, GREY)  # the sun behind thin cloud
    sea(c, 72, CYAN, 118)
    c.polygon([(0, 118), (120, 104), (240, 112), (240, 159), (0, 159)], GREY)  # the shingle
    for k in range(24):
        x, y = (k * 47) % 230, 120 + (k * 29) % 36
        c.ellipse(x, y, 4, 2, MAGENTA)
    # The cliff to the east with the cave in its foot.
    c.polygon([(200, 159), (214, 40), (250, 0), (319, 0), (319, 159)], GREY)
    for k in range(5):
        c.line(230 + k * 18, 20 + k * 6, 222 + k * 20, 90 + k * 8, MAGENTA, 2)
    c.ellipse(268, 134, 34, 40, BG)
    c.rect(234, 134, 302, 159, BG)
    c.polygon([(234, 159), (302, 159), (290, 146), (246, 146)], CYAN)  # water in the mouth
    return c


def mouth():
    c = Canvas(BLACK, 0)
    c.rect(0, 0, W - 1, H - 1, BROWN)
    c.ellipse(160, 86, 90, 70, BG)  # the tunnel going in, pitch black
    c.rect(70, 86, 250, 159, BG)
    rock_wall(c, BROWN, 3, 0, 0, 60, 159)
    rock_wall(c, BROWN, 9, 262, 0, 319, 159)
    c.polygon([(0, 159), (60, 120), (120, 150), (200, 128), (260, 150), (319, 118), (319, 159)], BROWN)
    for x, y in ((40, 124), (100, 146), (210, 136), (290, 128), (20, 150)):  # weed
        for k in range(3):
            c.line(x + k * 6, y, x + k * 6 - 4 + k * 4, y - 18, GREEN, 2)
    for x, y in ((80, 150), (180, 140), (240, 152)):  # shells
        c.disc(x, y, 5, RED)
    return c


def tunnel():
    c = Canvas(BLACK, 0)
    c.polygon([(0, 0), (319, 0), (200, 56), (120, 56)], BROWN)
    c.polygon([(0, 0), (120, 56), (120, 110), (0, 159)], BROWN)
    c.polygon([(319, 0), (200, 56), (200, 110), (319, 159)], BROWN)
    c.polygon([(0, 159), (120, 110), (200, 110), (319, 159)], GREEN)  # the slimy floor, wet
    for k in range(6):  # ribs of rock
        c.line(20 + k * 16, 10 + k * 8, 20 + k * 16, 150 - k * 6, BG, 2)
        c.line(300 - k * 16, 10 + k * 8, 300 - k * 16, 150 - k * 6, BG, 2)
    for x in (40, 90, 230, 280):
        c.line(x, 20, x - 2, 60, GREEN, 2)
    return c


RUBY = (148, 124, 24, 16)


def ruby_on(c):
    x, y, w, h = RUBY
    cx, cy = x + w // 2, y + h // 2
    c.polygon([(cx - 8, cy - 3), (cx + 8, cy - 3), (cx, cy + 6)], RED)
    c.polygon([(cx - 8, cy - 3), (cx - 4, cy - 7), (cx + 4, cy - 7), (cx + 8, cy - 3)], RED)
    c.rect(cx - 3, cy - 5, cx, cy - 4, BROWN)  # the glint


CHEST = (196, 110, 288, 146)
CHEST_RECT = (192, 70, 100, 80)  # x, y, w, h: covers the chest open or shut
COMPASS_RECT = (224, 82, 40, 30)


def grotto():
    c = Canvas(BLACK, 0)
    c.rect(0, 0, W - 1, 20, BROWN)  # the vault, with stalactites hanging from it
    for k in range(12):
        x = k * 28 + 6
        c.polygon([(x, 20), (x + 18, 20), (x + 9, 34 + (k * 17) % 24)], BROWN)
    rock_wall(c, BROWN, 5, 0, 20, 44, 159)
    rock_wall(c, BROWN, 7, 300, 20, 319, 159)
    c.polygon([(0, 159), (0, 150), (60, 140), (150, 146), (319, 150), (319, 159)], BROWN)  # the floor
    c.ellipse(110, 126, 50, 8, GREEN)  # pools
    c.ellipse(72, 146, 24, 5, GREEN)
    for x in (80, 150, 270):  # drips from the roof
        c.rect(x, 40, x + 1, 52, GREEN)
    return c


def grotto_with_chest(is_open, compass=False):
    c = grotto()
    x0, y0, x1, y1 = CHEST
    if is_open:
        chest_open(c, x0, y0, x1, y1, BROWN, RED)
        if compass:
            c.disc(244, 97, 16, BROWN)
            c.disc(244, 97, 11, BG)
            c.line(236, 102, 252, 92, RED, 3)
    else:
        chest_closed(c, x0, y0, x1, y1, BROWN, RED)
    return c


def garden():
    c = Canvas(BLUE, 1)
    c.ellipse(250, 20, 34, 10, GREY)
    c.rect(0, 110, W - 1, H - 1, CYAN)  # the lawn
    cottage(c, 90, 118, 140, 70)
    c.rect(0, 104, 80, 118, CYAN)  # hedges
    c.rect(240, 100, 319, 118, CYAN)
    for x in range(4, 80, 16):
        c.ellipse(x + 6, 104, 9, 6, CYAN)
    for x in range(244, 319, 16):
        c.ellipse(x + 6, 100, 9, 6, CYAN)
    c.polygon([(164, 122), (202, 122), (212, 134), (156, 134)], MAGENTA)  # the doormat
    c.polygon([(150, 159), (220, 159), (206, 136), (160, 136)], GREY)  # the path to the door
    for x, y in ((30, 132), (60, 146), (260, 140), (292, 150)):  # flowers
        c.disc(x, y, 4, MAGENTA)
    return c


def kitchen():
    c = Canvas(BLACK, 1)
    c.rect(0, 110, W - 1, H - 1, MAGENTA)  # the floor
    for y in range(116, 160, 12):
        c.hline(0, W - 1, y, BG, 2)
    c.rect(200, 20, 280, 80, CYAN)  # the window
    c.vline(239, 20, 80, GREY, 3)
    c.hline(200, 280, 49, GREY, 3)
    c.rect(196, 16, 284, 19, GREY)
    c.rect(196, 81, 284, 84, GREY)
    # The dresser: plates on its shelves, the drawer, cupboard doors.
    c.rect(30, 20, 150, 130, MAGENTA)
    for y in (44, 70):
        c.hline(34, 146, y, BG, 3)
    for k in range(4):
        c.disc(50 + k * 28, 34, 9, CYAN)
        c.disc(50 + k * 28, 60, 9, GREY)
    c.rect(38, 84, 142, 98, BG)  # the drawer
    c.rect(84, 89, 96, 92, GREY)
    c.rect(38, 104, 88, 128, BG)
    c.rect(92, 104, 142, 128, BG)
    c.rect(180, 100, 300, 106, GREY)  # the table
    c.rect(188, 106, 194, 140, GREY)
    c.rect(286, 106, 292, 140, GREY)
    c.disc(270, 92, 10, CYAN)  # a jug on it
    c.rect(266, 80, 274, 84, CYAN)
    return c


def study():
    c = Canvas(BLACK, 0)
    c.rect(0, 118, W - 1, H - 1, RED)  # the rug
    c.rect(0, 112, W - 1, 118, BROWN)
    # The hearth of big stones, cold.
    c.rect(20, 24, 160, 116, BROWN)
    for row, y in enumerate(range(24, 116, 16)):
        for x in range(20 - (row % 2) * 14, 160, 28):
            c.rect(x, y, x + 1, y + 15, BG)
        c.hline(20, 160, y, BG, 2)
    c.rect(50, 62, 130, 116, BG)  # the fireplace
    c.rect(12, 56, 168, 62, BROWN)  # the mantel
    c.rect(66, 104, 114, 110, BROWN)  # cold logs
    c.rect(90, 112, 120, 118, GREEN)  # the loose stone, a different colour
    # The desk with its green-shaded lamp, and a peg with the cap.
    c.rect(196, 76, 304, 82, BROWN)
    c.rect(200, 82, 206, 116, BROWN)
    c.rect(294, 82, 300, 116, BROWN)
    c.rect(240, 82, 290, 102, BROWN)
    c.polygon([(210, 60), (234, 60), (228, 50), (216, 50)], GREEN)
    c.rect(220, 60, 224, 76, BROWN)
    c.rect(250, 70, 270, 74, RED)  # papers
    c.rect(196, 24, 304, 56, GREEN)  # a chart of the coast on the wall
    c.polygon([(210, 30), (250, 36), (280, 30), (296, 50), (220, 52)], BROWN)
    c.rect(200, 20, 300, 22, BROWN)
    return c


DOOR_RECT = (140, 96, 40, 64)


def base():
    c = Canvas(BLUE, 1)
    c.ellipse(60, 20, 36, 10, GREY)
    c.ellipse(280, 40, 24, 8, GREY)
    c.rect(0, 130, W - 1, H - 1, CYAN)  # grass
    # The foot of the tower, filling the view, with its bands.
    c.polygon([(100, 159), (220, 159), (200, 0), (120, 0)], GREY)
    for y in (10, 60):
        c.polygon([(120 - (y * 20 // 160), y + 20), (200 + (y * 20 // 160), y + 20),
                   (200 + (y * 20 // 160), y), (120 - (y * 20 // 160), y)], MAGENTA)
    c.rect(120, 150, 200, 159, GREY)  # the step
    c.rect(240, 112, 244, 140, MAGENTA)  # a post and a boulder
    c.ellipse(40, 136, 24, 14, GREY)
    return c


def base_door(is_open):
    c = base()
    x, y, w, h = DOOR_RECT
    c.rect(x + 2, y + 6, x + w - 3, y + h - 12, MAGENTA if not is_open else BG)
    c.ellipse(x + w // 2, y + 8, w // 2 - 2, 8, MAGENTA if not is_open else BG)
    if is_open:
        c.polygon([(x + 2, y + 6), (x + 12, y + 14), (x + 12, y + h - 18), (x + 2, y + h - 12)], MAGENTA)
        for k in range(3):  # the stairs inside
            c.hline(x + 16, x + w - 6, y + 24 + k * 10, GREY, 2)
    else:
        c.vline(x + w // 2, y + 4, y + h - 12, BG, 2)
        c.disc(x + w - 10, y + 32, 3, GREY)  # the handle
        c.rect(x + w - 11, y + 38, x + w - 9, y + 42, BG)  # the keyhole
    return c


def stairs():
    c = Canvas(BLACK, 1)
    c.rect(0, 0, 60, 159, GREY)  # the curved wall
    c.rect(260, 0, 319, 159, GREY)
    for x in (60, 260):
        c.vline(x, 0, 159, MAGENTA, 4)
    c.rect(280, 40, 292, 80, CYAN)  # a slit window
    c.rect(24, 20, 36, 60, CYAN)
    # The spiral: steps winding up round the central post.
    c.rect(154, 0, 166, 159, GREY)
    for k in range(9):
        y = 150 - k * 18
        if k % 2 == 0:
            c.polygon([(166, y), (250, y - 8), (250, y - 2), (166, y + 6)], GREY)
        else:
            c.polygon([(154, y), (70, y - 8), (70, y - 2), (154, y + 6)], GREY)
    for k in range(9):
        y = 148 - k * 18
        c.line(70 if k % 2 else 250, y - 30, 70 if k % 2 else 250, y - 8, MAGENTA, 2)
    return c


def lamproom():
    c = Canvas(BLUE, 1)
    sea(c, 100, CYAN, 130)
    for x in range(0, W, 64):  # the window frames
        c.vline(x, 0, 130, GREY, 4)
    c.hline(0, W - 1, 0, GREY, 6)
    c.rect(0, 130, W - 1, H - 1, GREY)  # the floor
    c.hline(0, W - 1, 130, MAGENTA, 3)
    # The great lamp in the middle: its lens rings on a pedestal.
    c.rect(140, 110, 180, 150, MAGENTA)
    c.ellipse(160, 70, 40, 42, CYAN)
    for k in range(4):
        c.hline(122, 198, 44 + k * 14, GREY, 3)
    c.ellipse(160, 70, 12, 10, GREY)
    # The telescope on its stand, by the window on the right; the key hangs on the left.
    c.rect(256, 96, 260, 130, MAGENTA)
    c.line(230, 92, 290, 78, MAGENTA, 5)
    c.line(252, 130, 258, 118, MAGENTA, 2)
    c.line(264, 130, 258, 118, MAGENTA, 2)
    c.rect(70, 60, 72, 70, GREY)  # the nail
    return c


GULL_RECT = (184, 62, 100, 52)
NECKLACE_RECT = (204, 100, 72, 24)


def cliff():
    c = Canvas(BLUE, 1)
    c.ellipse(80, 24, 30, 10, GREY)
    sea(c, 60, CYAN)
    c.polygon([(0, 159), (0, 90), (60, 80), (180, 86), (319, 100), (319, 159)], GREY)  # the cliff top
    for k in range(6):
        x = 30 + k * 40
        c.line(x, 100 + k * 3, x + 10, 94 + k * 3, CYAN, 2)  # thrift on the turf
    for x, y in ((60, 30), (140, 40), (180, 20)):  # gulls in the sky
        c.line(x, y, x + 8, y - 4, GREY, 2)
        c.line(x + 8, y - 4, x + 16, y, GREY, 2)
    nest_shape(c, 240, 118, 60, MAGENTA, BG)
    return c


def cliff_with(gull=False, necklace=False):
    c = cliff()
    if gull:
        gull_shape(c, 244, 98, 5)
    if necklace:
        for k in range(9):
            a = math.pi * k / 8
            c.disc(int(240 + 28 * math.cos(a)), int(110 + 9 * math.sin(a)), 4, GREY)
    return c


def seabed():
    c = Canvas(BLUE, 1)
    for k in range(4):  # light from above
        c.polygon([(40 + k * 80, 0), (60 + k * 80, 0), (30 + k * 80, 110), (16 + k * 80, 110)], CYAN)
    c.polygon([(0, 120), (90, 110), (200, 124), (319, 112), (319, 159), (0, 159)], GREY)  # the sand
    for x in (30, 60, 250, 280, 300):  # weed
        for k in range(3):
            c.line(x + k * 6, 130, x + k * 6 + (k - 1) * 8, 80 + k * 6, CYAN, 3)
    for x, y in ((120, 50), (200, 80), (160, 30)):  # fishes
        c.ellipse(x, y, 14, 7, MAGENTA)
        c.polygon([(x + 12, y), (x + 22, y - 7), (x + 22, y + 7)], MAGENTA)
        c.rect(x - 8, y - 2, x - 6, y, BG)
    # An anchor half buried in the sand.
    c.rect(156, 90, 164, 136, GREY)
    c.ellipse(160, 86, 8, 6, GREY)
    c.ellipse(160, 86, 4, 3, BG)
    c.hline(140, 180, 98, GREY, 5)
    c.polygon([(130, 124), (190, 124), (180, 140), (140, 140)], GREY)
    return c


def title():
    c = Canvas(BLACK, 1)
    c.disc(270, 30, 18, GREY)  # the moon, round on the 4:3 screen
    c.disc(262, 27, 16, BG)
    for k in range(40):
        c.rect((k * 73) % 320, (k * 37) % 70, (k * 73) % 320 + 1, (k * 37) % 70 + 1, GREY)
    sea(c, 120, CYAN)
    c.polygon([(0, 124), (30, 100), (70, 96), (110, 124)], GREY)  # the rock
    lighthouse(c, 56, 100, 60, 16)
    c.polygon([(62, 36), (180, 16), (180, 50)], GREY)  # its beam
    c.text(112, 60, "GULLROCK", CYAN, 4, 4)
    c.text(148, 100, "AN ADVENTURE", MAGENTA, 2, 2)
    return c


def telescope_view(gull=True, necklace=False):
    """The cliff top through the telescope: the gull on its nest, the pearls glinting beneath
    it; once the gull has flown, the necklace in the nest, or the empty nest."""
    c = Canvas(BLACK, 1)
    cx, cy, rx = 160, 80, 96
    ry = round_ry(rx)
    view = cliff_with(gull=gull, necklace=necklace)
    for y in range(H):
        for x in range(W):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                sx, sy = 240 + (x - cx) * 2 // 3, 100 + (y - cy) * 2 // 3  # nearer
                if 0 <= sx < W and 0 <= sy < H:
                    c.px[y][x] = view.px[sy][sx]
    c.background = view.background
    # Outside the round view the eyepiece is black: the background is blue here, so paint it.
    for y in range(H):
        for x in range(W):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 > 1.0:
                c.px[y][x] = MAGENTA if ((x - cx) / (rx + 6)) ** 2 + ((y - cy) / (ry + 5)) ** 2 <= 1.0 else GREY
    if gull:
        for k in range(5):  # the glint of pearls under the gull
            c.disc(150 + k * 8, 120, 3, GREY)
    return c


def row_home():
    c = Canvas(BLUE, 1)
    c.disc(230, 70, 40, MAGENTA)  # the rising sun
    sea(c, 72, CYAN)
    for k in range(4):
        c.hline(200 - k * 6, 260 + k * 6, 82 + k * 10, MAGENTA, 2)  # its path on the water
    c.polygon([(0, 80), (20, 62), (60, 58), (90, 80)], GREY)  # Gullrock behind
    lighthouse(c, 40, 62, 30, 8)
    # The boat, low in the water, with Nell at the oars.
    c.polygon([(120, 120), (210, 120), (196, 136), (130, 136)], MAGENTA)
    c.rect(160, 100, 170, 120, GREY)
    c.disc(165, 96, 6, GREY)
    c.line(150, 112, 116, 138, GREY, 3)
    c.line(180, 112, 214, 138, GREY, 3)
    c.rect(134, 114, 150, 120, GREY)  # the treasures
    c.rect(180, 114, 196, 120, CYAN)
    return c


def treasure_in_boat(k):
    c = jetty()
    x, y = TREASURE_SLOTS[k]
    if k == 0:  # the pouch of gold coins
        c.polygon([(x + 6, y + 14), (x + 18, y + 14), (x + 16, y + 4), (x + 8, y + 4)], MAGENTA)
        c.rect(x + 9, y + 2, x + 15, y + 4, GREY)
    elif k == 1:  # the pearl necklace
        for j in range(7):
            a = math.pi * j / 6
            c.disc(int(x + 12 + 9 * math.cos(a)), int(y + 6 + 6 * math.sin(a)), 2, GREY)
    elif k == 2:  # the ruby
        c.polygon([(x + 4, y + 6), (x + 20, y + 6), (x + 12, y + 15)], MAGENTA)
        c.polygon([(x + 4, y + 6), (x + 8, y + 2), (x + 16, y + 2), (x + 20, y + 6)], MAGENTA)
        c.rect(x + 9, y + 3, x + 11, y + 4, GREY)
    else:  # the compass
        c.disc(x + 12, y + 8, 9, GREY)
        c.disc(x + 12, y + 8, 6, BG)
        c.line(x + 8, y + 11, x + 16, y + 5, CYAN, 2)
    return c


def pictures():
    """Every picture: file name, canvas, and for object pictures their rectangle."""
    ruby_room = tunnel()
    ruby_on(ruby_room)
    out = [
        ("title.png", title(), None),
        ("telescope.png", telescope_view(), None),
        ("telescope-pearls.png", telescope_view(gull=False, necklace=True), None),
        ("telescope-empty.png", telescope_view(gull=False), None),
        ("rowhome.png", row_home(), None),
        ("jetty.png", jetty(), None),
        ("path.png", path(), None),
        ("beach.png", beach(), None),
        ("mouth.png", mouth(), None),
        ("tunnel.png", tunnel(), None),
        ("grotto.png", grotto(), None),
        ("garden.png", garden(), None),
        ("kitchen.png", kitchen(), None),
        ("study.png", study(), None),
        ("base.png", base(), None),
        ("stairs.png", stairs(), None),
        ("lamproom.png", lamproom(), None),
        ("cliff.png", cliff(), None),
        ("seabed.png", seabed(), None),
        ("door-shut.png", base_door(False), DOOR_RECT),
        ("door-open.png", base_door(True), DOOR_RECT),
        ("gull.png", cliff_with(gull=True), GULL_RECT),
        ("necklace.png", cliff_with(necklace=True), NECKLACE_RECT),
        ("chest-shut.png", grotto_with_chest(False), CHEST_RECT),
        ("chest-open.png", grotto_with_chest(True), CHEST_RECT),
        ("compass.png", grotto_with_chest(True, compass=True), COMPASS_RECT),
        ("ruby.png", ruby_room, RUBY),
    ]
    for k, name in enumerate(("boat-coins.png", "boat-necklace.png", "boat-ruby.png", "boat-compass.png")):
        x, y = TREASURE_SLOTS[k]
        out.append((name, treasure_in_boat(k), (x, y, 24, 16)))
    return out


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "games", "gullrock", "art")
    os.makedirs(directory, exist_ok=True)
    for name, canvas, rect in pictures():
        if rect is not None:
            canvas = canvas.crop(*rect)
        with open(os.path.join(directory, name), "wb") as out:
            out.write(canvas.png())


if __name__ == "__main__":
    main()
