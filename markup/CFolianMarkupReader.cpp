/** @file CFolianMarkupReader.cpp
 ** The markup reader's main loop, tag handlers, styles, comments and indentation. **/
#include "CFolianMarkupReader.h"

#include <algorithm>
#include <cstring>

#include "CLxColor.h"
#include "CLxGlobalVars.h"
#include "CLxRichText.h"
#include "CLxString.h"
#include "FolianFonts.h"
#include "ILxSystemImp.h"
#include "LxAttributeCodes.h"
#include "LxCharTable.h"
#include "OmlHeader.h"
#include "OmlTag.h"

namespace {

// TakeArgument cuts every argument value to this many bytes without a warning: a 100-byte anchor
// name keeps only its first 80 bytes.
constexpr size_t kMaxValueBytes = 80;
// Inserted for each line end outside a comment; EndsParagraph counts it, so each one moves
// m_paragraphsInserted on.
constexpr char16_t kParagraphBreak = 13;
constexpr char16_t kPageBreak = 12;
// A double quote written as a character code inside a comment, told apart from the quotes
// that close header values.
constexpr char kQuoteInComment = 0x01;

// An RGB triple that ApplyStyle turns into a CLxColor for the colour attribute.
struct Colour {
    uint8_t red, green, blue;
};
// CFolianMarkupWriter.cpp finds red text, links, chapters and note links again by these exact
// triples, so the two sets must stay equal or saved files lose their tags.
constexpr Colour kUnknownRed{253, 2, 1};
constexpr Colour kLinkBlue{1, 1, 253};
constexpr Colour kChapterGreen{1, 94, 2};
constexpr Colour kNoteLinkBlue{1, 3, 253};
constexpr Colour kBlack{0, 0, 0};

// "nn%": the digits up to the first non-digit, 0 when there are none, at most 100.
int32_t Percentage(const std::string& value) {
    int32_t percent = 0;
    for (char c : value) {
        if (c < '0' || c > '9') break;
        percent = std::min(100, percent * 10 + (c - '0'));
    }
    return percent;
}

// Carriage return, line feed and page break end a paragraph; used for paragraph counting and by
// AtParagraphStart and AtParagraphEnd.
bool EndsParagraph(char16_t unit) { return unit == 13 || unit == 10 || unit == 12; }

}  // namespace

CFolianMarkupReader::CFolianMarkupReader(CLxRichText& document, std::string body,
                                         const LxMarkupReadSettings& settings)
    : m_document(document),
      m_body(std::move(body)),
      m_tokens(std::string_view(), OmlDialect::Editor),
      m_settings(settings),
      m_system(ILxSystemImp::Create()) {
    // The input ends at its first NUL byte.
    const size_t nul = m_body.find('\0');
    // Everything from the first NUL on is dropped before tokenizing, so Progress and the loop in
    // Run measure only the kept bytes.
    if (nul != std::string::npos) m_body.resize(nul);
    // The tokenizer keeps a view of m_body's bytes, so it is rebuilt only after the truncation;
    // m_body must not change size after this point.
    m_tokens = OmlTokenizer(std::string_view(m_body), OmlDialect::Editor);
    m_indents.reserve(256);
    m_comment.reserve(1024);
    // Insertions always go at the document's end; ApplyStyle moves the selection back there if
    // anything else moved it.
    m_document.SetSelection(m_document.TextLength(), m_document.TextLength());
}

CFolianMarkupReader::~CFolianMarkupReader() = default;

double CFolianMarkupReader::Progress() const {
    // An empty body counts as fully read, which also avoids dividing by zero.
    if (m_finished || m_body.empty()) return 1.0;
    return double(m_position) / double(m_body.size());
}

// The clock is checked only after each Step, so every call reads at least one token even with a
// budget of 0; without a system object start stays 0, the loop never breaks, and the whole body is
// read in one call.
bool CFolianMarkupReader::Run(uint64_t budgetMs) {
    if (m_finished) return false;
    const uint64_t start = m_system ? m_system->MillisecondsSinceStart() : 0;
    while (m_position < m_body.size()) {
        Step();
        if (m_system && m_system->MillisecondsSinceStart() - start >= budgetMs) break;
    }
    // Input remains, so the caller has to call Run again; indents wait until the end.
    if (m_position < m_body.size()) return true;
    // Indents are applied only once, after the last token: an open range reaches to the final
    // document length and AtParagraphEnd needs the text after each range.
    ApplyIndents();
    m_finished = true;
    return false;
}

