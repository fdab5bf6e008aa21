/** @file CLxRTFImporter.cpp
 ** OML from RTF: style tags, indents, text escapes, pictures and the header comment. **/
#include "CLxRTFImporter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "CLxArray.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxRecord.h"
#include "CLxString.h"
#include "LxCharTable.h"
#include "LxNamedRecord.h"
#include "OmlEscape.h"
#include "OmlHeader.h"
#include "RTFMemBufferInputStream.h"

namespace {

// The byte Text and PutCharacter treat as a paragraph end: it is written as '\r' and makes the
// next character start a new paragraph.
constexpr uint8_t kParagraphBreak = 13;
constexpr uint8_t kTab = 9;
// The same tag opens and closes an indent, so PutCharacter and CloseOutput write it in pairs and
// track the open one in indentOpen.
constexpr const char* kIndentTag = "\\t";
constexpr const char* kTabAsSpaces = "     ";
// While a note's leading spaces are dropped, an escape equal to this is dropped like a space.
constexpr std::string_view kNoBreakSpace = "\\a160";
// What PutCharacter is given for a character written as an escape.
constexpr uint8_t kEscapedCharacter = 0xFF;

// The `\annn` escape of each Mac Roman byte from 0x80 on: its device code, or 063 ("?") when
// the device character set has no such character.
const std::array<std::array<char, 6>, 128>& MacRomanEscapes() {
    // Built once on first use. Row i belongs to byte 0x80 + i, so Text and HeaderValue index it
    // with c - 0x80.
    static const std::array<std::array<char, 6>, 128> table = [] {
        std::array<std::array<char, 6>, 128> out{};
        for (uint32_t i = 0; i < 128; ++i) {
            char16_t unit = 0;
            uint8_t device = '?';
            // The byte goes to UTF-16 with the argument 2 and back to a device byte with the
            // argument 1. Failure at either step gives '?'.
            if (!LxByteToUnicode(static_cast<uint8_t>(0x80 + i), 2, &unit) ||
                !LxUnicodeToByte(unit, 1, &device)) {
                device = '?';
            }
            std::string code;
            OmlAppendCharacterCode(code, device);
            // The rows start zero-filled, so a NUL follows the copied code and callers read each
            // row through data() as a C string.
            std::copy(code.begin(), code.end(), out[i].begin());
        }
        return out;
    }();
    return table;
}

// All three metafile kinds share ".wmf". A value outside the enum falls through the switch to
// ".bmp".
const char* PictureExtension(RTFPictureType type) {
    switch (type) {
        case RTFPictureType::WindowsBitmap:
            return ".bmp";
        case RTFPictureType::Png:
            return ".png";
        case RTFPictureType::Jpeg:
            return ".jpg";
        case RTFPictureType::WindowsMetafile:
        case RTFPictureType::Os2Metafile:
        case RTFPictureType::EnhancedMetafile:
            return ".wmf";
        case RTFPictureType::MacPicture:
            return ".pict";
        case RTFPictureType::DeviceIndependentBitmap:
            return ".dib";
    }
    return ".bmp";
}

}  // namespace

// Subscript and superscript each come from either the explicit setting or the sign of the vertical
// shift.
CLxRTFImporter::Style CLxRTFImporter::Style::From(const RTFCharProperties& character,
                                                  const RTFParaProperties& paragraph) {
    Style style;
    style.bold = character.bold;
    style.italic = character.italic;
    style.underline = character.underline;
    style.overstrike = character.strike;
    style.subscript = character.superSub == RTFSuperSub::Subscript || character.verticalShift < 0;
    style.superscript =
        character.superSub == RTFSuperSub::Superscript || character.verticalShift > 0;
    // Font sizes are not carried over, so the small and large fonts stay off.
    switch (paragraph.justification) {
        case RTFJustification::Centred:
            style.justification = 1;
            break;
        case RTFJustification::Right:
            style.justification = 2;
            break;
        case RTFJustification::Left:
        case RTFJustification::Justified:
            style.justification = 0;
            break;
    }
    const bool left = paragraph.leftIndent != 0;
    const bool first = paragraph.firstIndent != 0;
    // Only whether each indent is non-zero counts, never its sign. For example, left 720 with
    // first -360 gives 2 (hanging), left 0 with first 360 gives 3, and left 720 with first 0 gives
    // 1.
    style.indentKind = left && !first ? 1 : left && first ? 2 : !left && first ? 3 : 0;
    return style;
}

