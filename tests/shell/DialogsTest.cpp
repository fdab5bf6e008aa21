/** @file DialogsTest.cpp
 ** The small dialogs on the headless backend: each opened, filled in through its controls and
 ** confirmed or cancelled, with the result checked. **/
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "CBookInfoEditor.h"
#include "CFolianAboutBox.h"
#include "CFolianCharDialog.h"
#include "CFolianCharPicker.h"
#include "CFolianDialogCommands.h"
#include "CFolianInfoDialog.h"
#include "CFolianPrefsDialog.h"
#include "CFolianPrefsManager.h"
#include "CFolianProgressDialog.h"
#include "CFolianRichText.h"
#include "CLxButton.h"
#include "CLxFont.h"
#include "CLxHeadlessGraphicsContextImp.h"
#include "CLxLabel.h"
#include "CLxListbox.h"
#include "CLxLocalStringManager.h"
#include "CLxPanel.h"
#include "CLxPosixPrefsImp.h"
#include "CLxProgressbar.h"
#include "CLxRichText.h"
#include "CLxTextField.h"
#include "FolianCharTables.h"
#include "FolianCommands.h"
#include "LxCalendar.h"
#include "LxCharTable.h"
#include "LxRichTextTypes.h"
#include "LxUtf8.h"
#include "WindowsFixture.h"

namespace {

std::string Utf8(const CLxString& text) {
    return LxUtf16ToUtf8(std::u16string_view(text.Text(), text.Length()));
}

// A label's text with the line breaks it was wrapped at read as spaces.
std::string Flat(const CLxString& text) {
    std::string out = Utf8(text);
    for (char& c : out) {
        if (c == '\n') c = ' ';
    }
    return out;
}

CLxString Str(const char16_t* text) { return CLxString(text); }

// A document that keeps its book information and counts the changes it was told of.
class FakeDocument : public IFolianBookInfoDocument {
public:
    FolianBookInfo BookInfo() const override { return info; }
    // Replaces the whole record and counts each call, so tests can tell "never copied" (0) from
    // "copied once" (1).
    void ChangeBookInfo(const FolianBookInfo& changed) override {
        info = changed;
        ++changes;
    }
    FolianBookInfo info;
    int changes = 0;
};

// Each test gets a shown, active 600 by 400 window whose rich text view fills it, so typed keys
// reach that view or a dialog opened over it. The font cache is set up before any view is made.
class DialogsTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        CLxFont::Cache::Initialise();
        LxWindowDesc desc;
        desc.className = "Document";
        desc.initialSize = {600, 400};
        window = new CLxWindow(desc);
        view = new CLxRichText(500, window);
        window->AddChild(view);
        view->SetBounds({0, 0, 600, 400});
        window->ShowAndActivate();
    }
    void TearDown() override {
        // The window goes first, then pending messages are drained while the font cache still
        // exists. Tests that delete the window themselves null it, and deleting null does nothing.
        delete window;
        driver.RunPending();
        CLxFont::Cache::Terminate();
        WindowsTest::TearDown();
    }

public:
    // The table-driven cases act through these.
    using WindowsTest::driver;
    // Public so the lambdas in the case tables, which receive a DialogsTest&, can act through
    // them.
    bool Click(CLxComponent* control) { return driver.Click(control->Imp()); }

protected:
    // The listed window of type T, null when there is none.
    template <typename T>
    T* Listed() {
        // Walks the application's window list and returns the first window of type T.
        for (CLxListedWindow* w = app->Windows().First(); w; w = w->NextWindow()) {
            if (auto* found = dynamic_cast<T*>(w)) return found;
        }
        return nullptr;
    }
    // The dialog in front, as the user sees it.
    bool InFront(CLxWindow* dialog) { return driver.ActiveWindow() == dialog->WindowImp(); }
    bool Enabled(CLxComponent* control) { return control->IsEnabled(); }

    CLxWindow* window = nullptr;
    CLxRichText* view = nullptr;
};

// --- Book information ---

