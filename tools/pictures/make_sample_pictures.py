#!/usr/bin/env python3
"""Draws the pictures of the sample adventure and writes them as picture files.

    tools/pictures/make_sample_pictures.py [DIRECTORY]   (default games/sample)

Writes S000.PAK (the title), R001.PAK to R006.PAK (rooms 1 to 6) and B001.PAK (the lamp,
object picture 1). Python's standard library only.

Picture file: the marker byte 253, two ignored words (segment and offset), N (the number of
bytes that follow), then the block of N bytes: L = N + 7, the background colour, a spare
byte, the palette, a spare byte, the doubling flag D, the start offset S, the limit E and
the row width W in the even-line bank of the video buffer, a spare word, and the run
stream. A run header h of 0 to 127 is followed by h + 1 bytes drawn once each, a header of
128 to 255 by one byte drawn h - 127 times. The stream holds the picture's even scan lines
top to bottom, then its odd ones; four 2-bit pixels a byte, the leftmost in the highest bits.

Every picture uses background colour 0 (black) and palette 1, in which pixel values 1, 2
and 3 show cyan, magenta and white, so that an object picture drawn over a room picture
keeps the room's colours. Pictures keep to scan lines 0 to 159; the text window below is
the engine's.
"""

import math
import os
import struct
import sys

WIDTH, HEIGHT = 320, 160
BLACK, CYAN, MAGENTA, WHITE = 0, 1, 2, 3
BACKGROUND, PALETTE = 0, 1

# The lamp's rectangle, the same in every room: pixel columns 200 to 223, scan lines 112 to 151.
LAMP_X, LAMP_Y, LAMP_W, LAMP_H = 200, 112, 24, 40


class Canvas:
    def __init__(self, width=WIDTH, height=HEIGHT):
        self.width, self.height = width, height
        self.pixels = [[BLACK] * width for _ in range(height)]

    def dot(self, x, y, value):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = value

    def rect(self, x0, y0, x1, y1, value):
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                self.pixels[y][x] = value

    def dither(self, x0, y0, x1, y1, a, b):
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                self.pixels[y][x] = a if (x + y) % 2 == 0 else b

    def line(self, x0, y0, x1, y1, value):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, value)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def box(self, x0, y0, x1, y1, value):
        self.line(x0, y0, x1, y0, value)
        self.line(x1, y0, x1, y1, value)
        self.line(x1, y1, x0, y1, value)
        self.line(x0, y1, x0, y0, value)

    def disc(self, cx, cy, r, value, ry=None):
        ry = r if ry is None else ry
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - r, cx + r + 1):
                if ((x - cx) / r) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.dot(x, y, value)

    def polygon(self, points, value):
        ys = [p[1] for p in points]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if ya != yb and min(ya, yb) <= y < max(ya, yb):
                    xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for xa, xb in zip(xs[::2], xs[1::2]):
                for x in range(int(math.ceil(xa)), int(math.floor(xb)) + 1):
                    self.dot(x, y, value)

    def text(self, x, y, words, value, scale=1):
        for ch in words:
            glyph = LETTERS.get(ch)
            if glyph:
                for gy, row in enumerate(glyph):
                    for gx, bit in enumerate(row):
                        if bit == "#":
                            self.rect(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                                      y + gy * scale + scale - 1, value)
            x += 6 * scale


LETTERS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
}


def stars(c, seed, count, y_max):
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) % (1 << 31)
        x = state % WIDTH
        state = (state * 1103515245 + 12345) % (1 << 31)
        c.dot(x, state % y_max, WHITE)


# The pictures. Floors are left black under the lamp's rectangle, where the lamp is drawn.

def title():
    c = Canvas()
    stars(c, 7, 90, 150)
    c.disc(270, 34, 18, WHITE)
    c.disc(262, 30, 16, BLACK)
    c.polygon([(0, 159), (70, 100), (120, 130), (190, 90), (260, 135), (319, 110), (319, 159)], MAGENTA)
    c.text(42, 44, "TALEWORK", CYAN, 5)
    c.text(52, 100, "A SAMPLE ADVENTURE", WHITE, 2)
    c.box(20, 28, 299, 128, WHITE)
    return c


