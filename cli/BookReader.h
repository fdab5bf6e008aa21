/** @file BookReader.h
 ** Reads an HDB book file back from memory, checking its structure as it goes. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The 78-byte header of the record database.
struct HdbContainerHeader {
    std::string name;  // up to the first NUL of the 32-byte field
    uint16_t attributes = 0;
    uint16_t version = 0;
    uint32_t creationTime = 0;
    uint32_t modificationTime = 0;
    uint32_t backupTime = 0;
    uint32_t modificationNumber = 0;
    uint32_t appInfoOffset = 0;
    uint32_t sortInfoOffset = 0;
    uint32_t type = 0;
    uint32_t creator = 0;
    uint32_t uniqueIdSeed = 0;
    uint32_t nextRecordList = 0;
    uint16_t recordCount = 0;
};

struct HdbRecordEntry {
    uint32_t offset = 0;
    uint32_t size = 0;  // up to the next record, or to the end of the file for the last one
    uint8_t attributes = 0;
    uint32_t uniqueId = 0;
};

// Record 0, field by field.
struct HdbBookHeader {
    uint16_t version = 0;  // always 10
    uint16_t reserved = 0;
    uint32_t magic = 0;  // always 0x00006240
    uint16_t smallPageEntries = 0;
    uint16_t largePageEntries = 0;
    uint16_t firstNonTextRecord = 0;
    uint16_t chapterCount = 0;
    uint16_t smallPageRecords = 0;
    uint16_t largePageRecords = 0;
    uint16_t imageCount = 0;
    uint16_t linkCount = 0;
    uint16_t one24 = 0;  // always 1
    uint16_t indexRecords = 0;
    uint16_t footnoteRecords = 0;
    uint16_t sidebarRecords = 0;
    uint16_t firstChapterRecord = 0;
    uint8_t byte34 = 0;  // always 10
    uint8_t byte35 = 0;  // always 0
    uint16_t firstSmallPageRecord = 0;
    uint16_t firstLargePageRecord = 0;
    uint16_t firstImageRecord = 0;
    uint16_t firstLinkRecord = 0;
    uint16_t metadataRecord = 0;
    uint16_t firstIndexRecord = 0;
    uint16_t firstFootnoteRecord = 0;
    uint16_t firstSidebarRecord = 0;
    uint16_t textSizeRecord = 0;
    uint16_t one54 = 0;  // always 1
    uint32_t zero56 = 0;
    uint32_t randomValue = 0;
    bool tailIsZero = false;  // the last 68 bytes
};

enum class HdbSectionKind {
    Text,
    SmallPages,
    LargePages,
    Chapters,
    Links,
    Images,
    Index,
    Metadata,
    Sidebars,
    Footnotes,
    TextSizes,
    EndMarker,
};

// A run of consecutive records of one kind, in file order.
struct HdbSection {
    HdbSectionKind kind = HdbSectionKind::Text;
    uint32_t firstRecord = 0;
    uint32_t count = 0;
};

struct HdbPageEntry {
    uint16_t page = 0;
    uint16_t record = 0;
    uint16_t offset = 0;
    uint32_t position = 0;
    uint16_t style = 0;
};

// One entry of a footnote or sidebar index record.
struct HdbNoteIndexEntry {
    uint16_t firstRecord = 0;  // within the section; the index record is 0
    std::string name;
};

// A chapter record (title, level spaces included) or a link record (anchor name).
struct HdbNamedRecord {
    uint32_t position = 0;
    std::string name;
};

// An image record: the image's file name, its size and its PNG data.
struct HdbImage {
    std::string name;
    uint16_t width = 0;
    uint16_t height = 0;
    std::string_view png;  // a view into the book's data
};

struct HdbMetadata {
    std::string title;
    std::string author;
    std::string copyright;
    std::string publisher;
    std::string eisbn;
};

// A parsed book. Byte strings are device-character-set bytes, as stored.
struct HdbBook {
    HdbContainerHeader header;
    std::vector<HdbRecordEntry> records;
    HdbBookHeader bookHeader;
    std::vector<HdbSection> sections;  // every kind once, in record order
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

    const HdbSection* Section(HdbSectionKind kind) const;
};

// Reads and checks a book held in memory. The data must outlive the reader.
class BookReader {
public:
    // The largest file accepted: record offsets are 32-bit.
    static constexpr uint64_t kMaxFileSize = 0xFFFFFFFFull;
    // The most text one record may hold.
    static constexpr uint32_t kMaxChunk = 8192;
    static constexpr uint32_t kPageEntriesPerRecord = 1333;
    static constexpr uint32_t kTypeBook = 0x4B76426B;     // "KvBk"
    static constexpr uint32_t kCreatorBook = 0x4C787273;  // "Lxrs"
    static constexpr uint32_t kFirstUniqueId = 0x6F8000;
    // The longest chapter title or link name a record may hold.
    static constexpr size_t kMaxName = 80;
    static constexpr size_t kImageHeaderSize = 62;
    static constexpr size_t kMaxImageData = 65443;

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
    // The whole text of the book, after a successful Read(). It may be as large as 8192 bytes
    // per text record; to look at a large or untrusted book, take TextRecord() one by one.
    bool Text(std::string& out) const;
    // Inflates the content records of note `index` of the sidebar (or footnote) index into
    // `out`; a note without records has no text. False if a record is not a sound zlib stream
    // of at most 8192 bytes.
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

// A short name for a section kind ("text", "small-font pages", ...).
const char* HdbSectionName(HdbSectionKind kind);
