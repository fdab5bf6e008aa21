/** @file CLxRewriteRule.cpp
 ** Compiling a rewrite rule and applying it to a buffer in one pass. **/
#include "CLxRewriteRule.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

struct CLxRewriteRule::Matcher {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;

    ~Matcher() {
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }
};

CLxRewriteRule::CLxRewriteRule(std::string_view pattern, std::string_view replacement)
    : m_pattern(PreprocessPattern(pattern)), m_replacement(replacement) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    auto matcher = std::make_unique<Matcher>();
    matcher->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(m_pattern.data()), m_pattern.size(),
                                  PCRE2_MULTILINE, &error, &errorOffset, nullptr);
    if (matcher->code == nullptr) {
        m_compileStatus = error;
        return;
    }
    pcre2_pattern_info(matcher->code, PCRE2_INFO_CAPTURECOUNT, &m_groupCount);
    matcher->data = pcre2_match_data_create_from_pattern(matcher->code, nullptr);
    matcher->context = pcre2_match_context_create(nullptr);
    if (matcher->data == nullptr || matcher->context == nullptr) {
        m_compileStatus = PCRE2_ERROR_NOMEMORY;
        return;
    }
    pcre2_set_match_limit(matcher->context, kMatchLimit);
    pcre2_set_depth_limit(matcher->context, kDepthLimit);
    pcre2_set_heap_limit(matcher->context, kHeapLimitKiB);
    // Without JIT (not built in, or the pattern too large for it) the interpreter matches the
    // same way, only slower.
    if (pcre2_jit_compile(matcher->code, PCRE2_JIT_COMPLETE) == 0) {
        matcher->jitStack = pcre2_jit_stack_create(32 * 1024, kJitStackMax, nullptr);
        if (matcher->jitStack != nullptr) {
            pcre2_jit_stack_assign(matcher->context, nullptr, matcher->jitStack);
        }
    }
    m_matcher = std::move(matcher);
    ParseReplacement();
}

CLxRewriteRule::~CLxRewriteRule() = default;

std::string CLxRewriteRule::PreprocessPattern(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '\\' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            const char control = next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : 0;
            if (control != 0) {
                out.push_back(control);
                i += 2;
                continue;
            }
        }
        out.push_back(pattern[i]);
        ++i;
    }
    return out;
}

// Splits the replacement into literal runs and group references once, so that each match only
// copies pieces. Group text is inserted as it stands: it is never scanned for escapes.
void CLxRewriteRule::ParseReplacement() {
    const std::string& r = m_replacement;
    auto addLiteral = [this](char c) {
        if (m_pieces.empty() || m_pieces.back().group != 0) {
            m_pieces.push_back({0, static_cast<uint32_t>(m_literals.size()), 0});
        }
        m_literals.push_back(c);
        ++m_pieces.back().length;
    };
    size_t i = 0;
    while (i < r.size()) {
        const char c = r[i];
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (c != '\\' || i + 1 == r.size()) {
            addLiteral(c);
            ++i;
            continue;
        }
        const char next = r[i + 1];
        if (next >= '1' && next <= '9') {
            const uint32_t group = static_cast<uint32_t>(next - '0');
            m_pieces.push_back({group, 0, 0});
            if (group > m_highestGroup) m_highestGroup = group;
        } else if (next == 'n') {
            addLiteral('\n');
        } else if (next == 'r') {
            addLiteral('\r');
        } else if (next == 't') {
            addLiteral('\t');
        } else {
            addLiteral(next);
        }
        i += 2;
    }
}

LxRuleResult CLxRewriteRule::Apply(std::string& text, size_t maxSize) {
    if (!m_matcher) return LxRuleResult::Inactive;
    // Checked up front: the first match would abandon the rule anyway, and without a match the
    // text stays as it is either way.
    if (m_highestGroup > m_groupCount) return LxRuleResult::MissingGroup;

    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    const size_t size = text.size();
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_matcher->data);
    std::string out;
    size_t copied = 0;  // bytes of `text` already accounted for in `out`
    size_t offset = 0;
    bool matched = false;
    while (offset <= size) {
        const int rc = pcre2_match(m_matcher->code, subject + offset, size - offset, 0, 0,
                                   m_matcher->data, m_matcher->context);
        if (rc == PCRE2_ERROR_NOMATCH) break;
        if (rc < 0) return LxRuleResult::MatchFailed;
        const size_t start = offset + ovector[0];
        const size_t end = offset + ovector[1];
        // \K inside a lookahead can report an end before the start; such a match is refused.
        if (end < start) return LxRuleResult::MatchFailed;
        if (!matched) {
            out.reserve(size + size / 8);
            matched = true;
        }
        out.append(text, copied, start - copied);
        for (const Piece& piece : m_pieces) {
            if (piece.group == 0) {
                out.append(m_literals, piece.offset, piece.length);
                continue;
            }
            // rc is 0 only when the ovector is too small, which match data sized from the
            // pattern rules out; a group beyond rc or unset did not take part and adds nothing.
            if (piece.group >= static_cast<uint32_t>(rc)) continue;
            const PCRE2_SIZE from = ovector[2 * piece.group];
            const PCRE2_SIZE to = ovector[2 * piece.group + 1];
            if (from == PCRE2_UNSET || to < from) continue;
            // Checked per piece: one replacement naming a long group many times is enough.
            if (out.size() + (to - from) > maxSize) return LxRuleResult::TooLarge;
            out.append(text, offset + from, to - from);
        }
        if (out.size() > maxSize) return LxRuleResult::TooLarge;
        copied = end;
        offset = end == start ? end + 1 : end;
    }
    if (!matched) return LxRuleResult::NoMatch;
    if (out.size() + (size - copied) > maxSize) return LxRuleResult::TooLarge;
    out.append(text, copied, size - copied);
    text.swap(out);
    return LxRuleResult::Rewritten;
}