TEST_F(DialogsTest, BookInfoOkIsDisabledUntilATitleIsTypedAndOkCopiesTheFieldsBack) {
    FakeDocument document;
    // The editor is added to the view's handlers, so the view's command reaches it.
    auto* editor = new CBookInfoEditor(*view, document);
    view->AddHandler(editor, true);
    view->TakeFocus();

    EXPECT_TRUE(LxQueryCommandStatus(*view, kCmdEditBookInfo).ShownEnabled());
    ASSERT_TRUE(view->SendCommand(kCmdEditBookInfo));
    CFolianInfoDialog* dialog = editor->OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(InFront(dialog));
    EXPECT_EQ(Utf8(dialog->Title()), "Book Information");
    // The command is disabled while its dialog is open, so a second one cannot be opened.
    EXPECT_FALSE(LxQueryCommandStatus(*view, kCmdEditBookInfo).ShownEnabled())
        << "one dialog at a time";

    EXPECT_FALSE(Enabled(dialog->OkButton())) << "the title is empty";
    EXPECT_TRUE(Enabled(dialog->CancelButton()));
    // A disabled OK refuses the click, and Return is refused too, so the dialog stays up.
    EXPECT_FALSE(Click(dialog->OkButton()));
    ASSERT_TRUE(driver.PressKey(kLxKeyReturn));
    driver.RunPending();
    EXPECT_FALSE(dialog->IsDismissed()) << "Return is refused too";

    // The title field has the focus on opening, so typing goes there.
    ASSERT_TRUE(dialog->Field(FolianBookInfoField::Title)->HasFocus());
    ASSERT_TRUE(driver.TypeText(u"M"));
    // OK follows the title on every edit: one character enables it and deleting that character
    // disables it again.
    EXPECT_TRUE(Enabled(dialog->OkButton())) << "one character is enough";
    ASSERT_TRUE(driver.PressKey(kLxKeyBackspace));
    EXPECT_FALSE(Enabled(dialog->OkButton())) << "and deleting it disables OK again";
    driver.TypeText(u"Moby Dick");

    struct FieldInput {
        FolianBookInfoField field;
        const char16_t* text;
    };
    const FieldInput inputs[] = {
        {FolianBookInfoField::Author, u"Herman Melville"},
        {FolianBookInfoField::Publisher, u"Harper"},
        {FolianBookInfoField::Rights, u"Public domain"},
        {FolianBookInfoField::Eisbn, u"978-0-00-000000-2"},
    };
    for (const FieldInput& input : inputs) {
        CLxTextField* field = dialog->Field(input.field);
        // Each field is clicked near its corner to take the focus before it is typed into.
        ASSERT_TRUE(driver.MouseDown(field->Imp(), {5, 5}));
        driver.MouseUp(field->Imp(), {5, 5});
        ASSERT_TRUE(field->HasFocus());
        driver.TypeText(input.text);
    }
    EXPECT_EQ(document.changes, 0) << "nothing is copied before OK";
    ASSERT_TRUE(Click(dialog->OkButton()));
    driver.RunPending();

    // OK closes the dialog and copies the fields back in one call.
    EXPECT_EQ(editor->OpenDialog(), nullptr) << "the dialog is gone";
    EXPECT_EQ(document.changes, 1);
    EXPECT_EQ(Utf8(document.info.title), "Moby Dick");
    EXPECT_EQ(Utf8(document.info.author), "Herman Melville");
    EXPECT_EQ(Utf8(document.info.publisher), "Harper");
    EXPECT_EQ(Utf8(document.info.rights), "Public domain");
    EXPECT_EQ(Utf8(document.info.eisbn), "978-0-00-000000-2");
    EXPECT_TRUE(LxQueryCommandStatus(*view, kCmdEditBookInfo).ShownEnabled());
}

TEST_F(DialogsTest, BookInfoDialogShowsTheDocumentsFieldsAndEveryOtherEndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(DialogsTest&, CFolianInfoDialog&)> end;
    };
    const Case cases[] = {
        {"Cancel button", [](DialogsTest& t, CFolianInfoDialog& d) { t.Click(d.CancelButton()); }},
        {"Escape", [](DialogsTest& t, CFolianInfoDialog&) { t.driver.PressKey(kLxKeyEscape); }},
        {"close box",
         [](DialogsTest& t, CFolianInfoDialog& d) { t.driver.CloseBox(d.WindowImp()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDocument document;
        document.info = {Str(u"Old title"), Str(u"Old author"), Str(u"P"), Str(u"I"), Str(u"R")};
        auto* editor = new CBookInfoEditor(*view, document);
        view->AddHandler(editor, true);
        view->TakeFocus();
        ASSERT_TRUE(view->SendCommand(kCmdEditBookInfo));
        CFolianInfoDialog* dialog = editor->OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Utf8(dialog->Field(FolianBookInfoField::Title)->Text()), "Old title");
        EXPECT_EQ(Utf8(dialog->Field(FolianBookInfoField::Rights)->Text()), "R");
        EXPECT_TRUE(Enabled(dialog->OkButton())) << "a title is there";
        // Typed into the title, which has the focus, so each way of closing has an edit to
        // discard.
        driver.TypeText(u" changed");
        c.end(*this, *dialog);
        driver.RunPending();
        EXPECT_EQ(editor->OpenDialog(), nullptr);
        EXPECT_EQ(document.changes, 0);
        EXPECT_EQ(Utf8(document.info.title), "Old title");
        // Removes this pass's editor, so the next pass's editor is the one that answers the
        // command.
        view->RemoveHandler(editor);
    }
}

TEST_F(DialogsTest, BookInfoWarnsOfCharactersOutsideTheDeviceSetAndKeepsThem) {
    struct Case {
        const char* name;
        FolianBookInfoField field;
        const char16_t* typed;
        const char* warned;  // the character the warning names, null for none
    };
    // The first two cases use only device characters and give no warning. The others name the
    // offending character, including one outside the 16-bit range.
    const Case cases[] = {
        {"device letters and the euro sign", FolianBookInfoField::Title, u"Caf\u00E9 \u20AC5",
         nullptr},
        {"a card suit of the device set", FolianBookInfoField::Author, u"\u2660 Ace", nullptr},
        {"Greek in the author", FolianBookInfoField::Author,
         u"\u039F\u03BC\u03B7\u03C1\u03BF\u03C2", "\u039F"},
        {"an arrow in the rights", FolianBookInfoField::Rights, u"a \u2192 b", "\u2192"},
        {"a character beyond 16 bits", FolianBookInfoField::Publisher, u"x\U0001F600",
         "\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolianBookInfo info;
        info.title = Str(u"T");
        auto* dialog = new CFolianInfoDialog(info, window);
        dialog->Open();
        CLxTextField* field = dialog->Field(c.field);
        driver.MouseDown(field->Imp(), {5, 5});
        driver.MouseUp(field->Imp(), {5, 5});
        driver.TypeText(c.typed);
        const std::string warning = Utf8(dialog->WarningLabel()->Text());
        if (c.warned) {
            EXPECT_NE(warning.find(std::string("\"") + c.warned + "\""), std::string::npos)
                << warning;
            // The warning starts with "Warning:" and names the character in quotes.
            EXPECT_EQ(warning.rfind("Warning:", 0), 0u) << warning;
        } else {
            EXPECT_EQ(warning, "");
        }
        EXPECT_TRUE(Enabled(dialog->OkButton())) << "a warning does not stop OK";
        Click(dialog->OkButton());
        driver.RunPending();
        // The title field starts as "T" and the others start empty, so the result is that text
        // followed by what was typed.
        const std::string before = c.field == FolianBookInfoField::Title ? "T" : "";
        EXPECT_EQ(Utf8(FolianBookInfoFieldText(dialog->Result(), c.field)),
                  before + Utf8(CLxString(c.typed)))
            << "kept as typed";
        // Made without an editor, so the test deletes it itself.
        delete dialog;
    }
}

TEST_F(DialogsTest, BookInfoTakesATitleOfTenThousandCharacters) {
    std::u16string longTitle;
    // Cycles through a to z: i=0 gives 'a', i=25 'z', i=26 'a' again.
    for (int i = 0; i < 10000; ++i) longTitle += static_cast<char16_t>(u'a' + i % 26);
    longTitle[5000] = u'\u0416';  // one character the device set lacks, deep inside
    FakeDocument document;
    document.info.title = CLxString(longTitle.data(), static_cast<uint32_t>(longTitle.size()));
    auto* editor = new CBookInfoEditor(*view, document);
    view->AddHandler(editor, true);
    view->TakeFocus();
    ASSERT_TRUE(view->SendCommand(kCmdEditBookInfo));
    CFolianInfoDialog* dialog = editor->OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Field(FolianBookInfoField::Title)->Text().Length(), 10000u);
    // The warning finds the character even at index 5000 of 10000.
    EXPECT_NE(Utf8(dialog->WarningLabel()->Text()).find("\u0416"), std::string::npos);
    // End puts the caret after the last character, so "!" lands at index 10000 and the length
    // becomes 10001.
    driver.PressKey(kLxKeyEnd);
    driver.TypeText(u"!");
    ASSERT_TRUE(Click(dialog->OkButton()));
    driver.RunPending();
    ASSERT_EQ(document.changes, 1);
    EXPECT_EQ(document.info.title.Length(), 10001u);
    EXPECT_EQ(document.info.title.At(5000), u'\u0416');
    EXPECT_EQ(document.info.title.At(10000), u'!');
}

TEST_F(DialogsTest, ClosingTheDocumentWithTheBookInfoDialogOpenDeletesTheDialog) {
    FakeDocument document;
    view->AddHandler(new CBookInfoEditor(*view, document), true);
    view->TakeFocus();
    ASSERT_TRUE(view->SendCommand(kCmdEditBookInfo));
    // The dialog is modal while open. Deleting the window takes the count back to zero without the
    // document being changed.
    EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 1);
    delete window;
    window = nullptr;
    EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 0);
    driver.RunPending();
    EXPECT_EQ(document.changes, 0);
}

