/** @file CLxHTMLImporter.cpp
 ** OML from HTML: the tree walk, style flags, lists, links, anchors, images and text. **/
#include "CLxHTMLImporter.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "CLxArray.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxHtmlCleanup.h"
#include "CLxOpfPackage.h"
#include "CLxRecord.h"
#include "CLxString.h"
#include "LxAscii.h"
#include "LxCharTable.h"
#include "LxHtmlElements.h"
#include "LxNamedRecord.h"
#include "LxSafePath.h"
#include "LxUtf8.h"
#include "OmlEscape.h"
#include "OmlHeader.h"
#include "OmlLinks.h"

namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// The tree builder's element callbacks, wrapped to count the open elements. libxml2 closes an
// end tag by searching its stack of open elements, so deep nesting would make it quadratic; past
// CLxHTMLImporter::kMaxDepth the parser is stopped.
struct DepthLimit {
    startElementSAXFunc start;
    endElementSAXFunc end;
    uint32_t depth;
    bool tooDeep;
};

void LimitedStartElement(void* userData, const xmlChar* name, const xmlChar** attributes) {
    auto* context = static_cast<htmlParserCtxtPtr>(userData);
    auto* limit = static_cast<DepthLimit*>(context->_private);
    if (++limit->depth > CLxHTMLImporter::kMaxDepth) {
        limit->tooDeep = true;
        xmlStopParser(context);
        return;
    }
    limit->start(userData, name, attributes);
}

void LimitedEndElement(void* userData, const xmlChar* name) {
    auto* context = static_cast<htmlParserCtxtPtr>(userData);
    auto* limit = static_cast<DepthLimit*>(context->_private);
    if (limit->depth > 0) --limit->depth;
    limit->end(userData, name);
}

// An attribute's value, empty when absent; `present` tells an empty value from none.
std::string Attribute(xmlNode* node, const char* name, bool* present = nullptr) {
    for (xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
        if (!LxAsciiEqualNoCase(reinterpret_cast<const char*>(attr->name), name)) continue;
        if (present != nullptr) *present = true;
        std::string out;
        for (xmlNode* child = attr->children; child != nullptr; child = child->next) {
            if (child->content != nullptr) out += reinterpret_cast<const char*>(child->content);
        }
        return out;
    }
    if (present != nullptr) *present = false;
    return std::string();
}

// The text directly inside an element (a style element's CSS).
std::string ChildText(xmlNode* node) {
    std::string out;
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
            child->content != nullptr) {
            out += reinterpret_cast<const char*>(child->content);
        }
    }
    return out;
}

std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A URI scheme such as "https:" or "mailto:" before any "/", "#" or "?".
bool HasScheme(const std::string& reference) {
    for (size_t i = 0; i < reference.size(); ++i) {
        const char c = reference[i];
        if (c == ':') return i > 0;
        const bool letter = LxAsciiIsLetter(c);
        if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) {
            return false;
        }
    }
    return false;
}

// Whether the document says how its bytes are to be read: a byte order mark, an XML
// declaration's encoding, or a character set named before the body.
bool DeclaresCharset(std::string_view text) {
    if (text.size() >= 2 &&
        ((text[0] == '\xFE' && text[1] == '\xFF') || (text[0] == '\xFF' && text[1] == '\xFE'))) {
        return true;
    }
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) return true;
    // The head is looked for in the first 64 KB.
    const std::string lower = LxAsciiLowerCopy(text.substr(0, 65536));
    const size_t body = lower.find("<body");
    const std::string_view head = std::string_view(lower).substr(0, body);
    if (head.find("charset") != std::string_view::npos) return true;
    return head.compare(0, 5, "<?xml") == 0 &&
           head.substr(0, head.find('>')).find("encoding") != std::string_view::npos;
}

bool IsHeading(const char* name) {
    return (name[0] == 'h' || name[0] == 'H') && name[1] >= '1' && name[1] <= '6' &&
           name[2] == '\0';
}

// The whole text of an element, spaces at its ends left out.
std::string TrimmedText(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A heading's permalink marker, as documentation generators write it: a link whose whole
// text is a pilcrow, "#" or a section sign.
bool IsPermalinkMarker(xmlNode* node) {
    if (!LxAsciiEqualNoCase(reinterpret_cast<const char*>(node->name), "a")) return false;
    const std::string text = TrimmedText(node);
    return text == "\u00b6" || text == "#" || text == "\u00a7";
}

LxSkipReason SkipReason(LxResolveResult result) {
    return result == LxResolveResult::Outside ? LxSkipReason::Outside : LxSkipReason::Missing;
}

}  // namespace

