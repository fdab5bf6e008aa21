/** @file LayoutExtrasTest.cpp
 ** Lines with embedded objects, the progress of a long layout, the widest line and the caret. **/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CLxHeadlessDriver.h"
#include "LxRichTextDraw.h"
#include "RichTextLayoutSupport.h"

using namespace rtl;

namespace {

// A component that reports its layout's progress and can show its caret; each line it breaks
// takes 100 ms of the virtual clock.
class WatchedText : public CLxRichText {
public:
    using CLxRichText::CLxRichText;

    // Each call is recorded; once `stopAfter` calls have been made the answer becomes 1, which
    // stops the layout.
    int32_t Progress(int32_t operation, double fraction) override {
        operations.push_back(operation);
        fractions.push_back(fraction);
        return static_cast<int32_t>(fractions.size()) >= stopAfter ? 1 : 0;
    }
    // Each non-zero result of the inherited break search advances the virtual clock by 100 ms, so
    // progress timing counts lines.
    int32_t FindLineBreak(const char16_t* text, int32_t end, int32_t runStart, int32_t runEnd,
                          int32_t& widthLeft, int32_t& breakAt,
                          ILxGraphicsContextImp& context) override {
        const int32_t result =
            CLxRichText::FindLineBreak(text, end, runStart, runEnd, widthLeft, breakAt, context);
        if (result != 0 && driver != nullptr) driver->AdvanceClock(100);
        return result;
    }
    // Sets the state bit directly, the only way these tests show a caret.
    void ShowCaret() { m_state |= kLxRtStateCaretShown; }
    int32_t Widest() const { return m_widestLine; }

    CLxHeadlessDriver* driver = nullptr;
    std::vector<int32_t> operations;
    std::vector<double> fractions;
    int32_t stopAfter = 1000;
};

class ExtrasTest : public LayoutTest {
protected:
    // The driver is linked before any layout so FindLineBreak can advance its clock; the face is
    // set once the component has a view and a line table.
    WatchedText& MakeWatched(int32_t width) {
        auto* made = new WatchedText(900, window);
        window->AddChild(made);
        made->driver = &driver;
        watchedView.textWidth = width;
        made->SetView(&watchedView);
        made->Relayout();
        EXPECT_EQ(SetFont(*made, 0, 0, u"NOvrelText9", 9), 0);
        return *made;
    }

    CLxHeadlessDriver driver;
    LxRichTextView watchedView;
};

}  // namespace

