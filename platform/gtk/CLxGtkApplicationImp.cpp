/** @file CLxGtkApplicationImp.cpp
 ** GTK's main loop as the application's event loop, with the quit protocol, timers on GLib
 ** timeouts and posts through the shared queue. **/
#include "CLxGtkApplicationImp.h"

#include <algorithm>
#include <vector>

#include "GtkShared.h"

namespace {

// Heap data given to each GLib timeout and released by g_free when its source is removed; it holds
// the sink so the callback reaches it directly.
struct AppTimer {
    CLxGtkApplicationImp* application;
    ILxEventSink* sink;
    int32_t id;
};

}  // namespace

CLxGtkApplicationImp::~CLxGtkApplicationImp() {
    // Removing each source also frees its AppTimer through the g_free notify, so no timer fires
    // after the application is gone.
    for (auto& [id, source] : m_timers) g_source_remove(source);
    // Drops the posts for this sink that are still queued and undelivered.
    LxGtkDiscardPosts(nullptr, m_sink);
}

std::string CLxGtkApplicationImp::ProgramPath() const {
    // Reads the link to the running executable; an unreadable link gives an empty string.
    gchar* path = g_file_read_link("/proc/self/exe", nullptr);
    std::string result = path != nullptr ? path : "";
    g_free(path);
    return result;
}

int32_t CLxGtkApplicationImp::Run() {
    m_exitCode = 0;
    // m_depth counts the main loops this object has running, nested ones included.
    ++m_depth;
    gtk_main();
    --m_depth;
    return m_exitCode;
}

void CLxGtkApplicationImp::Quit(int32_t exitCode) {
    LxPlatformEvent event;
    event.type = kLxMsgQuit;
    event.kind = LxEventKind::Quit;
    m_sink->HandlePlatformEvent(event);
    // The sink can refuse by clearing mayQuit; the exit code and the loop are then left untouched.
    if (!event.mayQuit) return;
    m_exitCode = exitCode;
    // Outside any main loop only the exit code is recorded.
    if (gtk_main_level() > 0) gtk_main_quit();
}

gboolean CLxGtkApplicationImp::OnTimer(gpointer data) {
    auto* timer = static_cast<AppTimer*>(data);
    LxPlatformEvent event;
    event.type = static_cast<int16_t>(timer->id);
    timer->sink->HandlePlatformEvent(event);
    // Keeps the timeout repeating until StopTimer or the destructor removes it.
    return G_SOURCE_CONTINUE;
}

void CLxGtkApplicationImp::StartTimer(int32_t, int32_t milliseconds, int32_t id) {
    // Starting an id that is already running replaces its timeout, so one id never fires twice per
    // interval.
    StopTimer(id);
    auto* data = g_new(AppTimer, 1);
    *data = {this, m_sink, id};
    // Intervals of 0 or less are raised to 1 ms.
    m_timers[id] = g_timeout_add_full(G_PRIORITY_DEFAULT,
                                      static_cast<guint>(std::max(milliseconds, 1)), OnTimer,
                                      data, g_free);
}

void CLxGtkApplicationImp::StopTimer(int32_t id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    g_source_remove(it->second);
    m_timers.erase(it);
}

void CLxGtkApplicationImp::Post(int16_t type, CLxMessage* message, int32_t) {
    LxGtkPost(nullptr, m_sink, type, message);
}
