/** @file FolianCharTables.h
 ** The characters the insert-character dialogs offer: the device characters 128 to 255 with a
 ** glyph, and an extended set of Unicode characters, each with its description. **/
#pragma once

#include <cstdint>
#include <span>

struct FolianCharRecord {
    char16_t character;
    uint8_t recommended;      // 0 for characters that may be missing on some handhelds
    const char* description;  // "\a130, SINGLE LOW-9 QUOTATION MARK", at most 65 characters
};

struct FolianCharTable {
    std::span<const FolianCharRecord> records;
    int32_t columns;
};

// 125 records, 16 columns.
const FolianCharTable& FolianNormalCharTable();
// 305 records, 20 columns.
const FolianCharTable& FolianExtendedCharTable();
