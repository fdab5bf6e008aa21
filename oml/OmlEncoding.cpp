/** @file OmlEncoding.cpp
 ** Encoding detection of read files and their mapping to the device set. **/
#include "OmlEncoding.h"

#include <array>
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

// Appends characters as device text, counting the file's lines as they pass.
class DeviceWriter {
public:
    DeviceWriter(std::vector<uint8_t>& out, OmlReadReport& report)
        : m_out(out), m_report(report), m_table(DeviceByteTable()) {}

    void Put(char32_t c) {
        if (c == '\n') {
            if (!m_afterCr) ++m_line;
        } else if (c == '\r') {
            ++m_line;
        }
        m_afterCr = c == '\r';
        if (c > 0xFFFF) {
            if (m_report.beyondBmp++ == 0) m_report.firstLineBeyondBmp = m_line;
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

    uint32_t Line() const { return m_line; }

private:
    std::vector<uint8_t>& m_out;
    OmlReadReport& m_report;
    const DeviceBytes& m_table;
    uint32_t m_line = 1;
    bool m_afterCr = false;
};

void ReadUtf8(std::string_view text, DeviceWriter& writer) {
    for (size_t pos = 0; pos < text.size();) {
        const uint8_t byte = static_cast<uint8_t>(text[pos]);
        if (byte < 0x80) {
            writer.Put(byte);
            ++pos;
        } else {
            writer.Put(LxNextUtf8OrReplacement(text, pos));
        }
    }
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
    return LxIsUtf8(AsText(bytes.subspan(firstHigh))) ? OmlEncoding::Utf8 : OmlEncoding::DeviceSet;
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
    found.lastLine = writer.Line();
    bytes = std::move(out);
    return found.encoding;
}
