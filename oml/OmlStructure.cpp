/** @file OmlStructure.cpp
 ** The notes area's place, its blocks in order and by id, and the decoding of character codes. **/
#include "OmlStructure.h"

#include <algorithm>
#include <cstring>

#include "LxAscii.h"
#include "OmlTag.h"

namespace {
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The openings are found with a case-sensitive search in the text as given, while end tags are
// matched in a lower-cased copy (OmlBlockIndex), so the two differ in how they treat case.
constexpr std::string_view kSidebarOpening = "<sidebar id=\"";
constexpr std::string_view kFootnoteOpening = "<footnote id=\"";
}  // namespace

std::string_view OmlBlockKindName(OmlBlockKind kind) {
    return kind == OmlBlockKind::Sidebar ? "sidebar" : "footnote";
}

std::string OmlBlockOpening(OmlBlockKind kind) {
    return std::string(kind == OmlBlockKind::Sidebar ? kSidebarOpening : kFootnoteOpening);
}

std::string OmlBlockEnd(OmlBlockKind kind) {
    return "</" + std::string(OmlBlockKindName(kind)) + ">";
}

OmlNotesArea OmlFindNotesArea(std::string_view text) {
    OmlNotesArea area;
    // The sidebar marker is found first because it bounds the footnote search: a footnote marker
    // that stands only after a sidebar marker is not looked at.
    const size_t sidebar = text.find(kSidebarOpening);
    // A footnote marker counts only before the first sidebar marker.
    const size_t footnote =
        text.substr(0, sidebar == std::string_view::npos ? text.size() : sidebar)
            .find(kFootnoteOpening);
    // This works because npos is the largest size_t: with a sidebar at 900 and a footnote at 400
    // the area starts at 400, and with neither found the result is npos.
    const size_t start = std::min(sidebar, footnote);
    if (start == std::string_view::npos) {
        // With no marker, `present` stays false and the body is the whole text.
        area.bodyEnd = area.start = text.size();
        return area;
    }
    area.present = true;
    area.start = start;
    // The line ends before the marker are left out of the body: for "Body\r\n\r\n<footnote id=..."
    // the area starts at 8 and bodyEnd is 4.
    area.bodyEnd = start;
    while (area.bodyEnd > 0 && IsLineEnd(text[area.bodyEnd - 1])) --area.bodyEnd;
    return area;
}

std::vector<OmlBlock> OmlReadBlocks(std::string_view area, OmlBlockKind kind) {
    std::vector<OmlBlock> blocks;
    const std::string open = OmlBlockOpening(kind);
    const std::string close = OmlBlockEnd(kind);
    size_t at = 0;
    for (;;) {
        const size_t start = area.find(open, at);
        if (start == std::string_view::npos) break;
        const size_t idStart = start + open.size();
        const size_t quote = area.find('"', idStart);
        if (quote == std::string_view::npos) break;
        // The quote and the one byte after it are skipped without checking that this byte is ">";
        // std::min keeps the start in range when the quote is the last byte.
        size_t bodyStart = std::min(quote + 2, area.size());
        while (bodyStart < area.size() && IsLineEnd(area[bodyStart])) ++bodyStart;
        const size_t end = area.find(close, bodyStart);
        if (end == std::string_view::npos) break;
        size_t bodyEnd = end;
        while (bodyEnd > bodyStart && IsLineEnd(area[bodyEnd - 1])) --bodyEnd;
        // Both fields are views into `area`, so the caller's text must outlive the returned
        // blocks.
        blocks.push_back({area.substr(idStart, quote - idStart),
                          area.substr(bodyStart, bodyEnd - bodyStart)});
        // The next search starts after this end tag, so one end tag never closes two blocks.
        at = end + close.size();
    }
    return blocks;
}

