/** @file OmlBookInfo.cpp
 ** Finds the comments of an OML body as the markup reader does and takes out the header keys. **/
#include "OmlBookInfo.h"

#include <algorithm>
#include <utility>

#include "LxCharTable.h"

namespace {
constexpr char kQuoteInComment = '\x01';

// Walks an OML body tag by tag, only as far as needed to know which bytes are comment text:
// argument values are skipped whole, so a "\v" inside one does not open a comment.
class CommentScanner {
public:
    CommentScanner(std::string_view body, OmlBookInfo& info) : m_text(body), m_info(info) {}

    void Run() {
        size_t pos = 0;
        while (pos != kEnd && !AtEnd(pos)) {
            char c = m_text[pos];
            if (c == '\\') {
                pos = Tag(pos);
            } else if (c == '\r' || c == '\n') {
                if (m_inComment) m_comment += '\r';
                pos += (c == '\r' && !AtEnd(pos + 1) && m_text[pos + 1] == '\n') ? 2 : 1;
            } else {
                size_t next = pos;
                while (!AtEnd(next) && m_text[next] != '\\' && m_text[next] != '\r' &&
                       m_text[next] != '\n') {
                    ++next;
                }
                if (m_inComment) m_comment.append(m_text.substr(pos, next - pos));
                pos = next;
            }
        }
    }

private:
    static constexpr size_t kEnd = std::string_view::npos;

    // The reader's input ends at its first NUL byte.
    bool AtEnd(size_t pos) const { return pos >= m_text.size() || m_text[pos] == '\0'; }

    // Handles the tag whose backslash is at `pos`; returns where reading goes on, or kEnd when
    // the input ends inside the tag.
    size_t Tag(size_t pos) {
        if (AtEnd(pos + 1)) return kEnd;
        switch (m_text[pos + 1]) {
            case 'b':
            case 'l':
            case 'n':
            case 's':
            case 'B':
            case 'i':
            case 'u':
            case 'o':
            case 'k':
            case 'c':
            case 'r':
            case 't':
                return pos + 2;
            case 'S':
                if (AtEnd(pos + 2)) return kEnd;
                if (m_text[pos + 2] == 'p' || m_text[pos + 2] == 'b') return pos + 3;
                if (m_text[pos + 2] == 'd') return LinkTag(pos, 3, m_inSidebarLink);
                return TagAsText(pos, 3);
            case 'F':
                if (AtEnd(pos + 2)) return kEnd;
                if (m_text[pos + 2] == 'n') return LinkTag(pos, 3, m_inFootnoteLink);
                return TagAsText(pos, 3);
            case 'p':
            case '-':
            case 'd':
            case 'x':
                return TagAsText(pos, 2);
            case 'X':
                if (AtEnd(pos + 2)) return kEnd;
                return TagAsText(pos, 3);
            case 'C':
                if (AtEnd(pos + 2)) return kEnd;
                if (m_inComment || m_text[pos + 2] < '0' || m_text[pos + 2] > '4') {
                    return TagAsText(pos, 3);
                }
                return SkipArgument(pos, 3, nullptr);
            case 'm':
            case 'w':
            case 'T':
            case 'Q':
                if (m_inComment) return TagAsText(pos, 2);
                return SkipArgument(pos, 2, nullptr);
            case 'q':
                return LinkTag(pos, 2, m_inLink);
            case 'v':
                ToggleComment();
                return pos + 2;
            case 'a':
                return CharacterCode(pos);
            case 'U':
                return UnicodeEscape(pos);
            case '\\':
                if (m_inComment) m_comment += '\\';
                return pos + 2;
            default:
                return TagAsText(pos, 2);
        }
    }

    // A tag whose bytes become text: an unknown tag, or an object tag refused in a comment.
    // Outside a comment that text is not needed here.
    size_t TagAsText(size_t pos, size_t length) {
        if (m_inComment) m_comment.append(m_text.substr(pos, length));
        return pos + length;
    }

    // \q, \Sd and \Fn: inside their span they close it; otherwise they take an argument.
    size_t LinkTag(size_t pos, size_t length, bool& open) {
        if (m_inComment) return TagAsText(pos, length);
        if (open) {
            open = false;
            return pos + length;
        }
        bool ok = false;
        size_t next = SkipArgument(pos, length, &ok);
        open = ok;
        return next;
    }

    // Skips `="value"` after a tag of `length` bytes. A malformed argument is passed over only
    // as far as the reader shows it in its error.
    size_t SkipArgument(size_t pos, size_t length, bool* ok) {
        size_t at = pos + length;
        if (AtEnd(at) || m_text[at] != '=') return at;
        if (AtEnd(at + 1) || m_text[at + 1] != '"') return at + 1;
        size_t close = at + 2;
        while (!AtEnd(close) && m_text[close] != '"') ++close;
        if (AtEnd(close)) return at + 2;
        if (close == at + 2) return at + 3;
        if (ok) *ok = true;
        return close + 1;
    }

    // \annn: one byte of value nnn modulo 256, no check that the three are digits.
    size_t CharacterCode(size_t pos) {
        if (AtEnd(pos + 2) || AtEnd(pos + 3) || AtEnd(pos + 4)) return kEnd;
        int value =
            (m_text[pos + 2] - '0') * 100 + (m_text[pos + 3] - '0') * 10 + (m_text[pos + 4] - '0');
        char byte = static_cast<char>(static_cast<uint8_t>(value & 0xFF));
        if (m_inComment) m_comment += byte == '"' ? kQuoteInComment : byte;
        return pos + 5;
    }

    // \Uhhhh: in a comment the character is kept as its device byte, or '?' if it has none.
    size_t UnicodeEscape(size_t pos) {
        uint32_t code = 0;
        for (size_t i = pos + 2; i < pos + 6; ++i) {
            if (AtEnd(i)) return kEnd;
            char h = m_text[i];
            uint32_t digit = 0;
            if (h >= '0' && h <= '9') digit = static_cast<uint32_t>(h - '0');
            if (h >= 'a' && h <= 'f') digit = static_cast<uint32_t>(h - 'a' + 10);
            if (h >= 'A' && h <= 'F') digit = static_cast<uint32_t>(h - 'A' + 10);
            code = code * 16 + digit;
        }
        if (m_inComment) {
            uint8_t byte;
            bool known = LxUnicodeToByte(static_cast<char16_t>(code), 1, &byte);
            m_comment += known ? static_cast<char>(byte) : '?';
        }
        return pos + 6;
    }

    void ToggleComment() {
        if (!m_inComment) {
            m_inComment = true;
            m_comment.clear();
            return;
        }
        m_inComment = false;
        m_info.TakeFromComment(std::move(m_comment));
        m_comment.clear();
    }

    std::string_view m_text;
    OmlBookInfo& m_info;
    bool m_inComment = false;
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
    CommentScanner(fileText.substr(0, OmlBodyLength(fileText)), info).Run();
    return info;
}

size_t OmlBodyLength(std::string_view fileText) {
    size_t end = std::min(fileText.find("<sidebar id=\""), fileText.find("<footnote id=\""));
    if (end == std::string_view::npos) return fileText.size();
    while (end > 0 && (fileText[end - 1] == '\r' || fileText[end - 1] == '\n')) --end;
    return end;
}
