/** @file LxUtf8.cpp
 ** The one UTF-8 decoder, its encoder, and the device-set conversions built on them. **/
#include "LxUtf8.h"

#include <cstdint>
#include <utility>

#include "LxCharTable.h"

namespace {
// The character-set number passed to the LxCharTable conversions.
constexpr uint32_t kDeviceSet = 1;
constexpr char32_t kReplacement = 0xFFFD;

// The length a lead byte announces, 0 for a byte that cannot start a sequence.
size_t SequenceLength(uint8_t lead) {
    // For example 0xE2 announces 3 bytes. Continuation bytes 0x80 to 0xBF and the bytes 0xF8 to
    // 0xFF give 0.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

bool LxDecodeUtf8(std::string_view text, size_t& pos, char32_t& c) {
    if (pos >= text.size()) return false;
    const uint8_t lead = static_cast<uint8_t>(text[pos]);
    const size_t length = SequenceLength(lead);
    // The whole announced sequence must fit in the text, so a sequence cut short at the end fails
    // before any continuation byte is looked at.
    if (length == 0 || text.size() - pos < length) return false;
    if (length == 1) {
        c = lead;
        ++pos;
        return true;
    }
    // Both tables are indexed by sequence length. kMinimum rejects overlong forms: C0 80 assembles
    // to 0, which is below 0x80.
    static constexpr uint8_t kLeadMask[5] = {0, 0, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t value = lead & kLeadMask[length];
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = static_cast<uint8_t>(text[pos + i]);
        if (!IsContinuation(next)) return false;
        // Each continuation byte adds 6 bits. For E2 82 AC the lead gives 0x02, then
        // (0x02<<6)|0x02 = 0x82, then (0x82<<6)|0x2C = 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    c = value;
    pos += length;
    return true;
}

char32_t LxNextUtf8OrReplacement(std::string_view text, size_t& pos) {
    char32_t c = 0;
    if (LxDecodeUtf8(text, pos, c)) return c;
    // Reached only after decoding failed. A byte that cannot lead has length 0, so only that byte
    // is skipped.
    const size_t length = SequenceLength(static_cast<uint8_t>(text[pos]));
    ++pos;
    // At most length - 1 following continuation bytes are skipped. E2 82 41 skips E2 and 82 and
    // stops at 41, which is decoded next.
    for (size_t i = 1; i < length && pos < text.size() && IsContinuation(text[pos]); ++i) ++pos;
    return kReplacement;
}

// Empty text counts as well-formed.
bool LxIsUtf8(std::string_view text) {
    size_t pos = 0;
    char32_t c = 0;
    while (pos < text.size()) {
        if (!LxDecodeUtf8(text, pos, c)) return false;
    }
    return true;
}

void LxAppendUtf8(std::string& out, char32_t c) {
    // Invalid values are replaced before encoding, so the output is always well-formed UTF-8.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 gives 0xC0|0x03 = 0xC3 and 0x80|0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// The UTF-8 form of every device byte, made once: the conversion is then one copy per byte.
struct DeviceUtf8Table {
    // Three bytes per entry are enough because every entry comes from one char16_t, which is at
    // most U+FFFF.
    char bytes[256][3];
    uint8_t lengths[256];

    DeviceUtf8Table() {
        for (unsigned b = 0; b < 256; ++b) {
            char16_t unit = 0;
            // A byte with no character gets U+FFFD, which is three bytes in UTF-8.
            if (!LxByteToUnicode(static_cast<uint8_t>(b), kDeviceSet, &unit)) unit = kReplacement;
            std::string utf8;
            LxAppendUtf8(utf8, unit);
            lengths[b] = static_cast<uint8_t>(utf8.size());
            for (size_t i = 0; i < utf8.size(); ++i) bytes[b][i] = utf8[i];
        }
    }
};

}  // namespace

std::string LxDeviceToUtf8(std::string_view bytes) {
    // The table is built on the first call only; C++ makes this static initialisation thread-safe.
    static const DeviceUtf8Table table;
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const uint8_t byte = static_cast<uint8_t>(b);
        // Bytes below 0x80 are copied as they are, without looking at the table.
        if (byte < 0x80) {
            out += b;
        } else {
            out.append(table.bytes[byte], table.lengths[byte]);
        }
    }
    return out;
}

bool LxUtf8ToDevice(std::string_view utf8, std::string& out) {
    out.clear();
    // Building into a local keeps `out` empty until the whole text has converted.
    std::string result;
    result.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        uint8_t byte = 0;
        // Values above U+FFFF are refused because the table works on single char16_t units.
        if (!LxDecodeUtf8(utf8, pos, c) || c > 0xFFFF ||
            !LxUnicodeToByte(static_cast<char16_t>(c), kDeviceSet, &byte)) {
            return false;
        }
        result += static_cast<char>(byte);
    }
    out = std::move(result);
    return true;
}

std::string LxUtf16ToUtf8(std::u16string_view text, bool* valid) {
    std::string out;
    out.reserve(text.size());
    bool paired = true;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one is joined. D83D DE00 gives 0x10000 + (0x3D<<10) +
        // 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            paired = false;
            c = kReplacement;
        }
        LxAppendUtf8(out, c);
    }
    if (valid != nullptr) *valid = paired;
    return out;
}

std::u16string LxUtf8ToUtf16(std::string_view text) {
    std::u16string out;
    // The UTF-16 units never outnumber the UTF-8 bytes, so this reserve is an upper bound.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = LxNextUtf8OrReplacement(text, pos);
        // 0x1F600 minus 0x10000 is 0xF600, giving 0xD800+0x3D = D83D and 0xDC00+0x200 = DE00.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}
