/** @file LxAttributeCodes.h
 ** Text attributes named by four-character codes: their table, validation, and reading and
 ** writing them in character and paragraph formats. **/
#pragma once

#include <cstdint>

#include "LxRichTextTypes.h"

enum class LxAttrLevel : uint8_t { Character, Paragraph };

// What an attribute reads and writes.
enum class LxAttrField : uint8_t {
    Font,           // a CLxString object holding the name
    PointSize,      // i32
    Plain,          // bool: no style bit set; setting true clears style and case bits
    StyleBit,       // bool, style bit `bit`
    Colour,         // a CLxColor object
    BaselineShift,  // i32
    CaseBit,        // bool, case bit `bit`
    MarkBit,        // bool, mark bit `bit`
    Custom,         // u32, custom value `bit`
    Justification,  // i32, 0 to 3
    LeftIndent,     // i32
    RightIndent,    // i32
    FirstIndent,    // i32
};

struct LxAttributeInfo {
    uint32_t code;
    uint32_t size;  // value size in bytes; 0 accepts any size
    LxAttrLevel level;
    LxAttrField field;
    uint32_t bit;  // the bit of a bit field, or the custom value's number
};

// The size a caller gives for a colour (the original's CLxColor object size).
inline constexpr uint32_t kLxColourValueSize = 12;

// Flags that may be or-ed into the attribute count of SetAttributes: the left, right and
// first-line indents given are added to the current ones instead of replacing them.
inline constexpr uint32_t kLxRelativeLeftIndent = 0x10000;
inline constexpr uint32_t kLxRelativeRightIndent = 0x20000;
inline constexpr uint32_t kLxRelativeFirstIndent = 0x40000;
inline constexpr uint32_t kLxAttributeCountMask = 0xFFFF;

// Masks of AttributesChanged: bit n stands for the attribute in row n of the table.
inline constexpr uint32_t kLxAttrRows = 23;

// The row of `code`, or null when the code is unknown.
const LxAttributeInfo* LxFindAttribute(uint32_t code);
// Row n of the table (n < kLxAttrRows).
const LxAttributeInfo& LxAttributeRow(uint32_t n);
// The AttributesChanged mask bit of a row.
uint32_t LxAttributeMaskBit(const LxAttributeInfo& info);

// Checks a whole call before anything changes: every code known (else -50), every size
// fitting (else -9471), no code twice (else -9472), a justification 0 to 3 (else -9466; only
// when `values` is given). Sets the masks of the character and paragraph attributes given.
LxStatus LxValidateAttributes(int32_t count, const uint32_t codes[], const void* const values[],
                              const uint32_t sizes[], uint32_t* characterMask,
                              uint32_t* paragraphMask);

// Writes one character attribute's value into a format.
void LxApplyCharAttribute(LxCharFormat& format, const LxAttributeInfo& info, const void* value);
// Reads one character attribute (booleans as one byte).
void LxReadCharAttribute(const LxCharFormat& format, const LxAttributeInfo& info, void* value);
// Writes one paragraph attribute; with `relative` an indent is added to the current one, and
// left and right indents never go below 0.
void LxApplyParaAttribute(LxParaFormat& format, const LxAttributeInfo& info, const void* value,
                          bool relative);
void LxReadParaAttribute(const LxParaFormat& format, const LxAttributeInfo& info, void* value);
// Whether two formats agree on one attribute.
bool LxSameCharAttribute(const LxCharFormat& a, const LxCharFormat& b, const LxAttributeInfo& info);
bool LxSameParaAttribute(const LxParaFormat& a, const LxParaFormat& b, const LxAttributeInfo& info);
