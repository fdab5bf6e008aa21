/** @file OmlTag.cpp
 ** The rows of the tag table and the values of the two character escapes. **/
#include "OmlTag.h"

namespace {
using K = OmlTagKind;
using A = OmlArgumentForm;
// Short names keep each row on one line; a row's places are these bits joined with "|".
constexpr uint8_t kC = OmlPlace::kComment;
constexpr uint8_t kN = OmlPlace::kNoteBody;
constexpr uint8_t kE = OmlPlace::kEditor;

// Row i must hold the tag whose value is i + 1 (Backslash first), because OmlTagInfoOf indexes the
// table this way.
const OmlTagInfo kTable[] = {
    {OmlTag::Backslash, "\\", K::Single, A::None, kC | kN | kE, "a backslash character"},
    {OmlTag::SoftHyphen, "-", K::Single, A::None, kN | kE, "soft hyphen"},
    {OmlTag::CharacterCode, "a", K::Single, A::Digits, kC | kN | kE,
     "the device character of the decimal code"},
    {OmlTag::Unicode, "U", K::Single, A::Hex, kC | kN | kE, "the Unicode character"},
    {OmlTag::BoldFont, "b", K::Toggle, A::None, kC | kN | kE, "bold font"},
    {OmlTag::LargeFont, "l", K::Toggle, A::None, kC | kN | kE, "large font"},
    {OmlTag::SmallFont, "s", K::Toggle, A::None, kC | kN | kE, "small font"},
    {OmlTag::NormalFont, "n", K::Single, A::None, kC | kN | kE, "back to the normal font"},
    {OmlTag::Bold, "B", K::Toggle, A::None, kC | kN | kE, "bold"},
    {OmlTag::Italic, "i", K::Toggle, A::None, kC | kN | kE, "italic"},
    {OmlTag::Underline, "u", K::Toggle, A::None, kC | kN | kE, "underline"},
    {OmlTag::Overstrike, "o", K::Toggle, A::None, kC | kN | kE, "overstrike"},
    {OmlTag::SmallCaps, "k", K::Toggle, A::None, kC | kN | kE, "small capitals"},
    {OmlTag::Superscript, "Sp", K::Toggle, A::None, kC | kN | kE, "superscript"},
    {OmlTag::Subscript, "Sb", K::Toggle, A::None, kC | kN | kE, "subscript"},
    {OmlTag::Comment, "v", K::Toggle, A::None, kC | kN | kE, "comment, not part of the book"},
    {OmlTag::Indent, "t", K::Toggle, A::None, kC | kN | kE, "indented paragraphs"},
    {OmlTag::Centre, "c", K::Toggle, A::None, kC | kN | kE, "centred paragraphs"},
    {OmlTag::Right, "r", K::Toggle, A::None, kC | kN | kE, "right-aligned paragraphs"},
    {OmlTag::Tab, "T", K::Argument, A::Percent, kN | kE, "text goes on at a share of the line"},
    {OmlTag::Rule, "w", K::Argument, A::Percent, kN | kE, "horizontal rule"},
    {OmlTag::PageBreak, "p", K::Single, A::None, kN | kE, "page break"},
    {OmlTag::Chapter, "x", K::Toggle, A::None, kE, "chapter title on a new page"},
    {OmlTag::LevelChapter, "X", K::Toggle, A::Level, kE, "chapter title at a level"},
    {OmlTag::ChapterEntry, "C", K::Argument, A::LevelQuoted, kE, "chapter-list entry"},
    {OmlTag::Image, "m", K::Argument, A::Quoted, kN | kE, "image"},
    {OmlTag::Anchor, "Q", K::Argument, A::Quoted, kE, "link anchor"},
    {OmlTag::Link, "q", K::ArgumentClosing, A::Quoted, kE, "link to an anchor"},
    {OmlTag::Sidebar, "Sd", K::ArgumentClosing, A::Quoted, kE, "sidebar link"},
    {OmlTag::Footnote, "Fn", K::ArgumentClosing, A::Quoted, kE, "footnote link"},
    {OmlTag::BookPlate, "d", K::Single, A::None, kE, "book plate"},
    {OmlTag::IndexItem, "I", K::Toggle, A::None, 0, "index item"},
    {OmlTag::CompilerImage, "M", K::Argument, A::Quoted, kN, "image (My, Mz)"},
};
// CompilerImage is the last enumerator, and its value equals the number of tags after None. This
// catches a missing or extra row but not rows in the wrong order.
static_assert(sizeof kTable / sizeof kTable[0] == static_cast<size_t>(OmlTag::CompilerImage));
}  // namespace

std::span<const OmlTagInfo> OmlTagTable() { return kTable; }

// For example Backslash (value 1) reads row 0.
const OmlTagInfo& OmlTagInfoOf(OmlTag tag) { return kTable[static_cast<size_t>(tag) - 1]; }

uint8_t OmlCharacterCodeValue(const uint8_t* digits) {
    // Each character is taken as a digit without a check: "065" gives 65, and "300" gives 300 &
    // 0xFF, that is 44.
    const int value = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
    return static_cast<uint8_t>(value & 0xFF);
}

bool OmlUnicodeValue(const uint8_t* digits, bool upperCaseOnly, char16_t* value) {
    uint32_t code = 0;
    // The four characters are read most significant first, so "00E9" gives 0xE9.
    for (int i = 0; i < 4; ++i) {
        const uint8_t h = digits[i];
        uint32_t digit = 0;
        if (h >= '0' && h <= '9') {
            digit = h - '0';
        } else if (h >= 'A' && h <= 'F') {
            digit = h - 'A' + 10u;
        } else if (!upperCaseOnly && h >= 'a' && h <= 'f') {
            digit = h - 'a' + 10u;
        } else if (upperCaseOnly) {
            return false;
        }
        code = code * 16 + digit;
    }
    *value = static_cast<char16_t>(code);
    return true;
}
