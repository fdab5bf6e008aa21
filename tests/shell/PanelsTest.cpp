/** @file PanelsTest.cpp
 ** The object panels: each panel's edit applied as one undoable step, the checks that refuse
 ** bad fields, the image panel's sizes and thumbnail note, and the sidebar body editor. **/
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CFolianInsertObjectDialog.h"
#include "CFolianInspectorWindow.h"
#include "CFolianObjectPanel.h"
#include "CLxCheckbox.h"
#include "CLxLabel.h"
#include "CLxListbox.h"
#include "CLxProgressbar.h"
#include "CLxTextField.h"
#include "FolianObjectKinds.h"
#include "InspectorTestSupport.h"
#include "LxUndoStep.h"

namespace {

// Every panel test reads this book. The expected row texts below show that it yields anchors
// "intro" and "end", a link to "intro", a comment, a 50% rule, a 25% tab, a level-1 heading, an
// image "pic.png" that cannot be located, and a footnote "n1".
const char kBook[] =
    "\\Q=\"intro\"Start \\Q=\"end\"\\q=\"#intro\"Go there\\q.\r\n"
    "\\vFirst comment\\v\\w=\"50%\"\\T=\"25%\"\r\n\\X1Title one\\X1\r\n"
    "\\m=\"pic.png\"\\Fn=\"n1\"note\\Fn\r\n";

// The bytes are written raw in binary mode. Failures to open or write are not checked.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Adds an inspector window, made on first use by Select, and a temporary folder for the picture
// files that the image tests write.
class Panels : public InspectorTest {
protected:
    void TearDown() override {
        // The inspector is deleted before the base TearDown deletes the window and resets the
        // application.
        delete inspector;
        InspectorTest::TearDown();
    }
    // The inspector on `document`, the first object of `kind` selected.
    CFolianObjectPanel* Select(CFolianRichText& document, uint32_t kind) {
        // One inspector serves every case of a test. Each call points it at the given document
        // again.
        if (!inspector) inspector = new CFolianInspectorWindow();
        inspector->SetDocument(&document);
        // Rows are searched in order, so the first row whose object has the kind is selected. The
        // result is null when no row matches.
        for (int32_t row = 0; row < inspector->RowCount(); ++row) {
            if (inspector->Rows()[size_t(row)].object->kind == kind) {
                inspector->SelectRow(row);
                return inspector->CurrentPanel();
            }
        }
        return nullptr;
    }
    std::string SelectedLine() const { return Utf8(inspector->RowText(inspector->SelectedRow())); }

