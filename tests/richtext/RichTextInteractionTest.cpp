/** @file RichTextInteractionTest.cpp
 ** Input of the rich text beyond typing: the view kept on the caret, auto-scroll while
 ** drag-selecting, the context menu, dragging the selection away, the drop caret, letter case,
 ** Tab and Return from the platform's key messages, and bad clipboard text. **/
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CLxCommand.h"
#include "CLxContextMenu.h"
#include "CLxDragHandler.h"
#include "CLxHeadlessComponentImp.h"
#include "CLxHeadlessDriver.h"
#include "CLxHeadlessServices.h"
#include "CLxMessage.h"
#include "HeadlessWorld.h"
#include "LxFlavourSource.h"
#include "LxHeadlessGraphics.h"
#include "LxRichTextHandler.h"
#include "LxScrapFlavours.h"
#include "RichTextLayoutSupport.h"
#include "RichTextTestSupport.h"

using namespace rtl;

namespace {

std::pair<int32_t, int32_t> Selection(const CLxRichText& text) {
    int32_t start = -1, end = -1;
    text.GetSelection(&start, &end);
    return {start, end};
}

// Twenty paragraphs "p00" to "p19", one line of 11 pixels each, in a view showing three lines
// (33 pixels) of a component as high, whose column is its whole width.
class ScrollTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        std::u16string units;
        for (int i = 0; i < 20; ++i) {
            units += u"p";
            units += char16_t(u'0' + i / 10);
            units += char16_t(u'0' + i % 10);
            if (i < 19) units += u"\r";
        }
        WithSmallFace(200, units);
        text->SetBounds({0, 0, 200, 33});
        view.visible.height = 33;
        text->SetScrollListener([this] { ++heard; });
        text->SetSelection(0, 0);
        text->ScrollTo(0);
        heard = 0;
    }
    bool Key(int32_t key, uint8_t modifiers = 0, char16_t character = 0) {
        CLxKeyboardMessage message(character, key, modifiers);
        return text->SendMessage(kLxMsgKey, &message);
    }
    bool Mouse(int32_t action, int32_t x, int32_t y, int32_t button = kLxButtonPrimary) {
        CLxMouseMessage message(action, button, {x, y}, 0);
        return text->SendMessage(kLxMsgMouse, &message);
    }
    int heard = 0;
    CLxHeadlessDriver driver;
};

TEST_F(ScrollTest, ScrollingStaysWithinTheDocument) {
    EXPECT_EQ(view.documentHeight, 220);
    struct Case {
        const char* name;
        int32_t to;
        int32_t top;
    };
    const Case cases[] = {
        {"inside", 50, 50},
        {"above the start", -10, 0},
        {"past the end", 500, 187},
        {"end", 187, 187},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->ScrollTo(c.to);
        EXPECT_EQ(text->ScrollTop(), c.top);
        EXPECT_EQ(view.visible.y, c.top);
    }
    // The listener hears each move once, not the calls that moved nothing.
    EXPECT_EQ(heard, 3);
    // A document that shrinks pulls the top back with it: ten paragraphs and the empty line
    // after the last paragraph end.
    ASSERT_EQ(text->Delete(40, text->TextLength()), kLxOk);
    EXPECT_EQ(view.documentHeight, 121);
    EXPECT_EQ(text->ScrollTop(), 121 - 33);
}

