/** @file RichTextUndoTest.cpp
 ** The undo and redo history: typing steps, every kind of edit undone and redone, compound
 ** steps, single-level alternation, statuses, notifications, and random sequences. **/
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

#include "RTObjectHandler.h"
#include "RichTextUndoSupport.h"

namespace {

// Make, Put, SetFlag, SetInt, TextOf and EXPECT_CONSISTENT all come from the RichTextTest fixture.
class RichTextUndoTest : public RichTextTest {};

// Records what the history notification slot reports.
class NotedText : public CLxRichText {
public:
    using CLxRichText::CLxRichText;
    // A null step is recorded as kind 0, so the kinds vector always stays the same length as the
    // codes vector.
    void UndoHistoryChanged(int32_t code, LxUndoStep* step) override {
        codes.push_back(code);
        kinds.push_back(step ? step->kind : 0);
    }
    std::vector<int32_t> codes;
    std::vector<int32_t> kinds;
};

// Each UTF-16 unit goes to TypeCharacter on its own, so a surrogate pair takes two calls.
void Type(CLxRichText& text, const std::u16string& units) {
    for (char16_t unit : units) text.TypeCharacter(unit);
}

// Put makes one step and the five typed units grow a single typing step, which gives two steps in
// all.
TEST_F(RichTextUndoTest, TypedWordIsOneStep) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"Hello "), kLxOk);
    Type(text, u"world");
    EXPECT_EQ(TextOf(text), u"Hello world");
    EXPECT_EQ(LxUndoListLength(text.UndoList()), 2);
    EXPECT_EQ(text.UndoList()->kind, kLxUndoTyping);
    EXPECT_EQ(text.UndoList()->insertedLength, 5);
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"Hello ");
    // After the undo, the selection collapses to offset 6, where the typing began.
    int32_t start = -1, end = -1;
    text.GetSelection(&start, &end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 6);
    ASSERT_EQ(text.Redo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"Hello world");
    EXPECT_CONSISTENT(text);
}

TEST_F(RichTextUndoTest, BackspaceAndDeleteWithinATypingStep) {
    struct Case {
        const char* name;
        std::u16string before;
        int32_t caret;
        std::u16string typed;
        int backspaces;
        int deletes;
        std::u16string after;
        int32_t inserted;
        int32_t removed;
    };
    // Trace of "both sides": "abcd" with the caret at 2, typed "xy", gives "abxycd". Four
    // backspaces remove y, x, b and a, and one delete removes c, which leaves "d". None of the
    // typed units survive, so the step records 0 inserted and 3 removed.
    const Case cases[] = {
        {"backspace takes back typed units", u"ab", 2, u"xyz", 2, 0, u"abx", 1, 0},
        {"backspace past the typed text", u"abcd", 2, u"xy", 3, 0, u"acd", 0, 1},
        {"delete after typing", u"abcd", 2, u"x", 0, 2, u"abx", 1, 2},
        {"both sides", u"abcd", 2, u"xy", 4, 1, u"d", 0, 3},
        {"across a paragraph end", u"ab\rcd", 3, u"", 2, 0, u"acd", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, c.before), kLxOk);
        // Making the first unit bold gives the document a style boundary, so the undo must also
        // restore the character runs that the typing and deleting changed.
        SetFlag(text, 0, 1, LxFourCC("bold"), true);
        const std::string start = DocumentSnapshot(text);
        const int32_t stepsBefore = LxUndoListLength(text.UndoList());
        text.SetSelection(c.caret, c.caret);
        Type(text, c.typed);
        for (int i = 0; i < c.backspaces; ++i) text.DeleteBackward();
        for (int i = 0; i < c.deletes; ++i) text.DeleteForward();
        EXPECT_EQ(TextOf(text), c.after);
        // Each case expects its keys to add exactly one step, even when nothing was typed and only
        // backspaces ran.
        const int32_t added = c.typed.empty() ? 1 : 1;
        EXPECT_EQ(LxUndoListLength(text.UndoList()), stepsBefore + added);
        EXPECT_EQ(text.UndoList()->insertedLength, c.inserted);
        EXPECT_EQ(text.UndoList()->removedLength, c.removed);
        ASSERT_EQ(text.Undo(), kLxOk);
        // The whole document, styles included, must match the snapshot taken before the caret was
        // placed.
        EXPECT_EQ(DocumentSnapshot(text), start);
        EXPECT_CONSISTENT(text);
    }
}

