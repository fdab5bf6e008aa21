/** @file IncrementalLayoutTest.cpp
 ** After every edit the incrementally updated line table equals a layout from scratch, and an
 ** edit measures only the lines near it. **/
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LxRunText.h"
#include "RichTextLayoutSupport.h"

using namespace rtl;

namespace {

// Two documents given the same edits: `live` lays out after each one, `reference` has layout
// suspended and is laid out from scratch when compared.
class IncrementalTest : public LayoutTest {
protected:
    // Each SetUp builds a fresh reference document with a zeroed view, so a rerun per seed starts
    // from nothing.
    void SetUp() override {
        LayoutTest::SetUp();
        reference = Make();
        referenceView = {};
    }

    // The reference gets the same width but has layout suspended, so its edits change no lines
    // until ExpectSameLines calls Relayout.
    void AttachBoth(int32_t width) {
        Attach(width);
        referenceView.textWidth = width;
        reference->SetView(&referenceView);
        reference->SetOption(kLxRtOptSuspendLayout, 1);
    }

    // The same edit runs on both documents and must return the same status, so an edit that fails
    // must fail the same way in each.
    template <class Edit>
    void Both(const Edit& edit) {
        const LxStatus a = edit(*text);
        const LxStatus b = edit(*reference);
        ASSERT_EQ(a, b);
    }

