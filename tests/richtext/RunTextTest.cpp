/** @file RunTextTest.cpp
 ** Measuring and breaking runs with the device fonts through a headless graphics context. **/
#include <gtest/gtest.h>

#include <string>

#include "CLxFont.h"
#include "LxHeadlessGraphics.h"
#include "LxRunText.h"

namespace {

// "NOvrelText9" at 9 points is the handheld's small face at zoom 1: space 2, "a" 5, "i" 2,
// "M" 8, "-" 4 pixels.
class RunTextTest : public testing::Test {
protected:
    // Headless graphics must be selected before the offscreen context is created.
    void SetUp() override {
        LxUseHeadlessGraphics();
        m_gc = ILxGraphicsContextImp::CreateOffscreen({200, 100});
    }

    // The font comes from the shared cache at 9 points with 0 as the third argument, so each case
    // measures with the same face.
    CLxRunFonts SmallFace() {
        return CLxRunFonts(CLxFont::Cache::Shared().Get(CLxString(u"NOvrelText9"), 9, 0));
    }

    std::unique_ptr<ILxGraphicsContextImp> m_gc;
};

struct BreakCase {
    const char* name;
    std::u16string text;
    int32_t width;
    int result;
    int32_t breakAt;    // when the result is not kLxBreakRunEnd
    int32_t widthLeft;  // when it is
};

}  // namespace

TEST_F(RunTextTest, FindLineBreakCases) {
    // Worked widths: "aaaaa" is 25 pixels against 20, so four letters fit and the break is forced
    // at 4. In "aa   a", the a after the spaces brings the total to 21, so the line breaks at 5.
    // "aMi" is 5+8+2 = 15, which fits in 15 but not in 14.
    const BreakCase cases[] = {
        {"run fits exactly", u"aaaa", 20, kLxBreakRunEnd, -1, 0},
        {"word longer than the width", u"aaaaa", 20, kLxBreakForced, 4, 0},
        {"breaks after the space", u"aa aa", 20, kLxBreakLine, 3, 0},
        {"paragraph end", u"aa\raa", 100, kLxBreakLine, 3, 0},
        {"line feed", u"a\naa", 100, kLxBreakLine, 2, 0},
        {"page break", u"\faa", 100, kLxBreakLine, 1, 0},
        {"trailing spaces never overflow", u"aaaa     ", 20, kLxBreakRunEnd, -1, -10},
        {"spaces are charged by what follows", u"aa   a", 20, kLxBreakLine, 5, 0},
        {"breaks after a hyphen", u"a-aa", 12, kLxBreakLine, 2, 0},
        {"a run of break characters breaks after its last", u"a--aa", 14, kLxBreakLine, 3, 0},
        {"space before a hyphen is no opportunity", u"aa -aa", 14, kLxBreakForced, 3, 0},
        {"overflowing hyphen goes back to the last opportunity", u"a aa-", 18, kLxBreakLine, 2, 0},
        {"widths of several letters", u"aMi", 15, kLxBreakRunEnd, -1, 0},
        {"one pixel short", u"aMi", 14, kLxBreakForced, 2, 0},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRunFonts fonts = SmallFace();
        int32_t widthLeft = c.width;
        int32_t breakAt = -1;
        const auto length = static_cast<int32_t>(c.text.size());
        const int result =
            LxFindLineBreak(*m_gc, fonts, c.text.data(), length, 0, length, &widthLeft, &breakAt);
        EXPECT_EQ(result, c.result);
        // Only one output is checked per case: the width left at a run end, or the break offset
        // otherwise.
        if (result == kLxBreakRunEnd) {
            EXPECT_EQ(widthLeft, c.widthLeft);
        } else {
            EXPECT_EQ(breakAt, c.breakAt);
        }
    }
}

