/** @file OmlHeader.cpp
 ** Finds the comments of an OML body as the markup reader does, takes out the header keys, and
 ** writes header comments. **/
#include "OmlHeader.h"

#include <algorithm>
#include <utility>

#include "LxCharTable.h"
#include "OmlEscape.h"
#include "OmlStructure.h"
#include "OmlTokenizer.h"

namespace {
constexpr char kQuoteInComment = '\x01';

// Walks an OML body token by token, only as far as needed to know which bytes are comment text:
// argument values are skipped whole, so a "\v" inside one does not open a comment.
class CommentScanner {
public:
    CommentScanner(std::string_view body, OmlBookInfo& info)
        : m_text(body), m_tokens(body, OmlDialect::Editor), m_info(info) {}

    void Run() {
        size_t pos = 0;
        while (pos < m_text.size()) {
            const OmlToken token = m_tokens.Read(pos);
            switch (token.kind) {
                case OmlTokenKind::Partial:
                    return;  // the input ends inside a tag
                case OmlTokenKind::LineEnd:
                    if (m_inComment) m_comment += '\r';
                    break;
                case OmlTokenKind::Text:
                case OmlTokenKind::Unknown:
                    AddText(token.start, token.end);
                    break;
                case OmlTokenKind::Tag:
                    pos = Tag(token);
                    continue;
            }
            pos = token.end;
        }
    }

private:
    void AddText(size_t from, size_t to) {
        if (m_inComment) m_comment.append(m_text.substr(from, to - from));
    }

    // Handles a tag; returns where reading goes on.
    size_t Tag(const OmlToken& token) {
        const uint8_t* digits = reinterpret_cast<const uint8_t*>(m_text.data()) + token.start + 2;
        switch (token.tag) {
            case OmlTag::Comment:
                ToggleComment(token.start);
                return token.end;
            case OmlTag::CharacterCode:
                if (m_inComment) {
                    const char byte = static_cast<char>(OmlCharacterCodeValue(digits));
                    m_comment += byte == '"' ? kQuoteInComment : byte;
                }
                return token.end;
            case OmlTag::Unicode:
                // In a comment the character is kept as its device byte, or '?' if it has none.
                if (m_inComment) {
                    char16_t code = 0;
                    OmlUnicodeValue(digits, false, &code);
                    uint8_t byte = 0;
                    m_comment += LxUnicodeToByte(code, 1, &byte) ? static_cast<char>(byte) : '?';
                }
                return token.end;
            case OmlTag::Backslash:
                if (m_inComment) m_comment += '\\';
                return token.end;
            default:
                break;
        }
        // Object tags are refused in a comment: their letters become comment text, and their
        // argument, if any, is read as text after them.
        if (m_inComment && !(OmlTagInfoOf(token.tag).places & OmlPlace::kComment)) {
            AddText(token.start, token.lettersEnd);
            return token.lettersEnd;
        }
        if (OmlTagInfoOf(token.tag).kind == OmlTagKind::ArgumentClosing) {
            bool& open = OpenFlag(token.tag);
            if (open) {
                open = false;
                return token.lettersEnd;
            }
            open = token.argument.status == OmlArgumentStatus::Ok;
        }
        return token.end;
    }

    bool& OpenFlag(OmlTag tag) {
        return tag == OmlTag::Link ? m_inLink : tag == OmlTag::Sidebar ? m_inSidebarLink
                                                                       : m_inFootnoteLink;
    }

    void ToggleComment(size_t at) {
        if (!m_inComment) {
            m_inComment = true;
            m_commentStart = at;
            m_comment.clear();
            return;
        }
        m_inComment = false;
        const size_t length = m_comment.size();
        // A key taken out shortens the comment.
        const bool heldKey = m_info.TakeFromComment(std::move(m_comment)).size() != length;
        if (heldKey && m_info.line == 0) m_info.line = LineAt(m_commentStart);
        m_comment.clear();
    }