TEST_F(RichTextUndoTest, EachKindOfEditUndoesAndRedoes) {
    const uint32_t kind = LxFourCC("Udo ");
    // The document outlives the test body (the fixture deletes it), so its handler must too.
    static RTObjectHandler handler(0, 0);
    ASSERT_EQ(CLxRichText::RegisterObjectKind(kind, CLxString(u"Undo"), &handler), kLxOk);
    struct Case {
        const char* name;
        std::function<void(CLxRichText&)> edit;
        int32_t expectedKind;
    };
    const Case cases[] = {
        {"delete across styles and paragraphs",
         [](CLxRichText& t) { ASSERT_EQ(t.Delete(3, 14), kLxOk); }, kLxUndoDeleteSelection},
        {"delete the whole text",
         [](CLxRichText& t) { ASSERT_EQ(t.Delete(0, t.TextLength()), kLxOk); },
         kLxUndoDeleteSelection},
        {"replace a range", [](CLxRichText& t) { ASSERT_EQ(Put(t, 2, 9, u"Q\rR"), kLxOk); },
         kLxUndoInsert},
        {"restyle", [](CLxRichText& t) { ASSERT_EQ(SetFlag(t, 1, 12, LxFourCC("ital"), true), 0); },
         kLxUndoCharAttributes},
        {"unbold", [](CLxRichText& t) { ASSERT_EQ(SetFlag(t, 0, 20, LxFourCC("bold"), false), 0); },
         kLxUndoCharAttributes},
        {"paragraph format",
         [](CLxRichText& t) { ASSERT_EQ(SetInt(t, 8, 9, LxFourCC("pjst"), 2), kLxOk); },
         kLxUndoParaAttributes},
        {"format of the empty last paragraph",
         [](CLxRichText& t) {
             // The selection sits at the text length, after the final paragraph end, which is the
             // empty last paragraph.
             ASSERT_EQ(SetInt(t, t.TextLength(), t.TextLength(), LxFourCC("lein"), 24), kLxOk);
         },
         kLxUndoParaAttributes},
        {"object insert",
         [kind](CLxRichText& t) {
             t.SetSelection(4, 6);
             CMemBuffer data;
             const uint8_t bytes[] = {7, 8, 9};
             data.Append(bytes, 3);
             ASSERT_EQ(t.InsertObject(kind, &data, 20, 30, 4), kLxOk);
         },
         kLxUndoInsert},
        {"object delete", [](CLxRichText& t) { ASSERT_EQ(t.Delete(15, 18), kLxOk); },
         kLxUndoDeleteSelection},
        {"join paragraphs of different formats",
         [](CLxRichText& t) { ASSERT_EQ(t.Delete(10, 12), kLxOk); }, kLxUndoDeleteSelection},
    };
    // Each case builds a fresh document from the same setup steps, so every edit starts from an
    // identical snapshot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        // "abcdefghij\rklmno\rp<obj>qr\r" with bold, a centred paragraph and an object.
        ASSERT_EQ(Put(text, 0, 0, u"abcdefghij\rklmno\rpqr\r"), kLxOk);
        // The positions refer to "abcdefghij\rklmno\rpqr\r". Bold covers c through g, and offset
        // 11 lies in "klmno", so that paragraph is centred. The object then goes in at 18, after
        // the p.
        ASSERT_EQ(SetFlag(text, 2, 7, LxFourCC("bold"), true), kLxOk);
        ASSERT_EQ(SetInt(text, 11, 11, LxFourCC("pjst"), 1), kLxOk);
        text.SetSelection(18, 18);
        CMemBuffer data;
        const uint8_t bytes[] = {1, 2};
        data.Append(bytes, 2);
        ASSERT_EQ(text.InsertObject(kind, &data, 11, 12, 3), kLxOk);
        const std::string before = DocumentSnapshot(text);
        // An ASSERT inside the lambda returns only from the lambda, so the next line stops the
        // case if one failed.
        c.edit(text);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(text.UndoList()->kind, c.expectedKind);
        const std::string after = DocumentSnapshot(text);
        // The edit must change the snapshot; otherwise an undo that did nothing would still pass
        // the comparison.
        ASSERT_NE(after, before);
        ASSERT_EQ(text.Undo(), kLxOk);
        EXPECT_EQ(DocumentSnapshot(text), before);
        EXPECT_CONSISTENT(text);
        // Undo, redo and undo again check that a step still works after a round trip through the
        // redo list.
        ASSERT_EQ(text.Redo(), kLxOk);
        EXPECT_EQ(DocumentSnapshot(text), after);
        EXPECT_CONSISTENT(text);
        ASSERT_EQ(text.Undo(), kLxOk);
        EXPECT_EQ(DocumentSnapshot(text), before);
    }
    // Unregistering with the same static handler that was registered leaves the kind table as it
    // was before the test.
    ASSERT_EQ(CLxRichText::UnregisterObjectKind(kind, &handler), kLxOk);
}

