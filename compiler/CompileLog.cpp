/** @file CompileLog.cpp
 ** Forwards the compiler's log lines to the log sinks, with their place in the input. **/
#include "CompileLog.h"

#include <cstdio>

#define COMPILE_LOG_FORWARD(level, place) \
    va_list args;                         \
    va_start(args, format);               \
    Forward(level, place, format, args);  \
    va_end(args)

void CompileLog::Forward(LxLogLevel level, const LxLogPlace* place, const char* format,
                         va_list args) {
    if (m_holding) {
        HeldEntry entry{level, place != nullptr, place ? place->line : 0, std::string()};
        va_list copy;
        va_copy(copy, args);
        const int needed = vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        if (needed > 0) {
            entry.text.assign(static_cast<size_t>(needed), '\0');
            vsnprintf(entry.text.data(), entry.text.size() + 1, format, args);
        }
        m_held.push_back(std::move(entry));
        return;
    }
    if (level == LxLogLevel::Error) ++m_errors;
    if (!m_sink) {
        CLxGlobalVars::Get().Log(level, place, format, args);
        return;
    }
    va_list copy;
    va_copy(copy, args);
    const int needed = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        text.assign(static_cast<size_t>(needed), '\0');
        vsnprintf(text.data(), text.size() + 1, format, args);
    }
    m_sink(m_sinkContext, level, place, text.c_str());
}

void CompileLog::ForwardText(LxLogLevel level, const LxLogPlace* place, const char* format, ...) {
    COMPILE_LOG_FORWARD(level, place);
}

void CompileLog::Release() {
    m_holding = false;
    for (const HeldEntry& entry : m_held) {
        const LxLogPlace place{m_path.c_str(), entry.line};
        ForwardText(entry.level, entry.placed ? &place : nullptr, "%s", entry.text.c_str());
    }
    m_held.clear();
}

void CompileLog::Discard() {
    m_holding = false;
    m_held.clear();
}

void CompileLog::Error(const char* format, ...) { COMPILE_LOG_FORWARD(LxLogLevel::Error, nullptr); }

void CompileLog::Warning(const char* format, ...) {
    COMPILE_LOG_FORWARD(LxLogLevel::Warning, nullptr);
}

void CompileLog::Message(const char* format, ...) {
    COMPILE_LOG_FORWARD(LxLogLevel::Message, nullptr);
}

void CompileLog::ErrorAt(uint64_t offset, const char* format, ...) {
    const LxLogPlace place{m_path.c_str(), m_lines.LineOf(offset)};
    COMPILE_LOG_FORWARD(LxLogLevel::Error, &place);
}

void CompileLog::WarningAt(uint64_t offset, const char* format, ...) {
    const LxLogPlace place{m_path.c_str(), m_lines.LineOf(offset)};
    COMPILE_LOG_FORWARD(LxLogLevel::Warning, &place);
}

void CompileLog::WarningAtLine(uint32_t line, const char* format, ...) {
    const LxLogPlace place{m_path.c_str(), line};
    COMPILE_LOG_FORWARD(LxLogLevel::Warning, &place);
}

void CompileLog::LogAt(LxLogLevel level, uint64_t offset, const char* format, va_list args) {
    const LxLogPlace place{m_path.c_str(), m_lines.LineOf(offset)};
    Forward(level, &place, format, args);
}

std::string CompileLog::Context(const uint8_t* data, size_t size, size_t pos, size_t count) {
    if (pos >= size) return std::string();
    const size_t n = count < size - pos ? count : size - pos;
    return std::string(reinterpret_cast<const char*>(data) + pos, n);
}
