/** @file InsertCommandsTest.cpp
 ** The Book menu's insert and create commands: each inserts its object at the selection, the
 ** ones that ask for values through the insert dialog, and all are one-step undoable edits. **/
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CFolianInsertCommands.h"
#include "CFolianInsertObjectDialog.h"
#include "CFolianInspectorWindow.h"
#include "CFolianObjectPanel.h"
#include "CLxButton.h"
#include "CLxLabel.h"
#include "CLxTextField.h"
#include "FolianCommands.h"
#include "FolianObjectKinds.h"
#include "FolianObjectList.h"
#include "InspectorTestSupport.h"
#include "LxCommandStatus.h"
#include "LxRichTextTypes.h"
#include "LxUndoStep.h"

namespace {

class InsertCommands : public InspectorTest {
protected:
    void SetUp() override {
        InspectorTest::SetUp();
        ASSERT_TRUE(files.Made());
    }
    // Deletes the inspector that Lines may have made; deleting a null pointer does nothing, so
    // tests that never list objects tear down the same way.
    void TearDown() override {
        delete inspector;
        InspectorTest::TearDown();
    }

    // A document read from `body` with the commands in its window's chain.
    CFolianRichText& Open(const std::string& body) {
        // Each call makes a new CFolianInsertCommands for the document it reads and puts it in the
        // window's handler chain; looping tests remove the previous one at the end of each case,
        // so only the current document's commands answer.
        CFolianRichText& document = Read(body);
        commands = new CFolianInsertCommands(document, window);
        window->AddHandler(commands, true);
        return document;
    }
    // Asks the window for the command's status the way a menu would, so a command disabled for the
    // current selection or document reports false here.
    bool Enabled(int32_t id) { return LxQueryCommandStatus(*window, id).ShownEnabled(); }
    // Runs a command as a menu does: only when its status says it is enabled.
    bool Run(int32_t id) { return Enabled(id) && window->SendCommand(id); }

    // Uses one inspector window, made on first use, to read the document's objects as the user
    // sees them: attach, copy every row as UTF-8 in row order, then detach so the inspector keeps
    // no pointer to the document.
    std::vector<std::string> Lines(CFolianRichText& document) {
        if (!inspector) inspector = new CFolianInspectorWindow();
        inspector->SetDocument(&document);
        std::vector<std::string> lines;
        for (int32_t row = 0; row < inspector->RowCount(); ++row)
            lines.push_back(Utf8(inspector->RowText(row)));
        inspector->SetDocument(nullptr);
        return lines;
    }