TEST_F(ScrollTest, TheCaretStaysInViewAfterKeysAndEdits) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int32_t top;
    };
    const Case cases[] = {
        {"down within the view", [&] { Key(kLxKeyDown); }, 0},
        {"down to the third line", [&] { Key(kLxKeyDown); }, 0},
        {"down to the fourth line scrolls one line", [&] { Key(kLxKeyDown); }, 11},
        {"to the end of the document", [&] { Key(kLxKeyEnd, kLxModControl); }, 187},
        {"typing at the end stays there", [&] { Key(kLxKeyNone, 0, u'x'); }, 187},
        {"back to the start", [&] { Key(kLxKeyHome, kLxModControl); }, 0},
        {"a page down", [&] { Key(kLxKeyPageDown); }, 11},
        {"return at the end adds a line and follows it",
         [&] {
             text->SetSelection(text->TextLength(), text->TextLength());
             Key(kLxKeyReturn, 0, u'\r');
         },
         198},
        {"undo brings the caret back up a line", [&] { text->Undo(); }, 187},
        {"selecting from code scrolls too", [&] { text->SetSelection(8, 8); }, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(text->ScrollTop(), c.top);
    }
}

TEST_F(ScrollTest, SelectAllAndOptionOffDoNotScroll) {
    text->ScrollTo(100);
    text->SelectAll();
    EXPECT_EQ(text->ScrollTop(), 100);
    EXPECT_TRUE(text->Options() & kLxRtOptScrollToSelection) << "put back after Select All";
    text->SetOption(kLxRtOptScrollToSelection, 0);
    text->SetSelection(0, 0);
    Key(kLxKeyDown);
    EXPECT_EQ(text->ScrollTop(), 100);
}

TEST_F(ScrollTest, ThePointerBelowTheViewScrollsEveryTickAndExtends) {
    driver.AdvanceClock(1000);
    ASSERT_TRUE(Mouse(kLxMouseDown, 2, 5));
    EXPECT_EQ(driver.TimerCount(), 0u);
    // 40 pixels below the view: the view moves 40 a tick while the pointer stays there.
    ASSERT_TRUE(Mouse(kLxMouseDrag, 2, 33 + 39));
    EXPECT_EQ(driver.TimerCount(), 1u);
    EXPECT_EQ(text->ScrollTop(), 0) << "nothing moves before the first tick";
    driver.AdvanceClock(50);
    EXPECT_EQ(text->ScrollTop(), 40);
    // The pointer is over the text at y 40 + 72 = 112: line 10 starts at 40.
    EXPECT_EQ(Selection(*text).second, LineStarts(*text)[10]);
    driver.AdvanceClock(50);
    EXPECT_EQ(text->ScrollTop(), 80);
    // Far below: at most 60 a tick.
    ASSERT_TRUE(Mouse(kLxMouseDrag, 2, 500));
    driver.AdvanceClock(50);
    EXPECT_EQ(text->ScrollTop(), 140);
    driver.AdvanceClock(50);
    EXPECT_EQ(text->ScrollTop(), 187) << "up to the end";
    EXPECT_EQ(Selection(*text), std::make_pair(0, text->TextLength()));
    // Back inside, the timer stops; above, it scrolls back up.
    ASSERT_TRUE(Mouse(kLxMouseDrag, 2, 10));
    EXPECT_EQ(driver.TimerCount(), 0u);
    ASSERT_TRUE(Mouse(kLxMouseDrag, 2, -20));
    driver.AdvanceClock(50);
    EXPECT_EQ(text->ScrollTop(), 167);
    ASSERT_TRUE(Mouse(kLxMouseUp, 2, -20));
    EXPECT_EQ(driver.TimerCount(), 0u) << "the release stops it";
    driver.AdvanceClock(200);
    EXPECT_EQ(text->ScrollTop(), 167);
}

TEST_F(ScrollTest, ClicksFindTheTextUnderThePointerInAScrolledCentredView) {
    // A component wider than the column: the column sits in the middle, 100 pixels in.
    text->SetBounds({0, 0, 400, 33});
    text->ScrollTo(110);  // line 10 at the top
    driver.AdvanceClock(1000);
    ASSERT_TRUE(Mouse(kLxMouseDown, 100 + 6, 12));
    ASSERT_TRUE(Mouse(kLxMouseUp, 100 + 6, 12));
    EXPECT_EQ(Selection(*text),
              std::make_pair(LineStarts(*text)[11] + 1, LineStarts(*text)[11] + 1));
}

