/** @file ApplicationTest.cpp
 ** The application object: Initialise and the process-wide record, start and end messages
 ** with the run states, posted messages and what happens to them when their target goes. **/
#include <sys/stat.h>

#include "AppTestSupport.h"
#include "CLxCommandLine.h"
#include "CLxLocalStringManager.h"
#include "CLxTypeFactory.h"
#include "ILxApplicationImp.h"
#include "ILxSystemImp.h"
#include "IPrefsImp.h"
#include "LxStringIds.h"

namespace {

// Writes "<name> <type> state <run state>" for every message it sees, and answers nothing.
class StateLogger : public ILxMessageHandler {
public:
    // The application and the log are held by reference and must outlive the logger. The run state
    // is read at delivery time, not at construction, so one logger traced through Run shows each
    // state change.
    StateLogger(CLxApplication& application, Log& log) : m_application(application), m_log(log) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        // The cast makes the enum printable. In the start-to-end test, the states show as the
        // numbers 0, 1, 3 and 4.
        std::string line = std::to_string(type) + " state " +
                           std::to_string(static_cast<int>(m_application.RunState()));
        // Only the command-line message has its argument count appended. The Run test passes three
        // argv entries and expects "args 2".
        if (type == kLxMsgCommandLine && message) {
            auto* commandLine = static_cast<CLxCommandLineMessage*>(message)->CommandLine();
            line += " args " + (commandLine ? std::to_string(commandLine->Count()) : "none");
        }
        // The deletion count is read while this message is still being delivered. "b deleted 1"
        // therefore means only "a" had been freed when "b" arrived.
        if (auto* counted = dynamic_cast<CountedMessage*>(message)) {
            line += " " + counted->name + " deleted " + std::to_string(CountedMessage::deleted);
        }
        m_log.push_back(line);
        // Answering false lets every message go on down the chain, so logging never changes what
        // the other handlers decide.
        return false;
    }

private:
    CLxApplication& m_application;
    Log& m_log;
};

// stat succeeds for any existing path. Here it only checks whether the preferences file has been
// written.
bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Only the first application constructed is recorded as the process-wide one. Making and
// destroying a second one must not replace or clear that record.
TEST_F(AppTest, ConstructionRegistersTheFirstApplicationOnly) {
    auto first = MakeApplication();
    EXPECT_EQ(first.get(), CLxGlobalVars::Get().Application());
    EXPECT_EQ(LxRunState::Initialising, first->RunState());
    EXPECT_EQ(0x4C784564u, first->CreatorCode());  // "LxEd"
    EXPECT_EQ(0x54455854u, first->FileType());     // "TEXT"
    EXPECT_EQ(0, first->Name().Compare(CLxString(u"FolianTest")));
    EXPECT_EQ(0, first->SecondName().Compare(CLxString(u"Ovrel")));
    {
        // The inner scope ends the second application's life, so its destructor has run before the
        // final check.
        auto second = MakeApplication(u"Other");
        EXPECT_EQ(first.get(), CLxGlobalVars::Get().Application());
    }
    // The second one, never registered, left the record alone.
    EXPECT_EQ(first.get(), CLxGlobalVars::Get().Application());
}

// Initialise fills the process-wide record. Ending the application writes the preferences to
// config/<second name>/<name>.conf and clears the record.
TEST_F(AppTest, InitialiseSetsUpTheProcessWideObjectsAndTheEndSavesThem) {
    {
        auto app = MakeApplication();
        EXPECT_FALSE(app->IsInitialised());
        EXPECT_EQ(nullptr, CLxGlobalVars::Get().FirstFactory());
        app->Initialise();
        CLxGlobalVars& globals = CLxGlobalVars::Get();
        EXPECT_TRUE(app->IsInitialised());
        EXPECT_EQ(LxRunState::Initialising, app->RunState());
        EXPECT_NE(nullptr, globals.FirstFactory());  // the core types
        ASSERT_NE(nullptr, globals.System());
        EXPECT_EQ(app->System(), globals.System());
        ASSERT_NE(nullptr, globals.Preferences());
        EXPECT_EQ(app->Preferences(), globals.Preferences());
        ASSERT_NE(nullptr, globals.Strings());
        ASSERT_NE(nullptr, globals.Strings()->GetString(kStrKeyCtrl));
        // While the application lives the file is absent, so the preferences are written only when
        // it ends.
        EXPECT_FALSE(FileExists(m_home.File("config/Ovrel/FolianTest.conf")));
    }
    // The preferences were written under the application's name, the record was deleted.
    EXPECT_TRUE(FileExists(m_home.File("config/Ovrel/FolianTest.conf")));
    EXPECT_EQ(nullptr, CLxGlobalVars::Get().Application());
    EXPECT_EQ(nullptr, CLxGlobalVars::Get().Preferences());
    EXPECT_EQ(nullptr, CLxGlobalVars::Get().FirstFactory());
}