    // The loop runs to LineCount inclusive because the table holds one record past the last line,
    // and that record must match too.
    void ExpectSameLines(const std::string& step) {
        SCOPED_TRACE(step);
        reference->Relayout();
        ASSERT_EQ(text->LineCount(), reference->LineCount());
        const LxLineRecord* got = Records(*text);
        const LxLineRecord* want = Records(*reference);
        for (int32_t i = 0; i <= text->LineCount(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            ASSERT_EQ(got[i].start, want[i].start);
            ASSERT_EQ(got[i].top, want[i].top);
            ASSERT_EQ(got[i].ascentAndFlag, want[i].ascentAndFlag);
            ASSERT_EQ(got[i].slack, want[i].slack);
        }
        ASSERT_EQ(view.documentHeight, referenceView.documentHeight);
    }

    CLxRichText* reference = nullptr;
    LxRichTextView referenceView;
};

// The 18 pieces are drawn from indices 0 to 17, which leaves out the string's terminator. 'a' and
// 'e' come in runs of 1 to 12 so some words outgrow a line; resize trims the last run's overshoot
// to the exact length.
std::u16string RandomText(std::mt19937& random, int32_t length) {
    static const char16_t kPieces[] = u"aaaaeeeiiMW0 -_\r\n\xE9";
    std::u16string text;
    std::uniform_int_distribution<int> piece(0, 17);
    std::uniform_int_distribution<int> word(1, 12);
    while (static_cast<int32_t>(text.size()) < length) {
        const char16_t unit = kPieces[piece(random)];
        if (unit == u'a' || unit == u'e') {
            text.append(static_cast<size_t>(word(random)), unit);
        } else {
            text += unit;
        }
    }
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

// Each seed calls SetUp again, so the four runs share neither documents nor views.
TEST_F(IncrementalTest, RandomEditsLeaveTheSameLinesAsALayoutFromScratch) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SetUp();
        std::mt19937 random(seed);
        AttachBoth(120);
        const std::u16string start = RandomText(random, 600);
        Both([&](CLxRichText& t) { return SetFont(t, 0, 0, u"NOvrelText9", 9); });
        Both([&](CLxRichText& t) { return InsertText(t, 0, start); });
        ExpectSameLines("initial text");

        // Ends a and b are drawn from 0 to the text length and ordered. Kinds 0 to 3 insert 1 to
        // 30 units; 4 and 5 delete at most 40; 6 sets the large face; 7 sets or clears bold by
        // step parity; 8 shifts the baseline by -4 to 4; 9 sets indent and justification.
        for (int step = 0; step < 150; ++step) {
            const int32_t length = text->TextLength();
            std::uniform_int_distribution<int32_t> at(0, length);
            int32_t a = at(random);
            int32_t b = at(random);
            if (a > b) std::swap(a, b);
            const int kind = std::uniform_int_distribution<int>(0, 9)(random);
            std::string what;
            if (kind <= 3) {
                const std::u16string units =
                    RandomText(random, std::uniform_int_distribution<int32_t>(1, 30)(random));
                what = "insert " + std::to_string(units.size()) + " at " + std::to_string(a);
                Both([&](CLxRichText& t) { return InsertText(t, a, units); });
            } else if (kind <= 5) {
                b = std::min(b, a + 40);
                what = "delete " + std::to_string(a) + ".." + std::to_string(b);
                Both([&](CLxRichText& t) { return t.Delete(a, b); });
            } else if (kind == 6) {
                what = "large face " + std::to_string(a) + ".." + std::to_string(b);
                Both([&](CLxRichText& t) { return SetFont(t, a, b, u"NOvrelText12", 11); });
            } else if (kind == 7) {
                what = "bold " + std::to_string(a) + ".." + std::to_string(b);
                Both([&](CLxRichText& t) { return SetFlag(t, a, b, "bold", (step & 1) != 0); });
            } else if (kind == 8) {
                const int32_t shift = std::uniform_int_distribution<int32_t>(-4, 4)(random);
                what = "shift " + std::to_string(a) + ".." + std::to_string(b);
                Both([&](CLxRichText& t) { return SetInt(t, a, b, "xshf", shift); });
            } else {
                const int32_t indent = std::uniform_int_distribution<int32_t>(0, 30)(random);
                const int32_t justification = std::uniform_int_distribution<int32_t>(0, 2)(random);
                what = "paragraph " + std::to_string(a) + ".." + std::to_string(b);
                Both([&](CLxRichText& t) { return SetInt(t, a, b, "lein", indent); });
                Both([&](CLxRichText& t) { return SetInt(t, a, b, "pjst", justification); });
            }
            ExpectSameLines("step " + std::to_string(step) + ": " + what);
            // A failed ASSERT only returns from ExpectSameLines, so this stops the test at the
            // first step whose lines differ.
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(IncrementalTest, TypingInAParagraphMeasuresOnlyItsLines) {
    // Forty paragraphs of about five lines each.
    std::u16string document;
    for (int p = 0; p < 40; ++p) {
        for (int w = 0; w < 30; ++w) document += u"aaaa ";
        document += u"\r";
    }
    AttachBoth(158);
    Both([&](CLxRichText& t) { return SetFont(t, 0, 0, u"NOvrelText9", 9); });
    const uint64_t beforeFull = LxMeasuredUnits();
    Both([&](CLxRichText& t) { return InsertText(t, 0, document); });
    const uint64_t full = LxMeasuredUnits() - beforeFull;

    // Each paragraph is 30 × 5 + 1 = 151 units, so this is 10 units into the 21st paragraph.
    const int32_t middle = 20 * 151 + 10;
    const uint64_t beforeTyping = LxMeasuredUnits();
    // Only the live document's insert is counted; the reference is edited after the second
    // reading.
    ASSERT_EQ(InsertText(*text, middle, u"x"), 0);
    const uint64_t typing = LxMeasuredUnits() - beforeTyping;
    ASSERT_EQ(InsertText(*reference, middle, u"x"), 0);
    ExpectSameLines("typed");
    // The paragraph is 151 code units in five lines; breaking looks a little ahead of each
    // line and its width is measured once more, so its lines and the one before cost some 550
    // code units. A second paragraph measured would double that.
    EXPECT_LT(typing, 4u * 151u);
    // Typing must cost less than a twenty-fifth of laying out all forty paragraphs.
    EXPECT_LT(typing * 25, full);
}

TEST_F(IncrementalTest, LaterLinesMoveDownWhenALineGrows) {
    AttachBoth(158);
    Both([&](CLxRichText& t) { return SetFont(t, 0, 0, u"NOvrelText9", 9); });
    Both([&](CLxRichText& t) { return InsertText(t, 0, u"one\rtwo\rthree\rfour\r"); });
    // In the small face each line is 11 high, so the fourth line starts at 33.
    ASSERT_EQ(Records(*text)[3].top, 33);
    Both([&](CLxRichText& t) { return SetFont(t, 4, 7, u"NOvrelText12", 11); });
    ExpectSameLines("larger face on the second line");
    EXPECT_EQ(Records(*text)[2].top, 11 + 14);
    EXPECT_EQ(Records(*text)[3].top, 11 + 14 + 11);
    EXPECT_EQ(view.documentHeight, 11 + 14 + 11 + 11 + 11);
}