TEST_F(RichTextUndoTest, SingleLevelAlternatesBetweenUndoAndRedo) {
    CLxRichText& text = Make();
    // With multi-level undo off, only the latest step is kept, so the Put step is gone once the
    // typing starts.
    text.SetOption(kLxRtOptMultiUndo, 0);
    ASSERT_EQ(Put(text, 0, 0, u"one "), kLxOk);
    Type(text, u"abc");
    EXPECT_EQ(LxUndoListLength(text.UndoList()), 1);
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"one ");
    // The undo leaves the undo list empty and puts a compound step on the redo list.
    EXPECT_EQ(text.UndoList(), nullptr);
    ASSERT_NE(text.RedoList(), nullptr);
    EXPECT_EQ(text.RedoList()->kind, kLxUndoCompound);
    // Undo with an empty undo list but a filled redo list applies the redo step, so repeated undos
    // toggle between the two texts.
    ASSERT_EQ(text.Undo(), kLxOk);  // the undo of the undo
    EXPECT_EQ(TextOf(text), u"one abc");
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"one ");
    // A new edit forgets both lists but its own step.
    ASSERT_EQ(Put(text, 0, 0, u"X"), kLxOk);
    EXPECT_EQ(text.RedoList(), nullptr);
    EXPECT_EQ(LxUndoListLength(text.UndoList()), 1);
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"one ");
    // Redo then restores "Xone ", and a second redo finds nothing to apply.
    EXPECT_EQ(text.Redo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"Xone ");
    EXPECT_EQ(text.Redo(), kLxRtNothingToUndo);
}

TEST_F(RichTextUndoTest, StatusesAndRecordingOff) {
    CLxRichText& text = Make();
    EXPECT_EQ(text.Undo(), kLxRtNothingToUndo);
    EXPECT_EQ(text.Redo(), kLxRtNothingToUndo);
    ASSERT_EQ(Put(text, 0, 0, u"abc"), kLxOk);
    // In read-only mode the undo is refused with its own status and the text is left as it was.
    text.SetOption(kLxRtOptReadOnly, 1);
    EXPECT_EQ(text.Undo(), kLxRtReadOnly);
    EXPECT_EQ(TextOf(text), u"abc");
    ASSERT_NE(text.UndoList(), nullptr);  // a refused undo keeps its step
    text.SetOption(kLxRtOptReadOnly, 0);

    // With recording off, edits count but leave no step; undoing still works, without a
    // compound step.
    text.SetOption(kLxRtOptRecordUndo, 0);
    // Put inserts "d" at 3, which gives "abcd". The edit count rises by one, but the list still
    // holds only the first Put's step, so undoing it removes "abc" and leaves "d".
    const uint32_t edits = text.EditCount();
    ASSERT_EQ(Put(text, 3, 3, u"d"), kLxOk);
    EXPECT_EQ(text.EditCount(), edits + 1);
    EXPECT_EQ(LxUndoListLength(text.UndoList()), 1);
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"d");  // the step was the first insertion of "abc"
    // With recording off, the undo puts nothing on the redo list.
    EXPECT_EQ(text.RedoList(), nullptr);
    EXPECT_EQ(text.Undo(), kLxRtNothingToUndo);
}

// An undo that starts another from inside a notification is refused as busy.
class ReentrantText : public CLxRichText {
public:
    using CLxRichText::CLxRichText;
    // The nested Undo runs only while the outer undo is being applied, so ordinary edits never
    // trigger it.
    void TextChanged(int32_t, int32_t) override {
        if (State() & kLxRtStateApplyingUndo) inner.push_back(Undo());
    }
    std::vector<LxStatus> inner;
};