// A component whose context menu has one item, and which records the commands it gets.
class MenuText : public CLxRichText {
public:
    using CLxRichText::CLxRichText;
    CLxContextMenu* ContextMenuAt(const LxPoint& point) override {
        asked.push_back(point);
        menu = std::make_unique<CLxContextMenu>();
        menu->AddItem(CLxString(u"Edit Link"), 4242);
        return menu.get();
    }
    std::vector<LxPoint> asked;
    std::unique_ptr<CLxContextMenu> menu;
};

// Enables and records command 4242.
class CommandLog : public ILxMessageHandler {
public:
    explicit CommandLog(std::vector<int32_t>& log) : m_log(log) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        if (type != kLxMsgCommand && type != kLxMsgCommandStatus) return false;
        CLxCommand* command = LxCommandOf(type, message);
        if (command == nullptr || command->id != 4242) return false;
        if (type == kLxMsgCommandStatus)
            command->enabled = true;
        else
            m_log.push_back(command->id);
        return true;
    }

private:
    std::vector<int32_t>& m_log;
};

TEST(RichTextContextMenu, ShownOnTheSecondaryReleaseAtThePoint) {
    CLxHeadlessDriver driver;
    LxUseHeadlessPlatform();
    LxInstallMessageDeleter();
    LxWindowDesc desc;
    desc.className = "Context Menu Test";
    auto window = std::make_unique<CLxWindow>(desc);
    window->SetBounds({100, 100, 400, 300});
    auto* text = new MenuText(101, window.get());
    window->AddChild(text);
    text->SetBounds({0, 0, 300, 200});
    std::vector<int32_t> commands;
    text->AddHandler(new CommandLog(commands), true);
    LxRichTextView view;
    view.textWidth = 300;
    view.visible = {0, 0, 300, 200};
    text->SetView(&view);
    text->Relayout();
    ASSERT_EQ(Put(*text, 0, 0, u"abc def"), kLxOk);
    text->SetSelection(4, 7);

    auto send = [&](int32_t action, LxPoint point) {
        CLxMouseMessage message(action, kLxButtonSecondary, point, 0);
        return text->SendMessage(kLxMsgMouse, &message);
    };
    // A press inside the selection keeps it; nothing is shown before the release.
    const LxPoint inside = {text->PointFromPosition(5).x + 1, 1};
    EXPECT_TRUE(send(kLxMouseDown, inside));
    EXPECT_EQ(Selection(*text), std::make_pair(4, 7));
    EXPECT_TRUE(text->asked.empty());
    driver.ChooseInContextMenu(4242);
    EXPECT_TRUE(send(kLxMouseUp, inside));
    ASSERT_EQ(text->asked.size(), 1u);
    EXPECT_EQ(text->asked[0].x, inside.x);
    EXPECT_EQ(commands, std::vector<int32_t>({4242}));
    ASSERT_EQ(driver.ContextMenusShown().size(), 1u);
    EXPECT_EQ(driver.ContextMenusShown()[0], std::vector<int32_t>({4242}));
    // A release without its press (the press went elsewhere) shows nothing.
    EXPECT_TRUE(send(kLxMouseUp, {1, 1}));
    EXPECT_EQ(text->asked.size(), 1u);
    // A press outside the selection first places the caret there; dismissing runs nothing.
    EXPECT_TRUE(send(kLxMouseDown, {1, 1}));
    EXPECT_EQ(Selection(*text), std::make_pair(0, 0));
    driver.ChooseInContextMenu(0);
    EXPECT_TRUE(send(kLxMouseUp, {1, 1}));
    EXPECT_EQ(text->asked.size(), 2u);
    EXPECT_EQ(commands.size(), 1u);
}

