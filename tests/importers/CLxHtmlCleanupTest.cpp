/** @file CLxHtmlCleanupTest.cpp
 ** Tests of the built-in rule sets, the hand-written passes and the HTML clean-up pipeline. **/
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CLxGenericImporter.h"
#include "CLxHtmlCleanup.h"
#include "LxBuiltinRuleSets.h"

namespace {

using RulePairs = std::vector<std::pair<std::string, std::string>>;

// A rule text built from its pairs, to compare with a stored one byte for byte.
std::string RuleText(const RulePairs& rules) {
    // Builds the stored form, each rule as "\rs=pattern\rr=replacement" plus a closing "\r"; for
    // example {{"a","b"}} gives "\rs=a\rr=b\r", and no rules give just "\r".
    std::string text;
    for (const auto& [pattern, replacement] : rules)
        text += "\rs=" + pattern + "\rr=" + replacement;
    return text + "\r";
}

// The stored string must match byte for byte and also parse into exactly as many rules, each
// active; failures number the rules from 1.
void ExpectStored(const char* stored, const RulePairs& rules) {
    EXPECT_EQ(std::string(stored), RuleText(rules));
    CLxGenericImporter importer(stored);
    ASSERT_EQ(importer.RuleCount(), rules.size());
    for (size_t i = 0; i < importer.RuleCount(); ++i) {
        EXPECT_TRUE(importer.Rule(i).IsActive()) << "rule " << i + 1;
    }
}

// The rule sets written out a second time, as escaped C strings, so that a dropped space or
// backslash in the stored raw strings shows up.
TEST(BuiltinRuleSetsTest, RuleSet1) {
    // In C source "\\\\k" is the regex text \\k, which matches a literal \k; the second rule's
    // replacement is a single space.
    ExpectStored(kLxHtmlRuleSet1, {{"\\\\k\\\\k", ""}, {"\\\\a160", " "}});
}

TEST(BuiltinRuleSetsTest, RuleSet2) {
    // The patterns anchored with ^ act only on a tag or link at the start of the subject; "\\1"
    // and "\\2" in the replacements are back-references.
    ExpectStored(kLxHtmlRuleSet2,
                 {
                     {"^(\\\\[ciruoB]) +", "\\1"},
                     {"^(\\\\[ciruoB]) *(\\\\q=\"[^\"]+\") +", "\\1\\2"},
                     {"^(\\\\q=\"[^\"]+\") +", "\\1"},
                     {" \\. \\. \\. \\?", "\\\\a160.\\\\a160.\\\\a160.\\\\a160\\?"},
                     {" \\. \\. \\. ", "\\\\a160.\\\\a160.\\\\a160. "},
                     {" \\. \\. \\.", "\\\\a160.\\\\a160.\\\\a160."},
                     {"\\. \\. \\. ", ".\\\\a160.\\\\a160.\\\\a160"},
                     {"\"[ ]*'", "\"\\\\a160'"},
                     {"'[ ]*\"", "'\\\\a160\""},
                     {"\\\\a147[ ]*\\\\a145", "\\\\a147\\\\a160\\\\a145"},
                     {"\\\\a146[ ]*\\\\a148", "\\\\a146\\\\a160\\\\a148"},
                     {"\\\\a151([a-zA-Z])", "\\\\a151 \\1"},
                     {"\\\\a151 \"", "\\\\a151\""},
                     {" \\\\a151", "\\\\a151"},
                 });
}

TEST(BuiltinRuleSetsTest, RuleSet3) {
    // These rules drop spaces before a closing tag, remove empty \c, \B and \i pairs, and join a
    // line holding only one to three tags onto the next line.
    ExpectStored(kLxHtmlRuleSet3,
                 {
                     {" +(\\\\[ciruoB])$", "\\1"},
                     {"^ *\\\\c *\\\\c *$", ""},
                     {"\\\\B([\\n ])\\\\B", "\\1"},
                     {"\\\\i([\\n ])\\\\i", "\\1"},
                     {"\\n *\\\\([ciruoB]) *\\\\([ciruoB]) *\\\\([ciruoB]) *\\n",
                      "\\n\\\\\\1\\\\\\2\\\\\\3"},
                     {"\\n *\\\\([ciruoB]) *\\\\([ciruoB]) *\\n", "\\n\\\\\\1\\\\\\2"},
                     {"\\n[ ]*\\\\([ciruoB])[ ]*\\n", "\\n\\\\\\1"},
                 });
}

// The class in rules 2 and 3 holds a raw line feed; the pattern ends with the escape \n.
TEST(BuiltinRuleSetsTest, RuleSet4) {
    // The [^\n] class needs some character before the tag, so a tag at the start of the text or
    // alone on its line is not moved (TagAtTextStartStays, TagAloneOnLineStays).
    ExpectStored(kLxHtmlRuleSet4, {
                                      {" +\"\\\\v", "\"\\\\v"},
                                      {"([^\n])\\\\c\\n", "\\1\\n\\\\c"},
                                      {"([^\n])\\\\[r]\\n", "\\1\\n\\\\r"},
                                  });
}

struct SetCase {
    const char* name;
    // A 1-based index into kSets in Rewrites, so only 1 to 4 are valid.
    int set;
    std::string input;
    std::string expected;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class RuleSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(RuleSetTest, Rewrites) {
    static const char* const kSets[] = {kLxHtmlRuleSet1, kLxHtmlRuleSet2, kLxHtmlRuleSet3,
                                        kLxHtmlRuleSet4};
    CLxGenericImporter importer(kSets[GetParam().set - 1]);
    std::string text = GetParam().input;
    // ApplyRules rewrites the string in place with every rule of the chosen set.
    importer.ApplyRules(text);
    EXPECT_EQ(text, GetParam().expected);
}

// Only \k\k with nothing between is removed, so small caps wrapped around text survive.
INSTANTIATE_TEST_SUITE_P(Set1, RuleSetTest,
                         ::testing::Values(SetCase{"PairedSmallCapsVanish", 1, "a\\k\\kb", "ab"},
                                           SetCase{"NonBreakingSpaceBecomesSpace", 1, "x\\a160y",
                                                   "x y"},
                                           SetCase{"LoneSmallCapsStay", 1, "\\kA\\k", "\\kA\\k"}),
                         [](const auto& info) { return info.param.name; });

// LeadingTagOnLaterLine shows that ^ also matches after a line feed, while TagInsideLineKeepsSpace
// shows that tags in mid-line keep their spaces. In EllipsisAfterFullStop, rule 7 replaces ". . .
// " with no trailing space, which is why "Next" is joined on.
INSTANTIATE_TEST_SUITE_P(
    Set2, RuleSetTest,
    ::testing::Values(
        SetCase{"SpacedEllipsisWithQuestion", 2, "Wait . . . ?",
                "Wait\\a160.\\a160.\\a160.\\a160?"},
        SetCase{"SpacesAfterLeadingTag", 2, "\\c   Title", "\\cTitle"},
        SetCase{"LeadingTagOnLaterLine", 2, "intro\n\\i  text", "intro\n\\itext"},
        SetCase{"LeadingTagThenLink", 2, "\\c  \\q=\"#x\"  Link", "\\c\\q=\"#x\"Link"},
        SetCase{"LeadingLink", 2, "\\q=\"#a\" text", "\\q=\"#a\"text"},
        // The search after a match is a subject of its own, so ^ matches there again.
        SetCase{"SecondLeadingTag", 2, "\\c \\i text", "\\c\\itext"},
        SetCase{"TagInsideLineKeepsSpace", 2, "a \\B b", "a \\B b"},
        SetCase{"SpacedEllipsisInside", 2, "so . . . and", "so\\a160.\\a160.\\a160. and"},
        SetCase{"SpacedEllipsisAtEnd", 2, "end . . .", "end\\a160.\\a160.\\a160."},
        SetCase{"EllipsisAfterFullStop", 2, "end. . . Next", "end.\\a160.\\a160.\\a160Next"},
        SetCase{"NestedQuotes", 2, "said \"  'no'  \"", "said \"\\a160'no'\\a160\""},
        SetCase{"NestedQuoteCodes", 2, "\\a147 \\a145x\\a146\\a148",
                "\\a147\\a160\\a145x\\a146\\a160\\a148"},
        SetCase{"DashBeforeLetter", 2, "word\\a151next", "word\\a151 next"},
        SetCase{"DashBeforeQuote", 2, "\\a151 \"x", "\\a151\"x"},
        SetCase{"SpaceBeforeDash", 2, "a \\a151b", "a\\a151 b"}),
    [](const auto& info) { return info.param.name; });

// OnlyEmptyCentre removes the whole text, while TagWithTextStays leaves a pair that encloses text
// alone.
INSTANTIATE_TEST_SUITE_P(
    Set3, RuleSetTest,
    ::testing::Values(SetCase{"EmptyCentreLine", 3, "a\n\\c \\c\nb", "a\n\nb"},
                      SetCase{"OnlyEmptyCentre", 3, "\\c \\c", ""},
                      SetCase{"EmptyBoldAroundSpace", 3, "x\\B \\By", "x y"},
                      SetCase{"EmptyItalicAroundLineFeed", 3, "x\\i\n\\iy", "x\ny"},
                      SetCase{"SpaceBeforeTrailingTag", 3, "Title \\c\nx", "Title\\c\nx"},
                      SetCase{"LoneTagJoinsNextLine", 3, "a\n\\c\nTitle", "a\n\\cTitle"},
                      SetCase{"TwoLoneTags", 3, "a\n\\c\\B\nT", "a\n\\c\\BT"},
                      SetCase{"ThreeLoneTags", 3, "a\n \\c \\i \\B \nT", "a\n\\c\\i\\BT"},
                      SetCase{"TagWithTextStays", 3, "a\n\\cT\\c\nb", "a\n\\cT\\c\nb"}),
    [](const auto& info) { return info.param.name; });

// Only \c and \r are moved; spaces before "\v are dropped.
INSTANTIATE_TEST_SUITE_P(
    Set4, RuleSetTest,
    ::testing::Values(SetCase{"CentreTagToNextLine", 4, "Title\\c\nNext", "Title\n\\cNext"},
                      SetCase{"RightTagToNextLine", 4, "Right\\r\nNext", "Right\n\\rNext"},
                      SetCase{"SpacesBeforeComment", 4, "text  \"\\v", "text\"\\v"},
                      SetCase{"TagAloneOnLineStays", 4, "a\n\\c\nb", "a\n\\c\nb"},
                      SetCase{"TagAtTextStartStays", 4, "\\c\nb", "\\c\nb"}),
    [](const auto& info) { return info.param.name; });

struct PassCase {
    const char* name;
    // Taking &CLxHtmlCleanup::CollapseSpaces as a plain function pointer requires each pass to be
    // a static member.
    void (*pass)(std::string&);
    std::string input;
    std::string expected;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class PassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassTest, Rewrites) {
    std::string text = GetParam().input;
    GetParam().pass(text);
    EXPECT_EQ(text, GetParam().expected);
}

// CollapseSpaces shortens only runs of spaces, and a line feed ends a run. The two line-feed
// passes remove one space on their side of each line feed ("  c" gives " c"), leaving the space at
// the text's start or end. CollapseBlankLines cuts three or more line feeds to two, and a carriage
// return ends a run.
INSTANTIATE_TEST_SUITE_P(
    Passes, PassTest,
    ::testing::Values(
        PassCase{"CollapseSpaces", &CLxHtmlCleanup::CollapseSpaces, "  a   b \n  c ", " a b \n c "},
        PassCase{"CollapseKeepsTabs", &CLxHtmlCleanup::CollapseSpaces, "a \t b", "a \t b"},
        PassCase{"OneSpaceAfterLineFeed", &CLxHtmlCleanup::RemoveSpaceAfterLineFeeds,
                 " a\n b\n  c\n", " a\nb\n c\n"},
        PassCase{"SpacesBeforeLineFeed", &CLxHtmlCleanup::RemoveSpacesBeforeLineFeeds,
                 "a \nb  \n \n ", "a\nb \n\n "},
        PassCase{"BlankLines", &CLxHtmlCleanup::CollapseBlankLines, "a\n\n\n\n\nb\n\nc\nd",
                 "a\n\nb\n\nc\nd"},
        PassCase{"BlankLinesAtEnd", &CLxHtmlCleanup::CollapseBlankLines, "a\n\n\n\n", "a\n\n"},
        PassCase{"BlankLinesAtStart", &CLxHtmlCleanup::CollapseBlankLines, "\n\n\nb", "\n\nb"},
        PassCase{"CarriageReturnsBreakRuns", &CLxHtmlCleanup::CollapseBlankLines, "\n\r\n\r\n",
                 "\n\r\n\r\n"}),
    [](const auto& info) { return info.param.name; });

struct PipelineCase {
    const char* name;
    std::string input;
    std::string expected;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const PipelineCase& c, std::ostream* os) { *os << c.name; }

class PipelineTest : public ::testing::TestWithParam<PipelineCase> {};

TEST_P(PipelineTest, CleansUp) {
    CMemBuffer buffer;
    // Append reports failure through its return value, so a failed copy stops the case before
    // cleanup.
    ASSERT_TRUE(
        buffer.Append(GetParam().input.data(), static_cast<uint32_t>(GetParam().input.size())));
    // Cleans the buffer in place and reports success.
    ASSERT_TRUE(LxCleanUpHtmlOml(buffer));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size()),
              GetParam().expected);
}

