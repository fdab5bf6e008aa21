/** @file HdbFormat.h
 ** The book format's limits, its type and creator codes, and the kinds of record a book holds. **/
#pragma once

#include <cstdint>
#include <string_view>

// The most text one text record or note content record holds, uncompressed.
constexpr uint32_t kHdbMaxTextChunk = 8192;
// The most bytes one compressed text or note content record may take.
constexpr uint32_t kHdbMaxCompressedRecord = 8192;
// Text and note content records are zlib streams deflated at the default level and strategy
// with these settings.
constexpr int kHdbDeflateWindowBits = 15;
constexpr int kHdbDeflateMemoryLevel = 8;
// The most records a book may hold.
constexpr uint32_t kHdbMaxRecords = 65505;
// Page numbers and entry counts are 16-bit fields.
constexpr uint32_t kHdbMaxPageEntries = 0xFFFF;
// Page-table entries in one page-table record; the last record of a table holds the rest.
constexpr uint32_t kHdbPageEntriesPerRecord = 1333;
// The longest chapter title or link name a chapter or link record holds.
constexpr uint32_t kHdbMaxName = 80;
// The most PNG data one image record holds.
constexpr uint32_t kHdbMaxImageData = 65443;
// The longest note name: a note index entry gives its length in one byte.
constexpr uint32_t kHdbMaxNoteName = 0xFF;
// A metadata string longer than this is written whole, with a warning.
constexpr uint32_t kHdbLongMetadataString = 256;
// Record offsets are 32-bit, so no book is larger.
constexpr uint64_t kHdbMaxFileSize = 0xFFFFFFFFull;

// The unique ID of record 0; each following record's is one more.
constexpr uint32_t kHdbFirstUniqueId = 0x6F8000;
// The database attributes a book is written with.
constexpr uint16_t kHdbBookAttributes = 8;

// Four-character codes are stored as big-endian 32-bit values.
constexpr uint32_t HdbFourCc(const char (&code)[5]) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}
// The database type and creator of a book.
constexpr char kHdbBookTypeCode[] = "KvBk";
constexpr char kHdbBookCreatorCode[] = "Lxrs";
constexpr uint32_t kHdbBookType = HdbFourCc(kHdbBookTypeCode);
constexpr uint32_t kHdbBookCreator = HdbFourCc(kHdbBookCreatorCode);
// The last record of every book, its trailing NUL included.
constexpr std::string_view kHdbEndMarker{"MeTaInFo\0", 9};

// The kinds of record, in the order they follow one another in the file. The book header is
// record 0; every other kind forms one section, which may be empty.
enum class HdbRecordKind {
    BookHeader,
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

// A short name for a record kind ("text", "small-font pages", ...).
const char* HdbRecordKindName(HdbRecordKind kind);
