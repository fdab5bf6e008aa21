/** @file RTFControlWords.h
 ** The RTF reader's table of control words and control symbols. **/
#pragma once

#include <cstdint>
#include <string_view>

// What a control word does; the numbers are those of the table's kind column.
enum class RTFWordKind : uint8_t {
    Character = 0,         // emits the character `index` (Mac Roman)
    Destination = 1,       // routes the group by `index` (see RTFDestinationIndex)
    Property = 2,          // character or paragraph property `index`
    DocumentProperty = 3,  // document property `index`
    PictureProperty = 4,   // picture property `index`; 69 is the picture type
    CharacterSet = 5,      // `index` 1 ANSI, 2 Macintosh
    FontFamily = 6,        // font table only
    FontCharset = 7,       // font table only
    ColorComponent = 8,    // `index` 0 red, 1 green, 2 blue
    Special = 9,           // `index` 0 \bin, 1 \'hh, 2 \*
};

// Values of `index` for destinations.
enum class RTFDestinationIndex : uint8_t {
    Picture = 0,
    Skipped = 1,
    FontTable = 2,
    ColorTable = 3,
    InfoGroup = 4,
    InfoString = 5,  // the string's number is the value
    SkippedBinary = 6,
    SkippedBinaryNeXT = 7,
};

// Values of `index` for special words.
enum class RTFSpecialIndex : uint8_t { Binary = 0, HexCharacter = 1, IgnorableMarker = 2 };

struct RTFControlWord {
    const char* name;
    RTFWordKind kind;
    uint8_t index;
    int32_t defaultValue;
    // When set the default is used even if the word carries a parameter.
    bool fixed;

    // The value a use of the word stands for.
    int32_t ValueFor(bool hasParameter, int32_t parameter) const {
        return fixed || !hasParameter ? defaultValue : parameter;
    }
};

inline constexpr uint32_t kRTFControlWordCount = 174;
extern const RTFControlWord kRTFControlWords[kRTFControlWordCount];

// Exact, case-sensitive lookup; null for a name the table does not hold.
const RTFControlWord* RTFFindControlWord(std::string_view name);