TEST_F(DialogsTest, BookInfoOfADocumentViewIsCopiedBackModifiedAndNotified) {
    auto* document = new CFolianRichText(501, window);
    window->AddChild(document);
    FolianBookInfo info;
    info.title = Str(u"Draft");
    info.eisbn = Str(u"123");
    document->SetBookInfo(info);
    // Cleared so that IsModified reflects only what the dialog does.
    document->SetModified(false);
    std::vector<int32_t> changes;
    // The listener collects every change code across both passes. Cancel runs first, so the list
    // is still empty when it is checked.
    document->AddListener([&](CFolianRichText&, int32_t change) { changes.push_back(change); });
    CBookInfoEditor* editor = CBookInfoEditor::Install(*document);
    document->TakeFocus();
    // Cancel comes first, so the OK pass still starts from "Draft".
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        ASSERT_TRUE(document->SendCommand(kCmdEditBookInfo));
        CFolianInfoDialog* dialog = editor->OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Utf8(dialog->Field(FolianBookInfoField::Eisbn)->Text()), "123");
        driver.TypeText(u" Final");
        Click(confirm ? dialog->OkButton() : dialog->CancelButton());
        driver.RunPending();
        EXPECT_EQ(Utf8(document->BookInfo().title), confirm ? "Draft Final" : "Draft");
        EXPECT_EQ(Utf8(document->BookInfo().eisbn), "123");
        EXPECT_EQ(document->IsModified(), confirm);
        // The modified state's own change (the window title) may come with it.
        const bool told =
            std::find(changes.begin(), changes.end(), kFolianChangeBookInfoEdited) != changes.end();
        EXPECT_EQ(told, confirm);
        EXPECT_EQ(changes.empty(), !confirm);
    }
}

// --- Preferences ---

TEST_F(DialogsTest, PreferencesDefaultsWithNothingStored) {
    MemoryPrefs empty;
    CFolianPrefsManager manager(&empty);
    // With nothing stored, or with no store at all, the defaults are zoom 2, font size 0 and
    // language "**".
    EXPECT_EQ(manager.DefaultZoom(), 2);
    EXPECT_EQ(manager.DefaultNormalFontSize(), 0);
    EXPECT_EQ(Utf8(manager.Language()), "**");
    CFolianPrefsManager none(nullptr);
    EXPECT_EQ(none.DefaultZoom(), 2);
    EXPECT_EQ(none.DefaultNormalFontSize(), 0);
}

