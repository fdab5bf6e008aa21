/** @file HdbRecords.h
 ** Every record's layout by named fields, and its values with their reading and writing. **/
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "HdbBytes.h"
#include "HdbFormat.h"

// The database header at the start of the file; the record list follows it.
struct HdbContainerLayout {
    static constexpr HdbField name = HdbField::First(32);  // NUL-terminated, the rest zero
    static constexpr HdbField attributes = name.Next(2);
    static constexpr HdbField version = attributes.Next(2);
    static constexpr HdbField creationTime = version.Next(4);
    static constexpr HdbField modificationTime = creationTime.Next(4);
    static constexpr HdbField backupTime = modificationTime.Next(4);
    static constexpr HdbField modificationNumber = backupTime.Next(4);
    static constexpr HdbField appInfoOffset = modificationNumber.Next(4);
    static constexpr HdbField sortInfoOffset = appInfoOffset.Next(4);
    static constexpr HdbField type = sortInfoOffset.Next(4);
    static constexpr HdbField creator = type.Next(4);
    static constexpr HdbField uniqueIdSeed = creator.Next(4);
    static constexpr HdbField nextRecordList = uniqueIdSeed.Next(4);
    static constexpr HdbField recordCount = nextRecordList.Next(2);
    static constexpr uint32_t kSize = recordCount.End();
};

// One entry of the record list.
struct HdbRecordEntryLayout {
    static constexpr HdbField offset = HdbField::First(4);  // from the start of the file
    static constexpr HdbField attributes = offset.Next(1);
    static constexpr HdbField uniqueId = attributes.Next(3);
    static constexpr uint32_t kSize = uniqueId.End();
};

// The zero bytes between the record list and record 0.
constexpr uint32_t kHdbRecordListGap = 2;

// Where entry `index` of the record list lies in the file.
constexpr uint64_t HdbRecordEntryOffset(uint64_t index) {
    return HdbContainerLayout::kSize + uint64_t{HdbRecordEntryLayout::kSize} * index;
}
// Where record 0 of a book of `records` records starts: after the list and the gap.
constexpr uint64_t HdbFirstRecordOffset(uint64_t records) {
    return HdbRecordEntryOffset(records) + kHdbRecordListGap;
}

// Record 0, the book header. Besides the counts and the first record of each section it holds
// fixed values (the version, signature, flags and reserved fields), written as given and
// checked on reading.
struct HdbBookHeaderLayout {
    static constexpr HdbField version = HdbField::First(2);
    static constexpr HdbField reserved = version.Next(2);
    static constexpr HdbField signature = reserved.Next(4);
    static constexpr HdbField smallPageEntries = signature.Next(2);
    static constexpr HdbField largePageEntries = smallPageEntries.Next(2);
    static constexpr HdbField firstNonTextRecord = largePageEntries.Next(2);
    static constexpr HdbField chapterCount = firstNonTextRecord.Next(2);
    static constexpr HdbField smallPageRecords = chapterCount.Next(2);
    static constexpr HdbField largePageRecords = smallPageRecords.Next(2);
    static constexpr HdbField imageCount = largePageRecords.Next(2);
    static constexpr HdbField linkCount = imageCount.Next(2);
    static constexpr HdbField flags = linkCount.Next(2);
    static constexpr HdbField indexRecords = flags.Next(2);
    static constexpr HdbField footnoteRecords = indexRecords.Next(2);
    static constexpr HdbField sidebarRecords = footnoteRecords.Next(2);
    static constexpr HdbField firstChapterRecord = sidebarRecords.Next(2);
    static constexpr HdbField layoutVersion = firstChapterRecord.Next(1);
    static constexpr HdbField layoutReserved = layoutVersion.Next(1);
    static constexpr HdbField firstSmallPageRecord = layoutReserved.Next(2);
    static constexpr HdbField firstLargePageRecord = firstSmallPageRecord.Next(2);
    static constexpr HdbField firstImageRecord = firstLargePageRecord.Next(2);
    static constexpr HdbField firstLinkRecord = firstImageRecord.Next(2);
    static constexpr HdbField metadataRecord = firstLinkRecord.Next(2);
    static constexpr HdbField firstIndexRecord = metadataRecord.Next(2);
    static constexpr HdbField firstFootnoteRecord = firstIndexRecord.Next(2);
    static constexpr HdbField firstSidebarRecord = firstFootnoteRecord.Next(2);
    static constexpr HdbField textSizeRecord = firstSidebarRecord.Next(2);
    static constexpr HdbField trailerFlags = textSizeRecord.Next(2);
    static constexpr HdbField trailerReserved = trailerFlags.Next(4);
    static constexpr HdbField randomValue = trailerReserved.Next(4);
    static constexpr HdbField padding = randomValue.Next(68);  // zero
    static constexpr uint32_t kSize = padding.End();
};