def room_forest():
    """Room 1: a clearing in a forest at night."""
    c = Canvas()
    stars(c, 1, 40, 60)
    c.disc(60, 24, 12, WHITE)
    c.line(0, 110, 319, 110, CYAN)
    for x, h in ((20, 70), (90, 60), (150, 75), (250, 65), (300, 72)):
        c.rect(x - 4, 110 - h // 3, x + 4, 112, MAGENTA)
        c.polygon([(x, 110 - h), (x - 28, 110 - h // 3), (x + 28, 110 - h // 3)], CYAN)
        c.polygon([(x, 110 - h - 12), (x - 20, 110 - h // 2), (x + 20, 110 - h // 2)], CYAN)
    c.polygon([(120, 159), (150, 111), (170, 111), (190, 159)], MAGENTA)  # a path
    return c


def room_hall():
    """Room 2: a hall with a door at the back and a window."""
    c = Canvas()
    c.box(40, 10, 279, 100, WHITE)
    c.line(0, 0, 40, 10, WHITE)
    c.line(319, 0, 279, 10, WHITE)
    c.line(0, 159, 40, 100, WHITE)
    c.line(319, 159, 279, 100, WHITE)
    c.rect(140, 40, 180, 100, MAGENTA)  # the door
    c.box(140, 40, 180, 100, WHITE)
    c.disc(172, 72, 2, WHITE)
    c.rect(60, 30, 110, 70, CYAN)  # the window
    c.line(85, 30, 85, 70, BLACK)
    c.line(60, 50, 110, 50, BLACK)
    for x in range(-200, 520, 60):
        c.line(160 + (x - 160) // 4, 100, x, 159, CYAN)
    c.rect(LAMP_X, LAMP_Y, LAMP_X + LAMP_W - 1, LAMP_Y + LAMP_H - 1, BLACK)
    return c


def room_cellar():
    """Room 3: a dark cellar of stone with stairs going up."""
    c = Canvas()
    for row, y in enumerate(range(0, 110, 14)):
        c.line(0, y, 319, y, MAGENTA)
        for x in range(-40 if row % 2 else 0, 320, 40):
            c.line(x, y, x, y + 14, MAGENTA)
    c.line(0, 110, 319, 110, WHITE)
    for step in range(6):
        x = 20 + step * 16
        y = 110 - step * 14
        c.rect(x, y - 14, x + 40, y, WHITE)
        c.box(x, y - 14, x + 40, y, BLACK)
    c.disc(260, 70, 16, CYAN, 24)  # a barrel
    c.line(244, 60, 276, 60, BLACK)
    c.line(244, 80, 276, 80, BLACK)
    return c


def room_cave():
    """Room 4: a cave with stalactites and a pool."""
    c = Canvas()
    c.rect(0, 0, 319, 12, MAGENTA)
    for x in range(0, 320, 22):
        c.polygon([(x, 12), (x + 16, 12), (x + 8, 30 + (x * 7) % 30)], MAGENTA)
    c.polygon([(0, 159), (0, 60), (30, 90), (30, 159)], MAGENTA)
    c.polygon([(319, 159), (319, 50), (285, 95), (285, 159)], MAGENTA)
    c.disc(110, 130, 60, CYAN, 14)  # the pool
    for x in range(70, 150, 12):
        c.line(x, 128, x + 6, 128, WHITE)
    c.line(30, 110, 285, 110, WHITE)
    return c


def room_kitchen():
    """Room 5: a kitchen with a table and a fireplace."""
    c = Canvas()
    c.line(0, 100, 319, 100, WHITE)
    c.rect(20, 30, 110, 100, MAGENTA)  # the fireplace
    c.rect(35, 55, 95, 100, BLACK)
    c.polygon([(45, 100), (55, 70), (65, 90), (75, 65), (85, 100)], CYAN)
    c.rect(10, 24, 120, 30, WHITE)
    c.rect(130, 80, 190, 86, WHITE)  # the table
    c.rect(134, 86, 138, 120, WHITE)
    c.rect(182, 86, 186, 120, WHITE)
    c.disc(160, 74, 10, CYAN, 6)  # a bowl
    for x in range(230, 310, 20):  # shelves with jars
        c.rect(x, 40, x + 10, 56, CYAN)
    c.rect(225, 56, 315, 60, MAGENTA)
    return c


def room_treasury():
    """Room 6: the treasure room with a chest full of gold."""
    c = Canvas()
    c.box(60, 10, 259, 100, WHITE)
    c.line(0, 159, 60, 100, WHITE)
    c.line(319, 159, 259, 100, WHITE)
    c.polygon([(110, 70), (210, 70), (200, 40), (120, 40)], MAGENTA)  # the chest's lid
    c.rect(110, 70, 210, 120, MAGENTA)
    c.box(110, 70, 210, 120, WHITE)
    c.rect(155, 80, 165, 95, WHITE)
    for x, y in ((100, 125), (125, 130), (190, 128), (240, 126), (150, 132)):
        c.disc(x, y, 6, CYAN, 3)
    return c


def lamp():
    """Object picture 1: an oil lamp with its flame, in its own rectangle."""
    c = Canvas(LAMP_W, LAMP_H)
    c.polygon([(12, 2), (7, 12), (12, 16), (17, 12)], WHITE)  # the flame
    c.dot(12, 8, CYAN)
    c.rect(8, 16, 16, 18, MAGENTA)
    c.disc(12, 27, 9, CYAN, 8)  # the glass
    c.disc(12, 27, 4, WHITE, 5)
    c.rect(4, 35, 20, 38, MAGENTA)  # the foot
    return c


def row_bytes(canvas, y):
    out = []
    for x in range(0, canvas.width, 4):
        b = 0
        for i in range(4):
            b = (b << 2) | canvas.pixels[y][x + i]
        out.append(b)
    return out


def encode_runs(data):
    """Repeat runs for three or more equal bytes, literal runs for the rest."""
    runs, literal, i = [], [], 0

    def flush():
        while literal:
            chunk = literal[:128]
            del literal[:128]
            runs.append(len(chunk) - 1)
            runs.extend(chunk)

    while i < len(data):
        j = i
        while j < len(data) and data[j] == data[i] and j - i < 128:
            j += 1
        if j - i >= 3:
            flush()
            runs.extend([128 + (j - i) - 1, data[i]])
            i = j
        else:
            literal.append(data[i])
            i += 1
    flush()
    return runs


def picture_file(canvas, x0=0, y0=0):
    """The file of a picture whose top-left pixel is (x0, y0); x0 a multiple of 4, y0 even."""
    assert x0 % 4 == 0 and y0 % 2 == 0 and canvas.width % 4 == 0 and canvas.height % 2 == 0
    assert y0 + canvas.height <= 160
    stream = []
    for y in list(range(0, canvas.height, 2)) + list(range(1, canvas.height, 2)):
        stream.extend(row_bytes(canvas, y))
    runs = encode_runs(stream)
    start = (y0 // 2) * 80 + x0 // 4
    limit = start + (canvas.height // 2) * 80
    width = canvas.width // 4
    count = 16 + len(runs)
    assert count <= 10002, "picture too large for the picture buffer"
    block = struct.pack("<HBBBBHHHHH", count + 7, BACKGROUND, 0, PALETTE, 0, 0, start, limit, width, 0)
    block += bytes(runs)
    return struct.pack("<BHHH", 253, 0xB800, 0, count) + block


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "games", "sample")
    pictures = {
        "S000": (title(), 0, 0),
        "R001": (room_forest(), 0, 0),
        "R002": (room_hall(), 0, 0),
        "R003": (room_cellar(), 0, 0),
        "R004": (room_cave(), 0, 0),
        "R005": (room_kitchen(), 0, 0),
        "R006": (room_treasury(), 0, 0),
        "B001": (lamp(), LAMP_X, LAMP_Y),
    }
    for name, (canvas, x0, y0) in pictures.items():
        data = picture_file(canvas, x0, y0)
        with open(os.path.join(directory, name + ".PAK"), "wb") as out:
            out.write(data)
        print("%s.PAK %d bytes" % (name, len(data)))


if __name__ == "__main__":
    main()
