/** @file TextPrepass.cpp
 ** Character mapping, tab expansion, character codes and the notes split. **/
#include "TextPrepass.h"

#include <cstring>
#include <string_view>

#include "OmlEncoding.h"
#include "OmlStructure.h"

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
constexpr size_t kStrayContext = 40;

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
    if (n == 0) return;  // an empty buffer may have no storage for memchr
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

namespace {
// Keeps the line starts with the bytes while character codes are decoded.
class LineMoves : public OmlTextMoves {
public:
    explicit LineMoves(LineMap& lines) : m_cursor(lines) {}
    void Move(uint64_t from, uint64_t to) override { m_cursor.Move(from, to); }
    void Shift(uint64_t limit, int64_t shift) override { m_cursor.Shift(limit, shift); }
    void Finish(int64_t shift) override { m_cursor.Finish(shift); }

private:
    LineMap::RemapCursor m_cursor;
};
}  // namespace

void DecodeCharacterCodes(std::vector<uint8_t>& text, LineMap& lines) {
    if (text.size() < 5) return;
    LineMoves moves(lines);
    OmlDecodeCharacterCodes(text, &moves);
}

void SplitNotesArea(std::vector<uint8_t>& text, NotesArea& notes) {
    notes = NotesArea();
    // Found in the decoded text: a marker spelt with character codes starts the area too.
    const OmlNotesArea area =
        OmlFindNotesArea(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    if (!area.present) return;
    notes.present = true;
    notes.base = area.start;
    notes.text.assign(text.begin() + static_cast<std::ptrdiff_t>(area.start), text.end());
    notes.text.push_back(0);
    text.resize(area.bodyEnd);
}

void WarnStrayNotesText(const NotesArea& notes, CompileLog& log) {
    if (!notes.present) return;
    const std::string_view area(reinterpret_cast<const char*>(notes.text.data()),
                                notes.text.size() - 1);  // without the NUL
    for (const size_t run : OmlBlockIndex(area).StrayText()) {
        // The context runs to the line end, so the entry stays one line.
        size_t end = run;
        while (end < area.size() && end - run < kStrayContext && area[end] != '\n') ++end;
        const std::string context(area.substr(run, end - run));
        log.WarningAt(notes.base + run,
                      "Text in the notes area outside any footnote or sidebar block is not part "
                      "of the book: \"%s\"",
                      context.c_str());
    }
}

void ReportEncoding(const OmlReadReport& read, CompileLog& log) {
    if (read.encoding == OmlEncoding::DeviceSet) return;
    log.Message("Reading the file %s as %s.", log.Path().c_str(), OmlEncodingName(read.encoding));
    if (read.beyondBmp > 0) {
        log.WarningAtLine(read.firstLineBeyondBmp,
                          "Characters above U+FFFF have no \\U form; %u of them were read as "
                          "\\UFFFD.",
                          read.beyondBmp);
    }
    if (read.droppedOddByte) {
        log.WarningAtLine(read.lastLine,
                          "The file ends in half a UTF-16 character, which was dropped.");
    }
}

bool PrepareBookText(std::vector<uint8_t>& text, LineMap& lines, NotesArea& notes,
                     CompileLog& log) {
    OmlReadReport read;
    OmlToDeviceSet(text, &read);
    return PrepareDeviceText(text, read, lines, notes, log);
}

bool PrepareDeviceText(std::vector<uint8_t>& text, const OmlReadReport& read, LineMap& lines,
                       NotesArea& notes, CompileLog& log) {
    ReportEncoding(read, log);
    MapCharacters(text, lines, log);
    ExpandTabs(text, lines, log);
    if (text.size() > kMaxBookTextSize) {
        log.ErrorAtLine(0, "The file %s is too large for a .hdb file.", log.Path().c_str());
        return false;
    }
    DecodeCharacterCodes(text, lines);
    SplitNotesArea(text, notes);
    WarnStrayNotesText(notes, log);
    return true;
}