// One entry of a page table; a page-table record holds kHdbPageEntriesPerRecord of them.
struct HdbPageEntryLayout {
    static constexpr HdbField page = HdbField::First(2);
    static constexpr HdbField record = page.Next(2);    // the text record of the page's start
    static constexpr HdbField offset = record.Next(2);  // the start's offset in that record
    static constexpr HdbField position = offset.Next(4);
    static constexpr HdbField style = position.Next(2);
    static constexpr uint32_t kSize = style.End();
};

// The style word of a page entry, the style at the page's start: the font in bits 3 and 4, the
// alignment in bits 0 and 1, the style bits from bit 6 up.
struct HdbPageStyle {
    static constexpr uint16_t Pack(unsigned font, unsigned alignment, uint16_t bits) {
        return static_cast<uint16_t>((font << 3) | alignment | bits);
    }
    static constexpr unsigned Font(uint16_t style) { return (style >> 3) & 3u; }
    static constexpr unsigned Alignment(uint16_t style) { return style & 3u; }
    static constexpr uint16_t Bits(uint16_t style) { return style & 0xFFC0u; }
};

// A chapter or link record: a position, then a NUL-terminated name.
struct HdbNamedRecordLayout {
    static constexpr HdbField position = HdbField::First(4);
    static constexpr uint32_t kNameStart = position.End();
    static constexpr size_t Size(size_t nameLength) { return kNameStart + nameLength + 1; }
};

// An image record: this header, then the PNG data.
struct HdbImageLayout {
    static constexpr HdbField tag = HdbField::First(4);  // kHdbImageTag
    static constexpr HdbField name = tag.Next(32);       // NUL-terminated, the rest zero
    static constexpr HdbField reserved = name.Next(22);  // zero
    static constexpr HdbField width = reserved.Next(2);
    static constexpr HdbField height = width.Next(2);
    static constexpr uint32_t kSize = height.End();
};
constexpr std::string_view kHdbImageTag{"PNG ", 4};
// The widest and tallest image the width and height fields hold.
constexpr uint32_t kHdbMaxImageSide = (1u << (8 * HdbImageLayout::width.size)) - 1;
// The longest image file name the name field holds with its NUL.
constexpr uint32_t kHdbMaxImageName = HdbImageLayout::name.size - 1;
// The longest database name the container header holds with its NUL.
constexpr uint32_t kHdbMaxDatabaseName = HdbContainerLayout::name.size - 1;

// One entry of a footnote or sidebar index record: the note's first content record, the name's
// length, the name and a NUL.
struct HdbNoteIndexLayout {
    static constexpr HdbField firstRecord = HdbField::First(2);
    static constexpr HdbField nameLength = firstRecord.Next(1);
    static constexpr uint32_t kNameStart = nameLength.End();
    static constexpr size_t Size(size_t nameLength) { return kNameStart + nameLength + 1; }
};

// One entry of the text-size record: the uncompressed size of one text record.
struct HdbTextSizeLayout {
    static constexpr HdbField size = HdbField::First(2);
    static constexpr uint32_t kSize = size.End();
};

// The number of page-table records a table of `entries` entries takes.
constexpr uint32_t HdbPageRecordCount(uint32_t entries) {
    return (entries + kHdbPageEntriesPerRecord - 1) / kHdbPageEntriesPerRecord;
}

struct HdbContainerHeader {
    std::string name;  // up to the first NUL of its field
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

    // The header of a book named `name`, made at `creationTime` (seconds since 1970).
    static HdbContainerHeader ForBook(std::string name, uint32_t creationTime);
    // Reads the header from the start of `file`, which holds at least kSize bytes.
    static HdbContainerHeader Read(std::string_view file);
    // Appends the header; a name longer than kHdbMaxDatabaseName bytes is cut.
    void Write(std::vector<uint8_t>& out) const;
};

struct HdbRecordEntry {
    uint32_t offset = 0;
    uint32_t size = 0;  // not stored: up to the next record, or to the end of the file
    uint8_t attributes = 0;
    uint32_t uniqueId = 0;

    static HdbRecordEntry Read(std::string_view entry);
    void Write(std::vector<uint8_t>& out) const;
};

// Appends the container header and the record list of a book whose records have the sizes
// `recordSizes`, in file order: each record starts where the one before it ends, record 0 right
// after the list and its gap. `header.recordCount` is set from the sizes.
void HdbWriteContainer(std::vector<uint8_t>& out, HdbContainerHeader header,
                       const std::vector<uint32_t>& recordSizes);

