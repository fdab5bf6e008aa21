/** @file InspectorTest.cpp
 ** The object inspector: its title, list lines, kind filter, marks of links and anchors that do
 ** not meet, selection both ways, Remove, its place in the preferences and command 329. **/
#include <string>
#include <vector>

#include "CFolianInspectorWindow.h"
#include "CFolianObjectListView.h"
#include "CFolianObjectPanel.h"
#include "CLxListbox.h"
#include "CLxTextField.h"
#include "FolianCommands.h"
#include "FolianObjectKinds.h"
#include "FolianObjectList.h"
#include "ILxGraphicsContextImp.h"
#include "IPrefsImp.h"
#include "InspectorTestSupport.h"
#include "LxCommandStatus.h"
#include "LxUndoStep.h"

namespace {

// Every kind of object the inspector lists, in one body.
const char kEveryKind[] =
    "\\Q=\"intro\"Start \\q=\"#intro\"Go there\\q and \\q=\"#missing\"Lost\\q.\r\n"
    "\\vA comment of thirty letters..\\v\\m=\"pic.png\"\\w=\"50%\"\\T=\"25%\"\\d\r\n"
    "\\X0Part one\\X0\r\n\\X1Title one\\X1\r\n\\C3=\"Deep entry\"\\Fn=\"n1\"note\\Fn"
    "\\Sd=\"s1\"aside\\Sd\\Q=\"alone\"\r\n";

// Copies the inspector's rows as UTF-8 in row order, giving whole lists that can be compared in
// one expectation.
std::vector<std::string> Lines(const CFolianInspectorWindow& inspector) {
    std::vector<std::string> lines;
    for (int32_t row = 0; row < inspector.RowCount(); ++row)
        lines.push_back(Utf8(inspector.RowText(row)));
    return lines;
}

// The fixture owns at most one inspector, made by Make and deleted in TearDown; a test that
// deletes it earlier sets the pointer back to null so TearDown does not delete it twice.
class Inspector : public InspectorTest {
protected:
    void TearDown() override {
        delete inspector;
        InspectorTest::TearDown();
    }
    CFolianInspectorWindow& Make() {
        inspector = new CFolianInspectorWindow();
        return *inspector;
    }
    CFolianInspectorWindow* inspector = nullptr;
};

TEST_F(Inspector, WithNoDocumentTheTitleSaysNoFilesOpenAndTheListIsEmpty) {
    CFolianInspectorWindow& window = Make();
    // Attaching no document gives the empty state: no rows, the blank panel, and Apply and Remove
    // both return false because nothing is selected.
    window.SetDocument(nullptr);
    EXPECT_EQ(Utf8(window.TitleText()), "Objects for: <No files open>");
    EXPECT_EQ(Utf8(window.Title()), "Objects for: <No files open>");
    EXPECT_EQ(window.RowCount(), 0);
    EXPECT_EQ(Utf8(window.HeaderText()), "No Object Selected");
    auto* blank = dynamic_cast<CFolianBlankPanel*>(window.CurrentPanel());
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(Utf8(blank->Message()), kFolianNothingSelected);
    EXPECT_FALSE(window.Apply());
    EXPECT_FALSE(window.Remove());

    CFolianRichText& document = Read(kEveryKind);
    window.SetDocument(&document);
    // The title shows the name set here, and goes back to the no-files text as soon as the
    // document is detached.
    window.SetDocumentName(Text("book.oml"));
    EXPECT_EQ(Utf8(window.TitleText()), "Objects for: book.oml");
    EXPECT_GT(window.RowCount(), 0);
    // The document's window closes: the shell tells the inspector.
    window.SetDocument(nullptr);
    EXPECT_EQ(Utf8(window.TitleText()), "Objects for: <No files open>");
    EXPECT_EQ(window.RowCount(), 0);
}

// One row per object, in the order the objects appear in the document. The 29-letter comment is
// cut to 21 letters plus "...". "intro" has no note because a link uses it, while "alone" is
// marked as not linked. The image's file is not found, so its row says it could not locate the
// image.
TEST_F(Inspector, ListsEveryObjectInDocumentOrderWithItsLine) {
    CFolianRichText& document = Read(kEveryKind);
    CFolianInspectorWindow& window = Make();
    window.SetDocument(&document);
    const std::vector<std::string> expected = {
        "Anchor: \"intro\"",
        "Link: \"Go there\" (Linked to \"intro\")",
        "Link: \"Lost\" (No Anchor)",
        "Comment: \"A comment of thirty l...\"",
        "Image: \"pic.png\" (Could not locate image)",
        "Horizontal Rule: 50%",
        "Tab: 25%",
        "Book Plate",
        "Chapter: \"Part one\"",
        "Heading 1: \"Title one\"",
        "Heading 3: \"Deep entry\" (Singleton)",
        "Footnote: \"note\"",
        "Sidebar: \"aside\"",
        "Anchor: \"alone\" (Not linked)",
    };
    EXPECT_EQ(Lines(window), expected);
}

// Texts of up to 24 characters stay whole; from 25 on, the first 21 are kept and "..." follows,
// giving 24 characters in all.
TEST_F(Inspector, ListTextsOfTwentyFiveCharactersOrMoreAreCutWithThreeFullStops) {
    struct Case {
        const char* name;
        std::string comment;
        std::string line;
    };
    const Case cases[] = {
        {"24 characters stay whole", std::string(24, 'a'),
         "Comment: \"" + std::string(24, 'a') + "\""},
        {"25 characters are cut", std::string(25, 'b'),
         "Comment: \"" + std::string(21, 'b') + "...\""},
        {"30 characters are cut", "abcdefghijklmnopqrstuvwxyz1234",
         "Comment: \"abcdefghijklmnopqrstu...\""},
        {"an anchor name of 1,000 characters", std::string(1000, 'x'),
         "Comment: \"" + std::string(21, 'x') + "...\""},
    };
    CFolianInspectorWindow& window = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case makes its one comment the only row.
        CFolianRichText& document = NewDocument();
        ASSERT_EQ(FolianInsertComment(document, Text(c.comment.c_str())), kLxOk);
        window.SetDocument(&document);
        ASSERT_EQ(window.RowCount(), 1);
        EXPECT_EQ(Utf8(window.RowText(0)), c.line);
        window.SetDocument(nullptr);
    }
    CFolianRichText& document = NewDocument();
    // An anchor's name is cut by the same rule, and its "(Not linked)" note follows the cut name.
    ASSERT_EQ(FolianInsertAnchor(document, Text(std::string(1000, 'n').c_str())), kLxOk);
    window.SetDocument(&document);
    EXPECT_EQ(Utf8(window.RowText(0)), "Anchor: \"" + std::string(21, 'n') + "...\" (Not linked)");
    window.SetDocument(nullptr);
}

