/** @file CFolianMarkupWriter.cpp
 ** The markup writer: style runs and objects to OML tags, blocks, image files, the atomic save. **/
#include "CFolianMarkupWriter.h"

#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "CFolianImageEntry.h"
#include "CFolianRichText.h"
#include "CFolianSidebarEntry.h"
#include "CLxFile.h"
#include "CLxFileBatch.h"
#include "CLxGlobalVars.h"
#include "CLxRichText.h"
#include "CLxString.h"
#include "FolianObjectKinds.h"
#include "LxCharTable.h"
#include "LxFileStatus.h"
#include "LxFontNames.h"
#include "LxRichTextTypes.h"
#include "OmlEscape.h"
#include "OmlImageFolder.h"
#include "OmlStructure.h"
#include "OmlTag.h"

namespace {

struct Colour {
    uint8_t red, green, blue;
    bool Of(const LxCharFormat& format) const {
        return format.red == red && format.green == green && format.blue == blue;
    }
};
// The reader's colours: what marks unknown text, link text, chapter titles and note links.
constexpr Colour kRawRed{253, 2, 1};
constexpr Colour kLinkBlue{1, 1, 253};
constexpr Colour kChapterGreen{1, 94, 2};
constexpr Colour kNoteLinkBlue{1, 3, 253};

enum class IndentKind : int32_t { None = 0, Whole = 1, Hanging = 2, FirstLine = 3 };

// The writer's summary of the style at one position. Of the three object properties at most
// one is set: they are told apart by colour.
struct WriterStyle {
    bool small = false;
    bool large = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool overstrike = false;
    bool subscript = false;
    bool superscript = false;
    bool raw = false;
    bool smallCaps = false;
    int32_t justification = 0;
    IndentKind indent = IndentKind::None;
    const LxObjectRecord* link = nullptr;
    const LxObjectRecord* chapterTitle = nullptr;
    const LxObjectRecord* sidebarLink = nullptr;
};

// Device bytes of a name, title or comment. A character without a device byte becomes '?', as
// the reader keeps such a character inside a comment: these fields have no escape.
std::string DeviceBytes(const CLxString& text) {
    std::string out;
    out.reserve(text.Length());
    for (uint32_t i = 0; i < text.Length(); ++i) {
        uint8_t byte = '?';
        if (!LxUnicodeToByte(text.Text()[i], 1, &byte)) byte = '?';
        out += static_cast<char>(byte);
    }
    return out;
}

bool HeadingWithoutTitle(const LxObjectRecord* object) {
    if (!object || object->kind != kFolianHeading || !object->data) return false;
    FolianHeadingValue heading;
    return FolianReadHeadingData(*object->data, heading) == kLxOk && !heading.hasTitle;
}

int32_t HeadingLevel(const LxObjectRecord* object) {
    FolianHeadingValue heading;
    if (object && object->data) FolianReadHeadingData(*object->data, heading);
    return heading.level;
}

// Writes the body of one document: paragraph by paragraph, run by run.
class BodyWriter {
public:
    BodyWriter(const CLxRichText& document, std::string& out)
        : m_document(document),
          m_out(out),
          m_smallFont(LxFontNameIndex(CLxString(u"OvrelText9"))),
          m_largeFont(LxFontNameIndex(CLxString(u"OvrelText12"))) {}

