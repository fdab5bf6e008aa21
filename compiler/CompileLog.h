/** @file CompileLog.h
 ** The compiler's reporting: log lines with the input file and line they concern. **/
#pragma once

#include <cstdarg>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CLxGlobalVars.h"
#include "LineMap.h"

class CompileLog {
public:
    // Entries go to `sink` when one is given, else to the log sinks of CLxGlobalVars.
    CompileLog(std::string inputPath, const LineMap& lines, LxLogSink sink = nullptr,
               void* sinkContext = nullptr)
        : m_path(std::move(inputPath)), m_lines(lines), m_sink(sink), m_sinkContext(sinkContext) {}

    void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Warning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Message(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Entries about the text at `offset` of the text buffer (offsets of the notes area are
    // counted from the start of the buffer as it was before the notes were split off).
    void ErrorAt(uint64_t offset, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void WarningAt(uint64_t offset, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Entries about a line of the input file, given by its 1-based number; line 0 is the file
    // as a whole.
    void ErrorAtLine(uint32_t line, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void WarningAtLine(uint32_t line, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    // A warning about the book information (title, author, ...): at the line of the header
    // comment it came from (SetInfoLine), or without a place when it came from elsewhere.
    void InfoWarning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetInfoLine(uint32_t line) { m_infoLine = line; }

    void LogAt(LxLogLevel level, uint64_t offset, const char* format, va_list args);

    // The layout pass that is logging: 0 outside the passes, 1 the first, 2 the second. A warning
    // of the second pass with the text and line of one the first pass logged goes out marked as
    // a repeat (LxLogPlace::repeat); its text stays as it is.
    void SetLayoutPass(int pass);

    uint32_t LineOf(uint64_t offset) const { return m_lines.LineOf(offset); }
    const std::string& Path() const { return m_path; }
    // Errors logged so far: a compile that logged one writes no book.
    uint32_t ErrorCount() const { return m_errors; }

    // Holds back every entry from now on, in order, until `Release` forwards them all or
    // `Discard` drops them (entries held are not counted as errors until they are released).
    // The compile holds the scanning passes' entries while the records are still being
    // compressed, so that a compression error is logged, as it always is, before them.
    void Hold() { m_holding = true; }
    void Release();
    void Discard();

    // At most `count` bytes of `data` from `pos` on (nothing when `pos` is past the end).
    static std::string Context(const uint8_t* data, size_t size, size_t pos, size_t count);

private:
    struct HeldEntry {
        LxLogLevel level;
        bool placed;
        uint32_t line;
        bool repeat;
        std::string text;
    };

    void Forward(LxLogLevel level, const LxLogPlace* place, const char* format, va_list args);
    void ForwardAtLine(LxLogLevel level, uint32_t line, const char* format, va_list args);
    // Sends one entry on, or keeps it while holding.
    void Emit(LxLogLevel level, const LxLogPlace* place, const std::string& text);

    std::string m_path;
    const LineMap& m_lines;
    LxLogSink m_sink;
    void* m_sinkContext;
    uint32_t m_errors = 0;
    int m_pass = 0;
    uint32_t m_infoLine = 0;
    // The warnings of the first layout pass, by line and text.
    std::set<std::pair<uint32_t, std::string>> m_firstPassWarnings;
    bool m_holding = false;
    std::vector<HeldEntry> m_held;
};
