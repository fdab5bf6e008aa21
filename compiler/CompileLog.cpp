/** @file CompileLog.cpp
 ** Forwards the compiler's log lines to the log sinks, with their place in the input. **/
#include "CompileLog.h"

#include <cstdio>

namespace {
// The line key of a warning that has no place.
constexpr uint32_t kNoPlace = 0xFFFFFFFF;

// A va_list can be walked only once, so a copy measures the length first. The string then gets
// exactly that many characters, and the size+1 limit lets vsnprintf put its terminator in the
// string's own terminating slot. An empty format or a negative result gives an empty string.
std::string FormatText(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int needed = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        text.assign(static_cast<size_t>(needed), '\0');
        vsnprintf(text.data(), text.size() + 1, format, args);
    }
    return text;
}
}  // namespace

// Expands inside a variadic member whose last named parameter is `format`.
#define COMPILE_LOG_FORWARD(level, place) \
    va_list args;                         \
    va_start(args, format);               \
    Forward(level, place, format, args);  \
    va_end(args)

#define COMPILE_LOG_AT_LINE(level, line)      \
    va_list args;                             \
    va_start(args, format);                   \
    ForwardAtLine(level, line, format, args); \
    va_end(args)

void CompileLog::SetLayoutPass(int pass) {
    m_pass = pass;
    // Starting a new first pass forgets the warnings of the one before, so repeats are matched
    // only against the latest first pass.
    if (pass == 1) m_firstPassWarnings.clear();
}

void CompileLog::Forward(LxLogLevel level, const LxLogPlace* place, const char* format,
                         va_list args) {
    const std::string text = FormatText(format, args);
    LxLogPlace marked;
    // Only warnings logged during a pass are tracked, keyed by line (kNoPlace when unplaced) and
    // formatted text. On pass 2 a match copies the place, or starts from an empty one, and marks
    // it as a repeat.
    if (level == LxLogLevel::Warning && m_pass > 0) {
        auto key = std::make_pair(place ? place->line : kNoPlace, text);
        if (m_pass == 1) {
            m_firstPassWarnings.insert(std::move(key));
        } else if (m_firstPassWarnings.count(key)) {
            if (place) marked = *place;
            marked.repeat = true;
            place = &marked;
        }
    }
    Emit(level, place, text);
}

void CompileLog::Emit(LxLogLevel level, const LxLogPlace* place, const std::string& text) {
    if (m_holding) {
        // Places are this file's or none, so the file is kept as a flag.
        m_held.push_back(HeldEntry{level, place != nullptr && place->file != nullptr,
                                   place ? place->line : 0, place != nullptr && place->repeat,
                                   text});
        return;
    }
    // Errors are counted when emitted, so held entries count only once released.
    if (level == LxLogLevel::Error) ++m_errors;
    if (!m_sink) {
        CLxGlobalVars::Get().LogText(level, place, text.c_str());
        return;
    }
    m_sink(m_sinkContext, level, place, text.c_str());
}

// Holding is turned off first so that Emit forwards the entries instead of holding them again. An
// unplaced repeat still gets a place with no file, so its repeat flag reaches the sink.
void CompileLog::Release() {
    m_holding = false;
    for (const HeldEntry& entry : m_held) {
        const LxLogPlace place{entry.placed ? m_path.c_str() : nullptr, entry.line, entry.repeat};
        Emit(entry.level, entry.placed || entry.repeat ? &place : nullptr, entry.text);
    }
    m_held.clear();
}

void CompileLog::Discard() {
    m_holding = false;
    m_held.clear();
}

void CompileLog::ForwardAtLine(LxLogLevel level, uint32_t line, const char* format, va_list args) {
    const LxLogPlace place{m_path.c_str(), line};
    Forward(level, &place, format, args);
}

void CompileLog::Error(const char* format, ...) { COMPILE_LOG_FORWARD(LxLogLevel::Error, nullptr); }

void CompileLog::Warning(const char* format, ...) {
    COMPILE_LOG_FORWARD(LxLogLevel::Warning, nullptr);
}

void CompileLog::Message(const char* format, ...) {
    COMPILE_LOG_FORWARD(LxLogLevel::Message, nullptr);
}

void CompileLog::ErrorAt(uint64_t offset, const char* format, ...) {
    COMPILE_LOG_AT_LINE(LxLogLevel::Error, m_lines.LineOf(offset));
}

void CompileLog::WarningAt(uint64_t offset, const char* format, ...) {
    COMPILE_LOG_AT_LINE(LxLogLevel::Warning, m_lines.LineOf(offset));
}

void CompileLog::ErrorAtLine(uint32_t line, const char* format, ...) {
    COMPILE_LOG_AT_LINE(LxLogLevel::Error, line);
}

void CompileLog::WarningAtLine(uint32_t line, const char* format, ...) {
    COMPILE_LOG_AT_LINE(LxLogLevel::Warning, line);
}

void CompileLog::InfoWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (m_infoLine > 0) {
        ForwardAtLine(LxLogLevel::Warning, m_infoLine, format, args);
    } else {
        Forward(LxLogLevel::Warning, nullptr, format, args);
    }
    va_end(args);
}

void CompileLog::LogAt(LxLogLevel level, uint64_t offset, const char* format, va_list args) {
    ForwardAtLine(level, m_lines.LineOf(offset), format, args);
}

// Example: size 10, pos 8, count 5 clamps n to 2 bytes.
std::string CompileLog::Context(const uint8_t* data, size_t size, size_t pos, size_t count) {
    if (pos >= size) return std::string();
    const size_t n = count < size - pos ? count : size - pos;
    return std::string(reinterpret_cast<const char*>(data) + pos, n);
}
