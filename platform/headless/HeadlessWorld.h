/** @file HeadlessWorld.h
 ** The state the headless backend's objects share: the virtual clock, the posted-message
 ** queue, timers, the windows and their order, the clipboard, and the scripted answers. **/
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CLxColor.h"
#include "CLxHeadlessComponentImp.h"
#include "CLxRef.h"
#include "ILxAlertImp.h"
#include "ILxEventSink.h"
#include "ILxFileDialogImp.h"
#include "LxGeometry.h"

class CLxHeadlessApplicationImp;
class CLxHeadlessWindowImp;

// Who a posted message or a timer tick goes to: the application, or one component.
struct HeadlessTarget {
    CLxHeadlessApplicationImp* application = nullptr;
    CLxRef<CLxHeadlessComponentImp> component;
    ILxEventSink* Sink() const;
    bool Is(const CLxHeadlessApplicationImp* app, const CLxHeadlessComponentImp* comp) const;
};

struct HeadlessPost {
    HeadlessTarget target;
    int16_t type = 0;
    CLxMessage* message = nullptr;
};

struct HeadlessTimer {
    HeadlessTarget target;
    int32_t id = 0;
    uint64_t interval = 1;
    uint64_t due = 0;
    uint64_t order = 0;  // ticks due at one instant go in the order the timers started
};

// Data in several formats, as the clipboard and drags hold it.
using HeadlessFlavours = std::map<uint32_t, std::vector<uint8_t>>;

// An alert, file dialog or context menu the program showed.
struct HeadlessAlertShown {
    LxAlertRequest request;
    LxAlertAnswer answer = LxAlertAnswer::Cancel;
};

struct HeadlessDragStarted {
    HeadlessFlavours flavours;
    int32_t allowedEffects = 0;
    int32_t effect = 0;
};

class CLxHeadlessWorld {
public:
    static CLxHeadlessWorld& Get();
    // Back to a fresh screen: clock 0, nothing queued, nothing scripted, empty clipboard.
    // Queued messages are discarded through their owners when those are still attached.
    void Reset();

    // Reports a script fault (an alert with no answer, a menu choice that is not there).
    void Fail(const std::string& what);

    // Posted messages, first posted first delivered.
    void Post(HeadlessTarget target, int16_t type, CLxMessage* message);
    bool DeliverNextPost();
    void DiscardPostsFor(const CLxHeadlessApplicationImp* app, const CLxHeadlessComponentImp* comp);
    size_t PendingPosts() const { return m_posts.size(); }

    // Timers on the virtual clock.
    void StartTimer(HeadlessTarget target, int32_t id, int32_t milliseconds);
    void StopTimer(const CLxHeadlessApplicationImp* app, const CLxHeadlessComponentImp* comp,
                   int32_t id);
    void StopTimersFor(const CLxHeadlessApplicationImp* app, const CLxHeadlessComponentImp* comp);
    // Delivers the earliest tick due at or before `limit`, moving the clock to it.
    bool DeliverNextTick(uint64_t limit);
    size_t TimerCount() const { return m_timers.size(); }
    uint64_t Now() const { return m_now; }
    void SetNow(uint64_t now) { m_now = now; }

    // Windows in front-to-back order, and the active one.
    std::vector<CLxHeadlessWindowImp*> windows;
    CLxHeadlessWindowImp* active = nullptr;
    void Activate(CLxHeadlessWindowImp* window);
    void RemoveWindow(CLxHeadlessWindowImp* window);
    CLxHeadlessComponentImp* capture = nullptr;
    CLxHeadlessApplicationImp* application = nullptr;

    LxRect screen{0, 0, 1024, 768};
    LxRect workArea{0, 0, 1024, 740};
    int32_t cursor = 0;
    bool pointerShown = true;
    int beeps = 0;
    LxPoint mouse;  // where the last injected mouse event was, on the screen

    // Scripted answers and what was shown.
    std::deque<LxAlertAnswer> alertAnswers;
    std::vector<HeadlessAlertShown> alertsShown;
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<LxFileDialogRequest> fileDialogsShown;
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<CLxColor>> colourAnswers;
    std::deque<int32_t> contextMenuAnswers;
    std::vector<std::vector<int32_t>> contextMenusShown;  // the commands of each menu shown
    // Where the next drags this program starts are dropped (null: cancelled).
    std::deque<CLxRef<CLxHeadlessComponentImp>> dragTargets;
    std::vector<HeadlessDragStarted> dragsStarted;
    std::function<void(const std::string&)> onFailure;

    // The clipboard.
    HeadlessFlavours scrap;
    bool scrapOpen = false;
    std::map<std::u16string, uint32_t> formatIds;
    uint32_t nextFormatId = 0xC000;

    // The per-user book installation folder; empty means unset.
    std::string bookFolder;
    std::function<bool(const std::string& path, CLxString* title)> bookTitleReader;

    // Steps the loop runs, one each time it runs out of posted messages.
    std::deque<std::function<void()>> loopSteps;

private:
    CLxHeadlessWorld() = default;

    std::deque<HeadlessPost> m_posts;
    std::vector<HeadlessTimer> m_timers;
    uint64_t m_now = 0;
    uint64_t m_timerOrder = 0;
};
