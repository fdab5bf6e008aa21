// Tests of CLxString: editing, comparison, search, 8-bit conversion, formatting and case.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "CLxColor.h"
#include "CLxString.h"

namespace {
// Copies exactly Length() units starting at Text(), so the result covers the whole string but
// never its terminating zero, and a test that compares it also checks the length.
std::u16string Units(const CLxString& s) { return std::u16string(s.Text(), s.Length()); }

// Code units in hex, for test names.
std::string Hex(const char16_t* text) {
    std::ostringstream out;
    out << std::hex;
    // std::hex stays set on the stream, so each unit prints as lowercase hex followed by a dot,
    // e.g. u"ab" gives "61.62."; the loop stops at the first zero unit, so an empty string gives
    // "".
    for (; *text; ++text) out << static_cast<int>(*text) << ".";
    return out.str();
}

// Each edit below is followed by a check that Text()[Length()] is zero; even an empty string must
// expose a readable terminator.
TEST(CLxStringTest, AlwaysZeroTerminated) {
    CLxString empty;
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_EQ(empty.Text()[0], 0);
    // A zero count succeeds and leaves both the length and the terminator as they were.
    ASSERT_TRUE(empty.Append(u"xyz", 0));
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_EQ(empty.Text()[0], 0);

    CLxString s(u"Hello");
    s.Append(u", world", 7);
    EXPECT_EQ(Units(s), u"Hello, world");
    EXPECT_EQ(s.Text()[s.Length()], 0);
    // In "Hello, world" index 5 is the comma, so removing two units drops ", " and leaves the
    // 10-unit "Helloworld".
    s.Remove(5, 2);
    EXPECT_EQ(Units(s), u"Helloworld");
    EXPECT_EQ(s.Text()[s.Length()], 0);
    // Start 8 plus count 100 passes the length of 10, so the count is clamped and only the two
    // units from index 8 go.
    s.Remove(8, 100);
    EXPECT_EQ(Units(s), u"Hellowor");
    // A start past the length removes nothing and does not fail.
    s.Remove(50, 1);
    EXPECT_EQ(Units(s), u"Hellowor");
    // CMemBuffer reports 2 for the same call, so the number tells the two object types apart.
    EXPECT_EQ(s.TypeNumber(), 3u);
}

TEST(CLxStringTest, AppendsItself) {
    CLxString s(u"abcdefghij");
    // Each pass doubles the length, 10, 20, 40 and so on up to 640, and the source is the string's
    // own storage, which has to grow while it is being read.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(s.Append(s));  // grows past the first block
    EXPECT_EQ(s.Length(), 640u);
    EXPECT_EQ(Units(s).substr(630), u"abcdefghij");
    // The source points into the string itself at offset 2, so the three units "cde" must be read
    // before the old content is replaced.
    ASSERT_TRUE(s.Assign(s.Text() + 2, 3));
    EXPECT_EQ(Units(s), u"cde");
}

TEST(CLxStringTest, FromEightBitText) {
    const char bytes[] = {'A',
                          static_cast<char>(0x80),
                          static_cast<char>(0x8D),
                          static_cast<char>(0x90),
                          static_cast<char>(0x9E),
                          static_cast<char>(0xE9)};
    // Encodings 0 and 1 give identical units for all six bytes, and byte 0x9E has no character, so
    // it becomes U+FFFD.
    EXPECT_EQ(Units(CLxString(bytes, 6, 1)), u"A\u20AC\u2662\u2660\uFFFD\u00E9");
    EXPECT_EQ(Units(CLxString(bytes, 6, 0)), u"A\u20AC\u2662\u2660\uFFFD\u00E9");
    // Under encoding 2 'A' is unchanged but every high byte maps to a different unit than under
    // encoding 1.
    EXPECT_EQ(Units(CLxString(bytes, 6, 2)), u"A\u00C4\u00E7\u00EA\u00FB\u00C8");

    CLxString unknown(u"old");
    // Encoding number 3 is refused, and the old text is cleared rather than kept, as the next line
    // checks.
    EXPECT_FALSE(unknown.AssignNarrow(bytes, 6, 3));
    EXPECT_EQ(unknown.Length(), 0u);

    CLxString appended(u"x");
    // No encoding is passed here, and byte 0x8E becomes U+2663, the same unit encoding 1 gives it.
    appended.AppendNarrow("\x8E!", 2);
    EXPECT_EQ(Units(appended), u"x\u2663!");
    EXPECT_EQ(Units(CLxString::FromNarrow("caf\xE9")), u"caf\u00E9");
}

TEST(CLxStringTest, ToEightBitText) {
    CLxString s(u"\u00E9\u4E00\u2663\u20AC");
    // Narrow uses the same mapping as encoding 1: U+4E00 has no byte and is written as '-', while
    // the club suit and the euro sign get their high bytes.
    EXPECT_STREQ(s.Narrow(), "\xE9-\x8E\x80");
    // NewNarrow returns an owned buffer; under encoding 2 neither U+4E00 nor the club suit has a
    // byte, so both become '-'.
    EXPECT_STREQ(s.NewNarrow(2).get(), "\x8E--\xDB");
    // An unknown encoding gives an empty string, not a null pointer, since EXPECT_STREQ reads it.
    EXPECT_STREQ(s.NewNarrow(7).get(), "");

    char small[3];
    // A 3-byte buffer holds two converted bytes plus the terminator, and the return value counts
    // only the two bytes.
    EXPECT_EQ(s.NarrowInto(small, sizeof(small)), 2u);
    EXPECT_STREQ(small, "\xE9-");
    // A zero-size buffer gets nothing written, not even a terminator, and the call returns 0.
    EXPECT_EQ(s.NarrowInto(small, 0), 0u);
}

// Expected results of Compare and CompareNoCase for a against b, each exactly -1, 0 or 1.
struct CompareCase {
    const char16_t* a;
    const char16_t* b;
    int sensitive;
    int insensitive;
};

// Google Test finds this overload by argument-dependent lookup and uses it to name a failing
// parameter; hex keeps units that are not ASCII readable.
void PrintTo(const CompareCase& c, std::ostream* os) { *os << Hex(c.a) << " vs " << Hex(c.b); }

class CompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, ComparesCodeUnitsAsUnsigned) {
    const CompareCase& c = GetParam();
    CLxString a(c.a);
    CLxString b(c.b);
    EXPECT_EQ(a.Compare(b), c.sensitive);
    // Swapping the operands must negate the result exactly, which only holds if Compare returns
    // -1, 0 or 1.
    EXPECT_EQ(b.Compare(a), -c.sensitive);
    EXPECT_EQ(a.CompareNoCase(b), c.insensitive);
    // IsEqual follows the case-sensitive comparison, so "ABC" and "abc" are not equal.
    EXPECT_EQ(a.IsEqual(&b), c.sensitive == 0);
}