// Heading traced: spaces after the leading \c and before the trailing one go, the four line feeds
// become two, and the \c after "Title" moves to the next line, giving "\cTitle\n\c\nText".
// NulBytesDoNotStopIt runs 11 bytes down to 8: each run of spaces and the line-feed run shrink,
// while both NUL bytes are kept.
INSTANTIATE_TEST_SUITE_P(
    Pipeline, PipelineTest,
    ::testing::Values(PipelineCase{"Empty", "", ""},
                      PipelineCase{"ThreeLineFeedsBecomeTwo", "a\n\n\nb", "a\n\nb"},
                      PipelineCase{"ManyLineFeedsAtEnd", "a\n\n\n\n\n\n", "a\n\n"},
                      // Spaces on otherwise empty lines go first, so those lines count as blank.
                      PipelineCase{"BlankLinesWithSpaces", "a\n \n  \n\nb", "a\n\nb"},
                      PipelineCase{"SmallCapsAndNonBreakingSpace", "\\k\\kHello\\a160\\a160world",
                                   "Hello world"},
                      PipelineCase{"Heading", "\\c  Title \\c\n\n\n\nText . . . ?\n",
                                   "\\cTitle\n\\c\nText\\a160.\\a160.\\a160.\\a160?\n"},
                      PipelineCase{"NulBytesDoNotStopIt", std::string("a\0  b\0\n\n\n\nc", 11),
                                   std::string("a\0 b\0\n\nc", 8)}),
    [](const auto& info) { return info.param.name; });