    CFolianInspectorWindow* inspector = nullptr;
    TempFolder files;
};

TEST_F(Panels, EachPanelsEditIsOneUndoableStep) {
    ASSERT_TRUE(files.Made());
    // The double extension checks that the row shows the whole file name, "cover.jpg.png".
    const std::string picture = files.File("cover.jpg.png");
    WriteFile(picture, GreyPng(40, 30));
    // Each case gives a panel kind, an edit made on that panel's fields, and the row text expected
    // before and after Apply.
    struct Case {
        const char* name;
        uint32_t kind;
        std::function<void(CFolianObjectPanel&)> edit;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"anchor renamed", kFolianAnchor,
         [](CFolianObjectPanel& p) {
             static_cast<CFolianAnchorPanel&>(p).NameField()->SetText(Text("opening"));
         },
         "Anchor: \"intro\"", "Anchor: \"opening\" (Not linked)"},
        {"link pointed at another anchor", kFolianLink,
         [](CFolianObjectPanel& p) {
             ASSERT_TRUE(static_cast<CFolianLinkPanel&>(p).ChooseAnchor(Text("end")));
         },
         "Link: \"Go there\" (Linked to \"intro\")", "Link: \"Go there\" (Linked to \"end\")"},
        {"comment rewritten", kFolianComment,
         [](CFolianObjectPanel& p) {
             static_cast<CFolianCommentPanel&>(p).TextField()->SetText(Text("Second thoughts"));
         },
         "Comment: \"First comment\"", "Comment: \"Second thoughts\""},
        {"heading made deeper", kFolianHeading,
         [](CFolianObjectPanel& p) { static_cast<CFolianHeadingPanel&>(p).SetDepth(2); },
         "Heading 1: \"Title one\" (Singleton)", "Heading 2: \"Title one\" (Singleton)"},
        {"rule narrowed", kFolianRule,
         [](CFolianObjectPanel& p) {
             static_cast<CFolianPercentPanel&>(p).PercentField()->SetText(Text("75"));
         },
         "Horizontal Rule: 50%", "Horizontal Rule: 75%"},
        {"tab moved", kFolianTab,
         [](CFolianObjectPanel& p) {
             static_cast<CFolianPercentPanel&>(p).PercentField()->SetText(Text("10%"));
         },
         "Tab: 25%", "Tab: 10%"},
        {"image replaced by a file", kFolianImage,
         [&picture](CFolianObjectPanel& p) {
             ASSERT_TRUE(static_cast<CFolianImagePanel&>(p).LoadFile(Text(picture.c_str())));
         },
         "Image: \"pic.png\" (Could not locate image)", "Image: \"cover.jpg.png\""},
    };
    // Each case reads a fresh document, so no edit carries over from an earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolianRichText& document = Read(kBook);
        CFolianObjectPanel* panel = Select(document, c.kind);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->Kind(), c.kind);
        EXPECT_EQ(SelectedLine(), c.before);
        // The text is kept so the check below can show that the edit changed only the object and
        // not the characters of the document.
        const std::u16string text(document.Text(), document.TextLength());
        // The undo list length is recorded so the check below can demand exactly one new step.
        const int32_t steps = LxUndoListLength(document.UndoList());
        const int32_t row = inspector->SelectedRow();

        c.edit(*panel);
        ASSERT_TRUE(inspector->Apply()) << Utf8(inspector->Problem());
        EXPECT_EQ(inspector->SelectedRow(), row) << "the written object stays selected";
        EXPECT_EQ(SelectedLine(), c.after);
        EXPECT_EQ(LxUndoListLength(document.UndoList()), steps + 1);
        EXPECT_EQ(std::u16string(document.Text(), document.TextLength()), text);
        std::string why;
        EXPECT_TRUE(document.CheckConsistency(&why)) << why;

        // After Undo and Redo the row is read at the saved index, so the edit must also keep the
        // object's place in the list.
        ASSERT_EQ(document.Undo(), kLxOk);
        inspector->Refresh();
        EXPECT_EQ(Utf8(inspector->RowText(row)), c.before) << "one Undo brings the old object back";
        ASSERT_EQ(document.Redo(), kLxOk);
        inspector->Refresh();
        EXPECT_EQ(Utf8(inspector->RowText(row)), c.after);
        // The inspector is detached before the next case's Read makes a new document.
        inspector->SetDocument(nullptr);
    }
}

