/** @file WindowTest.cpp
 ** Tests of the document window: layout and zoom sizes, menus and accelerators, the tool bar's
 ** states, and the style, font and paragraph commands on the document. **/
#include "CLxCustomControl.h"
#include "CLxHeadlessGraphicsContextImp.h"
#include "CLxHeadlessMenus.h"
#include "CLxProgressbar.h"
#include "FolianCommands.h"
#include "FolianMenus.h"
#include "LxDrawRecord.h"
#include "LxFontNames.h"
#include "LxRichTextTypes.h"
#include "ShellFixture.h"

namespace {

// Separators are skipped. The first button with the command is returned, or null if there is none.
const HeadlessToolButton* Button(CLxHeadlessToolbarImp* bar, int32_t command) {
    for (const HeadlessToolButton& button : bar->Buttons())
        if (!button.separator && button.command == command) return &button;
    return nullptr;
}

// Each UTF-16 unit is cut to a char, so only ASCII text comes through unchanged. The menu texts
// and names compared here are ASCII.
std::string Narrow(const CLxString& text) {
    std::string out;
    for (uint32_t i = 0; i < text.Length(); ++i) out += char(text.At(i));
    return out;
}

}  // namespace

// Each test starts with one empty document window, with the messages its opening posted already
// delivered.
class WindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        window = app->OpenEmpty();
        driver.RunPending();
    }
    // These preferred widths give the expected column positions in the layout test.
    int32_t GutterWidth() const { return window->Gutter()->PreferredSize().width; }
    int32_t BarWidth() const { return window->ScrollBar()->PreferredSize().width; }
    CLxHeadlessMenuBarImp* Bar() const { return driver.MenuBarOf(window->WindowImp()); }
    // at(0) takes the first tool bar and throws if the window has none.
    CLxHeadlessToolbarImp* Tools() const { return driver.ToolbarsOf(window->WindowImp()).at(0); }
    // Focus goes to the document view first so that the typed text lands there.
    void Type(const std::u16string& text) {
        window->DocumentView()->TakeFocus();
        driver.TypeText(text);
    }

    CFolianWindow* window = nullptr;
};

TEST_F(WindowTest, MinimumWidthCountsThe317ColumnAtZoom1) {
    struct Case {
        int32_t zoom;
        int32_t column;
    };
    // At zoom 1 the minimum counts a 317-pixel column, even though the document view itself is 160
    // wide. From zoom 2 up the column is 160 times the zoom: 320, 480, 640.
    const Case cases[] = {{1, 317}, {2, 320}, {3, 480}, {4, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom));
        // The zoom menu items are kCmdViewMenu plus the zoom, 1 to 4.
        ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdViewMenu + c.zoom));
        EXPECT_EQ(window->Zoom(), c.zoom);
        const LxSize minimum = window->MinimumSize();
        EXPECT_EQ(minimum.width, GutterWidth() + c.column + BarWidth());
        // The minimum height is 148 per zoom step, so zoom 3 needs 444.
        EXPECT_EQ(minimum.height, 148 * c.zoom);
        EXPECT_EQ(window->MaximumSize().width, minimum.width) << "only resized vertically";
        EXPECT_EQ(window->MaximumSize().height, -1);
        EXPECT_EQ(window->ClientBounds().width, minimum.width) << "the window took its new width";
        EXPECT_GE(window->ClientBounds().height, minimum.height);
        // The columns: gutter, the document at the handheld's width times the zoom, scroll bar.
        EXPECT_EQ(window->Gutter()->Bounds().width, 29);
        EXPECT_EQ(window->DocumentView()->Bounds().x, GutterWidth());
        EXPECT_EQ(window->DocumentView()->Bounds().width, 160 * c.zoom);
        EXPECT_EQ(window->ScrollBar()->Bounds().x, GutterWidth() + 160 * c.zoom);
        // The check marks are refreshed by this message before they are read.
        app->SendMessage(kLxMsgMenusChanged, nullptr);
        for (int32_t z = 1; z <= 4; ++z)
            EXPECT_EQ(Bar()->Find(kCmdViewMenu + z)->checked, z == c.zoom) << "zoom item " << z;
    }
    // With a 29-pixel gutter and a 15-pixel bar, the expected width is 29 + 317 + 15 - 1 = 360.
    EXPECT_EQ(CFolianWindow::MinimumWidthFor(1, 29, 15, 1), 29 + 317 + 15 - 1)
        << "one pixel less on platform 1";
}