    // `addBreak`: a paragraph break is written after the text as if the document ended with one.
    // `addedBreak`: the position of a break just added for the same reason, or -1. Either is the
    // document's own break, never part of red text.
    LxStatus Write(bool addBreak, int32_t addedBreak) {
        m_addedBreak = addedBreak;
        const int32_t length = m_document.TextLength();
        LxStatus status = kLxOk;
        m_document.WalkParagraphs(0, length, [&](const LxFormattedParagraph& paragraph) {
            bool first = true;
            m_document.WalkStyledRuns(paragraph.start, paragraph.end, [&](const LxStyledRun& run) {
                m_paragraphEnd = paragraph.end;
                status = WriteRun(run, *paragraph.format, first, addBreak && run.end == length);
                first = false;
                return status == kLxOk;
            });
            return status == kLxOk;
        });
        if (status != kLxOk) return status;
        if (addBreak && !m_breakWritten) {
            // An empty document that still has to end with a break.
            m_out += "\r\n";
        }
        WriteClosings(m_previous, WriterStyle());
        return kLxOk;
    }

private:
    WriterStyle StyleOf(const LxCharFormat& format, const LxParaFormat& paragraph) {
        WriterStyle style;
        if (format.baselineShift == 0) {
            style.small = format.font == m_smallFont;
            style.large = format.font == m_largeFont;
        }
        style.bold = format.styleBits & kLxStyleBold;
        style.italic = format.styleBits & kLxStyleItalic;
        style.underline = format.styleBits & kLxStyleUnderline;
        style.overstrike = format.styleBits & kLxStyleStrike;
        style.subscript = format.baselineShift < 0;
        style.superscript = format.baselineShift > 0;
        style.raw = kRawRed.Of(format);
        style.smallCaps = format.caseBits & kLxCaseAll;
        style.justification = paragraph.justification;
        const bool left = paragraph.leftIndent != 0, first = paragraph.firstIndent != 0;
        style.indent = left && first ? IndentKind::Hanging
                       : left        ? IndentKind::Whole
                       : first       ? IndentKind::FirstLine
                                     : IndentKind::None;

        // Only an object's own character carries the object in its style: the text after a
        // link, chapter or note-link object belongs to it while it keeps the object's colour.
        const LxObjectRecord* object = format.object;
        if (kLinkBlue.Of(format)) {
            if (object && object->kind == kFolianLink) m_link = object;
            style.link = m_link;
        } else {
            m_link = nullptr;
        }
        // Link colours win over the chapter's green: a link inside a chapter title, or a title
        // opened inside a link, stays in the title.
        const bool linkColour = kLinkBlue.Of(format) || kNoteLinkBlue.Of(format);
        if (kChapterGreen.Of(format) || linkColour) {
            if (HeadingWithoutTitle(object)) m_chapter = object;
            style.chapterTitle = m_chapter;
        } else {
            m_chapter = nullptr;
        }
        if (kNoteLinkBlue.Of(format)) {
            if (object && object->kind == kFolianSidebar) {
                m_sidebar = object;
                m_sidebarIsFootnote = false;
                if (CLxRef<CFolianSidebarEntry> entry =
                        FolianReadSidebarData(object->data.get())) {
                    m_sidebarIsFootnote = entry->Kind() == FolianBlockKind::Footnote;
                    m_sidebarId = DeviceBytes(entry->Id());
                } else {
                    m_sidebarId.clear();
                }
            }
            style.sidebarLink = m_sidebar;
        } else {
            m_sidebar = nullptr;
        }
        if (style.link || style.sidebarLink) style.underline = false;
        return style;
    }

    static WriterStyle Plain(WriterStyle style) {
        style.raw = false;
        return style;
    }

    void Tag(OmlTag tag, int level = -1) { OmlAppendTag(m_out, tag, level); }

    // A note link closes first and opens last, inside the style tags around it: the compiler
    // permits no tag within a footnote or sidebar reference, and the reader gives the text the
    // same style either way.
    void WriteClosings(const WriterStyle& was, const WriterStyle& now) {
        auto ends = [](bool a, bool b) { return a && !b; };
        if (was.sidebarLink && was.sidebarLink != now.sidebarLink)
            Tag(m_previousSidebarIsFootnote ? OmlTag::Footnote : OmlTag::Sidebar);
        if (ends(was.subscript, now.subscript)) Tag(OmlTag::Subscript);
        if (ends(was.superscript, now.superscript)) Tag(OmlTag::Superscript);
        if (ends(was.smallCaps, now.smallCaps)) Tag(OmlTag::SmallCaps);
        if (ends(was.overstrike, now.overstrike)) Tag(OmlTag::Overstrike);
        if (ends(was.underline, now.underline)) Tag(OmlTag::Underline);
        if (ends(was.italic, now.italic)) Tag(OmlTag::Italic);
        if (ends(was.bold, now.bold)) Tag(OmlTag::Bold);
        if (ends(was.large, now.large)) Tag(OmlTag::LargeFont);
        if (ends(was.small, now.small)) Tag(OmlTag::SmallFont);
        if (was.indent == IndentKind::Whole && now.indent != IndentKind::Whole) Tag(OmlTag::Indent);
        if (was.justification == 2 && now.justification != 2) Tag(OmlTag::Right);
        if (was.justification == 1 && now.justification != 1) Tag(OmlTag::Centre);
        if (was.chapterTitle && was.chapterTitle != now.chapterTitle)
            Tag(OmlTag::LevelChapter, HeadingLevel(was.chapterTitle));
        if (was.link && was.link != now.link) Tag(OmlTag::Link);
    }

