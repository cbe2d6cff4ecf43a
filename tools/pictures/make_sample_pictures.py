#!/usr/bin/env python3
"""Draws the pictures of the sample adventure and writes them as picture files.

    tools/pictures/make_sample_pictures.py [DIRECTORY]   (default games/sample)

Writes S000.PAK (the title), R001.PAK to R005.PAK (rooms 1 to 5: the meadow before the
cottage, the hallway, the cellar, the garden shed and the land of the dead) and the object
pictures B001.PAK (the lamp), B002.PAK (the cottage door, open), B003.PAK (the chest, open and
empty) and B004.PAK (the gold in the open chest). Python's standard library only.

The screen is shown at 4:3, so its pixels are 1.2 times as tall as they are wide: a round
thing is drawn 1.2 times as wide in pixels as it is tall (disc and arch do this themselves).
An object picture is cut from the room drawn with the change, so that it covers its
rectangle with exactly what the room shows there.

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
ASPECT = 1.2  # how much taller than wide a pixel is shown
BLACK, CYAN, MAGENTA, WHITE = 0, 1, 2, 3
BACKGROUND, PALETTE = 0, 1

# The lamp's rectangle, the same in every room: pixel columns 200 to 223, scan lines 112 to 151.
LAMP_X, LAMP_Y, LAMP_W, LAMP_H = 200, 112, 24, 40
# The rectangles of the other object pictures: the cottage door in the meadow, the chest and
# the gold in it in the cellar.
DOOR_RECT = (164, 72, 28, 40)
CHEST_RECT = (236, 60, 72, 74)
GOLD_RECT = (248, 82, 48, 28)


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
        """A filled ellipse r pixels wide and ry tall either side of its centre, as they would
        be on square pixels; on the screen's tall pixels it is drawn ASPECT times lower."""
        ry = (r if ry is None else ry) / ASPECT
        for y in range(cy - int(ry), cy + int(ry) + 1):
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

    def crop(self, x0, y0, width, height):
        part = Canvas(width, height)
        for y in range(height):
            part.pixels[y] = self.pixels[y0 + y][x0:x0 + width]
        return part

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


def specks(c, seed, count, x0, y0, x1, y1, value):
    """Dots scattered over the rectangle (x0, y0) to (x1, y1), the same for the same seed."""
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) % (1 << 31)
        x = x0 + state % (x1 - x0 + 1)
        state = (state * 1103515245 + 12345) % (1 << 31)
        c.dot(x, y0 + state % (y1 - y0 + 1), value)


def stars(c, seed, count, y_max):
    specks(c, seed, count, 0, 0, WIDTH - 1, y_max - 1, WHITE)


# The pictures. The rooms the lamp can lie in (1 to 4) leave its rectangle black, so that it
# hides nothing there; the lamp's own picture is drawn over it.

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


