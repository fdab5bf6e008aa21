#!/usr/bin/env python3
"""Generates foundation/LxCharTable.cpp, the character table and the two 8-bit decoding tables.

Usage: tools/gen_chartable.py [UnicodeData.txt] [output.cpp]

Defaults: /usr/share/unicode/UnicodeData.txt (Debian package unicode-data) and
foundation/LxCharTable.cpp beside this script's folder. Standard library only.

The 8-bit mappings come from Python's own codecs: 'cp1252' (encoding 1, with the device set's
card suits at 0x8D-0x90 and U+FFFD at 0x81, 0x9D and 0x9E) and 'mac_roman' (encoding 2).
"""

import os
import sys

DEFAULT_UCD = "/usr/share/unicode/UnicodeData.txt"
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "foundation", "LxCharTable.cpp")

REPLACEMENT = 0xFFFD

# Class byte values.
CLASS_LETTER = 0x01
CLASS_DIGIT = 0x02
CLASS_PUNCT = 0x08
CLASS_SPACE = 0x10
CLASS_PRIVATE = 0x40

# Flags byte bits.
FLAG_WORD_BOUNDARY = 0x01
FLAG_SPACE_OR_HYPHEN = 0x02
FLAG_LINE_END = 0x04

# Punctuation and controls that still belong to a word: the apostrophes, the no-break spaces and
# hyphen, and the invisible joiners and soft hyphen.
WORD_JOINING = {0x0027, 0x2019, 0x00A0, 0x2007, 0x202F, 0x2011, 0x00AD, 0x200C, 0x200D, 0x2060}
SPACE_OR_HYPHEN = {0x0020, 0x002D}
LINE_ENDS = {0x000A, 0x000B, 0x000C, 0x000D, 0x0085, 0x2028, 0x2029}

# Code units written to encoding 1 without coming back from it: the non-breaking hyphen as a
# hyphen and the line separator as a paragraph end.
ENCODING1_ONE_WAY = {0x2011: 0x2D, 0x2028: 0x0D}


def encoding1_table():
    """Byte -> code unit for the device character set."""
    table = []
    for byte in range(256):
        try:
            table.append(ord(bytes([byte]).decode("cp1252")))
        except UnicodeDecodeError:
            table.append(REPLACEMENT)
    table[0x8D] = 0x2662
    table[0x8E] = 0x2663
    table[0x8F] = 0x2661
    table[0x90] = 0x2660
    for byte in (0x81, 0x9D, 0x9E):
        table[byte] = REPLACEMENT
    return table


def encoding2_table():
    """Byte -> code unit for Mac OS Roman."""
    return [ord(bytes([byte]).decode("mac_roman")) for byte in range(256)]


def read_unicode_data(path):
    """Code point -> (name, category, upper, lower, title) for the Basic Multilingual Plane."""
    data = {}
    range_start = None
    with open(path, encoding="ascii") as source:
        for line in source:
            fields = line.rstrip("\n").split(";")
            if len(fields) < 15:
                continue
            code = int(fields[0], 16)
            if code > 0xFFFF:
                continue
            name = fields[1]
            if name == "<control>" and fields[10]:
                name = fields[10]
            entry = (
                name,
                fields[2],
                int(fields[12], 16) if fields[12] else code,
                int(fields[13], 16) if fields[13] else code,
                int(fields[14], 16) if fields[14] else code,
            )
            if name.endswith(", First>"):
                range_start = code
                continue
            if name.endswith(", Last>") and range_start is not None:
                plain = name[1:].split(",")[0]
                for unit in range(range_start, min(code, 0xFFFF) + 1):
                    data[unit] = ("<%s>" % plain, fields[2], unit, unit, unit)
                range_start = None
                continue
            data[code] = entry
    return data


def reverse(table, extra=None):
    """Code unit -> byte; code units reached from several bytes (U+FFFD) get no byte."""
    result = {}
    counts = {}
    for byte, unit in enumerate(table):
        counts[unit] = counts.get(unit, 0) + 1
        result[unit] = byte
    for unit, count in counts.items():
        if count > 1:
            del result[unit]
    if extra:
        for unit, byte in extra.items():
            assert unit not in result, "one-way mapping hides a real one"
            result[unit] = byte
    return result


def class_of(category):
    major = category[0]
    if major in ("L", "M"):
        return CLASS_LETTER
    if major == "N":
        return CLASS_DIGIT
    if major in ("P", "S"):
        return CLASS_PUNCT
    if category == "Co":
        return CLASS_PRIVATE
    return CLASS_SPACE


def flags_of(unit, char_class):
    flags = 0
    if char_class in (CLASS_PUNCT, CLASS_SPACE) and unit not in WORD_JOINING:
        flags |= FLAG_WORD_BOUNDARY
    if unit in SPACE_OR_HYPHEN:
        flags |= FLAG_SPACE_OR_HYPHEN
    if unit in LINE_ENDS:
        flags |= FLAG_LINE_END
    return flags


