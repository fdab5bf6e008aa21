/** @file LineLayoutTest.cpp
 ** The line table of a rich text: breaking, line heights, document height, hit testing and the
 ** awkward texts (huge words, nothing but line ends, surrogate pairs). **/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LxRunText.h"
#include "RichTextLayoutSupport.h"

using namespace rtl;

namespace {

struct LinesCase {
    const char* name;
    std::u16string text;
    int32_t width;
    std::vector<int32_t> starts;
    int32_t height;  // document height
};

}  // namespace

TEST_F(LayoutTest, LineStartsAndDocumentHeights) {
    const LinesCase cases[] = {
        {"empty text has one line, in the default style (Geneva 12)", u"", 158, {0}, 12},
        {"fits on one line", u"aaaa", 158, {0}, 11},
        {"breaks after the last space that fits",
         u"aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaa",
         158,
         {0, 33},
         22},
        // 31 letters of 5 pixels fit in 158; the word is broken where it overflows.
        {"word longer than the width", std::u16string(70, u'a'), 158, {0, 31, 62}, 33},
        {"every line holds at least one code unit", u"aaa", 3, {0, 1, 2}, 33},
        {"final paragraph end adds an empty line", u"aa\r", 158, {0}, 22},
        {"paragraph ends", u"aa\rbb\rcc", 158, {0, 3, 6}, 33},
        {"line feed and page break end lines", u"a\nb\fc", 158, {0, 2, 4}, 33},
        {"only line ends", u"\r\r\r", 158, {0, 1, 2}, 44},
        {"trailing spaces stay on their line",
         u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa     a",
         158,
         {0, 35},
         22},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        WithSmallFace(c.width, c.text);
        EXPECT_EQ(LineStarts(*text), c.starts);
        EXPECT_EQ(view.documentHeight, c.height);
        const LxLineRecord& past = Records(*text)[text->LineCount()];
        EXPECT_EQ(past.start, text->TextLength());
        EXPECT_NE(past.ascentAndFlag & kLxLineBeginsParagraph, 0u);
        if (!c.text.empty()) {
            EXPECT_EQ(Records(*text)[0].ascentAndFlag, kLxLineBeginsParagraph | 9u);
        }
    }
}

TEST_F(LayoutTest, LineHeightsComeFromTheTallestRunAndBaselineShifts) {
    WithSmallFace(158, u"aaaa bbbb cccc");
    // The large face (ascent 12, descent 2) on "bbbb", the small one raised by 4 on "cccc".
    ASSERT_EQ(SetFont(*text, 5, 9, u"NOvrelText12", 11), 0);
    ASSERT_EQ(SetInt(*text, 10, 14, "xshf", 4), 0);
    ASSERT_EQ(text->LineCount(), 1);
    EXPECT_EQ(AscentOf(Records(*text)[0]), 13);  // 9 + 4
    EXPECT_EQ(Records(*text)[1].top, 13 + 2);
    EXPECT_EQ(text->LineHeight(0, 1), 15);

    ASSERT_EQ(SetInt(*text, 10, 14, "xshf", -6), 0);
    EXPECT_EQ(AscentOf(Records(*text)[0]), 12);
    EXPECT_EQ(Records(*text)[1].top, 12 + 8);  // 2 below the baseline, lowered by 6
}

TEST_F(LayoutTest, IndentsNarrowTheLineAndFirstLinesIndentOnlyTheFirst) {
    // 100 pixels less a right indent of 5 and a left indent of 10 leave 85 (17 letters); a
    // first-line indent of 20 leaves 65 (13 letters) on the first line.
    WithSmallFace(100, std::u16string(60, u'a'));
    ASSERT_EQ(SetInt(*text, 0, 0, "lein", 10), 0);
    ASSERT_EQ(SetInt(*text, 0, 0, "fidt", 20), 0);
    ASSERT_EQ(SetInt(*text, 0, 0, "riin", 5), 0);
    EXPECT_EQ(LineStarts(*text), (std::vector<int32_t>{0, 13, 30, 47}));
    EXPECT_EQ(text->PointFromPosition(0).x, 30);
    EXPECT_EQ(text->PointFromPosition(13).x, 10);
    EXPECT_EQ(text->PointFromPosition(15).x, 20);
}

