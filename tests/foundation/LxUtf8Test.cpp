/** @file LxUtf8Test.cpp
 ** The UTF-8 decoder (malformed forms refused), the encoder, the device-set and the UTF-16
 ** conversions. **/
#include <gtest/gtest.h>

#include <string>

#include "LxUtf8.h"

TEST(LxUtf8, DecodesWellFormedAndRefusesTheRest) {
    const struct {
        const char* name;
        std::string bytes;
        bool ok;
        char32_t value;
        size_t length;
    } cases[] = {
        {"ASCII", "A", true, 'A', 1},
        {"two bytes", "\xC3\xA9", true, 0xE9, 2},
        {"three bytes", "\xE4\xB8\x80", true, 0x4E00, 3},
        {"four bytes", "\xF0\x9F\x98\x80", true, 0x1F600, 4},
        {"highest", "\xF4\x8F\xBF\xBF", true, 0x10FFFF, 4},
        {"NUL", std::string(1, '\0'), true, 0, 1},
        {"overlong two bytes", "\xC0\x80", false, 0, 0},
        {"overlong C1", "\xC1\xBF", false, 0, 0},
        {"overlong three bytes", "\xE0\x80\xAF", false, 0, 0},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false, 0, 0},
        {"high surrogate", "\xED\xA0\x80", false, 0, 0},
        {"low surrogate", "\xED\xBF\xBF", false, 0, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, 0, 0},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false, 0, 0},
        {"stray continuation", "\x80", false, 0, 0},
        {"cut short", "\xE4\xB8", false, 0, 0},
        {"continuation missing", "\xC3(", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t pos = 0;
        char32_t value = 0x77;
        // On success pos advances by the sequence length; on failure both pos and value keep their
        // old values, with 0x77 as the marker.
        EXPECT_EQ(LxDecodeUtf8(c.bytes, pos, value), c.ok);
        EXPECT_EQ(pos, c.length);
        EXPECT_EQ(value, c.ok ? c.value : 0x77);
        // Each case is one complete sequence, so LxIsUtf8 on the whole string must agree with the
        // single decode.
        EXPECT_EQ(LxIsUtf8(c.bytes), c.ok);
    }
    EXPECT_TRUE(LxIsUtf8(""));
    EXPECT_TRUE(LxIsUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_FALSE(LxIsUtf8("caf\xE9"));
}

TEST(LxUtf8, MalformedSequencesGiveOneReplacement) {
    // "A", a sequence missing its last byte, "B", an overlong NUL, a surrogate, a stray byte, "C".
    const std::string text =
        "A\xE4\xB8"
        "B\xC0\x80\xED\xA0\x80\x80"
        "C";
    std::u32string decoded;
    // Each call advances pos even over bad bytes, so the loop always ends; the expected result
    // shows that the cut-off three-byte sequence, the overlong NUL, the surrogate and the stray
    // byte each become one U+FFFD.
    for (size_t pos = 0; pos < text.size();) decoded += LxNextUtf8OrReplacement(text, pos);
    EXPECT_EQ(decoded, U"A\uFFFDB\uFFFD\uFFFD\uFFFDC");
}

TEST(LxUtf8, EncodesWhatItDecodes) {
    for (char32_t c : {U'\0', U'A', U'\x7F', U'\x80', U'\xE9', U'\x7FF', U'\x800', U'\x4E00',
                       U'\xFFFD', U'\x10000', U'\x1F600', U'\x10FFFF'}) {
        std::string bytes;
        LxAppendUtf8(bytes, c);
        size_t pos = 0;
        char32_t back = 0;
        // The values sit on each side of every length boundary (0x7F and 0x80, 0x7FF and 0x800,
        // 0xFFFF and 0x10000) and at U+10FFFF, so every encoded length is tried.
        ASSERT_TRUE(LxDecodeUtf8(bytes, pos, back)) << static_cast<uint32_t>(c);
        EXPECT_EQ(back, c);
        EXPECT_EQ(pos, bytes.size());
    }
    std::string bytes;
    LxAppendUtf8(bytes, 0xD800);
    LxAppendUtf8(bytes, 0x110000);
    // A surrogate and a value above U+10FFFF are each written as U+FFFD, EF BF BD.
    EXPECT_EQ(bytes, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(LxUtf8, DeviceTextBothWays) {
    // The euro sign, the card suits at 0x8D to 0x90, an undefined byte, Latin-1.
    EXPECT_EQ(LxDeviceToUtf8("\x80\x8D\x8E\x8F\x90\x9E\xE9z"),
              "\xE2\x82\xAC\xE2\x99\xA2\xE2\x99\xA3\xE2\x99\xA1\xE2\x99\xA0\xEF\xBF\xBD\xC3\xA9z");
    std::string device;
    EXPECT_TRUE(LxUtf8ToDevice("\xE2\x82\xAC \xE2\x99\xA3 \xC3\xA9", device));
    // Each UTF-8 character maps to one device byte, e.g. U+2663 to 0x8E.
    EXPECT_EQ(device, "\x80 \x8E \xE9");
    for (const char* refused :
         {"\xE4\xB8\x80", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\xC3", "\xC0\xA9", "caf\xE9"}) {
        device = "stale";
        EXPECT_FALSE(LxUtf8ToDevice(refused, device)) << refused;
        // On failure the output is emptied instead of keeping "stale" or a partial result; refusal
        // covers units with no device byte as well as malformed UTF-8.
        EXPECT_TRUE(device.empty());
    }
}

TEST(LxUtf8, Utf16BothWays) {
    struct Case {
        const char* label;
        std::u16string utf16;
        std::string utf8;
        bool valid;
    };
    const Case cases[] = {
        {"empty", u"", "", true},
        {"ASCII", u"OK", "OK", true},
        {"two and three bytes", u"Caf\u00e9 \u2603", "Caf\xc3\xa9 \xe2\x98\x83", true},
        {"a surrogate pair", u"\U0001F600", "\xf0\x9f\x98\x80", true},
        {"a lone high surrogate", std::u16string(u"a") + char16_t(0xD800) + u"b",
         "a\xef\xbf\xbd"
         "b",
         false},
        {"a lone low surrogate at the end", std::u16string(u"a") + char16_t(0xDC00),
         "a\xef\xbf\xbd", false},
        {"a zero unit", std::u16string(u"a\0b", 3), std::string("a\0b", 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // valid starts as the opposite of the expected answer, so the test shows that it is always
        // written.
        bool valid = !c.valid;
        EXPECT_EQ(c.utf8, LxUtf16ToUtf8(c.utf16, &valid));
        EXPECT_EQ(c.valid, valid);
        // Cases with lone surrogates lose information when replaced by U+FFFD, so only valid ones
        // are converted back.
        if (c.valid) {
            EXPECT_EQ(c.utf16, LxUtf8ToUtf16(c.utf8));
        }
    }
    // Malformed UTF-8 becomes one U+FFFD a sequence.
    EXPECT_EQ(std::u16string(u"a\uFFFDb\uFFFD"), LxUtf8ToUtf16("a\xff"
                                                               "b\xe2\x98"));
}