TEST_F(WindowTest, NewWindowsTakeTheDefaultZoomAndSmallNormalFont) {
    EXPECT_EQ(window->Zoom(), 2);
    EXPECT_FALSE(window->LargeNormalFont());
    app->SendMessage(kLxMsgMenusChanged, nullptr);
    EXPECT_TRUE(Bar()->Find(kCmdNormalFontSmall)->checked);
    EXPECT_FALSE(Bar()->Find(kCmdNormalFontLarge)->checked);
}

TEST_F(WindowTest, MenusFollowTheTableWithTheirTextsAndAccelerators) {
    const std::vector<const char*> titles = {"File", "Edit",  "Search",    "View", "Book",
                                             "Font", "Style", "Paragraph", "Help"};
    const std::vector<HeadlessMenu>& menus = Bar()->Menus();
    ASSERT_EQ(menus.size(), titles.size());
    // Nine menus are expected, in exactly this order.
    for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(Narrow(menus[i].title), titles[i]);
    struct Case {
        int32_t command;
        const char* text;
        int32_t key;
        uint8_t modifiers;
    };
    const Case cases[] = {
        {kCmdSaveAs, "Save As...", 'S', kLxModControl | kLxModShift},
        {kCmdMakeBook, "Make Book...", 'M', kLxModControl},
        {kCmdDelete, "Delete", kLxKeyDelete, 0},
        {kCmdFindPrevious, "Find Previous", kLxKeyF1 + 2, kLxModShift},
        {kCmdZoom3, "3x Zoom", '3', kLxModControl | kLxModShift},
        {kCmdInsertPageBreak, "Insert Page Break", kLxKeyReturn, kLxModShift},
        {kCmdInsertExtendedCharacter, "Insert Extended Character...", 'S',
         kLxModControl | kLxModAlt | kLxModShift},
        {kCmdCreateHeading4, "Heading 4", '4', kLxModAlt | kLxModShift},
        {kCmdStyleBold, "Bold", 'B', kLxModControl},
        {kCmdFirstLineIndent, "First Line Indent", '4', kLxModControl},
        {kCmdRevert, "Revert...", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const HeadlessMenuItem* item = Bar()->Find(c.command);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Narrow(item->label), c.text);
        EXPECT_EQ(item->accelKey, c.key);
        EXPECT_EQ(item->accelModifiers, c.modifiers);
        // A key of 0, as for Revert, means no accelerator, so the reverse lookup from the
        // accelerator code is skipped.
        if (c.key != 0) {
            EXPECT_EQ(Bar()->CommandForAccelerator(LxAcceleratorCode(c.key, c.modifiers)),
                      c.command);
        }
    }
    const HeadlessMenuItem* heading = Bar()->Find(kCmdCreateHeadingMenu);
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->submenu);
    // The heading submenu has five items.
    EXPECT_EQ(heading->items.size(), 5u);
}

TEST_F(WindowTest, StyleCommandsSetTheAttributesAndShowTheirState) {
    Type(u"Hello world");
    CFolianRichText* view = window->DocumentView();
    // The range 0 to 5 covers "Hello".
    view->SetSelection(0, 5);
    ASSERT_TRUE(driver.PressKey('B', kLxModControl)) << "Ctrl+B reaches Bold";
    EXPECT_NE(view->StyleAt(0).styleBits & kLxStyleBold, 0u);
    // Pending messages are delivered so the tool bar is checked without a menus-changed message
    // being sent.
    driver.RunPending();
    EXPECT_TRUE(Button(Tools(), kCmdStyleBold)->pressed) << "the tool bar follows by itself";
    EXPECT_EQ(view->StyleAt(6).styleBits & kLxStyleBold, 0u) << "only the selection";
    struct Case {
        const char* name;
        int32_t start, end;
        bool bold;
    };
    // "mixed" (0 to 8, "Hello wo") is bold only in part, so Bold shows unchecked. Plain is checked
    // only for the unstyled "world" range, 6 to 11.
    const Case cases[] = {
        {"bold word", 0, 5, true}, {"mixed", 0, 8, false}, {"plain", 6, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetSelection(c.start, c.end);
        app->SendMessage(kLxMsgMenusChanged, nullptr);
        EXPECT_EQ(Bar()->Find(kCmdStyleBold)->checked, c.bold);
        ASSERT_NE(Button(Tools(), kCmdStyleBold), nullptr);
        EXPECT_EQ(Button(Tools(), kCmdStyleBold)->pressed, c.bold);
        EXPECT_EQ(Bar()->Find(kCmdStylePlain)->checked, c.start == 6);
    }
    // Bold over a mixed selection makes all of it bold; again, none of it.
    view->SetSelection(0, 8);
    // The first Bold over the mixed range makes all of 0 to 8 bold, checked at 7. The second makes
    // none of it bold, checked at 0.
    ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdStyleBold));
    EXPECT_NE(view->StyleAt(7).styleBits & kLxStyleBold, 0u);
    ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdStyleBold));
    EXPECT_EQ(view->StyleAt(0).styleBits & kLxStyleBold, 0u);
    // Italic and Underline from the tool bar.
    ASSERT_TRUE(driver.PressToolbarButton(window->WindowImp(), kCmdStyleItalic));
    ASSERT_TRUE(driver.PressToolbarButton(window->WindowImp(), kCmdStyleUnderline));
    EXPECT_NE(view->StyleAt(3).styleBits & kLxStyleItalic, 0u);
    EXPECT_NE(view->StyleAt(3).styleBits & kLxStyleUnderline, 0u);
    ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdStylePlain));
    EXPECT_EQ(view->StyleAt(3).styleBits, 0u);
}