TEST_F(AppTest, InitialiseKeepsPreferencesThatExistAlready) {
    std::unique_ptr<IPrefsImp> prefs = IPrefsImp::Create(CLxString(u"Folian"));
    // LxSetStringPref reports success as 0.
    ASSERT_EQ(0, LxSetStringPref(*prefs, CLxLocalStringManager::kPreferenceName, CLxString(u"de")));
    // The preferences are placed in the record before the application exists. Initialise must then
    // adopt them instead of making its own.
    CLxGlobalVars::Get().SetPreferences(prefs.get());
    {
        auto app = MakeApplication();
        app->Initialise();
        EXPECT_EQ(prefs.get(), app->Preferences());
        // The strings follow the language stored there.
        EXPECT_EQ(CLxLocalStringManager::kGerman, app->Strings()->TableLanguage());
    }
    // Not the application's to delete; it was still asked to store the language back.
    CLxString language;
    // Reading still works after the application is gone, which shows the object was not deleted
    // with it.
    EXPECT_TRUE(LxGetStringPref(*prefs, CLxLocalStringManager::kPreferenceName, &language));
    EXPECT_EQ(0, language.Compare(CLxString(u"de")));
}

TEST_F(AppTest, StartRunAndEndInOrderWithTheirRunStates) {
    auto app = MakeApplication();
    app->AddHandler(new StateLogger(*app, log), true);
    app->Initialise();
    const char* argv[] = {"folian", "/tmp/a.oml", "/tmp/b.oml"};
    // The loop step runs inside the loop, after the posted command-line message. Quit(0) asks the
    // loop to stop, and that 0 comes back as Run's result.
    driver.QueueLoopStep([&] {
        log.push_back("loop step state " + std::to_string(static_cast<int>(app->RunState())));
        app->Platform().Quit(0);
    });
    // The command line is handed over as a unique_ptr, so Run takes ownership of it.
    const int32_t code = app->Run(std::make_unique<CLxCommandLine>(3, argv));
    EXPECT_EQ(0, code);
    const Log expected = {
        "14 state 0",         // start, sent before the loop
        "17 state 1 args 2",  // the command line, posted, delivered by the loop
        "loop step state 1",
        "13 state 1",  // the quit request, seen here before the standard handler takes it
        "9 state 3",   // which rebuilds the menus and, with no window open, grants it
        "15 state 4",  // end, after the loop
    };
    EXPECT_EQ(expected, log);
    EXPECT_EQ(LxRunState::Ended, app->RunState());
}

TEST_F(AppTest, PostedMessagesArriveInOrderAndAreDeletedAfterDelivery) {
    auto app = MakeApplication();
    app->AddHandler(new StateLogger(*app, log), true);
    app->PostMessage(60, new CountedMessage("a"));
    app->PostMessage(61, new CountedMessage("b"));
    // A null message can be posted too. It is delivered with nothing to delete, and the logger
    // writes no name for it.
    app->PostMessage(62, nullptr);
    app->PostMessage(63, new CountedMessage("c"));
    EXPECT_TRUE(log.empty());  // nothing arrives before the loop runs
    EXPECT_TRUE(driver.RunPending());
    // Each message is deleted after its own delivery, not before.
    EXPECT_EQ((Log{"60 state 0 a deleted 0", "61 state 0 b deleted 1", "62 state 0",
                   "63 state 0 c deleted 2"}),
              log);
    // Three deletions for four posts, because the null post had no message to free.
    EXPECT_EQ(3, CountedMessage::deleted);
}

// The message lives on the stack. SendMessage leaves it to the caller, so any deletion by the
// chain would free a stack object.
TEST_F(AppTest, SentMessagesStayTheSenders) {
    auto app = MakeApplication();
    app->AddHandler(new StateLogger(*app, log), true);
    CountedMessage message("sent");
    app->SendMessage(60, &message);
    EXPECT_EQ(0, CountedMessage::deleted);
    EXPECT_EQ((Log{"60 state 0 sent deleted 0"}), log);
}

// Each posted command is queried before it runs. 500 has no status and runs; 501's status disables
// it; 502 has no row at all. After the queue drains, `ran` is 1.
TEST_F(AppTest, PostedCommandsRunThroughTheStatusQuery) {
    auto app = MakeApplication();
    int ran = 0;
    auto* commands = new CLxCommandHandler();
    commands->Add(500, [&](CLxCommand&) { ++ran; });
    commands->Add(
        501, [&](CLxCommand&) { ++ran; }, [](CLxCommand& c) { c.enabled = false; });
    app->AddHandler(commands, true);
    app->PostCommand(500);
    app->PostCommand(501);
    app->PostCommand(502);  // nobody's
    // Posting only queues the commands. Nothing runs until the pending posts are processed.
    EXPECT_EQ(0, ran);
    driver.RunPending();
    EXPECT_EQ(1, ran);
}