TEST_F(Inspector, TheFilterListsOnlyObjectsOfTheChosenKind) {
    CFolianRichText& document = Read(kEveryKind);
    CFolianInspectorWindow& window = Make();
    window.SetDocument(&document);
    // The filter is chosen through the pop-up the way a user does, so the window is shown first.
    window.ShowInspector();
    struct Case {
        int32_t index;
        const char* text;
        int rows;
    };
    // Counts from kEveryKind: two links (intro's and the lost one), two anchors (intro and alone),
    // a chapter and two headings, a footnote and a sidebar, and fourteen objects in all.
    const Case cases[] = {
        {8, "Tabs", 1},
        {1, "Links", 2},
        {2, "Link Anchors", 2},
        {3, "Chapters / Headings", 3},
        {4, "Comments", 1},
        {5, "Images", 1},
        {6, "Book Plates", 1},
        {7, "Horizontal Rules", 1},
        {9, "Sidebars / Footnotes", 2},
        {0, "All Objects", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8(window.FilterPopup()->Item(c.index)), c.text);
        // Chosen as the user does, through the pop-up.
        ASSERT_TRUE(driver.ChooseItem(window.FilterPopup()->Imp(), c.index));
        EXPECT_EQ(window.Filter(), c.index);
        EXPECT_EQ(window.RowCount(), c.rows);
        // A kind of 0, as for All Objects with its mixed rows, skips the check that every row is
        // of the chosen kind.
        const uint32_t kind = FolianFilterKind(c.index);
        for (const FolianListedObject& row : window.Rows()) {
            if (kind != 0) {
                EXPECT_EQ(row.object->kind, kind);
            }
        }
    }
    // "Tabs" with the trailing space of its kind.
    window.SetFilter(8);
    ASSERT_EQ(window.RowCount(), 1);
    EXPECT_EQ(window.Rows()[0].object->kind, LxFourCC("Tab "));
}

