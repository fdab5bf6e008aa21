/** @file LxAsciiTest.cpp
 ** ASCII case folding: A to Z only, never 8-bit letters, and lengths must match. **/
#include <gtest/gtest.h>

#include <cctype>

#include "LxAscii.h"

namespace {

TEST(AsciiTest, OnlyAToZAreFolded) {
    // Every byte value is covered, including those that are negative as a signed char; only 'A' to
    // 'Z' move, up by 32.
    for (int c = 0; c < 256; ++c) {
        const char byte = static_cast<char>(c);
        const char expected = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : byte;
        EXPECT_EQ(expected, LxAsciiLower(byte)) << c;
    }
    // 0xC9 stays as it is, and '[' and '@', the neighbours of 'A' to 'Z', are not letters.
    EXPECT_EQ("abc\xC9xyz[@", LxAsciiLowerCopy("AbC\xC9XyZ[@"));
    // The copy uses the view's length, so it goes past the embedded zero and keeps all three
    // bytes.
    EXPECT_EQ(std::string("a\0b", 3), LxAsciiLowerCopy(std::string_view("A\0B", 3)));
}

TEST(AsciiTest, Comparisons) {
    const struct {
        const char* name;
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {"same", "center", "center", true},
        {"case differs", "CeNtEr", "center", true},
        {"empty", "", "", true},
        {"prefix", "cent", "center", false},
        {"longer", "centers", "center", false},
        {"8-bit letters are not folded", "\xC9t\xC9", "\xE9t\xE9", false},
        {"@ and ` are not letters", "@", "`", false},
        {"[ is not {", "[", "{", false},
        {"embedded NUL", std::string_view("a\0b", 3), std::string_view("A\0B", 3), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pair is checked in both orders, so the result must not depend on argument order;
        // different lengths are never equal.
        EXPECT_EQ(c.equal, LxAsciiEqualNoCase(c.a, c.b));
        EXPECT_EQ(c.equal, LxAsciiEqualNoCase(c.b, c.a));
    }
}

TEST(AsciiTest, Endings) {
    const struct {
        std::string_view text, ending;
        bool ends;
    } cases[] = {
        {"book.OML", ".oml", true}, {"book.oml", ".OML", true},   {".oml", ".oml", true},
        {"oml", ".oml", false},     {"book.omlx", ".oml", false}, {"", "", true},
        {"book", "", true},         {"book.om", ".oml", false},   {"a.Html", ".html", true},
    };
    // An empty ending always matches, and an ending longer than the text never does.
    for (const auto& c : cases) {
        EXPECT_EQ(c.ends, LxAsciiEndsWithNoCase(c.text, c.ending)) << c.text << " " << c.ending;
    }
}

TEST(AsciiTest, StartsAndHexDigits) {
    EXPECT_TRUE(LxAsciiStartsWithNoCase("{\\RTF1", "{\\rtf"));
    // Text shorter than the prefix fails even though it matches as far as it goes.
    EXPECT_FALSE(LxAsciiStartsWithNoCase("{\\rt", "{\\rtf"));
    // Every byte: the digits and both cases of a to f have values, nothing else has one.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        int expected = -1;
        if (b >= '0' && b <= '9') expected = b - '0';
        if (b >= 'a' && b <= 'f') expected = b - 'a' + 10;
        if (b >= 'A' && b <= 'F') expected = b - 'A' + 10;
        // Digits give 0 to 9 and both cases of a to f give 10 to 15; every other byte gives -1.
        EXPECT_EQ(expected, LxAsciiHexValue(c)) << b;
        EXPECT_EQ(LxAsciiLower(LxAsciiUpper(c)), LxAsciiLower(c)) << b;
        // A byte counts as a letter exactly when its upper and lower forms differ.
        EXPECT_EQ(LxAsciiIsLetter(c), LxAsciiLower(c) != LxAsciiUpper(c)) << b;
    }
    EXPECT_EQ('\xE9', LxAsciiUpper('\xE9'));  // no 8-bit letters
}

}  // namespace