TEST_F(LayoutTest, CentredAndRightAlignedLinesMoveByTheirSlack) {
    struct Case {
        const char* name;
        int32_t justification;
        int32_t x;
    };
    // 70 pixels less a left indent of 10 leave 60 for "aaaa" (20): 40 pixels of slack.
    const Case cases[] = {{"left", 0, 10}, {"centred", 1, 30}, {"right", 2, 50}, {"full", 3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        WithSmallFace(70, u"aaaa");
        ASSERT_EQ(SetInt(*text, 0, 0, "lein", 10), 0);
        ASSERT_EQ(SetInt(*text, 0, 0, "pjst", c.justification), 0);
        EXPECT_EQ(Records(*text)[0].slack, 40);
        EXPECT_EQ(text->PointFromPosition(0).x, c.x);
        EXPECT_EQ(text->PointFromPosition(2).x, c.x + 10);
        int32_t side = 1;
        EXPECT_EQ(text->PositionFromPoint({c.x + 11, 3}, &side), 2);
        EXPECT_EQ(side, 0);
    }
}

TEST_F(LayoutTest, PositionsAndPointsAcrossLines) {
    WithSmallFace(158, u"aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaa\rMi\r");
    ASSERT_EQ(LineStarts(*text), (std::vector<int32_t>{0, 33, 39}));
    struct Case {
        const char* name;
        LxPoint point;
        int32_t position;
        int32_t side;
    };
    const Case cases[] = {
        {"above the text", {5, -4}, 0, 0},
        {"left of the text", {-5, 4}, 0, 0},
        {"left half of a letter", {7, 5}, 1, 0},
        {"right half of a letter", {8, 5}, 2, 0},
        {"second line", {0, 12}, 33, 0},
        {"past a line's end, before its paragraph end", {150, 14}, 38, 0},
        {"left half of the M", {3, 25}, 39, 0},
        {"right half of the M", {4, 25}, 40, 0},
        {"below the last line", {3, 33}, 42, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t side = 7;
        EXPECT_EQ(text->PositionFromPoint(c.point, &side), c.position);
        EXPECT_EQ(side, c.side);
    }
    EXPECT_EQ(text->PointFromPosition(35).x, 10);
    EXPECT_EQ(text->PointFromPosition(35).y, 11);
    EXPECT_EQ(text->PointFromPosition(41).x, 10);
    EXPECT_EQ(text->PointFromPosition(41).y, 22);
    // After the final paragraph end: a new line below the last.
    EXPECT_EQ(text->PointFromPosition(42).x, 0);
    EXPECT_EQ(text->PointFromPosition(42).y, 33);
    EXPECT_EQ(text->LineFromPosition(0), 0);
    EXPECT_EQ(text->LineFromPosition(32), 0);
    EXPECT_EQ(text->LineFromPosition(33), 1);
    EXPECT_EQ(text->LineFromPosition(42), 2);
    EXPECT_EQ(text->LineFromY(0), 0);
    EXPECT_EQ(text->LineFromY(10), 0);
    EXPECT_EQ(text->LineFromY(11), 1);
    EXPECT_EQ(text->LineFromY(500), 2);
    EXPECT_EQ(text->LineHeight(0, 3), 33);
    EXPECT_EQ(view.documentHeight, 44);
}

TEST_F(LayoutTest, AFiveMegabyteParagraphWithoutABreakOpportunity) {
    const std::u16string huge(5 * 1024 * 1024, u'a');
    const uint64_t before = LxMeasuredUnits();
    WithSmallFace(158, huge);
    const int32_t lines = (5 * 1024 * 1024 + 30) / 31;
    ASSERT_EQ(text->LineCount(), lines);
    EXPECT_EQ(Records(*text)[1].start, 31);
    EXPECT_EQ(Records(*text)[lines - 1].start, (lines - 1) * 31);
    EXPECT_EQ(view.documentHeight, lines * 11);
    // Each line costs about its own length, not the rest of the paragraph.
    EXPECT_LT(LxMeasuredUnits() - before, 4u * huge.size());
}

TEST_F(LayoutTest, SurrogatePairsAreNeverSplitBetweenLines) {
    // U+1F600 as a pair; each half measures as a device "-" (4 pixels) in the small face.
    std::u16string pairs;
    for (int i = 0; i < 30; ++i) pairs += u"\xD83D\xDE00";
    WithSmallFace(21, pairs);  // five halves fit; a pair may not be cut after the fifth
    for (int32_t start : LineStarts(*text)) {
        SCOPED_TRACE(start);
        EXPECT_EQ(start % 2, 0);
    }
    EXPECT_EQ(Records(*text)[1].start, 4);

    // Each line takes a whole pair even when not one half fits.
    SetUp();
    WithSmallFace(2, u"\xD83D\xDE00\xD83D\xDE00");
    EXPECT_EQ(LineStarts(*text), (std::vector<int32_t>{0, 2}));

    // An edit that splits a pair still leaves a consistent table.
    ASSERT_EQ(InsertText(*text, 1, u"a"), 0);
    EXPECT_EQ(LineStarts(*text), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(LayoutTest, AHundredThousandDistinctStylesBreakLikePlainText) {
    // 1,666 paragraphs of 59 letters: 31 letters, then 28 and the paragraph end, on each.
    std::u16string units;
    for (int p = 0; p < 1666; ++p) units += std::u16string(59, u'a') + u"\r";
    WithSmallFace(158, units);
    text->SetOption(kLxRtOptSuspendLayout, 1);
    for (int32_t i = 0; i < text->TextLength(); ++i) {
        ASSERT_EQ(SetInt(*text, i, i + 1, "cst0", i), 0);
    }
    text->SetOption(kLxRtOptSuspendLayout, 0);
    ASSERT_GE(text->Styles().Count(), 99960);
    text->Relayout();
    std::vector<int32_t> want;
    for (int32_t p = 0; p < 1666; ++p) {
        want.push_back(60 * p);
        want.push_back(60 * p + 31);
    }
    EXPECT_EQ(LineStarts(*text), want);
    EXPECT_EQ(view.documentHeight, (2 * 1666 + 1) * 11);

    // An edit among them is laid out as from scratch.
    ASSERT_EQ(InsertText(*text, 30000, u"aaaaa"), 0);
    const std::vector<int32_t> incremental = LineStarts(*text);
    text->Relayout();
    EXPECT_EQ(incremental, LineStarts(*text));
}
