/** @file RichTextModelTest.cpp
 ** The rich-text document model: a new component, insertion, deletion, selection, options and
 ** the walking queries. **/
#include <gtest/gtest.h>

#include <functional>

#include "LxFontNames.h"
#include "RichTextTestSupport.h"

namespace {

// Records every TextChanged and AttributesChanged notification in the order they arrive, so a test
// can compare the whole sequence with one expectation.
class RecordingRichText : public CLxRichText {
public:
    using CLxRichText::CLxRichText;
    // Each pair is a position and a signed length change; replacing one unit with "XYZ" shows up
    // as two entries, {0, -1} and then {0, 3}.
    std::vector<std::pair<int32_t, int32_t>> textChanges;
    // Each pair is the start the model reports and the mask of the attributes that changed there.
    std::vector<std::pair<int32_t, uint32_t>> attributeChanges;
    void TextChanged(int32_t position, int32_t change) override {
        textChanges.emplace_back(position, change);
    }
    void AttributesChanged(int32_t position, uint32_t mask) override {
        attributeChanges.emplace_back(position, mask);
    }
};

// Reads the kind of the last undo step the model reported.
class UndoKindRichText : public CLxRichText {
public:
    using CLxRichText::CLxRichText;
    // Reads the base class's m_lastUndoKind, so that member has to stay reachable from derived
    // classes.
    int32_t LastUndoKind() const { return m_lastUndoKind; }
};

using RichTextModelTest = RichTextTest;

// A new component still keeps a run, a paragraph run, a line and a style in use, and its lists end
// in sentinels, even though it holds no text.
TEST_F(RichTextModelTest, NewComponentHasOneRunOneParagraphOneLineOneStyle) {
    CLxRichText& text = Make();
    EXPECT_EQ(text.TextLength(), 0);
    ASSERT_EQ(text.CharRuns().Count(), 1);
    EXPECT_EQ(text.CharRuns().Run(0).start, 0);
    EXPECT_EQ(text.CharRuns().Run(0).index, 0);
    // The sentinel after the last run starts at 1 here even though the text is empty, and its
    // index of -1 marks it as no real run.
    EXPECT_EQ(text.CharRuns().Sentinel().start, 1);
    EXPECT_EQ(text.CharRuns().Sentinel().index, -1);
    ASSERT_EQ(text.ParaRuns().Count(), 1);
    EXPECT_EQ(text.ParaRuns().Run(0).start, 0);
    EXPECT_EQ(text.ParaRuns().Sentinel().start, 1);
    EXPECT_EQ(text.ParaRuns().Sentinel().index, -1);
    EXPECT_EQ(text.LineCount(), 1);
    ASSERT_EQ(text.Styles().Count(), 1);
    EXPECT_EQ(text.Styles().Refs(0), 1u);
    EXPECT_EQ(text.ParaFormats().Refs(0), 1u);
    // Of these default options, 0x10 (undo recording) is set and 0x8 (read-only) is clear, as the
    // SetOption cases below confirm.
    EXPECT_EQ(text.Options(), 0x41011u);
    EXPECT_TRUE(text.Objects().IsEnd(text.Objects().First()));
    EXPECT_TRUE(text.Objects().IsEnd(text.Objects().Last()));

    const LxCharFormat& style = text.Styles().At(0);
    EXPECT_EQ(LxFontNameAt(style.font).Compare(CLxString(u"Geneva")), 0);
    EXPECT_EQ(style.pointSize, 12);
    EXPECT_EQ(style.styleBits, 0u);
    EXPECT_EQ(style.red + style.green + style.blue, 0);
    const LxParaFormat& para = text.ParaFormats().At(0);
    EXPECT_EQ(para.justification + para.leftIndent + para.rightIndent + para.firstIndent, 0);
    EXPECT_EQ(text.MarkRed().Red(), 255);
    EXPECT_EQ(text.MarkBlue().Blue(), 255);
    EXPECT_EQ(text.MarkGreen().Green(), 96);
    EXPECT_CONSISTENT(text);
}

// Runs must stay merged: a run whose style equals its neighbour's is folded into it rather than
// left as a separate run.
TEST_F(RichTextModelTest, BoldOnTwoAdjacentRangesMergesIntoOneRun) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"abcdefgh"), kLxOk);
    ASSERT_EQ(SetFlag(text, 2, 5, LxFourCC("bold"), true), kLxOk);
    EXPECT_EQ(RunBits(text),
              (std::vector<std::pair<int32_t, uint32_t>>{{0, 0}, {2, kLxStyleBold}, {5, 0}}));
    EXPECT_CONSISTENT(text);
    // Bold on 5..8 joins the bold run at 2, so the run that started at 5 disappears and two runs
    // remain.
    ASSERT_EQ(SetFlag(text, 5, 8, LxFourCC("bold"), true), kLxOk);
    EXPECT_EQ(RunBits(text),
              (std::vector<std::pair<int32_t, uint32_t>>{{0, 0}, {2, kLxStyleBold}}));
    EXPECT_CONSISTENT(text);
    // Taking bold off the whole text again leaves one run and one style in use.
    ASSERT_EQ(SetFlag(text, 0, 8, LxFourCC("bold"), false), kLxOk);
    // Only one run is left, and its style must be referenced exactly once, by that run.
    EXPECT_EQ(RunBits(text), (std::vector<std::pair<int32_t, uint32_t>>{{0, 0}}));
    EXPECT_EQ(text.Styles().Refs(text.CharRuns().Run(0).index), 1u);
    EXPECT_CONSISTENT(text);
}