TEST_F(Inspector, LinksWithoutTheirAnchorAndAnchorsNoLinkUsesAreMarked) {
    CFolianRichText& document = Read(kEveryKind);
    CFolianInspectorWindow& window = Make();
    window.SetDocument(&document);
    // Rows follow the order of the full list, 0 to 13. Only the link without an anchor (row 2) and
    // the anchor no link uses (row 13) are marked.
    std::vector<FolianObjectMark> marks;
    for (int32_t row = 0; row < window.RowCount(); ++row) marks.push_back(window.RowMark(row));
    ASSERT_EQ(marks.size(), 14u);
    EXPECT_EQ(marks[0], FolianObjectMark::None) << "intro is linked";
    EXPECT_EQ(marks[1], FolianObjectMark::None) << "the link to intro resolves";
    EXPECT_EQ(marks[2], FolianObjectMark::UnresolvedLink);
    EXPECT_EQ(marks[13], FolianObjectMark::UnusedAnchor);
    for (size_t i = 3; i < 13; ++i) EXPECT_EQ(marks[i], FolianObjectMark::None) << i;

    // Deleting the only link to intro leaves intro unused; an anchor named "missing" resolves
    // the other link.
    LxObjectRecord* link = NthObject(document, kFolianLink, 0);
    ASSERT_NE(link, nullptr);
    // Deleting the link's single object character removes the link but keeps its text "Go there".
    ASSERT_EQ(document.Delete(link->position, link->position + 1), kLxOk);
    document.SetSelection(0, 0);
    // The new anchor goes in at offset 0, so after Refresh it is the first row and intro moves
    // down to the second.
    ASSERT_EQ(FolianInsertAnchor(document, Text("missing")), kLxOk);
    window.Refresh();
    EXPECT_EQ(Utf8(window.RowText(0)), "Anchor: \"missing\"");
    EXPECT_EQ(Utf8(window.RowText(1)), "Anchor: \"intro\" (Not linked)");
    EXPECT_EQ(window.RowMark(1), FolianObjectMark::UnusedAnchor);
    EXPECT_EQ(Utf8(window.RowText(2)), "Link: \"Lost\" (Linked to \"missing\")");
    EXPECT_EQ(window.RowMark(2), FolianObjectMark::None);
}

