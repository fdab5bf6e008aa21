/** @file CLxHtmlNotes.cpp
 ** Footnotes of HTML documents: finding notes and references, and writing them as OML. **/
#include "CLxHtmlNotes.h"

#include <libxml/tree.h>

#include "CLxArray.h"
#include "CLxHtmlCleanup.h"
#include "CMemBuffer.h"
#include "LxAscii.h"
#include "LxCharTable.h"
#include "LxNamedRecord.h"
#include "LxUtf8.h"
#include "OmlEscape.h"

namespace {

// The first attribute whose name matches without regard to case wins, and the text of its children
// is joined into one string. An absent attribute and an empty one both give "".
std::string AttributeOf(xmlNode* node, const char* name) {
    for (xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
        if (!LxAsciiEqualNoCase(reinterpret_cast<const char*>(attr->name), name)) continue;
        std::string out;
        for (xmlNode* child = attr->children; child != nullptr; child = child->next) {
            if (child->content != nullptr) out += reinterpret_cast<const char*>(child->content);
        }
        return out;
    }
    return std::string();
}

// A tab is not included here, unlike in IsSpace.
bool IsLineSpace(char c) { return c == ' ' || c == '\n' || c == '\r'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Whether the space-separated list `value` holds one of `tokens` (in any case).
bool HasToken(const std::string& value, std::initializer_list<const char*> tokens) {
    // The value is split on IsSpace characters, and each token is compared without regard to case:
    // "x Footnote-Ref" holds "footnote-ref".
    size_t pos = 0;
    while (pos < value.size()) {
        while (pos < value.size() && IsSpace(value[pos])) ++pos;
        size_t end = pos;
        while (end < value.size() && !IsSpace(value[end])) ++end;
        if (end > pos) {
            const std::string token = value.substr(pos, end - pos);
            for (const char* wanted : tokens) {
                if (LxAsciiEqualNoCase(token.c_str(), wanted)) return true;
            }
        }
        pos = end;
    }
    return false;
}

bool Named(xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           LxAsciiEqualNoCase(reinterpret_cast<const char*>(node->name), name);
}

// The epub:type attribute; the HTML parser keeps the prefix as part of the name.
std::string EpubType(xmlNode* node) { return AttributeOf(node, "epub:type"); }

}  // namespace

bool CLxHtmlNotes::IsReference(xmlNode* node) {
    if (!Named(node, "a")) return false;
    const std::string href = AttributeOf(node, "href");
    const size_t hash = href.find('#');
    // The href needs a fragment after the '#': "#" and "ch2.html#" are refused, "ch2.html#n1" is
    // accepted.
    if (hash == std::string::npos || hash + 1 == href.size()) return false;
    return HasToken(EpubType(node), {"noteref"}) ||
           HasToken(AttributeOf(node, "role"), {"doc-noteref"}) ||
           HasToken(AttributeOf(node, "class"), {"footnote-ref"});
}

bool CLxHtmlNotes::IsNote(xmlNode* node, bool inNotesSection) {
    // A note needs a non-empty id, since references find it through Key(file, id).
    if (node->type != XML_ELEMENT_NODE || AttributeOf(node, "id").empty()) return false;
    return HasToken(EpubType(node), {"footnote", "endnote", "rearnote"}) ||
           HasToken(AttributeOf(node, "role"), {"doc-footnote", "doc-endnote"}) ||
           (inNotesSection && Named(node, "li"));
}

bool CLxHtmlNotes::IsNotesSection(xmlNode* node) {
    if (node->type != XML_ELEMENT_NODE) return false;
    return HasToken(AttributeOf(node, "class"), {"footnotes"}) ||
           HasToken(AttributeOf(node, "role"), {"doc-endnotes"}) ||
           HasToken(EpubType(node), {"footnotes", "endnotes", "rearnotes"});
}

bool CLxHtmlNotes::IsBackLink(xmlNode* node) {
    return Named(node, "a") && (HasToken(AttributeOf(node, "class"), {"footnote-back"}) ||
                                HasToken(AttributeOf(node, "role"), {"doc-backlink"}));
}

std::string CLxHtmlNotes::ReferenceText(std::string_view utf8) {
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        // Each step advances `pos` past one character, so damaged bytes cannot stop the loop.
        const char32_t c = LxNextUtf8OrReplacement(utf8, pos);
        if (c < 0x20 || c == ' ' || c == 0xA0) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else if (c == '\\' || c == 0x7F) {
            // A backslash would read as a tag, which a reference may not hold.
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            uint8_t byte = 0;
            // Characters above 0xFFFF, and those that map to byte 0 or to a backslash, fall
            // through to "?".
            if (c <= 0xFFFF && LxUnicodeToByte(static_cast<char16_t>(c), 1, &byte) && byte != 0 &&
                byte != '\\') {
                OmlAppendCharacterCode(out, byte);
            } else {
                out += '?';
            }
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void CLxHtmlNotes::Reset() {
    // The markers carry indices into these vectors, so markers written before a Reset no longer
    // resolve after it.
    m_references.clear();
    m_notes.clear();
    m_noteByKey.clear();
}

std::string CLxHtmlNotes::Key(const std::string& file, const std::string& id) {
    return file + '#' + id;
}

std::string CLxHtmlNotes::AddReference(const std::string& file, const std::string& id,
                                       std::string text, bool raised, std::string asLink) {
    m_references.push_back({Key(file, id), std::move(text), raised, std::move(asLink)});
    // The marker holds the reference's index: the third reference gives '\x01', "2", '\x02'.
    return kReferenceMark + std::to_string(m_references.size() - 1) + kMarkEnd;
}

std::string CLxHtmlNotes::BeginNote(const std::string& file, const std::string& id) {
    m_notes.emplace_back();
    // A second note of the same id in one file is not the one references lead to.
    m_noteByKey.emplace(Key(file, id), m_notes.size() - 1);
    return kNoteMark + std::to_string(m_notes.size() - 1) + kMarkEnd;
}

void CLxHtmlNotes::EndNote(std::string raw) {
    // The text goes to the note begun last, so each BeginNote needs its EndNote before the next
    // BeginNote.
    if (!m_notes.empty()) m_notes.back().raw = std::move(raw);
}

bool CLxHtmlNotes::Resolve(std::string& raw, CLxArray* footnotes) {
    // When nothing was recorded, `raw` can hold no markers and is left as it is.
    if (m_references.empty() && m_notes.empty()) return true;
    if (footnotes != nullptr) {
        // Only notes that some reference leads to get a number and a record.
        std::vector<bool> wanted(m_notes.size(), false);
        for (const Reference& reference : m_references) {
            const auto found = m_noteByKey.find(reference.key);
            if (found != m_noteByKey.end()) wanted[found->second] = true;
        }
        // Numbers follow the order in which notes were begun, not the order of references. A
        // wanted note that is empty after clean-up gets no number: wanted notes A, B (empty) and C
        // get 1, 0 and 2.
        size_t next = 1;
        for (size_t i = 0; i < m_notes.size(); ++i) {
            if (!wanted[i]) continue;
            Note& note = m_notes[i];
            CMemBuffer buffer;
            if (!buffer.Append(note.raw.data(), static_cast<uint32_t>(note.raw.size())) ||
                !LxCleanUpHtmlOml(buffer)) {
                return false;
            }
            std::string_view oml(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
            while (!oml.empty() && IsLineSpace(oml.front())) oml.remove_prefix(1);
            // Trailing NUL bytes are trimmed along with line spaces.
            while (!oml.empty() && (IsLineSpace(oml.back()) || oml.back() == '\0')) {
                oml.remove_suffix(1);
            }
            note.oml.assign(oml);
            if (!note.oml.empty()) note.number = next++;
        }
    }

    std::string out;
    out.reserve(raw.size());
    size_t pos = 0;
    // The array ends in '\0' so that find_first_of reads it as a string of the two mark bytes.
    const char marks[] = {kReferenceMark, kNoteMark, '\0'};
    while (pos < raw.size()) {
        const size_t mark = raw.find_first_of(marks, pos);
        const size_t end = mark == std::string::npos ? std::string::npos : raw.find(kMarkEnd, mark);
        // A mark with no kMarkEnd after it, or no mark at all, sends the rest of the text through
        // as it is.
        if (end == std::string::npos) {
            out.append(raw, pos, std::string::npos);
            break;
        }
        out.append(raw, pos, mark - pos);
        const size_t index = std::stoul(raw.substr(mark + 1, end - mark - 1));
        pos = end + 1;
        if (raw[mark] == kNoteMark) {
            // A note nobody refers to stays where it stood.
            if (index < m_notes.size() && m_notes[index].number == 0) out += m_notes[index].raw;
            continue;
        }
        if (index >= m_references.size()) continue;
        const Reference& reference = m_references[index];
        const auto found = m_noteByKey.find(reference.key);
        // The number is 0 both for a key with no note and for a note left unnumbered, and either
        // way the reference becomes its link.
        const size_t number = found == m_noteByKey.end() ? 0 : m_notes[found->second].number;
        if (number == 0) {
            out += reference.asLink;
            continue;
        }
        const std::string name = "note" + std::to_string(number);
        // When the reference is not already raised, the same tag is appended before and after the
        // footnote, wrapping it in superscript.
        if (!reference.raised) OmlAppendTag(out, OmlTag::Superscript);
        OmlAppendArgumentTag(out, OmlTag::Footnote, name);
        out += reference.text.empty() ? std::to_string(number) : reference.text;
        OmlAppendTag(out, OmlTag::Footnote);
        if (!reference.raised) OmlAppendTag(out, OmlTag::Superscript);
    }
    raw.swap(out);

    if (footnotes == nullptr) return true;
    // Records are appended in number order. On a failure `raw` has already been replaced.
    for (const Note& note : m_notes) {
        if (note.number == 0) continue;
        const std::string name = "note" + std::to_string(note.number);
        if (!LxAppendNamedRecord(*footnotes, name,
                                 reinterpret_cast<const uint8_t*>(note.oml.data()),
                                 note.oml.size())) {
            return false;
        }
    }
    return true;
}
