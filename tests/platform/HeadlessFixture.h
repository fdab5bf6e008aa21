/** @file HeadlessFixture.h
 ** Helpers of the headless backend's tests: a sink that records what reaches it and answers
 ** as told, a stand-in for posted messages, and a fixture on a fresh headless screen. **/
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ILxAlertImp.h"
#include "ILxApplicationImp.h"
#include "ILxContextMenuImp.h"
#include "ILxDragImp.h"
#include "ILxFileDialogImp.h"
#include "ILxMenuBarImp.h"
#include "ILxScrapImp.h"
#include "ILxToolbarImp.h"
#include "ILxWindowImp.h"
#include "LxHeadlessPlatform.h"

// What tests post: the platform only carries CLxMessage pointers, so any object does.
struct TestMessage {
    // Each destruction adds to deleted, so a test can count how many posted messages were freed.
    explicit TestMessage(std::string name) : name(std::move(name)) {}
    ~TestMessage() { ++deleted; }
    std::string name;
    // One counter shared by all messages; SetUp resets it to zero for each test.
    static inline int deleted = 0;
};

inline CLxMessage* AsMessage(TestMessage* message) {
    // The cast only relabels the pointer. Each receiver casts it back to TestMessage before
    // reading or deleting it, as the sink and the orphan deleter do.
    return reinterpret_cast<CLxMessage*>(message);
}

// Records every event as one line in a log shared by all sinks of a test, e.g. "app: 7 cmd 12"
// or "field: 5 key 9 char 13".
class RecordingSink : public ILxEventSink {
public:
    // The log is held by reference and must outlive the sink. The fixture's log member serves
    // every sink of a test.
    RecordingSink(std::string name, std::vector<std::string>& log)
        : name(std::move(name)), m_log(log) {}

    bool HandlePlatformEvent(LxPlatformEvent& event) override {
        std::string line = name + ": " + std::to_string(event.type);
        switch (event.kind) {
            case LxEventKind::Plain:
                break;
            case LxEventKind::Mouse:
                line += " mouse " + std::to_string(event.mouse.action) + " b" +
                        std::to_string(event.mouse.button) + " " +
                        std::to_string(event.mouse.point.x) + "," +
                        std::to_string(event.mouse.point.y) + " m" +
                        std::to_string(event.mouse.modifiers);
                break;
            case LxEventKind::Key:
                line += " key " + std::to_string(event.key.key) + " char " +
                        std::to_string(event.key.character) + " m" +
                        std::to_string(event.key.modifiers);
                break;
            case LxEventKind::Command:
                line += " cmd " + std::to_string(event.command.id);
                break;
            case LxEventKind::ListboxCommand:
                line += " list " + std::to_string(event.command.id) + " dbl " +
                        std::to_string(event.command.doubleClick) + " row " +
                        std::to_string(event.command.row);
                break;
            case LxEventKind::ScrollCommand:
                line += " scroll " + std::to_string(event.command.id) + " " +
                        std::to_string(event.command.scrollAction) + " " +
                        std::to_string(event.command.scrollPosition);
                break;
            // onDrag runs first and can inspect the event; then dropEffect overwrites the event's
            // drop effect unconditionally.
            case LxEventKind::Drag:
                line += " drag files " + std::to_string(event.drag->FileCount());
                if (onDrag) onDrag(event);
                event.dropEffect = dropEffect;
                break;
            // A posted message is logged, passed to onPosted, then deleted here. It always reports
            // handled, skipping onEvent and handles.
            case LxEventKind::Posted: {
                auto* message = reinterpret_cast<TestMessage*>(event.message);
                line += " posted " + message->name;
                m_log.push_back(line);
                if (onPosted) onPosted(*message);
                delete message;
                return true;
            }
            case LxEventKind::Quit:
                line += " quit";
                // The quit answer comes from mayQuit; the event is still logged below.
                event.mayQuit = mayQuit;
                break;
            case LxEventKind::Paint:
                line += " paint";
                break;
        }
        // Status queries are answered from status and not logged. An unknown id returns false and
        // leaves the event's fields untouched. Text is set only when a non-empty text is
        // configured.
        if (event.kind == LxEventKind::Command && event.type == kLxMsgCommandStatus) {
            auto it = status.find(event.command.id);
            if (it == status.end()) return false;  // no handler knows the command
            event.command.enabled = it->second.enabled;
            event.command.checked = it->second.checked;
            if (!it->second.text.empty()) {
                event.command.hasText = true;
                event.command.text = CLxString(it->second.text.c_str());
            }
            return true;
        }
        // Every other event is logged, then passed to onEvent. It counts as handled only if its
        // type is in handles.
        m_log.push_back(line);
        if (onEvent) onEvent(event);
        return handles.count(event.type) != 0;
    }