def tree(c, x, base, h):
    """A fir tree in cyan on a magenta trunk, its foot at (x, base)."""
    c.rect(x - 4, base - h // 3, x + 4, base + 2, MAGENTA)
    c.polygon([(x, base - h), (x - 28, base - h // 3), (x + 28, base - h // 3)], CYAN)
    c.polygon([(x, base - h - 12), (x - 20, base - h // 2), (x + 20, base - h // 2)], CYAN)


def chest(c, x0, y0, x1, y1, state="locked"):
    """A chest with iron bands; (x0, y0) to (x1, y1) is its body. Locked: its domed lid shut
    with a lock. Open: the lid thrown back and the dark inside, with the gold heaped in it
    when the state is "gold"."""
    cx, lid = (x0 + x1) // 2, (y1 - y0) // 2
    if state != "locked":
        # The lid stands up behind the body, its inside shown; the body's rim and dark inside.
        c.polygon([(x0 + 2, y0), (x1 - 2, y0), (x1 - 6, y0 - 36), (x0 + 6, y0 - 36)], MAGENTA)
        for xa, ya, xb, yb in ((x0 + 2, y0, x0 + 6, y0 - 36), (x0 + 6, y0 - 36, x1 - 6, y0 - 36),
                               (x1 - 6, y0 - 36, x1 - 2, y0)):
            c.line(xa, ya, xb, yb, WHITE)
        for x in (x0 + (x1 - x0) // 5, x1 - (x1 - x0) // 5):
            c.line(x + (2 if x < cx else -2), y0 - 2, x + (4 if x < cx else -4), y0 - 34, WHITE)
        c.rect(x0, y0, x1, y1, MAGENTA)
        c.box(x0, y0, x1, y1, WHITE)
        c.rect(x0 + 3, y0 + 1, x1 - 3, y0 + 8, BLACK)
        for x in (x0 + (x1 - x0) // 5, x1 - (x1 - x0) // 5):
            c.line(x, y0 + 9, x, y1, WHITE)
        if state == "gold":
            for k, (gx, gy) in enumerate(((cx - 14, y0 + 2), (cx - 4, y0 + 1), (cx + 7, y0 + 2),
                                          (cx + 15, y0 + 4), (cx - 9, y0 - 4), (cx + 2, y0 - 5),
                                          (cx + 11, y0 - 2), (cx - 2, y0 - 10))):
                c.disc(gx, gy, 5, WHITE)
                c.disc(gx, gy, 3, CYAN if k % 2 else WHITE)
                c.dot(gx - 1, gy - 1, WHITE)
        return
    c.disc(cx, y0, (x1 - x0) // 2, WHITE, lid)
    c.disc(cx, y0, (x1 - x0) // 2 - 1, MAGENTA, lid - 1)
    c.rect(x0, y0, x1, y1, MAGENTA)
    c.box(x0, y0, x1, y1, WHITE)
    for x in (x0 + (x1 - x0) // 5, x1 - (x1 - x0) // 5):  # the bands
        c.line(x, y0 - lid + 3, x, y1, WHITE)
    c.rect(cx - 5, y0 - 3, cx + 5, y0 + 9, WHITE)  # the lock
    c.rect(cx - 1, y0 + 1, cx + 1, y0 + 5, BLACK)


def room_meadow(door_open=False):
    """Room 1: a meadow at night before a small cottage, its door shut (or open, the light of
    the hallway falling out)."""
    c = Canvas()
    stars(c, 1, 40, 60)
    c.disc(60, 24, 12, WHITE)
    c.line(0, 110, 319, 110, CYAN)
    for x, h in ((22, 70), (78, 60), (250, 65), (300, 72)):
        tree(c, x, 110, h)
    # The cottage: white walls under a magenta roof, a chimney, a window and the door.
    c.rect(188, 22, 198, 50, MAGENTA)  # the chimney
    c.polygon([(108, 58), (160, 24), (212, 58)], MAGENTA)  # the roof
    c.line(108, 58, 160, 24, WHITE)
    c.line(160, 24, 212, 58, WHITE)
    c.rect(116, 58, 204, 110, WHITE)
    c.rect(126, 70, 146, 88, CYAN)  # the window
    c.line(136, 70, 136, 88, WHITE)
    c.line(126, 79, 146, 79, WHITE)
    if door_open:
        c.rect(166, 72, 190, 110, BLACK)  # the doorway, the hall dark beyond
        c.polygon([(166, 72), (172, 76), (172, 106), (166, 110)], MAGENTA)  # the door, swung in
        c.line(172, 76, 172, 106, WHITE)
        c.dither(176, 100, 190, 110, CYAN, BLACK)  # the hall's floor in the lamplight
        c.box(166, 72, 190, 110, MAGENTA)
    else:
        c.rect(166, 72, 190, 110, MAGENTA)  # the door, shut
        c.box(166, 72, 190, 110, BLACK)
        c.disc(185, 92, 2, WHITE)
    c.polygon([(132, 159), (166, 111), (190, 111), (196, 159)], MAGENTA)  # the path to the door
    for x, y in ((30, 130), (60, 145), (95, 124), (250, 132), (285, 148), (300, 122), (45, 118),
                 (112, 150), (240, 154), (10, 150), (270, 118)):  # tufts of grass
        c.line(x - 2, y, x - 5, y - 5, CYAN)
        c.line(x, y, x - 1, y - 7, CYAN)
        c.line(x + 2, y, x + 4, y - 5, CYAN)
    for x, y in ((40, 138), (80, 152), (230, 140), (300, 138), (105, 134)):  # flowers
        c.dot(x, y, WHITE)
        c.dot(x + 1, y, WHITE)
    c.rect(LAMP_X, LAMP_Y, LAMP_X + LAMP_W - 1, LAMP_Y + LAMP_H - 1, BLACK)
    return c


def trapdoor(c, far_y, near_y, far, near):
    """An open trapdoor with steps going down into the dark: far and near are the (left, right)
    ends of the opening's far and near edges; the lid stands up behind the far edge."""
    c.polygon([(far[0], far_y), (far[1], far_y), (near[1], near_y), (near[0], near_y)], BLACK)
    for k in range(3):  # the top steps, the lower ones lost in the dark
        y = far_y + 3 + k * 9
        inset = 3 + k * 2
        c.dither(far[0] + inset, y + 3, far[1] - inset, y + 8, MAGENTA, BLACK)
        c.rect(far[0] + inset, y, far[1] - inset, y + 2, WHITE)
    c.line(far[0], far_y, far[1], far_y, WHITE)
    c.line(far[1], far_y, near[1], near_y, WHITE)
    c.line(near[1], near_y, near[0], near_y, WHITE)
    c.line(near[0], near_y, far[0], far_y, WHITE)
    top = far_y - (near_y - far_y) * 3 // 4
    lid = [(far[0], far_y), (far[1], far_y), (far[1] - 4, top), (far[0] + 4, top)]
    c.polygon(lid, MAGENTA)
    for x in range(far[0] + 16, far[1] - 8, 16):  # its boards
        c.line(x, far_y - 1, x, top + 1, BLACK)
    for (xa, ya), (xb, yb) in zip(lid, lid[1:] + lid[:1]):
        c.line(xa, ya, xb, yb, WHITE)
    cx = (far[0] + far[1]) // 2
    c.disc(cx, (far_y + top) // 2, 5, WHITE, 4)  # an iron ring
    c.disc(cx, (far_y + top) // 2, 3, MAGENTA, 2)


def room_hallway():
    """Room 2: a dusty hallway with a window, a portrait, cobwebs and a trapdoor to the cellar."""
    c = Canvas()
    c.box(40, 10, 279, 100, WHITE)
    c.line(0, 0, 40, 10, WHITE)
    c.line(319, 0, 279, 10, WHITE)
    c.line(0, 159, 40, 100, WHITE)
    c.line(319, 159, 279, 100, WHITE)
    c.rect(60, 30, 110, 70, CYAN)  # the window
    c.line(85, 30, 85, 70, BLACK)
    c.line(60, 50, 110, 50, BLACK)
    c.rect(150, 26, 190, 74, MAGENTA)  # a portrait in its frame
    c.disc(170, 76, 14, CYAN, 12)
    c.disc(170, 46, 8, CYAN, 10)
    c.rect(146, 75, 194, 90, BLACK)
    c.box(148, 24, 192, 76, WHITE)
    c.rect(222, 60, 262, 64, WHITE)  # a side table with a candlestick
    c.rect(226, 64, 229, 100, WHITE)
    c.rect(255, 64, 258, 100, WHITE)
    c.rect(238, 57, 246, 59, WHITE)
    c.rect(241, 44, 243, 56, WHITE)
    c.dot(242, 42, CYAN)
    for x0, y0, sx in ((40, 10, 1), (279, 10, -1)):  # cobwebs in the corners
        for r in (8, 15, 22):
            c.line(x0 + sx * r, y0, x0, y0 + r, WHITE)
        c.line(x0, y0, x0 + sx * 22, y0 + 22, WHITE)
    for bx in range(70, 251, 30):  # floorboards, running to the front
        c.line(bx, 100, 160 + (bx - 160) * 4 // 3, 159, CYAN)
    specks(c, 5, 50, 20, 102, 300, 158, WHITE)  # dust on the floor
    trapdoor(c, 116, 150, (74, 150), (54, 156))
    c.rect(LAMP_X, LAMP_Y, LAMP_X + LAMP_W - 1, LAMP_Y + LAMP_H - 1, BLACK)
    return c


def room_cellar(chest_state="locked"):
    """Room 3: a damp cellar of stone with stairs going up, a chest and a pit."""
    c = Canvas()
    for row, y in enumerate(range(0, 110, 14)):
        c.line(0, y, 319, y, MAGENTA)
        for x in range(-40 if row % 2 else 0, 320, 40):
            c.line(x, y, x, min(y + 14, 110), MAGENTA)
    c.line(0, 110, 319, 110, WHITE)
    for step in range(6):
        x = 20 + step * 16
        y = 110 - step * 14
        c.rect(x, y - 14, x + 40, y, WHITE)
        c.box(x, y - 14, x + 40, y, BLACK)
    for x, y in ((150, 20), (230, 48), (290, 6)):  # damp: drops running down the wall
        c.line(x, y, x, y + 18, CYAN)
        c.dot(x, y + 22, CYAN)
    chest(c, 240, 100, 304, 130, chest_state)
    # The pit: its rim in white, its far wall in magenta, the dark below.
    c.disc(100, 136, 56, WHITE, 14)
    c.disc(100, 136, 54, MAGENTA, 12)
    c.disc(100, 139, 50, BLACK, 7)
    c.rect(LAMP_X, LAMP_Y, LAMP_X + LAMP_W - 1, LAMP_Y + LAMP_H - 1, BLACK)
    return c


def room_shed():
    """Room 4: a garden shed of planks with tools on the wall, a workbench and the door out."""
    c = Canvas()
    c.rect(0, 0, 319, 110, MAGENTA)
    for x in range(0, 320, 16):  # the planks of the walls
        c.line(x, 0, x, 110, BLACK)
    for x, y in ((40, 14), (152, 90), (200, 40), (280, 20), (232, 96)):  # knots in the wood
        c.disc(x, y, 2, BLACK, 1)
    c.rect(12, 30, 56, 110, BLACK)  # the open door to the west, the night outside
    specks(c, 3, 8, 14, 32, 54, 80, WHITE)
    c.box(12, 30, 56, 110, WHITE)
    c.rect(13, 96, 55, 109, CYAN)  # grass outside
    c.line(0, 110, 319, 110, WHITE)
    c.rect(70, 18, 200, 20, WHITE)  # the tool rail
    c.rect(84, 20, 86, 96, WHITE)  # a rake
    c.rect(74, 96, 96, 99, CYAN)
    for x in range(75, 97, 4):
        c.line(x, 99, x, 105, CYAN)
    c.rect(112, 20, 114, 72, WHITE)  # a spade
    c.polygon([(104, 72), (122, 72), (122, 94), (113, 102), (104, 94)], CYAN)
    c.polygon([(134, 30), (176, 30), (176, 44), (134, 38)], CYAN)  # a saw
    for x in range(134, 176, 4):
        c.polygon([(x, 38 + (x - 134) // 7), (x + 4, 38 + (x + 4 - 134) // 7), (x + 2, 41 + (x - 134) // 7)],
                  CYAN)
    c.rect(176, 26, 190, 46, WHITE)
    c.rect(180, 31, 186, 41, MAGENTA)
    c.line(150, 20, 150, 30, WHITE)
    c.rect(240, 84, 314, 90, WHITE)  # the workbench
    c.rect(244, 90, 249, 130, WHITE)
    c.rect(305, 90, 310, 130, WHITE)
    c.rect(244, 112, 310, 115, WHITE)
    for x in (252, 276, 298):  # flowerpots on it
        c.disc(x, 64, 6, CYAN, 6)
        c.polygon([(x - 8, 70), (x + 8, 70), (x + 5, 83), (x - 5, 83)], WHITE)
        c.line(x - 8, 72, x + 8, 72, BLACK)
    c.rect(256, 118, 276, 130, CYAN)  # a watering can under the bench
    c.line(276, 122, 290, 114, CYAN)
    c.line(276, 123, 290, 115, CYAN)
    c.rect(288, 112, 292, 114, CYAN)
    c.box(260, 110, 272, 118, CYAN)
    c.rect(LAMP_X, LAMP_Y, LAMP_X + LAMP_W - 1, LAMP_Y + LAMP_H - 1, BLACK)
    return c


def arch(c, cx, cy, rx, ry, bottom, value, other=None):
    """An arch: the top half of an ellipse about (cx, cy) on a rectangle down to the bottom line;
    filled with value, or dithered with value and other."""
    ry = ry / ASPECT
    for y in range(cy - int(ry), bottom + 1):
        for x in range(cx - rx, cx + rx + 1):
            if y >= cy or ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                c.dot(x, y, value if other is None or (x + y) % 2 == 0 else other)


def room_beyond():
    """Room 5: beyond the land of the living, a gate of light, a ghost and graves in the mist."""
    c = Canvas()
    stars(c, 11, 70, 100)
    # The gate: an arch of stone, glowing white at its heart.
    arch(c, 160, 80, 56, 66, 130, MAGENTA)
    arch(c, 160, 80, 44, 54, 130, WHITE, BLACK)
    arch(c, 160, 80, 26, 34, 130, WHITE)
    c.polygon([(134, 130), (186, 130), (230, 159), (90, 159)], WHITE)  # the way into it
    # A ghost floating to the left of the gate.
    c.disc(50, 58, 18, WHITE, 16)
    c.rect(32, 58, 68, 90, WHITE)
    for x in range(32, 68, 12):
        c.polygon([(x, 90), (x + 12, 90), (x + 6, 98)], WHITE)
    c.disc(43, 54, 3, BLACK, 4)
    c.disc(57, 54, 3, BLACK, 4)
    c.disc(50, 70, 4, BLACK, 5)
    # Graves to the right.
    for x, y in ((250, 100), (292, 110)):
        c.disc(x, y, 16, WHITE, 14)
        c.rect(x - 16, y, x + 16, y + 34, WHITE)
        c.rect(x - 2, y - 6, x + 2, y + 18, MAGENTA)
        c.rect(x - 8, y - 2, x + 8, y + 2, MAGENTA)
    # Mist drifting over the ground in wavy bands.
    for y in range(126, 160):
        for x in range(WIDTH):
            if (y + 4 * math.sin(x / 24.0 + y)) % 9 < 3 and (x + y) % 2 == 0:
                c.dot(x, y, CYAN)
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
        "R001": (room_meadow(), 0, 0),
        "R002": (room_hallway(), 0, 0),
        "R003": (room_cellar(), 0, 0),
        "R004": (room_shed(), 0, 0),
        "R005": (room_beyond(), 0, 0),
        "B001": (lamp(), LAMP_X, LAMP_Y),
        "B002": (room_meadow(door_open=True).crop(*DOOR_RECT), DOOR_RECT[0], DOOR_RECT[1]),
        "B003": (room_cellar("open").crop(*CHEST_RECT), CHEST_RECT[0], CHEST_RECT[1]),
        "B004": (room_cellar("gold").crop(*GOLD_RECT), GOLD_RECT[0], GOLD_RECT[1]),
    }
    for name, (canvas, x0, y0) in pictures.items():
        data = picture_file(canvas, x0, y0)
        with open(os.path.join(directory, name + ".PAK"), "wb") as out:
            out.write(data)
        print("%s.PAK %d bytes" % (name, len(data)))


if __name__ == "__main__":
    main()
