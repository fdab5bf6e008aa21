/** @file OmlEscape.cpp
 ** The escapes of written OML text, and written tags. **/
#include "OmlEscape.h"

// Builds the written form of OML text: each device byte is copied, doubled or turned into a
// three-digit \a code depending on where it is written, code units become four-digit \U escapes,
// and tags are spelt as a backslash, their letters and an optional level digit. OmlEscape passes
// each byte through OmlAppendEscaped, and OmlAppendArgumentTag extends OmlAppendTag.
void OmlAppendCharacterCode(std::string& out, uint8_t byte) {
    // A uint8_t is at most 255, so three digits always suffice: byte 233 gives "\a233".
    const char code[5] = {'\\', 'a', static_cast<char>('0' + byte / 100),
                          static_cast<char>('0' + byte / 10 % 10),
                          static_cast<char>('0' + byte % 10)};
    out.append(code, sizeof code);
}

void OmlAppendUnicodeEscape(std::string& out, char16_t unit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Any char16_t fits four hex digits: 0x2011 gives "\U2011".
    const char code[6] = {'\\', 'U', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF],
                          kHex[(unit >> 4) & 0xF], kHex[unit & 0xF]};
    out.append(code, sizeof code);
}

void OmlAppendEscaped(std::string& out, uint8_t byte, OmlTextPlace place) {
    // High bytes are tested first, so they become codes in every place.
    if (byte >= 0x80) {
        OmlAppendCharacterCode(out, byte);
    } else if (byte == '\\' && place == OmlTextPlace::Body) {
        out += "\\\\";
    } else if (byte == '\\' && place == OmlTextPlace::HeaderValue) {
        OmlAppendCharacterCode(out, byte);
    } else if (byte == '"' && place != OmlTextPlace::Body) {
        OmlAppendCharacterCode(out, byte);
    } else {
        out += static_cast<char>(byte);
    }
}

std::string OmlEscape(std::string_view bytes, OmlTextPlace place) {
    std::string out;
    // Only a lower bound, since each escape lengthens the output.
    out.reserve(bytes.size());
    for (char c : bytes) OmlAppendEscaped(out, static_cast<uint8_t>(c), place);
    return out;
}

void OmlAppendTag(std::string& out, OmlTag tag, int level) {
    out += '\\';
    out += OmlTagInfoOf(tag).letters;
    if (tag == OmlTag::CompilerImage) out += 'y';
    // A level outside 0 to 4, such as the default -1, writes no digit.
    if ((tag == OmlTag::LevelChapter || tag == OmlTag::ChapterEntry) && level >= 0 && level <= 4) {
        out += static_cast<char>('0' + level);
    }
}

void OmlAppendArgumentTag(std::string& out, OmlTag tag, std::string_view value, int level) {
    OmlAppendTag(out, tag, level);
    out += "=\"";
    out += value;
    out += '"';
}
