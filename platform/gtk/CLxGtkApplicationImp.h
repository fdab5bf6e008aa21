/** @file CLxGtkApplicationImp.h
 ** The GTK application: GTK's main loop, the quit protocol, application timers and posts. **/
#pragma once

#include <gtk/gtk.h>

#include <map>

#include "ILxApplicationImp.h"

class CLxGtkApplicationImp : public ILxApplicationImp {
public:
    explicit CLxGtkApplicationImp(ILxEventSink* sink) : m_sink(sink) {}
    ~CLxGtkApplicationImp() override;

    std::string ProgramPath() const override;
    int32_t Run() override;
    void Quit(int32_t exitCode) override;
    void StartTimer(int32_t flag, int32_t milliseconds, int32_t id) override;
    void StopTimer(int32_t id) override;
    void Post(int16_t type, CLxMessage* message, int32_t hint) override;

private:
    static gboolean OnTimer(gpointer data);

    ILxEventSink* m_sink;
    std::map<int32_t, guint> m_timers;
    int32_t m_exitCode = 0;
    int m_depth = 0;  // Run() calls in progress
};
