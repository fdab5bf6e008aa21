/** @file CLxHeadlessApplicationImp.cpp
 ** The headless application's loop, quit request, timers and posts. **/
#include "CLxHeadlessApplicationImp.h"

#include <unistd.h>

#include "HeadlessWorld.h"

// Registers itself as the world's application, replacing any earlier one.
CLxHeadlessApplicationImp::CLxHeadlessApplicationImp(ILxEventSink* sink) : m_sink(sink) {
    CLxHeadlessWorld::Get().application = this;
}

CLxHeadlessApplicationImp::~CLxHeadlessApplicationImp() {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    // Posts and timers still aimed at this application are dropped. The world forgets it only if
    // it is still the registered application.
    world.DiscardPostsFor(this, nullptr);
    world.StopTimersFor(this, nullptr);
    if (world.application == this) world.application = nullptr;
}

std::string CLxHeadlessApplicationImp::ProgramPath() const {
    char buffer[4096];
    // readlink adds no terminator, so the returned length builds the string. Failure (-1) or a
    // length of 0 gives an empty string.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

int32_t CLxHeadlessApplicationImp::Run() {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    while (!m_ended) {
        // Pending posts always go first: a scripted step runs only when no post is waiting.
        if (world.DeliverNextPost()) continue;
        if (world.loopSteps.empty()) return kLxHeadlessLoopIdle;
        // The step is removed before it runs, so a step that queues more steps or runs the loop
        // again never meets itself in the queue.
        std::function<void()> step = std::move(world.loopSteps.front());
        world.loopSteps.pop_front();
        step();
    }
    return m_exitCode;
}

void CLxHeadlessApplicationImp::Quit(int32_t exitCode) {
    LxPlatformEvent event;
    event.type = kLxMsgQuit;
    event.kind = LxEventKind::Quit;
    m_sink->HandlePlatformEvent(event);
    // The sink refuses by leaving mayQuit false, and then the loop keeps running.
    if (!event.mayQuit) return;
    m_ended = true;
    m_exitCode = exitCode;
}

void CLxHeadlessApplicationImp::StartTimer(int32_t, int32_t milliseconds, int32_t id) {
    CLxHeadlessWorld::Get().StartTimer({this, nullptr}, id, milliseconds);
}

void CLxHeadlessApplicationImp::StopTimer(int32_t id) {
    CLxHeadlessWorld::Get().StopTimer(this, nullptr, id);
}

void CLxHeadlessApplicationImp::Post(int16_t type, CLxMessage* message, int32_t) {
    CLxHeadlessWorld::Get().Post({this, nullptr}, type, message);
}