CLxHTMLImporter::CLxHTMLImporter() : m_lastImages(std::make_unique<CLxArray>()) {}

CLxHTMLImporter::~CLxHTMLImporter() = default;

void CLxHTMLImporter::ResetRaw() {
    m_out.clear();
    m_out.reserve(kOutputCapacity);
    m_packageMode = false;
    m_skipped.clear();
    m_imageNames.clear();
    m_cutShortFile.clear();
    m_unlinked = 0;
    m_notes.Reset();
    m_footnotes = nullptr;
}

std::string CLxHTMLImporter::HeaderLine(const std::string& title, const std::string& author,
                                        const std::string& publisher, const std::string& rights,
                                        const std::string& isbn) {
    // Each value as comment text, written on its own.
    const auto escaped = [](const std::string& value) {
        CLxHTMLImporter writer;
        writer.WriteText(CLxOpfPackage::NormaliseValue(value).c_str(), TextMode::Comment);
        return writer.m_out;
    };
    OmlBookInfo values;
    values.title = escaped(title);
    values.author = escaped(author);
    values.publisher = escaped(publisher);
    values.eisbn = escaped(isbn);
    values.copyright = escaped(rights);
    return OmlWriteHeader(values, OmlHeaderLayout::OneLine);
}

LxFileStatus CLxHTMLImporter::ImportFile(const CLxFile& file, CMemBuffer& output, CLxArray& images,
                                         CLxArray* footnotes) {
    ResetRaw();
    m_footnotes = footnotes;
    std::vector<uint8_t> bytes;
    const LxFileStatus status = LxReadWholeFile(file.Path(), bytes, kMaxImportSize);
    if (status != 0) return status;
    ConvertHtml(bytes.data(), static_cast<uint32_t>(bytes.size()), file.Path(), Folder(file.Path()),
                images);
    return Finish(HeaderLine("", "", "", "", ""), output);
}

LxFileStatus CLxHTMLImporter::ImportPackage(const CLxFile& package, CMemBuffer& output,
                                            CLxArray& images, CLxArray* footnotes) {
    ResetRaw();
    m_footnotes = footnotes;
    m_packageMode = true;
    CLxOpfPackage opf;
    const LxFileStatus status = opf.Read(package.Path());
    if (status == kLxNotAPackage) return kLxNotAPackage;
    if (status != 0) return status;
    for (const std::string& href : opf.Files()) {
        std::string path;
        std::vector<uint8_t> bytes;
        const LxResolveResult found = LxResolveReference(opf.Folder(), opf.Folder(), href, path);
        if (found != LxResolveResult::Found) {
            m_skipped.push_back({LxBaseName(package.Path()), href, SkipReason(found), false});
            continue;
        }
        if (LxReadWholeFile(path, bytes, kMaxImportSize) != 0) {
            m_skipped.push_back(
                {LxBaseName(package.Path()), href, LxSkipReason::Unreadable, false});
            continue;
        }
        ConvertHtml(bytes.data(), static_cast<uint32_t>(bytes.size()), path, opf.Folder(), images);
    }
    return Finish(HeaderLine(opf.Title(), opf.Creator(), opf.Publisher(), opf.Rights(), opf.Isbn()),
                  output);
}

LxFileStatus CLxHTMLImporter::ImportBuffer(const CMemBuffer& input, const std::string& path,
                                           CMemBuffer& output, CLxArray& images,
                                           CLxArray* footnotes) {
    ResetRaw();
    m_footnotes = footnotes;
    ConvertHtml(input.Data(), input.Size(), path, path.empty() ? std::string() : Folder(path),
                images);
    return Finish(HeaderLine("", "", "", "", ""), output);
}

std::unique_ptr<CMemBuffer> CLxHTMLImporter::convert(const CMemBuffer& input) {
    m_lastImages->RemoveAll();
    auto output = std::make_unique<CMemBuffer>();
    if (ImportBuffer(input, std::string(), *output, *m_lastImages) != 0) return nullptr;
    return output;
}

