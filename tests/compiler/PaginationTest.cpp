/** @file PaginationTest.cpp
 ** Line wrapping and page breaks of both layout passes, and the page-table entries. **/
#include <gtest/gtest.h>

#include "CompilerTestSupport.h"
#include "DeviceFontMetrics.h"

namespace {

// Concatenates `times` copies of `s`; a count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

// Twelve short lines: the small font holds thirteen lines of 11 pixels on a page, so the line
// that follows is the page's last and whatever it wraps starts page 1.
const std::string kTwelveLines = Repeat("b\n", 12);

// One layout case, with the text positions where each small-font page is expected to begin.
struct PageCase {
    const char* name;
    std::string oml;
    std::vector<uint32_t> small;  // start positions of the pages, small-font pass
};

// The text positions of the entries, in table order.
std::vector<uint32_t> Positions(const std::vector<HdbPageEntry>& pages) {
    std::vector<uint32_t> positions;
    for (const HdbPageEntry& p : pages) positions.push_back(p.position);
    return positions;
}

}  // namespace

// Spot widths for each of the five faces, in the order of `faces`. Every code from 32 up must have
// a positive width, and each face's widest character must match `widest`. Codes below 32 are not
// checked for width.
TEST(Pagination, WidthTablesHoldTheFixedEntries) {
    struct Entry {
        char c;
        int widths[5];
    };
    const Entry entries[] = {{' ', {2, 2, 4, 2, 2}},    {'a', {5, 6, 6, 6, 4}},
                             {'i', {2, 3, 3, 3, 2}},    {'M', {8, 10, 10, 9, 6}},
                             {'W', {8, 11, 11, 10, 6}}, {'-', {4, 5, 4, 5, 3}},
                             {'0', {5, 6, 7, 6, 4}}};
    const DeviceFace faces[] = {DeviceFace::Small, DeviceFace::SmallBold, DeviceFace::Large,
                                DeviceFace::LargeBold, DeviceFace::Script};
    const int widest[] = {11, 17, 13, 12, 10};
    for (int f = 0; f < 5; ++f) {
        for (const Entry& e : entries) {
            EXPECT_EQ(DeviceCharWidth(faces[f], static_cast<uint8_t>(e.c)), e.widths[f])
                << e.c << " face " << f;
        }
        int max = 0;
        for (int c = 0; c < 256; ++c) {
            const int w = DeviceCharWidth(faces[f], static_cast<uint8_t>(c));
            if (c >= 32) {
                EXPECT_GT(w, 0) << c << " face " << f;
            }
            max = std::max(max, w);
        }
        EXPECT_EQ(max, widest[f]);
    }
}

