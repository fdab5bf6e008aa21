/** @file CompilerTestSupport.h
 ** Test helpers: a log capture and a compile of OML text whose book is read back. **/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BookCompiler.h"
#include "CLxGlobalVars.h"
#include "LoadedBook.h"
#include "TempFolder.h"

struct LogEntry {
    LxLogLevel level;
    std::string file;  // empty without a place
    uint32_t line;
    std::string text;
    bool repeat = false;  // marked as a repeat of an earlier entry
};

// Collects every log entry while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogEntry>& Entries() const { return m_entries; }
    std::vector<std::string> Texts(LxLogLevel level) const;
    size_t Count(LxLogLevel level) const { return Texts(level).size(); }
    // The entries whose text contains `part`.
    std::vector<LogEntry> Find(const std::string& part) const;

private:
    static void Sink(void* context, LxLogLevel level, const LxLogPlace* place, const char* text);
    std::vector<LogEntry> m_entries;
};

struct CompileRun {
    int status = -1;
    bool written = false;
    LogCapture log;
    LoadedBook book;  // when written; a book the reader refuses fails the test
    std::string inputPath;
};

// Compiles the file `input` into `output`.
CompileResult CompileFile(const std::string& input, const std::string& output,
                          const BookInfo& info = BookInfo());

// Writes `oml` to a temporary "book.oml", compiles it and reads the book back when written.
void CompileOml(const std::string& oml, CompileRun& run, const BookInfo& info = BookInfo());
