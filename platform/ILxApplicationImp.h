/** @file ILxApplicationImp.h
 ** The platform side of the application: the event loop, the quit request, application
 ** timers and the queue of posted messages. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ILxEventSink.h"

class CLxMessage;

// One, owned by the application, which is its sink.
class ILxApplicationImp {
public:
    virtual ~ILxApplicationImp() = default;

    // 1: the path of the running program.
    virtual std::string ProgramPath() const = 0;
    // 2: runs the event loop until Quit ends it, and returns the exit code. A key press found
    // in the active accelerator table reaches the focused component as its command instead.
    virtual int32_t Run() = 0;
    // 3: sends a Quit event to the sink; ends the loop with `exitCode` only when the answer
    // was mayQuit.
    virtual void Quit(int32_t exitCode) = 0;
    // 4, 5: a repeating timer whose ticks reach the sink as type `id`. The flag is accepted
    // and ignored.
    virtual void StartTimer(int32_t flag, int32_t milliseconds, int32_t id) = 0;
    virtual void StopTimer(int32_t id) = 0;
    // 6: queues the message; the loop later hands it to the sink as a Posted event, in the
    // order of posting. The hint is not interpreted.
    virtual void Post(int16_t type, CLxMessage* message, int32_t hint) = 0;

    // The application's imp, from the installed factory.
    static std::unique_ptr<ILxApplicationImp> Create(ILxEventSink* sink);
};
