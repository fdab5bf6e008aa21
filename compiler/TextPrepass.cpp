/** @file TextPrepass.cpp
 ** Character mapping, tab expansion, character codes and the notes split. **/
#include "TextPrepass.h"

#include <cstring>
#include <string_view>

namespace {

// Bytes of the device set that have no character behind them.
bool IsUnmappable(uint8_t c) {
    return c == 0x8D || c == 0x8E || c == 0x8F || c == 0x90 || c == 0x99;
}

// Bytes the mapping pass must look at; everything else is copied as it is.
struct SpecialBytes {
    bool table[256] = {};
    SpecialBytes() {
        for (int c = 0; c <= 8; ++c) table[c] = true;
        table[static_cast<uint8_t>('\r')] = table[static_cast<uint8_t>('\n')] = true;
        for (int c = 0x80; c <= 0xFF; ++c) table[c] = true;
    }
};
const SpecialBytes kSpecial;

constexpr size_t kContextBefore = 40;
constexpr size_t kContextLength = 79;

}  // namespace

void MapCharacters(std::vector<uint8_t>& text, LineMap& lines, CompileLog& log) {
    lines.Clear();
    lines.Add(0);
    uint8_t* b = text.data();
    const size_t n = text.size();
    size_t w = 0;
    bool warnedNonAscii = false;
    for (size_t r = 0; r < n;) {
        const uint8_t c = b[r];
        if (!kSpecial.table[c]) {
            b[w++] = c;
            ++r;
            continue;
        }
        if (c <= 8) {
            ++r;
            continue;
        }
        if (c == '\r' || c == '\n') {
            r += (c == '\r' && r + 1 < n && b[r + 1] == '\n') ? 2 : 1;
            b[w++] = '\n';
            lines.Add(static_cast<uint32_t>(w));
            continue;
        }
        if (!warnedNonAscii) {
            warnedNonAscii = true;
            log.WarningAt(w, "Non-ASCII characters in file; attempting to map them");
        }
        if (IsUnmappable(c)) {
            // The context is the mapped text before the byte and the raw text from it on.
            const size_t before = w < kContextBefore ? w : kContextBefore;
            std::string context(reinterpret_cast<const char*>(b) + w - before, before);
            const size_t after = std::min(kContextLength - before, n - r);
            context.append(reinterpret_cast<const char*>(b) + r, after);
            log.WarningAt(w, "Unmappable character in string \"%s\"", context.c_str());
        } else if (c == 0x80) {
            log.WarningAt(w, "The Euro symbol may not be on all Ovrel OS devices");
        }
        b[w++] = c;
        ++r;
    }
    text.resize(w);
}

void ExpandTabs(std::vector<uint8_t>& text, LineMap& lines, CompileLog& log) {
    const size_t n = text.size();
    size_t tabs = 0;
    size_t firstTab = n;
    for (const uint8_t* p = text.data();
         (p = static_cast<const uint8_t*>(memchr(p, '\t', text.data() + n - p))) != nullptr; ++p) {
        if (tabs++ == 0) firstTab = static_cast<size_t>(p - text.data());
    }
    if (tabs == 0) return;
    log.WarningAt(firstTab, "Tab characters are being mapped to four spaces.");

    // Line starts after the k-th tab move by 3 k bytes.
    LineMap::RemapCursor cursor(lines);
    size_t seen = 0;
    for (size_t i = firstTab; i < n; ++i) {
        if (text[i] != '\t') continue;
        cursor.Shift(i + 1, static_cast<int64_t>(3 * seen));
        ++seen;
    }
    cursor.Finish(static_cast<int64_t>(3 * tabs));

    // Expand from the back so that every byte moves once.
    text.resize(n + 3 * tabs);
    uint8_t* b = text.data();
    size_t w = text.size();
    for (size_t r = n; r > firstTab;) {
        const uint8_t c = b[--r];
        if (c == '\t') {
            w -= 4;
            memset(b + w, ' ', 4);
        } else {
            b[--w] = c;
        }
    }
}

void DecodeCharacterCodes(std::vector<uint8_t>& text, LineMap& lines) {
    const size_t n = text.size();
    if (n < 5) return;
    uint8_t* b = text.data();
    LineMap::RemapCursor cursor(lines);
    size_t r = 0;
    size_t w = 0;
    // A code needs five bytes, so the last four bytes are never the start of one.
    while (r + 4 < n) {
        cursor.Move(r, w);
        const void* hit = memchr(b + r, '\\', n - 4 - r);
        const size_t next = hit ? static_cast<size_t>(static_cast<const uint8_t*>(hit) - b) : n - 4;
        if (next > r) {
            if (w != r) memmove(b + w, b + r, next - r);
            cursor.Shift(next, static_cast<int64_t>(w) - static_cast<int64_t>(r));
            w += next - r;
            r = next;
            continue;
        }
        if (b[r + 1] == '\\') {
            b[w++] = '\\';
            b[w++] = '\\';
            r += 2;
        } else if (b[r + 1] == 'a') {
            const int value = (b[r + 2] - '0') * 100 + (b[r + 3] - '0') * 10 + (b[r + 4] - '0');
            b[w++] = static_cast<uint8_t>(value & 0xFF);
            r += 5;
        } else {
            b[w++] = b[r++];
        }
    }
    cursor.Move(r, w);
    if (w != r) memmove(b + w, b + r, n - r);
    cursor.Finish(static_cast<int64_t>(w) - static_cast<int64_t>(r));
    text.resize(w + (n - r));
}

void SplitNotesArea(std::vector<uint8_t>& text, NotesArea& notes) {
    notes = NotesArea();
    const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
    size_t cut = all.find("<sidebar id=\"");
    const size_t footnote =
        all.substr(0, cut == std::string_view::npos ? all.size() : cut).find("<footnote id=\"");
    if (footnote != std::string_view::npos) cut = footnote;
    if (cut == std::string_view::npos) return;

    notes.present = true;
    notes.base = cut;
    notes.text.assign(text.begin() + static_cast<std::ptrdiff_t>(cut), text.end());
    notes.text.push_back(0);
    size_t end = cut;
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    text.resize(end);
}