LxFileStatus CLxHTMLImporter::Finish(const std::string& header, CMemBuffer& output) {
    output.Clear();
    if (!m_cutShortFile.empty()) {
        m_out.clear();
        return kLxHtmlCutShort;
    }
    const bool ok =
        m_notes.Resolve(m_out, m_footnotes) &&
        output.EnsureCapacity(static_cast<uint32_t>(header.size() + m_out.size() + 1)) &&
        output.Append(header.data(), static_cast<uint32_t>(header.size())) &&
        output.Append(m_out.data(), static_cast<uint32_t>(m_out.size())) &&
        LxCleanUpHtmlOml(output) && MendLinks(output);
    m_out.clear();
    m_out.shrink_to_fit();
    if (!ok) {
        output.Clear();
        return kLxHtmlNoMemory;
    }
    return 0;
}

bool CLxHTMLImporter::MendLinks(CMemBuffer& output) {
    if (output.Size() == 0) return true;
    std::string oml(reinterpret_cast<const char*>(output.Data()), output.Size());
    oml = OmlFitLinkNames(oml);
    oml = OmlUnlinkUndefined(oml, m_unlinked);
    oml = OmlMoveTagsOutOfLinks(oml);
    if (oml.size() > UINT32_MAX || !output.EnsureCapacity(static_cast<uint32_t>(oml.size()))) {
        return false;
    }
    output.Clear();
    return output.Append(oml.data(), static_cast<uint32_t>(oml.size()));
}

void CLxHTMLImporter::ConvertHtml(const uint8_t* bytes, uint32_t length, const std::string& path,
                                  const std::string& root, CLxArray& images) {
    // Trailing NUL bytes (the one import() adds) are not part of the document.
    while (length > 0 && bytes[length - 1] == 0) --length;
    if (length == 0 || length > static_cast<uint32_t>(INT32_MAX)) return;
    m_fileName = path.empty() ? std::string() : LxBaseName(path);
    m_folder = path.empty() ? std::string() : Folder(path);
    m_root = root;
    m_images = &images;
    m_styleSheet.Clear();
    m_sheetsRead.clear();
    m_sheetLinks.clear();
    m_imageRefs.clear();
    m_stack.assign(1, Frame());
    m_lists.clear();
    m_preDepth = 0;
    m_titleDepth = 0;
    m_headingDepth = 0;
    m_linkOpen = false;
    m_inNote = false;
    m_notesSectionDepth = 0;

    // The parser takes the character set from the document's meta element (or its byte order
    // mark), reads UTF-8 otherwise and falls back to ISO-8859-1 on bytes that are not UTF-8.
    // XML_PARSE_HUGE lifts the parser's 10 MB limit on one text or value, which would stop it
    // half way through a long book in one element; nesting gets our own limit instead.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                        HTML_PARSE_NOWARNING | HTML_PARSE_COMPACT | XML_PARSE_HUGE;
    htmlParserCtxtPtr context =
        htmlCreateMemoryParserCtxt(reinterpret_cast<const char*>(bytes), static_cast<int>(length));
    if (context == nullptr) {
        NoteCutShort(path, 0, false);
        return;
    }
    htmlCtxtUseOptions(context, options);
    // Undeclared bytes that are valid UTF-8 (and not ASCII alone) are read as UTF-8; others
    // keep the parser's reading, whose codes 0x80 to 0x9F are taken as Windows-1252 below.
    const std::string_view text(reinterpret_cast<const char*>(bytes), length);
    if (!DeclaresCharset(text) &&
        std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }) &&
        LxIsUtf8(text)) {
        xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
    }
    context->options |= XML_PARSE_HUGE;
    DepthLimit limit{context->sax->startElement, context->sax->endElement, 0, false};
    context->_private = &limit;
    context->sax->startElement = LimitedStartElement;
    context->sax->endElement = LimitedEndElement;
    htmlParseDocument(context);
    std::unique_ptr<xmlDoc, DocFree> doc(context->myDoc);
    context->myDoc = nullptr;
    // The parser stops for good (rather than recovering) only on what it will not read on:
    // nesting past the limit, or memory running out. What it built up to there would be a
    // document silently missing its end.
    if (context->disableSAX != 0 || limit.tooDeep) {
        NoteCutShort(path, context->input ? context->input->line : 0, limit.tooDeep);
    }
    htmlFreeParserCtxt(context);
    if (doc && m_cutShortFile.empty()) Walk(doc->children);
    m_images = nullptr;
}