// The `24` in the expected positions is the byte length of `kTwelveLines`. For example, 31 `a` of
// width 5 fill the thirteenth line at 155 pixels, so page 1 starts at 24 + 31. The hyphen cases
// fix the right edge: 30 `a` plus `ii` plus `-` ends at 158 and stays, while 31 `a` plus `-` ends
// at 159 and moves.
TEST(Pagination, PageStartsOfTheSmallFontPass) {
    const PageCase cases[] = {
        {"word longer than a line breaks where it overflows",
         kTwelveLines + Repeat("a", 40),
         {0, 24 + 31}},
        {"break after the last space that fits", kTwelveLines + Repeat("aaaa ", 8), {0, 24 + 35}},
        {"break after a hyphen",
         kTwelveLines + Repeat("a", 20) + "-" + Repeat("a", 20),
         {0, 24 + 21}},
        {"hyphen whose own width passes the edge begins the next line",
         kTwelveLines + Repeat("a", 31) + "-a",
         {0, 24 + 31}},
        {"underscore whose own width passes the edge begins the next line",
         kTwelveLines + Repeat("a", 31) + "_a",
         {0, 24 + 31}},
        {"hyphen that passes the edge goes back to the last break point",
         kTwelveLines + "aaaaa " + Repeat("a", 26) + "-",
         {0, 24 + 6}},
        {"hyphen that ends exactly at the edge stays on the line",
         kTwelveLines + Repeat("a", 30) + "ii-a",
         {0, 24 + 33}},
        {"soft hyphen", kTwelveLines + Repeat("a", 20) + "\\-" + Repeat("a", 20), {0, 24 + 22}},
        {"soft hyphen whose hyphen does not fit",
         kTwelveLines + Repeat("a", 31) + "\\-" + Repeat("a", 5),
         {0, 24 + 33}},
        {"trailing spaces do not wrap",
         kTwelveLines + Repeat("a", 30) + Repeat(" ", 10) + "\nc",
         {0, 24 + 41}},
        {"page break", "abc\\pdef", {0, 5}},
        {"page break at the top of a page is ignored", "\\pabc", {0}},
        {"second page break on an empty page is ignored", "abc\\p\\pdef", {0, 5}},
        {"page break on a line of tags only at the top", "\\i\\pabc", {0}},
        {"blank lines at the top of a page are dropped",
         "x\\p\n\n\n" + Repeat("y\n", 13) + "z",
         {0, 3, 32}},
        {"blank lines at the start of the book are dropped",
         "\n\n" + Repeat("y\n", 13) + "z",
         {0, 28}},
        {"a line holding only the indent is empty",
         "x\\p\\t\n\n" + Repeat("y\n", 13) + "z",
         {0, 3, 33}},
        {"y + height = 149 goes to the next page",
         Repeat("\\U0041a\n", 2) + Repeat("a\n", 10) + "LAST",
         {0, 36}},
        {"y + height = 148 fits", Repeat("\\U0041a\n", 9) + "a\n" + "LAST", {0}},
        {"book plate takes 33 pixels", "\\d\n" + Repeat("a\n", 9) + "LAST", {0, 21}},
        {"book plate page still fits", "\\d\n" + Repeat("a\n", 8) + "LAST", {0}},
        {"indent narrows the line", kTwelveLines + "\\t" + Repeat("a", 31), {0, 24 + 2 + 30}},
        {"unindented line holds the same text", kTwelveLines + Repeat("a", 31), {0}},
        {"indent to 50 percent", kTwelveLines + "\\T=\"50%\"" + Repeat("a", 16), {0, 24 + 8}},
        {"text after a 50 percent indent that fits",
         kTwelveLines + "\\T=\"50%\"" + Repeat("a", 15),
         {0}},
        {"rule goes to its own line", Repeat("b\n", 11) + "ab\\w=\"50%\"cd", {0, 22 + 2 + 8}},
        {"superscript does not make a line lower than 11",
         Repeat("\\Spa\\Sp\n", 20) + "LAST",
         {0, 8 * 13}},
    };
    // Each case is compiled, and its small-font table is compared with the expected positions.
    for (const PageCase& c : cases) {
        CompileRun run;
        CompileOml(c.oml, run);
        ASSERT_TRUE(run.written) << c.name;
        EXPECT_EQ(Positions(run.book->smallPages), c.small) << c.name;
    }
}

// The text is 600 bytes. Large font: 5 words per line and 10 lines give 250 bytes per page, so
// pages start at 0, 250 and 500. Small font: 7 words times 13 lines gives 91 words, which is 455
// bytes.
TEST(Pagination, LargeFontPassUsesItsOwnMetrics) {
    // Large font: "aaaa " is 28 pixels, five fit on a line; lines of 14 pixels, ten on a page.
    CompileRun run;
    CompileOml(Repeat("aaaa ", 120), run);
    ASSERT_TRUE(run.written);
    EXPECT_EQ(Positions(run.book->largePages), (std::vector<uint32_t>{0, 250, 500}));
    // Small font: seven words on a line, thirteen lines on a page.
    EXPECT_EQ(Positions(run.book->smallPages), (std::vector<uint32_t>{0, 455}));
}

// One warning per pass. Twenty `a` are 20 × 5 = 100 pixels in the small font and 20 × 6 = 120 in
// the large one.
TEST(Pagination, IndentWarningNamesThePosition) {
    CompileRun run;
    CompileOml(Repeat("a", 20) + "\\T=\"50%\"x", run);
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.log.Texts(LxLogLevel::Warning),
              (std::vector<std::string>{
                  "You specified an indent of 50%, which is before the current position of 100 "
                  "pixels",
                  "You specified an indent of 50%, which is before the current position of 120 "
                  "pixels"}));
}