    void WriteOpenings(const WriterStyle& was, const WriterStyle& now) {
        auto starts = [](bool a, bool b) { return !a && b; };
        if (now.link && now.link != was.link) {
            CLxString target;
            if (now.link->data) FolianReadStringData(*now.link->data, target);
            OmlAppendArgumentTag(m_out, OmlTag::Link, DeviceBytes(target));
        }
        if (now.chapterTitle && now.chapterTitle != was.chapterTitle)
            Tag(OmlTag::LevelChapter, HeadingLevel(now.chapterTitle));
        if (now.justification == 1 && was.justification != 1) Tag(OmlTag::Centre);
        if (now.justification == 2 && was.justification != 2) Tag(OmlTag::Right);
        if (now.indent == IndentKind::Whole && was.indent != IndentKind::Whole) Tag(OmlTag::Indent);
        if (starts(was.small, now.small)) Tag(OmlTag::SmallFont);
        if (starts(was.large, now.large)) Tag(OmlTag::LargeFont);
        if (starts(was.bold, now.bold)) Tag(OmlTag::Bold);
        if (starts(was.italic, now.italic)) Tag(OmlTag::Italic);
        if (starts(was.underline, now.underline)) Tag(OmlTag::Underline);
        if (starts(was.overstrike, now.overstrike)) Tag(OmlTag::Overstrike);
        if (starts(was.smallCaps, now.smallCaps)) Tag(OmlTag::SmallCaps);
        if (starts(was.superscript, now.superscript)) Tag(OmlTag::Superscript);
        if (starts(was.subscript, now.subscript)) Tag(OmlTag::Subscript);
        if (now.sidebarLink && now.sidebarLink != was.sidebarLink)
            OmlAppendArgumentTag(m_out, m_sidebarIsFootnote ? OmlTag::Footnote : OmlTag::Sidebar,
                                 m_sidebarId);
    }

    LxStatus WriteRun(const LxStyledRun& run, const LxParaFormat& paragraph, bool firstInParagraph,
                      bool addBreak) {
        const WriterStyle style = StyleOf(*run.format, paragraph);
        WriteClosings(m_previous, style);
        WriteOpenings(m_previous, style);
        m_previous = style;
        m_previousSidebarIsFootnote = m_sidebarIsFootnote;

        if (firstInParagraph) {
            m_pending = false;
            if (style.indent == IndentKind::Hanging) {
                m_pending = true;
            } else if (style.indent == IndentKind::FirstLine) {
                Tag(OmlTag::Indent);
                m_pending = true;
                // After the only character of a paragraph the closing tag would stand at its
                // end, which reads as a whole-paragraph indent: an empty range at the start
                // reads as the first line's.
                const char16_t* text = m_document.Text();
                int32_t end = m_paragraphEnd;
                if (end > run.start && LxEndsParagraph(text[end - 1])) --end;
                if (end - run.start == 1 && text[run.start] != kLxObjectMark) {
                    Tag(OmlTag::Indent);
                    m_pending = false;
                }
            }
        }
        const char16_t* text = m_document.Text();
        const size_t textStart = m_out.size();
        const bool endsParagraph = run.end > run.start && LxEndsParagraph(text[run.end - 1]);
        for (int32_t i = run.start; i < run.end; ++i) {
            const LxStatus status =
                WriteCharacter(text[i], i, i == m_addedBreak ? Plain(style) : style,
                               i == run.end - 1 && !addBreak, endsParagraph);
            if (status != kLxOk) return status;
        }
        if (addBreak) {
            WriteCharacter(kLxParagraphEnd, run.end, Plain(style), true, true);
            m_breakWritten = true;
        }
        // An object's run holds its own tag, a comment's text among them, which an empty
        // comment would break.
        if (!run.format->object) KeepMarkersAsText(textStart);
        return kLxOk;
    }

