/** @file FindWindowTest.cpp
 ** The find window driven on the headless backend: typing into its fields, its buttons and
 ** options, the Search menu's commands on a document view, the reports, the preferences. **/
#include <memory>

#include "CFolianFindWindow.h"
#include "CFolianRichText.h"
#include "CLxButton.h"
#include "CLxCheckbox.h"
#include "CLxTextField.h"
#include "FolianCommands.h"
#include "LxCommandStatus.h"
#include "WindowsFixture.h"

namespace {

// Copies exactly Length() UTF-16 units out of the string, so the result can be compared with a u""
// literal in EXPECT_EQ.
std::u16string Str(const CLxString& text) { return std::u16string(text.Text(), text.Length()); }

// Builds the view's whole text from its UTF-16 buffer and TextLength(), which lets a test compare
// the document with an expected string after edits and undos.
std::u16string TextOf(const CLxRichText& text) {
    return std::u16string(text.Text(), size_t(text.TextLength()));
}

// Each test gets a document window with one rich-text view, plus a find window whose command
// handler is attached to that document window and which targets the view.
class FindWindowTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        LxWindowDesc desc;
        desc.className = "Document";
        document = new CLxWindow(desc);
        document->SetBounds({50, 50, 500, 400});
        // Multiple undo is switched on so that a single Undo() after Replace All can be checked to
        // restore the whole original text.
        view = new CFolianRichText(1000, document);
        document->AddChild(view);
        view->SetOption(kLxRtOptMultiUndo, 1);
        document->Show(true);
        find = std::make_unique<CFolianFindWindow>();
        // The find window's handler is added to the document window so that Search commands sent
        // to the view can reach the find window.
        document->AddHandler(&find->CommandHandler(), false);
        find->SetTarget(view);
    }
    // Teardown runs in the reverse order of setup: the handler is removed and the find window
    // destroyed before the document window that refers to them is deleted.
    void TearDown() override {
        document->RemoveHandler(&find->CommandHandler());
        find.reset();
        delete document;
        WindowsTest::TearDown();
    }

    // Replaces the whole text from 0 to TextLength() and puts a caret at 0, so each search starts
    // from the beginning and each case of a table loop starts on fresh text.
    void SetText(const std::u16string& units) {
        ASSERT_EQ(view->Insert(0, view->TextLength(), units.data(), int32_t(units.size())), kLxOk);
        view->SetSelection(0, 0);
    }
    // Types into a field of the find window as the user would.
    void TypeInto(CLxTextField& field, const std::u16string& text) {
        // The find window is shown first so that its field can receive the click.
        find->ShowFind();
        ASSERT_TRUE(driver.Click(field.Imp()));
        // Selects the field's whole content so the typed text replaces it, since earlier typing in
        // the same test would otherwise be appended.
        field.SetSelection(0, int32_t(field.Text().Length()));
        ASSERT_TRUE(driver.TypeText(text));
    }
    bool Press(CLxComponent& control) { return driver.Click(control.Imp()); }
    // The status of a Search command as the document window's menus would show it.
    bool MenuEnabled(int32_t id) { return LxQueryCommandStatus(*view, id).ShownEnabled(); }
    // Runs a command the way a menu would: it first asks for the command's status through the
    // view's message chain and only sends the command when that status reports it enabled.
    bool RunViaChain(int32_t id) {
        CLxCommand status(id);
        if (!view->SendMessage(kLxMsgCommandStatus, &status) || !status.enabled) return false;
        CLxCommand command(id);
        return view->SendMessage(kLxMsgCommand, &command);
    }
    std::pair<int32_t, int32_t> Selection() const {
        int32_t start = -1;
        int32_t end = -1;
        view->GetSelection(&start, &end);
        return {start, end};
    }

    CLxWindow* document = nullptr;
    CFolianRichText* view = nullptr;
    std::unique_ptr<CFolianFindWindow> find;
};

}  // namespace

