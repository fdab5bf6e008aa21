/** @file CLxStyleSheetTest.cpp
 ** Tests of the CSS subset: reading rules, malformed style sheets and applying declarations. **/
#include <gtest/gtest.h>

#include <string>

#include "CLxStyleSheet.h"
#include "LxHtmlElements.h"

namespace {

// One parameter row: the style sheet text, the selector looked up in it, whether ApplySelector
// should report a rule, and the flags and page break that rule should leave.
struct SheetCase {
    const char* name;
    std::string css;
    std::string selector;
    bool found;
    uint32_t flags;  // after applying the selector's rule to 0
    bool pageBreak;
};

// The fixture adds nothing; each test reads its case through GetParam.
class StyleSheetRead : public testing::TestWithParam<SheetCase> {};

// Each case reads its sheet into a fresh CLxStyleSheet, so no rules carry over between cases.
TEST_P(StyleSheetRead, FindsRuleAndApplies) {
    const SheetCase& c = GetParam();
    CLxStyleSheet sheet;
    sheet.Read(c.css);
    uint32_t flags = 0;
    // A default Effect is the baseline, so pageBreak turns true only if the rule sets it.
    CLxStyleSheet::Effect effect;
    // Starting from zero flags, ApplySelector's return and the flags it leaves are both checked.
    EXPECT_EQ(sheet.ApplySelector(c.selector, flags, effect), c.found);
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(effect.pageBreak, c.pageBreak);
}

// The name lambda turns each case's name into the test's suffix, so names must be unique
// identifiers. For example, LaterDeclarationWins expects flags 0: the later justify leaves no
// alignment bit, not the earlier right bit. PageBreakLeft expects a break, while PageBreakAuto
// does not.
INSTANTIATE_TEST_SUITE_P(
    Css, StyleSheetRead,
    testing::Values(
        SheetCase{"Simple", ".a { font-style: italic; }", ".a", true, kLxHtmlItalic, false},
        SheetCase{"SelectorCaseIgnored", ".Note{font-weight:bold}", ".note", true, kLxHtmlBold,
                  false},
        SheetCase{"GroupedFirst", "h1, .b { text-align: center }", "h1", true, kLxHtmlCentred,
                  false},
        SheetCase{"GroupedSecond", "h1 ,.b { text-align: center }", ".b", true, kLxHtmlCentred,
                  false},
        SheetCase{"LaterBlockAddsToRule",
                  ".a { text-align: right }\n.a { font-variant: small-caps }", ".a", true,
                  kLxHtmlRight | kLxHtmlSmallCaps, false},
        SheetCase{"LaterDeclarationWins", ".a { text-align: right; text-align: justify }", ".a",
                  true, 0, false},
        SheetCase{"Oblique", ".a{font-style:oblique}", ".a", true, kLxHtmlItalic, false},
        SheetCase{"Important", ".a { font-weight: bold !important }", ".a", true, kLxHtmlBold,
                  false},
        SheetCase{"PageBreakLeft", ".a { page-break-before: left }", ".a", true, 0, true},
        SheetCase{"PageBreakAuto", ".a { page-break-before: auto }", ".a", true, 0, false},
        SheetCase{"OtherPropertiesIgnored", ".a { color: red; margin: 0 }", ".a", true, 0, false},
        SheetCase{"ValueEndsAtLineEnd", ".a { font-weight: bold\n font-style: italic }", ".a", true,
                  kLxHtmlBold | kLxHtmlItalic, false},
        SheetCase{"Comments", "/* .a { font-weight: bold } */ .b { /* x */ font-weight: bold }",
                  ".a", false, 0, false},
        SheetCase{"HtmlCommentMarkers", "<!--\n.a { font-weight: bold }\n-->", ".a", true,
                  kLxHtmlBold, false},
        SheetCase{"DescendantSelectorKeepsFirstWord", "div > p { font-weight: bold }", "div", true,
                  kLxHtmlBold, false},
        SheetCase{"AtRuleSkipped", "@media print { .a { font-weight: bold } } .b{}", ".a", false, 0,
                  false},
        SheetCase{"ImportSkipped", "@import url(x.css); .a{font-style:italic}", ".a", true,
                  kLxHtmlItalic, false},
        SheetCase{"BlockNeverCloses", ".a { font-style: italic", ".a", true, kLxHtmlItalic, false},
        SheetCase{"CommentNeverCloses", ".b{} /* .a { font-style: italic }", ".a", false, 0, false},
        SheetCase{"SelectorWithoutBlock", ".a", ".a", false, 0, false},
        SheetCase{"AtRuleNeverCloses", "@media screen { .a { x: y }", ".a", false, 0, false},
        SheetCase{"DeclarationWithoutColon", ".a { bold; font-style: italic }", ".a", true,
                  kLxHtmlItalic, false},
        SheetCase{"Empty", "", ".a", false, 0, false}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// Rules are kept keyed by selector in sorted order, whatever order the sheet lists them in.
TEST(StyleSheet, RulesAreSortedAndTokensCut) {
    CLxStyleSheet sheet;
    // The value after font-weight is 1000 characters long, far beyond the token limit.
    sheet.Read(".c{} .a{} .b{ font-weight: " + std::string(1000, 'x') + " }");
    ASSERT_EQ(sheet.Rules().size(), 3u);
    // begin and rbegin give the first and last keys, so ".a" and ".c" show the sort.
    EXPECT_EQ(sheet.Rules().begin()->second.selector, ".a");
    EXPECT_EQ(sheet.Rules().rbegin()->second.selector, ".c");
    const CLxStyleSheet::Rule& b = sheet.Rules().at(".b");
    ASSERT_EQ(b.values.size(), 1u);
    // The long value is kept but cut to exactly kMaxTokenLength characters.
    EXPECT_EQ(b.values[0].size(), CLxStyleSheet::kMaxTokenLength);
}

// ApplyInline is static and needs no sheet; it applies one declaration string straight to the
// flags.
TEST(StyleSheet, InlineDeclarationsChangeOnlyTheirBits) {
    // kLxHtmlInBody is not named by any declaration, so it must pass through unchanged.
    uint32_t flags = kLxHtmlBold | kLxHtmlCentred | kLxHtmlInBody;
    CLxStyleSheet::Effect effect;
    CLxStyleSheet::ApplyInline("font-weight: normal; text-align:right; font-style: italic", flags,
                               effect);
    // font-weight normal clears bold, and text-align right replaces centred rather than adding to
    // it.
    EXPECT_EQ(flags, kLxHtmlRight | kLxHtmlItalic | kLxHtmlInBody);
    EXPECT_FALSE(effect.pageBreak);
}

// A rule keeps what its declarations do together; applying it must give what applying its
// declarations one by one gives, from any starting flags, over blocks of the same selector.
TEST(StyleSheet, RuleEffectEqualsItsDeclarationsInOrder) {
    // The sheets repeat one selector across several blocks and mix overridden values, an unknown
    // value, unrelated properties and a grouped selector.
    const char* const sheets[] = {
        ".a{font-style:italic} .a{font-style:normal; font-weight:bold} .a{text-align:center}",
        ".a{text-align:right} .a{text-align:left} .a{font-variant:small-caps}",
        ".a{text-align:center; text-align:bogus} .a{font-weight:normal; font-style:oblique}",
        ".a{page-break-before:always} .a{font-weight:bold; font-weight:normal}",
        ".a{color:red} .a, .b {text-align:justify; font-style:normal}",
    };
    // Several starting flags already hold bits that the rules must clear or replace.
    const uint32_t starts[] = {0, kLxHtmlInBody, kLxHtmlItalic | kLxHtmlBold | kLxHtmlCentred,
                               kLxHtmlRight | kLxHtmlSmallCaps};
    for (const char* css : sheets) {
        CLxStyleSheet sheet;
        sheet.Read(css);
        // ".A" finds the rule for ".a" because selector lookup ignores case.
        const CLxStyleSheet::Rule* rule = sheet.Find(".A");
        ASSERT_NE(rule, nullptr) << css;
        for (uint32_t start : starts) {
            uint32_t compiled = start;
            CLxStyleSheet::Effect compiledEffect;
            // ApplySelector is the compiled path being checked.
            ASSERT_TRUE(sheet.ApplySelector(".a", compiled, compiledEffect));
            uint32_t stepwise = start;
            CLxStyleSheet::Effect stepwiseEffect;
            // Apply replays the stored names and values in order from the same start; its result
            // is the reference.
            CLxStyleSheet::Apply(rule->names, rule->values, stepwise, stepwiseEffect);
            // The message gives the sheet and the start flags, so a failure shows which
            // combination differs.
            EXPECT_EQ(compiled, stepwise) << css << " from " << start;
            EXPECT_EQ(compiledEffect.pageBreak, stepwiseEffect.pageBreak) << css;
        }
    }
}

}  // namespace
