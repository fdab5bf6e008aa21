/** @file CLxRewriteRuleTest.cpp
 ** Tests of one rewrite rule: preprocessing, replacement expansion, matching and bad input. **/
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CLxRewriteRule.h"

namespace {

struct PreprocessCase {
    const char* name;
    std::string pattern;
    std::string expected;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const PreprocessCase& c, std::ostream* os) { *os << c.name; }

class PreprocessTest : public ::testing::TestWithParam<PreprocessCase> {};

TEST_P(PreprocessTest, RewritesControlEscapesOnly) {
    EXPECT_EQ(CLxRewriteRule::PreprocessPattern(GetParam().pattern), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PreprocessTest,
    ::testing::Values(PreprocessCase{"Plain", "abc", "abc"},
                      PreprocessCase{"ControlEscapes", "a\\nb\\rc\\td", "a\nb\rc\td"},
                      PreprocessCase{"OtherEscapeKept", "\\. \\?", "\\. \\?"},
                      // The second backslash is scanned again, so it escapes the n.
                      PreprocessCase{"BackslashThenLineFeed", "\\\\n", "\\\n"},
                      PreprocessCase{"BackslashRInClass", "\\\\[r]", "\\\\[r]"},
                      PreprocessCase{"ThreeBackslashes", "\\\\\\t", "\\\\\t"},
                      PreprocessCase{"TrailingBackslash", "ab\\", "ab\\"},
                      PreprocessCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.name; });

struct ApplyCase {
    const char* name;
    std::string pattern;
    std::string replacement;
    std::string input;
    std::string expected;
    LxRuleResult result;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ApplyTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyTest, RewritesAsExpected) {
    const ApplyCase& c = GetParam();
    CLxRewriteRule rule(c.pattern, c.replacement);
    std::string text = c.input;
    EXPECT_EQ(rule.Apply(text), c.result);
    EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Expansion, ApplyTest,
    ::testing::Values(
        ApplyCase{"Groups", "(a)(b)", "\\2\\1", "xaby", "xbay", LxRuleResult::Rewritten},
        ApplyCase{"RepeatedGroup", "(ab)", "\\1\\1", "ab", "abab", LxRuleResult::Rewritten},
        ApplyCase{"ControlEscapes", "x", "\\n\\r\\t", "axb", "a\n\r\tb", LxRuleResult::Rewritten},
        ApplyCase{"EscapedBackslash", "x", "\\\\a160", "axb", "a\\a160b", LxRuleResult::Rewritten},
        ApplyCase{"EscapedOther", "x", "\\?\\0", "x", "?0", LxRuleResult::Rewritten},
        ApplyCase{"TrailingBackslashKept", "x", "y\\", "x", "y\\", LxRuleResult::Rewritten},
        // Group text is inserted as it stands, never read as escapes.
        ApplyCase{"GroupTextNotRescanned", "(\\\\.)", "[\\1]", "a\\nb", "a[\\n]b",
                  LxRuleResult::Rewritten},
        ApplyCase{"UnsetGroupIsEmpty", "(a)|(b)", "<\\2>", "ab", "<><b>", LxRuleResult::Rewritten},
        ApplyCase{"EmptyReplacement", "\\\\k\\\\k", "", "a\\k\\kb", "ab", LxRuleResult::Rewritten},
        ApplyCase{"GroupBeyondPattern", "(a)(b)", "\\3", "abab", "abab",
                  LxRuleResult::MissingGroup},
        ApplyCase{"GroupBeyondPatternWithoutMatch", "(a)", "\\2", "zzz", "zzz",
                  LxRuleResult::MissingGroup},
        ApplyCase{"EscapedDigitIsNoGroup", "(a)", "\\\\2", "a", "\\2", LxRuleResult::Rewritten}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Matching, ApplyTest,
    ::testing::Values(
        ApplyCase{"NoMatch", "q", "z", "abc", "abc", LxRuleResult::NoMatch},
        ApplyCase{"EmptyInput", "a", "b", "", "", LxRuleResult::NoMatch},
        // Replacements come from the text before the rule: the output is never searched again.
        ApplyCase{"NoRescanOfOutput", "a", "aa", "aaa", "aaaaaa", LxRuleResult::Rewritten},
        ApplyCase{"NoRescanAcrossJoin", "ab", "b", "aabb", "abb", LxRuleResult::Rewritten},
        // An empty match keeps the byte at its place and the search moves on by one.
        ApplyCase{"EmptyMatchesAdvance", "x*", "-", "ab", "-a-b-", LxRuleResult::Rewritten},
        ApplyCase{"EmptyMatchAfterMatch", "x*", "-", "xa", "--a-", LxRuleResult::Rewritten},
        ApplyCase{"EmptyMatchOnEmptyInput", "^", "S", "", "S", LxRuleResult::Rewritten},
        // ^ and $ match at line feeds.
        ApplyCase{"LineStart", "^b", "B", "ab\nb", "ab\nB", LxRuleResult::Rewritten},
        ApplyCase{"LineEnd", "a$", "A", "ab\na\n", "ab\nA\n", LxRuleResult::Rewritten},
        // Each search is a subject of its own, so ^ also matches where the last match ended.
        ApplyCase{"CaretAtSearchOffset", "^a", "x", "aab", "xxb", LxRuleResult::Rewritten},
        ApplyCase{"PreprocessedLineFeed", "a\\nb", "+", "a\nb", "+", LxRuleResult::Rewritten},
        ApplyCase{"MatchAfterNul", "b", "c", std::string("a\0b\0b", 5), std::string("a\0c\0c", 5),
                  LxRuleResult::Rewritten},
        ApplyCase{"NulInPattern", "\\x00", "0", std::string("a\0b", 3), "a0b",
                  LxRuleResult::Rewritten},
        ApplyCase{"HighBytes", "\\xff+", "\xe9", "a\xff\xff\x80", "a\xe9\x80",
                  LxRuleResult::Rewritten}),
    [](const auto& info) { return info.param.name; });

TEST(RewriteRuleTest, PatternThatDoesNotCompileIsInactive) {
    for (const char* pattern : {"(", "a{2,1}", "[z-a]", "\\"}) {
        CLxRewriteRule rule(pattern, "x");
        EXPECT_FALSE(rule.IsActive()) << pattern;
        EXPECT_NE(rule.CompileStatus(), 0) << pattern;
        std::string text = "a(b[\\";
        EXPECT_EQ(rule.Apply(text), LxRuleResult::Inactive) << pattern;
        EXPECT_EQ(text, "a(b[\\") << pattern;
    }
}

TEST(RewriteRuleTest, KeepsPreprocessedPatternAndGroupCount) {
    CLxRewriteRule rule("(\\\\[ciruoB])\\n(x)", "\\1");
    EXPECT_TRUE(rule.IsActive());
    EXPECT_EQ(rule.Pattern(), "(\\\\[ciruoB])\n(x)");
    EXPECT_EQ(rule.Replacement(), "\\1");
    EXPECT_EQ(rule.GroupCount(), 2u);
}

// A caller's rule may backtrack exponentially: the match limit makes it fail, leaving the text.
TEST(RewriteRuleTest, CatastrophicBacktrackingFailsTheRule) {
    CLxRewriteRule rule("(a|aa)+(b|c)", "x");
    std::string text = "ab" + std::string(60, 'a');
    const std::string before = text;
    EXPECT_EQ(rule.Apply(text), LxRuleResult::MatchFailed);
    EXPECT_EQ(text, before);
}

// The pattern cannot raise the limits it is matched with.
TEST(RewriteRuleTest, PatternCannotRaiseMatchLimit) {
    CLxRewriteRule rule("(*LIMIT_MATCH=4000000000)(a|aa)+(b|c)", "x");
    ASSERT_TRUE(rule.IsActive());
    std::string text(60, 'a');
    EXPECT_EQ(rule.Apply(text), LxRuleResult::MatchFailed);
    EXPECT_EQ(text, std::string(60, 'a'));
}

// Deeply nested group repeats over a long run either finish or fail within the limits; they
// never crash and never leave a half-rewritten text.
TEST(RewriteRuleTest, DeepRepeatOverLongRunIsBounded) {
    CLxRewriteRule rule("(?:(a)|b)*c", "x");
    std::string text(2 * 1024 * 1024, 'a');
    text += 'c';
    const LxRuleResult result = rule.Apply(text);
    if (result == LxRuleResult::Rewritten) {
        EXPECT_EQ(text, "x");
    } else {
        EXPECT_EQ(result, LxRuleResult::MatchFailed);
        EXPECT_EQ(text.size(), 2u * 1024 * 1024 + 1);
    }
}

// An empty pattern matches before every byte and at the end, so its replacement multiplies the
// text; the caller's size bound stops it and leaves the text as it was.
TEST(RewriteRuleTest, OutputPastTheSizeBoundIsRefused) {
    const std::string grown = "xyzaxyzbxyzcxyz";
    for (size_t maxSize : {grown.size() - 1, size_t{4}, size_t{0}}) {
        CLxRewriteRule rule("", "xyz");
        std::string text = "abc";
        EXPECT_EQ(rule.Apply(text, maxSize), LxRuleResult::TooLarge) << maxSize;
        EXPECT_EQ(text, "abc");
    }
    CLxRewriteRule rule("", "xyz");
    std::string text = "abc";
    EXPECT_EQ(rule.Apply(text, grown.size()), LxRuleResult::Rewritten);
    EXPECT_EQ(text, grown);
    // The bound also counts the text after the last match.
    CLxRewriteRule first("a", "");
    text = "abcdef";
    EXPECT_EQ(first.Apply(text, 4), LxRuleResult::TooLarge);
    EXPECT_EQ(first.Apply(text, 5), LxRuleResult::Rewritten);
    EXPECT_EQ(text, "bcdef");
}

TEST(RewriteRuleTest, RewritesMegabyteLine) {
    std::string text;
    for (int i = 0; i < 500000; ++i) text += "ab . . . ";
    CLxRewriteRule rule(" \\. \\. \\. ", "\\\\a160.\\\\a160.\\\\a160. ");
    ASSERT_EQ(rule.Apply(text), LxRuleResult::Rewritten);
    std::string expected;
    for (int i = 0; i < 500000; ++i) expected += "ab\\a160.\\a160.\\a160. ";
    EXPECT_EQ(text, expected);
}

}  // namespace
