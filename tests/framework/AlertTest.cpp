/** @file AlertTest.cpp
 ** Alerts: what the box shows, the answer codes for each set of buttons (the close box
 ** included), where the answer goes, and an alert without a target. **/
#include "CLxAlert.h"
#include "WindowsFixture.h"

namespace {

// The type the answer is recorded under, logged as "62 <code>".
constexpr int16_t kAnswer = 62;

// Copies Length() units from Text(), so the copy does not rely on a terminator.
std::u16string Text(const CLxString& text) { return std::u16string(text.Text(), text.Length()); }

// In each case, the driver is told beforehand which button the box will report. The log stays
// empty until RunPending, so the answer is posted, not delivered during Run. With only OK offered,
// even the close box gives 1.
TEST_F(WindowsTest, AlertAnswersAreOneForYesOrOkTwoForCancelAndThreeForNo) {
    struct Case {
        const char* name;
        LxAlertButtons buttons;
        LxAlertAnswer pressed;  // Cancel also stands for the close box
        int32_t code;
    };
    const Case cases[] = {
        {"Yes", LxAlertButtons::YesNoCancel, LxAlertAnswer::Yes, 1},
        {"No with Yes, No and Cancel", LxAlertButtons::YesNoCancel, LxAlertAnswer::No, 3},
        {"Cancel with Yes, No and Cancel", LxAlertButtons::YesNoCancel, LxAlertAnswer::Cancel, 2},
        {"OK with OK and Cancel", LxAlertButtons::OkCancel, LxAlertAnswer::Ok, 1},
        {"close box with OK and Cancel", LxAlertButtons::OkCancel, LxAlertAnswer::Cancel, 2},
        {"close box with OK alone", LxAlertButtons::Ok, LxAlertAnswer::Cancel, 1},
        {"OK alone", LxAlertButtons::Ok, LxAlertAnswer::Ok, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // A new recorder for each case, removed at the end, so the next case's answer is not
        // logged twice.
        auto* recorder = new TypeRecorder({kAnswer}, log);
        app->AddHandler(recorder, true);
        driver.AnswerAlert(c.pressed);
        (new CLxAlert(CLxString(u"Close"), kAnswer, CLxString(u"Save changes to Book?"),
                      LxAlertIcon::Warning, c.buttons, app.get()))
            ->Run();
        EXPECT_TRUE(log.empty()) << "the answer is posted";
        driver.RunPending();
        EXPECT_EQ(log, (std::vector<std::string>{"62 " + std::to_string(c.code)}));
        app->RemoveHandler(recorder);
    }
    // No counts as Cancel where there is no No button (a box that offers one anyway).
    EXPECT_EQ(CLxAlert::AnswerCode(LxAlertAnswer::No, LxAlertButtons::OkCancel), 2);
    EXPECT_EQ(CLxAlert::AnswerCode(LxAlertAnswer::No, LxAlertButtons::YesNoCancel), 3);
}

// An empty title falls back to the application's name. A detail is joined to the message after a
// blank line, and an empty detail leaves the message alone. The owner is the document window, even
// though the hidden log window and a floating palette exist too.
TEST_F(WindowsTest, TheBoxShowsTitleMessageDetailAndIconOverTheFrontWindow) {
    struct Case {
        const char* name;
        std::u16string title;
        std::u16string detail;
        std::u16string shownTitle;
        std::u16string shownText;
    };
    const Case cases[] = {
        {"title and detail", u"Save", u"An unexpected error occurred.", u"Save",
         u"Could not save file.\n\nAn unexpected error occurred."},
        {"no title: the application's name", u"", u"", u"Folian", u"Could not save file."},
    };
    // The hidden log window is the first of the application's windows, a palette floats
    // above the document: the box still belongs to the document.
    CLxLogWindow::Shared();
    LxWindowDesc desc;
    desc.className = "Document";
    auto* window = new CLxWindow(desc);
    window->Show(true);
    LxWindowDesc paletteDesc;
    paletteDesc.className = "Palette";
    paletteDesc.floating = true;
    auto* palette = new CLxWindow(paletteDesc);
    palette->Show(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.AnswerAlert(LxAlertAnswer::Ok);
        auto* alert =
            new CLxAlert(CLxString(c.title.c_str()), kAnswer, CLxString(u"Could not save file."),
                         LxAlertIcon::Error, LxAlertButtons::Ok, app.get());
        alert->SetDetail(CLxString(c.detail.c_str()));
        alert->Run();
        ASSERT_FALSE(driver.AlertsShown().empty());
        const LxAlertRequest& shown = driver.AlertsShown().back().request;
        EXPECT_EQ(Text(shown.title), c.shownTitle);
        EXPECT_EQ(Text(shown.text), c.shownText);
        EXPECT_EQ(shown.icon, LxAlertIcon::Error);
        EXPECT_EQ(shown.buttons, LxAlertButtons::Ok);
        EXPECT_EQ(shown.owner, window->WindowImp());
    }
    // Delivers the posted answers before the windows are deleted.
    driver.RunPending();
    delete palette;
    delete window;
}

// With no target, the box is still shown but nothing is posted, so the recorder on the application
// hears nothing.
TEST_F(WindowsTest, AnAlertWithoutATargetShowsItsBoxAndDropsTheAnswer) {
    app->AddHandler(new TypeRecorder({kAnswer}, log), true);
    driver.AnswerAlert(LxAlertAnswer::Yes);
    (new CLxAlert(CLxString(u"Close"), kAnswer, CLxString(u"Sure?"), LxAlertIcon::Information,
                  LxAlertButtons::YesNoCancel, nullptr))
        ->Run();
    EXPECT_EQ(driver.AlertsShown().size(), 1u);
    EXPECT_EQ(driver.PendingPosts(), 0u);
    driver.RunPending();
    EXPECT_TRUE(log.empty());
}

// Cancel with OK and Cancel gives code 2, which reaches the window's own handler under the alert's
// type 68.
TEST_F(WindowsTest, TheAnswerReachesAWindowTargetUnderTheAlertsType) {
    LxWindowDesc desc;
    desc.className = "Document";
    auto* window = new CLxWindow(desc);
    window->AddHandler(new TypeRecorder({68}, log), true);
    driver.AnswerAlert(LxAlertAnswer::Cancel);
    (new CLxAlert(CLxString(u"Revert"), 68, CLxString(u"Revert?"), LxAlertIcon::Warning,
                  LxAlertButtons::OkCancel, window))
        ->Run();
    driver.RunPending();
    EXPECT_EQ(log, (std::vector<std::string>{"68 2"}));
    delete window;
}

}  // namespace