// Formatting an empty range at the caret must touch no run, add no style and send no attribute
// notification; only the style for the next typing changes.
TEST_F(RichTextModelTest, EmptyRangeChangesOnlyTheTypingStyle) {
    auto& text = Make<RecordingRichText>();
    ASSERT_EQ(Put(text, 0, 0, u"abc"), kLxOk);
    text.SetSelection(3, 3);
    const auto runsBefore = RunBits(text);
    const int32_t stylesBefore = text.Styles().Count();
    ASSERT_EQ(SetFlag(text, 3, 3, LxFourCC("bold"), true), kLxOk);
    EXPECT_EQ(RunBits(text), runsBefore);
    EXPECT_EQ(text.Styles().Count(), stylesBefore);
    EXPECT_TRUE(text.attributeChanges.empty());
    // Position -2 reads the typing style, while -1 reads the text at the selection.
    EXPECT_TRUE(GetFlag(text, -2, LxFourCC("bold"))) << "-2 reads the typing style";
    EXPECT_FALSE(GetFlag(text, -1, LxFourCC("bold"))) << "-1 reads the text";

    // Units typed with kLxInsertTyping take the bold typing style, so both "d" and "e" land in one
    // bold run starting at 3.
    ASSERT_EQ(Put(text, -1, -1, u"d", kLxInsertTyping), kLxOk);
    ASSERT_EQ(Put(text, -1, -1, u"e", kLxInsertTyping), kLxOk);
    EXPECT_EQ(RunBits(text),
              (std::vector<std::pair<int32_t, uint32_t>>{{0, 0}, {3, kLxStyleBold}}));
    EXPECT_CONSISTENT(text);
}

