/** @file ConvertCommandTest.cpp
 ** The convert command's parts: arguments, default output, OML composition and image names. **/
#include <gtest/gtest.h>

#include "CLxConverter.h"
#include "ConvertCommand.h"

namespace {

TEST(ConvertArgumentsTest, InputAndOutputAreParsed) {
    CliOptions options;
    std::string error;
    // The same options object is parsed into twice; the second parse must set both fields again
    // from its own arguments.
    ASSERT_TRUE(ParseCommandLine({"convert", "a.rtf", "-o", "b.oml"}, options, error)) << error;
    EXPECT_EQ(options.command, CliCommand::Convert);
    EXPECT_EQ(options.convert.input, "a.rtf");
    EXPECT_EQ(options.convert.output, "b.oml");
    // The "--output=" form, and "--" so that a name starting with a dash is read as the input.
    ASSERT_TRUE(ParseCommandLine({"convert", "--output=c.oml", "--", "-x.html"}, options, error));
    EXPECT_EQ(options.convert.input, "-x.html");
    EXPECT_EQ(options.convert.output, "c.oml");

    const struct {
        std::vector<std::string_view> args;
        const char* error;
    } bad[] = {
        {{"convert"}, "convert needs an input file"},
        {{"convert", "a.rtf", "b.rtf"}, "more than one input file"},
        {{"convert", "a.rtf", "-o"}, "option -o needs a value"},
        {{"convert", "a.rtf", "-o", ""}, "the output file name is empty"},
        {{"convert", "a.rtf", "--title", "T"}, "unknown option for convert: --title"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(ParseCommandLine(c.args, options, error)) << c.error;
        // Only a substring of the error is required, so text added around the message does not
        // break the check.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// DefaultOmlPath replaces the file name's last ending, in any case, with ".oml", and appends
// ".oml" when there is none; a dot in a folder name or at the very start of the name does not
// count as an ending.
TEST(ConvertArgumentsTest, DefaultOutputReplacesTheEnding) {
    const std::pair<const char*, const char*> cases[] = {
        {"story.rtf", "story.oml"}, {"dir/page.HTML", "dir/page.oml"},  {"notes", "notes.oml"},
        {"a.b/c", "a.b/c.oml"},     {"dir/.hidden", "dir/.hidden.oml"}, {"book.txt", "book.oml"},
    };
    for (const auto& [input, output] : cases) EXPECT_EQ(DefaultOmlPath(input), output) << input;
}

// LxRenameImageTags rewrites the quoted name after each \m= that appears in the rename list and
// keeps names not in it. A doubled backslash is plain text, so the m= after it is not a tag; an
// unclosed quote and a trailing lone backslash are left unchanged rather than read past.
TEST(ConvertImageNamesTest, ImageTagsFollowRenames) {
    const std::vector<std::pair<std::string, std::string>> renames = {{"a.gif", "a.png"},
                                                                      {"b.jpg", "b-2.png"}};
    const std::pair<const char*, const char*> cases[] = {
        {"x\\m=\"a.gif\"y", "x\\m=\"a.png\"y"},
        {"\\m=\"b.jpg\"\\m=\"c.jpg\"", "\\m=\"b-2.png\"\\m=\"c.jpg\""},
        {"\\\\m=\"a.gif\"", "\\\\m=\"a.gif\""},  // an escaped backslash, then text
        {"\\m=\"a.gif", "\\m=\"a.gif"},          // no closing quote
        {"\\B\\m=\"a.gif\"\\B", "\\B\\m=\"a.png\"\\B"},
        {"end\\", "end\\"},
    };
    for (const auto& [body, expected] : cases) {
        EXPECT_EQ(LxRenameImageTags(body, renames), expected) << body;
    }
}

}  // namespace