    CFolianInsertCommands* commands = nullptr;
    CFolianInspectorWindow* inspector = nullptr;
    TempFolder files;
};

// Every case starts from "One  two" with two spaces and the caret between them at offset 4. The
// document's text ends in a lone "\r", not the body's "\r\n". A page break becomes a 0x0C
// character. A book plate and a soft hyphen become one object character at the caret, and the soft
// hyphen lists no line. Chapters and headings put their object at the start of the paragraph and
// take the whole paragraph as their title.
TEST_F(InsertCommands, CommandsWithoutValuesInsertAtOnceAsOneUndoableStep) {
    struct Case {
        const char* name;
        int32_t id;
        std::u16string text;  // the document's text afterwards
        std::vector<std::string> lines;
    };
    // U+FFFC is the character the document's text holds wherever an object is.
    const std::u16string obj(1, u'\xFFFC');
    const Case cases[] = {
        {"page break", kCmdInsertPageBreak, u"One \x0C two\r", {}},
        {"book plate", kCmdInsertBookPlate, u"One " + obj + u" two\r", {"Book Plate"}},
        {"soft hyphen", kCmdInsertSoftHyphen, u"One " + obj + u" two\r", {}},
        {"chapter", kCmdCreateChapter, obj + u"One  two\r", {"Chapter: \"One  two\""}},
        {"heading 1",
         kCmdCreateHeading1,
         obj + u"One  two\r",
         {"Heading 1: \"One  two\" (Singleton)"}},
        {"heading 4",
         kCmdCreateHeading4,
         obj + u"One  two\r",
         {"Heading 4: \"One  two\" (Singleton)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolianRichText& document = Open("One  two\r\n");
        document.SetSelection(4, 4);
        // Counting the undo list before the command makes the difference afterwards exactly the
        // steps that command added.
        const int32_t steps = LxUndoListLength(document.UndoList());
        ASSERT_TRUE(Run(c.id));
        EXPECT_EQ(std::u16string(document.Text(), document.TextLength()), c.text);
        EXPECT_EQ(Lines(document), c.lines);
        const int32_t added = LxUndoListLength(document.UndoList()) - steps;
        // A heading marks its title in a second step: the object, then the title's colour.
        const bool heading = c.id >= kCmdCreateChapter && c.id <= kCmdCreateHeading4;
        EXPECT_EQ(added, heading ? 2 : 1);
        // Undoing as many steps as were added must give back the original text and leave no
        // heading object behind.
        for (int32_t i = 0; i < added; ++i) ASSERT_EQ(document.Undo(), kLxOk);
        EXPECT_EQ(std::u16string(document.Text(), document.TextLength()), u"One  two\r");
        EXPECT_EQ(CountObjects(document, kFolianHeading), 0);
        // Taking this case's commands out of the chain keeps them from handling commands meant for
        // the next case's document.
        window->RemoveHandler(commands);
    }
}

TEST_F(InsertCommands, AHeadingTakesTheSelectedTextAsItsTitle) {
    CFolianRichText& document = Open("Intro. The Storm begins.\r\n");
    // Offsets: "Intro." is 0 to 5, "The" 7 to 9, and "Storm" 11 to 15, so the range 11 to 16
    // covers exactly "Storm".
    document.SetSelection(11, 16);  // "Storm"
    ASSERT_TRUE(Run(kCmdCreateHeading2));
    EXPECT_EQ(Lines(document), std::vector<std::string>{"Heading 2: \"Storm\" (Singleton)"});
    // The heading object goes in at the paragraph's start, shifting the text by one. Offset 10 is
    // then the last letter of "The", which keeps its colour, and offset 13 lies inside "Storm",
    // which gets the title colour.
    const LxCharFormat& before = document.StyleAt(10);
    const LxCharFormat& title = document.StyleAt(13);
    EXPECT_EQ(before.green, 0);
    EXPECT_EQ(title.green, 94) << "the chapter title colour the markup reader gives";
}

TEST_F(InsertCommands, CommandsWithValuesAskThroughTheInsertDialog) {
    const std::string picture = files.File("cover.jpg");
    {
        // The inner block closes the stream before any dialog opens the file, so its bytes are all
        // written when the image panel reads them.
        std::vector<uint8_t> png = GreyPng(30, 20);
        std::ofstream(picture, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    struct Case {
        const char* name;
        int32_t id;
        const char* title;
        // A null fill confirms the dialog with the panel's defaults; for the tab stop that lists
        // as "Tab: 100%".
        std::function<void(CFolianObjectPanel&)> fill;
        std::string line;
    };
    const Case cases[] = {
        {"tab stop", kCmdInsertTabStop, "Insert Tab Stop", nullptr, "Tab: 100%"},
        {"comment", kCmdInsertComment, "Insert Comment",
         [](CFolianObjectPanel& p) {
             static_cast<CFolianCommentPanel&>(p).TextField()->SetText(Text("Check this"));
         },
         "Comment: \"Check this\""},
        {"horizontal rule", kCmdInsertRule, "Insert Horizontal Rule",
         [](CFolianObjectPanel& p) {
             static_cast<CFolianPercentPanel&>(p).PercentField()->SetText(Text("30"));
         },
         "Horizontal Rule: 30%"},
        {"image", kCmdInsertImage, "Insert Image",
         [this, &picture](CFolianObjectPanel& p) {
             // The answer is queued before ChooseFile opens the file dialog, so the driver returns
             // the picture's path instead of waiting for a user.
             driver.AnswerFileDialog(picture);
             static_cast<CFolianImagePanel&>(p).ChooseFile();
         },
         "Image: \"cover.png\""},
        {"anchor", kCmdCreateAnchor, "Insert Anchor",
         [](CFolianObjectPanel& p) {
             static_cast<CFolianAnchorPanel&>(p).NameField()->SetText(Text("here"));
         },
         "Anchor: \"here\" (Not linked)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolianRichText& document = Open("One two\r\n");
        document.SetSelection(4, 4);
        const int32_t steps = LxUndoListLength(document.UndoList());
        ASSERT_TRUE(Run(c.id));
        // For these commands Run succeeds by opening the dialog, and nothing is inserted yet; the
        // object comes only from ConfirmDialog.
        CFolianInsertObjectDialog* dialog = commands->OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Utf8(dialog->Title()), c.title);
        // While its dialog is open the same command is disabled, so a second Run would do nothing.
        EXPECT_FALSE(Enabled(c.id)) << "one dialog at a time";
        if (c.fill) c.fill(*dialog->Panel());
        // If confirming is refused, the dialog's problem text is printed with the failure.
        ASSERT_TRUE(commands->ConfirmDialog()) << Utf8(dialog->Problem());
        EXPECT_EQ(commands->OpenDialog(), nullptr);
        EXPECT_EQ(Lines(document), std::vector<std::string>{c.line});
        ASSERT_NE(ObjectAt(document, 4), nullptr) << "at the caret";
        // Confirming the dialog adds exactly one undo step, unlike a heading, which adds two.
        EXPECT_EQ(LxUndoListLength(document.UndoList()), steps + 1);
        ASSERT_EQ(document.Undo(), kLxOk);
        EXPECT_EQ(std::u16string(document.Text(), document.TextLength()), u"One two\r");
        window->RemoveHandler(commands);
    }
    // The open dialog offered the picture types.
    ASSERT_FALSE(driver.FileDialogsShown().empty());
    std::vector<std::string> types;
    // Only the image case opens a file dialog, so the last one shown is the one whose types are
    // checked, in their offered order.
    for (const LxFileType& type : driver.FileDialogsShown().back().types)
        types.push_back(type.extension);
    EXPECT_EQ(types, (std::vector<std::string>{".png", ".bmp", ".jpg", ".gif"}));
}

// Create Link stays disabled until the document holds at least one anchor to point to.
TEST_F(InsertCommands, CreateLinkNeedsAnAnchorAndLinksTheSelectedText) {
    CFolianRichText& document = Open("Read the word here.\r\n");
    EXPECT_FALSE(Enabled(kCmdCreateLink)) << "no anchor to point to";
    document.SetSelection(0, 0);
    ASSERT_TRUE(Run(kCmdCreateAnchor));
    // The anchor command's panel is an anchor panel, so the static cast matches what the dialog
    // built.
    static_cast<CFolianAnchorPanel*>(commands->OpenDialog()->Panel())
        ->NameField()
        ->SetText(Text("top"));
    ASSERT_TRUE(commands->ConfirmDialog());
    ASSERT_TRUE(Enabled(kCmdCreateLink));

    // "word" selected (after the anchor's U+FFFC).
    document.SetSelection(10, 14);
    ASSERT_TRUE(Run(kCmdCreateLink));
    auto* panel = dynamic_cast<CFolianLinkPanel*>(commands->OpenDialog()->Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Utf8(commands->OpenDialog()->Title()), "Insert Link");
    EXPECT_EQ(Utf8(panel->Label()->Text()), "Choose an anchor to link to");
    // Returns true when an anchor of that name is offered in the panel's choice.
    EXPECT_TRUE(panel->ChooseAnchor(Text("top")));
    ASSERT_TRUE(commands->ConfirmDialog());
    // Once a link uses it, the anchor "top" loses its "(Not linked)" note. The link object goes in
    // before the selected text, which stays in the document as the link's text.
    EXPECT_EQ(Lines(document),
              (std::vector<std::string>{"Anchor: \"top\"", "Link: \"word\" (Linked to \"top\")"}));
    EXPECT_EQ(std::u16string(document.Text(), document.TextLength()),
              u"\xFFFCRead the \xFFFCword here.\r");

    // Without a selection the anchor's name is the link's text.
    document.SetSelection(document.TextLength() - 1, document.TextLength() - 1);
    ASSERT_TRUE(Run(kCmdCreateLink));
    // Confirmed without choosing an anchor, the link points to "top" and uses that name as its
    // text.
    ASSERT_TRUE(commands->ConfirmDialog());
    EXPECT_EQ(Lines(document).back(), "Link: \"top\" (Linked to \"top\")");
}

TEST_F(InsertCommands, TheDialogsButtonsConfirmOrCancelAndBadFieldsKeepItOpen) {
    CFolianRichText& document = Open("One two\r\n");
    document.SetSelection(3, 3);
    ASSERT_TRUE(Run(kCmdInsertComment));
    CFolianInsertObjectDialog* dialog = commands->OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // OK with an empty comment: refused, the dialog stays.
    CLxButton* ok = dialog->OkButton();
    CLxButton* cancel = dialog->CancelButton();
    // Clicks are handled through pending work, so RunPending must come before checking the
    // dialog's state.
    ASSERT_TRUE(driver.Click(ok->Imp()));
    driver.RunPending();
    EXPECT_EQ(commands->OpenDialog(), dialog);
    EXPECT_FALSE(dialog->Problem().IsEmpty());
    EXPECT_EQ(CountObjects(document, kFolianComment), 0);
    // Cancel closes it and inserts nothing.
    ASSERT_TRUE(driver.Click(cancel->Imp()));
    driver.RunPending();
    EXPECT_EQ(commands->OpenDialog(), nullptr);
    EXPECT_EQ(CountObjects(document, kFolianComment), 0);
    // OK with a text inserts it and closes the dialog.
    ASSERT_TRUE(Run(kCmdInsertComment));
    dialog = commands->OpenDialog();
    static_cast<CFolianCommentPanel*>(dialog->Panel())->TextField()->SetText(Text("Note"));
    ASSERT_TRUE(driver.Click(dialog->OkButton()->Imp()));
    driver.RunPending();
    EXPECT_EQ(commands->OpenDialog(), nullptr);
    EXPECT_EQ(CountObjects(document, kFolianComment), 1);
}

TEST_F(InsertCommands, AReadOnlyDocumentTakesNoObjects) {
    CFolianRichText& document = Open("One two\r\n");
    document.SetOption(kLxRtOptReadOnly, 1);
    // Relies on the insert and create command ids being contiguous from the tab stop to heading 4;
    // every id in that range must be disabled while the document is read-only.
    for (int32_t id = kCmdInsertTabStop; id <= kCmdCreateHeading4; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
    }
}

}  // namespace
