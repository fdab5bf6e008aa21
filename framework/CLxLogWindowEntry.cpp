/** @file CLxLogWindowEntry.cpp
 ** One line of the log window: its copied and its shown form. **/
#include "CLxLogWindowEntry.h"

#include <cstdint>
#include <cstdio>

#include "LxLogLine.h"
#include "LxUtf8.h"

namespace {
// Characters that would not draw as themselves: the C0 and C1 controls, DEL, and the marks and
// overrides that change the direction of the text after them.
bool NeedsEscape(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendEscape(std::string& out, char32_t c) {
    char escape[16];
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += ' ';
            return;
        default:
            break;
    }
    if (c < 0x100) {
        snprintf(escape, sizeof(escape), "\\x%02X", static_cast<unsigned>(c));
    } else {
        snprintf(escape, sizeof(escape), "\\u%04X", static_cast<unsigned>(c));
    }
    out += escape;
}
// Appends the text with the characters that need it written as escapes, up to `limit`
// characters (an escape counts as the characters it is written with). False when the text was
// cut there.
bool AppendVisible(std::string& out, std::string_view text, size_t limit) {
    size_t shown = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (shown >= limit) return false;
        const size_t before = out.size();
        const char32_t c = LxNextUtf8OrReplacement(text, pos);
        if (NeedsEscape(c)) {
            AppendEscape(out, c);
            shown += out.size() - before;
        } else {
            LxAppendUtf8(out, c);
            ++shown;
        }
    }
    return true;
}
}  // namespace

CLxLogWindowEntry::CLxLogWindowEntry(LxLogLevel level, std::string text,
                                     std::shared_ptr<const std::string> file, uint32_t line)
    : m_level(level), m_line(line), m_text(std::move(text)), m_file(std::move(file)) {}

const std::string& CLxLogWindowEntry::File() const {
    static const std::string kNone;
    return m_file ? *m_file : kNone;
}

LxLogPlace CLxLogWindowEntry::Place() const {
    LxLogPlace place;
    if (HasFile()) place.file = m_file->c_str();
    place.line = m_line;
    return place;
}

std::string CLxLogWindowEntry::AsLine() const {
    const LxLogPlace place = Place();
    return LxFormatLogLine(m_level, &place, m_text.c_str());
}

std::string CLxLogWindowEntry::ShownLine(size_t limit) const {
    const LxLogPlace place = Place();
    std::string line;
    // The place too: a path may hold anything.
    AppendVisible(line, LxLogLinePrefix(m_level, &place), SIZE_MAX);
    // Line ends at the end are dropped, as in the copied line.
    size_t end = m_text.size();
    while (end > 0 && (m_text[end - 1] == '\n' || m_text[end - 1] == '\r')) --end;
    if (!AppendVisible(line, std::string_view(m_text.data(), end), limit)) {
        char note[64];
        snprintf(note, sizeof(note), " [\u2026 cut, %zu bytes in all]", m_text.size());
        line += note;
    }
    return line;
}

size_t CLxLogWindowEntry::Footprint() const { return sizeof(*this) + m_text.capacity(); }