std::string OmlKeepMarkersAsText(std::string_view text) {
    static constexpr std::string_view kMarkers[] = {"footnote id=\"", "sidebar id=\"",
                                                    "/footnote>", "/sidebar>"};
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    // Each "<" is tested against every marker in any case.
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::string_view rest = text.substr(at + 1);
        for (const std::string_view marker : kMarkers) {
            if (LxAsciiStartsWithNoCase(rest, marker)) {
                // Everything up to and including the "<" is copied, then "\v\v" is added, so
                // "<footnote id=\"" becomes "<\v\vfootnote id=\"", which no longer matches an
                // opening.
                out.append(text, copied, at + 1 - copied);
                out += "\\v\\v";
                copied = at + 1;
                break;
            }
        }
    }
    // This copies the bytes after the last break, or the whole text when no marker was found.
    out.append(text, copied);
    return out;
}

void OmlAppendCrLf(std::string& out, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLineEnd(text[i])) {
            // A CR directly followed by LF is taken as one line end: "a\r\nb" gives one CR LF,
            // while "a\n\rb" gives two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
}

void OmlAppendBlock(std::string& out, OmlBlockKind kind, std::string_view id,
                    std::string_view body) {
    out += OmlBlockOpening(kind);
    out += id;
    // This closes the id's quote and the tag; the body starts on the next line.
    out += "\">\r\n";
    OmlAppendCrLf(out, body);
    out += "\r\n";
    out += OmlBlockEnd(kind);
    out += "\r\n";
}

// The lower-cased copy has the same length as the area, so an offset found in one is valid in the
// other; searches run in m_lowerArea and bytes are read from m_area.
OmlBlockIndex::OmlBlockIndex(std::string_view area) : m_area(area), m_lowerArea(Lower(area)) {}

std::string OmlBlockIndex::Lower(std::string_view text) {
    return LxAsciiLowerCopy(text);
}

size_t OmlBlockIndex::FindOpening(OmlBlockKind kind, std::string_view lowerId) const {
    // The opening literal and the id are both lower case and are searched for in the lowered area,
    // so `<Footnote id="N1">` is found for "n1".
    std::string opening = OmlBlockOpening(kind);
    opening += lowerId;
    opening += "\">";
    const size_t at = m_lowerArea.find(opening);
    return at == std::string::npos ? std::string_view::npos : at + opening.size();
}

bool OmlBlockIndex::FindBody(OmlBlockKind kind, size_t bodyStart, size_t* start,
                             size_t* end) const {
    // Only the first end tag of the kind after the body's start is considered.
    const size_t close = m_lowerArea.find(OmlBlockEnd(kind), bodyStart);
    if (close == std::string::npos) return false;
    // A block that runs into the next block's opening tag lacks its own end tag: the end tag
    // found belongs to another block, whose text must not become part of this one.
    const std::string_view body = m_area.substr(bodyStart, close - bodyStart);
    // The check for another opening inside the body uses the original case, like OmlFindNotesArea.
    if (body.find(kSidebarOpening) != std::string_view::npos ||
        body.find(kFootnoteOpening) != std::string_view::npos) {
        return false;
    }
    // The line ends right after the opening tag and right before the end tag are trimmed from the
    // body.
    size_t first = bodyStart;
    size_t last = close;
    while (first < last && IsLineEnd(m_area[first])) ++first;
    while (last > first && IsLineEnd(m_area[last - 1])) --last;
    *start = first;
    *end = last;
    return true;
}

namespace {
// The next place of a string at or after a position that only grows: each search starts where
// the last one ended, so finding every place costs one pass over the text.
class NextPlace {
public:
    NextPlace(std::string_view text, std::string_view what) : m_text(text), m_what(what) {}
    // `from` must never decrease between calls. A cached place at or after `from` is returned
    // without a new search.
    size_t At(size_t from) {
        // Once not found, it is not found further on either.
        if (!m_searched || (m_found != std::string_view::npos && m_found < from)) {
            m_found = m_text.find(m_what, from);
            m_searched = true;
        }
        return m_found;
    }

private:
    std::string_view m_text;
    std::string_view m_what;
    size_t m_found = std::string_view::npos;
    bool m_searched = false;
};
}  // namespace