struct HdbBookHeader {
    static constexpr uint16_t kVersion = 10;
    static constexpr uint32_t kSignature = 0x00006240;
    static constexpr uint16_t kFlags = 1;
    static constexpr uint8_t kLayoutVersion = 10;
    static constexpr uint16_t kTrailerFlags = 1;

    uint16_t version = kVersion;
    uint16_t reserved = 0;
    uint32_t signature = kSignature;
    uint16_t smallPageEntries = 0;
    uint16_t largePageEntries = 0;
    uint16_t firstNonTextRecord = 0;  // 1 + the number of text records
    uint16_t chapterCount = 0;
    uint16_t smallPageRecords = 0;
    uint16_t largePageRecords = 0;
    uint16_t imageCount = 0;
    uint16_t linkCount = 0;
    uint16_t flags = kFlags;
    uint16_t indexRecords = 0;
    uint16_t footnoteRecords = 0;  // the index record included; 0 without footnotes
    uint16_t sidebarRecords = 0;   // likewise
    uint16_t firstChapterRecord = 0;
    uint8_t layoutVersion = kLayoutVersion;
    uint8_t layoutReserved = 0;
    uint16_t firstSmallPageRecord = 0;
    uint16_t firstLargePageRecord = 0;
    uint16_t firstImageRecord = 0;
    uint16_t firstLinkRecord = 0;
    uint16_t metadataRecord = 0;
    uint16_t firstIndexRecord = 0;
    uint16_t firstFootnoteRecord = 0;
    uint16_t firstSidebarRecord = 0;
    uint16_t textSizeRecord = 0;
    uint16_t trailerFlags = kTrailerFlags;
    uint32_t trailerReserved = 0;
    uint32_t randomValue = 0;
    bool paddingIsZero = true;

    // Reads record 0, which holds exactly HdbBookHeaderLayout::kSize bytes.
    static HdbBookHeader Read(std::string_view record);
    // Appends the record; the padding is written as zeros.
    void Write(std::vector<uint8_t>& out) const;
    // True when every fixed field holds its value and the padding is zero.
    bool HasFixedValues() const;
};

struct HdbPageEntry {
    uint16_t page = 0;
    uint16_t record = 0;
    uint16_t offset = 0;
    uint32_t position = 0;
    uint16_t style = 0;

    bool operator==(const HdbPageEntry&) const = default;
    static HdbPageEntry Read(std::string_view entry);
    void Write(std::vector<uint8_t>& out) const;
};

// A chapter record (title, level spaces included) or a link record (anchor name).
struct HdbNamedRecord {
    uint32_t position = 0;
    std::string name;

    bool operator==(const HdbNamedRecord&) const = default;
    // Reads a record whose name ends at its last byte, the record's only NUL after the
    // position; false for any other record.
    static bool Read(std::string_view record, HdbNamedRecord& out);
    void Write(std::vector<uint8_t>& out) const;
};

// An image record: the image's file name, its size and its PNG data.
struct HdbImage {
    std::string name;
    uint16_t width = 0;
    uint16_t height = 0;
    std::string_view png;  // a view into the book's data, or the data to write

    // Reads a record that holds the tag, a named name field, zero reserved bytes and the sizes;
    // false for any other record. The PNG data is a view into `record`.
    static bool Read(std::string_view record, HdbImage& out);
    // Appends the header, the name cut to kHdbMaxImageName bytes, then the PNG data.
    void Write(std::vector<uint8_t>& out) const;
};

struct HdbMetadata {
    std::string title;
    std::string author;
    std::string copyright;
    std::string publisher;
    std::string eisbn;

    // The five strings in the order the record holds them.
    std::array<const std::string*, 5> InRecordOrder() const {
        return {&title, &author, &copyright, &publisher, &eisbn};
    }
    std::array<std::string*, 5> InRecordOrder() {
        return {&title, &author, &copyright, &publisher, &eisbn};
    }
    // Reads the five NUL-terminated strings at the start of `record`; `end` is then the offset
    // after the last NUL, which a sound record ends at. False if a NUL is missing.
    static bool Read(std::string_view record, HdbMetadata& out, size_t& end);
    // Appends each string up to its first NUL, and a NUL.
    void Write(std::vector<uint8_t>& out) const;
};

// One entry of a footnote or sidebar index record.
struct HdbNoteIndexEntry {
    uint16_t firstRecord = 0;  // within the section; the index record is 0
    std::string name;

    // Reads the entry at the start of `entries`; its size is HdbNoteIndexLayout::Size of the
    // name's length. False if the entry runs past the end or lacks its NUL.
    static bool Read(std::string_view entries, HdbNoteIndexEntry& out);
    // Appends the entry; the name is at most kHdbMaxNoteName bytes.
    void Write(std::vector<uint8_t>& out) const;
};