    // Text such as "<footnote id=\"" typed into the document would end the body when read
    // again and lose the rest of it; an empty comment after the "<" keeps it text.
    void KeepMarkersAsText(size_t from) {
        if (m_out.find('<', from) == std::string::npos) return;
        const std::string kept = OmlKeepMarkersAsText(std::string_view(m_out).substr(from));
        m_out.replace(from, std::string::npos, kept);
    }

    void AfterCharacter() {
        // Not inside red text: a tag there would split an unknown tag's bytes.
        if (!m_pending || m_raw) return;
        Tag(OmlTag::Indent);
        m_pending = false;
    }

    void AfterBreak(IndentKind indent, bool lastOfParagraphRun) {
        if (indent == IndentKind::Hanging) {
            if (!m_pending) Tag(OmlTag::Indent);
            m_pending = true;
        } else if (indent == IndentKind::FirstLine) {
            if (m_pending) Tag(OmlTag::Indent);
            if (!lastOfParagraphRun) Tag(OmlTag::Indent);
            m_pending = true;
        }
    }

    LxStatus WriteCharacter(char16_t unit, int32_t position, const WriterStyle& style,
                            bool lastOfRun, bool runEndsParagraph) {
        m_raw = style.raw;
        const bool afterRawBackslash = m_rawBackslash;
        m_rawBackslash = false;
        uint8_t byte = 0;
        if (afterRawBackslash && style.raw && unit != u'\\' && unit != kLxObjectMark &&
            (unit == kLxParagraphEnd ? (byte = '\r') : LxUnicodeToByte(unit, 1, &byte))) {
            // The second byte of an unknown tag is written as it stood: as an escape or a
            // line end it would be read as something else after the tag's backslash.
            m_out += static_cast<char>(byte);
            if (unit == kLxParagraphEnd || unit == kLxPageBreak) {
                AfterBreak(style.indent, lastOfRun && runEndsParagraph);
            } else {
                AfterCharacter();
            }
        } else if (unit == u'\\') {
            m_out += style.raw ? "\\" : "\\\\";
            m_rawBackslash = style.raw;
            AfterCharacter();
        } else if (unit == 0 || (unit == kLxLineFeed && !style.raw)) {
            // A NUL would end the text for every reader, and an LF of the text (from an escape)
            // would be read as a line end: both are written as the escape of their code.
            OmlAppendUnicodeEscape(m_out, unit);
            AfterCharacter();
        } else if (unit == kLxParagraphEnd) {
            // Red text holds the bytes of what could not be read, line-end bytes among them
            // (a CR as a paragraph end, an LF as itself): they are written back as they were.
            m_out += style.raw ? "\r" : "\r\n";
            AfterBreak(style.indent, lastOfRun && runEndsParagraph);
        } else if (unit == kLxPageBreak) {
            Tag(OmlTag::PageBreak);
            AfterBreak(style.indent, lastOfRun && runEndsParagraph);
        } else if (unit == kLxObjectMark) {
            return WriteObject(position);
        } else if (unit >= 0x80) {
            if (LxUnicodeToByte(unit, 1, &byte)) {
                OmlAppendCharacterCode(m_out, byte);
            } else {
                OmlAppendUnicodeEscape(m_out, unit);
            }
            AfterCharacter();
        } else {
            m_out += static_cast<char>(unit);
            if (unit >= 0x20 && unit < 0x7F) AfterCharacter();
        }
        return kLxOk;
    }