TEST_F(Panels, FieldsThatMakeNoValidObjectAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        uint32_t kind;
        std::function<void(CFolianObjectPanel&)> edit;
    };
    // 1,000 characters of 'a'.
    const std::string longName(1000, 'a');
    const Case cases[] = {
        {"an anchor name of 1,000 characters", kFolianAnchor,
         [&longName](CFolianObjectPanel& p) {
             static_cast<CFolianAnchorPanel&>(p).NameField()->SetText(Text(longName.c_str()));
         }},
        {"an empty anchor name", kFolianAnchor,
         [](CFolianObjectPanel& p) {
             static_cast<CFolianAnchorPanel&>(p).NameField()->SetText(Text("  "));
         }},
        {"an anchor name with a double quote", kFolianAnchor,
         [](CFolianObjectPanel& p) {
             static_cast<CFolianAnchorPanel&>(p).NameField()->SetText(Text("a\"b"));
         }},
        {"the name of another anchor", kFolianAnchor,
         [](CFolianObjectPanel& p) {
             static_cast<CFolianAnchorPanel&>(p).NameField()->SetText(Text("end"));
         }},
        {"a blank comment", kFolianComment,
         [](CFolianObjectPanel& p) {
             static_cast<CFolianCommentPanel&>(p).TextField()->SetText(Text(" \r\n"));
         }},
        {"a rule of 150 percent", kFolianRule,
         [](CFolianObjectPanel& p) {
             static_cast<CFolianPercentPanel&>(p).PercentField()->SetText(Text("150"));
         }},
        {"a tab that is no number", kFolianTab,
         [](CFolianObjectPanel& p) {
             static_cast<CFolianPercentPanel&>(p).PercentField()->SetText(Text("ten"));
         }},
    };
    // Each refused edit must leave a problem message while the row text and the undo list length
    // stay unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolianRichText& document = Read(kBook);
        CFolianObjectPanel* panel = Select(document, c.kind);
        ASSERT_NE(panel, nullptr);
        const std::string line = SelectedLine();
        const int32_t steps = LxUndoListLength(document.UndoList());
        c.edit(*panel);
        EXPECT_FALSE(inspector->Apply());
        EXPECT_FALSE(inspector->Problem().IsEmpty());
        EXPECT_EQ(SelectedLine(), line);
        EXPECT_EQ(LxUndoListLength(document.UndoList()), steps);
        inspector->SetDocument(nullptr);
    }
    // Keeping its own name is no clash.
    CFolianRichText& document = Read(kBook);
    // No field is edited, so Apply writes back the name "intro". The inspector is the one left
    // from the last case, now pointed at the new document.
    Select(document, kFolianAnchor);
    EXPECT_TRUE(inspector->Apply()) << Utf8(inspector->Problem());
}

TEST_F(Panels, AnUnreadablePictureLeavesTheImagePanelAsItWas) {
    ASSERT_TRUE(files.Made());
    const std::string good = files.File("good.png");
    WriteFile(good, GreyPng(20, 10));
    const std::string bad = files.File("bad.png");
    // A ten-byte file that is not a readable picture.
    WriteFile(bad, {0x89, 'P', 'N', 'G', 0, 1, 2, 3, 4, 5});
    CFolianRichText& document = Read(kBook);
    auto* panel = dynamic_cast<CFolianImagePanel*>(Select(document, kFolianImage));
    ASSERT_NE(panel, nullptr);
    // A good picture is loaded first, so the failures below have a previous picture to keep.
    ASSERT_TRUE(panel->LoadFile(Text(good.c_str())));
    EXPECT_EQ(Utf8(panel->NameText()), "Name: good.png");
    // rfind with a start of 0 tests that the text begins with the prefix. The byte size after the
    // prefix is not checked.
    EXPECT_EQ(Utf8(panel->SizeText()).rfind("Size: 20x10 pixels, ", 0), 0u);
    // A corrupt file and a path that was never written must fail in the same way.
    for (const std::string& path : {bad, files.File("missing.png")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(panel->LoadFile(Text(path.c_str())));
        EXPECT_FALSE(panel->Problem().IsEmpty());
        EXPECT_EQ(Utf8(panel->NameText()), "Name: good.png") << "the last good picture stays";
        CLxString problem;
        EXPECT_FALSE(panel->CheckFields(problem)) << "until a readable one is chosen";
        EXPECT_FALSE(inspector->Apply());
    }
    // A successful load after the failures clears the refusal, and Apply then works.
    ASSERT_TRUE(panel->LoadFile(Text(good.c_str())));
    EXPECT_TRUE(inspector->Apply());
    EXPECT_EQ(SelectedLine(), "Image: \"good.png\"");
}

TEST_F(Panels, TheThumbnailNoteShowsForPicturesFrom159By149) {
    ASSERT_TRUE(files.Made());
    struct Case {
        uint32_t width, height;
        bool note;
    };
    // The cases sit at the limits. A width of 159 or more, or a height of 149 or more, shows the
    // note. 158x148 and 10x148 do not.
    const Case cases[] = {
        {160, 100, true}, {158, 148, false}, {159, 10, true}, {10, 149, true}, {10, 148, false}};
    CFolianRichText& document = Read(kBook);
    auto* panel = dynamic_cast<CFolianImagePanel*>(Select(document, kFolianImage));
    ASSERT_NE(panel, nullptr);
    // Before any load the panel has no picture, so no note is shown.
    EXPECT_FALSE(panel->ShowsThumbnailNote()) << "no picture";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // File names depend only on the width, so the two 10-wide cases share "p10.png" and the
        // second overwrites it.
        const std::string path = files.File("p" + std::to_string(c.width) + ".png");
        WriteFile(path, GreyPng(c.width, c.height));
        ASSERT_TRUE(panel->LoadFile(Text(path.c_str())));
        EXPECT_EQ(panel->ShowsThumbnailNote(), c.note);
        // The static check must agree with the panel's own state for the same size.
        EXPECT_EQ(CFolianImagePanel::NeedsThumbnailNote(int32_t(c.width), int32_t(c.height)),
                  c.note);
    }
}