void CLxHTMLImporter::NoteCutShort(const std::string& path, int line, bool tooDeep) {
    if (!m_cutShortFile.empty()) return;
    m_cutShortFile = path.empty() ? std::string("(HTML text)") : path;
    m_cutShortLine = line;
    m_cutShortTooDeep = tooDeep;
}

void CLxHTMLImporter::Walk(xmlNode* node) {
    // Iterative, so that no nesting depth can exhaust the machine stack.
    while (node != nullptr) {
        if (node->type == XML_ELEMENT_NODE && m_headingDepth > 0 && IsPermalinkMarker(node)) {
            // Not part of the title; only the place it names is kept.
            const std::string name = Attribute(node, "name");
            if (!name.empty()) WriteArgumentTag("\\Q", name);
            const std::string id = Attribute(node, "id");
            if (!id.empty() && id != name) WriteArgumentTag("\\Q", id);
        } else if (node->type == XML_ELEMENT_NODE && CLxHtmlNotes::IsBackLink(node)) {
            // Leads from a note back to its reference: a book's footnote needs no such link.
        } else if (node->type == XML_ELEMENT_NODE) {
            if (StartElement(node) && node->children != nullptr) {
                node = node->children;
                continue;
            }
            EndElement(node);
        } else if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content != nullptr) {
                const uint32_t flags = m_stack.back().flags;
                if (m_titleDepth > 0) {
                    if (!m_packageMode)
                        WriteText(reinterpret_cast<const char*>(node->content), TextMode::Comment);
                } else if (flags & kLxHtmlInBody) {
                    WriteText(reinterpret_cast<const char*>(node->content), TextMode::Body);
                }
            }
        }
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            if (node == nullptr || node->type != XML_ELEMENT_NODE) return;
            EndElement(node);
        }
        if (node != nullptr) node = node->next;
    }
}

bool CLxHTMLImporter::StartElement(xmlNode* node) {
    const char* name = reinterpret_cast<const char*>(node->name);
    const LxHtmlTag tag = LxFindHtmlElement(name);
    const uint32_t parentFlags = m_stack.back().flags;
    uint32_t flags = parentFlags;

    if (!m_inNote && (parentFlags & kLxHtmlInBody) &&
        CLxHtmlNotes::IsNote(node, m_notesSectionDepth > 0)) {
        BeginNote(node, static_cast<int32_t>(tag));
        return true;
    }

    if (tag == LxHtmlTag::Body && !m_fileName.empty()) WriteArgumentTag("\\Q", m_fileName);
    if (tag == LxHtmlTag::Li) WriteListMarker();
    if (tag == LxHtmlTag::Ol || tag == LxHtmlTag::Ul) m_lists.push_back({tag == LxHtmlTag::Ol, 1});

    const char* startText = "";
    if (tag != LxHtmlTag::Unknown) {
        const LxHtmlElement& entry = kLxHtmlStartTable[static_cast<int32_t>(tag)];
        // In a package the metadata names the book, not the title of each file.
        if (tag != LxHtmlTag::Title || !m_packageMode) startText = entry.text;
        // A note has no chapters: its headings are paragraphs of their own.
        if (m_inNote && IsHeading(name)) startText = "\n\n";
        // The rule between the text and its notes goes with the notes.
        if (tag == LxHtmlTag::Hr && m_notesSectionDepth > 0) startText = "";
        m_out += startText;
        flags |= entry.flags;
        if (entry.flags & kLxHtmlLeavesBody) flags &= ~kLxHtmlInBody;
        flags &= ~kLxHtmlLeavesBody;
        // The ordered-list bit describes the innermost list only.
        if (tag == LxHtmlTag::Ul) flags &= ~kLxHtmlOrderedList;
    }

    bool pageBreak = false;
    ApplyAttributes(node, static_cast<int32_t>(tag), flags, pageBreak);
    if (pageBreak && !m_inNote && std::strstr(startText, "\\p") == nullptr) m_out += "\\p";

    WriteStyleDifferences(parentFlags, flags);
    WriteAlignmentDifferences(parentFlags, flags);

    Frame frame;
    frame.flags = flags;
    frame.tag = static_cast<int32_t>(tag);
    frame.notesSection = CLxHtmlNotes::IsNotesSection(node);
    if (frame.notesSection) ++m_notesSectionDepth;
    bool walkChildren = true;
    if (tag == LxHtmlTag::A && !m_inNote && CLxHtmlNotes::IsReference(node)) {
        WriteNoteReference(node);
        walkChildren = false;
    } else if (tag == LxHtmlTag::A && !m_linkOpen && !m_inNote) {
        bool hasHref = false;
        const std::string href = Attribute(node, "href", &hasHref);
        if (hasHref) {
            const size_t before = m_out.size();
            WriteLink(href);
            frame.linkOpened = m_out.size() != before;
            m_linkOpen = frame.linkOpened;
        }
    }
    m_stack.push_back(frame);

    if (tag == LxHtmlTag::Title) ++m_titleDepth;
    if (IsHeading(name)) ++m_headingDepth;
    if (tag == LxHtmlTag::Pre || tag == LxHtmlTag::Xmp || tag == LxHtmlTag::Listing ||
        tag == LxHtmlTag::Plaintext) {
        ++m_preDepth;
    }
    if (tag == LxHtmlTag::Style) {
        m_styleSheet.Read(ChildText(node));
        return false;
    }
    return walkChildren && tag != LxHtmlTag::Script;
}

