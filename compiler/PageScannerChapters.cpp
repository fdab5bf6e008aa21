/** @file PageScannerChapters.cpp
 ** The scanner's chapter and link tags: titles, table-of-contents entries, anchors, references. **/
#include <algorithm>
#include <cstring>

#include "ChapterUnicodeMap.h"
#include "OmlTag.h"
#include "PageScanner.h"

namespace {

// A carriage return and a line feed each count as one line end, so "\r\n" is read as two line
// ends. Title builders fold such runs into a single space.
bool IsLineEnd(uint8_t c) { return c == '\n' || c == '\r'; }
bool IsLevel(uint8_t c) { return OmlIsLevel(c); }

constexpr size_t kArgumentContext = 20;
constexpr size_t kSyntaxContext = 10;
constexpr size_t kLinkContext = 40;
constexpr size_t kTitleContext = 40;
constexpr size_t kMappingContext = 20;
// Once this many mapping warnings have been shown, a single notice is logged and later mappings
// are silent.
constexpr unsigned kMaxMappingWarnings = 100;
// Spaces put before a title for each chapter level, so a level-2 title begins with 8 spaces. These
// spaces count toward the title's length limit.
constexpr size_t kLevelIndent = 4;

// A title under construction: cut at ChapterRecList::kMaxTitle bytes, line ends as one space.
class TitleBuilder {
public:
    // A \x title (level 0 here) starts empty, and a \X3 title starts with 12 spaces.
    explicit TitleBuilder(int level) : m_title(kLevelIndent * static_cast<size_t>(level), ' ') {}

    // Once the title reaches kMaxTitle bytes, each further byte is dropped and only marks the
    // title as cut. A NUL is dropped without marking it.
    void Add(uint8_t c) {
        // A NUL would end the stored title early.
        if (c == 0) return;
        if (m_title.size() >= ChapterRecList::kMaxTitle) {
            m_cut = true;
            return;
        }
        m_title.push_back(static_cast<char>(c));
    }
    // Adds a space only after a non-space byte, so "a\n\nb" gives "a b". On an empty title nothing
    // is added, and neither is anything after a level title's leading indent.
    void AddLineEnd() {
        if (!m_title.empty() && m_title.back() != ' ') Add(' ');
    }
    bool Cut() const { return m_cut; }
    const std::string& Title() const { return m_title; }

private:
    std::string m_title;
    bool m_cut = false;
};

// The value of the four hex digits of "\Uhhhh" at `at`, or -1 when they are not four upper-case
// hex digits.
int64_t UnicodeValue(const std::vector<uint8_t>& text, uint64_t at) {
    char16_t value = 0;
    // The bounds check covers the backslash, the 'U' and all four digits, so at+6 may equal the
    // size exactly.
    if (at + 6 > text.size() || !OmlUnicodeValue(text.data() + at + 2, true, &value)) return -1;
    return value;
}

// The byte given by "\annn" at `at` (which must have its three characters).
uint8_t CodeValue(const std::vector<uint8_t>& text, uint64_t at) {
    // Reads the three bytes after "\a". The caller must have checked that at+5 fits in the text.
    return OmlCharacterCodeValue(text.data() + at + 2);
}

// Just past the quoted argument that starts with the quote at `quote`, or the end of the text.
uint64_t SkipQuoted(const std::vector<uint8_t>& text, uint64_t quote) {
    // For `q="ab"x` with the quote at 2, the closing quote is found at 5 and 6 is returned. A
    // quote that is the last byte, or that is never closed, gives the text's end.
    if (quote + 1 >= text.size()) return text.size();
    const void* close = memchr(text.data() + quote + 1, '"', text.size() - quote - 1);
    return close ? static_cast<uint64_t>(static_cast<const uint8_t*>(close) - text.data()) + 1
                 : text.size();
}

// Stored names stop at their first NUL; dropping NULs keeps the record sound.
std::string WithoutNuls(const uint8_t* data, size_t size) {
    std::string name;
    name.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0) name.push_back(static_cast<char>(data[i]));
    }
    return name;
}

}  // namespace

// m_titleSeenEnd only grows. A tag scanned again at the same start after a page break is therefore
// not reported twice: a report at 100 sets 101, a rescan at 100 gives false, and a tag at 150
// gives true. The second pass never reports.
bool PageScanner::ReportTitle(uint64_t start) {
    // A title is collected each time its tag is laid out, and reported the first time only.
    if (!m_firstPass || start < m_titleSeenEnd) return false;
    m_titleSeenEnd = start + 1;
    return true;
}

// Gives the index of the first record end greater than pos. With ends {100, 200}, pos 99 gives 0,
// pos 100 gives 1 and pos 250 gives 2.
size_t PageScanner::RecordOf(uint64_t pos) const {
    return static_cast<size_t>(std::upper_bound(m_recordEnds.begin(), m_recordEnds.end(), pos) -
                               m_recordEnds.begin());
}