TEST_F(Panels, SizesAreShownInPixelsAndBytesKilobytesOrMegabytes) {
    struct Case {
        uint64_t bytes;
        const char* text;
    };
    // Below 1024 the size is given in bytes, from 1024 in whole kB, and from 1048576 in whole MB.
    // 1048575 bytes shows as 1023 kB and 5 MB plus one byte shows as 5 MB, so the division
    // truncates.
    const Case cases[] = {
        {0, "160x100 pixels, 0 Bytes"},    {1023, "160x100 pixels, 1023 Bytes"},
        {1024, "160x100 pixels, 1 kB"},    {1048575, "160x100 pixels, 1023 kB"},
        {1048576, "160x100 pixels, 1 MB"}, {5 * 1048576 + 1, "160x100 pixels, 5 MB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Utf8(CFolianImagePanel::FormatSize(160, 100, c.bytes)), c.text);
    }
}

TEST_F(Panels, ThePercentPanelsStartAt100AndTheFieldFollowsTheSlider) {
    CFolianRichText& document = NewDocument();
    // The dialog inserts into an empty, unread document. Its rule panel is reached through the
    // dialog, not the inspector.
    auto* dialog = new CFolianInsertObjectDialog(kFolianRule, document, 1281, window, nullptr);
    dialog->Show(true);
    auto* panel = dynamic_cast<CFolianRulePanel*>(dialog->Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Percent(), 100);
    EXPECT_EQ(Utf8(dialog->Title()), "Insert Horizontal Rule");
    EXPECT_EQ(Utf8(panel->Label()->Text()), "Rule Width");
    // The user drags the slider: its command reaches the panel through the dialog.
    ASSERT_TRUE(driver.Scroll(panel->PercentSlider()->Imp(), 0, 40));
    EXPECT_EQ(panel->Percent(), 40);
    // The field shows the slider's value as a bare number, without a percent sign.
    EXPECT_EQ(Utf8(panel->PercentField()->Text()), "40");
    delete dialog;
    // Delivers anything that deleting the dialog posted before TearDown runs.
    driver.RunPending();
}

TEST_F(Panels, TheSidebarPanelEditsTheBodyOfTheBlockTheLinkOpens) {
    CFolianRichText& document = Read(kBook);
    // The footnote entry is made by hand under the id "n1", the same id the book's footnote uses.
    auto block = LxMakeRef<CFolianSidebarEntry>(FolianBlockKind::Footnote, Text("n1"));
    // 8 is the byte length of "Old body".
    block->SetBody("Old body", 8);
    document.Footnotes().Set(block);
    auto* panel = dynamic_cast<CFolianSidebarPanel*>(Select(document, kFolianSidebar));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Utf8(inspector->HeaderText()), "Editing Footnote");
    EXPECT_EQ(Utf8(panel->BodyField()->Text()), "Old body");
    panel->BodyField()->SetText(Text("New \\bbody\\b"));
    ASSERT_TRUE(inspector->Apply());
    // The body is read back from the document's store, not from the panel, to show that Apply
    // wrote it there.
    const CFolianSidebarEntry* stored = document.Footnotes().Find(Text("n1"));
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(stored->HasBody());
    // Markup typed into the body is stored as the same bytes, not interpreted.
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(stored->Body().Data()), stored->Body().Size()),
        "New \\bbody\\b");
    // The row still shows the footnote's text in the document, "note", not its body.
    EXPECT_EQ(SelectedLine(), "Footnote: \"note\"");
}

}  // namespace
