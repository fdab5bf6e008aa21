/** @file LxFind.cpp
 ** The find pattern: escapes, quoting of plain text, PCRE2 compilation in UTF-16 mode with a
 ** match limit, matching inside a window of starts, and expansion of the replacement. **/
#define PCRE2_CODE_UNIT_WIDTH 16
#include "LxFind.h"

#include <pcre2.h>

#include <algorithm>
#include <cstdio>

// Owns the PCRE2 objects of one prepared pattern. The match data is created from the pattern, so
// its ovector has a pair for every group. The match context carries the match limit set in Prepare
// and the offset limit that each Match call sets.
struct LxFindCompiled {
    pcre2_code_16* code = nullptr;
    pcre2_match_data_16* matchData = nullptr;
    pcre2_match_context_16* context = nullptr;
    int32_t groups = 0;

    // The PCRE2 free functions ignore null, so an object whose members were never set can still be
    // destroyed.
    ~LxFindCompiled() {
        pcre2_match_context_free_16(context);
        pcre2_match_data_free_16(matchData);
        pcre2_code_free_16(code);
    }
};

namespace {

// Only ASCII letters and digits enter a quoted pattern as they are. Everything else becomes a
// \x{...} escape, so no character of a plain search can act as PCRE2 syntax.
bool IsAsciiAlnum(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') ||
           (unit >= u'A' && unit <= u'Z');
}

// Example: U+00E9 becomes "\x{E9}". The longest form, "\x{10FFFF}" with its terminator, fits in 16
// bytes.
void AppendHex(std::u16string& out, uint32_t codePoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "\\x{%X}", codePoint);
    for (const char* c = buffer; *c; ++c) out.push_back(char16_t(*c));
}

// What an escaped character of a plain pattern or a replacement stands for.
char16_t Unescaped(char16_t unit) {
    // Any other character stands for itself, so "\\" gives one backslash.
    switch (unit) {
        case u'n':
        case u'r':
            return 0x000D;
        case u'p':
            return 0x000C;
        case u't':
            return 0x0009;
        default:
            return unit;
    }
}

CLxString Ascii(const std::string& text) { return CLxString::FromNarrow(text.c_str()); }

}  // namespace

bool LxFindPatternSource(const LxFindRequest& request, std::u16string& source, CLxString& error) {
    const char16_t* pattern = request.pattern.Text();
    const uint32_t length = request.pattern.Length();
    source.clear();
    if (request.options & kLxFindRegex) {
        // Escapes that name text characters become the document's own: paragraph ends are
        // U+000D, page breaks U+000C. Every other escape stays for PCRE2.
        for (uint32_t i = 0; i < length; ++i) {
            // A backslash and the character after it are handled as one escape. A trailing lone
            // backslash is copied as it is and left for PCRE2 to judge.
            if (pattern[i] == u'\\' && i + 1 < length) {
                const char16_t next = pattern[++i];
                // Both become \r because paragraph ends in the document are U+000D only.
                if (next == u'n' || next == u'r')
                    source += u"\\r";
                else if (next == u'p')
                    source += u"\\f";
                else {
                    source.push_back(u'\\');
                    source.push_back(next);
                }
            } else {
                source.push_back(pattern[i]);
            }
        }
        return true;
    }
    // A plain pattern is first unescaped into literal text, and then every unit of that text is
    // quoted.
    std::u16string text;
    for (uint32_t i = 0; i < length; ++i) {
        if (pattern[i] == u'\\' && i + 1 < length)
            text.push_back(Unescaped(pattern[++i]));
        else
            text.push_back(pattern[i]);
    }
    // Example: "a.b" gives "a\x{2E}b". A surrogate pair is joined into one code point, as UTF mode
    // needs. For instance, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written
    // "\x{1F600}".
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsAsciiAlnum(unit)) {
            source.push_back(unit);
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
                   text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendHex(source, 0x10000 + ((uint32_t(unit) - 0xD800) << 10) +
                                  (uint32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate without its partner cannot be written as a \x escape in UTF mode, so the
            // whole pattern is refused.
            error = Ascii("The search text holds a broken character (a lone surrogate).");
            return false;
        } else {
            AppendHex(source, unit);
        }
    }
    return true;
}

LxFindPattern::LxFindPattern() = default;

LxFindPattern::~LxFindPattern() { delete m_compiled; }

