/** @file LxFind.h
 ** Find and replace: the search request, its option bits and statuses, and the compiled
 ** pattern that searches a UTF-16 text with PCRE2. **/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CLxString.h"
#include "LxStatus.h"

// Option bits of a search request.
inline constexpr uint32_t kLxFindCaseSensitive = 0x04;
inline constexpr uint32_t kLxFindWholeWord = 0x08;
inline constexpr uint32_t kLxFindRegex = 0x10;

// Statuses of the searches (0 when something was found or done).
inline constexpr LxStatus kLxFindNotFound = 70;
inline constexpr LxStatus kLxFindBadPattern = 71;
// The pattern ran into the match limit (catastrophic backtracking); nothing was changed.
inline constexpr LxStatus kLxFindTooComplex = 72;
// Replace All would grow the text past kLxFindMaxTextLength; nothing was changed.
inline constexpr LxStatus kLxFindTooLarge = 73;

// Backward searches look for match starts in windows of this many code units.
inline constexpr int32_t kLxFindWindow = 2048;
// A Replace All whose result would be longer than this is refused (64 Mi code units, 128 MB).
inline constexpr int32_t kLxFindMaxTextLength = 1 << 26;
// The match limit given to PCRE2 for each window.
inline constexpr uint32_t kLxFindMatchLimit = 5000000;
// Groups a regular expression may have; \1 to \9 reach the first nine of them.
inline constexpr int32_t kLxFindMaxGroups = 10;

struct LxFindRequest {
    uint32_t options = 0;
    CLxString pattern;
    CLxString replacement;  // replace operations only
};

struct LxFindCompiled;

// A request's pattern compiled for UTF-16 text. Plain patterns are compiled as quoted regular
// expressions, so both kinds search the document's own code units (no conversion of the text)
// with the same case folding (Unicode's simple folding). Paragraph ends (U+000D) are what "\n"
// and "\r" of a pattern stand for.
class LxFindPattern {
public:
    LxFindPattern();
    ~LxFindPattern();
    LxFindPattern(const LxFindPattern&) = delete;
    LxFindPattern& operator=(const LxFindPattern&) = delete;

    // 0, kLxFindNotFound for an empty pattern, or kLxFindBadPattern with Error() saying why.
    LxStatus Prepare(const LxFindRequest& request);
    bool Prepared() const { return m_compiled != nullptr; }

    // The first match in text[0, length) starting in [from, lastStart], never empty: 0 with its
    // bounds, kLxFindNotFound, or kLxFindTooComplex. `anchored` asks for a match at `from`.
    LxStatus Match(const char16_t* text, int32_t length, int32_t from, int32_t lastStart,
                   int32_t* start, int32_t* end, bool anchored = false);

    // The replacement expanded for the last match of `text` (its groups for \1 to \9),
    // appended to `out`.
    void Expand(const char16_t* text, std::u16string& out) const;
    // Whether the replacement refers to groups; without, every match gets the same text.
    bool ReplacementUsesGroups() const { return m_usesGroups; }

    const CLxString& Error() const { return m_error; }

private:
    LxFindCompiled* m_compiled = nullptr;
    // The replacement as literal text and group references (group 0: literal text).
    struct Piece {
        int32_t group = 0;
        std::u16string text;
    };
    std::vector<Piece> m_pieces;
    bool m_usesGroups = false;
    CLxString m_error;
};

// The regular expression a request's pattern becomes: escapes resolved as the find rules say,
// plain text quoted. False (with `error`) for a plain pattern holding a lone surrogate.
bool LxFindPatternSource(const LxFindRequest& request, std::u16string& source, CLxString& error);