// A paragraph attribute always applies to whole paragraphs. In "one\rtwo two\rthree" the
// paragraphs start at 0, 4 and 12, so the range 6..8 widens to 4..12.
TEST_F(RichTextModelTest, ParagraphAttributesWidenToWholeParagraphs) {
    auto& text = Make<RecordingRichText>();
    ASSERT_EQ(Put(text, 0, 0, u"one\rtwo two\rthree"), kLxOk);
    struct Case {
        const char* name;
        int32_t start;
        int32_t end;
        std::vector<int32_t> runStarts;  // paragraph runs after setting 'lein' 10 on the range
        int32_t changedFrom;
    } cases[] = {
        {"inside the middle paragraph", 6, 8, {0, 4, 12}, 4},
        {"a caret in the last paragraph", 14, 14, {0, 12}, 12},
        {"ending on a paragraph end", 0, 4, {0, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on a fresh component, so one case's paragraph runs cannot carry over
        // into the next.
        CLxRichText& fresh = Make();
        ASSERT_EQ(Put(fresh, 0, 0, u"one\rtwo two\rthree"), kLxOk);
        ASSERT_EQ(SetInt(fresh, c.start, c.end, LxFourCC("lein"), 10), kLxOk);
        EXPECT_EQ(RunStarts(fresh.ParaRuns()), c.runStarts);
        EXPECT_EQ(fresh.GetParagraphInfo(c.start).leftIndent, 10);
        EXPECT_EQ(fresh.GetParagraphInfo(c.start).runStart, c.changedFrom);
        EXPECT_CONSISTENT(fresh);
    }
    // The single notification reports the widened start, 4, not the requested 6, together with the
    // mask bit of the 'lein' attribute.
    ASSERT_EQ(SetInt(text, 6, 8, LxFourCC("lein"), 10), kLxOk);
    ASSERT_EQ(text.attributeChanges.size(), 1u);
    EXPECT_EQ(text.attributeChanges[0].first, 4);
    EXPECT_EQ(text.attributeChanges[0].second,
              LxAttributeMaskBit(*LxFindAttribute(LxFourCC("lein"))));
}

TEST_F(RichTextModelTest, InsertAndDeleteKeepCountsSelectionAndNotifications) {
    auto& text = Make<RecordingRichText>();
    // Each of \r, \n and \f counts as a paragraph end, so these 9 units hold 3 ends.
    ASSERT_EQ(Put(text, 0, 0, u"ab\rcd\ne\ff"), kLxOk);
    EXPECT_EQ(text.TextLength(), 9);
    EXPECT_EQ(text.ParagraphEndCount(), 3);
    int32_t start = -1;
    int32_t end = -1;
    text.GetSelection(&start, &end);
    EXPECT_EQ(start, 9) << "inserting at the selection leaves a caret after the text";
    EXPECT_EQ(end, 9);

    text.SetSelection(6, 8);
    // The selection 6..8 lies after the replaced range, so it moves by 3 - 1 = 2, to 8..10.
    ASSERT_EQ(Put(text, 0, 1, u"XYZ"), kLxOk);  // before the selection: it moves by +2
    text.GetSelection(&start, &end);
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 10);
    // The selection 8..10 then moves back by 5 to 3..5, which covers "e\f" in "cd\ne\ff".
    ASSERT_EQ(text.Delete(0, 5), kLxOk);  // "XYZb\r" goes, with one paragraph end
    EXPECT_EQ(TextOf(text), u"cd\ne\ff");
    EXPECT_EQ(text.ParagraphEndCount(), 2);
    text.GetSelection(&start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 5);
    CLxString selected;
    text.GetSelectedText(selected);
    EXPECT_EQ(std::u16string(selected.Text(), selected.Length()), u"e\f");
    // The first insertion and the deletion each send one notification; the replacement sends two,
    // a deletion and then an insertion.
    EXPECT_EQ(text.textChanges,
              (std::vector<std::pair<int32_t, int32_t>>{{0, 9}, {0, -1}, {0, 3}, {0, -5}}));
    EXPECT_CONSISTENT(text);
}

// After a deletion, the typing style becomes the style of the first deleted unit, so "x" typed at
// 6 comes out italic.
TEST_F(RichTextModelTest, DeletedTextLeavesItsFirstStyleAsTheTypingStyle) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"plain italic"), kLxOk);
    ASSERT_EQ(SetFlag(text, 6, 12, LxFourCC("ital"), true), kLxOk);
    ASSERT_EQ(text.Delete(6, 12), kLxOk);
    // Setting the selection to the caret that is already there must not reset the typing style.
    text.SetSelection(6, 6);  // the caret is already there: the typing style stays
    EXPECT_TRUE(GetFlag(text, -2, LxFourCC("ital")));
    ASSERT_EQ(Put(text, -1, -1, u"x"), kLxOk);
    EXPECT_TRUE(GetFlag(text, 6, LxFourCC("ital")));
    EXPECT_EQ(text.Styles().At(text.CharRuns().Run(1).index).styleBits, kLxStyleItalic);
    EXPECT_CONSISTENT(text);
}

