/** @file CLxHeadlessApplicationImp.h
 ** The headless application: a loop over the posted-message queue and scripted steps, timers
 ** on the virtual clock, and the quit request. **/
#pragma once

#include "ILxApplicationImp.h"

// What Run() returns when the loop ran out of work before anything ended it.
inline constexpr int32_t kLxHeadlessLoopIdle = -1;

class CLxHeadlessApplicationImp : public ILxApplicationImp {
public:
    explicit CLxHeadlessApplicationImp(ILxEventSink* sink);
    ~CLxHeadlessApplicationImp() override;

    std::string ProgramPath() const override;
    // Delivers posted messages, and runs the next scripted step whenever none is left, until
    // Quit ends the loop (returning its code) or nothing is left (kLxHeadlessLoopIdle, the
    // loop still running: the test injects events or advances the clock and may run it again).
    int32_t Run() override;
    void Quit(int32_t exitCode) override;
    void StartTimer(int32_t flag, int32_t milliseconds, int32_t id) override;
    void StopTimer(int32_t id) override;
    void Post(int16_t type, CLxMessage* message, int32_t hint) override;

    ILxEventSink* Sink() const { return m_sink; }
    bool HasEnded() const { return m_ended; }
    int32_t ExitCode() const { return m_exitCode; }

private:
    ILxEventSink* m_sink;
    bool m_ended = false;
    int32_t m_exitCode = 0;
};
