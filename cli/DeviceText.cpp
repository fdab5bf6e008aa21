/** @file DeviceText.cpp
 ** UTF-8 conversion of device-character-set text through the foundation's character table. **/
#include "DeviceText.h"

#include <cstdint>
#include <utility>

#include "LxCharTable.h"

namespace {
constexpr uint32_t kDeviceSet = 1;

// The input is a char16_t, so at most three bytes are written. Example: U+00E9 gives 0xC0|0x03 =
// 0xC3, then 0x80|0x29 = 0xA9.
void AppendUtf8(char16_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the UTF-8 character at `*pos`; false on a malformed or overlong sequence.
bool NextUtf8(std::string_view s, size_t* pos, uint32_t* c) {
    // Precondition: *pos is below s.size(). The lead byte decides the sequence length and the
    // smallest value that length may encode.
    const uint8_t lead = static_cast<uint8_t>(s[*pos]);
    size_t length;
    uint32_t value;
    uint32_t minimum;
    if (lead < 0x80) {
        *c = lead;
        *pos += 1;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1Fu, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0Fu, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07u, minimum = 0x10000;
    } else {
        return false;
    }
    // A sequence cut off by the end of the string is refused before any continuation byte is read.
    if (s.size() - *pos < length) return false;
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = static_cast<uint8_t>(s[*pos + i]);
        if ((next & 0xC0) != 0x80) return false;
        value = (value << 6) | (next & 0x3Fu);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past U+10FFFF
    // and UTF-16 surrogate codes.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    *c = value;
    *pos += length;
    return true;
}
}  // namespace

std::string DeviceToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        // Bytes the table cannot map become U+FFFD, which is written as three UTF-8 bytes.
        char16_t unit = 0xFFFD;
        if (!LxByteToUnicode(static_cast<uint8_t>(b), kDeviceSet, &unit)) unit = 0xFFFD;
        AppendUtf8(unit, out);
    }
    return out;
}

bool Utf8ToDevice(std::string_view utf8, std::string& out) {
    out.clear();
    // The result is built in a local string and moved into `out` only at the end, so a failure
    // leaves `out` empty from the clear above.
    std::string result;
    result.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        uint32_t c;
        uint8_t byte;
        // Characters beyond U+FFFF are refused because the table takes 16-bit units. Characters
        // the table has no byte for are refused as well.
        if (!NextUtf8(utf8, &pos, &c) || c > 0xFFFF ||
            !LxUnicodeToByte(static_cast<char16_t>(c), kDeviceSet, &byte)) {
            return false;
        }
        result += static_cast<char>(byte);
    }
    out = std::move(result);
    return true;
}