TEST_F(FindWindowTest, TypingAndPressingFindSelectsEachMatchThenBeepsAtTheEnd) {
    SetText(u"A cat, a dog, a cat.");
    TypeInto(find->SearchField(), u"cat");
    EXPECT_EQ(Str(find->SearchText()), u"cat");
    EXPECT_TRUE(find->FindButton().IsEnabled());
    ASSERT_TRUE(Press(find->FindButton()));
    // In "A cat, a dog, a cat." the first "cat" spans units 2 to 5 and the second spans 16 to 19.
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    ASSERT_TRUE(Press(find->FindButton()));
    EXPECT_EQ(Selection(), std::make_pair(16, 19));
    // The beep count is recorded first so the third press can be shown to add exactly one beep,
    // with no match left after 16 and no alert shown.
    const int beeps = driver.Beeps();
    ASSERT_TRUE(Press(find->FindButton()));
    EXPECT_EQ(driver.Beeps(), beeps + 1);
    EXPECT_EQ(Selection(), std::make_pair(16, 19));  // stays where it was
    EXPECT_TRUE(driver.AlertsShown().empty());
    // Find Previous from there goes back to the first.
    ASSERT_TRUE(RunViaChain(kCmdFindPrevious));
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
}

TEST_F(FindWindowTest, RegexForcesCaseSensitiveAndDisablesEntireWord) {
    find->ShowFind();
    ASSERT_TRUE(Press(find->WordBox()));
    EXPECT_TRUE(find->EntireWord());
    EXPECT_TRUE(find->WordBox().IsChecked());
    // Before Regex is turned on, Entire Word is the only option set.
    EXPECT_EQ(find->OptionBits(), kLxFindWholeWord);
    // Turning on Regex checks Case Sensitive, clears and disables Entire Word, and leaves the bits
    // case-sensitive plus regex.
    ASSERT_TRUE(Press(find->RegexBox()));
    EXPECT_TRUE(find->Regex());
    EXPECT_TRUE(find->CaseSensitive());
    EXPECT_FALSE(find->EntireWord());
    EXPECT_TRUE(find->CaseBox().IsChecked());
    EXPECT_FALSE(find->WordBox().IsChecked());
    EXPECT_FALSE(find->WordBox().IsEnabled());
    EXPECT_EQ(find->OptionBits(), kLxFindCaseSensitive | kLxFindRegex);
    // Case Sensitive can still be turned off by hand; Regex off enables Entire Word again.
    ASSERT_TRUE(Press(find->CaseBox()));
    EXPECT_FALSE(find->CaseSensitive());
    ASSERT_TRUE(Press(find->RegexBox()));
    EXPECT_TRUE(find->WordBox().IsEnabled());
    EXPECT_EQ(find->OptionBits(), 0u);
}

// Each case checks the replaced text, and then either the report alert plus a one-step undo, or a
// beep with no alert when nothing matched.
TEST_F(FindWindowTest, ReplaceAllReportsTheCountAndOneUndoRevertsIt) {
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string search;
        bool entireWord;
        std::u16string result;
        const char16_t* report;  // null: a beep and no alert
    } cases[] = {
        {"whole words", u"cat concat cats cat", u"cat", true, u"dog concat cats dog",
         u"Replaced 2 occurrences."},
        {"exactly one", u"one cat here", u"cat", false, u"one dog here", u"Replaced 1 occurrence."},
        {"none", u"no such animal", u"cat", false, u"no such animal", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetText(c.text);
        find->ShowFind();
        // The find window keeps its options from one iteration to the next, so the box is pressed
        // only when its current state differs from the case's.
        if (find->EntireWord() != c.entireWord) {
            ASSERT_TRUE(Press(find->WordBox()));
        }
        TypeInto(find->SearchField(), c.search);
        TypeInto(find->ReplaceField(), u"dog");
        const size_t alerts = driver.AlertsShown().size();
        const int beeps = driver.Beeps();
        // The answer is queued before the press because the report alert is expected to appear
        // during the click.
        if (c.report) driver.AnswerAlert(LxAlertAnswer::Ok);
        ASSERT_TRUE(Press(find->ReplaceAllButton()));
        EXPECT_EQ(TextOf(*view), c.result);
        if (c.report) {
            ASSERT_EQ(driver.AlertsShown().size(), alerts + 1);
            EXPECT_EQ(Str(driver.AlertsShown().back().request.title), u"Replace All");
            EXPECT_EQ(Str(driver.AlertsShown().back().request.text), c.report);
            EXPECT_EQ(driver.Beeps(), beeps);
            // A single Undo is expected to revert every replacement made by Replace All.
            ASSERT_EQ(view->Undo(), kLxOk);
            EXPECT_EQ(TextOf(*view), c.text);
        } else {
            EXPECT_EQ(driver.AlertsShown().size(), alerts);
            EXPECT_EQ(driver.Beeps(), beeps + 1);
        }
    }
}

