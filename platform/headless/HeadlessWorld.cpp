/** @file HeadlessWorld.cpp
 ** The headless backend's shared state: the posted-message queue, timers on the virtual clock,
 ** window activation and script faults. **/
#include "HeadlessWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "CLxHeadlessApplicationImp.h"
#include "CLxHeadlessComponentImp.h"
#include "CLxHeadlessWindowImp.h"

// An application target uses the application's sink, otherwise the component's owner. The result
// is null when the target has neither, and callers then drop the message.
ILxEventSink* HeadlessTarget::Sink() const {
    if (application) return application->Sink();
    return component ? component->Owner() : nullptr;
}

// Matches by application when app is given, otherwise by component pointer, so a call with app set
// never matches a component target.
bool HeadlessTarget::Is(const CLxHeadlessApplicationImp* app,
                        const CLxHeadlessComponentImp* comp) const {
    return app ? application == app : component.Get() == comp;
}

CLxHeadlessWorld& CLxHeadlessWorld::Get() {
    static CLxHeadlessWorld world;
    return world;
}

// Queued posts are drained one by one, each handed back through its sink's DiscardMessage. The
// clock and the timer start order restart at zero, so timer ties break the same way in every test.
// The active pointer is cleared without sending activation events.
void CLxHeadlessWorld::Reset() {
    while (!m_posts.empty()) {
        HeadlessPost post = std::move(m_posts.front());
        m_posts.pop_front();
        if (ILxEventSink* sink = post.target.Sink()) sink->DiscardMessage(post.message);
    }
    m_timers.clear();
    m_now = 0;
    m_timerOrder = 0;
    windows.clear();
    active = nullptr;
    capture = nullptr;
    application = nullptr;
    screen = {0, 0, 1024, 768};
    workArea = {0, 0, 1024, 740};
    cursor = 0;
    pointerShown = true;
    beeps = 0;
    mouse = {};
    colourAnswers.clear();
    alertAnswers.clear();
    alertsShown.clear();
    fileAnswers.clear();
    fileDialogsShown.clear();
    folderAnswers.clear();
    contextMenuAnswers.clear();
    contextMenusShown.clear();
    dragTargets.clear();
    dragsStarted.clear();
    onFailure = nullptr;
    scrap.clear();
    scrapOpen = false;
    formatIds.clear();
    nextFormatId = 0xC000;
    bookFolder.clear();
    bookTitleReader = nullptr;
    loopSteps.clear();
}

// When onFailure is set it decides what a fault does. Otherwise the message is printed and the
// process aborts.
void CLxHeadlessWorld::Fail(const std::string& what) {
    if (onFailure) {
        onFailure(what);
        return;
    }
    // A test that did not script the answer must not hang or go on with a made-up one.
    std::fprintf(stderr, "headless platform: %s\n", what.c_str());
    std::abort();
}

void CLxHeadlessWorld::Post(HeadlessTarget target, int16_t type, CLxMessage* message) {
    m_posts.push_back({std::move(target), type, message});
}

// Returns false only when the queue is empty. A post whose target has no sink is dropped but still
// counts as delivered, so the loop keeps draining.
bool CLxHeadlessWorld::DeliverNextPost() {
    if (m_posts.empty()) return false;
    HeadlessPost post = std::move(m_posts.front());
    m_posts.pop_front();
    ILxEventSink* sink = post.target.Sink();
    if (sink == nullptr) return true;  // its owner went away; the owner discarded it then
    LxPlatformEvent event;
    event.type = post.type;
    event.kind = LxEventKind::Posted;
    event.message = post.message;
    sink->HandlePlatformEvent(event);
    return true;
}

// Kept posts stay in their order. Dropped ones are discarded only after the queue has been
// replaced, so anything a DiscardMessage posts is appended to the new queue.
void CLxHeadlessWorld::DiscardPostsFor(const CLxHeadlessApplicationImp* app,
                                       const CLxHeadlessComponentImp* comp) {
    std::deque<HeadlessPost> kept;
    std::deque<HeadlessPost> dropped;
    for (HeadlessPost& post : m_posts) {
        (post.target.Is(app, comp) ? dropped : kept).push_back(std::move(post));
    }
    m_posts = std::move(kept);
    for (HeadlessPost& post : dropped) {
        if (ILxEventSink* sink = post.target.Sink()) sink->DiscardMessage(post.message);
    }
}

// Starting an id that is already running replaces that target's timer, with a fresh due time and a
// new start order. The first tick comes one interval from now: 250 ms started at 1000 is due at
// 1250.
void CLxHeadlessWorld::StartTimer(HeadlessTarget target, int32_t id, int32_t milliseconds) {
    StopTimer(target.application, target.component.Get(), id);
    HeadlessTimer timer;
    timer.target = std::move(target);
    timer.id = id;
    // A zero interval would tick forever at one instant.
    timer.interval = static_cast<uint64_t>(std::max(milliseconds, 1));
    timer.due = m_now + timer.interval;
    timer.order = m_timerOrder++;
    m_timers.push_back(std::move(timer));
}

void CLxHeadlessWorld::StopTimer(const CLxHeadlessApplicationImp* app,
                                 const CLxHeadlessComponentImp* comp, int32_t id) {
    std::erase_if(m_timers, [&](const HeadlessTimer& timer) {
        return timer.id == id && timer.target.Is(app, comp);
    });
}

void CLxHeadlessWorld::StopTimersFor(const CLxHeadlessApplicationImp* app,
                                     const CLxHeadlessComponentImp* comp) {
    std::erase_if(m_timers, [&](const HeadlessTimer& timer) { return timer.target.Is(app, comp); });
}

// Picks the earliest due timer at or before limit, breaking ties by start order. The clock jumps
// to that due time and the timer is rescheduled one interval later before the handler runs. The
// event type carries the timer id.
bool CLxHeadlessWorld::DeliverNextTick(uint64_t limit) {
    auto next = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->due > limit) continue;
        if (next == m_timers.end() || it->due < next->due ||
            (it->due == next->due && it->order < next->order))
            next = it;
    }
    if (next == m_timers.end()) return false;
    m_now = next->due;
    next->due += next->interval;
    HeadlessTarget target = next->target;  // the tick may stop or restart the timer
    LxPlatformEvent event;
    event.type = static_cast<int16_t>(next->id);
    if (ILxEventSink* sink = target.Sink()) sink->HandlePlatformEvent(event);
    return true;
}

// Activating the active window does nothing and sends no events. Otherwise the old window is
// deactivated before the new one is activated.
void CLxHeadlessWorld::Activate(CLxHeadlessWindowImp* window) {
    if (window == active) return;
    CLxHeadlessWindowImp* previous = active;
    active = window;
    if (previous) {
        LxPlatformEvent event;
        event.type = kLxMsgDeactivated;
        previous->Deliver(event);
    }
    if (window) {
        LxPlatformEvent event;
        event.type = kLxMsgActivated;
        window->Deliver(event);
    }
}

// Owned windows lose their owner link, so their later PlaceRelative calls centre on the work area.
// Clearing active here sends no deactivation event.
void CLxHeadlessWorld::RemoveWindow(CLxHeadlessWindowImp* window) {
    std::erase(windows, window);
    for (CLxHeadlessWindowImp* other : windows) {
        if (other->OwnerWindow() == window) other->ForgetOwnerWindow();
    }
    if (active == window) active = nullptr;
}