// Every branch moves m_position forward, directly or through the called reader, which is what lets
// the loop in Run end.
void CFolianMarkupReader::Step() {
    const OmlToken token = m_tokens.Read(m_position);
    switch (token.kind) {
        case OmlTokenKind::Text:
            InsertBytes(token.start, token.end);
            m_position = token.end;
            return;
        case OmlTokenKind::LineEnd:
            ReadLineEnd();
            return;
        case OmlTokenKind::Partial:
            // A partial tag at the end is reported and its bytes are dropped, not kept as red
            // text.
            Warn(token.start, "Unexpected end of file. Ignoring partial tag: \"" +
                                  Bytes(token.start, m_body.size()) + "\"");
            m_position = m_body.size();
            return;
        case OmlTokenKind::Unknown:
            Warn(token.start, "Unknown tag: \"" + Bytes(token.start, token.end) + "\"");
            InsertRed(token.start, token.end);
            m_position = token.end;
            return;
        case OmlTokenKind::Tag:
            ReadTag(token);
            return;
    }
}

// A CR followed by LF is one line end; a lone CR or LF is Single. The first kind seen becomes the
// file's kind, and a different kind later warns once: "a\r\nb\nc" warns at the offset of the lone
// '\n'.
void CFolianMarkupReader::ReadLineEnd() {
    const bool crLf = m_body[m_position] == '\r' && m_position + 1 < m_body.size() &&
                      m_body[m_position + 1] == '\n';
    const LineEndKind kind = crLf ? LineEndKind::CrLf : LineEndKind::Single;
    const size_t at = m_position;
    if (m_inComment) {
        // Inside a comment every line end, whatever its bytes, is kept as a single '\r'.
        m_comment += '\r';
    } else {
        InsertUnits(&kParagraphBreak, 1);
    }
    m_position += crLf ? 2 : 1;
    if (m_lineEnds == LineEndKind::None) {
        m_lineEnds = kind;
    } else if (m_lineEnds != kind && !m_lineEndWarningGiven) {
        m_lineEndWarningGiven = true;
        Warn(at, "This file has inconsistent line endings.");
    }
}

void CFolianMarkupReader::ReadTag(const OmlToken& token) {
    const OmlTag tag = token.tag;
    // Style toggles are taken even inside a comment and consume only the tag's letters.
    if (ReadStyleToggle(tag)) {
        m_position = token.lettersEnd;
        return;
    }
    // A tag not allowed in comments consumes only its letters, so whatever follows them is then
    // read as ordinary input.
    if (m_inComment && !(OmlTagInfoOf(tag).places & OmlPlace::kComment)) {
        // Refused here: its letters become comment text and its argument is read as text.
        Fail(token.start, "Illegal tag \"" + Bytes(token.start, token.lettersEnd) +
                              "\" located inside comment.");
        InsertBytes(token.start, token.lettersEnd);
        m_position = token.lettersEnd;
        return;
    }
    // Cases that break end at token.end below; those that return set m_position themselves, some
    // only to the tag's letters or the argument's end.
    switch (tag) {
        case OmlTag::Backslash:
            // The token's bytes without its leading backslash are kept as text.
            InsertBytes(token.start + 1, token.end);
            break;
        case OmlTag::CharacterCode:
            ReadCharacterCode(token);
            break;
        case OmlTag::Unicode:
            ReadUnicode(token);
            break;
        case OmlTag::Comment:
            ToggleComment();
            break;
        case OmlTag::PageBreak:
            InsertUnits(&kPageBreak, 1);
            break;
        case OmlTag::SoftHyphen:
            InsertObject({LxMarkupObjectKind::SoftHyphen, {}, 0, 0, false});
            break;
        case OmlTag::BookPlate:
            InsertObject({LxMarkupObjectKind::BookPlate, {}, 0, 0, false});
            break;
        case OmlTag::Chapter:
        case OmlTag::LevelChapter:
            ReadChapter(token);
            return;
        case OmlTag::ChapterEntry:
            ReadChapterEntry(token);
            return;
        case OmlTag::Link:
        case OmlTag::Sidebar:
        case OmlTag::Footnote:
            ReadLink(token);
            return;
        default:
            ReadArgumentObject(token);
            return;
    }
    m_position = token.end;
}