    // The 1-based line of `offset`: CR LF, a lone CR and a lone LF each end a line.
    uint32_t LineAt(size_t offset) const {
        uint32_t line = 1;
        for (size_t i = 0; i < offset && i < m_text.size(); ++i) {
            const char c = m_text[i];
            if (c == '\n' || (c == '\r' && (i + 1 >= m_text.size() || m_text[i + 1] != '\n'))) {
                ++line;
            }
        }
        return line;
    }

    std::string_view m_text;
    OmlTokenizer m_tokens;
    OmlBookInfo& m_info;
    bool m_inComment = false;
    size_t m_commentStart = 0;
    bool m_inLink = false;
    bool m_inSidebarLink = false;
    bool m_inFootnoteLink = false;
    std::string m_comment;
};

void RestoreQuotes(std::string& s) { std::replace(s.begin(), s.end(), kQuoteInComment, '"'); }
}  // namespace

std::string OmlBookInfo::TakeFromComment(std::string comment) {
    struct Key {
        std::string_view name;
        std::string* field;
    };
    // OUT is recognised and removed, but its value is not kept.
    std::string discarded;
    const Key keys[] = {{"TITLE", &title}, {"AUTHOR", &author},       {"PUBLISHER", &publisher},
                        {"EISBN", &eisbn}, {"COPYRIGHT", &copyright}, {"OUT", &discarded}};
    for (const Key& key : keys) {
        size_t at = comment.find(key.name);
        if (at == std::string::npos) continue;
        // The `="` after the key is taken for granted, whatever the two bytes are.
        size_t start = at + key.name.size() + 2;
        if (start > comment.size()) continue;
        size_t close = comment.find('"', start);
        if (close == std::string::npos) continue;
        std::string value = comment.substr(start, close - start);
        comment.erase(at, close + 1 - at);
        RestoreQuotes(value);
        if (key.field != &title || title.empty()) *key.field = std::move(value);
    }
    RestoreQuotes(comment);
    return comment;
}

OmlBookInfo OmlBookInfo::FromOmlText(std::string_view fileText) {
    OmlBookInfo info;
    std::string_view body = fileText.substr(0, OmlBodyLength(fileText));
    // The reader's input ends at its first NUL byte.
    body = body.substr(0, body.find('\0'));
    CommentScanner(body, info).Run();
    return info;
}

size_t OmlBodyLength(std::string_view fileText) { return OmlFindNotesArea(fileText).bodyEnd; }

std::string OmlWriteHeader(const OmlBookInfo& values, OmlHeaderLayout layout) {
    struct Field {
        const char* key;
        const std::string* value;
    };
    const Field inOrder[] = {{"TITLE", &values.title},
                             {"AUTHOR", &values.author},
                             {"PUBLISHER", &values.publisher},
                             {"EISBN", &values.eisbn},
                             {"COPYRIGHT", &values.copyright}};
    std::string out;
    OmlAppendTag(out, OmlTag::Comment);
    if (layout == OmlHeaderLayout::OneLine) {
        const Field oneLine[] = {inOrder[0], inOrder[1], inOrder[2], inOrder[4], inOrder[3]};
        for (const Field& field : oneLine) {
            if (&field != &oneLine[0]) out += "\" ";
            out += field.key;
            out += "=\"";
            out += *field.value;
        }
        out += '"';
        OmlAppendTag(out, OmlTag::Comment);
        return out;
    }
    const char* lineEnd = layout == OmlHeaderLayout::CrLfLines ? "\r\n" : "\r";
    out += lineEnd;
    for (const Field& field : inOrder) {
        out += field.key;
        out += "=\"";
        out += *field.value;
        out += '"';
        out += lineEnd;
    }
    OmlAppendTag(out, OmlTag::Comment);
    return out;
}

std::string OmlEscapeHeaderValue(std::string_view bytes) {
    return OmlEscape(bytes, OmlTextPlace::HeaderValue);
}