TEST_F(DialogsTest, PreferencesDialogStoresTheChoicesOnOkAndDiscardsThemOnCancel) {
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        MemoryPrefs store;
        {
            CFolianPrefsManager manager(&store);
            // Makes the manager the shared one, which the application's command reads. It is reset
            // to null before the manager leaves its scope.
            CFolianPrefsManager::SetShared(&manager);
            app->AddHandler(new CFolianAppDialogCommands, true);
            ASSERT_TRUE(app->SendCommand(kCmdPreferences));
            CFolianPrefsDialog* shown = Listed<CFolianPrefsDialog>();
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(InFront(shown));
            EXPECT_EQ(Utf8(shown->Title()), "Folian Preferences");
            // The zoom popup's index is the zoom minus one, so index 3, "4x Zoom", stores 4.
            EXPECT_EQ(shown->ZoomPopup()->Selection(), 1) << "2x";
            EXPECT_EQ(Utf8(shown->ZoomPopup()->Item(3)), "4x Zoom");
            EXPECT_EQ(shown->NormalFontPopup()->Selection(), 0) << "small";
            EXPECT_EQ(shown->LanguagePopup()->Selection(), 0) << "follow the system";
            EXPECT_EQ(Utf8(shown->LanguageNote()->Text()), "");

            ASSERT_TRUE(driver.ChooseItem(shown->ZoomPopup()->Imp(), 3));
            ASSERT_TRUE(driver.ChooseItem(shown->NormalFontPopup()->Imp(), 1));
            ASSERT_TRUE(driver.ChooseItem(shown->LanguagePopup()->Imp(), 2));  // French
            // The note appears when the chosen language differs from the one Folian started with,
            // and clears when the choice goes back to it.
            EXPECT_EQ(Flat(shown->LanguageNote()->Text()),
                      "The new language takes effect the next time Folian starts.");
            ASSERT_TRUE(driver.ChooseItem(shown->LanguagePopup()->Imp(), 0));
            EXPECT_EQ(Utf8(shown->LanguageNote()->Text()), "") << "back to the language in use";
            ASSERT_TRUE(driver.ChooseItem(shown->LanguagePopup()->Imp(), 2));
            ASSERT_TRUE(Click(confirm ? shown->OkButton() : shown->CancelButton()));
            driver.RunPending();
            EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 0) << "the dialog deleted itself";

            EXPECT_EQ(manager.DefaultZoom(), confirm ? 4 : 2);
            EXPECT_EQ(manager.DefaultNormalFontSize(), confirm ? 1 : 0);
            EXPECT_EQ(Utf8(manager.Language()), confirm ? "fr" : "**");
            EXPECT_EQ(manager.LanguageChangePending(), confirm);
            // The start language stays as it was. Only a pending change is recorded.
            EXPECT_EQ(Utf8(manager.StartLanguage()), "**");
            CFolianPrefsManager::SetShared(nullptr);
        }
        // What the next start reads.
        CFolianPrefsManager next(&store);
        EXPECT_EQ(next.DefaultZoom(), confirm ? 4 : 2);
        EXPECT_EQ(next.DefaultNormalFontSize(), confirm ? 1 : 0);
        EXPECT_EQ(Utf8(next.Language()), confirm ? "fr" : "**");
    }
}

TEST_F(DialogsTest, ALanguageChangeSurvivesTheStringManagersWriteBackAtTheEnd) {
    CLxLocalStringManager* strings = CLxGlobalVars::Get().Strings();
    ASSERT_NE(strings, nullptr);
    CFolianPrefsManager manager(&prefs);
    // Only names from the language list are taken, and they must match exactly in case.
    ASSERT_TRUE(manager.SetLanguage(Str(u"de")));
    EXPECT_FALSE(manager.SetLanguage(Str(u"xx"))) << "not a language of the list";
    EXPECT_FALSE(manager.SetLanguage(Str(u"DE"))) << "names are case-sensitive";
    // Unloading the string manager writes its own settings back. The stored language must still be
    // the one just set.
    strings->Unload(prefs);
    CLxString stored;
    ASSERT_TRUE(LxGetStringPref(prefs, kFolianPrefLanguage, &stored));
    EXPECT_EQ(Utf8(stored), "de");
}

class PrefsFileTest : public DialogsTest {
protected:
    // Writes the settings file as a user might have left it.
    void WriteSettings(const std::string& text) {
        // Creates config/Ovrel/Folian.conf under the test home. The folder path is quoted for the
        // shell, and binary mode writes the bytes as given.
        const std::string folder = m_home.File("config") + "/Ovrel";
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
        std::ofstream(folder + "/Folian.conf", std::ios::binary) << text;
    }
};

