/** @file QuitProtocolTest.cpp
 ** The window list, the quit protocol and closing all windows, and the application's own
 ** commands with their status. **/
#include "AppTestSupport.h"
#include "CLxFile.h"
#include "ILxApplicationImp.h"

namespace {

// A bare listed window whose messages go to its own empty handler chain, enough to sit in a window
// list without a platform window.
struct ListedWindow : CLxListedWindow {
    ILxMessageTarget& WindowTarget() override { return chain; }
    CLxMessageHandlerChain chain;
};

TEST_F(AppTest, WindowListAddsRemovesAndNamesTheFrontWindow) {
    auto app = MakeApplication();
    EXPECT_EQ(0, app->WindowCount());
    EXPECT_EQ(nullptr, app->FrontWindow());
    CLxWindowList& list = app->Windows();
    EXPECT_EQ(app.get(), list.Application());
    ListedWindow a, b, c;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    // Adding a listed window again moves it to the end rather than duplicating it, giving the
    // order a, c, b.
    list.Add(&b);  // again: moves to the end
    EXPECT_EQ(3, list.Count());
    std::vector<CLxListedWindow*> order;
    for (CLxListedWindow* w = list.First(); w; w = w->NextWindow()) order.push_back(w);
    EXPECT_EQ((std::vector<CLxListedWindow*>{&a, &c, &b}), order);
    // With the activated flag clear the front window is the list's first; once the flag is set it
    // is the last, here b.
    EXPECT_EQ(&a, app->FrontWindow());
    app->SetActivatedFlag(true);
    EXPECT_EQ(&b, app->FrontWindow());

    list.Remove(&c);
    ListedWindow stranger;
    list.Remove(&stranger);  // not listed: ignored
    EXPECT_EQ(2, list.Count());
    EXPECT_EQ(&b, a.NextWindow());
    EXPECT_EQ(&a, b.PreviousWindow());
    // A removed window no longer points back at any list.
    EXPECT_EQ(nullptr, c.List());
    {
        ListedWindow shortLived;
        list.Add(&shortLived);
        EXPECT_EQ(&shortLived, app->FrontWindow());
    }
    // A window that goes leaves the list by itself.
    EXPECT_EQ(2, list.Count());
    EXPECT_EQ(&b, app->FrontWindow());
    EXPECT_EQ(&b, list.Last());
}

// Quit asks the front window to close first and then each next one. The activated flag decides
// whether that walk starts at A or at B, and the loop ends with 0 once no window is left.
TEST_F(AppTest, QuitClosesEachWindowInTurnThenEndsTheLoop) {
    struct Case {
        const char* name;
        bool activatedFlag;
        Log closings;
    };
    const Case cases[] = {
        {"first window in front", false, {"A closes", "B closes"}},
        {"last window in front", true, {"B closes", "A closes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh headless platform, so the ended state seen by HasEnded()
        // belongs to this case alone.
        LxUseHeadlessPlatform();
        log.clear();
        auto app = MakeApplication();
        app->SetActivatedFlag(c.activatedFlag);
        TestWindow a(*app, "A", log), b(*app, "B", log);
        // The quit is sent from a step inside the running loop, so the closes happen while RunLoop
        // is running.
        driver.QueueLoopStep([&] { EXPECT_TRUE(app->SendCommand(kLxCmdQuit)); });
        EXPECT_EQ(0, app->RunLoop());
        EXPECT_EQ(c.closings, log);
        EXPECT_EQ(0, app->WindowCount());
        EXPECT_EQ(LxRunState::Quitting, app->RunState());
        EXPECT_TRUE(driver.Application()->HasEnded());
    }
}

// A refused close stops the protocol: B is never asked, the state returns to Running, and RunLoop
// returns kLxHeadlessLoopIdle instead of 0 because the loop ran out of work without being ended.
TEST_F(AppTest, CancelledCloseKeepsTheProgramRunningUntilTheNextQuit) {
    auto app = MakeApplication();
    TestWindow a(*app, "A", log), b(*app, "B", log);
    a.refuseClose = true;  // the user cancels the save prompt
    driver.QueueLoopStep([&] { app->SendCommand(kLxCmdQuit); });
    EXPECT_EQ(kLxHeadlessLoopIdle, app->RunLoop());
    EXPECT_EQ((Log{"A refuses"}), log);
    EXPECT_EQ(LxRunState::Running, app->RunState());
    EXPECT_EQ(2, app->WindowCount());
    EXPECT_FALSE(b.closed);
    EXPECT_FALSE(driver.Application()->HasEnded());

    // With the refusal lifted, a second quit runs the whole protocol again from A.
    a.refuseClose = false;
    driver.QueueLoopStep([&] { app->SendCommand(kLxCmdQuit); });
    EXPECT_EQ(0, app->RunLoop());
    EXPECT_EQ((Log{"A refuses", "A closes", "B closes"}), log);
    EXPECT_TRUE(driver.Application()->HasEnded());
}

TEST_F(AppTest, SystemShutdownFollowsTheSameProtocol) {
    auto app = MakeApplication();
    TestWindow a(*app, "A", log);
    // A system shutdown closes the windows just like Quit and ends the loop with 0.
    driver.QueueLoopStep([&] { driver.Shutdown(); });
    EXPECT_EQ(0, app->RunLoop());
    EXPECT_EQ((Log{"A closes"}), log);
}

TEST_F(AppTest, CloseAllClosesEveryWindowAndTheLastCloseEndsTheProgram) {
    auto app = MakeApplication();
    TestWindow a(*app, "A", log), b(*app, "B", log);
    driver.QueueLoopStep([&] {
        EXPECT_TRUE(app->SendCommand(kLxCmdCloseAll));
        EXPECT_EQ(LxRunState::ClosingAll, app->RunState());
        // Close-all only posts close requests, so no window has closed yet when the command
        // returns.
        EXPECT_TRUE(log.empty());  // the close requests are posted
    });
    EXPECT_EQ(0, app->RunLoop());
    EXPECT_EQ((Log{"A closes", "B closes"}), log);
    // Closing the last window during close-all switches the state to Quitting and ends the loop.
    EXPECT_EQ(LxRunState::Quitting, app->RunState());
    // With no window left, close-all is disabled.
    EXPECT_FALSE(app->SendCommand(kLxCmdCloseAll));
}

// While Running, a window closed on its own makes the application neither quit nor close the rest.
TEST_F(AppTest, ClosingOneWindowWhileRunningLeavesTheOthersOpen) {
    auto app = MakeApplication();
    app->SetRunState(LxRunState::Running);
    TestWindow a(*app, "A", log), b(*app, "B", log);
    driver.CloseBox(b.Window());
    driver.RunPending();
    EXPECT_EQ((Log{"B closes"}), log);
    EXPECT_EQ(1, app->WindowCount());
    EXPECT_EQ(LxRunState::Running, app->RunState());
    EXPECT_FALSE(driver.Application()->HasEnded());
}

// The quit-if-no-window message ends the program only when the window count is 0; `a` leaves the
// list when its block ends.
TEST_F(AppTest, QuitIfNoWindowIsLeft) {
    auto app = MakeApplication();
    {
        TestWindow a(*app, "A", log);
        app->SendMessage(kLxMsgQuitIfNoWindow, nullptr);
        EXPECT_FALSE(driver.Application()->HasEnded());
    }
    app->SendMessage(kLxMsgQuitIfNoWindow, nullptr);
    EXPECT_TRUE(driver.Application()->HasEnded());
}

TEST_F(AppTest, RunStateAfterEachMessageOfTheQuitProtocol) {
    struct Case {
        const char* name;
        LxRunState before;
        bool windowOpen;
        int16_t type;
        LxRunState after;
        bool closeRequested;  // a 26 was posted to the window
        bool ended;           // the platform's loop was told to end
    };
    using S = LxRunState;
    // Worked cases: a close cancelled in either Quitting or ClosingAll falls back to Running. A
    // window closed while Quitting or ClosingAll with another still open posts the next close
    // request. Close-all with no window posts nothing and ends nothing, while the last window
    // closed while Running switches to Quitting and ends the loop.
    const Case cases[] = {
        {"quit request with a window", S::Running, true, kLxMsgQuit, S::Quitting, true, false},
        {"close all with a window", S::Running, true, kLxMsgCloseAll, S::ClosingAll, true, false},
        {"close all without windows", S::Running, false, kLxMsgCloseAll, S::ClosingAll, false,
         false},
        {"close cancelled while quitting", S::Quitting, true, kLxMsgCloseCancelled, S::Running,
         false, false},
        {"close cancelled while closing all", S::ClosingAll, true, kLxMsgCloseCancelled, S::Running,
         false, false},
        {"window closed, another left, running", S::Running, true, kLxMsgWindowClosed, S::Running,
         false, false},
        {"window closed, another left, closing all", S::ClosingAll, true, kLxMsgWindowClosed,
         S::ClosingAll, true, false},
        {"window closed, another left, quitting", S::Quitting, true, kLxMsgWindowClosed,
         S::Quitting, true, false},
        {"last window closed", S::Running, false, kLxMsgWindowClosed, S::Quitting, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LxUseHeadlessPlatform();
        log.clear();
        auto app = MakeApplication();
        std::unique_ptr<TestWindow> window;
        if (c.windowOpen) window = std::make_unique<TestWindow>(*app, "W", log);
        app->SetRunState(c.before);
        // With a window open the quit message is answered with mayQuit false, because the windows
        // have to be closed first.
        if (c.type == kLxMsgQuit) {
            CLxQuitMessage quit;
            EXPECT_TRUE(app->SendMessage(c.type, &quit));
            EXPECT_FALSE(quit.mayQuit);
        } else {
            EXPECT_TRUE(app->SendMessage(c.type, nullptr));
        }
        EXPECT_EQ(c.after, app->RunState());
        // A close request shows up as exactly one pending post; no other case may leave anything
        // queued.
        EXPECT_EQ(c.closeRequested ? 1u : 0u, driver.PendingPosts());
        EXPECT_EQ(c.ended, driver.Application()->HasEnded());
    }
}

// A recent-files list in memory.
class MemoryRecentFiles : public ILxRecentFiles {
public:
    // Test double that keeps paths in a vector with the newest first.
    explicit MemoryRecentFiles(std::vector<std::string> paths) : paths(std::move(paths)) {}
    int32_t Count() const override { return static_cast<int32_t>(paths.size()); }
    std::string PathAt(int32_t index) const override { return paths[index]; }
    CLxString NameAt(int32_t index) const override {
        return CLxString::FromNarrow(paths[index].c_str());
    }
    void RemoveAt(int32_t index) override { paths.erase(paths.begin() + index); }
    void Clear() override { paths.clear(); }
    void Load() override {}
    // Only counts saves, so a test can see whether and how often the list was written.
    void Save() override { ++saves; }
    // Puts the path first without looking for an earlier copy of it.
    void Add(const std::string& path) override { paths.insert(paths.begin(), path); }
    std::vector<std::string> paths;
    int saves = 0;
};

struct MenuCounter : ILxApplicationMenu {
    explicit MenuCounter(int& rebuilds) : rebuilds(rebuilds) {}
    void Rebuild() override { ++rebuilds; }
    int& rebuilds;
};

TEST_F(AppTest, StatusOfTheApplicationsCommands) {
    struct Case {
        const char* name;
        int32_t id;
        int windows;
        int modalDialogs;
        int recentFiles;
        bool enabled;
    };
    // Quit and its alternative are disabled while the modal dialog count is above 0. Close-all
    // needs a window, and the recent-files menu and Clear need at least one entry. A single
    // recent-file item, index 4 here, is enabled even with an empty list.
    const Case cases[] = {
        {"quit", kLxCmdQuit, 0, 0, 0, true},
        {"quit under a modal dialog", kLxCmdQuit, 1, 1, 0, false},
        {"other quit", kLxCmdQuitAlt, 0, 0, 0, true},
        {"other quit under a modal dialog", kLxCmdQuitAlt, 0, 2, 0, false},
        {"close all without windows", kLxCmdCloseAll, 0, 0, 0, false},
        {"close all with a window", kLxCmdCloseAll, 1, 0, 0, true},
        {"recent files menu, empty", kLxCmdRecentFiles, 0, 0, 0, false},
        {"recent files menu", kLxCmdRecentFiles, 0, 0, 2, true},
        {"a recent file", kLxCmdRecentFirst + 4, 0, 0, 0, true},
        {"clear recent files, empty", kLxCmdClearRecent, 0, 0, 0, false},
        {"clear recent files", kLxCmdClearRecent, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = MakeApplication();
        std::vector<std::unique_ptr<TestWindow>> windows;
        for (int i = 0; i < c.windows; ++i) {
            windows.push_back(std::make_unique<TestWindow>(*app, "W", log));
        }
        // Raises the modal dialog count directly, with no dialog window behind it.
        for (int i = 0; i < c.modalDialogs; ++i) CLxGlobalVars::Get().EnterModalDialog();
        app->SetRecentFiles(std::make_unique<MemoryRecentFiles>(
            std::vector<std::string>(c.recentFiles, "/nowhere/x.oml")));
        CLxCommand query(c.id);
        EXPECT_TRUE(app->SendMessage(kLxMsgCommandStatus, &query));
        EXPECT_EQ(c.enabled, query.enabled);
        windows.clear();
    }
}

// Recent-file commands are kLxCmdRecentFirst plus the list index. Index 1 is here.oml, which
// exists, so it is opened and stays listed. Index 0 is gone.oml, which is missing, so it is
// removed. Index 7 lies past the list, so nothing happens, yet the command is still handled.
TEST_F(AppTest, RecentFileCommandsOpenOrForgetTheirFile) {
    TempFolder folder;
    ASSERT_TRUE(folder.Write("here.oml", "text"));
    auto app = MakeApplication();
    int rebuilds = 0;
    app->SetMenu(std::make_unique<MenuCounter>(rebuilds));
    auto recent = std::make_unique<MemoryRecentFiles>(
        std::vector<std::string>{folder.File("gone.oml"), folder.File("here.oml")});
    MemoryRecentFiles* list = recent.get();
    app->SetRecentFiles(std::move(recent));
    Log opened;
    struct Opener : ILxMessageHandler {
        explicit Opener(Log& opened) : opened(opened) {}
        bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
            if (type != kLxMsgOpenFile) return false;
            // The type check above makes the cast to the file message valid; a message without a
            // file logs "none".
            auto* file = static_cast<CLxFileMessage*>(message)->File();
            opened.push_back(file ? file->Name() : "none");
            return true;
        }
        Log& opened;
    };
    app->AddHandler(new Opener(opened), true);

    EXPECT_TRUE(app->SendCommand(kLxCmdRecentFirst + 1));  // here.oml exists: opened
    EXPECT_EQ((Log{"here.oml"}), opened);
    EXPECT_EQ(2, list->Count());
    EXPECT_TRUE(app->SendCommand(kLxCmdRecentFirst));  // gone.oml does not: forgotten
    EXPECT_EQ(1, list->Count());
    EXPECT_EQ(folder.File("here.oml"), list->PathAt(0));
    EXPECT_TRUE(app->SendCommand(kLxCmdRecentFirst + 7));  // past the list: nothing
    EXPECT_EQ((Log{"here.oml"}), opened);

    EXPECT_TRUE(app->SendCommand(kLxCmdClearRecent));
    EXPECT_EQ(0, list->Count());
    EXPECT_EQ(1, rebuilds);  // the menus were told
    // Once the list is empty, Clear is disabled, so the command is refused.
    EXPECT_FALSE(app->SendCommand(kLxCmdClearRecent));
}

// The list is saved when the application is destroyed, but only if Initialise was called. `saves`
// is shared by both passes, so it must read 0 after the first pass and 1 after the second.
TEST_F(AppTest, RecentFilesAreSavedOnlyByAnInitialisedApplication) {
    int saves = 0;
    for (bool initialise : {false, true}) {
        SCOPED_TRACE(initialise ? "initialised" : "not initialised");
        auto app = MakeApplication();
        if (initialise) app->Initialise();
        struct Counting : MemoryRecentFiles {
            explicit Counting(int& saves) : MemoryRecentFiles({}), counter(saves) {}
            // Counts into the caller's variable so the count survives the list, which is destroyed
            // along with the application.
            void Save() override { ++counter; }
            int& counter;
        };
        app->SetRecentFiles(std::make_unique<Counting>(saves));
        app.reset();
        EXPECT_EQ(initialise ? 1 : 0, saves);
    }
}

}  // namespace