void CLxHTMLImporter::BeginNote(xmlNode* node, int32_t tag) {
    // The note is OML of its own: it starts with no style on.
    Frame frame;
    frame.flags = m_stack.back().flags & (kLxHtmlInBody | kLxHtmlOrderedList);
    frame.tag = tag;
    frame.note = true;
    m_stack.push_back(frame);
    m_out += m_notes.BeginNote(m_fileName, Attribute(node, "id"));
    m_outBeforeNote.swap(m_out);
    m_out.clear();
    m_linkOpenBeforeNote = m_linkOpen;
    m_linkOpen = false;
    m_inNote = true;
}

void CLxHTMLImporter::EndNote() {
    m_out.swap(m_outBeforeNote);
    m_notes.EndNote(std::move(m_outBeforeNote));
    m_outBeforeNote.clear();
    m_linkOpen = m_linkOpenBeforeNote;
    m_inNote = false;
}

void CLxHTMLImporter::WriteNoteReference(xmlNode* node) {
    const std::string href = Attribute(node, "href");
    const size_t hash = href.find('#');
    const std::string file =
        hash == 0 ? m_fileName : LxBaseName(LxUnescapeUri(href.substr(0, hash)));
    const std::string id = LxUnescapeUri(href.substr(hash + 1));
    const std::string text = TrimmedText(node);
    bool raised = false;
    for (xmlNode* up = node->parent; up != nullptr && !raised; up = up->parent) {
        raised = up->type == XML_ELEMENT_NODE &&
                 LxAsciiEqualNoCase(reinterpret_cast<const char*>(up->name), "sup");
    }
    // What it is when it leads to no note: the link it always was, around its text.
    std::string around;
    around.swap(m_out);
    if (!m_linkOpen) WriteLink(href);
    const bool linked = !m_out.empty();
    WriteText(text.c_str(), TextMode::Body);
    if (linked) m_out += "\\q";
    std::string asLink;
    asLink.swap(m_out);
    m_out.swap(around);
    m_out += m_notes.AddReference(file, id, CLxHtmlNotes::ReferenceText(text), raised,
                                  std::move(asLink));
}

void CLxHTMLImporter::EndElement(xmlNode* node) {
    if (m_stack.size() <= 1) return;
    const Frame frame = m_stack.back();
    m_stack.pop_back();
    if (frame.note) {
        EndNote();
        return;
    }
    if (frame.notesSection && m_notesSectionDepth > 0) --m_notesSectionDepth;
    const uint32_t parentFlags = m_stack.back().flags;
    const LxHtmlTag tag = static_cast<LxHtmlTag>(frame.tag);

    if ((tag == LxHtmlTag::Ol || tag == LxHtmlTag::Ul) && !m_lists.empty()) m_lists.pop_back();
    WriteStyleDifferences(frame.flags, parentFlags);
    if (frame.linkOpened) {
        m_out += "\\q";
        m_linkOpen = false;
    }
    if (m_inNote && IsHeading(reinterpret_cast<const char*>(node->name))) {
        m_out += "\n\n";
    } else if (tag != LxHtmlTag::Unknown && (tag != LxHtmlTag::Title || !m_packageMode)) {
        m_out += kLxHtmlEndTable[frame.tag].text;
    }
    WriteAlignmentDifferences(frame.flags, parentFlags);

    if (tag == LxHtmlTag::Title && m_titleDepth > 0) --m_titleDepth;
    if (IsHeading(reinterpret_cast<const char*>(node->name)) && m_headingDepth > 0) {
        --m_headingDepth;
    }
    if ((tag == LxHtmlTag::Pre || tag == LxHtmlTag::Xmp || tag == LxHtmlTag::Listing ||
         tag == LxHtmlTag::Plaintext) &&
        m_preDepth > 0) {
        --m_preDepth;
    }
}