// All state is reset first, so an empty or failed request leaves Prepared() false and keeps no
// earlier replacement pieces.
LxStatus LxFindPattern::Prepare(const LxFindRequest& request) {
    delete m_compiled;
    m_compiled = nullptr;
    m_error.Clear();
    m_pieces.clear();
    m_usesGroups = false;
    if (request.pattern.IsEmpty()) return kLxFindNotFound;

    std::u16string source;
    if (!LxFindPatternSource(request, source, m_error)) return kLxFindBadPattern;
    // PCRE2_MATCH_INVALID_UTF lets a text with lone surrogates be searched instead of failing.
    // PCRE2_USE_OFFSET_LIMIT has to be given at compile time for the offset limit that Match sets.
    // MULTILINE and DOTALL make ^ and $ work at line ends and let . cross them.
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE | PCRE2_DOTALL |
                       PCRE2_USE_OFFSET_LIMIT;
    if (!(request.options & kLxFindCaseSensitive)) options |= PCRE2_CASELESS;
    pcre2_compile_context_16* compileContext = pcre2_compile_context_create_16(nullptr);
    // With ANYCRLF, a U+000D paragraph end counts as a line end for ^ and $.
    pcre2_set_newline_16(compileContext, PCRE2_NEWLINE_ANYCRLF);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code_16* code =
        pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(source.data()), source.size(), options,
                         &errorCode, &errorOffset, compileContext);
    pcre2_compile_context_free_16(compileContext);
    if (!code) {
        PCRE2_UCHAR16 message[256];
        // n is the message length without its terminator, or negative when no message could be
        // written; in that case only the prefix and the period are used.
        const int n = pcre2_get_error_message_16(errorCode, message, 256);
        CLxString text = Ascii("Invalid regular expression: ");
        if (n > 0) text.Append(reinterpret_cast<const char16_t*>(message), uint32_t(n));
        text.Append(Ascii("."));
        m_error = text;
        return kLxFindBadPattern;
    }
    uint32_t groups = 0;
    pcre2_pattern_info_16(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    // The code is freed here because no LxFindCompiled owns it yet.
    if (int32_t(groups) > kLxFindMaxGroups) {
        pcre2_code_free_16(code);
        m_error = Ascii("A regular expression may have at most ten groups.");
        return kLxFindBadPattern;
    }
    pcre2_jit_compile_16(code, PCRE2_JIT_COMPLETE);  // without JIT the interpreter runs it

    m_compiled = new LxFindCompiled;
    m_compiled->code = code;
    m_compiled->groups = int32_t(groups);
    m_compiled->matchData = pcre2_match_data_create_from_pattern_16(code, nullptr);
    m_compiled->context = pcre2_match_context_create_16(nullptr);
    // The limit caps the work of each pcre2_match call, so a heavily backtracking pattern ends as
    // kLxFindTooComplex instead of running on.
    pcre2_set_match_limit_16(m_compiled->context, kLxFindMatchLimit);

    // The replacement: \1 to \9 name groups (of a regular expression), other escapes stand for
    // characters, a final lone backslash for itself.
    const char16_t* replacement = request.replacement.Text();
    const uint32_t length = request.replacement.Length();
    Piece literal;
    for (uint32_t i = 0; i < length; ++i) {
        const char16_t unit = replacement[i];
        // A backslash that is the last unit also falls here and is kept literally.
        if (unit != u'\\' || i + 1 == length) {
            literal.text.push_back(unit);
            continue;
        }
        const char16_t next = replacement[++i];
        // Group references exist only for regular expressions; in a plain search "\1" gives "1".
        // "\0" is never a group. Example: "a\2b" gives the pieces "a", group 2 and "b".
        if ((request.options & kLxFindRegex) && next >= u'1' && next <= u'9') {
            if (!literal.text.empty()) m_pieces.push_back(std::move(literal));
            // The literal is reset after the move, because a moved-from string's contents are
            // unspecified.
            literal = Piece();
            m_pieces.push_back(Piece{next - u'0', std::u16string()});
            m_usesGroups = true;
        } else {
            literal.text.push_back(Unescaped(next));
        }
    }
    if (!literal.text.empty()) m_pieces.push_back(std::move(literal));
    return kLxOk;
}

LxStatus LxFindPattern::Match(const char16_t* text, int32_t length, int32_t from, int32_t lastStart,
                              int32_t* start, int32_t* end, bool anchored) {
    // Returns not found when nothing is prepared, when `from` is past the end, or when the start
    // window is empty.
    if (!m_compiled || from > length || lastStart < from) return kLxFindNotFound;
    // The offset limit makes PCRE2 give up on starts after lastStart, clipped to the text length.
    pcre2_set_offset_limit_16(m_compiled->context, PCRE2_SIZE(std::min(lastStart, length)));
    // Empty matches are refused, so a pattern such as "x*" cannot keep matching zero units at one
    // spot.
    uint32_t options = PCRE2_NOTEMPTY;
    if (anchored) options |= PCRE2_ANCHORED;
    const int rc =
        pcre2_match_16(m_compiled->code, reinterpret_cast<PCRE2_SPTR16>(text), PCRE2_SIZE(length),
                       PCRE2_SIZE(from), options, m_compiled->matchData, m_compiled->context);
    if (rc == PCRE2_ERROR_NOMATCH) return kLxFindNotFound;
    // Every resource limit is reported as too complex; any other negative code below gets the same
    // status with a general message.
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
        rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT) {
        m_error = Ascii(
            "The regular expression is too complex: the search stopped at its match limit and "
            "nothing was changed.");
        return kLxFindTooComplex;
    }
    if (rc < 0) {
        m_error = Ascii("The search failed.");
        return kLxFindTooComplex;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(m_compiled->matchData);
    *start = int32_t(ovector[0]);
    *end = int32_t(ovector[1]);
    return kLxOk;
}

// Reads the match data left by the last Match, so it must follow a successful Match on the same
// text.
void LxFindPattern::Expand(const char16_t* text, std::u16string& out) const {
    const PCRE2_SIZE* ovector =
        m_compiled ? pcre2_get_ovector_pointer_16(m_compiled->matchData) : nullptr;
    const uint32_t pairs = m_compiled ? pcre2_get_ovector_count_16(m_compiled->matchData) : 0;
    for (const Piece& piece : m_pieces) {
        if (piece.group == 0) {
            out += piece.text;
            continue;
        }
        // A group that did not take part in the match gives nothing.
        if (uint32_t(piece.group) >= pairs || piece.group > m_compiled->groups) continue;
        const PCRE2_SIZE from = ovector[2 * piece.group];
        const PCRE2_SIZE to = ovector[2 * piece.group + 1];
        // An unset group adds nothing, and neither does a reversed pair.
        if (from == PCRE2_UNSET || to == PCRE2_UNSET || to < from) continue;
        out.append(text + from, to - from);
    }
}
