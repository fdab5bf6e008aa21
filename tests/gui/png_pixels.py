"""Checks the colours of single pixels of a PNG screenshot.
Usage: png_pixels.py PNG X,Y,RRGGBB...  Exits 1, naming each pixel that differs."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_check import pixels  # noqa: E402


def main():
    width, height, bpp, rows = pixels(sys.argv[1])
    wrong = 0
    for probe in sys.argv[2:]:
        x, y, colour = probe.split(",")
        x, y = int(x), int(y)
        if not (0 <= x < width and 0 <= y < height):
            print(f"({x}, {y}) is outside the {width}x{height} picture")
            wrong += 1
            continue
        found = rows[y][x * bpp:x * bpp + 3].hex()
        if found != colour.lower():
            print(f"({x}, {y}) is {found}, expected {colour.lower()}")
            wrong += 1
    sys.exit(1 if wrong else 0)


main()