// The cases share one text, so each starts from the selection the case before left behind.
TEST_F(RichTextModelTest, SelectionIsClampedAndRemembersItsDirection) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"hello"), kLxOk);
    struct Case {
        const char* name;
        int32_t start;
        int32_t end;
        int32_t wantStart;
        int32_t wantEnd;
        bool backwards;
    } cases[] = {
        {"forwards", 1, 3, 1, 3, false},
        {"backwards", 4, 2, 2, 4, true},
        {"clamped", -7, 99, 0, 5, false},
        {"caret", 5, 5, 5, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.SetSelection(c.start, c.end);
        int32_t start = -1;
        int32_t end = -1;
        text.GetSelection(&start, &end);
        EXPECT_EQ(start, c.wantStart);
        EXPECT_EQ(end, c.wantEnd);
        EXPECT_EQ((text.State() & kLxRtStateBackwards) != 0, c.backwards);
    }
}

// Counts full-redraw requests instead of drawing, so a test can see whether a selection change
// would be redrawn.
class RedrawCounter : public CLxRichText {
public:
    using CLxRichText::CLxRichText;
    void InvalidateAll() override { ++redraws; }
    int redraws = 0;
};

// A redraw happens only when a view is attached, redrawing is not suppressed and the selection
// really changed. The cases run in order on one text, so each compares against the selection left
// by the case before.
TEST_F(RichTextModelTest, AChangedSelectionIsRedrawnWhenShown) {
    auto& text = Make<RedrawCounter>();
    ASSERT_EQ(Put(text, 0, 0, u"some text"), kLxOk);
    LxRichTextView view;
    view.textWidth = 200;
    struct Case {
        const char* name;
        bool attached;
        bool suppressed;
        int32_t start;
        int32_t end;
        int redraws;
    } cases[] = {
        {"detached", false, false, 1, 2, 0},
        {"attached", true, false, 2, 4, 1},
        {"the same selection again", true, false, 2, 4, 0},
        {"the same, backwards", true, false, 4, 2, 0},
        {"redrawing suppressed", true, true, 0, 0, 0},
        {"a caret", true, false, 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.SetView(c.attached ? &view : nullptr);
        text.SetOption(kLxRtOptNoRedraw, c.suppressed ? 1 : 0);
        text.redraws = 0;
        text.SetSelection(c.start, c.end);
        EXPECT_EQ(text.redraws, c.redraws);
    }
    // Clears the view set in the loop, which is a local of this test.
    text.SetView(nullptr);
}

// An operation of -1 reads, 1 sets, 0 clears and -2 toggles the masked bits; the result says
// whether those bits were set before. The cases run in order on one component.
TEST_F(RichTextModelTest, SetOptionSetsClearsTogglesAndReads) {
    CLxRichText& text = Make();
    struct Case {
        const char* name;
        uint32_t mask;
        int32_t operation;
        bool wasSet;
        uint32_t after;
    } cases[] = {
        {"read a set bit", 0x10, -1, true, 0x41011},
        {"set read-only", 0x8, 1, false, 0x41019},
        {"clear undo", 0x10, 0, true, 0x41009},
        {"toggle two bits, one set", 0x9, -2, true, 0x41000},
        {"read clear bits", 0x20 | 0x800, -1, false, 0x41000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text.SetOption(c.mask, c.operation), c.wasSet);
        EXPECT_EQ(text.Options(), c.after);
    }
}

// Joining two paragraphs keeps the format of the first: deleting the \r at 2 turns "aa" and "bb"
// into one centred paragraph, "aabb\r".
TEST_F(RichTextModelTest, DeletingAParagraphEndKeepsTheFirstParagraphsFormat) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"aa\rbb\rcc\r"), kLxOk);
    ASSERT_EQ(SetInt(text, 0, 0, LxFourCC("pjst"), 1), kLxOk);
    ASSERT_EQ(SetInt(text, 3, 3, LxFourCC("pjst"), 2), kLxOk);
    ASSERT_EQ(text.Delete(2, 3), kLxOk);  // "aabb\rcc\r": one paragraph, centred
    EXPECT_EQ(RunStarts(text.ParaRuns()), (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(text.GetParagraphInfo(0).justification, 1);
    EXPECT_EQ(text.GetParagraphInfo(5).justification, 0);
    EXPECT_CONSISTENT(text);
}

// A final \r at 5 leaves an empty paragraph at 6, and that paragraph can carry its own run and
// format.
TEST_F(RichTextModelTest, TheEmptyParagraphAfterAFinalParagraphEndCanBeFormatted) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"first\r"), kLxOk);
    ASSERT_EQ(SetInt(text, 6, 6, LxFourCC("pjst"), 2), kLxOk);
    EXPECT_EQ(RunStarts(text.ParaRuns()), (std::vector<int32_t>{0, 6}));
    EXPECT_EQ(text.GetParagraphInfo(6).justification, 2);
    EXPECT_EQ(text.GetParagraphInfo(2).justification, 0);
    EXPECT_CONSISTENT(text);
    ASSERT_EQ(Put(text, 6, 6, u"second"), kLxOk);  // typed into the formatted paragraph
    EXPECT_EQ(text.GetParagraphInfo(8).justification, 2);
    EXPECT_EQ(text.GetParagraphInfo(2).justification, 0);
    EXPECT_CONSISTENT(text);
    // Setting it back to the format before merges the runs again.
    ASSERT_EQ(SetInt(text, 7, 7, LxFourCC("pjst"), 0), kLxOk);
    EXPECT_EQ(text.ParaRuns().Count(), 1);
    // Deleting the paragraph end takes the empty paragraph's run with it.
    ASSERT_EQ(text.Delete(5, 12), kLxOk);
    // This insertion puts a paragraph end back at 5, as the run starting at 6 in the next check
    // shows.
    ASSERT_EQ(Put(text, -1, -1, u"\r"), kLxOk);
    ASSERT_EQ(SetInt(text, -1, -1, LxFourCC("pjst"), 3), kLxOk);
    EXPECT_EQ(RunStarts(text.ParaRuns()), (std::vector<int32_t>{0, 6}));
    ASSERT_EQ(text.Delete(5, 6), kLxOk);
    EXPECT_EQ(RunStarts(text.ParaRuns()), (std::vector<int32_t>{0}));
    EXPECT_EQ(text.GetParagraphInfo(5).justification, 0);
    EXPECT_CONSISTENT(text);
}