bool CFolianMarkupReader::ReadStyleToggle(OmlTag tag) {
    // Font tags toggle against the current state: the same tag again returns to Normal, while a
    // different one switches directly, so LargeFont while Small gives Large.
    auto toggleFont = [this](FontState state) {
        m_font = m_font == state ? FontState::Normal : state;
    };
    switch (tag) {
        case OmlTag::BoldFont:
            toggleFont(FontState::BoldFont);
            break;
        case OmlTag::LargeFont:
            toggleFont(FontState::Large);
            break;
        case OmlTag::SmallFont:
            toggleFont(FontState::Small);
            break;
        case OmlTag::NormalFont:
            m_font = FontState::Normal;
            break;
        case OmlTag::Bold:
            m_bold = !m_bold;
            break;
        case OmlTag::Italic:
            m_italic = !m_italic;
            break;
        case OmlTag::Underline:
            m_underline = !m_underline;
            break;
        case OmlTag::Overstrike:
            m_overstrike = !m_overstrike;
            break;
        case OmlTag::SmallCaps:
            m_smallCaps = !m_smallCaps;
            break;
        case OmlTag::Superscript:
            m_superscript = !m_superscript;
            break;
        case OmlTag::Subscript:
            m_subscript = !m_subscript;
            break;
        case OmlTag::Centre:
            // Centre and Right share one value: Centre toggles 0 and 1, Right toggles 0 and 2, and
            // Right while centred gives 2.
            m_justification = m_justification == 1 ? 0 : 1;
            break;
        case OmlTag::Right:
            m_justification = m_justification == 2 ? 0 : 2;
            break;
        case OmlTag::Indent:
            ToggleIndent();
            break;
        default:
            return false;
    }
    return true;
}

void CFolianMarkupReader::ReadCharacterCode(const OmlToken& token) {
    // The code digits begin two bytes after the token's start.
    const auto* digits = reinterpret_cast<const uint8_t*>(m_body.data()) + token.start + 2;
    const char byte = static_cast<char>(OmlCharacterCodeValue(digits));
    if (m_inComment) {
        // Inside a comment the byte is kept raw; only a quote is replaced by the marker, which
        // ToggleComment turns back into a quote when there is no bookInfo.
        m_comment += byte == '"' ? kQuoteInComment : byte;
        return;
    }
    // Outside a comment the byte is mapped through the device table into one UTF-16 unit.
    const char16_t unit = kLxEncoding1ToUnicode[static_cast<uint8_t>(byte)];
    InsertUnits(&unit, 1);
}

void CFolianMarkupReader::ReadUnicode(const OmlToken& token) {
    const auto* digits = reinterpret_cast<const uint8_t*>(m_body.data()) + token.start + 2;
    char16_t unit = 0;
    OmlUnicodeValue(digits, false, &unit);
    if (m_inComment) {
        // Kept as its device byte, or '?' when it has none.
        uint8_t byte = 0;
        m_comment += LxUnicodeToByte(unit, 1, &byte) ? static_cast<char>(byte) : '?';
        return;
    }
    InsertUnits(&unit, 1);
}

void CFolianMarkupReader::ReadChapter(const OmlToken& token) {
    // Every path consumes the whole token, so the position is set first.
    m_position = token.end;
    const bool byX = token.tag == OmlTag::Chapter;
    if (!byX && !token.levelOk) {
        Fail(token.start, "Unrecognized chapter tag: \"" + Bytes(token.start, token.end) + "\"");
        InsertRed(token.start, token.end);
        return;
    }
    // Chapter opens at level 0 and is preceded by a page break; LevelChapter opens at its own
    // level.
    const int32_t level = byX ? 0 : token.level;
    if (m_chapterLevel < 0) {
        if (byX) InsertUnits(&kPageBreak, 1);
        m_chapterLevel = level;
        m_chapterByX = byX;
        InsertObject({LxMarkupObjectKind::Heading, {}, level, 0, false});
        return;
    }
    // Only a tag of the same kind and level closes the chapter: LevelChapter 3 after LevelChapter
    // 2 fails as mismatched and leaves level 2 open, so its text stays green.
    if (m_chapterLevel == level && m_chapterByX == byX) {
        m_chapterLevel = -1;
        return;
    }
    Fail(token.start, "Mismatched chapter tag.");
}

void CFolianMarkupReader::ReadChapterEntry(const OmlToken& token) {
    // With a bad level only the letters are consumed, so the argument that follows is read as
    // text.
    if (!token.levelOk) {
        m_position = token.lettersEnd;
        Fail(token.start,
             "Unrecognized chapter tag: \"" + Bytes(token.start, token.lettersEnd) + "\"");
        InsertRed(token.start, token.lettersEnd);
        return;
    }
    std::string title;
    if (!TakeArgument(token, title)) return;
    InsertObject({LxMarkupObjectKind::Heading, std::move(title), token.level, 0, false});
}