TEST_F(PrefsFileTest, ASettingsFileEditedIntoNonsenseGivesTheDefaults) {
    struct Case {
        const char* name;
        std::string file;
        int32_t zoom;
        int32_t font;
        const char* language;
    };
    // Values are written as key=tag:number. The good case uses tag 1 for numbers and tag 5 for the
    // language. Out-of-range values, wrong tags, unreadable numbers, a missing group header and
    // garbage each fall back to the defaults.
    const std::string head = "[Preferences]\n";
    const Case cases[] = {
        {"good values",
         head + "GeneralPreferences.DefaultZoomLevel=1:3\n"
                "GeneralPreferences.DefaultNormalFontSize=1:1\n"
                "LocalStringManager.PreferredLanguage=5:it\n",
         3, 1, "it"},
        {"out of range",
         head + "GeneralPreferences.DefaultZoomLevel=1:99\n"
                "GeneralPreferences.DefaultNormalFontSize=1:-1\n",
         2, 0, "**"},
        {"zero zoom, font 2",
         head + "GeneralPreferences.DefaultZoomLevel=1:0\n"
                "GeneralPreferences.DefaultNormalFontSize=1:2\n",
         2, 0, "**"},
        {"words for numbers",
         head + "GeneralPreferences.DefaultZoomLevel=1:big\n"
                "GeneralPreferences.DefaultNormalFontSize=1:\n"
                "LocalStringManager.PreferredLanguage=5:Klingon\n",
         2, 0, "**"},
        {"wrong tags",
         head + "GeneralPreferences.DefaultZoomLevel=5:3\n"
                "GeneralPreferences.DefaultNormalFontSize=7#01000000\n"
                "LocalStringManager.PreferredLanguage=1:2\n",
         2, 0, "**"},
        {"huge number", head + "GeneralPreferences.DefaultZoomLevel=1:99999999999999999999\n", 2, 0,
         "**"},
        {"no group", "GeneralPreferences.DefaultZoomLevel=1:3\n", 2, 0, "**"},
        {"binary garbage", std::string("\0\xff\xfe[[[=\n\x01\x02", 10), 2, 0, "**"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(c.file);
        CLxPosixPrefsImp store(Str(u"Folian"));
        {
            CFolianPrefsManager manager(&store);
            EXPECT_EQ(manager.DefaultZoom(), c.zoom);
            EXPECT_EQ(manager.DefaultNormalFontSize(), c.font);
            EXPECT_EQ(Utf8(manager.Language()), c.language);
            // The dialog opens on these values, whatever the file said.
            CFolianPrefsDialog dialog(manager, window);
            // The dialog's selections are derived the same way: zoom index = zoom - 1, font index
            // = font size.
            EXPECT_EQ(dialog.ZoomPopup()->Selection(), c.zoom - 1);
            EXPECT_EQ(dialog.NormalFontPopup()->Selection(), c.font);
        }
        // The manager wrote sound values back.
        int32_t zoom = 0;
        EXPECT_TRUE(LxGetIntPref(store, kFolianPrefDefaultZoom, &zoom));
        EXPECT_EQ(zoom, c.zoom);
    }
}

// --- Progress ---

TEST_F(DialogsTest, ProgressRunsSteppedWorkToItsEndShowingItsProgress) {
    auto* progress = new CFolianProgressDialog(Str(u"Replacing..."), true, window);
    // The dialog deletes itself when dismissed, which the modal count checks at the end.
    progress->DeleteOnDismissal();
    progress->Open();
    EXPECT_EQ(Utf8(progress->Title()), "Folian");
    EXPECT_EQ(Utf8(progress->MessageLabel()->Text()), "Replacing...");
    int steps = 0;
    std::vector<int32_t> shown;
    int doneCalls = 0;
    bool doneCancelled = true;
    // Each call is one step. The first sets the range 0 to 4, and each step returns whether more
    // remain. Steps 1 to 4 run, the fourth returns false, and done is called once with false.
    progress->RunSteps(
        [&](IFolianProgress& p) {
            if (steps == 0) p.SetRange(0, 4);
            ++steps;
            p.SetValue(steps);
            shown.push_back(progress->Bar()->Value());
            return steps < 4;
        },
        [&](bool cancelled) {
            ++doneCalls;
            doneCancelled = cancelled;
        });
    // RunSteps only queues the work, so nothing has run until the loop does.
    EXPECT_EQ(steps, 0) << "the work starts from the loop";
    driver.RunPending();
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(doneCalls, 1);
    EXPECT_FALSE(doneCancelled);
    EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 0) << "closed and deleted";
}

TEST_F(DialogsTest, ProgressCancelStopsSteppedWorkBetweenSteps) {
    struct Case {
        const char* name;
        bool cancellable;
        std::function<void(DialogsTest&, CFolianProgressDialog&)> press;
        int stepsRun;  // of 100
        bool cancelled;
    };
    // Cancellable work stops after the three steps already run. When cancelling is off, Escape and
    // the close box are ignored and all 100 steps run.
    const Case cases[] = {
        {"Cancel button", true,
         [](DialogsTest& t, CFolianProgressDialog& d) { t.Click(d.CancelButton()); }, 3, true},
        {"Escape", true,
         [](DialogsTest& t, CFolianProgressDialog&) { t.driver.PressKey(kLxKeyEscape); }, 3, true},
        {"close box", true,
         [](DialogsTest& t, CFolianProgressDialog& d) { t.driver.CloseBox(d.WindowImp()); }, 3,
         true},
        {"work that cannot stop ignores Escape", false,
         [](DialogsTest& t, CFolianProgressDialog&) { t.driver.PressKey(kLxKeyEscape); }, 100,
         false},
        {"and the close box", false,
         [](DialogsTest& t, CFolianProgressDialog& d) { t.driver.CloseBox(d.WindowImp()); }, 100,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* progress = new CFolianProgressDialog(Str(u"Working"), c.cancellable, window);
        progress->DeleteOnDismissal();
        progress->Open();
        // The Cancel button is enabled only for work that can be cancelled.
        EXPECT_EQ(progress->CancelButton()->IsEnabled(), c.cancellable);
        int steps = 0;
        int doneCalls = 0;
        bool wasCancelled = false;
        // ++steps < 100 keeps going until the hundredth call, which returns false.
        progress->RunSteps([&](IFolianProgress&) { return ++steps < 100; },
                           [&](bool cancelled) {
                               ++doneCalls;
                               wasCancelled = cancelled;
                           });
        // Three steps run, then the user acts while the work is still going.
        for (int i = 0; i < 3; ++i) {
            // Each step queues the next one, so exactly one post is waiting between steps.
            ASSERT_EQ(driver.PendingPosts(), 1u);
            driver.RunPending(1);  // one step: more are queued behind it
        }
        ASSERT_EQ(steps, 3);
        c.press(*this, *progress);
        driver.RunPending();
        EXPECT_EQ(steps, c.stepsRun);
        EXPECT_EQ(doneCalls, 1);
        EXPECT_EQ(wasCancelled, c.cancelled);
        EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 0);
    }
}

