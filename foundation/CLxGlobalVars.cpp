/** @file CLxGlobalVars.cpp
 ** The process-wide record: log sinks, the type-factory list and the serial counter. **/
#include "CLxGlobalVars.h"

#include <cstdio>
#include <string>

#include "CLxTypeFactory.h"

namespace {
// Implements a singleton created on first use that sends log entries to an installed sink or to
// standard output. It also owns a singly linked list of type factories. Each printf-style entry
// point passes its arguments to Log, which formats the text once and hands it to LogText.
CLxGlobalVars* g_instance = nullptr;

std::string FormatText(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // A va_list can be walked only once, so the length is measured on a copy. The string is then
    // sized to exactly that length, and the second vsnprintf writes into it, putting its
    // terminator in the string's spare byte.
    int needed = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0) return std::string();
    std::string text(static_cast<size_t>(needed), '\0');
    vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}
}  // namespace

CLxGlobalVars& CLxGlobalVars::Get() {
    if (!g_instance) g_instance = new CLxGlobalVars();
    return *g_instance;
}

// References obtained from Get no longer point at a live instance after this call. The next Get
// builds a fresh instance with no sink and no factories.
void CLxGlobalVars::Destroy() {
    delete g_instance;
    g_instance = nullptr;
}

CLxGlobalVars::~CLxGlobalVars() {
    while (m_firstFactory) {
        CLxTypeFactory* next = m_firstFactory->m_next;
        delete m_firstFactory;
        m_firstFactory = next;
    }
}

void CLxGlobalVars::SetLogSink(LxLogSink sink, void* context) {
    m_sink = sink;
    m_sinkContext = context;
}

void CLxGlobalVars::Log(LxLogLevel level, const LxLogPlace* place, const char* format,
                        va_list args) {
    const std::string text = FormatText(format, args);
    LogText(level, place, text.c_str());
}

void CLxGlobalVars::LogText(LxLogLevel level, const LxLogPlace* place, const char* text) {
    if (m_sink) {
        m_sink(m_sinkContext, level, place, text);
        return;
    }
    // Without a sink, only the text and a newline are printed; the level and place are not shown.
    fputs(text, stdout);
    fputc('\n', stdout);
}

#define LX_FORWARD_LOG(level, place)    \
    va_list args;                       \
    va_start(args, format);             \
    Log(level, place, format, args);    \
    va_end(args)

void CLxGlobalVars::Error(const char* format, ...) { LX_FORWARD_LOG(LxLogLevel::Error, nullptr); }
void CLxGlobalVars::Warning(const char* format, ...) {
    LX_FORWARD_LOG(LxLogLevel::Warning, nullptr);
}
void CLxGlobalVars::Message(const char* format, ...) {
    LX_FORWARD_LOG(LxLogLevel::Message, nullptr);
}
void CLxGlobalVars::ErrorAt(const LxLogPlace& place, const char* format, ...) {
    LX_FORWARD_LOG(LxLogLevel::Error, &place);
}
void CLxGlobalVars::WarningAt(const LxLogPlace& place, const char* format, ...) {
    LX_FORWARD_LOG(LxLogLevel::Warning, &place);
}

void CLxGlobalVars::RegisterFactory(CLxTypeFactory* factory) {
    if (!factory) return;
    factory->m_next = m_firstFactory;
    m_firstFactory = factory;
}
