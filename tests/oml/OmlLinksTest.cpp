/** @file OmlLinksTest.cpp
 ** Links mended for the compiler: refused tags moved out, long names shortened, dangling links. **/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OmlLinks.h"

namespace {

// Each case runs OmlMoveTagsOutOfLinks on `in` and expects `out`. An image, rule, heading,
// sidebar, book plate or escape inside a link is moved outside it. The link is closed and reopened
// with the same target around each run of text. For example, "one\w two" becomes two links on
// either side of the rule. A link left with no text is dropped. An unclosed link, or one inside a
// \v comment, is kept byte for byte.
TEST(OmlLinksTest, RefusedTagsLeaveTheLinkText) {
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"plain link unchanged", "a \\q=\"#x\"\\Bsee\\B\\q b", "a \\q=\"#x\"\\Bsee\\B\\q b"},
        {"image alone drops the link", "\\q=\"#x\"\\m=\"a.png\"\\q.", "\\m=\"a.png\"."},
        {"image then text", "\\q=\"#x\"\\m=\"a.png\" Home\\q.", "\\m=\"a.png\"\\q=\"#x\" Home\\q."},
        {"text, rule, text", "\\q=\"#x\"one\\w=\"100%\"two\\q",
         "\\q=\"#x\"one\\q\\w=\"100%\"\\q=\"#x\"two\\q"},
        {"heading inside a link", "\\q=\"#x\"\\X1\\BTitle\\B\\X1\r\n\\q",
         "\\X1\\B\\q=\"#x\"Title\\B\\q\\X1\r\n"},
        {"escapes are link text", "\\q=\"#x\"\\x\\a233t\\x\\q", "\\x\\q=\"#x\"\\a233t\\q\\x"},
        {"sidebar and book plate", "\\q=\"#x\"\\d\\Sd=\"s\"n\\Sd\\q",
         "\\d\\Sd=\"s\"\\q=\"#x\"n\\q\\Sd"},
        {"unclosed link left alone", "\\q=\"#x\"\\m=\"a.png\"", "\\q=\"#x\"\\m=\"a.png\""},
        {"comment is not read", "\\v\\q=\"#x\"\\m=\"a.png\"\\q\\v",
         "\\v\\q=\"#x\"\\m=\"a.png\"\\q\\v"},
    };
    for (const auto& c : cases) {
        // Tags every failure in this iteration with the case name, so a failing row can be told
        // apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OmlMoveTagsOutOfLinks(c.in), c.out);
    }
}

// Two anchors have 100- and 101-byte names that share a 100-byte prefix, and three links point at
// them, one spelt in capitals. After OmlFitLinkNames every name must fit kOmlMaxLinkName. An
// anchor and all its links must get one shortened name, with case ignored when matching. The two
// long names must stay distinct, and the short name must be untouched.
TEST(OmlLinksTest, LongNamesShortenedAlikeAndDistinct) {
    const std::string longA(100, 'a');
    const std::string longB = std::string(100, 'a') + "b";
    const std::string in = "\\Q=\"" + longA + "\"x\\Q=\"" + longB + "\"y\\q=\"#" + longA +
                           "\"to a\\q \\q=\"#" + std::string(100, 'A') + "\"to A\\q \\q=\"#" +
                           longB + "\"to b\\q \\Q=\"short\"";
    const std::string out = OmlFitLinkNames(in);
    std::vector<std::string> names;
    // Collects every quoted argument in order: anchor a, anchor b, link to a, link to A, link to
    // b, and the short anchor, which gives the indices used below.
    for (size_t at = out.find("=\""); at != std::string::npos; at = out.find("=\"", at + 1)) {
        size_t start = at + 2;
        // Link targets carry a leading '#', skipped here so link and anchor names compare
        // directly.
        if (out[start] == '#') ++start;
        names.push_back(out.substr(start, out.find('"', start) - start));
    }
    ASSERT_EQ(names.size(), 6u) << out;
    for (const std::string& name : names) EXPECT_LE(name.size(), kOmlMaxLinkName) << name;
    EXPECT_EQ(names[0], names[2]);  // anchor a and its link
    EXPECT_EQ(names[0], names[3]);  // the same name in capitals
    EXPECT_EQ(names[1], names[4]);
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(names[5], "short");
    // The text between the first anchor and the second must survive the renaming.
    EXPECT_NE(out.find("\"x\\Q"), std::string::npos);
    const std::string fits =
        "\\Q=\"" + std::string(80, 'c') + "\"\\q=\"#" + std::string(80, 'c') + "\"t\\q";
    // Names that already fit come back unchanged byte for byte.
    EXPECT_EQ(OmlFitLinkNames(fits), fits);
}

TEST(OmlLinksTest, LinksToUndefinedNamesBecomeText) {
    // Starts at 99 to show that the count is set, not added to.
    size_t count = 99;
    // "#here" matches the anchor "Here", so names match in any case. "#gone" and "#other.html"
    // have no anchor, so their tags go, their text and inner tags stay, and the count is 2.
    EXPECT_EQ(OmlUnlinkUndefined("\\Q=\"Here\"a \\q=\"#here\"in\\q \\q=\"#gone\"out\\q "
                                 "\\q=\"#other.html\"\\Bfile\\B\\q.",
                                 count),
              "\\Q=\"Here\"a \\q=\"#here\"in\\q out \\Bfile\\B.");
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(OmlUnlinkUndefined("\\Q=\"a\"\\q=\"#a\"x\\q", count), "\\Q=\"a\"\\q=\"#a\"x\\q");
    EXPECT_EQ(count, 0u);
}

}  // namespace
