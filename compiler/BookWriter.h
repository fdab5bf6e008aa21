/** @file BookWriter.h
 ** Lays out and writes the HDB book file: container header, record list and every record. **/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BookCompiler.h"
#include "CompileLog.h"
#include "PageRecList.h"
#include "RecordCompressor.h"

struct ChapterRecord {
    uint32_t position = 0;
    std::string title;
};

struct LinkRecord {
    uint32_t position = 0;
    std::string name;  // lower-cased
};

struct ImageRecord {
    std::string name;  // file name without its folder
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t offset = 0;  // of the converted PNG data in BookContent::imageData
    uint32_t size = 0;
};

struct NoteIndexEntry {
    std::string name;  // lower-cased, at most kHdbMaxNoteName bytes
    uint16_t firstRecord = 0;
};

// A footnote or sidebar section: the index record and the notes' compressed content records.
// `content.sizes` starts with the element 0 that stands for the index record.
struct NoteSectionContent {
    std::vector<NoteIndexEntry> notes;
    CompressedRecords content;

    size_t RecordCount() const { return notes.empty() ? 0 : content.sizes.size(); }
};

// Everything a book file holds, collected by the compile.
struct BookContent {
    BookContent(const CompressedRecords& textRecords, const PageRecList& small,
                const PageRecList& large)
        : text(textRecords), smallPages(small), largePages(large) {}

    const CompressedRecords& text;
    const PageRecList& smallPages;
    const PageRecList& largePages;
    std::vector<ChapterRecord> chapters;
    std::vector<LinkRecord> links;
    std::vector<ImageRecord> images;
    std::vector<uint8_t> imageData;
    NoteSectionContent sidebars;
    NoteSectionContent footnotes;
    BookInfo info;
    std::string databaseName;
};

class BookWriter {
public:
    explicit BookWriter(const BookContent& content) : m_content(content) {}

    // The number of records the book file will hold.
    size_t RecordCount() const;

    // Builds the whole file in memory; every offset is computed before the first byte.
    void Build(std::vector<uint8_t>& out, uint32_t creationTime, uint32_t randomValue,
               CompileLog& log) const;

    // Builds the file and writes it to `path` through a temporary file, so that a failed write
    // leaves no partial book. Logs an error and returns false on failure.
    bool Write(const std::string& path, CompileLog& log) const;

private:
    const BookContent& m_content;
};
