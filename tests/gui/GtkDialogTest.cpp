/** @file GtkDialogTest.cpp
 ** Dialogs on the display, driven by xdotool as a user would: an alert answers what was
 ** pressed, and a modal dialog keeps clicks from its owner window until it is gone. **/
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "CLxAlert.h"
#include "CLxApplication.h"
#include "CLxButton.h"
#include "CLxCommand.h"
#include "CLxGlobalVars.h"
#include "CLxModalDialog.h"
#include "ILxMessageHandler.h"

namespace {

void Settle(int rounds = 10) {
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 1000 && g_main_context_pending(nullptr); ++i) gtk_main_iteration();
        g_usleep(30000);
    }
}

// Runs a shell command on the side; the test's own loop keeps going meanwhile.
void RunAside(const std::string& command) {
    const std::string line = "sh -c \"" + command + "\"";
    GError* error = nullptr;
    ASSERT_TRUE(g_spawn_command_line_async(line.c_str(), &error)) << (error ? error->message : "");
}

// Records "<type> <id>" for commands and answers reaching it.
class Recorder : public ILxMessageHandler {
public:
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        CLxCommand* command = dynamic_cast<CLxCommand*>(message);
        if (!command) return false;
        if (type == kLxMsgCommandStatus) {
            command->enabled = true;
            return true;
        }
        m_log.push_back(std::to_string(type) + " " + std::to_string(command->id));
        return true;
    }

private:
    std::vector<std::string>& m_log;
};

TEST(GtkDialogTest, AnAlertAnswersTheButtonTheUserPressed) {
    CLxApplication application(nullptr, CLxString(u"Folian"), CLxString(u"Ovrel"));
    std::vector<std::string> log;
    application.AddHandler(new Recorder(log), true);
    struct Case {
        const char* name;
        LxAlertButtons buttons;
        const char* keys;
        const char* answer;
    };
    const Case cases[] = {
        {"No of Yes, No and Cancel", LxAlertButtons::YesNoCancel, "alt+n", "62 3"},
        {"Yes of Yes, No and Cancel", LxAlertButtons::YesNoCancel, "alt+y", "62 1"},
        {"Escape closes OK and Cancel", LxAlertButtons::OkCancel, "Escape", "62 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The window may be found before it can take the focus; xdotool then stops with an X
        // error, so it tries again until the alert is up.
        RunAside(std::string("for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do "
                             "xdotool search --sync --onlyvisible --name '^Close$' "
                             "windowfocus --sync && break; sleep 0.5; done; "
                             "sleep 0.3; xdotool key ") +
                 c.keys);
        (new CLxAlert(CLxString(u"Close"), 62, CLxString(u"Save changes to Book?"),
                      LxAlertIcon::Warning, c.buttons, &application))
            ->Run();
        Settle();
        EXPECT_EQ(log, (std::vector<std::string>{c.answer}));
    }
}

TEST(GtkDialogTest, AModalDialogKeepsClicksFromItsOwnerUntilItIsGone) {
    CLxApplication application(nullptr, CLxString(u"Folian"), CLxString(u"Ovrel"));
    std::vector<std::string> log;
    LxWindowDesc desc;
    desc.className = "Owner";
    auto* owner = new CLxWindow(desc);
    owner->SetTitle(CLxString(u"Owner"));
    owner->SetBounds({50, 50, 400, 300});
    auto* button = new CLxButton(501, owner);
    owner->AddChild(button);
    button->SetBounds({20, 20, 120, 40});
    owner->AddHandler(new Recorder(log), true);
    owner->Show(true);
    Settle();
    const LxPoint centre = button->ComponentToScreen({60, 20});
    const std::string click = "xdotool mousemove " + std::to_string(centre.x) + " " +
                              std::to_string(centre.y) + " click 1";

    auto* dialog = new CLxModalDialog(CLxModalDialog::DialogDesc({200, 120}), 70, owner);
    dialog->SetTitle(CLxString(u"Dialog"));
    dialog->SetBounds({500, 400, 200, 120});
    dialog->Show(true);
    Settle();
    RunAside(click);
    Settle(30);
    EXPECT_TRUE(log.empty()) << "the owner's button took a click through the modal dialog";
    delete dialog;
    Settle();
    RunAside(click);
    Settle(30);
    EXPECT_EQ(log, (std::vector<std::string>{"7 501"}))
        << "the click lands once the dialog is gone";
    delete owner;
    Settle();
}

}  // namespace
