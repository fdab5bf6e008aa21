/** @file LxCharLookup.cpp
 ** Look-ups in the character table and conversions between code units and 8-bit bytes. **/
#include "LxCharTable.h"

const LxCharEntry* LxFindChar(char16_t unit) {
    // Entries 0 to 255 sit at their own index, so those units need no search.
    if (unit < 256) return &kLxCharTable[unit];
    uint32_t low = 256;
    uint32_t high = kLxCharTableSize;
    // Binary search over the rest, which is sorted by code; a unit the table lacks ends with low
    // == high and gives null.
    while (low < high) {
        uint32_t middle = low + (high - low) / 2;
        char16_t code = kLxCharTable[middle].code;
        if (code == unit) return &kLxCharTable[middle];
        if (code < unit) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return nullptr;
}

char16_t LxToUpper(char16_t unit) {
    const LxCharEntry* entry = LxFindChar(unit);
    return entry ? entry->upper : unit;
}

char16_t LxToLower(char16_t unit) {
    const LxCharEntry* entry = LxFindChar(unit);
    return entry ? entry->lower : unit;
}

uint16_t LxCharClassAndFlags(char16_t unit) {
    const LxCharEntry* entry = LxFindChar(unit);
    // Class in the low byte, flags in the high: class 0x01 with flags 0x04 gives 0x0401.
    return entry ? static_cast<uint16_t>(entry->charClass | entry->flags << 8) : 0;
}

bool LxByteToUnicode(uint8_t byte, uint32_t encoding, char16_t* unit) {
    if (!unit) return false;
    switch (encoding) {
        case 0:
        // Encoding 0 shares encoding 1's table.
        case 1:
            *unit = kLxEncoding1ToUnicode[byte];
            return true;
        case 2:
            *unit = kLxEncoding2ToUnicode[byte];
            return true;
        default:
            return false;
    }
}

bool LxUnicodeToByte(char16_t unit, uint32_t encoding, uint8_t* byte) {
    if (!byte) return false;
    const LxCharEntry* entry = LxFindChar(unit);
    // A unit absent from the table has no byte in any encoding.
    if (!entry) return false;
    uint8_t value = 0;
    switch (encoding) {
        case 0:
        case 1:
            value = entry->encoding1;
            break;
        case 2:
            value = entry->encoding2;
            break;
        default:
            return false;
    }
    // Byte 0 marks "no byte", except for the code unit 0 itself.
    if (value == 0 && unit != 0) return false;
    *byte = value;
    return true;
}

uint32_t LxUnicodeToBytes(const char16_t* text, uint32_t length, uint32_t encoding, char* out) {
    if (!text || !out || encoding > 2) return 0;
    for (uint32_t i = 0; i < length; ++i) {
        // Preset to '-': LxUnicodeToByte writes only on success, so a unit without a byte keeps
        // the dash; the encoding was checked above, so each failure here is a missing byte.
        uint8_t byte = '-';
        LxUnicodeToByte(text[i], encoding, &byte);
        out[i] = static_cast<char>(byte);
    }
    return length;
}