TEST_F(DialogsTest, ProgressDrivenByItsOwnerSeesCancelledAndFinishes) {
    auto* progress = new CFolianProgressDialog(Str(u"Making book"), true, window);
    progress->DeleteOnDismissal();
    progress->Open();
    IFolianProgress& p = *progress;
    // A reversed range holds only 10, so setting 5 shows 10. With 0 to 50, setting 80 shows 50.
    p.SetRange(10, 0);  // a reversed range holds one value
    p.SetValue(5);
    EXPECT_EQ(progress->Bar()->Value(), 10);
    p.SetRange(0, 50);
    p.SetValue(80);
    EXPECT_EQ(progress->Bar()->Value(), 50) << "kept inside the range";
    p.SetMessage(Str(u"Compressing"));
    EXPECT_EQ(Utf8(progress->MessageLabel()->Text()), "Compressing");
    EXPECT_FALSE(p.Cancelled());
    Click(progress->CancelButton());
    // Cancel is recorded for the owner to poll, and the button is disabled so it cannot be pressed
    // twice. The owner still calls Finish to close the dialog.
    EXPECT_TRUE(p.Cancelled());
    EXPECT_FALSE(progress->CancelButton()->IsEnabled());
    p.Finish();
    driver.RunPending();
    EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 0);
}

// --- Character dialogs ---

TEST(FolianCharTables, TablesHoldTheDocumentedCharacters) {
    const FolianCharTable& normal = FolianNormalCharTable();
    const FolianCharTable& extended = FolianExtendedCharTable();
    // 125 normal characters in 16 columns and 305 extended characters in 20 columns.
    EXPECT_EQ(normal.records.size(), 125u);
    EXPECT_EQ(normal.columns, 16);
    EXPECT_EQ(extended.records.size(), 305u);
    EXPECT_EQ(extended.columns, 20);
    int notRecommended = 0;
    for (const FolianCharRecord& r : normal.records) {
        SCOPED_TRACE(r.description);
        EXPECT_LE(std::strlen(r.description), 65u);
        EXPECT_EQ(std::string(r.description).substr(0, 2), "\\a");
        uint8_t byte = 0;
        EXPECT_TRUE(LxUnicodeToByte(r.character, 1, &byte)) << "a device character";
        EXPECT_GE(byte, 128);
        // The three digits after "\a" are the device byte: "\a130, ..." reads 130.
        EXPECT_EQ(std::stoi(std::string(r.description).substr(2, 3)), byte);
        notRecommended += r.recommended == 0;
    }
    EXPECT_EQ(notRecommended, 6);
    EXPECT_STREQ(normal.records[1].description, "\\a130, SINGLE LOW-9 QUOTATION MARK");
    EXPECT_EQ(extended.records.front().character, u'\u0100');
    EXPECT_STREQ(extended.records.front().description,
                 "\\U0100, LATIN CAPITAL LETTER A WITH MACRON");
    EXPECT_EQ(extended.records.back().character, u'\uFB2B');
    // The extended table is in strictly ascending character order.
    for (size_t i = 1; i < extended.records.size(); ++i) {
        EXPECT_LT(extended.records[i - 1].character, extended.records[i].character);
    }
}