// Both arrays exist from construction, so Images() and Footnotes() can be dereferenced before any
// convert.
CLxRTFImporter::CLxRTFImporter()
    : m_lastImages(std::make_unique<CLxArray>()), m_lastFootnotes(std::make_unique<CLxArray>()) {}

CLxRTFImporter::~CLxRTFImporter() = default;

RTFStatus CLxRTFImporter::ImportFile(const CLxFile& file, CMemBuffer& output, CLxArray& images,
                                     CLxArray* footnotes) {
    std::vector<uint8_t> bytes;
    // kMaxImportSize fits in uint32_t, the width ImportBytes takes.
    const LxFileStatus status = LxReadWholeFile(file.Path(), bytes, kMaxImportSize);
    if (status != 0) return status;
    // The file's bytes are read where they are, without a copy into a buffer.
    return ImportBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), output, images,
                       footnotes);
}

RTFStatus CLxRTFImporter::ImportBuffer(const CMemBuffer& input, CMemBuffer& output,
                                       CLxArray& images, CLxArray* footnotes) {
    return ImportBytes(input.Data(), input.Size(), output, images, footnotes);
}

RTFStatus CLxRTFImporter::ImportBytes(const uint8_t* bytes, uint32_t size, CMemBuffer& output,
                                      CLxArray& images, CLxArray* footnotes) {
    // Every field of an import is reset here, so one importer can run many imports and
    // NestedFootnotes reports only the last one.
    m_main = Output();
    // An estimate only. A 10000-byte RTF reserves 5256 bytes.
    m_main.text.reserve(size / 2 + 256);
    m_note = Output();
    m_out = &m_main;
    m_noteDepth = 0;
    m_noteCount = 0;
    m_nestedNotes = 0;
    m_images = &images;
    m_footnotes = footnotes;
    m_pictureCount = 0;
    m_title.clear();
    m_author.clear();

    RTFMemBufferInputStream stream(bytes, size);
    // While Parse runs, the reader calls the overrides below, which write into *m_out.
    RTFStatus status = Parse(stream);
    // A file that ends inside a footnote still has the note's text.
    while (status == kRTFOk && m_noteDepth > 0) status = FootnoteEnd();
    // These point at the caller's arrays and are not kept past the call.
    m_images = nullptr;
    m_footnotes = nullptr;
    output.Clear();

    if (status == kRTFOk) {
        // Open style tags and the indent are closed only on success, and the header is written
        // only then.
        CloseOutput(m_main);

        OmlBookInfo values;
        values.title = HeaderValue(m_title);
        values.author = HeaderValue(m_author);
        const std::string header = OmlWriteHeader(values, OmlHeaderLayout::CrLines);
        if (!output.Append(header.data(), static_cast<uint32_t>(header.size()))) {
            status = kRTFNoMemory;
        }
    }
    // The body is appended even after a reader error, which is how a failed import leaves the body
    // as far as it was read.
    if (!output.Append(m_main.text.data(), static_cast<uint32_t>(m_main.text.size()))) {
        status = kRTFNoMemory;
        output.Clear();
    }
    // Drops the per-import text, so its memory is not held between imports.
    m_main = Output();
    m_note = Output();
    m_out = &m_main;
    return status;
}

// The arrays are emptied first, so Images() and Footnotes() hold only this conversion's records,
// even after a failure.
std::unique_ptr<CMemBuffer> CLxRTFImporter::convert(const CMemBuffer& input) {
    m_lastImages->RemoveAll();
    m_lastFootnotes->RemoveAll();
    auto output = std::make_unique<CMemBuffer>();
    m_lastStatus = ImportBuffer(input, *output, *m_lastImages, m_lastFootnotes.get());
    if (m_lastStatus != kRTFOk) return nullptr;
    return output;
}

