#!/usr/bin/env python3
"""Draws the animation demo's pictures and writes its sheet, armature and
particle files. Everything is computed here (no third-party art); running
it again gives byte-identical files."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, w, h, pixels):
    """pixels: list of rows (top first) of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def blank(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def ellipse(canvas, x0, y0, w, h, colour, outline=(60, 40, 40), border=2.0):
    """A filled ellipse with a soft dark outline in the box (x0, y0, w, h), y down."""
    cx, cy, rx, ry = x0 + w / 2, y0 + h / 2, w / 2, h / 2
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            d = math.sqrt(dx * dx + dy * dy)
            edge = (1 - d) * min(rx, ry)  # distance inside, in pixels
            if edge <= 0:
                continue
            a = min(1.0, edge)
            c = outline if edge < border else colour
            canvas[y][x] = (c[0], c[1], c[2], int(255 * a))


# --- the sheet: a little nurse puppet ------------------------------------------------
W, H = 128, 128
sheet = blank(W, H)
frames = {}


def frame(name, x, y, w, h, draw, rotated=False):
    draw(x, y, w, h)
    frames[name] = (x, y, w, h, rotated)


frame("body.png", 0, 0, 56, 72, lambda x, y, w, h: ellipse(sheet, x, y, w, h, (120, 190, 230)))
frame("head.png", 56, 0, 48, 48, lambda x, y, w, h: ellipse(sheet, x, y, w, h, (255, 214, 180)))
frame("eye.png", 104, 0, 10, 10, lambda x, y, w, h: ellipse(sheet, x, y, w, h, (40, 40, 60), border=0))
frame("cheek.png", 114, 0, 10, 8, lambda x, y, w, h: ellipse(sheet, x, y, w, h, (255, 150, 150), border=0))
# The arm is 40 wide and 14 tall as drawn; it is stored turned, as a 14 x 40 column.
frame("arm.png", 0, 72, 40, 14, lambda x, y, w, h: ellipse(sheet, x, y, h, w, (255, 214, 180)), rotated=True)
frame("cap.png", 56, 48, 40, 20, lambda x, y, w, h: ellipse(sheet, x, y, w, h, (255, 255, 255)))


def cross(x0, y0, w, h):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if abs(x - x0 - w // 2) < 2 or abs(y - y0 - h // 2) < 2:
                sheet[y][x] = (230, 50, 60, 255)


frame("cross.png", 100, 48, 12, 12, cross)
write_png(os.path.join(HERE, "demo_sheet.png"), W, H, sheet)

plist = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
for name, (x, y, w, h, rotated) in frames.items():
    plist += [f"        <key>{name}</key>", "        <dict>",
              f"            <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
              "            <key>offset</key><string>{0,0}</string>",
              f"            <key>rotated</key>{'<true/>' if rotated else '<false/>'}",
              f"            <key>sourceSize</key><string>{{{w},{h}}}</string>", "        </dict>"]
plist += ["    </dict>", "    <key>metadata</key>", "    <dict>",
          "        <key>textureFileName</key><string>demo_sheet.png</string>",
          f"        <key>size</key><string>{{{W},{H}}}</string>", "    </dict>", "</dict>", "</plist>", ""]
with open(os.path.join(HERE, "demo_sheet.plist"), "w") as f:
    f.write("\n".join(plist))

# --- the particle picture: a soft white dot ------------------------------------------
S = 32
dot = blank(S, S)
for y in range(S):
    for x in range(S):
        d = math.hypot(x + 0.5 - S / 2, y + 0.5 - S / 2) / (S / 2)
        if d < 1:
            dot[y][x] = (255, 255, 255, int(255 * (1 - d) ** 1.5))
write_png(os.path.join(HERE, "demo_spark.png"), S, S, dot)
