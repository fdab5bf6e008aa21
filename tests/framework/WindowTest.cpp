/** @file WindowTest.cpp
 ** Windows with the application: the window list, bubbling to the application, status
 ** updates on type 9, the close box and the Close command, and the quit protocol. **/
#include <memory>
#include <string>
#include <vector>

#include "CLxApplication.h"
#include "CLxButton.h"
#include "CLxGlobalVars.h"
#include "CLxPanel.h"
#include "CLxWindow.h"
#include "ComponentFixture.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

namespace {

using Log = std::vector<std::string>;

// A window that says when it goes.
class LoggedWindow : public CLxWindow {
public:
    // The ASCII name is widened character by character into UTF-16 for the title; the window is
    // placed at (50, 50) with size 300 by 200 and shown.
    LoggedWindow(std::string name, Log& log)
        : CLxWindow(Desc()), m_name(std::move(name)), m_log(log) {
        SetTitle(CLxString(std::u16string(m_name.begin(), m_name.end()).c_str()));
        SetBounds({50, 50, 300, 200});
        Show(true);
    }
    // Logging from the destructor lets the tests see where each deletion falls relative to the
    // application's messages.
    ~LoggedWindow() override { m_log.push_back(m_name + " deleted"); }

private:
    // Static so that it can build the description for the base-class initialiser before any member
    // exists.
    static LxWindowDesc Desc() {
        LxWindowDesc desc;
        desc.className = "Test Window";
        return desc;
    }
    std::string m_name;
    Log& m_log;
};

// Logs the application's window messages and answers commands as told.
class AppRecorder : public RecordingHandler {
public:
    explicit AppRecorder(Log& log) : m_log(log) {}
    // Logs only window-closed and close-cancelled types as "app" and the number, then hands every
    // message to RecordingHandler so that status answers and command recording still happen.
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override {
        if (type == kLxMsgWindowClosed || type == kLxMsgCloseCancelled)
            m_log.push_back("app " + std::to_string(type));
        return RecordingHandler::HandleMessage(type, message, rest);
    }

private:
    Log& m_log;
};

class WindowTest : public ::testing::Test {
protected:
    // The home and config paths point into the temporary folder before the application is created,
    // so nothing is written to the real home.
    void SetUp() override {
        ASSERT_TRUE(m_home.Made());
        m_environment.Set("HOME", m_home.Path());
        m_environment.Set("XDG_CONFIG_HOME", m_home.File("config"));
        LxUseHeadlessPlatform();
        LxInstallMessageDeleter();
        // Script faults are collected instead of failing at once; TearDown reports the first of
        // them.
        driver.OnScriptFault([this](const std::string& what) { faults.push_back(what); });
        app = std::make_unique<CLxApplication>(nullptr, CLxString(u"FolianTest"),
                                               CLxString(u"Ovrel"));
        ASSERT_EQ(CLxGlobalVars::Get().Application(), app.get());
        // A raw pointer is kept so that tests can set status answers and read recorder->ran.
        recorder = new AppRecorder(log);
        app->AddHandler(recorder, true);
    }
    void TearDown() override {
        // The application is destroyed before faults are checked, so faults raised while it shuts
        // down are counted too.
        app.reset();
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    }