RTFStatus CLxRTFImporter::PropertiesChanged(const RTFCharProperties& character,
                                            const RTFParaProperties& paragraph) {
    const Style next = Style::From(character, paragraph);
    // The tags are written from the old style to the new before the new style is stored, so the
    // text carries only the differences.
    WriteTransition(m_out->style, next);
    m_out->style = next;
    // A note's hanging indent is there to hang its mark, which the book's note does not show.
    m_out->nextIndentKind = m_out == &m_note && next.indentKind == 2 ? 0 : next.indentKind;
    return kRTFOk;
}

void CLxRTFImporter::WriteTransition(const Style& from, const Style& to) {
    std::string& out = m_out->text;
    // Closing tags, innermost first.
    if (from.subscript && !to.subscript) out += "\\Sb";
    if (from.superscript && !to.superscript) out += "\\Sp";
    if (from.overstrike && !to.overstrike) out += "\\o";
    if (from.underline && !to.underline) out += "\\u";
    if (from.italic && !to.italic) out += "\\i";
    if (from.bold && !to.bold) out += "\\B";
    if (from.largeFont && !to.largeFont) out += "\\l";
    if (from.smallFont && !to.smallFont) out += "\\s";
    // A change from centred to right writes "\c" to close and then "\r" to open. Going from bold
    // italic to plain writes "\i\B".
    if (from.justification != to.justification) {
        if (from.justification == 2) out += "\\r";
        if (from.justification == 1) out += "\\c";
    }
    // Opening tags, outermost first.
    if (to.justification != from.justification) {
        if (to.justification == 1) out += "\\c";
        if (to.justification == 2) out += "\\r";
    }
    if (to.smallFont && !from.smallFont) out += "\\s";
    if (to.largeFont && !from.largeFont) out += "\\l";
    if (to.bold && !from.bold) out += "\\B";
    if (to.italic && !from.italic) out += "\\i";
    if (to.underline && !from.underline) out += "\\u";
    if (to.overstrike && !from.overstrike) out += "\\o";
    if (to.superscript && !from.superscript) out += "\\Sp";
    if (to.subscript && !from.subscript) out += "\\Sb";
}

void CLxRTFImporter::CloseOutput(Output& output) {
    Output* const current = m_out;
    // WriteTransition writes to m_out->text, so m_out points at the output being closed for this
    // call and is restored afterwards.
    m_out = &output;
    WriteTransition(output.style, Style());
    output.style = Style();
    // A second indent tag closes the one left open by kinds 1 and 2.
    if (output.indentOpen) output.text += kIndentTag;
    output.indentOpen = false;
    m_out = current;
}

RTFStatus CLxRTFImporter::Text(const uint8_t* bytes, uint32_t count) {
    const auto& escapes = MacRomanEscapes();
    uint32_t i = 0;
    while (i < count) {
        // A run of plain bytes inside a paragraph goes out in one piece.
        if (!m_out->atParagraphStart && !m_out->leading) {
            // For example, with "ab", a tab and "c", the run "ab" is copied at once, the tab goes
            // through PutCharacter as five spaces, and "c" starts the next run.
            uint32_t end = i;
            while (end < count) {
                const uint8_t c = bytes[end];
                if (c == 0 || c == kTab || c == kParagraphBreak || c == '\\' || c >= 0x80) break;
                ++end;
            }
            m_out->text.append(reinterpret_cast<const char*>(bytes + i), end - i);
            i = end;
            // Stops here so that bytes[count] is never read.
            if (i == count) break;
        }
        const uint8_t c = bytes[i++];
        // Bytes from 0x80 on take their escape from the table. Other bytes go with an empty escape
        // and are handled by value.
        PutCharacter(c,
                     c >= 0x80 ? std::string_view(escapes[c - 0x80].data()) : std::string_view());
    }
    return kRTFOk;
}