// "xxxx yyyy" with "yyyy" selected; the component as wide as its column.
class DragStartTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        text->SetBounds({0, 0, 400, 200});
        WithSmallFace(400, u"xxxx yyyy");
        text->SetSelection(5, 9);
        driver.AdvanceClock(1000);
    }
    bool Mouse(int32_t action, int32_t x, int32_t y) {
        CLxMouseMessage message(action, kLxButtonPrimary, {x, y}, 0);
        return text->SendMessage(kLxMsgMouse, &message);
    }
    CLxHeadlessDriver driver;
};

TEST_F(DragStartTest, APressInTheSelectionDragsItOnceOutOfTheSquare) {
    // "xxxx " is 22 pixels: x 30 is in the second "y".
    ASSERT_TRUE(Mouse(kLxMouseDown, 30, 5));
    ASSERT_TRUE(Mouse(kLxMouseDrag, 33, 8));
    EXPECT_TRUE(CLxHeadlessWorld::Get().dragsStarted.empty()) << "still a click";
    EXPECT_EQ(Selection(*text), std::make_pair(5, 9));
    ASSERT_TRUE(Mouse(kLxMouseDrag, 34, 8));
    ASSERT_EQ(CLxHeadlessWorld::Get().dragsStarted.size(), 1u);
    EXPECT_EQ(CLxHeadlessWorld::Get().dragsStarted[0].flavours.at(kLxScrapText),
              std::vector<uint8_t>({'y', 'y', 'y', 'y'}));
    EXPECT_FALSE(text->State() & kLxRtStateTracking);
    EXPECT_FALSE(text->IsMouseCaptured());
    // The rest of the gesture is the drag's: no second drag, no selecting.
    ASSERT_FALSE(Mouse(kLxMouseDrag, 60, 8));
    Mouse(kLxMouseUp, 60, 8);
    EXPECT_EQ(CLxHeadlessWorld::Get().dragsStarted.size(), 1u);
    EXPECT_EQ(TextOf(*text), u"xxxx yyyy") << "nowhere to drop";
    EXPECT_EQ(Selection(*text), std::make_pair(5, 9));
}

TEST_F(DragStartTest, AClickInTheSelectionPlacesTheCaret) {
    ASSERT_TRUE(Mouse(kLxMouseDown, 30, 5));
    ASSERT_TRUE(Mouse(kLxMouseDrag, 32, 7));
    ASSERT_TRUE(Mouse(kLxMouseUp, 32, 7));
    EXPECT_TRUE(CLxHeadlessWorld::Get().dragsStarted.empty());
    EXPECT_EQ(Selection(*text), std::make_pair(7, 7));
}

TEST_F(DragStartTest, TheDropCaretIsDrawnWhereADragWouldDrop) {
    // The vertical lines a drawing of the component holds, as "x:top-bottom".
    auto carets = [&] {
        auto surface = LxCreateHeadlessContext({400, 200});
        surface->ClearRecords();
        text->Draw(*surface, {0, 0, 400, 200});
        std::vector<std::string> lines;
        for (const LxDrawRecord& record : surface->Records())
            if (record.op == LxDrawOp::Line && record.from.x == record.to.x)
                lines.push_back(std::to_string(record.from.x) + ":" +
                                std::to_string(record.from.y) + "-" + std::to_string(record.to.y));
        return lines;
    };
    text->SetSelection(2, 2);  // the blinking caret is hidden
    EXPECT_TRUE(carets().empty());
    CLxHeadlessDragImp drag({}, {{kLxScrapUnicodeText, {'Q', 0}}}, kLxDropCopy);
    CLxDragMessage message(&drag);
    ASSERT_TRUE(text->HandleDragMessage(kLxMsgDragEnter, &message));
    // Over the middle of the second "x" (5 to 10): the caret goes before the nearer edge.
    drag.SetPosition(text->ComponentToScreen({9, 4}));
    ASSERT_TRUE(text->HandleDragMessage(kLxMsgDragOver, &message));
    EXPECT_EQ(text->DropPosition(), 2);
    EXPECT_EQ(carets(), std::vector<std::string>({"10:0-11"}));
    drag.SetPosition(text->ComponentToScreen({1, 4}));
    ASSERT_TRUE(text->HandleDragMessage(kLxMsgDragOver, &message));
    EXPECT_EQ(carets(), std::vector<std::string>({"0:0-11"}));
    ASSERT_TRUE(text->HandleDragMessage(kLxMsgDragLeave, &message));
    EXPECT_TRUE(carets().empty());
    EXPECT_EQ(TextOf(*text), u"xxxx yyyy");
}