    TempFolder m_home;
    ScopedEnvironment m_environment;
    CLxHeadlessDriver driver;
    std::unique_ptr<CLxApplication> app;
    AppRecorder* recorder = nullptr;
    Log log;
    std::vector<std::string> faults;
};

TEST_F(WindowTest, WindowsJoinTheApplicationsListAndLeaveItWhenDeleted) {
    auto* a = new LoggedWindow("A", log);
    auto* b = new LoggedWindow("B", log);
    EXPECT_EQ(app->WindowCount(), 2);
    // The comparison goes through CLxListedWindow, the type FrontWindow returns, so a is cast to
    // that base first.
    EXPECT_EQ(app->FrontWindow(), static_cast<CLxListedWindow*>(a));
    EXPECT_EQ(&app->FrontWindow()->WindowTarget(), static_cast<ILxMessageTarget*>(a));
    EXPECT_EQ(a->Application(), app.get());
    EXPECT_EQ(a->Window(), a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_FALSE(a->CanBePlaced());
    delete a;
    EXPECT_EQ(app->WindowCount(), 1);
    EXPECT_EQ(app->FrontWindow(), static_cast<CLxListedWindow*>(b));
    delete b;
    EXPECT_EQ(app->WindowCount(), 0);
    EXPECT_EQ(log, Log({"A deleted", "B deleted"}));
}

TEST_F(WindowTest, CommandsNobodyInTheWindowAnswersBubbleToTheApplication) {
    auto* window = new LoggedWindow("A", log);
    auto* panel = new CLxPanel(0, window);
    window->AddChild(panel);
    auto* button = new CLxButton(500, panel);
    panel->AddChild(button);
    // No window, panel or button answers command 500, so the click's command bubbles to the
    // application, where the recorder enables and runs it.
    recorder->status[500] = {true, false};
    EXPECT_TRUE(driver.Click(button->Imp()));
    EXPECT_EQ(recorder->ran, std::vector<int32_t>({500}));
    delete window;
}

TEST_F(WindowTest, TypeNineAtTheApplicationUpdatesTheControlsOfEveryWindow) {
    auto* a = new LoggedWindow("A", log);
    auto* b = new LoggedWindow("B", log);
    auto* known = new CLxButton(600, a);
    auto* unknown = new CLxButton(601, b);
    a->AddChild(known);
    b->AddChild(unknown);
    known->Enable(false);
    recorder->status[600] = {true, false};
    // Sent to the application, the status update reaches every window: 600 is answered and enabled
    // again, while 601 has no answer and is disabled.
    app->SendMessage(kLxMsgMenusChanged, nullptr);
    EXPECT_TRUE(known->IsEnabled());
    EXPECT_FALSE(unknown->IsEnabled());

    // Sent by a control to itself, 9 reaches the application and so every window.
    recorder->status[601] = {true, false};
    // Once 601 has an answer, the same message sent by a control to itself reaches the application
    // and so reaches B's button too.
    known->SendMessage(kLxMsgMenusChanged, nullptr);
    EXPECT_TRUE(unknown->IsEnabled());

    // A window that went no longer hears it.
    delete b;
    recorder->status.erase(600);
    app->SendMessage(kLxMsgMenusChanged, nullptr);
    // Without its answer, 600 is disabled again; B was deleted before this update, so it is not
    // reached.
    EXPECT_FALSE(known->IsEnabled());
    delete a;
}

TEST_F(WindowTest, TheCloseBoxDeletesTheWindowAndThenReportsToTheApplication) {
    auto* a = new LoggedWindow("A", log);
    auto* b = new LoggedWindow("B", log);
    // The imp is retained so that it outlives A's deletion by the close box and can be checked as
    // hidden afterwards.
    CLxRef<ILxWindowImp> imp = CLxRef<ILxWindowImp>::Retain(a->WindowImp());
    driver.CloseBox(imp.Get());
    // The deletion is logged before the application's message, so the application hears of the
    // close only after the window is gone.
    EXPECT_EQ(log, Log({"A deleted", "app 28"}));
    EXPECT_EQ(app->WindowCount(), 1);
    EXPECT_FALSE(CLxHeadlessDriver::Headless(imp.Get())->IsShown());
    // This fixture never sets a run state, and closing a window leaves it unchanged.
    EXPECT_EQ(app->RunState(), LxRunState::Initialising);
    delete b;
}

TEST_F(WindowTest, TheCloseCommandOfAButtonInsideTheWindowClosesItAfterTheClick) {
    auto* window = new LoggedWindow("A", log);
    auto* panel = new CLxPanel(0, window);
    window->AddChild(panel);
    // The window itself answers this button's command: the button is enabled after UpdateStatus
    // although the recorder has no status for it, and recorder->ran stays empty.
    auto* close = new CLxButton(13, panel);
    panel->AddChild(close);
    auto* keep = new LoggedWindow("B", log);
    // The window answers Close itself; the deletion waits until the click has been delivered.
    window->UpdateStatus();
    EXPECT_TRUE(close->IsEnabled());
    // Retained so that the button's imp outlives the window, which is deleted while the click is
    // delivered.
    CLxRef<ILxComponentImp> imp = CLxRef<ILxComponentImp>::Retain(close->Imp());
    EXPECT_TRUE(driver.Click(imp.Get()));
    EXPECT_EQ(log, Log({"A deleted", "app 28"}));
    EXPECT_EQ(app->WindowCount(), 1);
    EXPECT_TRUE(recorder->ran.empty());
    delete keep;
}

TEST_F(WindowTest, ARefusedCloseIsPassedOnToTheApplication) {
    class Refusing : public ILxMessageHandler {
    public:
        explicit Refusing(CLxWindow& window) : m_window(window) {}
        // Answers the close box by sending close-cancelled to the window, which passes it on to
        // the application; the window is not deleted.
        bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
            if (type != kLxMsgCloseBox) return false;
            m_window.SendMessage(kLxMsgCloseCancelled, nullptr);
            return true;
        }

    private:
        CLxWindow& m_window;
    };
    auto* window = new LoggedWindow("A", log);
    window->AddHandler(new Refusing(*window), true);
    // With a quit under way, the refused close puts the application back to Running.
    app->SetRunState(LxRunState::Quitting);
    driver.CloseBox(window->WindowImp());
    EXPECT_EQ(log, Log({"app 29"}));
    EXPECT_EQ(app->WindowCount(), 1);
    EXPECT_EQ(app->RunState(), LxRunState::Running);
    delete window;
}

TEST_F(WindowTest, QuitClosesBothWindowsInTurnThenEndsTheLoop) {
    // No pointers are kept; the quit deletes both windows.
    new LoggedWindow("A", log);
    new LoggedWindow("B", log);
    // The queued step runs inside RunLoop; the quit closes A and then B, each deletion followed by
    // the application's message, and the loop then returns 0.
    driver.QueueLoopStep([&] { EXPECT_TRUE(app->SendCommand(kLxCmdQuit)); });
    EXPECT_EQ(app->RunLoop(), 0);
    EXPECT_EQ(log, Log({"A deleted", "app 28", "B deleted", "app 28"}));
    EXPECT_EQ(app->WindowCount(), 0);
    EXPECT_TRUE(driver.Application()->HasEnded());
}

TEST_F(WindowTest, ADisplayChangeMovesTheWindowBackInsideTheWorkArea) {
    auto* window = new LoggedWindow("A", log);
    window->SetBounds({700, 500, 300, 200});
    // The display shrinks to 800 by 600 while the window reaches x 1000; it must be moved back
    // inside without losing its 300 width.
    driver.ChangeDisplay({0, 0, 800, 600});
    const LxRect outer = window->OuterBounds();
    EXPECT_LE(outer.Right(), 800);
    EXPECT_LE(outer.Bottom(), 600);
    EXPECT_EQ(outer.width, 300);
    delete window;
}

// Gives its one child the whole of the container.
class FillLayout : public ILxLayout {
public:
    // Keeps only the latest component; the int pointer argument is ignored.
    void AddComponent(CLxComponent* component, const int32_t*) override { m_child = component; }
    void RemoveComponent(CLxComponent* component) override {
        if (component == m_child) m_child = nullptr;
    }
    void LayoutContainer(CLxContainer& container) override {
        // Gives the child the container's full size at the origin of its client area.
        if (m_child) m_child->SetBounds({0, 0, container.Size().width, container.Size().height});
    }
    LxSize MinimumSize(CLxContainer&) override { return {}; }
    LxSize PreferredSize(CLxContainer&) override { return {}; }
    // Minimum and preferred sizes are empty and the maximum is unbounded, so the layout never
    // limits the window's size.
    LxSize MaximumSize(CLxContainer&) override { return {kLxUnbounded, kLxUnbounded}; }

private:
    CLxComponent* m_child = nullptr;
};

TEST_F(WindowTest, AWindowLaysItsChildrenOutInItsClientArea) {
    auto* window = new LoggedWindow("A", log);
    window->SetLayout(std::make_unique<FillLayout>());
    auto* panel = new CLxPanel(0, window);
    window->AddChild(panel);
    // The bounds are set after the panel is added; the panel is expected to match the client area
    // right after this call.
    window->SetBounds({40, 30, 500, 400});
    const LxRect client = window->ClientBounds();
    EXPECT_EQ(window->OuterBounds(), (LxRect{40, 30, 500, 400}));
    EXPECT_LT(client.height, 400);  // below the title bar
    // A window's Size is its client size, not its outer size.
    EXPECT_EQ(window->Size(), client.Size());
    EXPECT_EQ(panel->Bounds(), (LxRect{0, 0, client.width, client.height}));
    // The user makes it smaller: laid out again.
    driver.ResizeWindow(window->WindowImp(), {300, 200});
    EXPECT_EQ(panel->Bounds().Size(), window->ClientBounds().Size());
    EXPECT_EQ(panel->Bounds().width, 300);
    delete window;
}

TEST_F(WindowTest, TitleAndVisibilityGoToTheNativeWindow) {
    LxWindowDesc desc;
    desc.className = "Plain";
    // A plain window is not shown when created, unlike LoggedWindow.
    auto* window = new CLxWindow(desc);
    EXPECT_FALSE(window->IsShown());
    window->SetTitle(CLxString(u"Book Information"));
    EXPECT_EQ(std::u16string(window->Title().Text()), u"Book Information");
    window->ShowAndActivate();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(driver.ActiveWindow(), CLxHeadlessDriver::Headless(window->WindowImp()));
    window->Show(false);
    EXPECT_FALSE(window->IsShown());
    delete window;
}

}  // namespace