// "ABC" sorts before "abc" because capitals have lower code units; U+FFFF above 'a' shows units
// compare as unsigned; the accented and caroned pairs show that case folding goes beyond ASCII.
INSTANTIATE_TEST_SUITE_P(Pairs, CompareTest,
                         testing::Values(CompareCase{u"abc", u"abc", 0, 0},
                                         CompareCase{u"abc", u"abd", -1, -1},
                                         CompareCase{u"ab", u"abc", -1, -1},
                                         CompareCase{u"", u"a", -1, -1},
                                         CompareCase{u"ABC", u"abc", -1, 0},
                                         CompareCase{u"\u00C9T\u00C9", u"\u00E9t\u00E9", -1, 0},
                                         CompareCase{u"\uFFFF", u"a", 1, 1},  // unsigned units
                                         CompareCase{u"\u0160", u"\u0161", -1, 0}));

TEST(CLxStringTest, SubstringCompareAndEndsWith) {
    CLxString s(u"Chapter One.txt");
    // Index 8 of "Chapter One.txt" is 'O'; the bool selects case-sensitive comparison, and 'O'
    // against 'o' gives -1 in that mode.
    EXPECT_EQ(s.CompareAt(8, CLxString(u"One"), true), 0);
    EXPECT_EQ(s.CompareAt(8, CLxString(u"one"), true), -1);
    EXPECT_EQ(s.CompareAt(8, CLxString(u"one"), false), 0);
    // Only "txt" remains from index 12, so the longer "txtx" runs past the end and the text sorts
    // first.
    EXPECT_EQ(s.CompareAt(12, CLxString(u"txtx"), true), -1);  // runs out first
    EXPECT_EQ(s.CompareAt(99, CLxString(u"a"), true), -1);
    // EndsWith ignores case, matches an empty suffix, and fails when the suffix is longer than the
    // text.
    EXPECT_TRUE(s.EndsWith(CLxString(u".TXT")));
    EXPECT_TRUE(s.EndsWith(CLxString(u"")));
    EXPECT_FALSE(s.EndsWith(CLxString(u".oml")));
    EXPECT_FALSE(CLxString(u"txt").EndsWith(CLxString(u".txt")));
    CLxColor color;
    // IsEqual refuses an object of a different type and a null pointer alike.
    EXPECT_FALSE(s.IsEqual(&color));
    EXPECT_FALSE(s.IsEqual(nullptr));
}