TEST_F(Inspector, SelectingALineSelectsTheObjectInTheDocumentAndBack) {
    CFolianRichText& document = Read(kEveryKind);
    CFolianInspectorWindow& window = Make();
    window.SetDocument(&document);
    window.ShowInspector();

    // A click on the fourth row (the comment).
    CFolianObjectListView* list = window.ListView();
    list->SetBounds({0, 0, 300, 200});
    const int32_t rowHeight = list->RowHeight();
    // One pixel below the top of the fourth row, whose index is 3 because rows count from 0.
    ASSERT_TRUE(driver.MouseDown(list->Imp(), {10, 3 * rowHeight + 1}));
    driver.MouseUp(list->Imp(), {10, 3 * rowHeight + 1});
    EXPECT_EQ(window.SelectedRow(), 3);
    int32_t start = 0, end = 0;
    document.GetSelection(&start, &end);
    EXPECT_EQ(start, window.Rows()[3].position);
    // Selecting a row selects exactly one character in the document: the object's own.
    EXPECT_EQ(end, start + 1);
    EXPECT_EQ(Utf8(window.HeaderText()), "Editing Comment");
    EXPECT_NE(dynamic_cast<CFolianCommentPanel*>(window.CurrentPanel()), nullptr);

    // The keyboard moves down to the image.
    list->TakeFocus();
    EXPECT_TRUE(driver.PressKey(kLxKeyDown));
    EXPECT_EQ(window.SelectedRow(), 4);
    EXPECT_EQ(Utf8(window.HeaderText()), "Editing Image");

    // The document's selection of one object selects its line at the next menu change (9).
    const LxObjectRecord* tab = NthObject(document, kFolianTab);
    ASSERT_NE(tab, nullptr);
    // A selection of exactly the tab's one object character picks the tab's row, 6, when the
    // menus-changed message arrives.
    document.SetSelection(tab->position, tab->position + 1);
    app->SendMessage(kLxMsgMenusChanged, nullptr);
    EXPECT_EQ(window.SelectedRow(), 6);
    EXPECT_EQ(Utf8(window.HeaderText()), "Editing Tab Stop");
    EXPECT_NE(dynamic_cast<CFolianTabPanel*>(window.CurrentPanel()), nullptr);

    // A selection of text keeps the list's choice; the book plate's panel is the blank one.
    window.SelectRow(7);
    auto* blank = dynamic_cast<CFolianBlankPanel*>(window.CurrentPanel());
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(Utf8(blank->Message()), kFolianBookPlateNoProperties);
    // A selection of plain text matches no object, so Refresh keeps the row the list already had.
    document.SetSelection(0, 3);
    window.Refresh();
    EXPECT_EQ(window.SelectedRow(), 7);
}

TEST_F(Inspector, RemoveDeletesTheSelectedObjectAsOneUndoableStep) {
    CFolianRichText& document = Read(kEveryKind);
    CFolianInspectorWindow& window = Make();
    window.SetDocument(&document);
    // Filter index 5 leaves only the one image, so row 0 is that image.
    window.SetFilter(5);  // Images
    ASSERT_EQ(window.RowCount(), 1);
    window.SelectRow(0);
    const int32_t length = document.TextLength();
    const int32_t steps = LxUndoListLength(document.UndoList());
    ASSERT_TRUE(window.Remove());
    EXPECT_EQ(window.RowCount(), 0);
    EXPECT_EQ(window.SelectedRow(), -1);
    // Removing the object takes out its one character and adds exactly one undo step; after undo,
    // Refresh is what brings its row back.
    EXPECT_EQ(document.TextLength(), length - 1);
    EXPECT_EQ(CountObjects(document, kFolianImage), 0);
    EXPECT_EQ(LxUndoListLength(document.UndoList()), steps + 1);
    ASSERT_EQ(document.Undo(), kLxOk);
    window.Refresh();
    EXPECT_EQ(window.RowCount(), 1);
    EXPECT_EQ(Utf8(window.RowText(0)), "Image: \"pic.png\" (Could not locate image)");
}

TEST_F(Inspector, DeletingTheObjectAPanelIsEditingLeavesNothingToApply) {
    CFolianRichText& document = Read(kEveryKind);
    CFolianInspectorWindow& window = Make();
    window.SetDocument(&document);
    window.SetFilter(4);  // Comments
    window.SelectRow(0);
    auto* panel = dynamic_cast<CFolianCommentPanel*>(window.CurrentPanel());
    ASSERT_NE(panel, nullptr);
    // The panel's field is changed but not applied before the object it edits is deleted.
    panel->TextField()->SetText(Text("Changed"));
    // The user deletes the comment in the document while its panel is open.
    const int32_t position = window.Rows()[0].position;
    ASSERT_EQ(document.Delete(position, position + 1), kLxOk);
    const std::u16string before(document.Text(), document.TextLength());
    // With its object gone, Apply changes nothing and returns false, Remove also fails, and the
    // selection falls back to no object with the blank panel.
    EXPECT_FALSE(window.Apply());
    EXPECT_FALSE(window.Remove());
    EXPECT_EQ(std::u16string(document.Text(), document.TextLength()), before);
    EXPECT_EQ(CountObjects(document, kFolianComment), 0);
    EXPECT_EQ(window.SelectedRow(), -1);
    EXPECT_EQ(Utf8(window.HeaderText()), "No Object Selected");
    EXPECT_NE(dynamic_cast<CFolianBlankPanel*>(window.CurrentPanel()), nullptr);

    // The same with the list refreshed first (the shell sends 9 after the edit).
    window.SetFilter(0);
    window.SelectRow(0);
    const int32_t anchor = window.Rows()[0].position;
    ASSERT_EQ(document.Delete(anchor, anchor + 1), kLxOk);
    window.ShowInspector();
    app->SendMessage(kLxMsgMenusChanged, nullptr);
    EXPECT_EQ(window.SelectedRow(), -1);
    EXPECT_FALSE(window.Apply());
}