// Every byte value but the space, the line feed and the backslash, which no rule touches alone.
TEST(PipelineBadInputTest, BinaryBytesPassThrough) {
    std::string binary;
    // Four rounds of 253 byte values, 1012 bytes in all, including NUL, carriage return, tab and
    // the high bytes.
    for (int round = 0; round < 4; ++round) {
        for (int b = 0; b < 256; ++b) {
            if (b != ' ' && b != '\n' && b != '\\') binary.push_back(static_cast<char>(b));
        }
    }
    CMemBuffer buffer;
    ASSERT_TRUE(buffer.Append(binary.data(), static_cast<uint32_t>(binary.size())));
    ASSERT_TRUE(LxCleanUpHtmlOml(buffer));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size()), binary);
}

// 300000 copies of a 13-byte unit, close to 4 MB with no line feed, each reduced to "ab ".
TEST(PipelineBadInputTest, MegabyteLine) {
    std::string line;
    std::string expected;
    for (int i = 0; i < 300000; ++i) {
        // \k\k vanishes and \a160 becomes a space, which merges with the two spaces after it into
        // one.
        line += "\\k\\kab\\a160  ";
        expected += "ab ";
    }
    CLxHtmlCleanup cleanup;
    // Run works on a std::string directly, without the buffer.
    cleanup.Run(line);
    EXPECT_EQ(line, expected);
}

}  // namespace
