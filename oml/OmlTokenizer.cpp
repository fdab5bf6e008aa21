/** @file OmlTokenizer.cpp
 ** Reading one token: text runs, line ends, tag letters by the table, levels and arguments. **/
#include "OmlTokenizer.h"

#include <cstring>

namespace {
// Tags named by one letter. Two-letter families (S, F, M) are resolved in ReadTag.
struct SingleLetters {
    // Indexed by the letter's byte; entries that no one-letter row fills stay value-initialized,
    // and ReadTag decides S, F and compiler-dialect M itself.
    OmlTag table[256] = {};
    SingleLetters() {
        for (const OmlTagInfo& row : OmlTagTable()) {
            // CompilerImage is reached only through the two letters \My and \Mz, so a one-letter
            // row for it must not make a lone letter resolve to it.
            if (row.letters.size() == 1 && row.tag != OmlTag::CompilerImage) {
                table[static_cast<uint8_t>(row.letters[0])] = row.tag;
            }
        }
    }
};
const SingleLetters kSingle;
}  // namespace

OmlToken OmlTokenizer::Read(size_t pos) const {
    OmlToken token;
    token.start = pos;
    const uint8_t c = m_text[pos];
    if (c == '\\') return ReadTag(pos);
    if (c == '\r' || c == '\n') {
        token.kind = OmlTokenKind::LineEnd;
        // CR LF is one two-byte token; a lone CR or LF, or a CR as the last byte (At gives 0 past
        // the end), is one byte.
        token.end = (c == '\r' && At(pos + 1) == '\n') ? pos + 2 : pos + 1;
        token.lettersEnd = token.end;
        return token;
    }
    // The byte at pos is neither a backslash nor a line end, so the scan starts one further:
    // "ab\x" read at 0 gives a run ending at 2.
    size_t end = pos + 1;
    while (end < m_text.size() && m_text[end] != '\\' && m_text[end] != '\r' &&
           m_text[end] != '\n') {
        ++end;
    }
    token.kind = OmlTokenKind::Text;
    token.end = token.lettersEnd = end;
    return token;
}

OmlToken OmlTokenizer::ReadTag(size_t pos) const {
    OmlToken token;
    token.start = pos;
    token.kind = OmlTokenKind::Partial;
    // Every early return below leaves the token Partial and running to the end of the text; tag is
    // set only once letters resolve, so a short digit or level keeps it.
    token.end = token.lettersEnd = m_text.size();
    if (!Has(pos + 1)) return token;
    const uint8_t letter = m_text[pos + 1];
    size_t letters = 1;
    OmlTag tag = kSingle.table[letter];
    if (letter == 'S' || letter == 'F' || (letter == 'M' && m_dialect == OmlDialect::Compiler)) {
        if (!Has(pos + 2)) return token;
        const uint8_t second = m_text[pos + 2];
        letters = 2;
        if (letter == 'S') {
            tag = second == 'p'   ? OmlTag::Superscript
                  : second == 'b' ? OmlTag::Subscript
                  : second == 'd' ? OmlTag::Sidebar
                                  : OmlTag::None;
        } else if (letter == 'F') {
            tag = second == 'n' ? OmlTag::Footnote : OmlTag::None;
        } else {
            tag = (second == 'y' || second == 'z') ? OmlTag::CompilerImage : OmlTag::None;
            // The compiler knows no other \M: the unknown tag is the backslash and the "M".
            if (tag == OmlTag::None) letters = 1;
        }
    }
    // Tags the editor cannot place become Unknown in the editor dialect, with the same letters
    // consumed.
    if (tag != OmlTag::None && !(OmlTagInfoOf(tag).places & OmlPlace::kEditor) &&
        m_dialect == OmlDialect::Editor) {
        tag = OmlTag::None;
    }
    if (tag == OmlTag::None) {
        token.kind = OmlTokenKind::Unknown;
        token.end = token.lettersEnd = pos + 1 + letters;
        return token;
    }
    token.tag = tag;
    const size_t after = pos + 1 + letters;
    switch (OmlTagInfoOf(tag).argument) {
        case OmlArgumentForm::Digits:
        case OmlArgumentForm::Hex: {
            // Only the byte count is checked here, not what the bytes are: a four-digit tag read
            // at 0 with one letter needs bytes 2 to 5 and ends at 6.
            const size_t count = tag == OmlTag::CharacterCode ? 3 : 4;
            if (!Has(after + count - 1)) return token;
            token.end = token.lettersEnd = after + count;
            break;
        }
        case OmlArgumentForm::Level:
        case OmlArgumentForm::LevelQuoted:
            if (!Has(after)) return token;
            token.level = m_text[after];
            token.levelOk = OmlIsLevel(token.level);
            token.end = token.lettersEnd = after + 1;
            // An accepted level becomes its number, '3' giving 3; a rejected one keeps the raw
            // byte and still counts in lettersEnd.
            if (token.levelOk) token.level = static_cast<uint8_t>(token.level - '0');
            break;
        default:
            token.end = token.lettersEnd = after;
            break;
    }
    token.kind = OmlTokenKind::Tag;
    const OmlArgumentForm form = OmlTagInfoOf(tag).argument;
    // A LevelQuoted tag with a bad level reads no argument, so its status stays None.
    if (form == OmlArgumentForm::Quoted || form == OmlArgumentForm::Percent ||
        (form == OmlArgumentForm::LevelQuoted && token.levelOk)) {
        token.argument = ReadArgument(token.lettersEnd);
        token.end = token.argument.end;
    }
    return token;
}

OmlArgument OmlTokenizer::ReadArgument(size_t at) const {
    OmlArgument arg;
    arg.valueStart = arg.valueEnd = arg.end = at;
    // At yields 0 past the end, so text ending here gives NoEquals or NoOpenQuote.
    if (At(at) != '=') {
        arg.status = OmlArgumentStatus::NoEquals;
        return arg;
    }
    if (At(at + 1) != '"') {
        arg.status = OmlArgumentStatus::NoOpenQuote;
        arg.valueStart = arg.valueEnd = arg.end = at + 1;
        return arg;
    }
    arg.valueStart = at + 2;
    const size_t size = m_text.size();
    const void* quote =
        arg.valueStart < size ? memchr(m_text.data() + arg.valueStart, '"', size - arg.valueStart)
                              : nullptr;
    if (quote == nullptr) {
        arg.status = OmlArgumentStatus::Unterminated;
        arg.valueEnd = size;
        arg.end = at + 2;
        return arg;
    }
    arg.valueEnd = static_cast<size_t>(static_cast<const uint8_t*>(quote) - m_text.data());
    arg.status = arg.valueEnd == arg.valueStart ? OmlArgumentStatus::Empty : OmlArgumentStatus::Ok;
    // Both cases land past the closing quote: '=""' at 10 ends at 13, while '="ab"' at 10 has its
    // value at 12 to 14 and ends at 15.
    arg.end = arg.status == OmlArgumentStatus::Empty ? at + 3 : arg.valueEnd + 1;
    return arg;
}
