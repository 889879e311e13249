#!/usr/bin/env python3
"""Draws the placeholder advert images and publisher logos of the boot overlay into
assets/images/: banners with a gradient, a frame, a few shapes and block-letter titles.
The internal interstitial's pool (internal_ad_0.png to internal_ad_11.png) follows the
slot order of its store table: slot 0 is this game. Only the standard library is needed;
run it again after changing a design."""

import os
import struct
import sys
import zlib

# 5x7 block letters, one string of 7 rows of 5 columns per character.
FONT = {
    "A": "01110100011000111111100011000110001", "B": "11110100011000111110100011000111110",
    "C": "01110100011000010000100001000101110", "D": "11110100011000110001100011000111110",
    "E": "11111100001000011110100001000011111", "F": "11111100001000011110100001000010000",
    "G": "01110100011000010111100011000101111", "H": "10001100011000111111100011000110001",
    "I": "01110001000010000100001000010001110", "J": "00111000100001000010000101001001100",
    "K": "10001100101010011000101001001010001", "L": "10000100001000010000100001000011111",
    "M": "10001110111010110101100011000110001", "N": "10001110011010110011100011000110001",
    "O": "01110100011000110001100011000101110", "P": "11110100011000111110100001000010000",
    "Q": "01110100011000110001101011001001101", "R": "11110100011000111110101001001010001",
    "S": "01111100001000001110000010000111110", "T": "11111001000010000100001000010000100",
    "U": "10001100011000110001100011000101110", "V": "10001100011000110001100010101000100",
    "W": "10001100011000110101101011010101010", "X": "10001100010101000100010101000110001",
    "Y": "10001100010101000100001000010000100", "Z": "11111000010001000100010001000011111",
    "0": "01110100011001110101110011000101110", "1": "00100011000010000100001000010001110",
    "2": "01110100010000100010001000100011111", "3": "11110000010000101110000010000111110",
    "!": "00100001000010000100001000000000100", "?": "01110100010000100010001000000000100",
    " ": "00000000000000000000000000000000000", "-": "00000000000000011111000000000000000",
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def put(self, x, y, rgba):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            a = rgba[3] / 255.0
            for k in range(3):
                self.px[i + k] = int(self.px[i + k] * (1 - a) + rgba[k] * a)
            self.px[i + 3] = max(self.px[i + 3], rgba[3])

    def gradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            c = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)) + (255,)
            for x in range(self.w):
                self.put(x, y, c)

    def rect(self, x0, y0, x1, y1, rgba):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, rgba)

    def frame(self, width, rgba):
        self.rect(0, 0, self.w, width, rgba)
        self.rect(0, self.h - width, self.w, self.h, rgba)
        self.rect(0, 0, width, self.h, rgba)
        self.rect(self.w - width, 0, self.w, self.h, rgba)

    def disc(self, cx, cy, r, rgba):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, rgba)

    def ramp(self, x0, y0, x1, y1, rgba):
        """A filled right triangle rising from (x0, y1) to (x1, y0)."""
        for x in range(x0, x1):
            top = y1 - int((y1 - y0) * (x - x0) / max(1, x1 - x0))
            self.rect(x, top, x + 1, y1, rgba)

    def text(self, s, cx, cy, scale, rgba, shadow=(0, 0, 0, 140)):
        s = s.upper()
        width = len(s) * 6 * scale - scale
        x = cx - width // 2
        y = cy - 7 * scale // 2
        for dx, dy, col in ((scale // 3 + 1, scale // 3 + 1, shadow), (0, 0, rgba)):
            for n, ch in enumerate(s):
                glyph = FONT.get(ch, FONT["?"])
                for row in range(7):
                    for colm in range(5):
                        if glyph[row * 5 + colm] == "1":
                            gx = x + n * 6 * scale + colm * scale + dx
                            gy = y + row * scale + dy
                            self.rect(gx, gy, gx + scale, gy + scale, col)

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 4:(y + 1) * self.w * 4]) for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def skyline(c, colour):
    """Elevated track pieces along the bottom, as the game's levels look."""
    for i in range(0, c.w, c.w // 8):
        c.rect(i + c.w // 32, c.h * 3 // 4, i + c.w // 32 + c.w // 60, c.h, colour)
    c.rect(0, c.h * 3 // 4 - c.h // 40, c.w, c.h * 3 // 4, colour)
    c.ramp(c.w * 5 // 8, c.h * 3 // 5, c.w * 7 // 8, c.h * 3 // 4 - c.h // 40, colour)


def banner(w, h, top, bottom, title, subtitle, accent):
    c = Canvas(w, h)
    c.gradient(top, bottom)
    c.disc(w * 4 // 5, h // 4, min(w, h) // 7, (255, 236, 150, 200))
    skyline(c, (30, 30, 60, 220))
    c.frame(max(4, w // 100), accent + (255,))
    c.text(title, w // 2, h * 2 // 5, max(2, w // (len(title) * 7 + 8)), (255, 255, 255, 255))
    if subtitle:
        scale = max(2, min(h // 64, w // 2 // (len(subtitle) * 6)))
        half_w = (len(subtitle) * 6 * scale) // 2 + 3 * scale
        half_h = 7 * scale // 2 + 2 * scale
        c.rect(w // 2 - half_w, h * 4 // 5 - half_h, w // 2 + half_w, h * 4 // 5 + half_h, accent + (255,))
        c.text(subtitle, w // 2, h * 4 // 5, scale, (255, 255, 255, 255))
    return c


def icon(size, top, bottom, letters, accent):
    c = Canvas(size, size)
    c.gradient(top, bottom)
    c.ramp(size // 8, size // 2, size * 7 // 8, size * 3 // 4, (30, 30, 60, 200))
    c.frame(size // 24, accent + (255,))
    c.text(letters, size // 2, size // 3, size // 16, (255, 255, 255, 255))
    return c


def logo(w, h, name, colour):
    c = Canvas(w, h)
    c.disc(h // 2, h // 2, h * 2 // 5, colour + (255,))
    c.text(name[0], h // 2, h // 2, h // 12, (255, 255, 255, 255), shadow=(0, 0, 0, 0))
    words = name.split(" ")
    room = w - h - h // 10
    scale = max(2, min(h // 10, room // (max(len(x) for x in words) * 6)))
    line = 9 * scale
    top = h // 2 - (len(words) - 1) * line // 2
    for n, word in enumerate(words):
        c.text(word, h + room // 2, top + n * line, scale, colour + (255,), shadow=(0, 0, 0, 60))
    return c


# One advert per pool slot of the internal interstitial: title, call to action, sky colours
# and accent. Slot 8 advertises the same game as slot 2 with another design.
INTERNAL_ADS = [
    ("SKYWAY STUNTS", "PLAY NOW", (30, 90, 200), (120, 200, 255), (255, 140, 0)),
    ("BUS DRIVER PRO", "DRIVE NOW", (220, 140, 20), (255, 220, 120), (40, 90, 200)),
    ("IMPOSSIBLE TRACKS", "TRY IT FREE", (90, 20, 140), (220, 90, 200), (255, 200, 0)),
    ("MEGA RAMP CAR", "JUMP NOW", (200, 40, 40), (255, 150, 90), (30, 30, 60)),
    ("FORMULA STUNTS", "RACE NOW", (20, 20, 30), (110, 110, 140), (230, 30, 30)),
    ("SUPERHERO CAR", "FLY NOW", (20, 60, 160), (230, 60, 60), (255, 210, 0)),
    ("BIKE RAMP RUSH", "RIDE NOW", (0, 130, 130), (130, 230, 210), (255, 90, 60)),
    ("JEEP MUD RALLY", "GET DIRTY", (90, 60, 20), (200, 160, 90), (60, 160, 60)),
    ("IMPOSSIBLE TRACKS", "NEW LEVELS", (20, 30, 90), (60, 200, 240), (255, 60, 140)),
    ("TRUCK CARGO HILL", "DELIVER NOW", (40, 110, 40), (170, 220, 120), (255, 170, 0)),
    ("CAR CRASH DERBY", "SMASH NOW", (120, 20, 20), (240, 120, 40), (250, 230, 60)),
    ("EXTREME BIKE RACE", "RACE FREE", (10, 10, 10), (90, 40, 160), (0, 220, 120)),
]


def images():
    pool = {
        "internal_ad_%d.png" % n: banner(960, 540, top, bottom, title, action, accent)
        for n, (title, action, top, bottom, accent) in enumerate(INTERNAL_ADS)
    }
    return pool | {
        "menu_ad.png": banner(1024, 640, (40, 120, 230), (140, 210, 255), "SKYWAY BIKES", "PLAY NOW", (255, 140, 0)),
        "exit_ad.png": banner(1024, 640, (200, 60, 90), (255, 170, 120), "SKYWAY TRACKS", "GET IT FREE", (40, 160, 90)),
        "more_games_1.png": banner(800, 450, (60, 40, 160), (150, 120, 255), "SKYWAY BIKES", "INSTALL", (255, 200, 0)),
        "more_games_2.png": banner(800, 450, (20, 120, 90), (120, 220, 170), "SKYWAY TRACKS", "INSTALL", (255, 90, 60)),
        "more_games_icon_1.png": icon(256, (40, 120, 230), (140, 210, 255), "SB", (255, 140, 0)),
        "more_games_icon_2.png": icon(256, (200, 60, 90), (255, 170, 120), "ST", (40, 160, 90)),
        "dummy_menu_ad.png": banner(1024, 640, (70, 70, 90), (150, 150, 170), "MORE GAMES", "COMING SOON", (255, 140, 0)),
        "dummy_exit_ad.png": banner(1024, 640, (70, 70, 90), (150, 150, 170), "SEE YOU SOON", "", (255, 140, 0)),
        "vorlix_games_logo.png": logo(700, 300, "VORLIX GAMES", (230, 90, 30)),
        "ostrel_games_logo.png": logo(700, 400, "OSTREL GAMES", (40, 110, 200)),
    }


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "images")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    os.makedirs(out, exist_ok=True)
    for name, canvas in images().items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(canvas.png())
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