    LxStatus WriteObject(int32_t position) {
        LxObjectRecord* object = nullptr;
        if (m_document.GetObjectAt(position, &object) != kLxOk || !object)
            return CFolianMarkupWriter::kMissingObject;
        const CMemBuffer* data = object->data.get();
        CLxString text;
        switch (object->kind) {
            case kFolianImage: {
                const CLxRef<CFolianImageEntry> entry = FolianReadImageData(data);
                if (!entry || !entry->HasName()) return CFolianMarkupWriter::kIncompleteObject;
                OmlAppendArgumentTag(m_out, OmlTag::Image, DeviceBytes(entry->Name()));
                break;
            }
            case kFolianHyphen:
                Tag(OmlTag::SoftHyphen);
                break;
            case kFolianHeading: {
                FolianHeadingValue heading;
                if (data && FolianReadHeadingData(*data, heading) == kLxOk && heading.hasTitle)
                    OmlAppendArgumentTag(m_out, OmlTag::ChapterEntry, DeviceBytes(heading.title),
                                         heading.level);
                break;
            }
            case kFolianAnchor:
                if (data) FolianReadStringData(*data, text);
                OmlAppendArgumentTag(m_out, OmlTag::Anchor, DeviceBytes(text));
                break;
            case kFolianComment: {
                if (data) FolianReadStringData(*data, text);
                // A backslash of the comment is written escaped: alone it would start a tag
                // when the file is read again, a style toggle or the comment's end.
                std::string comment;
                for (const char c : DeviceBytes(text)) {
                    if (c == '\\') comment += '\\';
                    comment += c;
                }
                Tag(OmlTag::Comment);
                OmlAppendCrLf(m_out, comment);
                Tag(OmlTag::Comment);
                break;
            }
            case kFolianBookPlate:
                Tag(OmlTag::BookPlate);
                break;
            case kFolianRule:
            case kFolianTab: {
                uint32_t percent = 0;
                if (data) FolianReadPercentData(*data, percent);
                OmlAppendArgumentTag(m_out,
                                     object->kind == kFolianRule ? OmlTag::Rule : OmlTag::Tab,
                                     std::to_string(percent) + "%");
                break;
            }
            default:
                // Links and note links are written by the style tags; other kinds not at all.
                break;
        }
        return kLxOk;
    }

    const CLxRichText& m_document;
    std::string& m_out;
    const uint32_t m_smallFont;
    const uint32_t m_largeFont;
    WriterStyle m_previous;
    bool m_pending = false;
    bool m_breakWritten = false;
    int32_t m_addedBreak = -1;
    int32_t m_paragraphEnd = 0;
    bool m_raw = false;           // the character being written is red text
    bool m_rawBackslash = false;  // the last character written was a backslash of red text
    // The link, chapter and note link the current runs belong to.
    const LxObjectRecord* m_link = nullptr;
    const LxObjectRecord* m_chapter = nullptr;
    const LxObjectRecord* m_sidebar = nullptr;
    bool m_sidebarIsFootnote = false;
    bool m_previousSidebarIsFootnote = false;
    std::string m_sidebarId;
};

LxStatus AppendBlocks(std::string& out, const CFolianSidebarTable& table, OmlBlockKind kind) {
    LxStatus status = kLxOk;
    table.ForEach([&](CFolianSidebarEntry& entry) {
        if (status != kLxOk) return;
        if (!entry.HasBody()) {
            status = CFolianMarkupWriter::kIncompleteObject;
            return;
        }
        const CMemBuffer& body = entry.Body();
        OmlAppendBlock(out, kind, DeviceBytes(entry.Id()),
                       std::string_view(reinterpret_cast<const char*>(body.Data()), body.Size()));
    });
    return status;
}

bool NeedsFinalBreak(const CLxRichText& document) {
    const int32_t length = document.TextLength();
    if (length > 0 && document.Text()[length - 1] == kLxParagraphEnd) return false;
    const int32_t justification = document.ParaFormatAt(length).justification;
    return justification == 1 || justification == 2;
}

std::string StatusText(LxStatus status) {
    switch (status) {
        case CFolianMarkupWriter::kIncompleteObject:
            return "an image without a name or a note without a body";
        case CFolianMarkupWriter::kMissingObject:
            return "an object character without its object";
        default:
            break;
    }
    if (LxIsFileStatus(status)) return LxFileStatusText(status);
    return "error " + std::to_string(status);
}

void Report(const std::string& path, const std::string& what, LxStatus status) {
    const LxLogPlace place{path.c_str(), 0, false};
    const std::string text = "The file could not be saved (" + what + "): " + StatusText(status);
    CLxGlobalVars::Get().LogText(LxLogLevel::Error, &place, text.c_str());
}

LxStatus WriteOml(const CFolianRichText& document, const OmlBookInfo& info, bool addBreak,
                  int32_t addedBreak, std::string& out) {
    out.clear();
    out.reserve(size_t(document.TextLength()) + size_t(document.TextLength()) / 8 + 256);
    OmlBookInfo escaped;
    escaped.title = OmlEscapeHeaderValue(info.title);
    escaped.author = OmlEscapeHeaderValue(info.author);
    escaped.publisher = OmlEscapeHeaderValue(info.publisher);
    escaped.eisbn = OmlEscapeHeaderValue(info.eisbn);
    escaped.copyright = OmlEscapeHeaderValue(info.copyright);
    out += OmlWriteHeader(escaped, OmlHeaderLayout::CrLfLines);
    BodyWriter body(document, out);
    LxStatus status = body.Write(addBreak, addedBreak);
    if (status == kLxOk) status = AppendBlocks(out, document.Footnotes(), OmlBlockKind::Footnote);
    if (status == kLxOk) status = AppendBlocks(out, document.Sidebars(), OmlBlockKind::Sidebar);
    return status;
}

}  // namespace

