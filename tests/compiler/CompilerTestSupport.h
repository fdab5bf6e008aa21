/** @file CompilerTestSupport.h
 ** Test helpers: a temporary folder, a log capture, a compile of OML text and a book-file reader.
 ***/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BookCompiler.h"
#include "CLxGlobalVars.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

struct LogEntry {
    LxLogLevel level;
    std::string file;  // empty without a place
    uint32_t line;
    std::string text;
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

// A book file read back: container fields, records and the book header's fields.
struct HdbBook {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> uniqueIds;

    bool Parse(std::vector<uint8_t> file);  // false when the container is not consistent
    size_t RecordCount() const { return offsets.size(); }
    std::vector<uint8_t> Record(size_t index) const;
    std::string Name() const;
    uint32_t U16(size_t offset) const;
    uint32_t U32(size_t offset) const;
    // A u16 field of the book header record (record 0) at `offset`.
    uint32_t Header(size_t offset) const;

    size_t TextRecords() const { return Header(12) - 1; }
    std::string TextRecord(size_t k) const;  // inflated text record k (1-based)
    std::string Text() const;                // all text records joined

    struct Page {
        uint32_t page, record, offset, position, style;
    };
    std::vector<Page> Pages(bool small) const;
    // A chapter or link record: position and NUL-terminated name.
    struct Named {
        uint32_t position;
        std::string name;
        bool operator==(const Named& o) const { return position == o.position && name == o.name; }
    };
    std::vector<Named> Chapters() const;
    std::vector<Named> Links() const;
    std::vector<std::string> Metadata() const;
    std::vector<uint32_t> TextSizes() const;
};

struct CompileRun {
    int status = -1;
    bool written = false;
    LogCapture log;
    HdbBook book;
    std::string inputPath;
};

// Writes `oml` to a temporary "book.oml", compiles it and reads the book back when written.
void CompileOml(const std::string& oml, CompileRun& run, const BookInfo& info = BookInfo());

std::string Inflate(const std::vector<uint8_t>& stream);
