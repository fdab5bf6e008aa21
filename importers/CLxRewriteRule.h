/** @file CLxRewriteRule.h
 ** One rewrite rule: a compiled pattern and the replacement it puts in place of each match. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How applying a rule to a buffer ended. Only `Rewritten` changes the buffer.
enum class LxRuleResult {
    Rewritten,     // at least one match, the buffer was rebuilt
    NoMatch,       // nothing matched
    Inactive,      // the pattern did not compile
    MissingGroup,  // the replacement names a group the pattern does not have
    MatchFailed,   // the matcher gave up (match, depth or heap limit, bad subject)
    TooLarge,      // the rewritten text would pass the size the caller allows
};

// Patterns are PCRE2 expressions with ^ and $ matching at line feeds. Each search runs through
// the native API with match, depth and heap limits and a bounded JIT stack, so a pattern that
// backtracks badly fails its rule instead of hanging the caller.
class CLxRewriteRule {
public:
    static constexpr uint32_t kMatchLimit = 1000000;
    static constexpr uint32_t kDepthLimit = 100000;
    static constexpr uint32_t kHeapLimitKiB = 64 * 1024;
    static constexpr size_t kJitStackMax = 8 * 1024 * 1024;

    // `pattern` as written in the rule text; it is preprocessed, then compiled.
    CLxRewriteRule(std::string_view pattern, std::string_view replacement);
    ~CLxRewriteRule();
    CLxRewriteRule(const CLxRewriteRule&) = delete;
    CLxRewriteRule& operator=(const CLxRewriteRule&) = delete;

    // `\n`, `\r` and `\t` become LF, CR and TAB; any other backslash stays, and the character
    // after it is scanned again, so `\\n` is a backslash followed by a line feed.
    static std::string PreprocessPattern(std::string_view pattern);

    const std::string& Pattern() const { return m_pattern; }
    const std::string& Replacement() const { return m_replacement; }
    bool IsActive() const { return m_matcher != nullptr; }
    // 0 when the pattern compiled, otherwise PCRE2's (negative or positive) error code.
    int CompileStatus() const { return m_compileStatus; }
    uint32_t GroupCount() const { return m_groupCount; }

    // Replaces every match in `text`, searching the rest of the text from the end of the last
    // match as a subject of its own; after an empty match the search moves on one byte. All
    // replacements are built from the text as it was before this rule. Unless the result is
    // `Rewritten`, `text` is left exactly as it was. A rule whose output would grow past
    // `maxSize` bytes (an empty pattern with a long replacement multiplies the text) stops as
    // soon as it passes it and gives `TooLarge`.
    LxRuleResult Apply(std::string& text, size_t maxSize = SIZE_MAX);

private:
    // A piece of the replacement: literal bytes, or the text of a capture group.
    struct Piece {
        uint32_t group;  // 0 for literal bytes
        uint32_t offset;
        uint32_t length;
    };
    // The compiled expression with its match data, limits and JIT stack.
    struct Matcher;

    void ParseReplacement();

    std::string m_pattern;
    std::string m_replacement;
    std::string m_literals;
    std::vector<Piece> m_pieces;
    uint32_t m_groupCount = 0;
    uint32_t m_highestGroup = 0;
    int m_compileStatus = 0;
    std::unique_ptr<Matcher> m_matcher;
};