void CFolianMarkupReader::ReadArgumentObject(const OmlToken& token) {
    std::string value;
    if (!TakeArgument(token, value)) return;
    switch (token.tag) {
        case OmlTag::Image: {
            // The picture was stored as PNG whatever its name said.
            const size_t dot = value.rfind('.');
            // The last extension is swapped after the 80-byte cut: "pic.jpg" gives "pic.png",
            // "a.b.gif" gives "a.b.png", and "pic" gives "pic.png".
            if (dot != std::string::npos) value.resize(dot);
            value += ".png";
            InsertObject({LxMarkupObjectKind::Image, std::move(value), 0, 0, false});
            break;
        }
        case OmlTag::Rule:
            InsertObject({LxMarkupObjectKind::Rule, {}, 0, Percentage(value), false});
            break;
        case OmlTag::Tab:
            InsertObject({LxMarkupObjectKind::Tab, {}, 0, Percentage(value), false});
            break;
        case OmlTag::Anchor:
            // A duplicate anchor is only warned about; it is still inserted.
            if (LxDocumentHasAnchor(m_document, value))
                Warn(token.start, "Duplicate anchor: \"" + value + "\"");
            InsertObject({LxMarkupObjectKind::Anchor, std::move(value), 0, 0, false});
            break;
        default:
            break;
    }
}

void CFolianMarkupReader::ReadLink(const OmlToken& token) {
    // Each kind has its own open flag, so a link can be open inside a footnote link; this selects
    // the flag that this tag toggles.
    bool& open = token.tag == OmlTag::Link      ? m_inLink
                 : token.tag == OmlTag::Sidebar ? m_inSidebarLink
                                                : m_inFootnoteLink;
    // A closing tag takes no argument and consumes only its letters.
    if (open) {
        open = false;
        m_position = token.lettersEnd;
        return;
    }
    std::string value;
    if (!TakeArgument(token, value)) return;
    open = true;
    if (token.tag == OmlTag::Link) {
        InsertObject({LxMarkupObjectKind::Link, std::move(value), 0, 0, false});
    } else {
        // The last field tells a footnote link from a sidebar link.
        InsertObject({LxMarkupObjectKind::SidebarLink, std::move(value), 0, 0,
                      token.tag == OmlTag::Footnote});
    }
}

bool CFolianMarkupReader::TakeArgument(const OmlToken& token, std::string& value) {
    const OmlArgument& argument = token.argument;
    // The position moves past the argument before its status is checked, so a malformed argument
    // is consumed too and is then kept as red text below.
    m_position = argument.end;
    const char* problem = nullptr;
    switch (argument.status) {
        case OmlArgumentStatus::Ok: {
            // Values longer than kMaxValueBytes are cut, not refused.
            const size_t length = std::min(argument.valueEnd - argument.valueStart, kMaxValueBytes);
            value.assign(m_body, argument.valueStart, length);
            return true;
        }
        case OmlArgumentStatus::NoEquals:
        case OmlArgumentStatus::None:
            problem = "Badly formatted tag: \"%s\". No \"=\" character.";
            break;
        case OmlArgumentStatus::NoOpenQuote:
            problem = "Badly formatted tag: \"%s\". No open quote.";
            break;
        case OmlArgumentStatus::Unterminated:
            problem = "Unterminated tag string: \"%s\"";
            break;
        case OmlArgumentStatus::Empty:
            problem = "Zero-length string specified in tag: \"%s\".";
            break;
    }
    const std::string shown = Bytes(token.start, argument.end);
    std::string text(problem);
    // Each problem text holds exactly one "%s", replaced by the tag's bytes up to the argument's
    // end.
    text.replace(text.find("%s"), 2, shown);
    Fail(token.start, text);
    InsertRed(token.start, argument.end);
    return false;
}

void CFolianMarkupReader::ToggleIndent() {
    const int32_t at = DocumentEnd();
    if (!m_inIndent) {
        // Positions are in document units; an open range keeps -1 until ApplyIndents resolves it
        // to the document's length.
        m_indents.push_back({at, -1});
    } else if (!m_indents.empty()) {
        m_indents.back().end = at;
    }
    m_inIndent = !m_inIndent;
}