// Worked trace: timer 37 fires every 100 and timer 38 every 150. In the first 300 ms that gives
// 37@100, 38@150, 37@200, 37@300 and 38@300. After 37 stops, the next 300 ms add only 38@450 and
// 38@600, for seven lines in all.
TEST_F(AppTest, TimerTicksArriveWithTheTimersIdAsType) {
    auto app = MakeApplication();
    app->AddHandler(new StateLogger(*app, log), true);
    // The third argument becomes the message type of each tick, so the ticks reach the handlers as
    // types 37 and 38.
    app->Platform().StartTimer(0, 100, 37);
    app->Platform().StartTimer(0, 150, 38);
    driver.AdvanceClock(300);
    app->Platform().StopTimer(37);
    driver.AdvanceClock(300);
    EXPECT_EQ((Log{"37 state 0", "38 state 0", "37 state 0", "37 state 0", "38 state 0",
                   "38 state 0", "38 state 0"}),
              log);
}

TEST_F(AppTest, MessagesPostedToATargetThatGoesBeforeDelivery) {
    auto app = MakeApplication();
    TestWindow window(*app, "window", log);
    CLxRef<ILxComponentImp> keptImp;
    {
        // The component's imp is made as a child of the window's imp, so both queue through the
        // same platform.
        TestComponent component("component", log, window.Imp());
        component.AddHandler(new LogHandler("component handler", log), true);
        component.PostMessage(60, new CountedMessage("first"));
        component.PostMessage(61, new CountedMessage("second"));
        window.PostMessage(62, new CountedMessage("to the window"));
        // Retain keeps the imp alive past the component. The component's destructor detaches it
        // rather than freeing it.
        keptImp = CLxRef<ILxComponentImp>::Retain(component.Imp());
    }
    // The component's queued messages were handed back to it and deleted as it went.
    EXPECT_EQ((Log{"component discards", "component discards"}), log);
    // Both queued counted messages were deleted through DiscardMessage during the detach, before
    // the loop ever ran.
    EXPECT_EQ(2, CountedMessage::deleted);

    // One posted to its imp afterwards has nobody to go to: the framework's deleter takes it.
    keptImp->Post(63, new CountedMessage("late"));
    // Posting to the detached imp frees the message at once: the count rises to 3 without running
    // the loop.
    EXPECT_EQ(3, CountedMessage::deleted);

    // The log is cleared so the next check covers only what the loop delivers.
    log.clear();
    EXPECT_TRUE(driver.RunPending());
    // Only the window's message was delivered (bubbling to the application, unhandled).
    EXPECT_EQ(4, CountedMessage::deleted);
    // Nothing is left queued: the component's posts were removed at detach, not merely skipped.
    EXPECT_EQ(0, driver.PendingPosts());
}

// The count is 2 rather than 3 because the posted command 7 is not a CountedMessage. PendingPosts
// being 0 shows the command was removed as well.
TEST_F(AppTest, MessagesStillQueuedWhenTheApplicationGoesAreDeleted) {
    auto app = MakeApplication();
    app->PostMessage(60, new CountedMessage("a"));
    app->PostCommand(7);
    app->PostMessage(61, new CountedMessage("b"));
    app.reset();
    EXPECT_EQ(2, CountedMessage::deleted);
    EXPECT_EQ(0, driver.PendingPosts());
}

