/** @file CompilerTestSupport.cpp
 ** Log capture, and compiling test text with its book read back. **/
#include "CompilerTestSupport.h"

#include <gtest/gtest.h>

#include "CLxFile.h"

// Registers this object as the process-wide log sink, with `this` as the context pointer, so
// entries logged while it lives are appended to m_entries.
LogCapture::LogCapture() { CLxGlobalVars::Get().SetLogSink(&LogCapture::Sink, this); }

// Clears the sink so that later log calls no longer reach this object.
LogCapture::~LogCapture() { CLxGlobalVars::Get().SetLogSink(nullptr, nullptr); }

void LogCapture::Sink(void* context, LxLogLevel level, const LxLogPlace* place, const char* text) {
    auto* self = static_cast<LogCapture*>(context);
    LogEntry entry{level, place && place->file ? place->file : "", place ? place->line : 0, text,
                   place && place->repeat};
    self->m_entries.push_back(entry);
}

std::vector<std::string> LogCapture::Texts(LxLogLevel level) const {
    std::vector<std::string> texts;
    for (const LogEntry& e : m_entries) {
        if (e.level == level) texts.push_back(e.text);
    }
    return texts;
}

std::vector<LogEntry> LogCapture::Find(const std::string& part) const {
    std::vector<LogEntry> found;
    for (const LogEntry& e : m_entries) {
        if (e.text.find(part) != std::string::npos) found.push_back(e);
    }
    return found;
}

CompileResult CompileFile(const std::string& input, const std::string& output,
                          const BookInfo& info) {
    CompileOptions options;
    options.inputPath = input;
    options.outputPath = output;
    options.info = info;
    return CompileBookFile(options);
}

void CompileOml(const std::string& oml, CompileRun& run, const BookInfo& info) {
    TempFolder dir;
    ASSERT_TRUE(dir.Made());
    ASSERT_TRUE(dir.Write("book.oml", oml));
    run.inputPath = dir.File("book.oml");
    const std::string output = dir.File("book.hdb");
    const CompileResult result = CompileFile(run.inputPath, output, info);
    // status is 1 when the compile reported a missing path, and 0 otherwise.
    run.status = result.pathMissing ? 1 : 0;
    run.written = result.written;
    // When nothing was written, book stays unloaded and callers should not read it.
    if (!run.written) return;
    std::vector<uint8_t> file;
    // A failed ASSERT here returns only from CompileOml, so callers still run their own checks
    // after it.
    ASSERT_EQ(LxReadWholeFile(output, file), 0);
    EXPECT_TRUE(run.book.Load(file)) << "the book written cannot be read: " << run.book.Message();
}
