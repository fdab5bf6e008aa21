/** @file CommandLineTest.cpp
 ** folian-book's argument parsing and its default output name. **/
#include <gtest/gtest.h>

#include <functional>

#include "CommandLine.h"

namespace {
// One row of the parse table: the words handed to ParseCommandLine, whether parsing must succeed
// and, on success, the command and input it must yield plus any further assertions.
struct ParseCase {
    const char* name;
    std::vector<std::string_view> args;
    // Expected return of ParseCommandLine; when false the test returns before looking at command,
    // input or check, so in failing rows those fields only document intent.
    bool ok;
    CliCommand command;
    // Compared only for Make and Dump rows, since each command keeps its input in its own
    // sub-struct; Convert rows leave it unchecked.
    std::string input;
    // Extra assertions on the parsed options, run only after success; null when the row needs
    // none.
    std::function<void(const CliOptions&)> check;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// The rows pin these parser rules: the command word comes first (OptionBeforeCommand fails), after
// it flags and the input may interleave, both "--flag value" and "--flag=value" are accepted, a
// repeated flag keeps its last value, and "--" ends option parsing so "-odd.oml" becomes the
// input. Thread counts must be whole numbers from 1 to 64, and only make takes them. An empty text
// field is kept as given, but an empty -o is refused. FieldConvertedToDeviceSet and the two rows
// after it expect text fields to be re-encoded from UTF-8, and parsing to fail when the bytes are
// not UTF-8 or cannot be re-encoded.
const ParseCase kParseCases[] = {
    {"NoArguments", {}, false, CliCommand::Help, "", nullptr},
    {"Help", {"--help"}, true, CliCommand::Help, "", nullptr},
    {"ShortHelp", {"-h"}, true, CliCommand::Help, "", nullptr},
    {"HelpCommand", {"help"}, true, CliCommand::Help, "", nullptr},
    {"MakeHelp", {"make", "--help"}, true, CliCommand::Help, "", nullptr},
    {"UnknownCommand", {"frobnicate", "b.oml"}, false, CliCommand::Help, "", nullptr},
    {"OptionBeforeCommand",
     {"--title", "T", "make", "b.oml"},
     false,
     CliCommand::Help,
     "",
     nullptr},
    {"MakeWithoutInput", {"make"}, false, CliCommand::Make, "", nullptr},
    {"Make",
     {"make", "b.oml"},
     true,
     CliCommand::Make,
     "b.oml",
     [](const CliOptions& o) {
         // Unset optionals, not empty strings, so "not given" stays distinct from "given empty" as
         // in EmptyFieldStillOverrides.
         EXPECT_FALSE(o.make.output);
         EXPECT_FALSE(o.make.title);
         EXPECT_FALSE(o.make.copyright);
     }},
    {"MakeWithOutput",
     {"make", "b.oml", "-o", "out/x.hdb"},
     true,
     CliCommand::Make,
     "b.oml",
     [](const CliOptions& o) { EXPECT_EQ(o.make.output.value_or(""), "out/x.hdb"); }},
    {"MakeEveryField",
     {"make", "-o", "x.hdb", "--title", "T", "--author=A", "b.oml", "--publisher", "P", "--eisbn",
      "E", "--copyright=C"},
     true,
     CliCommand::Make,
     "b.oml",
     [](const CliOptions& o) {
         // The fallbacks differ from every expected value, so a field left unset fails the
         // comparison instead of matching by accident.
         EXPECT_EQ(o.make.output.value_or(""), "x.hdb");
         EXPECT_EQ(o.make.title.value_or("-"), "T");
         EXPECT_EQ(o.make.author.value_or("-"), "A");
         EXPECT_EQ(o.make.publisher.value_or("-"), "P");
         EXPECT_EQ(o.make.eisbn.value_or("-"), "E");
         EXPECT_EQ(o.make.copyright.value_or("-"), "C");
     }},
    {"EmptyFieldStillOverrides",
     {"make", "b.oml", "--author", ""},
     true,
     CliCommand::Make,
     "b.oml",
     [](const CliOptions& o) { EXPECT_EQ(o.make.author.value_or("-"), ""); }},
    {"LastFlagWins",
     {"make", "b.oml", "--title", "One", "--title", "Two"},
     true,
     CliCommand::Make,
     "b.oml",
     [](const CliOptions& o) { EXPECT_EQ(o.make.title.value_or(""), "Two"); }},
    {"FieldConvertedToDeviceSet",
     {"make", "b.oml", "--title", "Caf\xC3\xA9 \xE2\x82\xAC"},
     true,
     CliCommand::Make,
     "b.oml",
     [](const CliOptions& o) { EXPECT_EQ(o.make.title.value_or(""), "Caf\xE9 \x80"); }},
    {"FieldOutsideDeviceSet",
     {"make", "b.oml", "--title", "\xE2\x98\x83"},
     false,
     CliCommand::Make,
     "b.oml",
     nullptr},
    {"FieldNotUtf8",
     {"make", "b.oml", "--author", "Caf\xE9"},
     false,
     CliCommand::Make,
     "b.oml",
     nullptr},
    {"MakeDefaultThreads",
     {"make", "b.oml"},
     true,
     CliCommand::Make,
     "b.oml",
     [](const CliOptions& o) { EXPECT_FALSE(o.make.threads); }},
    {"MakeThreads",
     {"make", "b.oml", "--threads", "3"},
     true,
     CliCommand::Make,
     "b.oml",
     [](const CliOptions& o) { EXPECT_EQ(o.make.threads.value_or(0), 3u); }},
    {"MakeOneThread",
     {"make", "--threads=1", "b.oml"},
     true,
     CliCommand::Make,
     "b.oml",
     [](const CliOptions& o) { EXPECT_EQ(o.make.threads.value_or(0), 1u); }},
    {"MakeMostThreads",
     {"make", "b.oml", "--threads", "64"},
     true,
     CliCommand::Make,
     "b.oml",
     [](const CliOptions& o) { EXPECT_EQ(o.make.threads.value_or(0), 64u); }},
    {"MakeNoThreads",
     {"make", "b.oml", "--threads", "0"},
     false,
     CliCommand::Make,
     "b.oml",
     nullptr},
    {"MakeTooManyThreads",
     {"make", "b.oml", "--threads", "65"},
     false,
     CliCommand::Make,
     "b.oml",
     nullptr},
    {"MakeThreadsNotANumber",
     {"make", "b.oml", "--threads", "2x"},
     false,
     CliCommand::Make,
     "b.oml",
     nullptr},
    {"MakeThreadsWithoutValue",
     {"make", "b.oml", "--threads"},
     false,
     CliCommand::Make,
     "b.oml",
     nullptr},
    {"ThreadsOnConvert",
     {"convert", "b.rtf", "--threads", "2"},
     false,
     CliCommand::Convert,
     "b.rtf",
     nullptr},
    {"FlagWithoutValue", {"make", "b.oml", "-o"}, false, CliCommand::Make, "b.oml", nullptr},
    {"TitleWithoutValue", {"make", "b.oml", "--title"}, false, CliCommand::Make, "b.oml", nullptr},
    {"EmptyOutput", {"make", "b.oml", "-o", ""}, false, CliCommand::Make, "b.oml", nullptr},
    {"UnknownMakeFlag", {"make", "b.oml", "--bogus"}, false, CliCommand::Make, "b.oml", nullptr},
    {"DumpFlagOnMake", {"make", "b.oml", "--text"}, false, CliCommand::Make, "b.oml", nullptr},
    {"TwoInputs", {"make", "a.oml", "b.oml"}, false, CliCommand::Make, "a.oml", nullptr},
    {"InputAfterDoubleDash",
     {"make", "--", "-odd.oml"},
     true,
     CliCommand::Make,
     "-odd.oml",
     nullptr},
    {"Dump",
     {"dump", "b.hdb"},
     true,
     CliCommand::Dump,
     "b.hdb",
     [](const CliOptions& o) {
         // Without flags, dump prints no text and no page table.
         EXPECT_FALSE(o.dump.text);
         EXPECT_EQ(o.dump.pages, PageTableChoice::None);
     }},
    {"DumpTextAndSmallPages",
     {"dump", "--text", "b.hdb", "--pages", "small"},
     true,
     CliCommand::Dump,
     "b.hdb",
     [](const CliOptions& o) {
         EXPECT_TRUE(o.dump.text);
         EXPECT_EQ(o.dump.pages, PageTableChoice::Small);
     }},
    {"DumpLargePages",
     {"dump", "b.hdb", "--pages=large"},
     true,
     CliCommand::Dump,
     "b.hdb",
     [](const CliOptions& o) { EXPECT_EQ(o.dump.pages, PageTableChoice::Large); }},
    {"DumpBadPageChoice",
     {"dump", "b.hdb", "--pages", "medium"},
     false,
     CliCommand::Dump,
     "b.hdb",
     nullptr},
    {"DumpWithoutInput", {"dump", "--text"}, false, CliCommand::Dump, "", nullptr},
    {"DumpExtractImages",
     {"dump", "b.hdb", "--extract-images", "pics"},
     true,
     CliCommand::Dump,
     "b.hdb",
     [](const CliOptions& o) { EXPECT_EQ(o.dump.extractImages, "pics"); }},
    {"DumpExtractImagesWithoutFolder",
     {"dump", "b.hdb", "--extract-images"},
     false,
     CliCommand::Dump,
     "b.hdb",
     nullptr},
    {"DumpExtractImagesEmptyFolder",
     {"dump", "b.hdb", "--extract-images="},
     false,
     CliCommand::Dump,
     "b.hdb",
     nullptr},
    {"MakeFlagOnDump", {"dump", "b.hdb", "-o", "x"}, false, CliCommand::Dump, "b.hdb", nullptr},
};

// Value-parameterised fixture: each element of kParseCases becomes its own test instance.
class CommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineTest, Parses) {
    const ParseCase& c = GetParam();
    CliOptions options;
    std::string error;
    bool ok = ParseCommandLine(c.args, options, error);
    // ASSERT stops the case on a mismatch and prints the parser's message, so a wrong acceptance
    // or rejection is reported once and explained.
    ASSERT_EQ(ok, c.ok) << error;
    // The error text must be filled exactly when parsing fails; options and error start fresh in
    // every case, so nothing is left over from another row.
    EXPECT_EQ(error.empty(), ok);
    // Only successful parses have options worth comparing.
    if (!ok) return;
    EXPECT_EQ(options.command, c.command);
    if (c.command == CliCommand::Make) {
        EXPECT_EQ(options.make.input, c.input);
    }
    if (c.command == CliCommand::Dump) {
        EXPECT_EQ(options.dump.input, c.input);
    }
    if (c.check) c.check(options);
}

// gtest names each instance after the row's name field, so those names must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// DefaultBookPath replaces a final ".oml" or ".txt", in any letter case, with ".hdb" and otherwise
// appends ".hdb". Only the file name's last ending counts: "dir.oml/book" and "book.oml.bak" are
// appended to, and "xoml" has no dot. A "book.hdb" input becomes "book.hdb.hdb", so the default
// output never names the input file itself.
TEST(DefaultBookPathTest, ReplacesOmlAndTxtEndingsAndAppendsOtherwise) {
    const std::pair<const char*, const char*> cases[] = {
        {"book.oml", "book.hdb"},
        {"book.OML", "book.hdb"},
        {"Book.Txt", "Book.hdb"},
        {"a/b/book.txt", "a/b/book.hdb"},
        {"book.rtf", "book.rtf.hdb"},
        {"book", "book.hdb"},
        {"book.oml.bak", "book.oml.bak.hdb"},
        {"dir.oml/book", "dir.oml/book.hdb"},
        {"xoml", "xoml.hdb"},
        {".oml", ".hdb"},
        {"book.hdb", "book.hdb.hdb"},
    };
    for (const auto& [input, expected] : cases) {
        // Streaming the input names the failing entry among the loop's cases.
        EXPECT_EQ(DefaultBookPath(input), expected) << input;
    }
}
}  // namespace