TEST_F(ExtrasTest, ObjectsWrapWholeAndSetTheLineHeight) {
    WithSmallFace(158, u"");
    // Objects 40 wide and 30 high reaching 2 below the baseline: three fit on a line.
    for (int i = 0; i < 10; ++i) {
        // Height 30 reaching 2 below the baseline gives an ascent of 28, and each line is 30 high.
        ASSERT_EQ(text->InsertObject(LxFourCC("Test"), nullptr, 40, 30, -2), 0);
    }
    ASSERT_EQ(text->TextLength(), 10);
    // Three objects are 120 wide and fit in 158, four (160) do not, so ten objects start lines at
    // 0, 3, 6 and 9, leaving 38 of slack.
    EXPECT_EQ(LineStarts(*text), (std::vector<int32_t>{0, 3, 6, 9}));
    for (int32_t line = 0; line < 4; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(AscentOf(Records(*text)[line]), 28);
        EXPECT_EQ(Records(*text)[line].top, 30 * line);
    }
    EXPECT_EQ(Records(*text)[0].slack, 158 - 120);
    // A click on an object's right half goes after it.
    EXPECT_EQ(text->PositionFromPoint({61, 40}, nullptr), 5);
    EXPECT_EQ(text->PositionFromPoint({59, 40}, nullptr), 4);
    EXPECT_EQ(text->PointFromPosition(5).x, 80);

    // An object may begin the next line: text running on from it breaks before the object
    // rather than at the space before, and an object that does not fit goes down whole.
    struct Case {
        const char* name;
        int32_t width;
        std::vector<int32_t> starts;
    };
    const Case cases[] = {{"text after the object overflows", 40, {0, 21}},
                          {"the object overflows", 60, {0, 21}},
                          {"all fits", 10, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh component.
        SetUp();
        WithSmallFace(158, u"aaaaaaaaaa aaaaaaaaaa");
        text->SetSelection(21, 21);
        ASSERT_EQ(text->InsertObject(LxFourCC("Test"), nullptr, c.width, 11, 0), 0);
        ASSERT_EQ(InsertText(*text, 22, u"aaaa"), 0);
        EXPECT_EQ(LineStarts(*text), c.starts);
    }
}

TEST_F(ExtrasTest, ProgressIsReportedEvery500MillisecondsAndMayStopTheLayout) {
    std::u16string lines;
    for (int i = 0; i < 40; ++i) lines += u"aaaa\r";
    WatchedText& watched = MakeWatched(158);
    ASSERT_EQ(InsertText(watched, 0, lines), 0);
    // With kLxRtOptProgress off, no progress calls are made.
    EXPECT_TRUE(watched.fractions.empty()) << "option 0x80000 is off";

    watched.SetOption(kLxRtOptProgress, 1);
    watched.Relayout();
    // 40 lines of 100 ms: a call every fifth line.
    ASSERT_EQ(watched.fractions.size(), 7u);
    for (size_t i = 0; i < watched.fractions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(watched.operations[i], 0);
        EXPECT_NEAR(watched.fractions[i], 25.0 * (i + 1) / 200.0, 1e-9);
    }
    EXPECT_EQ(watched.LineCount(), 40);

    // A non-zero answer stops the layout where it is.
    watched.fractions.clear();
    watched.stopAfter = 2;
    watched.Relayout();
    EXPECT_EQ(watched.fractions.size(), 2u);
    EXPECT_EQ(watched.LineCount(), 10);
    EXPECT_EQ(Records(watched)[10].start, 50);
}

TEST_F(ExtrasTest, TheWidestLineIsRemembered) {
    WatchedText& watched = MakeWatched(158);
    // The second paragraph has eight letters (40 pixels), and the left indent of 10 makes it the
    // widest at 50.
    ASSERT_EQ(InsertText(watched, 0, u"aaaa\raaaaaaaa\raa"), 0);
    ASSERT_EQ(SetInt(watched, 5, 6, "lein", 10), 0);
    EXPECT_EQ(watched.Widest(), 10 + 40);
    watched.Relayout();
    EXPECT_EQ(watched.Widest(), 10 + 40);
    // Deleting 5 to 14 leaves "aaaa\raa", whose widest line is four letters, 20 pixels.
    ASSERT_EQ(watched.Delete(5, 14), 0);
    watched.Relayout();
    EXPECT_EQ(watched.Widest(), 20);
}

TEST_F(ExtrasTest, TheCaretIsDrawnAtAnEmptySelectionWhenShown) {
    WatchedText& watched = MakeWatched(158);
    ASSERT_EQ(InsertText(watched, 0, u"aaaa\raa\r"), 0);
    const LxRichTextFrame frame{{0, 0, 200, 60}, {10, 5, 158, 50}, 0};
    struct Case {
        const char* name;
        int32_t start;
        int32_t end;
        bool shown;
        bool drawn;
        LxPoint from;
    };
    const Case cases[] = {
        {"hidden", 2, 2, false, false, {}},
        {"inside the first line", 2, 2, true, true, {10 + 10, 5}},
        {"on the second line", 6, 6, true, true, {10 + 5, 5 + 11}},
        {"after the final paragraph end", 8, 8, true, true, {10, 5 + 22}},
        {"not with a selection", 1, 3, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        watched.SetSelection(c.start, c.end);
        if (c.shown) watched.ShowCaret();
        // A fresh surface per case so only this drawing's records are counted.
        auto surface = LxCreateHeadlessContext({200, 60});
        LxDrawRichText(watched, *surface, frame);
        std::vector<LxDrawRecord> lines;
        for (const LxDrawRecord& record : surface->Records()) {
            if (record.op == LxDrawOp::Line) lines.push_back(record);
        }
        ASSERT_EQ(lines.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_EQ(lines[0].from, c.from);
        EXPECT_EQ(lines[0].to, (LxPoint{c.from.x, c.from.y + 11}));
    }
}

TEST_F(ExtrasTest, AHundredThousandObjectsInARow) {
    WithSmallFace(158, u"");
    for (int i = 0; i < 100000; ++i) {
        ASSERT_EQ(text->InsertObject(LxFourCC("Test"), nullptr, 2, 3, 0), 0);
    }
    // 79 objects of 2 pixels fit on a line of 158.
    const int32_t lines = (100000 + 78) / 79;
    ASSERT_EQ(text->LineCount(), lines);
    EXPECT_EQ(Records(*text)[lines - 1].start, 79 * (lines - 1));
    EXPECT_EQ(view.documentHeight, 3 * lines);
    // The incrementally built table must equal one from a full Relayout.
    const std::vector<int32_t> incremental = LineStarts(*text);
    text->Relayout();
    EXPECT_EQ(incremental, LineStarts(*text));
}