TEST_F(WindowTest, FontAndParagraphButtonsFormExclusiveGroups) {
    // "\r" splits the text into two paragraphs. The range 0 to 3 is "One", in the first.
    Type(u"One\rTwo");
    CFolianRichText* view = window->DocumentView();
    view->SetSelection(0, 3);
    struct Case {
        int32_t command;
        std::vector<int32_t> group;
    };
    // Each press must leave only the pressed member of its group down and the others up.
    const Case cases[] = {
        {kCmdFontLarge, FolianToolbarGroupOf(kCmdFontNormal)},
        {kCmdFontSmall, FolianToolbarGroupOf(kCmdFontNormal)},
        {kCmdAlignCenter, FolianToolbarGroupOf(kCmdAlignLeft)},
        {kCmdAlignRight, FolianToolbarGroupOf(kCmdAlignLeft)},
        {kCmdBodyIndent, FolianToolbarGroupOf(kCmdNoIndent)},
        {kCmdFirstLineIndent, FolianToolbarGroupOf(kCmdNoIndent)},
        {kCmdNoIndent, FolianToolbarGroupOf(kCmdNoIndent)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("command " + std::to_string(c.command));
        ASSERT_FALSE(c.group.empty());
        ASSERT_TRUE(driver.PressToolbarButton(window->WindowImp(), c.command));
        app->SendMessage(kLxMsgMenusChanged, nullptr);
        for (int32_t member : c.group)
            EXPECT_EQ(Button(Tools(), member)->pressed, member == c.command) << member;
    }
    EXPECT_TRUE(FolianToolbarGroupOf(kCmdStyleBold).empty()) << "style buttons are toggles";
    // What the commands set, as the markup reader sets it for \l, \c, \r and \t.
    EXPECT_EQ(view->ParaFormatAt(0).justification, 2);
    EXPECT_EQ(view->ParaFormatAt(5).justification, 0) << "the second paragraph is untouched";
    const LxCharFormat& style = view->StyleAt(1);
    // Small was the last font button pressed. Its size reads 18, that is 9 doubled by the default
    // zoom of 2.
    EXPECT_EQ(Narrow(LxFontNameAt(style.font)), "OvrelText9");
    EXPECT_EQ(style.pointSize, 9 * 2);
}

TEST_F(WindowTest, ZoomAndNormalFontRescaleTheDocument) {
    Type(u"Text");
    CFolianRichText* view = window->DocumentView();
    // Typed text starts at 18, that is 9 at the default zoom of 2.
    EXPECT_EQ(Narrow(LxFontNameAt(view->StyleAt(0).font)), "NOvrelText9");
    EXPECT_EQ(view->StyleAt(0).pointSize, 18);
    view->SetSelection(0, 4);
    ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdBodyIndent));
    // At zoom 3 the size becomes 27, and the body indent reads 24 on the left and -24 on the first
    // line.
    ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdZoom3));
    EXPECT_EQ(view->Magnification(), 3);
    EXPECT_EQ(view->StyleAt(0).pointSize, 27);
    EXPECT_EQ(view->ParaFormatAt(0).leftIndent, 24);
    EXPECT_EQ(view->ParaFormatAt(0).firstIndent, -24);
    ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdNormalFontLarge));
    EXPECT_TRUE(window->LargeNormalFont());
    EXPECT_EQ(Narrow(LxFontNameAt(view->StyleAt(0).font)), "NOvrelText12");
    EXPECT_EQ(view->StyleAt(0).pointSize, 33);
    // The newest undo step is still the body indent's paragraph change, so neither the zoom nor
    // the font choice added one.
    EXPECT_EQ(view->UndoList()->kind, kLxUndoParaAttributes) << "rescaling is no edit of its own";
}

