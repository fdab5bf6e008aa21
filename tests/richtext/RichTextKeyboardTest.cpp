/** @file RichTextKeyboardTest.cpp
 ** Keys through the component's handler: caret movement and selection by character, word,
 ** line, page and document, typing, deleting, the read-only refusal and Select All. **/
#include <gtest/gtest.h>

#include "CLxCommand.h"
#include "CLxMessage.h"
#include "LxRichTextHandler.h"
#include "RichTextLayoutSupport.h"

namespace {

std::u16string TextOf(const CLxRichText& text) {
    return std::u16string(text.Text(), size_t(text.TextLength()));
}

using rtl::LayoutTest;

// Builds one keyboard message from the character, key code and modifiers and sends it through the
// component's handler chain. The result says whether any handler took the key, which the tables
// compare with their expected handled flag.
bool Press(CLxRichText& text, int32_t key, uint8_t modifiers = 0, char16_t character = 0) {
    CLxKeyboardMessage message(character, key, modifiers);
    return text.SendMessage(kLxMsgKey, &message);
}

// Both ends start at -1, so a GetSelection that writes nothing shows up as (-1, -1) rather than as
// stale values.
std::pair<int32_t, int32_t> Selection(const CLxRichText& text) {
    int32_t start = -1, end = -1;
    text.GetSelection(&start, &end);
    return {start, end};
}

class RichTextKeyboardTest : public LayoutTest {};

// "aaaa aaaa aaaa¶aa😀a" at 50 pixels: "a" is 5 and a space 2 pixels wide, lines 11 high.
const std::u16string kText = u"aaaa aaaa aaaa\raa\U0001F600a";

// Each case sets its own starting selection and presses one key, so no case depends on the one
// before it. It then checks the new selection and whether the anchor now sits at the end.
TEST_F(RichTextKeyboardTest, NavigationTable) {
    WithSmallFace(50, kText);
    // "aaaa aaaa " takes 8×5 + 2×2 = 44 pixels, and the next "aaaa" would reach 64, past 50, so
    // the second line starts at 10. The paragraph end at 14 starts the third line at 15.
    ASSERT_EQ(rtl::LineStarts(*text), (std::vector<int32_t>{0, 10, 15}));
    // 14 letters and spaces, the paragraph end, "aa", the two units of the pair at 17 and 18, and
    // a final "a": 20 units.
    const int32_t length = int32_t(kText.size());
    const uint8_t shift = kLxModShift;
    const uint8_t control = kLxModControl;
    struct Case {
        const char* name;
        int32_t key;
        uint8_t modifiers;
        int32_t start, end;
        int32_t wantStart, wantEnd;
        // The expected value of kLxRtStateBackwards after the key, which is set when the moving
        // end is the start.
        bool backwards;
    };
    // For "down keeps the x", the caret at 2 sits at x 10 on the first line. The line below starts
    // at 10, so x 10 there is position 12.
    const Case cases[] = {
        {"right", kLxKeyRight, 0, 0, 0, 1, 1, false},
        {"left at the start stays", kLxKeyLeft, 0, 0, 0, 0, 0, false},
        {"right over a surrogate pair", kLxKeyRight, 0, 17, 17, 19, 19, false},
        {"left over a surrogate pair", kLxKeyLeft, 0, 19, 19, 17, 17, false},
        {"right at the end stays", kLxKeyRight, 0, length, length, length, length, false},
        {"shift right over a pair", kLxKeyRight, shift, 17, 17, 17, 19, false},
        {"shift left makes a backward selection", kLxKeyLeft, shift, 3, 3, 2, 3, true},
        {"left collapses to the start", kLxKeyLeft, 0, 2, 6, 2, 2, false},
        {"right collapses to the end", kLxKeyRight, 0, 2, 6, 6, 6, false},
        {"shift right extends the end", kLxKeyRight, shift, 2, 6, 2, 7, false},
        {"control right to the word's end", kLxKeyRight, control, 0, 0, 4, 4, false},
        {"control right to the next word's end", kLxKeyRight, control, 4, 4, 9, 9, false},
        {"control left to the word's start", kLxKeyLeft, control, 7, 7, 5, 5, false},
        {"control left over a paragraph end", kLxKeyLeft, control, 15, 15, 10, 10, false},
        {"home to the line start", kLxKeyHome, 0, 12, 12, 10, 10, false},
        {"end stops before the paragraph end", kLxKeyEnd, 0, 12, 12, 14, 14, false},
        {"end of a wrapped line", kLxKeyEnd, 0, 2, 2, 10, 10, false},
        {"end of the last line", kLxKeyEnd, 0, 16, 16, length, length, false},
        {"shift home selects to the line start", kLxKeyHome, shift, 13, 13, 10, 13, true},
        {"control home", kLxKeyHome, control, 12, 12, 0, 0, false},
        {"control end", kLxKeyEnd, control, 3, 3, length, length, false},
        {"control end keeps no selection", kLxKeyEnd, control, 3, 6, length, length, false},
        {"shift control end", kLxKeyEnd, shift | control, 3, 3, 3, length, false},
        {"down keeps the x", kLxKeyDown, 0, 2, 2, 12, 12, false},
        {"up keeps the x", kLxKeyUp, 0, 12, 12, 2, 2, false},
        {"up on the first line", kLxKeyUp, 0, 3, 3, 0, 0, false},
        {"down on the last line", kLxKeyDown, 0, 16, 16, length, length, false},
        {"shift down", kLxKeyDown, shift, 2, 2, 2, 12, false},
        {"page down past the end", kLxKeyPageDown, 0, 2, 2, length, length, false},
        {"page up past the start", kLxKeyPageUp, 0, 16, 16, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->SetSelection(c.start, c.end);
        EXPECT_TRUE(Press(*text, c.key, c.modifiers));
        EXPECT_EQ(Selection(*text), std::make_pair(c.wantStart, c.wantEnd));
        EXPECT_EQ((text->State() & kLxRtStateBackwards) != 0, c.backwards);
    }
}

// Twenty paragraphs "aa\r" give a line every 3 units, and the view shows three lines. From the
// caret at 1, a page down lands three lines lower at 9 + 1 = 10. Shift extends that to 19. Page up
// then goes from the selection's start, 10, back to 1.
TEST_F(RichTextKeyboardTest, PageMovesByTheVisibleHeight) {
    Attach(50);
    ASSERT_EQ(rtl::SetFont(*text, 0, 0, u"NOvrelText9", 9), 0);
    std::u16string lines;
    for (int i = 0; i < 20; ++i) lines += u"aa\r";
    ASSERT_EQ(rtl::InsertText(*text, 0, lines), 0);
    // The page size comes from the visible height when the key arrives, so setting it after the
    // insertion is enough.
    view.visible = {0, 0, 50, 33};  // three lines of 11 pixels
    text->SetSelection(1, 1);
    EXPECT_TRUE(Press(*text, kLxKeyPageDown));
    EXPECT_EQ(Selection(*text), std::make_pair(10, 10));
    EXPECT_TRUE(Press(*text, kLxKeyPageDown, kLxModShift));
    EXPECT_EQ(Selection(*text), std::make_pair(10, 19));
    EXPECT_TRUE(Press(*text, kLxKeyPageUp));
    EXPECT_EQ(Selection(*text), std::make_pair(1, 1));
}

// The cases run in order on the same text, each starting from the text the previous one left. Tab
// and Escape report false so that other handlers can take them, while Control or Alt with a letter
// types nothing.
TEST_F(RichTextKeyboardTest, TypingAndDeletingKeys) {
    WithSmallFace(200, u"ab");
    text->SetSelection(2, 2);
    struct Case {
        const char* name;
        int32_t key;
        uint8_t modifiers;
        char16_t character;
        bool handled;
        std::u16string after;
    };
    const Case cases[] = {
        {"a character", kLxKeyNone, 0, u'c', true, u"abc"},
        {"shift still types", kLxKeyNone, kLxModShift, u'D', true, u"abcD"},
        {"space", kLxKeySpace, 0, u' ', true, u"abcD "},
        {"return types a paragraph end", kLxKeyReturn, 0, 13, true, u"abcD \r"},
        {"key 10 too", 10, 0, 0, true, u"abcD \r\r"},
        {"control is not typing", kLxKeyNone, kLxModControl, u'x', false, u"abcD \r\r"},
        {"alt is not typing", kLxKeyNone, kLxModAlt, u'x', false, u"abcD \r\r"},
        {"tab passes on", kLxKeyTab, 0, 9, false, u"abcD \r\r"},
        {"escape passes on", kLxKeyEscape, 0, 27, false, u"abcD \r\r"},
        {"backspace", kLxKeyBackspace, 0, 8, true, u"abcD \r"},
        {"delete at the end does nothing", kLxKeyDelete, 0, 127, true, u"abcD \r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Press(*text, c.key, c.modifiers, c.character), c.handled);
        EXPECT_EQ(TextOf(*text), c.after);
    }
    // All of it typed in one step after the first insertion; one undo takes it back.
    EXPECT_EQ(LxUndoListLength(text->UndoList()), 2);
    // The undo list holds the setup's insertion and one typing step, so a single undo returns to
    // "ab".
    ASSERT_EQ(text->Undo(), kLxOk);
    EXPECT_EQ(TextOf(*text), u"ab");
}

// The caret at 3 follows the pair at units 1 and 2, so Backspace removes both units. The first
// Delete then removes "b" and the second removes the whole pair after it.
TEST_F(RichTextKeyboardTest, BackspaceAndDeleteTakeSurrogatePairsWhole) {
    WithSmallFace(200, u"a\U0001F600b\U0001F600c");
    text->SetSelection(3, 3);
    EXPECT_TRUE(Press(*text, kLxKeyBackspace));
    EXPECT_EQ(TextOf(*text), u"ab\U0001F600c");
    EXPECT_TRUE(Press(*text, kLxKeyDelete));
    EXPECT_EQ(TextOf(*text), u"a\U0001F600c");
    EXPECT_TRUE(Press(*text, kLxKeyDelete));
    EXPECT_EQ(TextOf(*text), u"ac");
    // Deleting forwards after deleting backwards is a step of its own.
    ASSERT_EQ(text->Undo(), kLxOk);
    EXPECT_EQ(TextOf(*text), u"ab\U0001F600c");
    ASSERT_EQ(text->Undo(), kLxOk);
    EXPECT_EQ(TextOf(*text), u"a\U0001F600b\U0001F600c");
}

// The editing keys are still reported as handled, so they are swallowed rather than passed on.
// However, the text and the edit count stay the same, and Undo is refused. Caret movement still
// works.
TEST_F(RichTextKeyboardTest, ReadOnlyRefusesEditsButMoves) {
    WithSmallFace(200, u"abc");
    text->SetOption(kLxRtOptReadOnly, 1);
    const uint32_t edits = text->EditCount();
    text->SetSelection(1, 1);
    EXPECT_TRUE(Press(*text, kLxKeyNone, 0, u'x'));
    EXPECT_TRUE(Press(*text, kLxKeyBackspace));
    EXPECT_TRUE(Press(*text, kLxKeyDelete));
    EXPECT_TRUE(Press(*text, kLxKeyReturn));
    EXPECT_EQ(TextOf(*text), u"abc");
    EXPECT_EQ(text->EditCount(), edits);
    EXPECT_EQ(text->Undo(), kLxRtReadOnly);
    EXPECT_TRUE(Press(*text, kLxKeyRight));
    EXPECT_EQ(Selection(*text), std::make_pair(2, 2));
}

// Counts SelectionChanged calls so that a real change can be told apart from a command that left
// the selection as it was.
class CountingText : public CLxRichText {
public:
    using CLxRichText::CLxRichText;
    void SelectionChanged() override { ++changes; }
    int changes = 0;
};

// The status query reports the command enabled. On an empty document, the selection (0, 0) already
// covers everything, so Select All reports no change. After "hello" is inserted with the caret at
// 1, it reports exactly one change to (0, 5).
TEST_F(RichTextKeyboardTest, SelectAllCommand) {
    auto* counting = new CountingText(900, window);
    window->AddChild(counting);
    CLxCommand status(kLxCommandSelectAll);
    EXPECT_TRUE(counting->SendMessage(kLxMsgCommandStatus, &status));
    EXPECT_TRUE(status.enabled);
    CLxCommand command(kLxCommandSelectAll);
    // An empty document already selected whole: nothing to tell.
    EXPECT_TRUE(counting->SendMessage(kLxMsgCommand, &command));
    EXPECT_EQ(counting->changes, 0);
    ASSERT_EQ(rtl::InsertText(*counting, 0, u"hello"), 0);
    counting->SetSelection(1, 1);
    EXPECT_TRUE(counting->SendMessage(kLxMsgCommand, &command));
    EXPECT_EQ(Selection(*counting), std::make_pair(0, 5));
    EXPECT_EQ(counting->changes, 1);
}

// With a collapsed selection, a blink tick flips kLxRtStateCaretShown.
TEST_F(RichTextKeyboardTest, CaretBlinkTogglesInAView) {
    WithSmallFace(200, u"abc");
    text->SetSelection(1, 1);
    CLxMessage tick;
    const bool shown = (text->State() & kLxRtStateCaretShown) != 0;
    EXPECT_TRUE(text->SendMessage(kLxMsgCaretBlink, &tick));
    EXPECT_NE((text->State() & kLxRtStateCaretShown) != 0, shown);
    // With a range selected, the tick leaves the flag as the first tick set it, so it still
    // differs from the value read before that tick.
    text->SetSelection(0, 2);
    EXPECT_TRUE(text->SendMessage(kLxMsgCaretBlink, &tick));
    EXPECT_NE((text->State() & kLxRtStateCaretShown) != 0, shown);  // unchanged
}

}  // namespace