// Letter case of "hello WORLD. bye" with "WORLD" bold.
class CaseTest : public RichTextTest {
protected:
    void SetUp() override {
        RichTextTest::SetUp();
        text = &Make();
        text->SetOption(kLxRtOptMultiUndo, 1);
        ASSERT_EQ(Put(*text, 0, 0, u"hello WORLD. bye"), kLxOk);
        ASSERT_EQ(SetFlag(*text, 6, 11, LxFourCC("bold"), true), kLxOk);
    }
    CLxRichText* text = nullptr;
};

TEST_F(CaseTest, ModesRunByRunAsOneStep) {
    struct Case {
        const char* name;
        int32_t start;
        int32_t end;
        int32_t mode;
        std::u16string after;
    };
    const Case cases[] = {
        {"upper", 0, 16, 1, u"HELLO WORLD. BYE"},
        {"lower", 0, 16, 0, u"hello world. bye"},
        // Each run starts afresh: "WORLD" begins a run of its own, ". bye" another.
        {"initial caps by run", 0, 16, 2, u"Hello World. Bye"},
        {"initial caps inside a word", 2, 9, 2, u"heLlo WorLD. bye"},
        {"part of a run", 7, 10, 0, u"hello WorlD. bye"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->SetSelection(c.start, c.end);
        const uint32_t edits = text->EditCount();
        ASSERT_EQ(text->ChangeCase(c.mode), kLxOk);
        EXPECT_EQ(TextOf(*text), c.after);
        EXPECT_EQ(text->EditCount(), edits + 1);
        EXPECT_EQ(Selection(*text), std::make_pair(c.start, c.end));
        EXPECT_EQ(RunBits(*text),
                  (std::vector<std::pair<int32_t, uint32_t>>{{0, 0}, {6, kLxStyleBold}, {11, 0}}));
        ASSERT_NE(text->UndoList(), nullptr);
        EXPECT_EQ(text->UndoList()->kind, kLxUndoChangeCase);
        ASSERT_EQ(text->Undo(), kLxOk);
        EXPECT_EQ(TextOf(*text), u"hello WORLD. bye");
        EXPECT_EQ(RunBits(*text),
                  (std::vector<std::pair<int32_t, uint32_t>>{{0, 0}, {6, kLxStyleBold}, {11, 0}}));
        ASSERT_EQ(text->Redo(), kLxOk);
        EXPECT_EQ(TextOf(*text), c.after);
        ASSERT_EQ(text->Undo(), kLxOk);
        EXPECT_CONSISTENT(*text);
    }
}

TEST_F(CaseTest, RefusalsAndNothingToChange) {
    text->SetSelection(0, 5);
    EXPECT_EQ(text->ChangeCase(3), kLxRtBadParameter);
    EXPECT_EQ(text->ChangeCase(-1), kLxRtBadParameter);
    const uint32_t edits = text->EditCount();
    // Already lower case, or an empty selection: no step.
    EXPECT_EQ(text->ChangeCase(0), kLxOk);
    text->SetSelection(3, 3);
    EXPECT_EQ(text->ChangeCase(1), kLxOk);
    EXPECT_EQ(text->EditCount(), edits);
    text->SetOption(kLxRtOptReadOnly, 1);
    text->SetSelection(0, 5);
    EXPECT_EQ(text->ChangeCase(1), kLxRtReadOnly);
    EXPECT_EQ(TextOf(*text), u"hello WORLD. bye");
}

// Keys as the platform delivers them: a press, then for Tab and Return the character message
// with the same key.
class PlatformKeyTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        WithSmallFace(200, u"");
        window->Show(true);
        driver.Activate(window->WindowImp());
        text->TakeFocus();
    }
    CLxHeadlessDriver driver;
};