// Walks are clipped to the requested range: the styled walk over 1..8 reports its first run from
// 1, and each callback returns true to keep walking.
TEST_F(RichTextModelTest, WalksReportStyledRunsAndParagraphsInOrder) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"ab cd\ref"), kLxOk);
    // The underline covers 3..7, which includes the \r at 5, so one styled run crosses the
    // paragraph end.
    ASSERT_EQ(SetFlag(text, 3, 7, LxFourCC("undl"), true), kLxOk);
    ASSERT_EQ(SetInt(text, 7, 7, LxFourCC("riin"), 4), kLxOk);
    std::vector<std::tuple<int32_t, int32_t, uint32_t>> runs;
    text.WalkStyledRuns(1, 8, [&](const LxStyledRun& run) {
        runs.emplace_back(run.start, run.end, run.format->styleBits);
        return true;
    });
    EXPECT_EQ(runs, (std::vector<std::tuple<int32_t, int32_t, uint32_t>>{
                        {1, 3, 0}, {3, 7, kLxStyleUnderline}, {7, 8, 0}}));
    std::vector<std::tuple<int32_t, int32_t, int32_t>> paragraphs;
    text.WalkParagraphs(0, text.TextLength(), [&](const LxFormattedParagraph& p) {
        paragraphs.emplace_back(p.start, p.end, p.format->rightIndent);
        return true;
    });
    EXPECT_EQ(paragraphs,
              (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{0, 6, 0}, {6, 8, 4}}));
}

