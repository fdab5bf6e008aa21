"""Checks that a screenshot shows the tool bar's images pixel for pixel from the given strip:
each ink colour of the strip (every colour but the magenta mask) covers exactly as many pixels
of the screenshot's rows FIRST to LAST (all rows when not given) as in the strip. A strip of
the other size, scaled or smoothed, gives other counts; a mask left showing is magenta.
Usage: toolbar_check.py SCREENSHOT STRIP [FIRST LAST]"""
import os
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_check import pixels  # noqa: E402

MASK = bytes.fromhex("ff00ff")


def counts(path, first=0, last=None):
    width, _, bpp, rows = pixels(path)
    found = Counter()
    for row in rows[first:last]:
        for x in range(0, width * bpp, bpp):
            found[row[x:x + 3]] += 1
    return found


def main():
    first, last = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (0, None)
    shot, strip = counts(sys.argv[1], first, last), counts(sys.argv[2])
    ink = {colour: n for colour, n in strip.items() if colour != MASK}
    failed = False
    for colour, n in sorted(ink.items(), key=lambda item: -item[1]):
        if shot[colour] != n:
            print(f"ink {colour.hex()}: {n} pixels in the strip, {shot[colour]} on the screen")
            failed = True
    if shot[MASK]:
        print("the mask colour shows")
        failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
