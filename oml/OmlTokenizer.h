/** @file OmlTokenizer.h
 ** A restartable tokenizer of OML text: text runs, line ends and tags with their offsets. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "OmlTag.h"

// Who reads: the two tag sets differ (OmlPlace::kEditor).
enum class OmlDialect : uint8_t { Editor, Compiler };

enum class OmlTokenKind : uint8_t {
    Text,     // bytes up to the next backslash or line end
    LineEnd,  // CR LF, a lone CR or a lone LF
    Tag,      // a tag of the table; its level and argument may still be malformed
    Unknown,  // a backslash and letters that name no tag
    Partial,  // the text ends inside the tag
};

// `="value"` after an argument tag, with the outcomes the readers tell apart.
enum class OmlArgumentStatus : uint8_t {
    None,          // the tag takes no argument
    Ok,            // a value of at least one byte
    Empty,         // =""
    NoEquals,      // no "=" after the tag
    NoOpenQuote,   // "=" but no '"' after it
    Unterminated,  // no closing quote in the rest of the text
};

struct OmlArgument {
    OmlArgumentStatus status = OmlArgumentStatus::None;
    size_t valueStart = 0;
    size_t valueEnd = 0;  // the closing quote, or the end of the text when unterminated
    size_t end = 0;  // where reading goes on: after the closing quote, or past the bytes a
                     // malformed argument shows (the tag, "=", '="' or '=""')

    // The form `="` is there; the value may be empty or run to the end of the text.
    bool Opened() const {
        return status == OmlArgumentStatus::Ok || status == OmlArgumentStatus::Empty ||
               status == OmlArgumentStatus::Unterminated;
    }
};

struct OmlToken {
    OmlTokenKind kind = OmlTokenKind::Text;
    // Tag: the tag. Partial: the tag when its letters are complete and only its digits are
    // missing (\a, \U, \X, \C), else None. Unknown: None.
    OmlTag tag = OmlTag::None;
    size_t start = 0;
    size_t lettersEnd = 0;  // past the backslash, the letters and the level digit if any
    size_t end = 0;         // past the whole token, its argument included
    bool levelOk = false;   // \X and \C: the character after the letter is 0 to 4
    uint8_t level = 0;
    // Read for every tag whose form has one, the closing forms of \q, \Sd and \Fn too: only
    // the reader knows whether the tag opens or closes. `end` includes it.
    OmlArgument argument;
};

// Tokens are read one at a time at any offset: a reader that goes back (the compiler's layout
// returns to the start of a line) restarts there and gets the same tokens. The tokenizer holds
// no state between tokens; toggles and spans are the reader's.
class OmlTokenizer {
public:
    OmlTokenizer(std::span<const uint8_t> text, OmlDialect dialect)
        : m_text(text), m_dialect(dialect) {}
    OmlTokenizer(std::string_view text, OmlDialect dialect)
        : m_text(reinterpret_cast<const uint8_t*>(text.data()), text.size()), m_dialect(dialect) {}

    size_t Size() const { return m_text.size(); }

    // The token that starts at `pos` (below Size()).
    OmlToken Read(size_t pos) const;

    // The argument `="value"` that would start at `at`.
    OmlArgument ReadArgument(size_t at) const;

private:
    OmlToken ReadTag(size_t pos) const;
    uint8_t At(size_t i) const { return i < m_text.size() ? m_text[i] : 0; }
    bool Has(size_t i) const { return i < m_text.size(); }

    std::span<const uint8_t> m_text;
    OmlDialect m_dialect;
};
