/** @file OmlEncoding.cpp
 ** Encoding detection of read files and their mapping to the device set. **/
#include "OmlEncoding.h"

#include <algorithm>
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

// A well-formed three-byte sequence at `pos` (typographic quotes and dashes), decoded: no
// overlong form and no surrogate.
bool ThreeByteSequence(const uint8_t* bytes, size_t pos, size_t size, char32_t& c) {
    if (pos + 2 >= size || (bytes[pos] & 0xF0) != 0xE0 || (bytes[pos + 1] & 0xC0) != 0x80 ||
        (bytes[pos + 2] & 0xC0) != 0x80) {
        return false;
    }
    c = (static_cast<char32_t>(bytes[pos] & 0x0F) << 12) |
        (static_cast<char32_t>(bytes[pos + 1] & 0x3F) << 6) | (bytes[pos + 2] & 0x3F);
    return c >= 0x800 && (c < 0xD800 || c > 0xDFFF);
}

// The 1-based line of the end of `text`: CR LF, a lone CR and a lone LF each end a line.
uint32_t LineAtEnd(const uint8_t* text, size_t size) {
    uint32_t line = 1;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == size || text[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

// Writes device text into the buffer the file was read into, over the bytes already read: a
// device byte is never longer than the code it comes from, so only a \U escape can catch up with
// the read position. An escape that would overtake it is refused (`Put` is false); the caller
// then moves the unread rest aside (`Detach`) and the writing goes on at the buffer's end.
// Line ends pass one for one, so lines are counted in the output only when a report needs one.
class DeviceWriter {
public:
    DeviceWriter(std::vector<uint8_t>& buffer, OmlReadReport& report)
        : m_buffer(buffer), m_report(report), m_table(DeviceByteTable()) {}

    // ASCII bytes from `from` (in the buffer while in place) on.
    void PutAscii(const uint8_t* from, size_t count) {
        if (m_detached) Room(count);
        uint8_t* to = m_buffer.data() + m_written;
        if (to != from) memmove(to, from, count);
        m_written += count;
    }

    // One character, whose code ends at `readEnd` in the buffer while in place. False, with
    // nothing written or counted, when it does not fit there.
    bool Put(char32_t c, size_t readEnd) {
        const char32_t mapped = c > 0xFFFF ? kReplacement : c;
        const int16_t byte = m_table.bytes[mapped];
        if (byte != kNoByte) {
            if (m_detached) Room(1);  // in place, one byte always fits
            m_buffer[m_written++] = static_cast<uint8_t>(byte);
        } else {
            std::string escape;
            OmlAppendUnicodeEscape(escape, static_cast<char16_t>(mapped));
            if (!m_detached && m_written + escape.size() > readEnd) return false;
            if (c > 0xFFFF && m_report.beyondBmp == 0) {
                m_report.firstLineBeyondBmp = LineAtEnd(m_buffer.data(), m_written);
            }
            if (m_detached) Room(escape.size());
            memcpy(m_buffer.data() + m_written, escape.data(), escape.size());
            m_written += escape.size();
        }
        if (c > 0xFFFF) ++m_report.beyondBmp;
        return true;
    }

    // Takes the buffer's bytes from `readPos` on out of it, to be read from there; the output
    // goes on at the end of what was written.
    std::vector<uint8_t> Detach(size_t readPos) {
        std::vector<uint8_t> rest(m_buffer.begin() + static_cast<std::ptrdiff_t>(readPos),
                                  m_buffer.end());
        m_buffer.resize(m_written);
        m_buffer.reserve(m_written + rest.size() + rest.size() / 8 + 64);
        m_detached = true;
        return rest;
    }

    // The output, alone in the buffer.
    void Finish() { m_buffer.resize(m_written); }

private:
    void Room(size_t count) {
        if (m_written + count > m_buffer.size()) {
            m_buffer.resize(std::max(m_written + count, m_buffer.size() + m_buffer.size() / 8));
        }
    }

    std::vector<uint8_t>& m_buffer;
    OmlReadReport& m_report;
    const DeviceBytes& m_table;
    size_t m_written = 0;
    bool m_detached = false;
};

// Reads UTF-8 from `pos` on. Returns where it stopped: the size, or the start of a character
// the writer had no room for.
size_t ReadUtf8(const uint8_t* bytes, size_t size, size_t pos, DeviceWriter& writer) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    while (pos < size) {
        const size_t run = AsciiRunEnd(bytes, pos, size);
        writer.PutAscii(bytes + pos, run - pos);
        pos = run;
        if (pos == size) break;
        char32_t c = 0;
        size_t next = pos;
        if (TwoByteSequence(bytes, pos, size, c)) {
            next = pos + 2;
        } else if (ThreeByteSequence(bytes, pos, size, c)) {
            next = pos + 3;
        } else {
            c = LxNextUtf8OrReplacement(text, next);
        }
        if (!writer.Put(c, next)) return pos;
        pos = next;
    }
    return size;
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
        } else if (ThreeByteSequence(bytes, pos, text.size(), c)) {
            pos += 3;
        } else if (!LxDecodeUtf8(text, pos, c)) {
            return false;
        }
    }
    return true;
}

// Reads UTF-16 code units from byte `pos` on (a last odd byte is not read). Returns where it
// stopped, as ReadUtf8 does.
size_t ReadUtf16(const uint8_t* bytes, size_t size, size_t pos, bool bigEndian,
                 DeviceWriter& writer) {
    auto unitAt = [&](size_t at) -> char16_t {
        const uint8_t first = bytes[at];
        const uint8_t second = bytes[at + 1];
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    while (pos + 2 <= size) {
        const char16_t unit = unitAt(pos);
        char32_t c = unit;
        size_t next = pos + 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && next + 2 <= size) {
            const char16_t low = unitAt(next);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
                next += 2;
            }
        }
        // A surrogate without its partner is no character.
        if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
        if (!writer.Put(c, next)) return pos;
        pos = next;
    }
    return pos;
}
}  // namespace

OmlEncoding OmlDetectEncoding(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return OmlEncoding::Utf8;
    if (StartsWith(bytes, {0xFF, 0xFE})) return OmlEncoding::Utf16LittleEndian;
    if (StartsWith(bytes, {0xFE, 0xFF})) return OmlEncoding::Utf16BigEndian;
    const size_t firstHigh = AsciiRunEnd(bytes.data(), 0, bytes.size());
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

    // Converted in place, behind the read position; the unread rest is copied aside only when
    // an escape would overtake it.
    const bool utf8 = found.encoding == OmlEncoding::Utf8;
    const bool bigEndian = found.encoding == OmlEncoding::Utf16BigEndian;
    const size_t mark = utf8 ? (StartsWith(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0) : 2;
    if (!utf8) found.droppedOddByte = bytes.size() % 2 != 0;
    auto read = [&](const uint8_t* data, size_t size, size_t pos, DeviceWriter& writer) {
        return utf8 ? ReadUtf8(data, size, pos, writer)
                    : ReadUtf16(data, size, pos, bigEndian, writer);
    };
    DeviceWriter writer(bytes, found);
    const size_t stopped = read(bytes.data(), bytes.size(), mark, writer);
    if (stopped < bytes.size() - (found.droppedOddByte ? 1 : 0)) {
        const std::vector<uint8_t> rest = writer.Detach(stopped);
        read(rest.data(), rest.size(), 0, writer);
    }
    writer.Finish();
    if (found.droppedOddByte) found.lastLine = LineAtEnd(bytes.data(), bytes.size());
    return found.encoding;
}
