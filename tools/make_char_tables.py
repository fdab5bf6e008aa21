#!/usr/bin/env python3
"""Writes shell/FolianCharTables.cpp, the character tables of the insert-character dialogs.

Run from the repository root after changing the selection below:
    python3 tools/make_char_tables.py [path/to/UnicodeData.txt]
The names come from the Unicode Character Database (Debian package unicode-data).
"""
import sys

UCD = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/UnicodeData.txt"
OUT = "shell/FolianCharTables.cpp"

names = {}
with open(UCD, encoding="utf-8") as f:
    for line in f:
        fields = line.split(";")
        if not fields[1].startswith("<"):
            names[int(fields[0], 16)] = fields[1]
        elif fields[10]:
            names[int(fields[0], 16)] = fields[10]  # control characters: their old name

# The device character set: Windows-1252 with the card suits at 0x8D to 0x90; 0x81, 0x9D and
# 0x9E have no character.
SUITS = {0x8D: 0x2662, 0x8E: 0x2663, 0x8F: 0x2661, 0x90: 0x2660}
NOT_RECOMMENDED = {0x80, 0x8D, 0x8E, 0x8F, 0x90, 0x99}


def device_char(byte):
    if byte in SUITS:
        return SUITS[byte]
    if byte in (0x81, 0x9D, 0x9E):
        return None
    return ord(bytes([byte]).decode("cp1252"))


normal = []
for byte in range(128, 256):
    code = device_char(byte)
    if code is None:
        continue
    normal.append((code, 0 if byte in NOT_RECOMMENDED else 1, "\\a%03d, %s" % (byte, names[code])))

# The extended set: letters and symbols a book may need beyond the device set.
ranges = [
    (0x0100, 0x017F),  # Latin Extended-A
    (0x0391, 0x03A1), (0x03A3, 0x03A9),  # Greek capitals
    (0x03B1, 0x03C9),  # Greek small letters
    (0x0401, 0x0401), (0x0410, 0x044F), (0x0451, 0x0451),  # Cyrillic
    (0x05D0, 0x05EA),  # Hebrew letters
]
singles = [
    0x2002, 0x2003, 0x2011, 0x2032, 0x2033, 0x2044, 0x20A4, 0x2103, 0x2113, 0x2116, 0x2120,
    0x2126, 0x2153, 0x2154, 0x215B, 0x2190, 0x2191, 0x2192, 0x2193, 0x2194, 0x21D2, 0x2202,
    0x2211, 0x2212, 0x221A, 0x221E, 0x222B, 0x2248, 0x2260, 0x2264, 0x2265,
    0xFB01, 0xFB02, 0xFB2A, 0xFB2B,
]
extended = []
for first, last in ranges:
    extended.extend(range(first, last + 1))
extended.extend(singles)
assert len(extended) == len(set(extended)) == 305, len(extended)
assert extended == sorted(extended) and extended[0] == 0x0100 and extended[-1] == 0xFB2B
extended = [(c, 1, "\\U%04X, %s" % (c, names[c])) for c in extended]

assert len(normal) == 125, len(normal)
for _, _, d in normal + extended:
    assert len(d) <= 65, d


def rows(table):
    out = []
    for code, recommended, description in table:
        text = description.replace("\\", "\\\\")
        out.append('    {0x%04X, %d, "%s"},' % (code, recommended, text))
    return "\n".join(out)


with open(OUT, "w", encoding="utf-8") as f:
    f.write('''/** @file FolianCharTables.cpp
 ** The character tables of the insert-character dialogs (written by tools/make_char_tables.py
 ** from the Unicode names; do not edit by hand). **/
#include "FolianCharTables.h"

namespace {

const FolianCharRecord kNormal[] = {
%s
};

const FolianCharRecord kExtended[] = {
%s
};

}  // namespace

const FolianCharTable& FolianNormalCharTable() {
    static const FolianCharTable table{kNormal, 16};
    return table;
}

const FolianCharTable& FolianExtendedCharTable() {
    static const FolianCharTable table{kExtended, 20};
    return table;
}
''' % (rows(normal), rows(extended)))
print("wrote %s: %d normal, %d extended" % (OUT, len(normal), len(extended)))
