#!/usr/bin/env python3
"""Draws the built-in background pictures and writes them as JPEG files.

Each picture is a pale two-colour gradient with slow diagonal ripples, so that black and coloured label
text stays readable wherever it is placed. Only plain arithmetic goes into the pixels, and cjpeg (Debian's
libjpeg-turbo-progs) encodes them with fixed settings, so running the script again gives the same files.

Usage: tools/make-pictures.py [output folder]   (default: resources/pictures beside this script's folder)
"""

import math
import os
import subprocess
import sys

# name, width, height, top colour, bottom colour (RGB)
PICTURES = [
    ("main-background.jpg", 790, 543, (220, 233, 244), (246, 240, 222)),
    ("input-background.jpg", 487, 178, (226, 240, 230), (244, 243, 226)),
    ("stage-background.jpg", 130, 242, (232, 228, 244), (242, 240, 230)),
]


def pixels(width, height, top, bottom):
    rows = []
    for y in range(height):
        t = y / (height - 1)
        base = [a + (b - a) * t for a, b in zip(top, bottom)]
        row = bytearray()
        for x in range(width):
            # Two slow waves across the diagonal; their amplitude of a few levels is a texture, not a motif.
            u = (x + y * 0.6) / width
            ripple = 4.0 * math.sin(2 * math.pi * 2.5 * u) + 2.0 * math.sin(2 * math.pi * 7.0 * u + 1.3)
            # A faint light from the upper left keeps the gradient from looking flat.
            dx, dy = x / width, y / height
            glow = 6.0 * math.exp(-3.0 * (dx * dx + dy * dy))
            for channel in base:
                row.append(max(0, min(255, round(channel + ripple + glow))))
        rows.append(bytes(row))
    return b"".join(rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "pictures")
    os.makedirs(out, exist_ok=True)
    for name, width, height, top, bottom in PICTURES:
        ppm = b"P6\n%d %d\n255\n" % (width, height) + pixels(width, height, top, bottom)
        jpeg = subprocess.run(["cjpeg", "-quality", "90", "-optimize"], input=ppm, check=True,
                              stdout=subprocess.PIPE).stdout
        with open(os.path.join(out, name), "wb") as f:
            f.write(jpeg)
        print("%s %dx%d, %d bytes" % (name, width, height, len(jpeg)))


if __name__ == "__main__":
    main()
