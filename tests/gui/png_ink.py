"""Counts the dark pixels (each channel below 0x80) of a rectangle of a PNG screenshot: how much
text a part of a window shows.
Usage: png_ink.py PNG X Y WIDTH HEIGHT  Prints the count."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_check import pixels  # noqa: E402


def main():
    width, height, bpp, rows = pixels(sys.argv[1])
    x0, y0, w, h = (int(v) for v in sys.argv[2:6])
    ink = 0
    for y in range(max(0, y0), min(height, y0 + h)):
        row = rows[y]
        for x in range(max(0, x0), min(width, x0 + w)):
            r, g, b = row[x * bpp:x * bpp + 3]
            if r < 0x80 and g < 0x80 and b < 0x80:
                ink += 1
    print(ink)


main()
