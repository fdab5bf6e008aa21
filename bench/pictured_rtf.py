#!/usr/bin/env python3
"""Writes an RTF document of prose and many small PNG pictures, like a word processor's export
of an illustrated book: usage: pictured_rtf.py OUT.rtf [PICTURES] (default 380, about 2.7 MB).

Each picture is a different small true-colour PNG (gradients, bands and noise, 20 to 56 pixels
a side), written as a {\\pict\\pngblip ...} group in hexadecimal, with a paragraph or two of
prose between pictures. Fixed seed: every run writes the same file."""
import random
import struct
import sys
import zlib

WORDS = ("the a of and to in was that light sea harbour keeper evening storm window morning "
         "letter bridge river island remember quietly grey distant caf\\'e9 na\\'efve").split()


def png(width, height, rng):
    kind = rng.randrange(3)
    base = [rng.randrange(256) for _ in range(3)]
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            if kind == 0:  # gradient
                px = ((base[0] + 3 * x) & 255, (base[1] + 3 * y) & 255, (base[2] + x + y) & 255)
            elif kind == 1:  # bands with a little noise
                band = (x // 6 + y // 6) % 2
                px = tuple((c if band else 255 - c) ^ rng.randrange(8) for c in base)
            else:  # noise over a colour
                px = tuple((c + rng.randrange(16)) & 255 for c in base)
            rows += bytes(px)

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


def prose(rng, words):
    return " ".join(rng.choice(WORDS) for _ in range(words))


def main():
    out = sys.argv[1]
    pictures = int(sys.argv[2]) if len(sys.argv) > 2 else 380
    rng = random.Random(20261213)
    parts = ["{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
             "{\\info{\\title An illustrated book}}\n"]
    for i in range(pictures):
        if i % 20 == 0:
            parts.append("\\pard\\s1{\\b Chapter %d}\\par\n" % (i // 20 + 1))
        parts.append("\\pard %s.\\par\n" % prose(rng, rng.randrange(40, 160)))
        w, h = rng.randrange(20, 57), rng.randrange(20, 57)
        data = png(w, h, rng).hex()
        lines = "\n".join(data[j:j + 128] for j in range(0, len(data), 128))
        parts.append("\\pard\\qc{\\pict\\pngblip\\picw%d\\pich%d\n%s}\\par\n" % (w, h, lines))
    parts.append("}\n")
    with open(out, "w", encoding="ascii") as f:
        f.write("".join(parts))


if __name__ == "__main__":
    main()