def covered_units(ucd, enc1, enc2):
    units = set(range(256))
    units.update(range(0x0100, 0x0250))  # Latin Extended-A and -B
    units.update(u for u in range(0x2000, 0x2070) if u in ucd)  # General Punctuation
    units.update(enc1)
    units.update(enc2)
    units.update(range(0xF800, 0xF804))  # the device's private-use symbols
    units.update(range(0xFB00, 0xFB07))  # Latin ligatures
    missing = [u for u in units if u not in ucd]
    assert not missing, "not in the character database: %s" % missing
    return sorted(units)


def build_entries(ucd, enc1, enc2):
    units = covered_units(ucd, enc1, enc2)
    in_table = set(units)
    to_enc1 = reverse(enc1, ENCODING1_ONE_WAY)
    to_enc2 = reverse(enc2)

    def mapped(unit, target):
        # A case form outside the table would turn into "-" on output, so it is not used.
        return target if target in in_table else unit

    entries = []
    for unit in units:
        name, category, upper, lower, title = ucd[unit]
        char_class = class_of(category)
        entries.append({
            "code": unit,
            "upper": mapped(unit, upper),
            "lower": mapped(unit, lower),
            "fourth": mapped(unit, title),
            "enc1": to_enc1.get(unit, 0),
            "enc2": to_enc2.get(unit, 0),
            "class": char_class,
            "flags": flags_of(unit, char_class),
            "name": name,
        })
    return entries


def format_units(table):
    lines = []
    for row in range(0, 256, 8):
        lines.append("    " + ", ".join("0x%04X" % u for u in table[row:row + 8]) + ",")
    return "\n".join(lines)


def render(entries, enc1, enc2, ucd_path):
    out = []
    out.append("/** @file LxCharTable.cpp")
    out.append(" ** The character table and the 8-bit decoding tables (generated data). **/")
    out.append("// GENERATED by tools/gen_chartable.py from %s" % ucd_path)
    out.append("// (Unicode character database, Debian package unicode-data). DO NOT EDIT: rerun")
    out.append("// the script instead. The 8-bit mappings come from Python's codecs 'cp1252'")
    out.append("// (encoding 1, with the card suits U+2662, U+2663, U+2661, U+2660 at 0x8D-0x90")
    out.append("// and U+FFFD at 0x81, 0x9D, 0x9E) and 'mac_roman' (encoding 2).")
    out.append("// Entries: code, upper, lower, fourth (title-case form), encoding-1 byte,")
    out.append("// encoding-2 byte, encoding-3 byte (unused, 0), spare, further code (unused, 0),")
    out.append("// class, flags. A byte of 0 means \"no byte\" except for U+0000.")
    out.append("// %d entries." % len(entries))
    out.append("// clang-format off")
    out.append('#include "LxCharTable.h"')
    out.append("")
    out.append("const LxCharEntry kLxCharTable[] = {")
    for e in entries:
        out.append(
            "    {0x%04X, 0x%04X, 0x%04X, 0x%04X, 0x%02X, 0x%02X, 0, 0, {0, 0}, 0x%02X, 0x%02X},"
            "  // %s" % (e["code"], e["upper"], e["lower"], e["fourth"], e["enc1"], e["enc2"],
                         e["class"], e["flags"], e["name"]))
    out.append("};")
    out.append("")
    out.append("const uint32_t kLxCharTableSize = sizeof(kLxCharTable) / sizeof(kLxCharTable[0]);")
    out.append("")
    out.append("const char16_t kLxEncoding1ToUnicode[256] = {")
    out.append(format_units(enc1))
    out.append("};")
    out.append("")
    out.append("const char16_t kLxEncoding2ToUnicode[256] = {")
    out.append(format_units(enc2))
    out.append("};")
    out.append("// clang-format on")
    return "\n".join(out) + "\n"


def check(entries, enc1, enc2):
    codes = [e["code"] for e in entries]
    assert codes == sorted(set(codes)), "table not sorted or has duplicates"
    assert codes[:256] == list(range(256)), "0-255 are not at their own index"
    by_code = {e["code"]: e for e in entries}
    for key, table in (("enc1", enc1), ("enc2", enc2)):
        for byte, unit in enumerate(table):
            if unit == REPLACEMENT:
                continue
            assert by_code[unit][key] == byte, "%s: byte 0x%02X does not round-trip" % (key, byte)


def main(argv):
    ucd_path = argv[1] if len(argv) > 1 else DEFAULT_UCD
    out_path = argv[2] if len(argv) > 2 else DEFAULT_OUT
    ucd = read_unicode_data(ucd_path)
    enc1 = encoding1_table()
    enc2 = encoding2_table()
    entries = build_entries(ucd, enc1, enc2)
    check(entries, enc1, enc2)
    with open(out_path, "w", encoding="utf-8", newline="\n") as target:
        target.write(render(entries, enc1, enc2, ucd_path))
    print("%s: %d entries" % (os.path.normpath(out_path), len(entries)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