// index is what Find writes back: the position of the match, or 0 when nothing matches.
struct FindCase {
    char16_t unit;
    uint32_t options;
    bool found;
    uint32_t index;
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << "U+" << std::hex << static_cast<int>(c.unit) << " options " << c.options;
}

class FindTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsByOptions) {
    const FindCase& c = GetParam();
    // Positions in "xAbaBy": x 0, A 1, b 2, a 3, B 4, y 5, e.g. a case-insensitive search for 'a'
    // from the start stops at the 'A' at 1, and one from the end stops at the 'a' at 3.
    CLxString s(u"xAbaBy");
    // The value 77 shows that Find writes the index even on a miss, where it sets 0.
    uint32_t index = 77;
    EXPECT_EQ(s.Find(c.unit, c.options, &index), c.found);
    EXPECT_EQ(index, c.index);
}

// The options are bit flags, so they combine with |; zero means searching from the start with case
// ignored.
constexpr uint32_t kEnd = CLxString::kFindFromEnd;
constexpr uint32_t kCase = CLxString::kFindCaseSensitive;

INSTANTIATE_TEST_SUITE_P(Options, FindTest,
                         testing::Values(FindCase{u'a', 0, true, 1}, FindCase{u'a', kCase, true, 3},
                                         FindCase{u'A', kEnd, true, 3},
                                         FindCase{u'b', kEnd | kCase, true, 2},
                                         FindCase{u'B', kEnd, true, 4}, FindCase{u'x', 0, true, 0},
                                         FindCase{u'z', 0, false, 0},
                                         FindCase{u'Y', kCase, false, 0}));

TEST(CLxStringTest, CaseConversion) {
    // The string mixes Latin-1 letters, letters beyond Latin-1, a digit and U+4E00, which has no
    // case forms.
    CLxString s(u"h\u00E9llo \u00FF \u0161t\u0159\u00ED 5 \u4E00");
    s.ToUpper();
    // Lowercase y with diaeresis maps to U+0178, outside Latin-1, while the digit, the spaces and
    // U+4E00 stay as they are.
    EXPECT_EQ(Units(s), u"H\u00C9LLO \u0178 \u0160T\u0158\u00CD 5 \u4E00");
    s.ToLower();
    // ToLower brings back the original exactly, so every mapping used here goes both ways.
    EXPECT_EQ(Units(s), u"h\u00E9llo \u00FF \u0161t\u0159\u00ED 5 \u4E00");

    CLxString micro(u"\u00B5");  // its upper form is not in the table: unchanged
    micro.ToUpper();
    EXPECT_EQ(Units(micro), u"\u00B5");
}

struct TitleCase {
    const char16_t* input;
    const char16_t* expected;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << Hex(c.input); }

class TitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, UpperCasesAfterWordBoundaries) {
    CLxString s(GetParam().input);
    // ToTitle raises the first letter of each word and lowers the rest, so "OLD" becomes "Old".
    s.ToTitle();
    EXPECT_EQ(Units(s), GetParam().expected);
}