TEST_F(FindWindowTest, InvalidPatternShowsItsMessageAndChangesNothing) {
    SetText(u"a (b) c");
    find->ShowFind();
    ASSERT_TRUE(Press(find->RegexBox()));
    TypeInto(find->SearchField(), u"(b");
    TypeInto(find->ReplaceField(), u"x");
    // The pattern "(b" has an unclosed group, so Replace All is expected to show an alert whose
    // text contains the error and to leave the document as it was.
    driver.AnswerAlert(LxAlertAnswer::Ok);
    ASSERT_TRUE(Press(find->ReplaceAllButton()));
    EXPECT_EQ(TextOf(*view), u"a (b) c");
    ASSERT_EQ(driver.AlertsShown().size(), 1u);
    EXPECT_NE(Str(driver.AlertsShown().back().request.text).find(u"Invalid regular expression"),
              std::u16string::npos);
    EXPECT_FALSE(find->LastError().IsEmpty());
}

// The text "red green red blue red" holds "red" at 0..3, 10..13 and 19..22.
TEST_F(FindWindowTest, SearchMenuCommandsWorkOnTheSelection) {
    SetText(u"red green red blue red");
    // With only a caret, the commands that need a selection are reported disabled, but Find stays
    // enabled.
    EXPECT_FALSE(MenuEnabled(kCmdEnterFindString));  // nothing selected
    EXPECT_FALSE(MenuEnabled(kCmdReplaceSelection));
    EXPECT_TRUE(MenuEnabled(kCmdFind));
    view->SetSelection(0, 3);
    // Find Selection Next: "red" becomes the search text and the next one is selected.
    ASSERT_TRUE(RunViaChain(kCmdFindSelectionNext));
    EXPECT_EQ(Str(find->SearchText()), u"red");
    EXPECT_EQ(Selection(), std::make_pair(10, 13));
    // Replace and Find Next: this one becomes "RED", the next one is selected.
    find->SetReplaceText(CLxString(u"RED"));
    ASSERT_TRUE(RunViaChain(kCmdReplaceAndFindNext));
    EXPECT_EQ(TextOf(*view), u"red green RED blue red");
    EXPECT_EQ(Selection(), std::make_pair(19, 22));
    // Replace Selection on a selection that is not a match beeps and changes nothing.
    view->SetSelection(4, 9);
    const int beeps = driver.Beeps();
    ASSERT_TRUE(RunViaChain(kCmdReplaceSelection));
    EXPECT_EQ(driver.Beeps(), beeps + 1);
    EXPECT_EQ(TextOf(*view), u"red green RED blue red");
    // Find... shows the window with its search text selected.
    find->HideFind();
    ASSERT_TRUE(RunViaChain(kCmdFind));
    EXPECT_TRUE(find->IsShown());
    int32_t start = -1;
    int32_t end = -1;
    find->SearchField().GetSelection(&start, &end);
    // The field is expected to select "red", which runs from 0 to 3.
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
}