TEST_F(PlatformKeyTest, ReturnAndTabTypeOnceEach) {
    ASSERT_TRUE(driver.TypeText(u"ab"));
    ASSERT_TRUE(driver.PressKey(kLxKeyReturn));
    EXPECT_EQ(TextOf(*text), u"ab\r");
    ASSERT_TRUE(driver.PressKey(kLxKeyTab));
    EXPECT_EQ(TextOf(*text), u"ab\r\t");
    ASSERT_TRUE(driver.TypeText(u"c\r\rd\te"));
    EXPECT_EQ(TextOf(*text), u"ab\r\tc\r\rd\te");
    // Control or Alt with a letter types nothing.
    ASSERT_TRUE(driver.TypeCharacter(u'q', kLxModControl));
    ASSERT_TRUE(driver.TypeCharacter(u'q', kLxModAlt));
    EXPECT_EQ(TextOf(*text), u"ab\r\tc\r\rd\te");
    // One typing step for all of it.
    ASSERT_EQ(text->Undo(), kLxOk);
    EXPECT_EQ(TextOf(*text), u"");
}

TEST_F(PlatformKeyTest, ComposedCharactersArriveAsOneCharacterMessage) {
    // What the GTK input method commits for a dead key and a letter: one character message.
    for (char16_t unit : std::u16string(u"\u00E9\u00F1\u00FC")) {
        CLxKeyboardMessage message(unit, kLxKeyNone, 0);
        EXPECT_TRUE(text->SendMessage(kLxMsgKey, &message));
    }
    EXPECT_EQ(TextOf(*text), u"\u00E9\u00F1\u00FC");
}

// Puts one flavour on the headless clipboard.
void PutOnClipboard(uint32_t flavour, const void* bytes, size_t size) {
    HeadlessFlavours& scrap = CLxHeadlessWorld::Get().scrap;
    scrap.clear();
    const auto* begin = static_cast<const uint8_t*>(bytes);
    scrap[LxFormatOfFlavour(flavour)] = std::vector<uint8_t>(begin, begin + size);
}

class BadPasteTest : public RichTextTest {};

