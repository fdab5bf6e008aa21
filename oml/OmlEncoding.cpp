/** @file OmlEncoding.cpp
 ** Encoding detection of read files and their mapping to the device set. **/
#include "OmlEncoding.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "LxCharTable.h"
#include "LxUtf8.h"
#include "OmlEscape.h"

namespace {
constexpr uint32_t kDeviceSet = 1;
constexpr char32_t kReplacement = 0xFFFD;
constexpr int16_t kNoByte = -1;

// The device byte of every code unit, made once (kNoByte where there is none). U+2011, the
// non-breaking hyphen, reads as "-" as it is written.
struct DeviceBytes {
    std::array<int16_t, 0x10000> bytes;
    DeviceBytes() {
        for (uint32_t unit = 0; unit < bytes.size(); ++unit) {
            uint8_t byte = 0;
            bytes[unit] = LxUnicodeToByte(static_cast<char16_t>(unit), kDeviceSet, &byte)
                              ? static_cast<int16_t>(byte)
                              : kNoByte;
        }
        bytes[0x2011] = '-';
    }
};

const DeviceBytes& DeviceByteTable() {
    static const DeviceBytes table;
    return table;
}

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> prefix) {
    if (bytes.size() < prefix.size()) return false;
    size_t i = 0;
    for (uint8_t b : prefix) {
        if (bytes[i++] != b) return false;
    }
    return true;
}

std::string_view AsText(std::span<const uint8_t> bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The end of the run of ASCII bytes that starts at `pos`, eight bytes at a time where it can.
size_t AsciiRunEnd(const uint8_t* bytes, size_t pos, size_t size) {
    while (pos + 8 <= size) {
        uint64_t word = 0;
        memcpy(&word, bytes + pos, 8);
        if (word & 0x8080808080808080ull) break;
        pos += 8;
    }
    while (pos < size && bytes[pos] < 0x80) ++pos;
    return pos;
}

// A well-formed two-byte sequence at `pos` (the commonest in Western text), decoded.
bool TwoByteSequence(const uint8_t* bytes, size_t pos, size_t size, char32_t& c) {
    if (pos + 1 >= size || (bytes[pos] & 0xE0) != 0xC0 || bytes[pos] < 0xC2 ||
        (bytes[pos + 1] & 0xC0) != 0x80) {
        return false;
    }
    c = (static_cast<char32_t>(bytes[pos] & 0x1F) << 6) | (bytes[pos + 1] & 0x3F);
    return true;
}

// The 1-based line of the end of `text`: CR LF, a lone CR and a lone LF each end a line.
uint32_t LineAtEnd(const std::vector<uint8_t>& text) {
    uint32_t line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

// Appends characters as device text. Line ends pass one for one, so lines are counted in the
// output only when a report needs one.
class DeviceWriter {
public:
    DeviceWriter(std::vector<uint8_t>& out, OmlReadReport& report)
        : m_out(out), m_report(report), m_table(DeviceByteTable()) {}

    void PutAscii(const uint8_t* bytes, size_t count) {
        m_out.insert(m_out.end(), bytes, bytes + count);
    }

    void Put(char32_t c) {
        if (c > 0xFFFF) {
            if (m_report.beyondBmp++ == 0) m_report.firstLineBeyondBmp = LineAtEnd(m_out);
            c = kReplacement;
        }
        const int16_t byte = m_table.bytes[c];
        if (byte != kNoByte) {
            m_out.push_back(static_cast<uint8_t>(byte));
            return;
        }
        std::string escape;
        OmlAppendUnicodeEscape(escape, static_cast<char16_t>(c));
        m_out.insert(m_out.end(), escape.begin(), escape.end());
    }

private:
    std::vector<uint8_t>& m_out;
    OmlReadReport& m_report;
    const DeviceBytes& m_table;
};

void ReadUtf8(std::string_view text, DeviceWriter& writer) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t pos = 0; pos < text.size();) {
        const size_t run = AsciiRunEnd(bytes, pos, text.size());
        writer.PutAscii(bytes + pos, run - pos);
        pos = run;
        if (pos == text.size()) break;
        char32_t c = 0;
        if (TwoByteSequence(bytes, pos, text.size(), c)) {
            pos += 2;
            writer.Put(c);
        } else {
            writer.Put(LxNextUtf8OrReplacement(text, pos));
        }
    }
}

// True when the text from `pos` on is well-formed UTF-8.
bool IsUtf8From(std::string_view text, size_t pos) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
    char32_t c = 0;
    while (pos < text.size()) {
        pos = AsciiRunEnd(bytes, pos, text.size());
        if (pos == text.size()) break;
        if (TwoByteSequence(bytes, pos, text.size(), c)) {
            pos += 2;
        } else if (!LxDecodeUtf8(text, pos, c)) {
            return false;
        }
    }
    return true;
}

void ReadUtf16(std::span<const uint8_t> bytes, bool bigEndian, DeviceWriter& writer) {
    const size_t units = bytes.size() / 2;
    auto unitAt = [&](size_t i) -> char16_t {
        const uint8_t first = bytes[2 * i];
        const uint8_t second = bytes[2 * i + 1];
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    for (size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char16_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                writer.Put(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                           (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate without its partner is no character.
        writer.Put(unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
}
}  // namespace

OmlEncoding OmlDetectEncoding(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return OmlEncoding::Utf8;
    if (StartsWith(bytes, {0xFF, 0xFE})) return OmlEncoding::Utf16LittleEndian;
    if (StartsWith(bytes, {0xFE, 0xFF})) return OmlEncoding::Utf16BigEndian;
    size_t firstHigh = 0;
    while (firstHigh < bytes.size() && bytes[firstHigh] < 0x80) ++firstHigh;
    if (firstHigh == bytes.size()) return OmlEncoding::DeviceSet;  // plain ASCII
    return IsUtf8From(AsText(bytes), firstHigh) ? OmlEncoding::Utf8 : OmlEncoding::DeviceSet;
}

const char* OmlEncodingName(OmlEncoding encoding) {
    switch (encoding) {
        case OmlEncoding::DeviceSet:
            return "the device character set";
        case OmlEncoding::Utf8:
            return "UTF-8";
        case OmlEncoding::Utf16LittleEndian:
            return "UTF-16 little-endian";
        case OmlEncoding::Utf16BigEndian:
            return "UTF-16 big-endian";
    }
    return "";
}

OmlEncoding OmlToDeviceSet(std::vector<uint8_t>& bytes, OmlReadReport* report) {
    OmlReadReport local;
    OmlReadReport& found = report ? *report : local;
    found = OmlReadReport();
    found.encoding = OmlDetectEncoding(bytes);
    if (found.encoding == OmlEncoding::DeviceSet) return found.encoding;  // taken as they are

    std::vector<uint8_t> out;
    out.reserve(bytes.size() + bytes.size() / 8);
    DeviceWriter writer(out, found);
    const std::span<const uint8_t> all(bytes);
    if (found.encoding == OmlEncoding::Utf8) {
        const size_t mark = StartsWith(all, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
        ReadUtf8(AsText(all.subspan(mark)), writer);
    } else {
        found.droppedOddByte = bytes.size() % 2 != 0;
        ReadUtf16(all.subspan(2), found.encoding == OmlEncoding::Utf16BigEndian, writer);
    }
    if (found.droppedOddByte) found.lastLine = LineAtEnd(out);
    bytes = std::move(out);
    return found.encoding;
}