void CFolianMarkupReader::ToggleComment() {
    if (!m_inComment) {
        m_inComment = true;
        return;
    }
    m_inComment = false;
    std::string comment;
    // Swapping empties m_comment for the next comment while taking its text.
    comment.swap(m_comment);
    if (m_settings.bookInfo) {
        // TakeFromComment receives the text with quote markers still in it, and what it returns
        // becomes the comment.
        comment = m_settings.bookInfo->TakeFromComment(std::move(comment));
    } else {
        std::replace(comment.begin(), comment.end(), kQuoteInComment, '"');
    }
    // A comment of only spaces and line ends, after any header fields are taken out, inserts
    // nothing.
    if (comment.find_first_not_of(" \r\n") == std::string::npos) return;
    InsertObject({LxMarkupObjectKind::Comment, std::move(comment), 0, 0, false});
}

void CFolianMarkupReader::InsertBytes(size_t start, size_t end) {
    if (start >= end) return;
    if (m_inComment) {
        m_comment.append(m_body, start, end - start);
        return;
    }
    // One unit per byte, each mapped through the device table.
    std::u16string units(end - start, u'\0');
    for (size_t i = start; i < end; ++i)
        units[i - start] = kLxEncoding1ToUnicode[static_cast<uint8_t>(m_body[i])];
    InsertUnits(units.data(), int32_t(units.size()));
}

void CFolianMarkupReader::InsertRed(size_t start, size_t end) {
    // The flag makes ApplyStyle choose red for exactly this insertion and is cleared right after
    // it.
    m_unknownText = true;
    InsertBytes(start, end);
    m_unknownText = false;
}

void CFolianMarkupReader::InsertUnits(const char16_t* units, int32_t count) {
    if (m_inComment) {
        // Only page breaks come here inside a comment, and they are refused before.
        return;
    }
    ApplyStyle();
    const int32_t end = DocumentEnd();
    m_document.Insert(end, end, units, count);
    // Counting paragraph ends here is what tells ApplyStyle that a new paragraph has begun.
    for (int32_t i = 0; i < count; ++i)
        if (EndsParagraph(units[i])) ++m_paragraphsInserted;
}

void CFolianMarkupReader::InsertObject(LxMarkupObject object) {
    ApplyStyle();
    LxInsertMarkupObject(m_document, object);
}

int32_t CFolianMarkupReader::DocumentEnd() const { return m_document.TextLength(); }

void CFolianMarkupReader::ApplyStyle() {
    const int32_t end = DocumentEnd();
    int32_t selStart = 0, selEnd = 0;
    m_document.GetSelection(&selStart, &selEnd);
    // Attributes are set on the empty range at the end, so they apply to the next insertion; the
    // selection is moved only if it is not there already.
    if (selStart != end || selEnd != end) m_document.SetSelection(end, end);

    bool underline = m_underline;
    Colour colour = kBlack;
    // Colour priority: unknown text, then link, then chapter, then note link, else black; both
    // link kinds also force underline.
    if (m_unknownText) {
        colour = kUnknownRed;
    } else if (m_inLink) {
        colour = kLinkBlue;
        underline = true;
    } else if (m_chapterLevel >= 0) {
        colour = kChapterGreen;
    } else if (m_inSidebarLink || m_inFootnoteLink) {
        colour = kNoteLinkBlue;
        underline = true;
    }
    const CLxColor colourValue(colour.red, colour.green, colour.blue);
    const uint8_t bold = m_bold, italic = m_italic, undl = underline, strike = m_overstrike,
                  caps = m_smallCaps;

    std::vector<uint32_t> codes = {LxFourCC("bold"), LxFourCC("ital"), LxFourCC("undl"),
                                   LxFourCC("strk"), LxFourCC("colr"), LxFourCC("alcp")};
    std::vector<const void*> values = {&bold, &italic, &undl, &strike, &colourValue, &caps};
    std::vector<uint32_t> sizes = {1, 1, 1, 1, kLxColourValueSize, 1};

    const int32_t u = m_settings.magnification;
    CLxString fontName;
    int32_t size = 0, shift = 0;
    // A magnification of 0 sets no font, size or shift attributes at all.
    if (u != 0) {
        FolianFontKind kind = FolianFontKind::Small;  // the small and the bold font
        // Subscript wins over superscript, and both win over the font state.
        if (m_subscript)
            kind = FolianFontKind::Subscript;
        else if (m_superscript)
            kind = FolianFontKind::Superscript;
        else if (m_font == FontState::Normal)
            kind = FolianFontKind::Normal;
        else if (m_font == FontState::Large)
            kind = FolianFontKind::Large;
        FolianFontSpec font = FolianFontFor(kind, u, m_settings.largeBaseFont);
        fontName = std::move(font.name);
        size = font.size;
        shift = font.shift;
        codes.insert(codes.end(), {LxFourCC("font"), LxFourCC("ptsz"), LxFourCC("xshf")});
        values.insert(values.end(), {&fontName, &size, &shift});
        sizes.insert(sizes.end(), {0, 4, 4});
    }
    const int32_t zero = 0;
    const int32_t justification = m_justification;
    // Paragraph attributes are added only on the first call, after a new paragraph end, or when
    // justification changed: the first call compares -1 with 0 and sets them.
    if (m_formattedParagraph != m_paragraphsInserted || m_formattedJustification != justification) {
        codes.insert(codes.end(), {LxFourCC("pjst"), LxFourCC("lein"), LxFourCC("fidt")});
        // Both indents are reset to 0 here; ApplyIndents overwrites them for the indent ranges at
        // the end.
        values.insert(values.end(), {&justification, &zero, &zero});
        sizes.insert(sizes.end(), {4, 4, 4});
        m_formattedParagraph = m_paragraphsInserted;
        m_formattedJustification = justification;
    }
    m_document.SetAttributes(end, end, uint32_t(codes.size()), codes.data(), values.data(),
                             sizes.data());
}