bool PageScanner::MapTitleCharacter(uint64_t at, bool report, uint8_t* byte) {
    const int64_t code = UnicodeValue(m_text, at);
    bool shown = false;
    // Warnings are counted only for reporting calls. The first 100 are shown, the 101st logs the
    // notice once, and later ones are silent.
    if (report) {
        ++m_mappingWarnings;
        if (m_mappingWarnings <= kMaxMappingWarnings) {
            shown = true;
            Report(LxLogLevel::Warning, at,
                   "Unicode characters currently aren't allowed in chapter or index "
                   "specifications! Mapping them. Begins with \"%s\"",
                   Context(at, kMappingContext).c_str());
        } else if (m_mappingWarnings == kMaxMappingWarnings + 1) {
            m_log.WarningAt(at, "Showing only the first 100 mapping warnings.");
        }
    }
    // The cast relies on callers calling only after UnicodeValue returned a value of 0 or more.
    if (MapTitleUnicode(static_cast<uint32_t>(code), byte)) return true;
    // The second warning only goes with a shown first warning, so the limit holds for both.
    if (shown) {
        Report(LxLogLevel::Warning, at, "Don't know how to map unicode character %04X",
               static_cast<unsigned>(code));
    }
    return false;
}

// The visible title of a \x (level -1) or \X tag at `start`, from `from` up to its closing tag.
std::string PageScanner::CollectTitle(uint64_t start, uint64_t from, int level, bool report) {
    // A \x title has no level indent.
    TitleBuilder title(level < 0 ? 0 : level);
    const uint64_t n = m_text.size();
    uint64_t i = from;
    while (i < n) {
        const uint8_t c = m_text[i];
        if (IsLineEnd(c)) {
            title.AddLineEnd();
            ++i;
            continue;
        }
        if (c != '\\') {
            title.Add(c);
            ++i;
            continue;
        }
        const uint8_t tag = At(i + 1);
        // Only \x closes a \x title. Inside a \X title, \x falls to the default case and is
        // skipped as a two-byte tag.
        if (tag == 'x' && level < 0) break;
        // In a \x title a \Xn is skipped whole. In a \X title any \Xn ends the title, even one
        // with a different level.
        if (tag == 'X' && IsLevel(At(i + 2))) {
            if (level < 0) {
                i += 3;
                continue;
            }
            if (At(i + 2) - '0' != level) {
                // The flag is set even when nothing is reported, so the error holds in later
                // passes too.
                m_errorFlag = true;
                if (report) {
                    Report(LxLogLevel::Error, i, "\"\\X%d\" does not match closing \\X", level);
                }
            }
            break;
        }
        switch (tag) {
            case 'Q':
            case 'T':
            case 'm':
            case 'w':
                // These tags may carry an ="..." argument, which is skipped whole so that its text
                // stays out of the title. Without the =" only the two tag bytes are skipped.
                i = At(i + 2) == '=' && At(i + 3) == '"' ? SkipQuoted(m_text, i + 3) : i + 2;
                break;
            case 'q':
                if (At(i + 2) != '=') {
                    i += 2;
                } else {
                    // "\q=" without a quote skips three bytes.
                    i = At(i + 3) == '"' ? SkipQuoted(m_text, i + 3) : i + 3;
                }
                break;
            case 'U':
                // A malformed one is an error of the scanner; it takes six bytes all the same.
                if (UnicodeValue(m_text, i) >= 0) {
                    uint8_t byte = 0;
                    if (MapTitleCharacter(i, report, &byte)) title.Add(byte);
                }
                // Six bytes are skipped even past the end of the text, which simply ends the loop.
                i += 6;
                break;
            case 'a':
                // With fewer than three digits left only "\a" is skipped, and nothing is added.
                if (i + 5 <= n) {
                    title.Add(CodeValue(m_text, i));
                    i += 5;
                } else {
                    i += 2;
                }
                break;
            // These tags take one letter after them: three bytes in all.
            case 'S':
            case 'F':
                i += 3;
                break;
            case 'M':
                // "\My" and "\Mz" take three bytes, and any other \M takes two.
                i += At(i + 2) == 'y' || At(i + 2) == 'z' ? 3 : 2;
                break;
            default:
                i += 2;
                break;
        }
    }
    if (title.Cut() && report) {
        Report(LxLogLevel::Warning, start,
               "Chapter name is > 80 characters; mismatched chapter markers? Begins with \"%s\"",
               title.Title().substr(0, kTitleContext).c_str());
    }
    return title.Title();
}