    // Messages the platform drops arrive here. They are logged as discarded and deleted by this
    // sink.
    void DiscardMessage(CLxMessage* message) override {
        auto* test = reinterpret_cast<TestMessage*>(message);
        m_log.push_back(name + ": discarded " + test->name);
        delete test;
    }

    struct Status {
        bool enabled = true;
        bool checked = false;
        std::u16string text;
    };

    std::string name;
    std::map<int32_t, Status> status;  // answers to status queries (type 8)
    std::set<int16_t> handles;         // types reported handled
    // By default a sink refuses to quit and accepts no drop.
    bool mayQuit = false;
    int32_t dropEffect = kLxDropNone;
    std::function<void(TestMessage&)> onPosted;
    std::function<void(LxPlatformEvent&)> onEvent;
    std::function<void(LxPlatformEvent&)> onDrag;

private:
    std::vector<std::string>& m_log;
};

// Every test starts on a fresh headless screen; a script fault fails the test with its text.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The headless platform is installed first, so each test starts on a fresh screen.
        // Messages that no sink takes are cast back and deleted, and the deletion count restarts
        // at zero.
        LxUseHeadlessPlatform();
        LxSetOrphanMessageDeleter(
            [](CLxMessage* message) { delete reinterpret_cast<TestMessage*>(message); });
        TestMessage::deleted = 0;
        // Faults are collected rather than failing at once; TearDown reports their count and the
        // first one.
        driver.OnScriptFault([this](const std::string& what) { faults.push_back(what); });
    }
    void TearDown() override {
        // The test fails after the fact if any script fault arrived, naming the count and the
        // first text.
        EXPECT_TRUE(faults.empty()) << "script faults: " << faults.size()
                                    << ", first: " << (faults.empty() ? "" : faults.front());
    }

    // A hidden window of 400 x 300 at (100, 100) for `sink`; the log starts empty after it.
    CLxRef<ILxWindowImp> MakeWindow(RecordingSink& sink, ILxWindowImp* owner = nullptr) {
        LxWindowDesc desc;
        // Every test window is created with the same class name.
        desc.className = "Test Window";
        CLxRef<ILxWindowImp> window = ILxWindowImp::Create(desc, &sink, owner);
        window->SetBounds({100, 100, 400, 300});
        // The log is cleared after creation and placement, so events from setting up the window do
        // not appear in the test's checks.
        log.clear();
        return window;
    }

    CLxRef<ILxComponentImp> MakeControl(int32_t kind, int32_t id, RecordingSink& sink,
                                        ILxComponentImp* parent) {
        // A thin pass-through; kind, id and parent go to the platform unchanged, with the sink as
        // receiver.
        return ILxComponentImp::Create(kind, id, &sink, parent);
    }

    // The fault handler is attached to the driver in SetUp, so faults from its scripts reach
    // faults.
    CLxHeadlessDriver driver;
    // One log for all sinks of a test, in the order the events arrived.
    std::vector<std::string> log;
    std::vector<std::string> faults;
};