TEST_F(DialogsTest, NormalCharacterDialogWarnsOfTheEuroAndInsertsIntoTheView) {
    auto* commands = new CFolianDialogCommands(*window, *view);
    window->AddHandler(commands, true);
    view->TakeFocus();
    EXPECT_TRUE(driver.TypeText(u"ab"));
    // Puts the caret between 'a' and 'b'.
    view->SetSelection(1, 1);
    ASSERT_TRUE(window->SendCommand(kCmdInsertCharacter));
    CFolianCharDialog* dialog = commands->OpenCharDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(InFront(dialog));
    EXPECT_EQ(Utf8(dialog->Title()), "Insert Character");
    // While this dialog is open, the other character command is disabled.
    EXPECT_FALSE(LxQueryCommandStatus(*window, kCmdInsertExtendedCharacter).ShownEnabled());
    CFolianCharPicker* picker = dialog->Picker();
    // 125 characters in 16 columns take 8 rows: 7 full rows, then 13 cells.
    EXPECT_EQ(picker->Rows(), 8);
    EXPECT_FALSE(Enabled(dialog->InsertButton())) << "nothing selected";
    EXPECT_EQ(Utf8(dialog->Note()->Text()), "");

    // The euro sign is the first cell; a click in it selects it.
    const LxRect euro = picker->CellBounds(0);
    ASSERT_TRUE(driver.MouseDown(picker->Imp(), {euro.x + 2, euro.y + 2}));
    driver.MouseUp(picker->Imp(), {euro.x + 2, euro.y + 2});
    EXPECT_EQ(picker->Selection(), 0);
    EXPECT_EQ(Utf8(dialog->Description()->Text()), "\\a128, EURO SIGN");
    const std::string note = Utf8(dialog->Note()->Text());
    EXPECT_EQ(note.rfind("Warning: This character is not recommended", 0), 0u) << note;
    EXPECT_TRUE(Enabled(dialog->InsertButton()));

    // Right arrow: \a130 is next (0x81 has no character), and the warning goes.
    ASSERT_TRUE(driver.PressKey(kLxKeyRight));
    EXPECT_EQ(Utf8(dialog->Description()->Text()), "\\a130, SINGLE LOW-9 QUOTATION MARK");
    EXPECT_EQ(Utf8(dialog->Note()->Text()), "");
    ASSERT_TRUE(Click(dialog->InsertButton()));
    // The button has the focus now; back to the euro sign with the mouse.
    driver.MouseDown(picker->Imp(), {euro.x + 2, euro.y + 2});
    driver.MouseUp(picker->Imp(), {euro.x + 2, euro.y + 2});
    ASSERT_TRUE(Click(dialog->InsertButton()));
    EXPECT_EQ(std::u16string(view->Text(), static_cast<size_t>(view->TextLength())),
              u"a\u201A\u20ACb");
    EXPECT_FALSE(dialog->IsDismissed()) << "Insert leaves the dialog open";

    ASSERT_TRUE(Click(dialog->CloseButton()));
    driver.RunPending();
    EXPECT_EQ(commands->OpenCharDialog(), nullptr);
    EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 0);
    // Closing the dialog enables the other character command again.
    EXPECT_TRUE(LxQueryCommandStatus(*window, kCmdInsertExtendedCharacter).ShownEnabled());
}

TEST_F(DialogsTest, ExtendedCharacterDialogShowsItsNoteAndReturnInserts) {
    auto* commands = new CFolianDialogCommands(*window, *view);
    window->AddHandler(commands, true);
    ASSERT_TRUE(window->SendCommand(kCmdInsertExtendedCharacter));
    CFolianCharDialog* dialog = commands->OpenCharDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Utf8(dialog->Title()), "Insert Extended Character");
    // 305 characters in 20 columns need 16 rows, the last one partly filled.
    EXPECT_EQ(dialog->Picker()->Rows(), 16);
    const std::string note = Utf8(dialog->Note()->Text());
    EXPECT_EQ(note.rfind("Note: Folian may not display these characters", 0), 0u) << note;
    ASSERT_TRUE(driver.PressKey(kLxKeyEnd));
    EXPECT_EQ(Utf8(dialog->Description()->Text()), "\\UFB2B, HEBREW LETTER SHIN WITH SIN DOT");
    EXPECT_EQ(Utf8(dialog->Note()->Text()), note) << "the note stays";
    ASSERT_TRUE(driver.PressKey(kLxKeyHome));
    // Home selects the first cell and Down moves one row of 20, to index 20. Return then inserts
    // that cell's character and closes the dialog.
    ASSERT_TRUE(driver.PressKey(kLxKeyDown));
    EXPECT_EQ(dialog->Picker()->Selection(), 20);
    ASSERT_TRUE(driver.PressKey(kLxKeyReturn));
    driver.RunPending();
    EXPECT_EQ(std::u16string(view->Text(), static_cast<size_t>(view->TextLength())), u"\u0114");
    EXPECT_EQ(commands->OpenCharDialog(), nullptr);
}

TEST_F(DialogsTest, CharacterDialogReturnWithoutASelectionAndClosingTheWindowWhileItIsOpen) {
    auto* commands = new CFolianDialogCommands(*window, *view);
    window->AddHandler(commands, true);
    ASSERT_TRUE(window->SendCommand(kCmdInsertCharacter));
    ASSERT_NE(commands->OpenCharDialog(), nullptr);
    ASSERT_TRUE(driver.PressKey(kLxKeyReturn));
    driver.RunPending();
    // Return with nothing selected leaves the dialog open and the text empty.
    EXPECT_NE(commands->OpenCharDialog(), nullptr) << "Return with nothing selected does nothing";
    EXPECT_EQ(view->TextLength(), 0);
    // The document window closes with the dialog still open: the dialog goes with it.
    delete window;
    window = nullptr;
    EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 0);
    driver.RunPending();
}

TEST_F(DialogsTest, CharacterCommandsAreDisabledOnAReadOnlyView) {
    window->AddHandler(new CFolianDialogCommands(*window, *view), true);
    EXPECT_TRUE(LxQueryCommandStatus(*window, kCmdInsertCharacter).ShownEnabled());
    // A read-only view disables both character commands.
    view->SetOption(kLxRtOptReadOnly, 1);
    EXPECT_FALSE(LxQueryCommandStatus(*window, kCmdInsertCharacter).ShownEnabled());
    EXPECT_FALSE(LxQueryCommandStatus(*window, kCmdInsertExtendedCharacter).ShownEnabled());
}

