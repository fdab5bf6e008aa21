/** @file StringTableTest.cpp
 ** Cutting a string table's bytes into its numbered strings. **/
#include <gtest/gtest.h>

#include "LxStringTable.h"
#include "StringTableBytes.h"

namespace {

using Strings = std::vector<std::u16string>;

TEST(StringTable, CutsLinesDropsEmptyOnesAndMakesBackslashNANewline) {
    struct Case {
        const char* label;
        std::u16string text;
        Strings strings;
    };
    // Each text gets a byte-order mark from TableBytes, so "only the mark" is two bytes and yields
    // no strings. In "double backslash then n", the first backslash stays and the "\n" after it
    // becomes a newline, giving a, backslash, newline, b.
    const Case cases[] = {
        {"CR LF lines", u"OK\r\nCancel\r\n", {u"OK", u"Cancel"}},
        {"LF lines, no final end", u"OK\nCancel", {u"OK", u"Cancel"}},
        {"CR lines", u"OK\rCancel\r", {u"OK", u"Cancel"}},
        {"line separator", u"OK\u2028Cancel", {u"OK", u"Cancel"}},
        {"blank lines do not count", u"\r\n\r\nOK\r\n\r\n\n\rCancel\r\n", {u"OK", u"Cancel"}},
        {"backslash n", u"a\\nb\r\n", {u"a\nb"}},
        {"backslash n alone", u"\\n\r\n", {u"\n"}},
        {"backslash at the end", u"a\\\r\nn\r\n", {u"a\\", u"n"}},
        {"backslash before another letter", u"a\\tb", {u"a\\tb"}},
        {"double backslash then n", u"a\\\\nb", {u"a\\\nb"}},
        {"placeholders kept", u"^1 Copy\r\n", {u"^1 Copy"}},
        {"unpaired surrogates kept", std::u16string(u"a") + char16_t(0xD800) + u"\r\n" + char16_t(0xDC00),
         {std::u16string(u"a") + char16_t(0xD800), std::u16string(1, char16_t(0xDC00))}},
        {"only the mark", u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.strings, LxSplitStringTable(TableBytes(c.text), u'\n'));
        // The same text in big-endian order, with the mark written as FE FF, must cut into the
        // same strings.
        EXPECT_EQ(c.strings, LxSplitStringTable(TableBytes(c.text, TableOrder::Big), u'\n'));
    }
}

TEST(StringTable, TheNewlineCharacterIsTheCallers) {
    // The escape becomes whatever unit the caller passes, here CR, so "a\nb" stays one string with
    // CR inside.
    EXPECT_EQ(Strings{u"a\rb"}, LxSplitStringTable(TableBytes(u"a\\nb"), u'\r'));
}

TEST(StringTable, ByteOrderComesFromTheFirstByte) {
    // "é" is U+00E9: read the wrong way round it would be U+E900.
    const std::vector<uint8_t> big = {0xFE, 0xFF, 0x00, 0xE9, 0x00, 0x0A, 0x00, 'x'};
    // Bytes are FE FF for the mark, then 00 E9, 00 0A and 00 'x', which read big-endian as é, LF,
    // x.
    EXPECT_EQ((Strings{u"\u00e9", u"x"}), LxSplitStringTable(big, u'\n'));
    const std::vector<uint8_t> little = {0xFF, 0xFE, 0xE9, 0x00, 0x0A, 0x00, 'x', 0x00};
    EXPECT_EQ((Strings{u"\u00e9", u"x"}), LxSplitStringTable(little, u'\n'));
    // Without a mark nothing is skipped, and the text is little-endian.
    EXPECT_EQ((Strings{u"OK"}), LxSplitStringTable(TableBytes(u"OK", TableOrder::Little, false), u'\n'));
}

TEST(StringTable, ShortAndOddInputIsHarmless) {
    // Empty input and a single byte hold no whole code unit, so no strings come out.
    EXPECT_EQ(Strings{}, LxSplitStringTable({}, u'\n'));
    const std::vector<uint8_t> one = {0xFF};
    EXPECT_EQ(Strings{}, LxSplitStringTable(one, u'\n'));
    // An odd last byte is dropped; the units before it count.
    std::vector<uint8_t> odd = TableBytes(u"OK");
    // Two mark bytes, four for "OK", then '!' makes seven, leaving one trailing byte that forms no
    // unit.
    odd.push_back('!');
    EXPECT_EQ(Strings{u"OK"}, LxSplitStringTable(odd, u'\n'));
}

}  // namespace