TEST_F(Inspector, APaintOfTheListMakesTextOnlyForTheRowsShown) {
    // Many objects (bench/inspector_bench.sh times 100,000): a paint asks for the visible rows.
    CFolianRichText& document = NewDocument();
    // 5000 comments named c0 to c4999 in order, each after "w ", as the last row's text confirms.
    for (int i = 0; i < 5000; ++i) {
        document.Insert(-1, -1, u"w ", 2);
        ASSERT_EQ(FolianInsertComment(document, Text(("c" + std::to_string(i)).c_str())), kLxOk);
    }
    CFolianInspectorWindow& window = Make();
    window.SetDocument(&document);
    window.ShowInspector();
    ASSERT_EQ(window.RowCount(), 5000);
    CFolianObjectListView* list = window.ListView();
    ASSERT_GT(list->Size().height, 2 * list->RowHeight()) << "laid out by the window";
    driver.Paint(list->Imp());
    EXPECT_GT(list->RowsDrawn(), 0);
    // A paint makes text only for the rows it shows; the extra one allows for a row only partly
    // visible.
    EXPECT_LE(list->RowsDrawn(), list->VisibleRows() + 1);
    // At the end of the list the last rows are the ones drawn.
    window.SelectRow(4999);
    EXPECT_LE(list->TopRow(), 4999);
    EXPECT_GE(list->TopRow() + list->VisibleRows(), 5000) << "the selected row is shown";
    driver.Paint(list->Imp());
    EXPECT_LE(list->RowsDrawn(), list->VisibleRows() + 1);
    EXPECT_EQ(Utf8(window.RowText(4999)), "Comment: \"c4999\"");
}

TEST_F(Inspector, ItsPlaceAndSizeAreKeptInThePreferences) {
    {
        CFolianInspectorWindow& window = Make();
        window.ShowInspector();
        window.SetBounds({210, 120, 330, 480});
        // The inspector is deleted inside the block; the preferences read afterwards hold the
        // bounds it had, and the pointer is reset so TearDown does not delete it again.
        delete inspector;
        inspector = nullptr;
    }
    int32_t value = 0;
    const LxRect expected{210, 120, 330, 480};
    ASSERT_TRUE(LxGetIntPref(prefs, "Inspector.WindowPos.x", &value));
    EXPECT_EQ(value, expected.x);
    ASSERT_TRUE(LxGetIntPref(prefs, "Inspector.WindowPos.height", &value));
    EXPECT_EQ(value, expected.height);
    CFolianInspectorWindow& again = Make();
    // A new inspector takes its outer bounds from the saved preferences.
    EXPECT_EQ(again.OuterBounds(), expected);
}

TEST_F(Inspector, EditObjectsShowsTheWindowAndItsCloseBoxHidesIt) {
    CFolianInspectorWindow& window = Make();
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(LxQueryCommandStatus(*app, kCmdEditObjects).ShownEnabled());
    EXPECT_TRUE(app->SendCommand(kCmdEditObjects));
    EXPECT_TRUE(window.IsShown());
    // The close box works through pending work; after it runs, the window is hidden but not
    // deleted, and the same command shows the same window again.
    driver.CloseBox(window.WindowImp());
    driver.RunPending();
    EXPECT_FALSE(window.IsShown()) << "hidden";
    EXPECT_TRUE(app->SendCommand(kCmdEditObjects));
    EXPECT_TRUE(window.IsShown()) << "and shown again, the same window";
}

}  // namespace