// The first call covers "aa a", which is 17 pixels, leaving 13, and records the opportunity at 3
// even though the run ends. The second call's "aaaaa" needs 25, so it breaks back at that earlier
// offset 3.
TEST_F(RunTextTest, AnOpportunityInAnEarlierRunEndsTheLine) {
    const std::u16string text = u"aa aaaaaa";
    CLxRunFonts fonts = SmallFace();
    int32_t widthLeft = 30;
    int32_t breakAt = -1;
    EXPECT_EQ(LxFindLineBreak(*m_gc, fonts, text.data(), 9, 0, 4, &widthLeft, &breakAt),
              kLxBreakRunEnd);
    EXPECT_EQ(widthLeft, 30 - 17);
    EXPECT_EQ(breakAt, 3);
    EXPECT_EQ(LxFindLineBreak(*m_gc, fonts, text.data(), 9, 4, 9, &widthLeft, &breakAt),
              kLxBreakLine);
    EXPECT_EQ(breakAt, 3);
}

// The search starts at offset 1000 in five million units. It must stop after one line: 31 letters
// fit in 158 pixels, so the break is forced at 1031. The measured-unit counter limits how much of
// the run it may measure.
TEST_F(RunTextTest, AHugeRunWithoutOpportunitiesCostsOnlyTheLine) {
    const std::u16string text(5 * 1024 * 1024, u'a');
    CLxRunFonts fonts = SmallFace();
    const uint64_t before = LxMeasuredUnits();
    int32_t widthLeft = 158;
    int32_t breakAt = -1;
    const auto length = static_cast<int32_t>(text.size());
    EXPECT_EQ(
        LxFindLineBreak(*m_gc, fonts, text.data(), length, 1000, length, &widthLeft, &breakAt),
        kLxBreakForced);
    EXPECT_EQ(breakAt, 1031);  // 31 letters of 5 pixels fit in 158
    EXPECT_LE(LxMeasuredUnits() - before, 128u);
}

// An offset is chosen by which half of a glyph x falls in. Inside the text, x is returned
// unchanged. At or past the end, x is reduced by the text width, so 40 becomes 25 and 15 becomes
// 0.
TEST_F(RunTextTest, PixelToOffsetByHalvesAndOffsetWidths) {
    const std::u16string text = u"aMi";  // edges 5, 13, 15
    struct Case {
        int32_t x;
        uint32_t offset;
        int32_t xAfter;
    };
    const Case cases[] = {{0, 0, 0}, {2, 0, 2},   {3, 1, 3},   {5, 1, 5},  {8, 1, 8},
                          {9, 2, 9}, {13, 2, 13}, {14, 3, 14}, {15, 3, 0}, {40, 3, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        CLxRunFonts fonts = SmallFace();
        int32_t x = c.x;
        EXPECT_EQ(LxPixelToOffset(*m_gc, fonts, text.data(), 3, &x), c.offset);
        EXPECT_EQ(x, c.xAfter);
    }
    CLxRunFonts fonts = SmallFace();
    // The measured count is in units: two units give the "aM" edge of 13.
    EXPECT_EQ(LxMeasureText(*m_gc, fonts, text.data(), 0), 0);
    EXPECT_EQ(LxMeasureText(*m_gc, fonts, text.data(), 2), 13);
    EXPECT_EQ(LxMeasureText(*m_gc, fonts, text.data(), 3), 15);
}

TEST_F(RunTextTest, CharactersOfTheDeviceSetStayInTheRunsFont) {
    struct Case {
        char16_t unit;
        bool device;
        LxFallback want;
    };
    const Case cases[] = {
        {u'a', false, LxFallback::Run},  {0x00E9, true, LxFallback::Run},
        {0x2660, true, LxFallback::Run}, {0x00E9, false, LxFallback::Run},
        {0x0100, true, LxFallback::Run}, {0xFFFF, true, LxFallback::Run},
    };
    // Every case, including 0xFFFF and units outside Latin-1, expects the run's own font with or
    // without the device flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unit));
        EXPECT_EQ(LxFallbackOf(c.unit, c.device), c.want);
    }
}
