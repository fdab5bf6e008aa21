/** @file LxAttributeCodes.cpp
 ** The attribute table and the reading and writing of attributes in formats. **/
#include "LxAttributeCodes.h"

#include <algorithm>
#include <cstring>

#include "CLxColor.h"
#include "CLxString.h"
#include "LxFontNames.h"

namespace {

using L = LxAttrLevel;
using F = LxAttrField;

// One row per attribute: code, expected value size (0 skips the size check), level, field, and a
// bit or, for Custom, the slot in custom[]. A row's position sets its mask bit, 1 << row, so
// reordering rows changes every mask.
constexpr LxAttributeInfo kRows[kLxAttrRows] = {
    {LxFourCC("font"), 0, L::Character, F::Font, 0},
    {LxFourCC("ptsz"), 4, L::Character, F::PointSize, 0},
    {LxFourCC("plan"), 1, L::Character, F::Plain, 0},
    {LxFourCC("bold"), 1, L::Character, F::StyleBit, kLxStyleBold},
    {LxFourCC("ital"), 1, L::Character, F::StyleBit, kLxStyleItalic},
    {LxFourCC("undl"), 1, L::Character, F::StyleBit, kLxStyleUnderline},
    {LxFourCC("strk"), 1, L::Character, F::StyleBit, kLxStyleStrike},
    {LxFourCC("colr"), kLxColourValueSize, L::Character, F::Colour, 0},
    {LxFourCC("xshf"), 4, L::Character, F::BaselineShift, 0},
    {LxFourCC("smcp"), 1, L::Character, F::CaseBit, kLxCaseSmall},
    {LxFourCC("alcp"), 1, L::Character, F::CaseBit, kLxCaseAll},
    {LxFourCC("lowc"), 1, L::Character, F::CaseBit, kLxCaseLower},
    {LxFourCC("pjst"), 4, L::Paragraph, F::Justification, 0},
    {LxFourCC("lein"), 4, L::Paragraph, F::LeftIndent, 0},
    {LxFourCC("riin"), 4, L::Paragraph, F::RightIndent, 0},
    {LxFourCC("fidt"), 4, L::Paragraph, F::FirstIndent, 0},
    {LxFourCC("link"), 1, L::Character, F::MarkBit, kLxMarkLink},
    {LxFourCC("chap"), 1, L::Character, F::MarkBit, kLxMarkChapter},
    {LxFourCC("erst"), 1, L::Character, F::MarkBit, kLxMarkThird},
    {LxFourCC("cst0"), 4, L::Character, F::Custom, 0},
    {LxFourCC("cst1"), 4, L::Character, F::Custom, 1},
    {LxFourCC("cst2"), 4, L::Character, F::Custom, 2},
    {LxFourCC("cst3"), 4, L::Character, F::Custom, 3},
};

// memcpy reads the value without assuming it is aligned for int32_t; WriteI32 writes the same way.
int32_t ReadI32(const void* value) {
    int32_t number;
    std::memcpy(&number, value, sizeof(number));
    return number;
}

void WriteI32(void* value, int32_t number) { std::memcpy(value, &number, sizeof(number)); }

// Any nonzero byte counts as true.
bool ReadBool(const void* value) { return *static_cast<const uint8_t*>(value) != 0; }

void WriteBool(void* value, bool flag) { *static_cast<uint8_t*>(value) = flag ? 1 : 0; }

// Sets bit when on is true and clears it otherwise; other bits keep their values.
void SetBit(uint32_t& bits, uint32_t bit, bool on) { bits = on ? (bits | bit) : (bits & ~bit); }

}  // namespace

// Linear search over the rows; nullptr for an unknown code.
const LxAttributeInfo* LxFindAttribute(uint32_t code) {
    for (const LxAttributeInfo& row : kRows)
        if (row.code == code) return &row;
    return nullptr;
}

// n must be below kLxAttrRows.
const LxAttributeInfo& LxAttributeRow(uint32_t n) { return kRows[n]; }

// info must be a row of kRows, as LxFindAttribute returns; "bold", row 3, gives bit 8.
uint32_t LxAttributeMaskBit(const LxAttributeInfo& info) { return 1u << uint32_t(&info - kRows); }

LxStatus LxValidateAttributes(int32_t count, const uint32_t codes[], const void* const values[],
                              const uint32_t sizes[], uint32_t* characterMask,
                              uint32_t* paragraphMask) {
    // seen holds the mask bit of every code so far, which catches a repeated code whatever its
    // level.
    uint32_t seen = 0;
    uint32_t character = 0;
    uint32_t paragraph = 0;
    // The first failing check returns at once and leaves both masks unwritten.
    for (int32_t i = 0; i < count; ++i) {
        const LxAttributeInfo* info = LxFindAttribute(codes[i]);
        if (!info) return kLxRtBadParameter;
        // A null sizes array skips every size check.
        if (info->size != 0 && sizes && sizes[i] != info->size) return kLxRtWrongSize;
        const uint32_t bit = LxAttributeMaskBit(*info);
        if (seen & bit) return kLxRtDuplicateAttribute;
        seen |= bit;
        // With values null, neither null values nor justifications are checked.
        if (values && !values[i]) return kLxRtBadParameter;
        if (info->field == F::Justification && values) {
            const int32_t justification = ReadI32(values[i]);
            if (justification < 0 || justification > 3) return kLxRtBadJustification;
        }
        (info->level == L::Character ? character : paragraph) |= bit;
    }
    // Either mask pointer may be null.
    if (characterMask) *characterMask = character;
    if (paragraphMask) *paragraphMask = paragraph;
    return kLxOk;
}