void PageScanner::ChapterTitleTag(uint64_t start) {
    PageLayout& L = *m_layout;
    if (!L.style.inChapter) {
        // The page break comes first; the tag is then scanned again at the top of the new page.
        if (!(L.AtTop() && L.LineEmpty())) {
            // pos is left at the tag, so the break happens first and the tag is met again at the
            // top of the new page.
            L.BreakPage(start);
            return;
        }
        L.RecordBreak(start, false);
        if (m_firstPass) {
            m_chapters.Add(start, CollectTitle(start, start + 2, -1, ReportTitle(start)));
        }
    }
    // The same tag both opens and closes. The closing \x only flips the state and steps past its
    // two bytes.
    L.style.inChapter = !L.style.inChapter;
    L.pos = start + 2;
}

void PageScanner::LevelChapterTag(uint64_t start) {
    PageLayout& L = *m_layout;
    const uint8_t level = At(start + 2);
    // A bad level skips only "\X", leaving the next byte to be read as text. For "\X7", scanning
    // goes on at the '7'.
    if (!IsLevel(level)) {
        Error(start, "Chapter syntax is \\Xn (0 <= n <= 4); you have \"%s\"",
              Context(start, kSyntaxContext).c_str());
        L.pos = start + 2;
        return;
    }
    // Unlike \x, an opening \Xn forces no page break. Whether the closing level matches is checked
    // in CollectTitle.
    if (!L.style.inChapter) {
        L.RecordBreak(start, false);
        if (m_firstPass) {
            // `level - '0'` turns the level digit into 0 to 4 for the indent.
            m_chapters.Add(start, CollectTitle(start, start + 3, level - '0', ReportTitle(start)));
        }
    }
    L.style.inChapter = !L.style.inChapter;
    L.pos = start + 3;
}

// \Cn="title" adds a chapter entry without laying out any text. The entry's position is start+5,
// the title's first byte, and scanning goes on after the closing quote.
void PageScanner::ChapterEntryTag(uint64_t start) {
    PageLayout& L = *m_layout;
    const uint8_t level = At(start + 2);
    if (!IsLevel(level)) {
        Error(start, "Chapter syntax is \\Cn (0 <= n <= 4); you have \"%s\"",
              Context(start, kArgumentContext).c_str());
        L.pos = start + 2;
        return;
    }
    if (At(start + 3) != '=' || At(start + 4) != '"') {
        Error(start, "Chapter syntax is \\Cx=\"chapter title\"; you have \"%s\"",
              Context(start, kArgumentContext).c_str());
        // Skips "\Cn", so the bad argument is then scanned as ordinary text.
        L.pos = start + 3;
        return;
    }
    // The title is not laid out; only escapes that stand for one character may appear in it.
    const bool report = ReportTitle(start);
    TitleBuilder title(level - '0');
    const uint64_t n = m_text.size();
    uint64_t i = start + 5;
    // The loop ends at the closing quote or at the end of the text.
    while (i < n && m_text[i] != '"') {
        if (title.Cut()) {
            // A title past its length is not read further: the rest up to the quote is skipped.
            const void* quote = memchr(m_text.data() + i, '"', n - i);
            i = quote ? static_cast<uint64_t>(static_cast<const uint8_t*>(quote) - m_text.data())
                      : n;
            break;
        }
        const uint8_t c = m_text[i];
        // A line end is an error, but it still becomes one space, so the title stays usable.
        if (IsLineEnd(c)) {
            m_errorFlag = true;
            if (report) {
                Report(LxLogLevel::Error, i,
                       "Returns are not permitted in \\C definitions.  See '%s'.",
                       Context(start, kArgumentContext).c_str());
            }
            title.AddLineEnd();
            ++i;
            continue;
        }
        if (c != '\\') {
            title.Add(c);
            ++i;
            continue;
        }
        const uint8_t tag = At(i + 1);
        if (tag == '\\') {
            title.Add('\\');
            i += 2;
        } else if (tag == 'U' && UnicodeValue(m_text, i) >= 0) {
            uint8_t byte = 0;
            if (MapTitleCharacter(i, report, &byte)) title.Add(byte);
            i += 6;
        } else if (tag == 'a' && i + 5 <= n) {
            title.Add(CodeValue(m_text, i));
            i += 5;
        } else {
            m_errorFlag = true;
            if (report)
                Report(LxLogLevel::Error, i, "Tags are not allowed inside \\C definitions!");
            // The quote or line end after a lone backslash still counts as such.
            i += (tag == '"' || tag == 0 || IsLineEnd(tag)) ? 1 : 2;
        }
    }
    if (title.Cut()) {
        if (report) {
            Report(LxLogLevel::Warning, start,
                   "Chapter name is > 80 characters; mismatched chapter markers? Begins with "
                   "\"%s\"",
                   title.Title().substr(0, kTitleContext).c_str());
        }
        // i is at the closing quote or at n. Capping at n-1 keeps the position inside the text
        // when no quote was found.
        const uint64_t close = std::min<uint64_t>(i, n - 1);
        if (RecordOf(start) != RecordOf(close)) {
            m_errorFlag = true;
            if (report) {
                Report(LxLogLevel::Error, start,
                       "Chapter tag spans text records -- reduce chapter to 80 characters. \"%s\"",
                       title.Title().c_str());
            }
        }
    }
    // The entry is stored even after errors, and in the first pass only.
    if (m_firstPass) m_chapters.Add(start + 5, title.Title());
    // Steps past the closing quote, or stops at the end of the text when there is none.
    L.pos = i < n ? i + 1 : n;
}

