/** @file LxStringTable.cpp
 ** A localised string table's bytes cut into its numbered strings. **/
#include "LxStringTable.h"

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kLineSeparator = 0x2028;

bool EndsLine(char16_t unit) { return unit == u'\r' || unit == u'\n' || unit == kLineSeparator; }

}  // namespace

std::vector<std::u16string> LxSplitStringTable(std::span<const uint8_t> bytes, char16_t newline) {
    // The byte order is chosen from the first byte alone: FE FF reads as big-endian U+FEFF, and FF
    // FE reads little-endian as (FE << 8) | FF, the same mark.
    const bool bigEndian = !bytes.empty() && bytes[0] == 0xFE;
    // Halving drops an odd trailing byte, so unitAt never reads past the span.
    const size_t unitCount = bytes.size() / 2;
    auto unitAt = [&](size_t i) -> char16_t {
        const uint8_t first = bytes[2 * i];
        const uint8_t second = bytes[2 * i + 1];
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };

    std::vector<std::u16string> strings;
    std::u16string line;
    auto endLine = [&] {
        // Dropping empty lines means "\r\n" and blank lines add no entry, so string numbers count
        // only non-empty lines.
        if (!line.empty()) strings.push_back(std::move(line));
        line.clear();
    };
    size_t i = (unitCount > 0 && unitAt(0) == kByteOrderMark) ? 1 : 0;
    for (; i < unitCount; ++i) {
        const char16_t unit = unitAt(i);
        if (EndsLine(unit)) {
            endLine();
        } else if (unit == u'\\' && i + 1 < unitCount && unitAt(i + 1) == u'n') {
            line += newline;
            ++i;
        } else {
            line += unit;
        }
    }
    endLine();
    return strings;
}