CFolianMarkupWriter::CFolianMarkupWriter(CFolianRichText& document, const OmlBookInfo& info)
    : m_document(document), m_info(info) {}

LxStatus CFolianMarkupWriter::WriteToMemory(std::string& out) const {
    return WriteOml(m_document, m_info, NeedsFinalBreak(m_document), -1, out);
}

LxStatus CFolianMarkupWriter::Save(const std::string& path) {
    int32_t addedBreak = -1;
    if (NeedsFinalBreak(m_document)) {
        int32_t selStart = 0, selEnd = 0;
        m_document.GetSelection(&selStart, &selEnd);
        const int32_t length = m_document.TextLength();
        if (m_document.Insert(length, length, &kLxParagraphEnd, 1) == kLxOk) addedBreak = length;
        m_document.SetSelection(selStart, selEnd);
    }
    std::string oml;
    LxStatus status = WriteOml(m_document, m_info, false, addedBreak, oml);
    if (status != kLxOk) {
        Report(path, "the document", status);
        return status;
    }

    // The images first, the OML last: a batch that fails before the end leaves the OML as it
    // was, and a failed write of any file leaves every target as it was.
    const std::string folder = OmlImageFolderOf(path);
    CLxFile folderFile(folder);
    if (!folderFile.IsDirectory()) {
        status = folderFile.CreateDirectory();
        if (status != kLxOk) {
            Report(folder, "the image folder", status);
            return status;
        }
    }
    CLxFileBatch batch;
    m_document.Images().ForEach([&](CFolianImageEntry& entry) {
        if (status != kLxOk || !entry.HasName() || entry.Png().empty()) return;
        const std::string name = DeviceBytes(entry.Name());
        if (!OmlIsPlainFileName(name)) {
            // A name that would reach outside the folder: the picture is not written there.
            const LxLogPlace place{path.c_str(), 0, false};
            const std::string text =
                "Image not saved, its name is not a file name: \"" + name + "\"";
            CLxGlobalVars::Get().LogText(LxLogLevel::Warning, &place, text.c_str());
            return;
        }
        const std::string file = LxJoinPath(folder, name);
        status = batch.Add(file, entry.Png().data(), entry.Png().size());
        if (status != kLxOk) Report(file, "an image", status);
    });
    if (status != kLxOk) return status;
    status = batch.Add(path, oml.data(), oml.size());
    if (status != kLxOk) {
        Report(path, "the document", status);
        return status;
    }
    status = batch.Commit();
    if (status != kLxOk) Report(batch.FailedPath(), "replacing the old file", status);
    return status;
}
