/** @file BookReader.h
 ** Reads an HDB book file back from memory, checking its structure as it goes. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "HdbRecords.h"

// What made a file unreadable as a book. `None` when it was read whole.
enum class BookProblem {
    None,
    TooLarge,          // larger than any book the format can address
    Truncated,         // the container header or record list runs past the end of the file
    Foreign,           // not a book database (type or creator differ)
    BadRecordList,     // record entries out of the file, falling, or with wrong unique IDs
    BadBookHeader,     // record 0 has the wrong size or fixed values
    BadSections,       // section starts and counts disagree with the record list
    BadRecord,         // a page-table, chapter, link, image, metadata, text-size or note index
                       // record is malformed
    BadText,           // a text record does not inflate to the size the text-size record gives
    BadPageTable,      // a page-table entry points outside the text or is out of order
    MissingEndMarker,  // the last record is not the end marker
};

// A run of consecutive records of one kind, in file order.
struct HdbSection {
    HdbRecordKind kind = HdbRecordKind::Text;
    uint32_t firstRecord = 0;
    uint32_t count = 0;
};

// A parsed book. Byte strings are device-character-set bytes, as stored.
struct HdbBook {
    HdbContainerHeader header;
    std::vector<HdbRecordEntry> records;
    HdbBookHeader bookHeader;
    std::vector<HdbSection> sections;  // each kind after the book header, in record order
    std::vector<HdbPageEntry> smallPages;
    std::vector<HdbPageEntry> largePages;
    std::vector<HdbNamedRecord> chapters;
    std::vector<HdbNamedRecord> links;
    std::vector<HdbImage> images;
    HdbMetadata metadata;
    std::vector<HdbNoteIndexEntry> sidebarIndex;
    std::vector<HdbNoteIndexEntry> footnoteIndex;
    std::vector<uint16_t> textSizes;  // uncompressed bytes of each text record
    uint64_t textLength = 0;          // their sum

    const HdbSection* Section(HdbRecordKind kind) const;
};

// Reads and checks a book held in memory. The data must outlive the reader.
class BookReader {
public:
    explicit BookReader(std::string_view data) : m_data(data) {}

    // Parses and checks the whole book, inflating every text record once. Returns false on
    // the first problem found; Problem() and Message() then say what it was.
    bool Read();

    const HdbBook& Book() const { return m_book; }
    BookProblem Problem() const { return m_problem; }
    const std::string& Message() const { return m_message; }

    // The raw bytes of record `index`; empty when there is no such record.
    std::string_view Record(uint32_t index) const;
    // Inflates text record `number` (1 for the first); false if it is not a sound text record.
    bool TextRecord(uint32_t number, std::string& out) const;
    // The whole text of the book, after a successful Read(). It may be as large as
    // kHdbMaxTextChunk bytes per text record; to look at a large or untrusted book, take
    // TextRecord() one by one.
    bool Text(std::string& out) const;
    // Inflates the content records of note `index` of the sidebar (or footnote) index into
    // `out`; a note without records has no text. False if a record is not a sound zlib stream
    // of at most kHdbMaxTextChunk bytes.
    bool NoteText(bool sidebar, size_t index, std::string& out) const;

private:
    bool Fail(BookProblem problem, std::string message);
    bool ReadContainerHeader();
    bool ReadRecordList();
    bool ReadBookHeader();
    bool BuildSections();
    bool ReadTextSizes();
    bool CheckText();
    bool ReadPageTable(const HdbSection& section, uint16_t entries, const char* which,
                       std::vector<HdbPageEntry>& out);
    bool ReadNamedRecords(const HdbSection& section, const char* which,
                          std::vector<HdbNamedRecord>& out);
    bool ReadImages();
    bool ReadMetadata();
    bool ReadNoteIndex(const HdbSection& section, const char* which,
                       std::vector<HdbNoteIndexEntry>& out);
    bool CheckEndMarker();

    std::string_view m_data;
    HdbBook m_book;
    BookProblem m_problem = BookProblem::None;
    std::string m_message;
};