TEST_F(AppTest, PlatformEventsReachTheApplicationAsMessages) {
    auto app = MakeApplication();
    struct Seen : ILxMessageHandler {
        bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
            std::string line = std::to_string(type);
            // Each recognised message kind gets its own line shape. The listbox and scroll checks
            // come before the plain command check, so those events get their own lines.
            if (auto* mouse = dynamic_cast<CLxMouseMessage*>(message)) {
                line += " mouse " + std::to_string(mouse->action) + " " +
                        std::to_string(mouse->button) + " " + std::to_string(mouse->point.x) + "," +
                        std::to_string(mouse->point.y) + " m" + std::to_string(mouse->modifiers);
            } else if (auto* key = dynamic_cast<CLxKeyboardMessage*>(message)) {
                line += " key " + std::to_string(key->key) + " char " +
                        std::to_string(key->character) + " m" + std::to_string(key->modifiers);
            } else if (auto* list = dynamic_cast<CLxListboxCommand*>(message)) {
                line += " list " + std::to_string(list->id) + " dbl " +
                        std::to_string(list->doubleClick) + " row " + std::to_string(list->row);
            } else if (auto* scroll = dynamic_cast<CLxScrollbarCommand*>(message)) {
                line += " scroll " + std::to_string(scroll->id) + " " +
                        std::to_string(scroll->action) + " " + std::to_string(scroll->position);
            } else if (auto* command = dynamic_cast<CLxCommand*>(message)) {
                line += " command " + std::to_string(command->id);
            } else if (message) {
                line += " other";
            }
            // Every command but 301 is enabled; 300 also says how its item looks.
            CLxCommand* command = LxCommandOf(type, message);
            // Command 301 is left unanswered on purpose. The final status check shows that an
            // unanswered query reports not handled and leaves enabled cleared.
            if (command && type == kLxMsgCommandStatus && command->id != 301) {
                command->enabled = true;
                if (command->id == 300) {
                    command->marked = true;
                    command->SetText(CLxString(u"Undo Typing"));
                }
                log.push_back(line);
                return true;
            }
            log.push_back(line);
            // Only key messages are claimed, so the key case is the one event reported as handled.
            return type == kLxMsgKey;
        }
        Log log;
    };
    auto* seen = new Seen;
    app->AddHandler(seen, true);

    struct Case {
        const char* name;
        LxPlatformEvent event;
        bool handled;
        std::string line;  // the last line the handler wrote
    };
    // Each event starts with only its type and kind set. The fields of each case are filled in
    // afterwards.
    auto make = [](int16_t type, LxEventKind kind) {
        LxPlatformEvent event;
        event.type = type;
        event.kind = kind;
        return event;
    };
    LxPlatformEvent mouse = make(kLxMsgMouse, LxEventKind::Mouse);
    // The negative y coordinate arrives unchanged, as "12,-3".
    mouse.mouse = {kLxMouseDown, kLxButtonSecondary, {12, -3}, kLxModShift};
    LxPlatformEvent key = make(kLxMsgKey, LxEventKind::Key);
    // The first member is the character: '\r' arrives as char 13.
    key.key = {u'\r', kLxKeyReturn, kLxModControl | kLxModAlt};
    LxPlatformEvent command = make(kLxMsgCommand, LxEventKind::Command);
    command.command.id = 300;
    LxPlatformEvent list = make(kLxMsgCommand, LxEventKind::ListboxCommand);
    list.command.id = 40;
    list.command.doubleClick = 1;
    list.command.row = 6;
    LxPlatformEvent scroll = make(kLxMsgCommand, LxEventKind::ScrollCommand);
    scroll.command.id = 41;
    scroll.command.scrollAction = 3;
    scroll.command.scrollPosition = 250;
    // A timer tick is a plain event whose type is the timer id, so it carries no message and the
    // line is just "37".
    LxPlatformEvent tick = make(37, LxEventKind::Plain);
    // The handler writes nothing for the drag. Its last line is still the tick's "37", which
    // proves the drop never reached the chain.
    LxPlatformEvent drag = make(kLxMsgDrop, LxEventKind::Drag);
    const Case cases[] = {
        {"mouse", mouse, false, "1 mouse 0 2 12,-3 m1"},
        {"key", key, true, "5 key 9 char 13 m18"},
        // A command runs after its query; nobody runs it here, so it was not handled.
        {"command", command, false, "7 command 300"},
        {"list box", list, false, "7 list 40 dbl 1 row 6"},
        {"scroll bar", scroll, false, "7 scroll 41 3 250"},
        {"timer tick", tick, false, "37"},
        {"drag: left to the sink", drag, false, "37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy is needed because HandlePlatformEvent takes the event by non-const reference and
        // may write answers into it.
        LxPlatformEvent event = c.event;
        EXPECT_EQ(c.handled, app->HandlePlatformEvent(event));
        ASSERT_FALSE(seen->log.empty());
        EXPECT_EQ(c.line, seen->log.back());
    }

    // A status query writes the answers back into the record, after clearing what it held.
    LxPlatformEvent status = make(kLxMsgCommandStatus, LxEventKind::Command);
    status.command.id = 300;
    // Checked is set before the call and comes back false. The record is cleared before the
    // handler's answers are copied in, and this handler never sets checked.
    status.command.checked = true;
    EXPECT_TRUE(app->HandlePlatformEvent(status));
    EXPECT_TRUE(status.command.enabled);
    EXPECT_FALSE(status.command.checked);
    EXPECT_TRUE(status.command.marked);
    EXPECT_TRUE(status.command.hasText);
    EXPECT_EQ(0, status.command.text.Compare(CLxString(u"Undo Typing")));
    LxPlatformEvent unanswered = make(kLxMsgCommandStatus, LxEventKind::Command);
    unanswered.command.id = 301;
    unanswered.command.enabled = true;
    // The unanswered query reports false, and the enabled flag set beforehand comes back cleared.
    EXPECT_FALSE(app->HandlePlatformEvent(unanswered));
    EXPECT_FALSE(unanswered.command.enabled);
}

}  // namespace
