/** @file HdbBuilder.h
 ** Builds book files for tests, record by record, through the book format's own layouts. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "HdbRecords.h"

// The content of a test book; BuildHdb lays it out as the compiler would. Records are given
// whole, so that a test can hand in a damaged one.
struct TestBook {
    std::string name = "Test Book";
    uint32_t creationTime = 1700000000;
    uint32_t randomValue = 0x12345678;
    std::vector<std::string> chunks;  // the text of each text record, uncompressed
    std::vector<HdbPageEntry> smallPages;
    std::vector<HdbPageEntry> largePages;
    std::vector<std::string> chapters, links, images, index;  // whole records
    std::vector<std::string> sidebars, footnotes;             // whole sections
    HdbMetadata metadata;
};

// The whole book file.
std::string BuildHdb(const TestBook& book);

// One zlib stream of `text`, as a text or note content record holds it.
std::string Deflate(const std::string& text);

// A page entry for `position` of a book cut into `chunks`: a position on a chunk boundary
// belongs to the earlier chunk.
HdbPageEntry PageAt(const std::vector<std::string>& chunks, uint16_t page, uint32_t position,
                    uint16_t style = 0);

// A chapter or link record.
std::string NamedRecordBytes(uint32_t position, const std::string& name);
// An image record: its header, then `png`.
std::string ImageRecordBytes(const std::string& name, uint16_t width, uint16_t height,
                             const std::string& png);
// A footnote or sidebar index record.
std::string NoteIndexBytes(const std::vector<HdbNoteIndexEntry>& notes);

// Where record `index` of `file` starts, as its record list gives it.
uint32_t RecordOffset(const std::string& file, uint32_t index);
// Stores `value` into `field` of the record or header that starts at `base` of `file`.
void SetField(std::string& file, size_t base, HdbField field, uint32_t value);
// Sets where record `index` of `file` starts, in its record list.
void SetRecordOffset(std::string& file, uint32_t index, uint32_t offset);