TEST_F(BadPasteTest, InvalidUtf16BecomesReplacementCharacters) {
    CLxRichText& text = Make();
    struct Case {
        const char* name;
        std::u16string units;
        std::u16string pasted;
    };
    const Case cases[] = {
        {"a lone high surrogate",
         u"a\xD800"
         u"b",
         u"a\xFFFD"
         u"b"},
        {"a lone low surrogate",
         u"a\xDC00"
         u"b",
         u"a\xFFFD"
         u"b"},
        {"a high surrogate at the end", u"ab\xD83D", u"ab\xFFFD"},
        {"two high surrogates then a low", u"\xD83D\xD83D\xDE00", u"\xFFFD\U0001F600"},
        {"a whole pair stays", u"\U0001F600", u"\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(text.Delete(0, text.TextLength()), kLxOk);
        PutOnClipboard(kLxFlavourUnicodeText, c.units.data(), c.units.size() * 2);
        ASSERT_EQ(text.Paste(nullptr), kLxOk);
        EXPECT_EQ(TextOf(text), c.pasted);
        EXPECT_CONSISTENT(text);
    }
    // An odd byte at the end is not a code unit.
    ASSERT_EQ(text.Delete(0, text.TextLength()), kLxOk);
    const char bytes[] = {'x', 0, 'y'};
    PutOnClipboard(kLxFlavourUnicodeText, bytes, sizeof(bytes));
    ASSERT_EQ(text.Paste(nullptr), kLxOk);
    EXPECT_EQ(TextOf(text), u"x");
}

TEST_F(BadPasteTest, FiftyMegabytesOfTextPasteAsOneEditAndUndo) {
    CLxRichText& text = Make();
    text.SetOption(kLxRtOptMultiUndo, 1);
    ASSERT_EQ(Put(text, 0, 0, u"[]"), kLxOk);
    text.SetSelection(1, 1);
    // 25 million code units, a paragraph end every 80.
    std::u16string units(25'000'000, u'w');
    for (size_t i = 79; i < units.size(); i += 80) units[i] = u'\r';
    PutOnClipboard(kLxFlavourUnicodeText, units.data(), units.size() * 2);
    const uint32_t edits = text.EditCount();
    ASSERT_EQ(text.Paste(nullptr), kLxOk);
    EXPECT_EQ(text.TextLength(), 2 + 25'000'000);
    EXPECT_EQ(text.EditCount(), edits + 1);
    EXPECT_EQ(text.ParagraphEndCount(), 25'000'000 / 80);
    EXPECT_EQ(Selection(text), std::make_pair(1 + 25'000'000, 1 + 25'000'000));
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"[]");
    ASSERT_EQ(text.Redo(), kLxOk);
    EXPECT_EQ(text.TextLength(), 2 + 25'000'000);
    EXPECT_CONSISTENT(text);
}

}  // namespace

namespace {

// Each edit deletes 100 code units: the step saves them, 200 bytes and its runs.
TEST(RichTextUndoMemory, TheOldestStepsGoPastTheLimitAndTheNewestStillUndo) {
    LxUseHeadlessPlatform();
    LxInstallMessageDeleter();
    LxWindowDesc desc;
    desc.className = "Undo Memory Test";
    auto window = std::make_unique<CLxWindow>(desc);
    auto* text = new CLxRichText(101, window.get());
    window->AddChild(text);
    text->SetOption(kLxRtOptMultiUndo, 1);
    ASSERT_EQ(Put(*text, 0, 0, std::u16string(100 * 100, u'q')), kLxOk);
    text->SetUndoMemoryLimit(10'000);
    EXPECT_EQ(LxUndoListLength(text->UndoList()), 1) << "the insertion saved nothing to trim";
    for (int i = 0; i < 100; ++i) ASSERT_EQ(text->Delete(0, 100), kLxOk);
    const int32_t kept = LxUndoListLength(text->UndoList());
    EXPECT_GT(kept, 5);
    EXPECT_LT(kept, 50);
    // Every step kept undoes; then there is nothing more to undo.
    for (int i = 0; i < kept; ++i) ASSERT_EQ(text->Undo(), kLxOk);
    EXPECT_EQ(text->TextLength(), 100 * kept);
    EXPECT_EQ(text->Undo(), kLxRtNothingToUndo);
    EXPECT_CONSISTENT(*text);
    // Redoing them again puts their inverses on the undo list within the same limit.
    for (int i = 0; i < kept; ++i) ASSERT_EQ(text->Redo(), kLxOk);
    EXPECT_EQ(text->TextLength(), 0);
    EXPECT_LE(LxUndoListLength(text->UndoList()), kept);
    // One step larger than the limit is kept: it is the newest.
    ASSERT_EQ(Put(*text, 0, 0, std::u16string(20'000, u'w')), kLxOk);
    ASSERT_EQ(text->Delete(0, 20'000), kLxOk);
    EXPECT_EQ(LxUndoListLength(text->UndoList()), 1);
    ASSERT_EQ(text->Undo(), kLxOk);
    EXPECT_EQ(text->TextLength(), 20'000);
}

}  // namespace