TEST_F(FindWindowTest, StatusesFollowTheTargetAndItsReading) {
    SetText(u"some text");
    find->SetSearchText(CLxString(u"text"));
    EXPECT_TRUE(find->CommandEnabled(kCmdFindNext));
    EXPECT_TRUE(find->CommandEnabled(kCmdReplaceAll));
    // While the document is still being read it is searched but not changed.
    bool reading = true;
    // The second argument reports whether the target is still being read; while it returns true,
    // searching is allowed but Replace All is not.
    find->SetTarget(view, [&reading] { return reading; });
    EXPECT_TRUE(find->CommandEnabled(kCmdFindNext));
    EXPECT_FALSE(find->CommandEnabled(kCmdReplaceAll));
    // Because of short-circuiting, RunCommand is tried only if the button shows as enabled, so the
    // expectation holds whether or not the command would have run.
    EXPECT_FALSE(find->ReplaceAllButton().IsEnabled() && find->RunCommand(kCmdReplaceAll));
    EXPECT_EQ(TextOf(*view), u"some text");
    EXPECT_TRUE(find->RunCommand(kCmdFindNext));
    EXPECT_EQ(Selection(), std::make_pair(5, 9));
    reading = false;
    EXPECT_TRUE(find->CommandEnabled(kCmdReplaceAll));
    // An empty search text finds nothing to do; no target disables the buttons.
    find->SetSearchText(CLxString());
    EXPECT_FALSE(find->CommandEnabled(kCmdFindNext));
    find->SetTarget(nullptr);
    // The buttons are checked only after an explicit UpdateStatus that follows the change of
    // target.
    find->UpdateStatus();
    EXPECT_FALSE(find->FindButton().IsEnabled());
    EXPECT_FALSE(find->ReplaceAllButton().IsEnabled());
    EXPECT_FALSE(find->RunCommand(kCmdFindNext));
}

TEST_F(FindWindowTest, TextsOptionsAndPlaceAreKeptInThePreferences) {
    find->ShowFind();
    TypeInto(find->SearchField(), u"alpha");
    TypeInto(find->ReplaceField(), u"beta");
    ASSERT_TRUE(Press(find->RegexBox()));
    find->SetBounds({0, 0, 440, 150});
    // Clicking the close box hides the window, and the preferences checked below are expected to
    // hold the texts and the window position afterward.
    driver.CloseBox(find->WindowImp());
    EXPECT_FALSE(find->IsShown());  // hidden, not closed
    CLxString text;
    ASSERT_TRUE(LxGetStringPref(prefs, "Find.LastFind", &text));
    EXPECT_EQ(Str(text), u"alpha");
    ASSERT_TRUE(LxGetStringPref(prefs, "Find.LastReplace", &text));
    EXPECT_EQ(Str(text), u"beta");
    int32_t x = -1;
    EXPECT_TRUE(LxGetIntPref(prefs, "Find.WindowPos.x", &x));
    // Only the existence of the y position is checked, not its value.
    EXPECT_TRUE(prefs.PrefExists(0, CLxString(u"Find.WindowPos.y")));

    // Not one of the windows Quit closes one by one: the close box only hides it then too.
    for (const CLxListedWindow* w = app->Windows().First(); w; w = w->NextWindow())
        EXPECT_NE(w, static_cast<const CLxListedWindow*>(find.get()));
    find->ShowFind();
    // While the application is quitting, the close box is still expected to hide the find window,
    // because it is not among the listed windows.
    app->SetRunState(LxRunState::Quitting);
    driver.CloseBox(find->WindowImp());
    EXPECT_FALSE(find->IsShown());
    app->SetRunState(LxRunState::Running);

    // A new find window reads its texts and options back from the preferences; Case Sensitive is
    // expected to be true because turning on Regex forced it.
    auto again = std::make_unique<CFolianFindWindow>();
    EXPECT_EQ(Str(again->SearchText()), u"alpha");
    EXPECT_EQ(Str(again->ReplaceText()), u"beta");
    EXPECT_TRUE(again->Regex());
    EXPECT_TRUE(again->CaseSensitive());
    EXPECT_FALSE(again->EntireWord());
}