bool CFolianMarkupReader::AtParagraphStart(int32_t position) const {
    const char16_t* text = m_document.Text();
    while (position > 0 && text[position - 1] == 1) --position;
    return position == 0 || EndsParagraph(text[position - 1]);
}

bool CFolianMarkupReader::AtParagraphEnd(int32_t position) const {
    const char16_t* text = m_document.Text();
    const int32_t length = m_document.TextLength();
    while (position < length && text[position] == 1) ++position;
    return position == length || EndsParagraph(text[position]);
}

void CFolianMarkupReader::ApplyIndents() {
    const int32_t u = m_settings.magnification;
    const int32_t length = DocumentEnd();
    for (const IndentRange& range : m_indents) {
        // A range left open at the end reaches to the document's length.
        const int32_t end = range.end < 0 ? length : range.end;
        int32_t left = 0, first = 0;
        // With u = 2: a range beginning mid-paragraph gets left 16 and first -16; one covering a
        // paragraph from start to end gets left 16; one beginning at a start but ending
        // mid-paragraph gets first 16.
        if (!AtParagraphStart(range.start)) {
            left = 8 * u;
            first = -8 * u;
        } else if (AtParagraphEnd(end)) {
            left = 8 * u;
        } else {
            first = 8 * u;
        }
        // Indented paragraphs are always set back to left justification.
        const int32_t justification = 0;
        const uint32_t codes[] = {LxFourCC("lein"), LxFourCC("fidt"), LxFourCC("pjst")};
        const void* values[] = {&left, &first, &justification};
        const uint32_t sizes[] = {4, 4, 4};
        m_document.SetAttributes(range.start, end, 3, codes, values, sizes);
    }
}

uint32_t CFolianMarkupReader::LineAt(size_t offset) {
    // Entries come in reading order, so counting goes on from the last one.
    if (offset < m_lineCountedTo) {
        m_lineCountedTo = 0;
        m_line = 1;
    }
    for (size_t i = m_lineCountedTo; i < offset && i < m_body.size(); ++i) {
        const char c = m_body[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= m_body.size() || m_body[i + 1] != '\n'))) ++m_line;
    }
    // The counted position never moves back, so later calls continue from here.
    m_lineCountedTo = std::max(m_lineCountedTo, offset);
    return m_line;
}

void CFolianMarkupReader::Warn(size_t offset, const std::string& text) {
    const LxLogPlace place{m_settings.fileName.c_str(), LineAt(offset), false};
    CLxGlobalVars::Get().LogText(LxLogLevel::Warning, &place, text.c_str());
}

void CFolianMarkupReader::Fail(size_t offset, const std::string& text) {
    const LxLogPlace place{m_settings.fileName.c_str(), LineAt(offset), false};
    CLxGlobalVars::Get().LogText(LxLogLevel::Error, &place, text.c_str());
}

std::string CFolianMarkupReader::Bytes(size_t start, size_t end) const {
    // The end is clamped to the body's size, so a range running past the end still yields its
    // existing bytes.
    return m_body.substr(start, std::min(end, m_body.size()) - start);
}