void CLxHTMLImporter::ApplyAttributes(xmlNode* node, int32_t tagIndex, uint32_t& flags,
                                      bool& pageBreak) {
    const LxHtmlTag tag = static_cast<LxHtmlTag>(tagIndex);
    const char* name = reinterpret_cast<const char*>(node->name);
    bool present = false;

    const std::string align = Attribute(node, "align", &present);
    if (present) {
        if (LxAsciiEqualNoCase(align.c_str(), "center")) {
            flags = (flags & ~kLxHtmlAlignment) | kLxHtmlCentred;
        } else if (LxAsciiEqualNoCase(align.c_str(), "right")) {
            flags = (flags & ~kLxHtmlAlignment) | kLxHtmlRight;
        } else if (LxAsciiEqualNoCase(align.c_str(), "left")) {
            flags &= ~kLxHtmlAlignment;
        }
    }

    if (tag == LxHtmlTag::Font) {
        const std::string size = Attribute(node, "size", &present);
        if (present && !size.empty() && size[0] == '-') {
            flags &= ~kLxHtmlSize;
        } else if (present && !size.empty() && size[0] != '0') {
            flags = (flags & ~kLxHtmlSmallFont) | kLxHtmlLargeFont;
        }
    }

    CLxStyleSheet::Effect effect;
    const std::string classes = Attribute(node, "class", &present);
    if (present) {
        size_t pos = 0;
        while (pos < classes.size()) {
            while (pos < classes.size() && classes[pos] == ' ') ++pos;
            size_t end = pos;
            while (end < classes.size() && classes[end] != ' ') ++end;
            if (end > pos) {
                const std::string cls = classes.substr(pos, end - pos);
                if (LxAsciiEqualNoCase(cls.c_str(), "page")) pageBreak = true;
                m_styleSheet.ApplySelector("." + cls, flags, effect);
                m_styleSheet.ApplySelector(std::string(name) + "." + cls, flags, effect);
            }
            pos = end;
        }
    }
    const std::string style = Attribute(node, "style", &present);
    if (present) CLxStyleSheet::ApplyInline(style, flags, effect);
    if (effect.pageBreak) pageBreak = true;

    // An anchor by name, and by id on any element, which is how newer documents name targets.
    // A note holds no anchors.
    std::string anchor;
    if (tag == LxHtmlTag::A && !m_inNote) {
        anchor = Attribute(node, "name");
        if (!anchor.empty()) WriteArgumentTag("\\Q", anchor);
    }
    const std::string id = m_inNote ? std::string() : Attribute(node, "id");
    if (!id.empty() && id != anchor) WriteArgumentTag("\\Q", id);

    if (tag == LxHtmlTag::Img) {
        const std::string src = Attribute(node, "src", &present);
        if (src.find_first_not_of(" \t\r\n") != std::string::npos) {
            WriteImage(src);
        } else {
            m_skipped.push_back({m_fileName, std::string(), LxSkipReason::NoSource, true});
        }
    }
    if (LxAsciiEqualNoCase(name, "link")) {
        const std::string rel = Attribute(node, "rel");
        const std::string href = Attribute(node, "href");
        const bool css =
            href.size() >= 4 && LxAsciiEqualNoCase(href.substr(href.size() - 4).c_str(), ".css");
        if (rel.find("tylesheet") != std::string::npos || css) ReadLinkedStyleSheet(href);
    }
}

