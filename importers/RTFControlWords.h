/** @file RTFControlWords.h
 ** The RTF reader's table of control words and control symbols. **/
#pragma once

#include <cstdint>
#include <string_view>

#include "RTFProperties.h"

// What a control word does; the numbers are those of the table's kind column.
enum class RTFWordKind : uint8_t {
    Character = 0,         // emits the character `index` (Mac Roman)
    Destination = 1,       // routes the group by `index` (see RTFDestinationIndex)
    Property = 2,          // character or paragraph property `index` (an RTFProperty)
    DocumentProperty = 3,  // document property `index` (an RTFProperty)
    PictureProperty = 4,   // picture property `index` (an RTFProperty)
    CharacterSet = 5,      // `index` is an RTFCharacterSet
    FontFamily = 6,        // font table only
    FontCharset = 7,       // font table only
    ColorComponent = 8,    // `index` is an RTFColorComponent
    Special = 9,           // `index` is an RTFSpecialIndex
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
    Footnote = 8,  // a footnote: its text is reported between FootnoteStart and FootnoteEnd
};

// Values of `index` for special words.
enum class RTFSpecialIndex : uint8_t {
    Binary = 0,
    HexCharacter = 1,
    IgnorableMarker = 2,
    UnicodeCharacter = 3,  // \uN: the character U+N (N + 65536 when negative)
    UnicodeSkipCount = 4,  // \ucN: how many fallback characters follow each \uN
};

// Values of `index` for the document's character set.
enum class RTFCharacterSet : uint8_t { Ansi = 1, Macintosh = 2 };

// Values of `index` for colour-table words.
enum class RTFColorComponent : uint8_t { Red = 0, Green = 1, Blue = 2 };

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

    // `index` read as what it means for the word's kind.
    RTFProperty Property() const { return static_cast<RTFProperty>(index); }
    RTFDestinationIndex Destination() const { return static_cast<RTFDestinationIndex>(index); }
    RTFSpecialIndex Special() const { return static_cast<RTFSpecialIndex>(index); }
    RTFCharacterSet CharacterSet() const { return static_cast<RTFCharacterSet>(index); }
    RTFColorComponent ColorComponent() const { return static_cast<RTFColorComponent>(index); }
};

inline constexpr uint32_t kRTFControlWordCount = 176;
extern const RTFControlWord kRTFControlWords[kRTFControlWordCount];

// Exact, case-sensitive lookup; null for a name the table does not hold.
const RTFControlWord* RTFFindControlWord(std::string_view name);
