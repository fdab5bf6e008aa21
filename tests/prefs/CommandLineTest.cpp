/** @file CommandLineTest.cpp
 ** The files named on the command line: the program's arguments and one command-line text. **/
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "CLxCommandLine.h"
#include "TempFolder.h"

namespace {

using Paths = std::vector<std::string>;

// Runs the test inside a fresh folder holding "book.oml", "my notes.txt", "Caf\u00e9.oml" and
// the folder "pics", and goes back to the old working folder afterwards.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.Made());
        // canonical resolves any link in the temporary path, so the expected paths built from
        // m_root are spelled exactly as the fully resolved paths the code returns.
        m_root = std::filesystem::canonical(m_folder.Path()).string();
        m_previous = std::filesystem::current_path();
        // The third name is the UTF-8 bytes of an accented name.
        for (const char* name : {"book.oml", "my notes.txt", "Caf\xc3\xa9.oml"}) {
            ASSERT_TRUE(TempFolder::WriteAt(m_root + "/" + name, "x"));
        }
        std::filesystem::create_directory(m_root + "/pics");
        // The working folder is process-wide, so relative arguments resolve against the test
        // folder. TearDown must put it back before the next test.
        std::filesystem::current_path(m_root);
    }
    void TearDown() override { std::filesystem::current_path(m_previous); }

    static Paths FromArguments(std::vector<const char*> arguments) {
        // The program name goes first; the "none" case shows that it never becomes a path.
        arguments.insert(arguments.begin(), "folian");
        return CLxCommandLine(static_cast<int>(arguments.size()), arguments.data()).Paths();
    }

    TempFolder m_folder;
    std::string m_root;
    std::filesystem::path m_previous;
};

// Existing files and folders become full resolved paths, with dots folded and a trailing slash
// dropped. A name that doesn't exist ("nothing", "missing dir/../new.oml") is returned exactly as
// given.
TEST_F(CommandLineTest, EachProgramArgumentIsOnePath) {
    struct Case {
        const char* label;
        std::vector<const char*> arguments;
        Paths paths;
    };
    const std::string& r = m_root;
    const std::string full = r + "/book.oml";
    const Case cases[] = {
        {"none", {}, {}},
        {"a file here", {"book.oml"}, {r + "/book.oml"}},
        {"a name with a space stays one path", {"my notes.txt"}, {r + "/my notes.txt"}},
        {"dots are folded", {"./pics/../book.oml"}, {r + "/book.oml"}},
        {"a full path", {full.c_str()}, {full}},
        {"a folder", {"pics/"}, {r + "/pics"}},
        {"a name with an accent", {"Caf\xc3\xa9.oml"},
         {r + "/Caf\xc3\xa9.oml"}},
        {"a missing file is kept as given", {"missing dir/../new.oml"}, {"missing dir/../new.oml"}},
        {"empty arguments are skipped", {"", "book.oml", ""}, {r + "/book.oml"}},
        {"in order", {"my notes.txt", "nothing", "book.oml"},
         {r + "/my notes.txt", "nothing", r + "/book.oml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.paths, FromArguments(c.arguments));
    }
}

TEST_F(CommandLineTest, ArgumentsKeepCharactersOutsideTheDeviceSet) {
    // The second argument is UTF-8 bytes for a character outside the device's narrow set. It must
    // arrive as the single UTF-16 unit the expected text holds.
    const char* arguments[] = {"folian", "\xe2\x98\x83.oml"};
    const CLxCommandLine line(2, arguments);
    ASSERT_EQ(1u, line.Count());
    EXPECT_EQ(std::u16string(u"\u2603.oml"), std::u16string(line.At(0).Text(), line.At(0).Length()));
}

// If the text holds at least one pair of quotes, only the quoted parts count and they are kept
// unresolved. Otherwise the text is split at runs of spaces and each piece is resolved like a
// program argument.
TEST_F(CommandLineTest, ACommandLineTextIsCutAtQuotesOrElseAtSpaces) {
    struct Case {
        const char* label;
        std::string text;
        Paths paths;
    };
    const std::string& r = m_root;
    const Case cases[] = {
        {"empty", "", {}},
        {"only spaces", "   ", {}},
        {"two quoted paths, one with a space", "\"/books/my book.oml\" \"/books/b.oml\"",
         {"/books/my book.oml", "/books/b.oml"}},
        {"text outside the quotes is ignored", "folian.exe \"a b\" -x \"c\" tail", {"a b", "c"}},
        {"quoted paths are not resolved", "\"book.oml\"", {"book.oml"}},
        {"an unpaired quote opens nothing", "\"a\" \"b", {"a"}},
        {"an empty pair", "\"\"", {""}},
        {"spaces split", "book.oml missing.oml", {r + "/book.oml", "missing.oml"}},
        {"runs of spaces", "  book.oml   pics  ", {r + "/book.oml", r + "/pics"}},
        {"a name with a space splits without quotes", "my notes.txt", {"my", "notes.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.paths, CLxCommandLine(c.text).Paths());
    }
}

}  // namespace