void PageScanner::AnchorTag(uint64_t start) {
    PageLayout& L = *m_layout;
    const Argument arg =
        ParseArgument(start + 2, "Returns are not permitted in link anchors.  See '%s'.");
    if (!arg.ok) {
        Error(start, "Link syntax incorrect.  You have '%s' and it should be \\Q=\"",
              Context(start, kArgumentContext).c_str());
        L.pos = arg.end;
        return;
    }
    size_t length = arg.nameEnd - arg.nameStart;
    // An overlong name is reported and cut to kMaxName-1 bytes instead of being refused.
    if (length > LinkRecList::kMaxName) {
        Error(start, "Link is longer than 80 characters: \"%s\"",
              Context(arg.nameStart, kLinkContext).c_str());
        length = LinkRecList::kMaxName - 1;
    }
    if (m_firstPass) {
        const std::string name = WithoutNuls(m_text.data() + arg.nameStart, length);
        // One character beyond the first character after the tag, and never past the text.
        const uint64_t position = std::min<uint64_t>(arg.nameEnd + 2, m_text.size());
        // A duplicate name is only warned about, in lower case.
        if (m_links.Enter(name, static_cast<uint32_t>(position), start) ==
            LinkRecList::EnterResult::Duplicate) {
            Warning(start, "Link \"%s\" defined more than once", LinkRecList::Lower(name).c_str());
        }
    }
    L.pos = arg.end;
}

void PageScanner::LinkReferenceTag(uint64_t start) {
    PageLayout& L = *m_layout;
    // The same \q tag opens and closes. A second \q clears the bit and steps past its two bytes.
    if (L.style.bits & StyleBit::kReference) {
        L.style.bits &= static_cast<uint16_t>(~StyleBit::kReference);
        L.pos = start + 2;
        return;
    }
    // The bit is set before the syntax check, so even a malformed opening is paired with the next
    // \q.
    L.style.bits |= StyleBit::kReference;
    if (At(start + 2) != '=' || At(start + 3) != '"' || At(start + 4) != '#') {
        Error(start, "Link syntax incorrect.  You have '%s' and it should be \\q=\"#",
              Context(start, kArgumentContext).c_str());
        L.pos = start + 2;
        return;
    }
    Argument arg =
        ParseArgument(start + 2, "Returns are not permitted in link references.  See '%s'.");
    // Skips the '#' so the target name begins after it.
    arg.nameStart += 1;  // the "#"
    size_t length = arg.nameEnd - arg.nameStart;
    if (length > LinkRecList::kMaxName) {
        Error(start, "Link reference is longer than 80 characters: \"%s\"",
              Context(arg.nameStart, kLinkContext).c_str());
        length = LinkRecList::kMaxName - 1;
    }
    const std::string target = WithoutNuls(m_text.data() + arg.nameStart, length);
    if (m_firstPass) {
        // Only text may stand inside a link reference.
        if (arg.end < m_text.size()) {
            // Only the first backslash after the argument is checked: normally the closing \q, or
            // the illegal tag that comes before it.
            const void* hit = memchr(m_text.data() + arg.end, '\\', m_text.size() - arg.end);
            if (hit) {
                const uint64_t tag =
                    static_cast<uint64_t>(static_cast<const uint8_t*>(hit) - m_text.data());
                const uint8_t letter = At(tag + 1);
                if (letter && strchr("FIXdmwx", letter)) {
                    Error(start, "Illegal tag \"\\%c\" in link reference to \"%s\"", letter,
                          target.c_str());
                } else if (letter == 'S' && At(tag + 2) == 'd') {
                    Error(start, "Illegal tag \"\\Sd\" in link reference to \"%s\"",
                          target.c_str());
                }
            }
        }
        // References are entered with kUndefined as their position, whatever their target.
        m_links.Enter(target, LinkRecList::kUndefined, start);
    }
    L.pos = arg.end;
}

void PageScanner::FinishLists() {
    // Only the link list is finished with the log, so it can report there.
    m_links.Finish(m_log);
    m_chapters.Finish();
    m_sidebars.Finish();
    m_footnotes.Finish();
}
