#!/usr/bin/env python3
"""Draws the demo central catalogue's hazard pictograms (our own simple drawings: a red
diamond with a black sign) as small palette PNGs and prints the SQL rows of `ulikony`.
Usage: scripts/draw-pictograms.py > rows.sql"""
import math
import struct
import zlib

N = 96
WHITE, RED, BLACK = 0, 1, 2


def diamond(x, y):
    c = (N - 1) / 2
    return abs(x - c) + abs(y - c)


def base():
    img = [[WHITE] * N for _ in range(N)]
    c = (N - 1) / 2
    for y in range(N):
        for x in range(N):
            d = diamond(x, y)
            if c - 8 <= d <= c - 1:
                img[y][x] = RED
    return img


def fill(img, test):
    for y in range(N):
        for x in range(N):
            if test(x, y):
                img[y][x] = BLACK


def exclamation(img):  # harmful
    fill(img, lambda x, y: 43 <= x <= 52 and 24 <= y <= 58 and abs(x - 47.5) <= 5 - (y - 24) / 14)
    fill(img, lambda x, y: (x - 47.5) ** 2 + (y - 67) ** 2 <= 25)


def environment(img):  # a fish below a bare tree
    fill(img, lambda x, y: ((x - 50) / 16) ** 2 + ((y - 62) / 7) ** 2 <= 1)
    fill(img, lambda x, y: 30 <= x <= 36 and abs(y - 62) <= (36 - x) * 1.2)
    fill(img, lambda x, y: 44 <= x <= 47 and 22 <= y <= 52)
    fill(img, lambda x, y: 38 <= x <= 56 and abs((y - 40) - (x - 47) * 0.8) <= 1.5 and y < 44)
    fill(img, lambda x, y: 30 <= x <= 68 and 53 <= y <= 54)


def health(img):  # a torso with a star on the chest
    fill(img, lambda x, y: (x - 47.5) ** 2 + (y - 30) ** 2 <= 49)
    fill(img, lambda x, y: 36 <= x <= 59 and 39 <= y <= 70 and abs(x - 47.5) <= 8 + (y - 39) / 2)
    def star(x, y):
        a = math.atan2(y - 52, x - 47.5)
        r = math.hypot(x - 47.5, y - 52)
        return r <= 3 + 4 * abs(math.cos(2.5 * a))
    for y in range(N):
        for x in range(N):
            if star(x, y):
                img[y][x] = WHITE


def corrosion(img):  # two drops over a bar and a hand
    fill(img, lambda x, y: (x - 38) ** 2 + (y - 36) ** 2 <= 16 or (abs(x - 38) <= (y - 24) / 3 and 24 <= y <= 36))
    fill(img, lambda x, y: (x - 58) ** 2 + (y - 36) ** 2 <= 16 or (abs(x - 58) <= (y - 24) / 3 and 24 <= y <= 36))
    fill(img, lambda x, y: 28 <= x <= 46 and 50 <= y <= 54)
    fill(img, lambda x, y: 52 <= x <= 68 and 50 <= y <= 62 and (x - 52) + (62 - y) >= 4)


def png(img):
    raw = b"".join(b"\0" + bytes(row) for row in img)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 3, 0, 0, 0)) +
            chunk(b"PLTE", bytes([255, 255, 255, 220, 0, 0, 0, 0, 0])) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


rows = []
for poradi, draw in ((5, corrosion), (7, exclamation), (8, health), (9, environment)):
    img = base()
    draw(img)
    rows.append("(%d, X'%s')" % (poradi, png(img).hex()))
print("insert into ulikony (poradi, ikona) values\n" + ",\n".join(rows) + ";")