// value must point to the type the field reads: a CLxString for Font, a CLxColor for Colour, a
// byte for flags, and an int32_t otherwise.
void LxApplyCharAttribute(LxCharFormat& format, const LxAttributeInfo& info, const void* value) {
    switch (info.field) {
        case F::Font:
            // The name is stored as an index from LxFontNameIndex; LxReadCharAttribute maps it
            // back through LxFontNameAt.
            format.font = LxFontNameIndex(*static_cast<const CLxString*>(value));
            break;
        case F::PointSize:
            format.pointSize = ReadI32(value);
            break;
        case F::Plain:
            // A true Plain clears the style and case bits but leaves the mark bits; false changes
            // nothing.
            if (ReadBool(value)) {
                format.styleBits = 0;
                format.caseBits = 0;
            }
            break;
        case F::StyleBit:
            SetBit(format.styleBits, info.bit, ReadBool(value));
            break;
        case F::Colour: {
            const CLxColor& colour = *static_cast<const CLxColor*>(value);
            format.red = colour.Red();
            format.green = colour.Green();
            format.blue = colour.Blue();
            break;
        }
        case F::BaselineShift:
            format.baselineShift = ReadI32(value);
            break;
        case F::CaseBit:
            SetBit(format.caseBits, info.bit, ReadBool(value));
            break;
        case F::MarkBit:
            SetBit(format.markBits, info.bit, ReadBool(value));
            break;
        case F::Custom:
            // For Custom rows the bit is the slot index, 0 to 3.
            format.custom[info.bit] = uint32_t(ReadI32(value));
            break;
        default:
            break;
    }
}

// Writes each field in the form LxApplyCharAttribute reads it.
void LxReadCharAttribute(const LxCharFormat& format, const LxAttributeInfo& info, void* value) {
    switch (info.field) {
        case F::Font:
            *static_cast<CLxString*>(value) = LxFontNameAt(format.font);
            break;
        case F::PointSize:
            WriteI32(value, format.pointSize);
            break;
        case F::Plain:
            // Plain reads true when no style bit is set; the case bits are not looked at.
            WriteBool(value, format.styleBits == 0);
            break;
        case F::StyleBit:
            WriteBool(value, (format.styleBits & info.bit) != 0);
            break;
        case F::Colour:
            static_cast<CLxColor*>(value)->Set(format.red, format.green, format.blue);
            break;
        case F::BaselineShift:
            WriteI32(value, format.baselineShift);
            break;
        case F::CaseBit:
            WriteBool(value, (format.caseBits & info.bit) != 0);
            break;
        case F::MarkBit:
            WriteBool(value, (format.markBits & info.bit) != 0);
            break;
        case F::Custom:
            WriteI32(value, int32_t(format.custom[info.bit]));
            break;
        default:
            break;
    }
}

void LxApplyParaAttribute(LxParaFormat& format, const LxAttributeInfo& info, const void* value,
                          bool relative) {
    // Every paragraph field is a 4-byte integer, so the value is read once before the switch.
    const int32_t number = ReadI32(value);
    switch (info.field) {
        case F::Justification:
            // Justification is always absolute, whatever relative says.
            format.justification = number;
            break;
        case F::LeftIndent:
            // Left and right indents never go below 0: 10 with a relative -25 gives 0.
            format.leftIndent = std::max(0, relative ? format.leftIndent + number : number);
            break;
        case F::RightIndent:
            format.rightIndent = std::max(0, relative ? format.rightIndent + number : number);
            break;
        case F::FirstIndent:
            // The first indent is not clamped and may be negative.
            format.firstIndent = relative ? format.firstIndent + number : number;
            break;
        default:
            break;
    }
}

void LxReadParaAttribute(const LxParaFormat& format, const LxAttributeInfo& info, void* value) {
    switch (info.field) {
        case F::Justification:
            WriteI32(value, format.justification);
            break;
        case F::LeftIndent:
            WriteI32(value, format.leftIndent);
            break;
        case F::RightIndent:
            WriteI32(value, format.rightIndent);
            break;
        case F::FirstIndent:
            WriteI32(value, format.firstIndent);
            break;
        default:
            break;
    }
}

bool LxSameCharAttribute(const LxCharFormat& a, const LxCharFormat& b,
                         const LxAttributeInfo& info) {
    // Only the one field of the row is compared; paragraph rows reach default and count as the
    // same.
    switch (info.field) {
        case F::Font:
            return a.font == b.font;
        case F::PointSize:
            return a.pointSize == b.pointSize;
        case F::Plain:
            return (a.styleBits == 0) == (b.styleBits == 0);
        case F::StyleBit:
            return (a.styleBits & info.bit) == (b.styleBits & info.bit);
        case F::Colour:
            return a.red == b.red && a.green == b.green && a.blue == b.blue;
        case F::BaselineShift:
            return a.baselineShift == b.baselineShift;
        case F::CaseBit:
            return (a.caseBits & info.bit) == (b.caseBits & info.bit);
        case F::MarkBit:
            return (a.markBits & info.bit) == (b.markBits & info.bit);
        case F::Custom:
            return a.custom[info.bit] == b.custom[info.bit];
        default:
            return true;
    }
}

// Compares through the integer each format reads back; for a character row nothing is written, so
// both stay 0 and the result is true.
bool LxSameParaAttribute(const LxParaFormat& a, const LxParaFormat& b,
                         const LxAttributeInfo& info) {
    LxParaFormat left = a;
    LxParaFormat right = b;
    int32_t x = 0;
    int32_t y = 0;
    LxReadParaAttribute(left, info, &x);
    LxReadParaAttribute(right, info, &y);
    return x == y;
}
