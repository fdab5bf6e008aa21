/** @file PageScanner.cpp
 ** Tag handling, style checks and the character loop of the scanning passes. **/
#include "PageScanner.h"

#include <cstdarg>
#include <cstring>

#include "CLxFile.h"
#include "HdbRecords.h"
#include "LxAscii.h"
#include "OmlImageFolder.h"
#include "OmlTokenizer.h"

namespace {

// The four ways the character loop dispatches a byte; every byte the table below does not list,
// including bytes above 127, is Plain.
enum class CharClass : uint8_t { Plain, LineEnd, Breaking, Tag };

// Byte-to-class lookup filled once at static initialisation; with 256 entries, StepPass can index
// it with any raw byte without a range check.
struct CharClasses {
    CharClass table[256];
    CharClasses() {
        for (auto& c : table) c = CharClass::Plain;
        table[static_cast<uint8_t>('\n')] = table[static_cast<uint8_t>('\r')] = CharClass::LineEnd;
        table[static_cast<uint8_t>(' ')] = table[static_cast<uint8_t>('-')] =
            table[static_cast<uint8_t>('_')] = CharClass::Breaking;
        table[static_cast<uint8_t>('\\')] = CharClass::Tag;
    }
};
const CharClasses kClasses;

// Look-ahead test matching the Breaking entries of the table: space, hyphen and underscore.
bool IsBreaking(uint8_t c) { return c == ' ' || c == '-' || c == '_'; }
bool IsLineEnd(uint8_t c) { return c == '\n' || c == '\r'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Widths, in bytes, of the text quoted in messages for illegal tags, bad arguments and bad percent
// syntax.
constexpr size_t kIllegalContext = 40;
constexpr size_t kArgumentContext = 20;
constexpr size_t kSyntaxContext = 10;
constexpr size_t kMaxImageName = kHdbMaxImageName;
constexpr int32_t kUnicodeHeight = 14;
constexpr int32_t kSidebarSize = 16;
constexpr int32_t kImageFallback = 16;
constexpr int32_t kMaxImageHeight = 148;
// Cap on the index-tag errors logged; m_indexTags is never reset, so the cap holds for the
// scanner's whole life.
constexpr unsigned kMaxIndexErrors = 50;

}  // namespace

// The scanner keeps references to the text, log, size source and record ends, so these must
// outlive it; the text is not const because HandleTag may drop a trailing newline or append a
// repair letter.
PageScanner::PageScanner(std::vector<uint8_t>& text, CompileLog& log, std::string imageDirectory,
                         IImageSizeSource& imageSizes, const std::vector<uint32_t>& recordEnds)
    : m_text(text),
      m_log(log),
      m_imageDirectory(std::move(imageDirectory)),
      m_imageSizes(imageSizes),
      m_recordEnds(recordEnds) {}

// A whole pass is one step with an unlimited work budget, bracketed by BeginPass and EndPass.
void PageScanner::Run(FontKind normalFont, bool firstPass, PageRecList& table,
                      std::vector<uint64_t>* lineStarts) {
    BeginPass(normalFont, firstPass, table, lineStarts);
    while (!StepPass(UINT64_MAX)) {
    }
    EndPass();
}

// Each pass gets a new layout, and the seen markers are reset so every tag counts as fresh again.
// The bold-mix and usage flags are not reset, so they carry over from one pass to the next.
void PageScanner::BeginPass(FontKind normalFont, bool firstPass, PageRecList& table,
                            std::vector<uint64_t>* lineStarts) {
    m_ownedLayout = std::make_unique<PageLayout>(table, normalFont);
    PageLayout& layout = *m_ownedLayout;
    layout.SetLineStarts(lineStarts);
    m_layout = &layout;
    m_firstPass = firstPass;
    m_seenEnd = 0;
    m_titleSeenEnd = 0;
    // The log is told the pass (1 or 2); EndPass sets it back to 0.
    m_log.SetLayoutPass(firstPass ? 1 : 2);
    // Entries of the first pass are taken back whenever the layout goes back over them.
    if (firstPass) layout.SetChapters(&m_chapters);
    // Start is called last, after the layout has its line list and, in the first pass, the chapter
    // list.
    layout.Start();
}

// Returns true once the text is fully laid out, false when the budget ran out first. Handlers
// advance L.pos past what they place; when Place refuses, they leave pos for the layout to set.
bool PageScanner::StepPass(uint64_t work) {
    PageLayout& L = *m_layout;
    const uint8_t* b = m_text.data();
    size_t n = m_text.size();
    // `work` counts the characters and tags handled; going back after a break counts again.
    while (work > 0) {
        // Reaching the end costs no work; if Finish does not end the pass, the loop re-checks pos,
        // which the layout may have moved back.
        if (L.pos >= n) {
            if (L.Finish(n)) return true;
            continue;
        }
        --work;
        const uint8_t c = b[L.pos];
        switch (kClasses.table[c]) {
            case CharClass::Plain:
                // Text hidden by the comment toggle takes no space.
                if (L.style.bits & StyleBit::kInvisible) {
                    ++L.pos;
                } else if (L.Place(L.Width(c), L.CharHeight(), L.pos)) {
                    ++L.pos;
                }
                break;
            case CharClass::LineEnd:
                HandleLineEnd();
                break;
            case CharClass::Breaking:
                HandleBreakChar(c);
                break;
            case CharClass::Tag:
                HandleTag();
                // A tag handler can shrink or grow the text, so the cached pointer and size are
                // read again.
                b = m_text.data();
                n = m_text.size();
                break;
        }
    }
    // A step whose budget ends exactly at the last byte still gets its Finish call here, so it can
    // report completion.
    if (L.pos >= n) return L.Finish(n);
    return false;
}

// Warns if the text ends in a font other than this pass's normal font, then drops the layout;
// m_layout stays null until the next BeginPass.
void PageScanner::EndPass() {
    PageLayout& L = *m_layout;
    if (L.style.font != L.NormalFont()) {
        m_log.WarningAtLine(0, "This file does not end in the normal font!");
    }
    m_log.SetLayoutPass(0);
    m_layout = nullptr;
    m_ownedLayout.reset();
}

// Each '\r' and '\n' is handled on its own. A blank line at the top of a page is skipped rather
// than laid out, and a line end inside hidden text takes no space.
void PageScanner::HandleLineEnd() {
    PageLayout& L = *m_layout;
    if (L.style.bits & StyleBit::kInvisible) {
        ++L.pos;
    } else if (L.AtTop() && L.LineEmpty()) {
        L.SkipBlankLine(L.pos + 1);
    } else {
        L.EndLine(L.pos + 1);
    }
}

// Spaces only move x and raise the line height, so they are never refused; hyphens and underscores
// are placed like characters. A break is recorded only after the last character of a run.
void PageScanner::HandleBreakChar(uint8_t c) {
    PageLayout& L = *m_layout;
    const uint64_t pos = L.pos;
    if (L.style.bits & StyleBit::kInvisible) {
        ++L.pos;
        return;
    }
    if (c == ' ') {
        // Marks where a run of spaces begins. Example: a word ends at x=300 and three spaces of
        // width 4 follow; m_spaceRunX stays 300 while x reaches 312.
        if (pos == L.LineStart() || m_text[pos - 1] != ' ') m_spaceRunX = L.X();
        L.SetX(L.X() + L.Width(c));
        L.RaiseLineHeight(L.CharHeight());
    } else if (!L.Place(L.Width(c), L.CharHeight(), pos)) {
        // A hyphen or underscore that does not fit goes to the next line like any character.
        return;
    }
    ++L.pos;
    const uint8_t next = At(pos + 1);
    // Inside a run, no break is recorded: in "a - b" the first space and the hyphen both return
    // here, and only the final space records a break, at its following byte.
    if (pos + 1 < m_text.size() && IsBreaking(next)) return;
    // Trailing spaces never push a line over: a run of spaces is measured at its start.
    const int64_t measured = c == ' ' ? m_spaceRunX : L.X();
    // The break is kept if the run starts within the line, or if a line end follows even when it
    // does not.
    if (measured <= kDeviceLineWidth || IsLineEnd(next)) L.RecordBreak(pos + 1, false);
}

void PageScanner::HandleTag() {
    PageLayout& L = *m_layout;
    const uint64_t start = L.pos;
    // A file ending in backslash and newline loses the newline, so the backslash becomes the last
    // byte and gets the repair below.
    if (start + 2 == m_text.size() && m_text[start + 1] == '\n') m_text.pop_back();
    // A backslash as the last byte gets a letter appended; pos is not moved, so the next step
    // reads the backslash and that letter as a tag.
    if (start + 1 >= m_text.size()) {
        RepairBareBackslash();
        return;
    }
    // m_seenEnd only grows, so a tag re-scanned after the layout goes back is not fresh and logs
    // nothing again.
    m_fresh = start >= m_seenEnd;
    if (start + 1 > m_seenEnd) m_seenEnd = start + 1;

    const bool invisible = (L.style.bits & StyleBit::kInvisible) != 0;
    // Each case moves L.pos past its tag, except where Place refuses.
    const OmlToken token = OmlTokenizer(m_text, OmlDialect::Compiler).Read(start);
    switch (token.tag) {
        case OmlTag::Backslash:
            // The two-byte backslash escape is placed as one backslash character.
            if (invisible || L.Place(L.Width('\\'), L.CharHeight(), start)) L.pos = start + 2;
            break;
        case OmlTag::SoftHyphen:
            // A soft hyphen only records a break, and only if a hyphen would still fit; it places
            // nothing.
            if (!invisible && L.X() + L.Width('-') <= kDeviceLineWidth) {
                L.RecordBreak(start + 2, true);
            }
            L.pos = start + 2;
            break;
        case OmlTag::CharacterCode:
            CharacterCode(start);
            break;
        case OmlTag::Unicode:
            UnicodeCharacter(start);
            break;
        case OmlTag::BoldFont:
            FontTag(FontKind::Bold, start);
            break;
        case OmlTag::LargeFont:
            FontTag(FontKind::Large, start);
            break;
        case OmlTag::SmallFont:
            FontTag(FontKind::Standard, start);
            break;
        case OmlTag::NormalFont:
            // Unlike the other font tags, this one does not toggle.
            L.style.font = L.NormalFont();
            L.StyleChanged();
            L.pos = start + 2;
            break;
        case OmlTag::Bold:
            m_usedBoldStyle = true;
            // The mix of \b and \B is reported once per scanner, at whichever of the two tags
            // comes second.
            if (m_usedFontBold && !m_reportedBoldMix) {
                m_reportedBoldMix = true;
                Error(start, "You can't use \\b and \\B in the same file.");
            }
            ToggleStyle(StyleBit::kBoldStyle);
            break;
        case OmlTag::Italic:
            ToggleStyle(StyleBit::kItalic);
            break;
        case OmlTag::Underline:
            ToggleStyle(StyleBit::kUnderline);
            break;
        case OmlTag::Overstrike:
            ToggleStyle(StyleBit::kOverstrike);
            break;
        case OmlTag::Comment:
            ToggleStyle(StyleBit::kInvisible);
            break;
        case OmlTag::SmallCaps:
            // Small caps cannot be switched on during superscript or subscript, but they can
            // always be switched off; the context starts 10 bytes before the tag.
            if ((L.style.bits & (StyleBit::kSuperscript | StyleBit::kSubscript)) &&
                !(L.style.bits & StyleBit::kSmallCaps)) {
                Error(start,
                      "Can't have superscript/subscript and small caps at the same time! Near "
                      "\"%s\"",
                      Context(start >= 10 ? start - 10 : 0, 60).c_str());
            }
            ToggleStyle(StyleBit::kSmallCaps);
            break;
        case OmlTag::Superscript:
        case OmlTag::Subscript:
            SuperSubTag(start);
            break;
        case OmlTag::Sidebar:
            NoteReferenceTag(start, true);
            break;
        case OmlTag::Indent:
            IndentToggle();
            break;
        case OmlTag::Centre:
            AlignTag(Alignment::Centred, start);
            break;
        case OmlTag::Right:
            AlignTag(Alignment::Right, start);
            break;
        case OmlTag::Tab:
            IndentTag(start);
            break;
        case OmlTag::Rule:
            RuleTag(start);
            break;
        case OmlTag::PageBreak:
            // A page break on an empty page top is dropped, so no blank page is made.
            if (L.AtTop() && L.LineEmpty()) {
                L.pos = start + 2;
            } else {
                L.BreakPage(start + 2);
            }
            break;
        case OmlTag::Chapter:
            ChapterTitleTag(start);
            break;
        case OmlTag::LevelChapter:
            LevelChapterTag(start);
            break;
        case OmlTag::ChapterEntry:
            ChapterEntryTag(start);
            break;
        case OmlTag::Image:
            // The image tag's argument follows its two-byte tag; the compiler image tag is three
            // bytes long.
            ImageTag(start, start + 2);
            break;
        case OmlTag::CompilerImage:
            ImageTag(start, start + 3);
            break;
        case OmlTag::Link:
            LinkReferenceTag(start);
            break;
        case OmlTag::Anchor:
            AnchorTag(start);
            break;
        case OmlTag::Footnote:
            NoteReferenceTag(start, false);
            break;
        case OmlTag::IndexItem:
            IndexTag(start);
            break;
        case OmlTag::BookPlate:
            L.AddPlate();
            L.pos = start + 2;
            break;
        case OmlTag::None:
            // \S with anything but p, b or d has a message of its own.
            if (m_text[start + 1] == 'S') {
                SuperSubTag(start);
            } else {
                IllegalTag(start);
            }
            break;
    }
}

// Appends a letter chosen by the open state: centred alignment first, then right alignment, then
// the small or large font, otherwise 'b'. The text grows by one byte, and PageRecList.Add keeps
// any position past the last text record in that record.
void PageScanner::RepairBareBackslash() {
    PageLayout& L = *m_layout;
    m_log.WarningAt(L.pos, "Bare \\ at the end of the file -- attempting to repair");
    char letter = 'b';
    if (L.style.align == Alignment::Centred) {
        letter = 'c';
    } else if (L.style.align == Alignment::Right) {
        letter = 'r';
    } else if (L.style.font == FontKind::Standard) {
        letter = 's';
    } else if (L.style.font == FontKind::Large) {
        letter = 'l';
    }
    m_text.push_back(static_cast<uint8_t>(letter));
}

void PageScanner::FontTag(FontKind font, uint64_t start) {
    PageLayout& L = *m_layout;
    if (font == FontKind::Bold) {
        m_usedFontBold = true;
        if (m_usedBoldStyle && !m_reportedBoldMix) {
            m_reportedBoldMix = true;
            Error(start, "You can't use \\b and \\B in the same file.");
        }
    }
    // The tag toggles between its font and the pass's normal font. Example: in the large-font pass
    // the normal font is Large, so a Large tag while Large is set leaves the font Large.
    L.style.font = L.style.font == font ? L.NormalFont() : font;
    L.StyleChanged();
    L.pos = start + 2;
}

// Assumes L.pos is at a two-byte tag.
void PageScanner::ToggleStyle(uint16_t bit) {
    PageLayout& L = *m_layout;
    L.style.bits ^= bit;
    L.StyleChanged();
    L.pos += 2;
}

void PageScanner::AlignTag(Alignment align, uint64_t start) {
    PageLayout& L = *m_layout;
    // Switching straight between centred and right warns but still switches; repeating the same
    // tag goes back to left alignment.
    const Alignment other = align == Alignment::Centred ? Alignment::Right : Alignment::Centred;
    if (L.style.align == other) {
        Warning(start, "Should close alignment tag before switching to another, before \"%s\"",
                Context(start, 30).c_str());
    }
    L.style.align = L.style.align == align ? Alignment::Left : align;
    L.pos = start + 2;
}

// x moves to the indent only at the start of a line, and back to 0 only if nothing was placed
// after the indent.
void PageScanner::IndentToggle() {
    PageLayout& L = *m_layout;
    L.style.bits ^= StyleBit::kIndented;
    if (L.style.bits & StyleBit::kIndented) {
        if (L.X() == 0) L.SetX(PageLayout::kIndent);
    } else if (L.X() == PageLayout::kIndent) {
        L.SetX(0);
    }
    L.pos += 2;
}

// \Sp and \Sb are three-byte toggles and \Sd is a sidebar reference. Any other \S is reported and
// skipped by two bytes. Turning on one while the other is set is reported, but the toggle still
// happens.
void PageScanner::SuperSubTag(uint64_t start) {
    PageLayout& L = *m_layout;
    const uint8_t kind = At(start + 2);
    if (kind == 'p' || kind == 'b') {
        const bool super = kind == 'p';
        if (L.style.bits & (super ? StyleBit::kSubscript : StyleBit::kSuperscript)) {
            Error(start, "Can't have superscript and subscript at the same time!");
        }
        L.style.bits ^= super ? StyleBit::kSuperscript : StyleBit::kSubscript;
        L.StyleChanged();
        L.pos = start + 3;
    } else if (kind == 'd') {
        NoteReferenceTag(start, true);
    } else {
        Error(start, "Illegal control code: \\%s", Context(start + 1, 2).c_str());
        L.pos = start + 2;
    }
}

// Reads the three bytes after the two-byte tag as decimal digits, using '0' for any byte past the
// end. The width is looked up for the value's low byte, so 300 is measured as 44.
void PageScanner::CharacterCode(uint64_t start) {
    PageLayout& L = *m_layout;
    int value = 0;
    for (uint64_t i = start + 2; i < start + 5; ++i) {
        value = value * 10 + ((i < m_text.size() ? m_text[i] : '0') - '0');
    }
    const uint64_t end = std::min<uint64_t>(start + 5, m_text.size());
    if ((L.style.bits & StyleBit::kInvisible) ||
        L.Place(L.Width(static_cast<uint8_t>(value & 0xFF)), L.CharHeight(), start)) {
        L.pos = end;
    }
}

// The tag is six bytes with the value after the first two. It adds no width and only raises the
// line height; the cursor stops at the end of the text.
void PageScanner::UnicodeCharacter(uint64_t start) {
    PageLayout& L = *m_layout;
    char16_t value = 0;
    const bool ok =
        start + 6 <= m_text.size() && OmlUnicodeValue(m_text.data() + start + 2, true, &value);
    if (!ok) Error(start, "Error in \\U specification: \"%s\"", Context(start, 6).c_str());
    if (!(L.style.bits & StyleBit::kInvisible)) L.RaiseLineHeight(kUnicodeHeight);
    L.pos = std::min<uint64_t>(start + 6, m_text.size());
}

// Parses ="digits%" after a two-byte tag. Example: \w="150%" gives value 100 (clamped); \w="50"
// reports the missing % and ends after the quote. On any error ok stays false, and end skips the
// bad argument.
PageScanner::Percent PageScanner::ParsePercent(uint64_t start, bool rule) {
    Percent result;
    const uint64_t at = start + 2;
    const char* syntax = rule ? "Rule syntax is '\\w=\"xx%%\"'.  You have '%s'"
                              : "Indent syntax is '\\T=\"xx%%\"'.  You have '%s'";
    if (At(at) != '=' || At(at + 1) != '"') {
        Error(start, syntax, Context(start, kSyntaxContext).c_str());
        result.end = at;
        return result;
    }
    uint64_t p = at + 2;
    int digits = 0;
    int value = 0;
    while (IsDigit(At(p))) {
        // A fourth digit ends the parse; the rest of the argument is skipped.
        if (++digits > 3) {
            Error(start, rule ? "More than three digits were specified for the rule width"
                              : "More than three digits were specified for the indent");
            result.end = SkipArgument(p);
            return result;
        }
        value = value * 10 + (At(p) - '0');
        ++p;
    }
    if (At(p) == '%') {
        if (At(p + 1) == '"') {
            result.ok = true;
            result.value = value > 100 ? 100 : value;
            result.end = p + 2;
        } else {
            Error(start, syntax, Context(start, kSyntaxContext).c_str());
            result.end = SkipArgument(p + 1);
        }
    } else if (At(p) == '"') {
        Error(start, rule ? "Rule syntax is '\\w=\"xx%%\"' -- you forgot the %%."
                          : "Indent syntax is '\\T=\"xx%%\"' -- you forgot the %%.");
        result.end = p + 1;
    } else {
        Error(start, rule ? "Rule width specifier must be only digits!"
                          : "Indent specifier must be only digits!");
        result.end = SkipArgument(p);
    }
    return result;
}

// Stops after a closing quote, at a line end (which is left for the line loop), or at the end of
// the text.
uint64_t PageScanner::SkipArgument(uint64_t at) const {
    for (uint64_t i = at; i < m_text.size(); ++i) {
        if (IsLineEnd(m_text[i])) return i;
        if (m_text[i] == '"') return i + 1;
    }
    return m_text.size();
}

// Breaks are recorded before and after the tag. Example: 50% moves x to half the line width, but
// only if x is still left of that point.
void PageScanner::IndentTag(uint64_t start) {
    PageLayout& L = *m_layout;
    L.RecordBreak(start, false);
    const Percent percent = ParsePercent(start, false);
    if (percent.ok) {
        const int64_t target = percent.value * kDeviceLineWidth / 100;
        if (L.X() < target) {
            L.SetX(target);
        } else {
            Warning(start,
                    "You specified an indent of %d%%, which is before the current position of "
                    "%d pixels",
                    percent.value, static_cast<int>(L.X()));
        }
    }
    L.pos = percent.end;
    L.RecordBreak(percent.end, false);
}

void PageScanner::RuleTag(uint64_t start) {
    PageLayout& L = *m_layout;
    L.RecordBreak(start, false);
    const Percent percent = ParsePercent(start, true);
    if (percent.ok) {
        // A rule fills the line; one that cannot start the line goes to the next.
        const int64_t x = L.X();
        // At the line start, or just after the indent, the rule fills the rest of the line;
        // anywhere else the full width cannot fit, so Place moves it to the next line.
        const int64_t width =
            (x == 0 || x == PageLayout::kIndent) ? kDeviceLineWidth - x : kDeviceLineWidth;
        if (!L.Place(width, 0, start)) return;
    }
    L.pos = percent.end;
}

// Without an opening quote, ok is false and end stays at `at`. Each newline inside the value is
// reported on its own.
PageScanner::Argument PageScanner::ParseArgument(uint64_t at, const char* returnsMessage) {
    Argument arg;
    arg.end = at;
    const OmlArgument read = OmlTokenizer(m_text, OmlDialect::Compiler).ReadArgument(at);
    if (!read.Opened()) return arg;
    // The value runs to the next quote, or to the end of the text when there is none.
    arg.ok = true;
    arg.nameStart = read.valueStart;
    arg.nameEnd = read.valueEnd;
    arg.end = read.status == OmlArgumentStatus::Unterminated ? m_text.size() : read.valueEnd + 1;
    const uint8_t* b = m_text.data();
    for (uint64_t i = arg.nameStart; i < arg.nameEnd; ++i) {
        if (IsLineEnd(b[i])) {
            Error(i, returnsMessage, Context(arg.nameStart, kArgumentContext).c_str());
        }
    }
    return arg;
}

// Sizes are cached by path, so each file is asked of the size source once per scanner. The
// returned reference stays valid when the map rehashes.
const ImageSize& PageScanner::LookUpImage(const std::string& name, const std::string& path) {
    auto found = m_images.find(path);
    if (found != m_images.end()) return found->second;
    return m_images.emplace(path, m_imageSizes.SizeOf(name)).first->second;
}

void PageScanner::ImageTag(uint64_t start, uint64_t argumentAt) {
    PageLayout& L = *m_layout;
    L.RecordBreak(start, false);
    const Argument arg =
        ParseArgument(argumentAt, "Returns are not permitted in image references.  See '%s'.");
    if (!arg.ok) {
        Error(start, "Image syntax incorrect.  You have '%s' and it should be \\m=\"",
              Context(start, kArgumentContext).c_str());
        L.pos = arg.end;
        return;
    }
    const std::string name(m_text.begin() + static_cast<std::ptrdiff_t>(arg.nameStart),
                           m_text.begin() + static_cast<std::ptrdiff_t>(arg.nameEnd));
    // An overlong name is only reported; the image is still laid out.
    if (name.size() > kMaxImageName) {
        Error(start, "Image name \"%s\" is longer than 31 characters! Please rename the image.",
              name.c_str());
    }
    int32_t width = kImageFallback;
    int32_t height = kImageFallback;
    // Takes the text after the last dot, in lower case: "Map.PNG" passes, and a name with no dot
    // gives an empty extension.
    const size_t dot = name.rfind('.');
    const std::string extension =
        LxAsciiLowerCopy(dot == std::string::npos ? std::string() : name.substr(dot + 1));
    if (extension != "png") {
        Error(start, "Image file \"%s\" doesn't end with .png!", name.c_str());
    } else {
        const std::string path = LxJoinPath(m_imageDirectory, name);
        // The name comes from the book's author: one that would name a file outside the image
        // folder is taken as missing.
        const bool plainName = OmlIsPlainFileName(name);
        const ImageSize* info = plainName ? &LookUpImage(name, path) : nullptr;
        if (!info || !info->exists) {
            Error(start, "Image \"%s\" doesn't exist!", path.c_str());
        } else if (info->status != PngHeaderStatus::Ok) {
            Error(start, PngHeaderMessage(info->status), path.c_str());
        } else {
            // Layout uses the header's low 16 bits, as the reader does.
            width = static_cast<int32_t>(info->width & 0xFFFF);
            height = static_cast<int32_t>(info->height & 0xFFFF);
            // The image list gets the full header sizes, and only in the first pass.
            if (m_firstPass) m_imageList.Add(path, info->width, info->height, start);
        }
    }
    // An image wider than the line (counting the indent) or taller than the limit is laid out at
    // the fallback size.
    const int32_t indent = (L.style.bits & StyleBit::kIndented) ? PageLayout::kIndent : 0;
    if (width + indent > kDeviceLineWidth || height > kMaxImageHeight) {
        width = kImageFallback;
        height = kImageFallback;
    }
    if (!L.Place(width, height, start)) return;
    L.pos = arg.end;
}

// The same tag opens and closes a reference, and the reference bit tells which one this is.
// Closing just skips the three-byte tag. Opening a sidebar records a break and places a square
// mark; a footnote takes no space.
void PageScanner::NoteReferenceTag(uint64_t start, bool sidebar) {
    PageLayout& L = *m_layout;
    const uint64_t tagEnd = start + 3;
    if (L.style.bits & StyleBit::kReference) {
        L.style.bits &= static_cast<uint16_t>(~StyleBit::kReference);
        L.pos = tagEnd;
        return;
    }
    if (sidebar) L.RecordBreak(start, false);
    const Argument arg = ParseArgument(
        tagEnd, sidebar ? "Returns are not permitted in sidebar references.  See '%s'."
                        : "Returns are not permitted in footnote references.  See '%s'.");
    if (!arg.ok) {
        const std::string context = Context(tagEnd >= 10 ? tagEnd - 10 : 0, kArgumentContext);
        if (sidebar) {
            Error(start, "Sidebar syntax incorrect.  You have '%s' and it should be \\Sd=\"",
                  context.c_str());
        } else {
            Error(start, "Footnote syntax incorrect.  You have '%s' and it should be \\Fn=\"",
                  context.c_str());
        }
    } else {
        if (m_firstPass) {
            const std::string_view name(
                reinterpret_cast<const char*>(m_text.data()) + arg.nameStart,
                arg.nameEnd - arg.nameStart);
            if (sidebar) {
                m_sidebars.Add(name, start);
            } else {
                m_footnotes.Add(name, start);
            }
        }
    }
    // Only the first backslash after the argument is checked; it must be the closing tag of the
    // same kind.
    if (arg.ok && arg.end < m_text.size()) {
        // The reference must be closed before any other tag.
        const void* hit = memchr(m_text.data() + arg.end, '\\', m_text.size() - arg.end);
        if (hit) {
            const uint64_t tag =
                static_cast<uint64_t>(static_cast<const uint8_t*>(hit) - m_text.data());
            const bool closing = sidebar ? (At(tag + 1) == 'S' && At(tag + 2) == 'd')
                                         : (At(tag + 1) == 'F' && At(tag + 2) == 'n');
            if (!closing) {
                const std::string name(m_text.begin() + static_cast<std::ptrdiff_t>(arg.nameStart),
                                       m_text.begin() + static_cast<std::ptrdiff_t>(arg.nameEnd));
                if (sidebar) {
                    Error(start,
                          "Tags are not permitted within sidebar references, see reference to %s",
                          name.c_str());
                } else {
                    Error(start,
                          "Tags are not permitted within footnote references, see reference to "
                          "%s",
                          name.c_str());
                }
            }
        }
    }
    // If the mark is refused, the bit stays clear, so the tag is read as an opening one again when
    // the layout returns to it.
    if (sidebar && !L.Place(kSidebarSize, kSidebarSize, start)) return;
    L.style.bits |= StyleBit::kReference;
    L.pos = arg.ok ? arg.end : tagEnd;
}

void PageScanner::IndexTag(uint64_t start) {
    // Index items are not supported by the reader: every one is an error.
    m_errorFlag = true;
    // Index tags always set the error flag, but are logged only when fresh in the first pass, up
    // to the cap.
    if (m_firstPass && m_fresh && m_indexTags < kMaxIndexErrors) {
        ++m_indexTags;
        Error(start, "Illegal control code starting at \"\\%s\"",
              Context(start + 1, kIllegalContext).c_str());
    }
    m_layout->pos = start + 2;
}

void PageScanner::IllegalTag(uint64_t start) {
    Error(start, "Illegal control code starting at \"\\%s\"",
          Context(start + 1, kIllegalContext).c_str());
    m_layout->pos = start + 2;
}

// Unlike Error and Warning, this ignores the pass and freshness.
void PageScanner::Report(LxLogLevel level, uint64_t at, const char* format, ...) {
    if (level == LxLogLevel::Error) m_errorFlag = true;
    va_list args;
    va_start(args, format);
    m_log.LogAt(level, at, format, args);
    va_end(args);
}

void PageScanner::Error(uint64_t at, const char* format, ...) {
    // The flag is set on every call, in both passes, even when nothing is logged.
    m_errorFlag = true;
    if (!m_firstPass || !m_fresh) return;
    va_list args;
    va_start(args, format);
    m_log.LogAt(LxLogLevel::Error, at, format, args);
    va_end(args);
}

void PageScanner::Warning(uint64_t at, const char* format, ...) {
    // Warnings are logged in both passes, but only for tags seen for the first time in that pass.
    if (!m_fresh) return;
    va_list args;
    va_start(args, format);
    m_log.LogAt(LxLogLevel::Warning, at, format, args);
    va_end(args);
}

std::string PageScanner::Context(uint64_t pos, size_t count) const {
    return CompileLog::Context(m_text.data(), m_text.size(), pos, count);
}