// Only the large pass warns. In the small pass the indent stands at x = 6, which is less than 10
// percent of the line.
TEST(Pagination, AHyphenPastTheEdgeMovesWhatFollowsItToTheNextLine) {
    // Small font: the hyphen does not fit after 155 pixels of "a", so it starts the next line
    // and the indent after it stands at x = 6. Large font: 26 "a" fill a line, and the indent
    // stands after five more, the hyphen and the space, at 38 pixels.
    CompileRun run;
    CompileOml(Repeat("a", 31) + "- \\T=\"10%\"a", run);
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.log.Texts(LxLogLevel::Warning),
              (std::vector<std::string>{
                  "You specified an indent of 10%, which is before the current position of 38 "
                  "pixels"}));
}

// The thirteen `x` lines fill page 0, so `y` starts page 1. Page 1's entry holds the style set at
// the start of the text, while page 0's entry holds the starting state.
TEST(Pagination, EntriesCarryTheStyleStateAndRecordOfThePageStart) {
    CompileRun run;
    CompileOml("\\c\\B\\i" + Repeat("x\n", 13) + "y", run);
    ASSERT_TRUE(run.written);
    const auto small = run.book->smallPages;
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[0].style, 0u);
    EXPECT_EQ(small[1].style, 0x8081u);  // centred, bold-style, italic
    EXPECT_EQ(small[1].page, 1u);
    EXPECT_EQ(small[1].record, 1u);
    // In record 1 the offset equals the position, because the first record starts at text position
    // 0.
    EXPECT_EQ(small[1].offset, small[1].position);
    const auto large = run.book->largePages;
    ASSERT_EQ(large.size(), 2u);
    EXPECT_EQ(large[0].style, 16u);  // the large font
    // The large pass's style is the small pass's style plus 16.
    EXPECT_EQ(large[1].style, 0x8091u);
}

// More than 40000 bytes of text, so the book splits it into at least four records, and both tables
// have entries in later records.
TEST(Pagination, EntriesInLaterRecordsAndAtRecordBoundaries) {
    std::string oml;
    for (int i = 0; oml.size() < 40000; ++i) oml += "Line " + std::to_string(i) + " of text.\n";
    CompileRun run;
    CompileOml(oml, run);
    ASSERT_TRUE(run.written);
    const std::vector<uint16_t>& sizes = run.book->textSizes;
    ASSERT_GE(sizes.size(), 4u);
    std::vector<uint32_t> starts{0};
    // `starts[k]` is the text position where record k + 1 begins, built as a running sum of the
    // record sizes.
    for (uint32_t s : sizes) starts.push_back(starts.back() + s);
    for (bool small : {true, false}) {
        const auto& pages = small ? run.book->smallPages : run.book->largePages;
        ASSERT_GT(pages.size(), 50u);
        for (size_t i = 0; i < pages.size(); ++i) {
            const HdbPageEntry& p = pages[i];
            EXPECT_EQ(p.page, i);
            ASSERT_GE(p.record, 1u);
            ASSERT_LE(p.record, sizes.size());
            EXPECT_EQ(starts[p.record - 1] + p.offset, p.position);
            // A page that starts on a record boundary belongs to the earlier record.
            EXPECT_LE(p.offset, sizes[p.record - 1]);
            if (p.position > 0) {
                EXPECT_GT(p.offset, 0u);
            }
        }
    }
}

// Both tables start at position 0 in record 1. The large font holds less per page, so it needs
// more pages.
TEST(Pagination, BothTablesStartWithPageZeroAtPositionZero) {
    CompileRun run;
    CompileOml(Repeat("Some words on a line that wraps now and then. ", 300), run);
    ASSERT_TRUE(run.written);
    const auto small = run.book->smallPages;
    const auto large = run.book->largePages;
    ASSERT_FALSE(small.empty());
    ASSERT_FALSE(large.empty());
    EXPECT_EQ(small[0].position, 0u);
    EXPECT_EQ(large[0].position, 0u);
    EXPECT_EQ(small[0].record, 1u);
    EXPECT_LT(small.size(), large.size());
}