TEST_F(RichTextUndoTest, UndoWhileApplyingIsBusy) {
    auto& text = Make<ReentrantText>();
    ASSERT_EQ(Put(text, 0, 0, u"abc"), kLxOk);
    ASSERT_EQ(text.Undo(), kLxOk);
    // A non-empty vector shows that the notification really fired during the undo, so the busy
    // check below is not vacuous.
    ASSERT_FALSE(text.inner.empty());
    for (LxStatus status : text.inner) EXPECT_EQ(status, kLxRtUndoBusy);
    EXPECT_EQ(TextOf(text), u"");
}

TEST_F(RichTextUndoTest, HistoryNotifications) {
    auto& text = Make<NotedText>();
    ASSERT_EQ(Put(text, 0, 0, u"ab"), kLxOk);
    Type(text, u"cd");  // a step, then growth of the same step: no notification
    ASSERT_EQ(text.Undo(), kLxOk);
    // Expected sequence: Put's insert step and the typing step each report code 0. The undo then
    // reports code 2 with a compound step and code 1 with the typing step.
    const std::vector<int32_t> codes = {0, 0, 2, 1};
    const std::vector<int32_t> kinds = {kLxUndoInsert, kLxUndoTyping, kLxUndoCompound,
                                        kLxUndoTyping};
    EXPECT_EQ(text.codes, codes);
    EXPECT_EQ(text.kinds, kinds);
}

TEST_F(RichTextUndoTest, CompoundStepsNest) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"abc"), kLxOk);
    // Put and SetFlag each add a step, so two undos empty the text and two redos must bring back
    // the styled snapshot.
    ASSERT_EQ(SetFlag(text, 0, 2, LxFourCC("bold"), true), kLxOk);
    const std::string styled = DocumentSnapshot(text);
    ASSERT_EQ(text.Undo(), kLxOk);
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"");
    ASSERT_EQ(text.Redo(), kLxOk);
    ASSERT_EQ(text.Redo(), kLxOk);
    EXPECT_EQ(DocumentSnapshot(text), styled);
    // The redone steps are compound steps of compound steps; they undo again.
    EXPECT_EQ(text.UndoList()->kind, kLxUndoCompound);
    ASSERT_EQ(text.Undo(), kLxOk);
    ASSERT_EQ(text.Redo(), kLxOk);
    EXPECT_EQ(DocumentSnapshot(text), styled);
}

TEST_F(RichTextUndoTest, ManyStepsFreeWithoutDeepRecursion) {
    CLxRichText& text = Make();
    // Each Put at the end adds its own step, so the undo list grows to 100000 entries, which the
    // document must release at teardown.
    for (int i = 0; i < 100000; ++i) {
        const int32_t end = text.TextLength();
        ASSERT_EQ(Put(text, end, end, u"x"), kLxOk);
    }
    EXPECT_EQ(LxUndoListLength(text.UndoList()), 100000);
    // The delete and its undo must restore all 100000 units.
    ASSERT_EQ(text.Delete(0, text.TextLength()), kLxOk);
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(text.TextLength(), 100000);
}

std::u16string RandomUnits(std::mt19937& random, int32_t count) {
    // Spaces and paragraph ends appear twice in the table, so they are drawn twice as often as the
    // other units.
    static const char16_t kUnits[] = u"abcd  -\r\r\n\f\u00E9";
    std::u16string units;
    for (int32_t i = 0; i < count; ++i) {
        // About one unit in 30 becomes an emoji appended as a surrogate pair, so the result can be
        // longer than count units.
        if (random() % 30 == 0) {
            units += u"\U0001F600";
            continue;
        }
        // Subtracting 1 from the element count leaves out the string's terminating null.
        units += kUnits[random() % (sizeof(kUnits) / sizeof(kUnits[0]) - 1)];
    }
    return units;
}