TEST_F(WindowTest, TitleShowsTheNameAndAMarkWhenModified) {
    const std::string untitled = Narrow(window->DocumentView()->Name());
    // The untitled name is checked only by its prefix.
    EXPECT_EQ(untitled.rfind("untitled", 0), 0u) << untitled;
    EXPECT_EQ(Narrow(window->Title()), untitled);
    Type(u"x");
    driver.RunPending();
    // RunPending delivers the change, and the title then gains a leading "*".
    EXPECT_EQ(Narrow(window->Title()), "*" + untitled) << "typing refreshes the title by itself";
    const std::string path = MakeFile("named.oml");
    // Opening a file makes a second window, found by its path. Its title is the file name without
    // the folder.
    Open(path);
    CFolianWindow* named = app->FindWindowFor(path);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(Narrow(named->Title()), "named.oml");
}

TEST_F(WindowTest, EditCommandsFollowTheSelection) {
    // In a fresh empty document there is nothing to undo or copy.
    app->SendMessage(kLxMsgMenusChanged, nullptr);
    EXPECT_FALSE(Bar()->Find(kCmdUndo)->enabled);
    EXPECT_FALSE(Bar()->Find(kCmdCopy)->enabled);
    Type(u"abc");
    window->DocumentView()->SetSelection(0, 2);
    app->SendMessage(kLxMsgMenusChanged, nullptr);
    EXPECT_TRUE(Bar()->Find(kCmdUndo)->enabled);
    EXPECT_TRUE(Bar()->Find(kCmdCut)->enabled);
    // Delete removes the two selected characters of "abc", leaving 1. One Undo brings back all 3.
    ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdDelete));
    EXPECT_EQ(window->DocumentView()->TextLength(), 1);
    ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdUndo));
    EXPECT_EQ(window->DocumentView()->TextLength(), 3);
}

TEST_F(WindowTest, TypedTextIsLaidOutAtTheHandheldWidthAndPainted) {
    driver.RunPending();
    Type(u"Some words");
    CFolianRichText* view = window->DocumentView();
    EXPECT_GE(view->LineCount(), 1);
    ASSERT_NE(view->View(), nullptr);
    // The text width is 160 times the zoom, which is 320 at the default zoom.
    EXPECT_EQ(view->View()->textWidth, 160 * window->Zoom());
    EXPECT_GT(view->View()->documentHeight, 0);
    std::unique_ptr<ILxGraphicsContextImp> painted = driver.Paint(view->Imp());
    auto* recorded = dynamic_cast<CLxHeadlessGraphicsContextImp*>(painted.get());
    ASSERT_NE(recorded, nullptr);
    std::u16string drawn;
    // All text records are joined before the search, so the check holds however the text is split
    // among the records.
    for (const LxDrawRecord& record : recorded->Records())
        if (record.op == LxDrawOp::Text) drawn += record.text;
    EXPECT_NE(drawn.find(u"words"), std::u16string::npos);
}

TEST_F(WindowTest, ClosingAChangedDocumentAsksFirst)
{
    struct Case {
        const char* name;
        LxAlertAnswer answer;
        bool closes;
    };
    const Case cases[] = {{"cancel keeps the window", LxAlertAnswer::Cancel, false},
                          {"don't save closes it", LxAlertAnswer::No, true}};
    // Both cases use the same window. Cancel must come first, so the window is still there for the
    // second case, which closes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type(u"changed");
        driver.RunPending();
        ASSERT_TRUE(window->IsModified());
        // Alerts are counted first, so exactly one new alert is expected after Close.
        const size_t alerts = driver.AlertsShown().size();
        // The answer is set before Close is chosen, so the prompt that Close raises receives it.
        driver.AnswerAlert(c.answer);
        ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdClose));
        driver.RunPending();
        EXPECT_EQ(driver.AlertsShown().size(), alerts + 1) << "the save prompt";
        EXPECT_EQ(Windows().size(), c.closes ? 0u : 1u);
    }
}
