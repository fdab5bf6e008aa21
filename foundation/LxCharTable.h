/** @file LxCharTable.h
 ** The character table: case forms, 8-bit bytes, class and flags of each known code unit. **/
#pragma once

#include <cstdint>

// One code unit's entry. A byte of 0 means "no byte in that encoding" (except for U+0000).
struct LxCharEntry {
    char16_t code;
    char16_t upper;
    char16_t lower;
    char16_t fourth;  // the title-case form; carried, not used
    uint8_t encoding1;
    uint8_t encoding2;
    uint8_t encoding3;  // carried, not used
    uint8_t spare;
    uint8_t further[2];  // carried, not used
    uint8_t charClass;
    uint8_t flags;
};

// Values of LxCharEntry::charClass.
inline constexpr uint8_t kLxClassLetter = 0x01;
inline constexpr uint8_t kLxClassDigit = 0x02;
inline constexpr uint8_t kLxClassPunctuation = 0x08;  // punctuation or symbol
inline constexpr uint8_t kLxClassSpace = 0x10;        // space or control
inline constexpr uint8_t kLxClassPrivateUse = 0x40;

// Bits of LxCharEntry::flags.
inline constexpr uint8_t kLxFlagWordBoundary = 0x01;
inline constexpr uint8_t kLxFlagSpaceOrHyphen = 0x02;
inline constexpr uint8_t kLxFlagLineEnd = 0x04;

// Sorted by code; entries 0 to 255 are the code units 0 to 255.
extern const LxCharEntry kLxCharTable[];
extern const uint32_t kLxCharTableSize;

// Byte to code unit for encoding 1 (the device character set) and encoding 2 (Mac OS Roman).
extern const char16_t kLxEncoding1ToUnicode[256];
extern const char16_t kLxEncoding2ToUnicode[256];

// The entry of a code unit, or null when the table does not hold it.
const LxCharEntry* LxFindChar(char16_t unit);

// Case forms; a code unit not in the table is returned unchanged.
char16_t LxToUpper(char16_t unit);
char16_t LxToLower(char16_t unit);

// The class byte and the flags byte as one word (class low, flags high); 0 when not in the table.
uint16_t LxCharClassAndFlags(char16_t unit);

// Byte to code unit. Encoding 0 is taken as 1; false for any encoding other than 0, 1 and 2.
bool LxByteToUnicode(uint8_t byte, uint32_t encoding, char16_t* unit);

// Code unit to byte. False when the code unit has no byte in the encoding (or the encoding is
// unknown); 8-bit output then writes "-".
bool LxUnicodeToByte(char16_t unit, uint32_t encoding, uint8_t* byte);

// Converts `length` code units to bytes, one byte per code unit, "-" for those without one.
// Returns the number of bytes written: `length`, or 0 for an unknown encoding.
uint32_t LxUnicodeToBytes(const char16_t* text, uint32_t length, uint32_t encoding, char* out);
