#!/usr/bin/env python3
"""Draws the game's button icons into assets/images/icons/ as small white-on-clear PNGs.

Each icon is a few filled shapes (polygons, circles, rings, round-capped strokes) on a
100x100 design grid, rendered at 64x64 with 4x4 supersampling. White pixels let the UI
tint an icon with its image colour. Standard library only; run it again after a change:
    python3 tools/make_icons.py
"""
import math
import os
import struct
import sys
import zlib

SIZE = 64
SAMPLES = 4
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "images", "icons")


def poly(*pts):
    def inside(x, y):
        c = False
        n = len(pts)
        for i in range(n):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                c = not c
        return c
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w, start=0, end=360):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > w / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return start <= a <= end if start <= end else (a >= start or a <= end)
    return inside


def stroke(x1, y1, x2, y2, w):
    def inside(x, y):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - x1 - t * dx, y - y1 - t * dy) <= w / 2
    return inside


def rect(x1, y1, x2, y2, r=0):
    def inside(x, y):
        qx = abs(x - (x1 + x2) / 2) - ((x2 - x1) / 2 - r)
        qy = abs(y - (y1 + y2) / 2) - ((y2 - y1) / 2 - r)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) <= r
    return inside


def cut(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def star(cx, cy, r1, r2, n=5):
    pts = []
    for i in range(2 * n):
        a = math.pi / 2 + i * math.pi / n
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return poly(*pts)


def gear():
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        c, s = math.cos(a), math.sin(a)
        teeth.append(poly(*[(50 + c * u - s * v, 50 + s * u + c * v)
                            for u, v in ((26, -8), (42, -7), (42, 7), (26, 8))]))
    body = circle(50, 50, 30)
    return [cut(lambda x, y: body(x, y) or any(t(x, y) for t in teeth), circle(50, 50, 12))]


ICONS = {
    "play": [poly((32, 20), (82, 50), (32, 80))],
    "back": [stroke(28, 50, 78, 50, 13), stroke(28, 50, 50, 28, 13), stroke(28, 50, 50, 72, 13)],
    "next": [stroke(38, 20, 68, 50, 14), stroke(68, 50, 38, 80, 14)],
    "previous": [stroke(62, 20, 32, 50, 14), stroke(32, 50, 62, 80, 14)],
    "star": [star(50, 52, 44, 19)],
    "gear": gear(),
    "grid": [rect(16, 16, 44, 44, 6), rect(56, 16, 84, 44, 6), rect(16, 56, 44, 84, 6), rect(56, 56, 84, 84, 6)],
    "lock": [rect(20, 44, 80, 88, 8), cut(ring(50, 42, 20, 10, 0, 180), lambda x, y: y > 44),
             stroke(30, 42, 30, 48, 10), stroke(70, 42, 70, 48, 10)],
    "video": [rect(10, 26, 66, 74, 10), poly((70, 50), (92, 30), (92, 70))],
    "home": [poly((50, 14), (90, 50), (80, 50), (80, 86), (60, 86), (60, 62), (40, 62), (40, 86), (20, 86),
                  (20, 50), (10, 50))],
    "retry": [ring(50, 52, 30, 12, 120, 60), poly((58, 4), (82, 22), (56, 36))],
    "close": [stroke(24, 24, 76, 76, 15), stroke(76, 24, 24, 76, 15)],
    "gift": [rect(14, 38, 86, 56, 4), rect(20, 56, 80, 88, 4), ring(38, 30, 10, 7, 300, 240),
             ring(62, 30, 10, 7, 300, 240), cut(rect(45, 38, 55, 88), lambda x, y: False)],
    "share": [circle(26, 50, 12), circle(74, 24, 12), circle(74, 76, 12), stroke(26, 50, 74, 24, 8),
              stroke(26, 50, 74, 76, 8)],
    "sound": [poly((12, 38), (30, 38), (52, 18), (52, 82), (30, 62), (12, 62)), ring(54, 50, 18, 8, 300, 60),
              ring(54, 50, 32, 8, 305, 55)],
    "check": [stroke(18, 52, 40, 74, 15), stroke(40, 74, 84, 28, 15)],
}


def render(shapes):
    rows = []
    step = 100.0 / (SIZE * SAMPLES)
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px * SAMPLES + sx + 0.5) * step
                    y = (py * SAMPLES + sy + 0.5) * step
                    if any(s(x, y) for s in shapes):
                        hits += 1
            row += bytes((255, 255, 255, round(255 * hits / SAMPLES ** 2)))
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    names = sys.argv[1:] or sorted(ICONS)
    for name in names:
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png(render(ICONS[name])))
    print("icons: wrote %d into %s" % (len(names), os.path.relpath(OUT)))


if __name__ == "__main__":
    main()
