/** @file OmlTag.h
 ** The tag table of OML: every tag, its letters, its argument form and where it may stand. **/
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Every tag of the language. The compiler knows two more than the editor (IndexItem and
// CompilerImage); the editor reads those as unknown tags and keeps them as text.
enum class OmlTag : uint8_t {
    None,  // not a tag (an unknown tag, or letters that name none)
    Backslash,
    SoftHyphen,
    CharacterCode,
    Unicode,
    BoldFont,
    LargeFont,
    SmallFont,
    NormalFont,
    Bold,
    Italic,
    Underline,
    Overstrike,
    SmallCaps,
    Superscript,
    Subscript,
    Comment,
    Indent,
    Centre,
    Right,
    Tab,
    Rule,
    PageBreak,
    Chapter,
    LevelChapter,
    ChapterEntry,
    Image,
    Anchor,
    Link,
    Sidebar,
    Footnote,
    BookPlate,
    IndexItem,
    CompilerImage,
};

// How a tag acts on the text around it.
enum class OmlTagKind : uint8_t {
    Toggle,           // on at one occurrence, off at the next
    Single,           // stands for one thing at its place
    Argument,         // \X="value"
    ArgumentClosing,  // opened with an argument, closed by the bare tag (\q, \Sd, \Fn)
};

// What follows the tag letters.
enum class OmlArgumentForm : uint8_t {
    None,
    Digits,       // \a: exactly three characters, taken as decimal digits
    Hex,          // \U: exactly four characters, taken as hexadecimal digits
    Level,        // \X: one digit 0 to 4
    Quoted,       // ="value"
    LevelQuoted,  // \C: one digit 0 to 4, then ="value"
    Percent,      // ="nn%"
};

// Where a tag may stand (bits of OmlTagInfo::places).
namespace OmlPlace {
inline constexpr uint8_t kComment = 0x01;   // read inside a comment (else refused there)
inline constexpr uint8_t kNoteBody = 0x02;  // allowed in a footnote or sidebar body
inline constexpr uint8_t kEditor = 0x04;    // known to the editor (else to the compiler only)
}  // namespace OmlPlace

struct OmlTagInfo {
    OmlTag tag;
    std::string_view letters;  // after the backslash, without level digit or argument
    OmlTagKind kind;
    OmlArgumentForm argument;
    uint8_t places;
    std::string_view meaning;
};

// The whole table, one row per tag, in the order of OmlTag (without None).
std::span<const OmlTagInfo> OmlTagTable();

// The row of `tag`; `tag` must not be None.
const OmlTagInfo& OmlTagInfoOf(OmlTag tag);

// The value of the character code "\annn" from its three characters: taken as decimal digits
// without any check, modulo 256.
uint8_t OmlCharacterCodeValue(const uint8_t* digits);

// The value of "\Uhhhh" from its four characters. With `upperCaseOnly` (the compiler) a
// character other than 0-9 and A-F makes it invalid; otherwise (the editor) digits of either
// case count and any other character counts as 0. False when invalid.
bool OmlUnicodeValue(const uint8_t* digits, bool upperCaseOnly, char16_t* value);

// Levels of \X and \C.
inline bool OmlIsLevel(uint8_t c) { return c >= '0' && c <= '4'; }