// The apostrophe and the no-break space are not word boundaries, so the letters after them stay
// lowercase; a hyphen is one, so "luc" becomes "Luc", and a digit is not one, so "x1y" becomes
// "X1y".
INSTANTIATE_TEST_SUITE_P(Texts, TitleTest,
                         testing::Values(TitleCase{u"the OLD man", u"The Old Man"},
                                         TitleCase{u"don't stop", u"Don't Stop"},
                                         TitleCase{u"jean-luc (\u00E9cole)",
                                                   u"Jean-Luc (\u00C9cole)"},
                                         TitleCase{u"a\u00A0b", u"A\u00A0b"},  // no-break space
                                         TitleCase{u"x1y", u"X1y"}, TitleCase{u"", u""}));

TEST(CLxStringTest, HashIsCrc32OfLittleEndianUnits) {
    // Each unit is hashed as two bytes with the low byte first, so u"AB" is 41 00 42 00; crc32(0,
    // Z_NULL, 0) gives zlib's starting value.
    const Bytef bytes[] = {0x41, 0x00, 0x42, 0x00};
    uint32_t expected = static_cast<uint32_t>(crc32(crc32(0, Z_NULL, 0), bytes, 4));
    EXPECT_EQ(CLxString(u"AB").Hash(), expected);
    // No bytes leave the CRC at its start value, so an empty string hashes to 0.
    EXPECT_EQ(CLxString().Hash(), 0u);
    EXPECT_NE(CLxString(u"AB").Hash(), CLxString(u"BA").Hash());
}

// Gathers the variadic arguments into a va_list for FormatV, so the tests can pass arguments the
// same way printf does.
std::u16string Formatted(const char16_t* format, ...) {
    CLxString s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    return Units(s);
}

TEST(CLxStringFormatTest, Conversions) {
    EXPECT_EQ(Formatted(u"%d|%5d|%-4d|%05d", -3, 42, 7, 12), u"-3|   42|7   |00012");
    EXPECT_EQ(Formatted(u"%u %x %X %o %#x", 4000000000u, 255u, 255u, 8u, 16u),
              u"4000000000 ff FF 10 0x10");
    // %hd truncates to 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(Formatted(u"%ld %lld %zu %hd", -5L, 1LL << 40, static_cast<size_t>(9), 70000),
              u"-5 1099511627776 9 4464");
    EXPECT_EQ(Formatted(u"%.2f %e", 3.14159, 1000.0), u"3.14 1.000000e+03");
    // %s takes UTF-16 text; a width pads on the left, or on the right with '-', and a precision
    // cuts the text.
    EXPECT_EQ(Formatted(u"[%s] [%6s] [%-4s] [%.2s]", u"\u00E9t\u00E9", u"ab", u"x", u"wxyz"),
              u"[\u00E9t\u00E9] [    ab] [x   ] [wx]");
    // %hs takes 8-bit text and converts it, so byte 0xE9 becomes U+00E9; %c takes a unit value.
    EXPECT_EQ(Formatted(u"%hs/%c/%%", "caf\xE9", 0x4E00), u"caf\u00E9/\u4E00/%");
    // Each * reads an int before the value: width 4 for 1, left-justified width 3 for 2, then
    // precision 1 for "abc", giving "a".
    EXPECT_EQ(Formatted(u"%*d|%-*d|%.*s", 4, 1, 3, 2, 1, u"abc"), u"   1|2  |a");
    EXPECT_EQ(Formatted(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
    EXPECT_EQ(Formatted(u"100%"), u"100%");  // a lone % stays
    // Unknown conversions such as %q, and %n, are copied as text, so %n never writes through an
    // argument.
    EXPECT_EQ(Formatted(u"%n%q"), u"%n%q");
}

TEST(CLxStringFormatTest, CutAt1023) {
    std::u16string longText(1500, u'x');
    // "ab" plus 1500 units would be 1502, but the output stops at 1023 units.
    std::u16string result = Formatted(u"ab%s", longText.c_str());
    EXPECT_EQ(result.size(), 1023u);
    EXPECT_EQ(result.substr(0, 3), u"abx");
    // A width alone can reach the limit, and it is cut the same way.
    EXPECT_EQ(Formatted(u"%2000d", 5).size(), 1023u);

    CLxString s(u"previous");
    // Format replaces the earlier "previous" instead of appending to it, and still leaves a
    // terminator.
    ASSERT_TRUE(s.Format(u"%d items", 3));
    EXPECT_EQ(Units(s), u"3 items");
    EXPECT_EQ(s.Text()[s.Length()], 0);
}
}  // namespace