// With the read-only option set, every kind of edit returns kLxRtReadOnly and leaves the text, the
// runs and the edit counter unchanged.
TEST_F(RichTextModelTest, ReadOnlyRefusesEveryEditAndChangesNothing) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"fixed"), kLxOk);
    text.SetOption(kLxRtOptReadOnly, 1);
    const uint32_t edits = text.EditCount();
    EXPECT_EQ(Put(text, 0, 0, u"x"), kLxRtReadOnly);
    EXPECT_EQ(text.Delete(0, 2), kLxRtReadOnly);
    EXPECT_EQ(SetFlag(text, 0, 2, LxFourCC("bold"), true), kLxRtReadOnly);
    EXPECT_EQ(text.InsertObject(LxFourCC("Rule"), nullptr), kLxRtReadOnly);
    EXPECT_EQ(TextOf(text), u"fixed");
    EXPECT_EQ(RunBits(text), (std::vector<std::pair<int32_t, uint32_t>>{{0, 0}}));
    EXPECT_EQ(text.EditCount(), edits);
}

// Even with undo recording off, each edit reports its undo kind and raises the edit counter by
// exactly one; inserting an object reports the same kind as inserting text.
TEST_F(RichTextModelTest, EveryEditReportsItsUndoKindAndRaisesTheEditCounter) {
    auto& text = Make<UndoKindRichText>();
    text.SetOption(kLxRtOptRecordUndo, 0);  // the counter rises with recording off too
    struct Case {
        const char* name;
        std::function<LxStatus()> edit;
        int32_t kind;
    } cases[] = {
        {"insertion", [&] { return Put(text, 0, 0, u"abc def"); }, kLxUndoInsert},
        {"typing", [&] { return Put(text, -1, -1, u"g", kLxInsertTyping); }, kLxUndoTyping},
        {"paste", [&] { return Put(text, 0, 0, u"p", kLxInsertPaste); }, kLxUndoPaste},
        {"character attributes", [&] { return SetFlag(text, 0, 3, LxFourCC("bold"), true); },
         kLxUndoCharAttributes},
        {"paragraph attributes", [&] { return SetInt(text, 0, 3, LxFourCC("riin"), 2); },
         kLxUndoParaAttributes},
        {"deletion", [&] { return text.Delete(0, 1); }, kLxUndoDeleteSelection},
        {"object", [&] { return text.InsertObject(LxFourCC("Rule"), nullptr); }, kLxUndoInsert},
    };
    // The cases edit one text in order, so the ranges of later cases refer to the text that
    // earlier cases produced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t before = text.EditCount();
        ASSERT_EQ(c.edit(), kLxOk);
        EXPECT_EQ(text.LastUndoKind(), c.kind);
        EXPECT_EQ(text.EditCount(), before + 1);
    }
    // The typing style alone is no edit of the text.
    const uint32_t before = text.EditCount();
    // A change to the typing style alone at the caret 2..2 is not counted as an edit.
    ASSERT_EQ(SetFlag(text, 2, 2, LxFourCC("ital"), true), kLxOk);
    EXPECT_EQ(text.EditCount(), before);
}

// A space is added only where the inserted text would otherwise join a word on its outside; for
// example, "x-" inserted at 1 in "ab" gets a space after it, giving "ax- b".
TEST_F(RichTextModelTest, SmartSpacingAddsOneSpaceOnlyBetweenWords) {
    struct Case {
        const char* name;
        std::u16string before;
        int32_t at;
        std::u16string inserted;
        std::u16string after;
    } cases[] = {
        {"word between words, no separators", u"ab", 1, u"x", u"axb"},
        {"leading separator gets a space before", u"ab", 1, u" x", u"a  xb"},
        {"trailing separator gets a space after", u"ab", 1, u"x-", u"ax- b"},
        {"neighbour is a space", u"a b", 1, u" x", u"a x b"},
        {"at the text start", u"ab", 0, u"x ", u"x ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, c.before), kLxOk);
        ASSERT_EQ(Put(text, c.at, c.at, c.inserted, kLxInsertSmartSpace), kLxOk);
        EXPECT_EQ(TextOf(text), c.after);
        EXPECT_CONSISTENT(text);
    }
}

}  // namespace