void CLxHTMLImporter::WriteListMarker() {
    const bool ordered = !m_lists.empty() && m_lists.back().ordered;
    char number[16];
    if (ordered) {
        m_out += '\n';
        for (size_t i = 0; i + 1 < m_lists.size(); ++i) {
            std::snprintf(number, sizeof number, "%d.", m_lists[i].counter - 1);
            m_out += number;
        }
        std::snprintf(number, sizeof number, "%d.", m_lists.back().counter);
        m_out += number;
        m_out += " \\t";
    } else {
        static const char* const kMarkers[4] = {"o", "\\a149", "-", "\\a164"};
        m_out += '\n';
        m_out += kMarkers[m_lists.size() % 4];
        m_out += " \\t";
    }
    if (!m_lists.empty() && m_lists.back().counter < INT32_MAX) ++m_lists.back().counter;
}

void CLxHTMLImporter::WriteLink(const std::string& href) {
    if (href.empty()) return;
    if (href[0] == '#') {
        if (href.size() > 1) WriteArgumentTag("\\q", href);
        return;
    }
    // "http:" and every other scheme (https:, mailto:, ftp:) lead out of the book.
    if (HasScheme(href)) return;
    // A reference into another file: its anchor, or the file's own anchor (its name).
    const size_t hash = href.find('#');
    std::string target = hash != std::string::npos ? href.substr(hash + 1) : std::string();
    if (target.empty()) target = LxBaseName(LxUnescapeUri(href.substr(0, hash)));
    if (!target.empty()) WriteArgumentTag("\\q", "#" + target);
}

void CLxHTMLImporter::WriteImage(const std::string& src) {
    // A reference met before in this file gives the same result without resolving it again:
    // its record name, or nothing (and no second report) when it could not be read.
    const auto known = m_imageRefs.find(src);
    if (known != m_imageRefs.end()) {
        if (!known->second.empty()) WriteArgumentTag("\\m", known->second);
        return;
    }
    std::string& recordName = m_imageRefs[src];
    std::string path;
    std::vector<uint8_t> bytes;
    // Without a folder nothing can be read: every reference lies outside it.
    const LxResolveResult found =
        m_images == nullptr || m_folder.empty()
            ? LxResolveResult::Outside
            : LxResolveReference(m_root, m_folder, LxUnescapeUri(src), path);
    if (found != LxResolveResult::Found) {
        m_skipped.push_back({m_fileName, src, SkipReason(found), true});
        return;
    }
    std::string name = LxBaseName(path);
    // Two different files of one name get different record names.
    for (uint32_t n = 2;; ++n) {
        const auto found = m_imageNames.find(name);
        if (found == m_imageNames.end()) break;
        if (found->second == path) {
            recordName = name;
            WriteArgumentTag("\\m", name);
            return;
        }
        const std::string base = LxBaseName(path);
        const size_t dot = base.find_last_of('.');
        name = (dot == std::string::npos ? base : base.substr(0, dot)) + "-" + std::to_string(n) +
               (dot == std::string::npos ? "" : base.substr(dot));
    }
    if (LxReadWholeFile(path, bytes, kMaxImportSize) != 0 ||
        !LxAppendNamedRecord(*m_images, name, bytes.data(), bytes.size())) {
        m_skipped.push_back({m_fileName, src, LxSkipReason::Unreadable, true});
        return;
    }
    m_imageNames[name] = path;
    recordName = name;
    WriteArgumentTag("\\m", name);
}