TEST_F(RichTextUndoTest, RandomEditsUndoToTheStartAndRedoToTheEnd) {
    const uint32_t kind = LxFourCC("Urn ");
    // The document outlives the test body (the fixture deletes it), so its handler must too.
    static RTObjectHandler handler(0, 0);
    ASSERT_EQ(CLxRichText::RegisterObjectKind(kind, CLxString(u"Random"), &handler), kLxOk);
    const uint32_t flags[] = {LxFourCC("bold"), LxFourCC("ital"), LxFourCC("undl")};
    for (uint32_t seed : {1u, 5u, 99u, 2026u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, u"Some\rstarting text\r"), kLxOk);
        // snapshots[n]: the document when the undo list holds n steps.
        std::map<int32_t, std::string> snapshots;
        // Steps below base come from the initial Put and have no snapshots; undoing them must
        // simply end with empty text.
        const int32_t base = LxUndoListLength(text.UndoList());
        snapshots[base] = DocumentSnapshot(text);
        for (int step = 0; step < 1500; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int32_t length = text.TextLength();
            // Both ends are drawn from 0 through the text length, inclusive, so insertions at the
            // very end are possible.
            int32_t a = int32_t(random() % uint32_t(length + 1));
            int32_t b = int32_t(random() % uint32_t(length + 1));
            if (a > b) std::swap(a, b);
            // The range is capped at eight units, so edits stay small even in a long text.
            b = std::min(b, a + 8);
            // There are nine outcomes: values 5 and 6 both type, and 7 and 8 fall to the default,
            // which only moves the selection.
            switch (random() % 9) {
                case 0:
                    ASSERT_EQ(Put(text, a, b, RandomUnits(random, 1 + random() % 5)), 0);
                    break;
                case 1:
                    ASSERT_EQ(text.Delete(a, b), kLxOk);
                    break;
                case 2:
                    ASSERT_EQ(SetFlag(text, a, b, flags[random() % 3], random() % 2 == 0), 0);
                    break;
                case 3:
                    ASSERT_EQ(SetInt(text, a, b, LxFourCC("pjst"), int32_t(random() % 4)), 0);
                    break;
                case 4: {
                    text.SetSelection(a, b);
                    CMemBuffer data;
                    const uint8_t byte = uint8_t(step);
                    data.Append(&byte, 1);
                    ASSERT_EQ(text.InsertObject(kind, &data, 5 + step % 7, 9, step % 3), kLxOk);
                    break;
                }
                case 5:
                case 6: {  // a burst of typing with backspaces and deletes mixed in
                    // One burst in four starts from a range selection, which the first key
                    // replaces or deletes.
                    text.SetSelection(a, random() % 4 == 0 ? b : a);
                    for (int k = int(random() % 6); k >= 0; --k) {
                        const uint32_t what = random() % 6;
                        if (what == 0)
                            text.DeleteBackward();
                        else if (what == 1)
                            text.DeleteForward();
                        else
                            text.TypeCharacter(u"xyz\r "[random() % 5]);
                        // A burst can add steps or grow the top one, so the snapshot is taken
                        // after every key.
                        const int32_t count = LxUndoListLength(text.UndoList());
                        snapshots[count] = DocumentSnapshot(text);
                    }
                    break;
                }
                default:
                    text.SetSelection(a, b);
                    break;
            }
            std::string why;
            ASSERT_TRUE(text.CheckConsistency(&why)) << why;
            // Snapshots are keyed by list length, and edits never shorten the undo list, so the
            // last snapshot stored for n is the state just before step n+1 was made. Undoing back
            // to n steps must reproduce that state.
            snapshots[LxUndoListLength(text.UndoList())] = DocumentSnapshot(text);
        }
        const std::string end = DocumentSnapshot(text);
        int32_t count = LxUndoListLength(text.UndoList());
        const int32_t top = count;
        while (count > 0) {
            SCOPED_TRACE("undo to " + std::to_string(count - 1));
            ASSERT_EQ(text.Undo(), kLxOk);
            --count;
            ASSERT_EQ(LxUndoListLength(text.UndoList()), count);
            std::string why;
            ASSERT_TRUE(text.CheckConsistency(&why)) << why;
            // Lengths below base belong to the setup Put, which has no snapshot.
            if (count >= base) {
                ASSERT_EQ(DocumentSnapshot(text), snapshots[count]);
            }
        }
        EXPECT_EQ(TextOf(text), u"");
        EXPECT_EQ(text.Undo(), kLxRtNothingToUndo);
        // Redo replays the same steps forward, and each length must reach the same snapshot again.
        while (count < top) {
            SCOPED_TRACE("redo to " + std::to_string(count + 1));
            ASSERT_EQ(text.Redo(), kLxOk);
            ++count;
            if (count >= base) {
                ASSERT_EQ(DocumentSnapshot(text), snapshots[count]);
            }
        }
        EXPECT_EQ(DocumentSnapshot(text), end);
        EXPECT_EQ(text.Redo(), kLxRtNothingToUndo);
    }
    ASSERT_EQ(CLxRichText::UnregisterObjectKind(kind, &handler), kLxOk);
}

}  // namespace