RTFStatus CLxRTFImporter::Unicode(char32_t character) {
    uint8_t byte = 0;
    // A byte of 0 from the lookup is treated as no mapping.
    const bool hasByte = character < 0x80
                             ? (byte = static_cast<uint8_t>(character), true)
                             : character <= 0xFFFF &&
                                   LxUnicodeToByte(static_cast<char16_t>(character), 1, &byte) &&
                                   byte != 0;
    // A character that maps to ASCII goes through as a plain byte, so a backslash is still doubled
    // and a tab still expanded.
    if (hasByte && byte < 0x80) {
        PutCharacter(byte, std::string_view());
        return kRTFOk;
    }
    std::string escape;
    if (hasByte) {
        OmlAppendCharacterCode(escape, byte);
    } else {
        // Beyond U+FFFF there is no \U form: the replacement character stands for it.
        OmlAppendUnicodeEscape(escape,
                               character <= 0xFFFF ? static_cast<char16_t>(character) : 0xFFFD);
    }
    // kEscapedCharacter is not 0, a space, a tab or a break, so it takes part only in indent
    // handling and leaves the escape to be written.
    PutCharacter(kEscapedCharacter, escape);
    return kRTFOk;
}

void CLxRTFImporter::PutCharacter(uint8_t c, std::string_view escape) {
    Output& o = *m_out;
    // A 0 byte is dropped before anything else, so it neither ends a note's leading state nor
    // starts a paragraph.
    if (c == 0) return;
    if (o.leading) {
        if (c == ' ' || c == kTab || c == kParagraphBreak || escape == kNoBreakSpace) return;
        o.leading = false;
    }
    std::string& out = o.text;
    bool firstByte = false;
    if (o.atParagraphStart) {
        // The previous paragraph's open indent is closed first, even when this character is
        // another break.
        if (o.indentOpen) {
            out += kIndentTag;
            o.indentOpen = false;
        }
        // A break at a paragraph's start is an empty paragraph: it takes no indent, and
        // nextIndentKind is read only when real content arrives.
        if (c != kParagraphBreak) {
            o.paragraphIndentKind = o.nextIndentKind;
            if (o.paragraphIndentKind == 1) {
                out += kIndentTag;
                o.indentOpen = true;
            } else if (o.paragraphIndentKind == 3) {
                out += kIndentTag;
            } else if (o.paragraphIndentKind == 2) {
                o.indentOpen = true;
            }
            o.atParagraphStart = false;
            firstByte = true;
        }
    }

    if (!escape.empty()) {
        out += escape;
    } else if (c == kTab) {
        out += kTabAsSpaces;
    } else if (c == kParagraphBreak) {
        out += '\r';
    } else if (c == '\\') {
        out += "\\\\";
    } else {
        out += static_cast<char>(c);
    }

    // Kind 3 puts the tag on both sides of the first character. Kind 2 writes it after the first
    // character and leaves it open until the next paragraph. So "ab" as kind 3 gives the tag, "a",
    // the tag, then "b".
    if (firstByte && (o.paragraphIndentKind == 2 || o.paragraphIndentKind == 3)) {
        out += kIndentTag;
    }
    if (c == kParagraphBreak) o.atParagraphStart = true;
}

// Leading is cleared first, so the inline text is always written.
void CLxRTFImporter::PutInline(std::string_view text) {
    m_out->leading = false;
    // Written as one character of the line, so that a paragraph's indent comes before it.
    PutCharacter(kEscapedCharacter, text);
}

RTFStatus CLxRTFImporter::FootnoteStart() {
    // Only the outermost note switches m_out to m_note. Deeper levels only count and write into
    // it.
    if (m_noteDepth++ > 0) {
        // No footnote can hold another: the inner one is set off inside the outer one's text.
        ++m_nestedNotes;
        const std::string& text = m_out->text;
        // A space goes before "(" unless the note is empty or ends in a space or a break. So "see"
        // becomes "see (".
        PutInline(text.empty() || text.back() == ' ' || text.back() == '\r' ? "(" : " (");
        // Spaces right after the "(" are then dropped, as at a note's start.
        m_out->leading = true;
        return kRTFOk;
    }
    // A fresh output for each outer note, with leading set so its opening spaces and breaks are
    // dropped.
    m_note = Output();
    m_note.leading = true;
    m_out = &m_note;
    return kRTFOk;
}