void CLxHTMLImporter::ReadLinkedStyleSheet(const std::string& href) {
    // A sheet linked again adds nothing but work (its rules are in already), and a file of
    // thousands of links to one large sheet would otherwise read it thousands of times.
    if (!m_sheetLinks.insert(href).second) return;
    std::string path;
    std::vector<uint8_t> bytes;
    const LxResolveResult found =
        m_folder.empty() ? LxResolveResult::Outside
                         : LxResolveReference(m_root, m_folder, LxUnescapeUri(href), path);
    if (found != LxResolveResult::Found) {
        m_skipped.push_back({m_fileName, href, SkipReason(found), false});
        return;
    }
    if (LxReadWholeFile(path, bytes, kMaxImportSize) != 0) {
        m_skipped.push_back({m_fileName, href, LxSkipReason::Unreadable, false});
        return;
    }
    if (!m_sheetsRead.insert(path).second) return;
    m_styleSheet.Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void CLxHTMLImporter::WriteStyleDifferences(uint32_t from, uint32_t to) {
    if ((from ^ to) & kLxHtmlSize) {
        if (from & kLxHtmlSmallFont) m_out += "\\s";
        if (from & kLxHtmlLargeFont) m_out += "\\l";
        if (to & kLxHtmlSmallFont) m_out += "\\s";
        if (to & kLxHtmlLargeFont) m_out += "\\l";
    }
    const uint32_t changed = from ^ to;
    if (changed & kLxHtmlBold) m_out += "\\B";
    if (changed & kLxHtmlItalic) m_out += "\\i";
    if (changed & kLxHtmlUnderline) m_out += "\\u";
    if (changed & kLxHtmlOverstrike) m_out += "\\o";
    if (changed & kLxHtmlSmallCaps) m_out += "\\k";
}

void CLxHTMLImporter::WriteAlignmentDifferences(uint32_t from, uint32_t to) {
    if (((from ^ to) & kLxHtmlAlignment) == 0) return;
    if (from & kLxHtmlCentred) m_out += "\\c";
    if (from & kLxHtmlRight) m_out += "\\r";
    if (to & kLxHtmlCentred) m_out += "\n\\c";
    if (to & kLxHtmlRight) m_out += "\n\\r";
}

void CLxHTMLImporter::WriteArgumentTag(const char* tag, const std::string& value) {
    m_out += tag;
    m_out += "=\"";
    WriteText(value.c_str(), TextMode::Argument);
    m_out += '"';
}

void CLxHTMLImporter::WriteText(const char* utf8, TextMode mode) {
    const std::string_view text(utf8);
    const OmlTextPlace place = mode == TextMode::Body      ? OmlTextPlace::Body
                               : mode == TextMode::Comment ? OmlTextPlace::HeaderValue
                                                           : OmlTextPlace::Argument;
    // Preformatted text keeps its runs of spaces and the spaces that begin its lines.
    const bool keepSpaces = mode == TextMode::Body && m_preDepth > 0;
    size_t p = 0;
    while (p < text.size()) {
        // Plain ASCII goes out in runs.
        const size_t run = p;
        while (p < text.size()) {
            const auto c = static_cast<unsigned char>(text[p]);
            if (c < 0x20 || c >= 0x80 || c == '\\' || c == '"' || (c == ' ' && keepSpaces)) break;
            ++p;
        }
        m_out.append(text, run, p - run);
        if (p == text.size()) break;

        uint32_t cp = LxNextUtf8OrReplacement(text, p);
        if (cp == 0x2002 || cp == 0x2003 || cp == 0x2009) cp = ' ';  // ensp, emsp, thinsp
        uint8_t byte = 0;
        if (cp >= 0x80 && cp <= 0x9F) {
            // C1 controls come from Windows-1252 bytes in a file declared ISO-8859-1.
            byte = static_cast<uint8_t>(cp);
        } else if (cp < 0x80) {
            byte = static_cast<uint8_t>(cp);
        } else if (cp > 0xFFFF || !LxUnicodeToByte(static_cast<char16_t>(cp), 1, &byte)) {
            if (cp <= 0xFFFF && mode != TextMode::Argument) {
                OmlAppendUnicodeEscape(m_out, static_cast<char16_t>(cp));
            } else {
                m_out += '?';
            }
            continue;
        }

        if ((byte == ' ' || byte == '\t') && keepSpaces) {
            // The clean-up joins spaces and drops them at a line's start; a character code
            // it leaves alone.
            if (m_out.empty() || m_out.back() == '\n' || m_out.back() == ' ' ||
                (m_out.size() >= 5 && m_out.compare(m_out.size() - 5, 5, "\\a032") == 0)) {
                m_out += "\\a032";
            } else {
                m_out += ' ';
            }
        } else if (byte == '\n' && mode == TextMode::Body && m_preDepth > 0) {
            m_out += '\n';
        } else if (byte == '\r' && mode == TextMode::Body && m_preDepth > 0) {
            // A CR LF pair inside preformatted text gives one line feed.
        } else if (byte < 0x20 || byte == 0x7F) {
            // Line breaks in HTML source are spaces; other control bytes have no place in OML.
            if (byte == '\n' || byte == '\r' || byte == '\t' || byte == '\f') m_out += ' ';
        } else {
            OmlAppendEscaped(m_out, byte, place);
        }
    }
}