TEST_F(DialogsTest, CharacterPickerCellsFollowTheFontAndClicksOutsideSelectNothing) {
    CFolianCharPicker picker(FolianNormalCharTable(), window);
    const LxSize cell = picker.CellSize();
    EXPECT_GT(cell.width, 4);
    EXPECT_GT(cell.height, 4);
    // Each cell takes its size plus a one-pixel grid line, with one more line at the edge: 16 ×
    // (width + 1) + 1.
    EXPECT_EQ(picker.PreferredSize().width, 16 * (cell.width + 1) + 1);
    EXPECT_EQ(picker.PreferredSize().height, 8 * (cell.height + 1) + 1);
    struct Case {
        const char* name;
        LxPoint point;
        int32_t cell;
    };
    // Index = row × 16 + column. Row 7, column 12 gives 124, the last record. Points on a grid
    // line, in the empty cells after it, or below the grid give -1.
    const Case cases[] = {
        {"first cell", {1, 1}, 0},
        {"grid line before the first cell", {0, 0}, -1},
        {"second row", {1, cell.height + 2}, 16},
        {"last cell of the table (row 8, column 13)",
         {1 + 12 * (cell.width + 1) + 1, 1 + 7 * (cell.height + 1) + 1},
         124},
        {"the empty cells after it", {1 + 14 * (cell.width + 1), 1 + 7 * (cell.height + 1)}, -1},
        {"below the grid", {5, 9 * (cell.height + 1)}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(picker.CellAt(c.point), c.cell);
    }
    const CLxColor selected = CFolianCharPicker::SelectedCellColour();
    // Red is the midpoint of 181 and 255, which is 218. Blue is full.
    EXPECT_EQ(selected.Red(), (181 + 255) / 2);
    EXPECT_EQ(selected.Blue(), 255);
    // Detaches the picker from the window before the stack object is destroyed.
    window->RemoveChild(&picker);
}

TEST_F(DialogsTest, CharacterPickerDrawsEveryCharacterInTheDeviceFontAndTheSelectedCell) {
    auto* picker = new CFolianCharPicker(FolianNormalCharTable(), window);
    window->AddChild(picker);
    picker->SetBounds({0, 0, picker->PreferredSize().width, picker->PreferredSize().height});
    picker->Select(5);
    // The headless context records each drawing call, so the test can read back the text drawn and
    // the rectangles filled.
    std::unique_ptr<ILxGraphicsContextImp> painted = driver.Paint(picker->Imp());
    auto* surface = dynamic_cast<CLxHeadlessGraphicsContextImp*>(painted.get());
    ASSERT_NE(surface, nullptr);
    std::u16string drawn;
    std::vector<LxRect> filled;
    const LxRgb highlight = LxRgb::From(CFolianCharPicker::SelectedCellColour());
    for (const LxDrawRecord& record : surface->Records()) {
        if (record.op == LxDrawOp::Text) {
            drawn += record.text;
            EXPECT_EQ(record.state.font.family, u"OvrelText9");
            EXPECT_EQ(record.state.font.size, 18);
        }
        // Only fills in the highlight colour are collected. There must be just one, and it must
        // cover the selected cell.
        if (record.op == LxDrawOp::FillRect && record.state.pen == highlight) {
            filled.push_back(record.rect);
        }
    }
    ASSERT_EQ(drawn.size(), 125u);
    EXPECT_EQ(drawn[0], u'\u20AC');
    EXPECT_EQ(drawn[124], u'\u00FF');
    ASSERT_EQ(filled.size(), 1u) << "only the selected cell is highlighted";
    EXPECT_EQ(filled[0], picker->CellBounds(5));
}

// --- About box ---

TEST_F(DialogsTest, AboutBoxShowsNameVersionAndDateAndClosesEveryWay) {
    struct Case {
        const char* name;
        std::function<void(DialogsTest&, CFolianAboutBox&)> close;
    };
    const Case cases[] = {
        {"OK", [](DialogsTest& t, CFolianAboutBox& b) { t.Click(b.OkButton()); }},
        {"Return", [](DialogsTest& t, CFolianAboutBox&) { t.driver.PressKey(kLxKeyReturn); }},
        {"Escape", [](DialogsTest& t, CFolianAboutBox&) { t.driver.PressKey(kLxKeyEscape); }},
        {"close box", [](DialogsTest& t, CFolianAboutBox& b) { t.driver.CloseBox(b.WindowImp()); }},
    };
    // Added once, so every pass opens its box through the same handler.
    app->AddHandler(new CFolianAppDialogCommands, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(app->SendCommand(kCmdAbout));
        auto* box = Listed<CFolianAboutBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Utf8(box->Title()), "Folian About Box");
        EXPECT_EQ(Utf8(box->NameLabel()->Text()), "Folian");
        EXPECT_EQ(Utf8(box->VersionLabel()->Text()),
                  std::string("Version ") + FolianVersionString());
        EXPECT_EQ(Utf8(box->BuildDateLabel()->Text()).rfind("Build date: ", 0), 0u);
        c.close(*this, *box);
        driver.RunPending();
        EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 0);
    }
}

TEST(FolianAboutBox, TheBuildDateIsReadAndOtherTextRefused) {
    LxDate date;
    // Takes text in the format of the standard __DATE__ macro, where a day below 10 is padded with
    // a space.
    ASSERT_TRUE(FolianParseBuildDate("Feb  9 2027", &date));
    EXPECT_EQ(date, (LxDate{2027, 2, 9}));
    EXPECT_TRUE(FolianParseBuildDate(FolianBuildDate(), &date));
    // Refused: empty text, an unknown month, a two-digit year, day 00, and a trailing space.
    for (const char* bad : {"", "Foo 12 2026", "Dec 13 26", "Dec 00 2026", "Dec 13 2026 "}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(FolianParseBuildDate(bad, &date));
    }
}

}  // namespace