RTFStatus CLxRTFImporter::FootnoteEnd() {
    // An end with no open note is ignored.
    if (m_noteDepth == 0) return kRTFOk;
    std::string& text = m_note.text;
    if (--m_noteDepth > 0) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        PutInline(")");
        return kRTFOk;
    }
    // Breaks and spaces at the note's end are no part of it (the note's own paragraph end).
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    // Checked before CloseOutput, whose closing tags would make an empty note look non-empty.
    const bool empty = text.empty();
    CloseOutput(m_note);
    m_out = &m_main;
    // A dropped note does not advance m_noteCount, so the record numbers stay consecutive.
    if (empty || m_footnotes == nullptr) return kRTFOk;

    ++m_noteCount;
    const std::string number = std::to_string(m_noteCount);
    // The third recorded note is stored as "note3" and shown as "3".
    const std::string id = "note" + number;
    if (!LxAppendNamedRecord(*m_footnotes, id, reinterpret_cast<const uint8_t*>(text.data()),
                             text.size())) {
        return kRTFNoMemory;
    }
    // The reference is a superscript number, as word processors show it.
    const bool raised = m_main.style.superscript || m_main.style.subscript;
    std::string reference;
    // The same tag opens and closes superscript, so inside text that is already raised the
    // wrapping is left out. Otherwise it would end the surrounding style.
    if (!raised) reference += "\\Sp";
    OmlAppendArgumentTag(reference, OmlTag::Footnote, id);
    reference += number;
    OmlAppendTag(reference, OmlTag::Footnote);
    if (!raised) reference += "\\Sp";
    // Written through PutInline, so an indent tag due at the paragraph's start comes before the
    // reference.
    PutInline(reference);
    return kRTFOk;
}

RTFStatus CLxRTFImporter::Picture(RTFPictureType type, const uint8_t* data, uint32_t length) {
    // Pictures are numbered from 1 in each import, for example "rtf_image2.png" for a second
    // picture in PNG.
    ++m_pictureCount;
    char number[16];
    std::snprintf(number, sizeof number, "%u", m_pictureCount);
    const std::string name = std::string("rtf_image") + number + PictureExtension(type);
    if (!LxAppendNamedRecord(*m_images, name, data, length)) return kRTFNoMemory;
    m_out->leading = false;
    // The tag goes straight into the text without PutCharacter, so paragraph-start indent handling
    // is skipped for it.
    m_out->text += "\\m=\"";
    m_out->text += name;
    m_out->text += '"';
    return kRTFOk;
}

RTFStatus CLxRTFImporter::InfoString(uint32_t number, const uint8_t* text, uint32_t length) {
    // Only info numbers 0 (title) and 2 (author) are kept, and a later string of the same number
    // replaces an earlier one.
    std::string* field = number == 0 ? &m_title : number == 2 ? &m_author : nullptr;
    if (field) {
        field->assign(reinterpret_cast<const char*>(text), std::min(length, kMaxInfoLength));
    }
    return kRTFOk;
}

std::string CLxRTFImporter::HeaderValue(const std::string& value) const {
    const auto& escapes = MacRomanEscapes();
    std::string out;
    for (const char ch : value) {
        const uint8_t c = static_cast<uint8_t>(ch);
        // Control bytes become spaces, so an 80-byte title stays one header line of the same
        // length in characters.
        if (c < 0x20) {
            // A line break or other control byte would end the header line early.
            out += ' ';
        } else if (c >= 0x80) {
            // A Mac OS Roman byte: the code of its device character, or of '?' without one.
            out += escapes[c - 0x80].data();
        } else {
            // Plain ASCII is escaped by the rules of a header value.
            OmlAppendEscaped(out, c, OmlTextPlace::HeaderValue);
        }
    }
    return out;
}