std::vector<size_t> OmlBlockIndex::StrayText() const {
    std::vector<size_t> runs;
    const std::string sidebarEnd = OmlBlockEnd(OmlBlockKind::Sidebar);
    const std::string footnoteEnd = OmlBlockEnd(OmlBlockKind::Footnote);
    NextPlace sidebars(m_area, kSidebarOpening), footnotes(m_area, kFootnoteOpening);
    NextPlace sidebarEnds(m_lowerArea, sidebarEnd), footnoteEnds(m_lowerArea, footnoteEnd);
    const size_t n = m_area.size();
    for (size_t pos = 0; pos < n;) {
        const char c = m_area[pos];
        // White space between blocks never counts as stray text.
        if (c == ' ' || c == '\t' || IsLineEnd(c)) {
            ++pos;
            continue;
        }
        const size_t sidebar = sidebars.At(pos);
        const size_t opening = std::min(sidebar, footnotes.At(pos));
        // Text that does not begin an opening starts a run, and everything up to the next opening
        // (or the end of the area) belongs to that run.
        if (opening != pos) {
            runs.push_back(pos);
            pos = std::min(opening, n);
            continue;
        }
        const bool isSidebar = sidebar == pos;
        const size_t bodyStart =
            pos + (isSidebar ? kSidebarOpening.size() : kFootnoteOpening.size());
        // End tags are looked up in the lowered text and openings in the original, as in FindBody.
        const size_t close = isSidebar ? sidebarEnds.At(bodyStart) : footnoteEnds.At(bodyStart);
        const size_t following = std::min(sidebars.At(bodyStart), footnotes.At(bodyStart));
        // When the block has no end tag of its own, the scan goes on at the next opening rather
        // than skipping past that other block's end tag.
        if (close == std::string::npos || following < close) {
            pos = std::min(following, n);
        } else {
            pos = close + (isSidebar ? sidebarEnd.size() : footnoteEnd.size());
        }
    }
    return runs;
}

// The bytes are compacted in place, with `r` reading and `w` writing; `w` never passes `r`, so no
// byte is overwritten before it has been read.
void OmlDecodeCharacterCodes(std::vector<uint8_t>& text, OmlTextMoves* moves) {
    const size_t n = text.size();
    if (n < 5) return;
    uint8_t* b = text.data();
    size_t r = 0;
    size_t w = 0;
    // A code needs five bytes, so the last four bytes are never the start of one.
    while (r + 4 < n) {
        if (moves) moves->Move(r, w);
        // The search is limited to n - 4 - r bytes, so any hit lies at n - 5 or earlier and the
        // four bytes after it exist.
        const void* hit = memchr(b + r, '\\', n - 4 - r);
        // With no backslash, `next` is n - 4, which copies the run up to there and ends the loop.
        const size_t next = hit ? static_cast<size_t>(static_cast<const uint8_t*>(hit) - b) : n - 4;
        if (next > r) {
            if (w != r) memmove(b + w, b + r, next - r);
            // The bytes of the run from r up to next all move by the same amount, w - r, and that
            // is reported once as a Shift.
            if (moves) moves->Shift(next, static_cast<int64_t>(w) - static_cast<int64_t>(r));
            w += next - r;
            r = next;
            continue;
        }
        // A doubled backslash is copied and both bytes are skipped, so the second one cannot start
        // a code.
        if (b[r + 1] == '\\') {
            b[w++] = '\\';
            b[w++] = '\\';
            r += 2;
        } else if (b[r + 1] == 'a') {
            // For example "\a065" becomes the single byte 65: `r` advances by 5 and `w` by 1, so
            // the text shrinks by 4.
            b[w++] = OmlCharacterCodeValue(b + r + 2);
            r += 5;
        } else {
            // Any other backslash is copied alone, and the letters after it are copied with the
            // next run.
            b[w++] = b[r++];
        }
    }
    if (moves) moves->Move(r, w);
    // The tail from `r` to the end (at least the last four bytes) is moved down to `w`, so the new
    // size is w + (n - r).
    if (w != r) memmove(b + w, b + r, n - r);
    if (moves) moves->Finish(static_cast<int64_t>(w) - static_cast<int64_t>(r));
    text.resize(w + (n - r));
}
