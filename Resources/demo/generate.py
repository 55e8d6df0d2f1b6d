#!/usr/bin/env python3
"""Draws the engine demo's pictures into this folder (plain Python, no
imaging library): a shaded ball, a star and a first-aid badge, all RGBA
PNGs with soft (antialiased) edges."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            rows += bytes((int(r), int(g), int(b), int(a)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(distance_inside):
    """Alpha for a pixel whose centre is `distance_inside` units inside an edge."""
    return max(0.0, min(1.0, distance_inside + 0.5))


def ball(x, y, size=96):
    c = size / 2
    dx, dy = x - c, y - c
    d = math.hypot(dx, dy)
    a = coverage(c - 2 - d)
    # Light from the upper left.
    light = max(0.0, 1.0 - math.hypot(dx + c * 0.35, dy + c * 0.35) / (c * 1.6))
    r = 40 + 215 * light
    g = 120 + 135 * light
    b = 230 + 25 * light
    return r, g, b, 255 * a


def star(x, y, size=96):
    c = size / 2
    dx, dy = x - c, c - y
    angle = math.atan2(dy, dx) - math.pi / 2
    # Radius of a five-pointed star outline at this angle.
    sector = (angle % (2 * math.pi / 5)) / (2 * math.pi / 5)
    t = abs(sector - 0.5) * 2  # 1 at a point, 0 between points
    outer, inner = c - 3, (c - 3) * 0.45
    edge = inner + (outer - inner) * t ** 1.6
    a = coverage(edge - math.hypot(dx, dy))
    return 255, 200 + 40 * t, 40, 255 * a


def badge(x, y, size=96):
    c = size / 2
    # A rounded white square with a red cross.
    half, corner = c - 3, 16
    qx, qy = abs(x - c) - (half - corner), abs(y - c) - (half - corner)
    outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - corner
    a = coverage(-outside)
    arm, reach = 12, 32
    in_cross = (abs(x - c) <= arm and abs(y - c) <= reach) or (abs(y - c) <= arm and abs(x - c) <= reach)
    if in_cross:
        return 220, 30, 40, 255 * a
    return 250, 250, 250, 255 * a


if __name__ == "__main__":
    for name, fn in (("ball.png", ball), ("star.png", star), ("badge.png", badge)):
        write_png(os.path.join(HERE, name), 96, 96, fn)
        print("wrote", name)
