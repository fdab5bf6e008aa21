/** @file TextPrepassTest.cpp
 ** Character mapping, tabs, character codes, the notes split and line numbers of log places. **/
#include <gtest/gtest.h>

#include "CompilerTestSupport.h"
#include "LineMap.h"
#include "TextPrepass.h"

namespace {

// One table row holds the OML source fed to the compiler, the text the built book must hold and
// the exact warnings in the order they are logged; name only labels failures.
struct PrepassCase {
    const char* name;
    std::string input;
    std::string text;  // the book's text after the pre-passes
    std::vector<std::string> warnings;
};

// These warning texts are compared whole against the log, so any change to the wording in the
// compiler must be made here too.
const char* kNonAscii = "Non-ASCII characters in file; attempting to map them";
const char* kEuro = "The Euro symbol may not be on all Ovrel OS devices";
const char* kTabs = "Tab characters are being mapped to four spaces.";

}  // namespace

TEST(TextPrepass, CompiledTextAfterThePrePasses) {
    // Tabs become four spaces each, wherever they stand ("a\tb\tc" gives "a    b    c"). A code
    // \aNNN needs the backslash, the a and three digits, so "x\\a06" with only four bytes left
    // stays as written. \a300 keeps its low 8 bits: 300 - 256 = 44, a comma. The Euro warning
    // repeats for each Euro byte, but the non-ASCII warning comes once. Codes are decoded after
    // tabs are expanded, so a tab made by \a009 stays a tab.
    const PrepassCase cases[] = {
        {"line ends", "a\r\nb\rc\nd\r", "a\nb\nc\nd\n", {}},
        {"low control bytes dropped", std::string("a\x01\x08") + '\0' + "b\x0b", "ab\x0b", {}},
        {"tabs", "a\tb\tc", "a    b    c", {kTabs}},
        {"latin-1 kept", "caf\xe9 na\xefve", "caf\xe9 na\xefve", {kNonAscii}},
        {"euro each time", "\x80 and \x80", "\x80 and \x80", {kNonAscii, kEuro, kEuro}},
        {"unmappable",
         "suit \x8d here",
         "suit \x8d here",
         {kNonAscii, "Unmappable character in string \"suit \x8d here\""}},
        {"character code", "x\\a065yyyy", "xAyyyy", {}},
        {"code kept to 8 bits", "x\\a300yyyy", "x,yyyy", {}},
        {"doubled backslash stays text", "\\\\a065 ok", "\\\\a065 ok", {}},
        {"code in the last five bytes", "xx\\a066", "xxB", {}},
        {"code in the last four bytes", "x\\a06", "x\\a06", {}},
        {"code makes a tab that stays", "a\\a009bbbb", "a\tbbbb", {}},
        {"notes split after line ends",
         "Body\r\n\r\n<footnote id=\"a\">\r\nnote\r\n</footnote>\r\n",
         "Body",
         {}},
        {"notes split without line end", "Body<sidebar id=\"s\">x</sidebar>", "Body", {}},
        {"earlier marker wins",
         "B\n<sidebar id=\"s\">x</sidebar>\n<footnote id=\"f\">y</footnote>",
         "B",
         {}},
        {"footnote before sidebar",
         "B\n<footnote id=\"f\">y</footnote><sidebar id=\"s\">",
         "B",
         {}},
        {"marker must be complete", "a <sidebar id=x>", "a <sidebar id=x>", {}},
    };
    // Each row compiles into a fresh CompileRun, so no log or book carries over from the row
    // before.
    for (const PrepassCase& c : cases) {
        CompileRun run;
        CompileOml(c.input, run);
        ASSERT_TRUE(run.written) << c.name;
        EXPECT_EQ(run.book.Text(), c.text) << c.name;
        EXPECT_EQ(run.log.Texts(LxLogLevel::Warning), c.warnings) << c.name;
    }
}

// The quoted context is the 40 bytes before the unmappable byte, the byte itself, then 38 bytes
// after it: 79 bytes cut from 50 b's, the byte and 60 a's.
TEST(TextPrepass, UnmappableContextStartsFortyBytesBefore) {
    const std::string before(50, 'b');
    const std::string after(60, 'a');
    CompileRun run;
    CompileOml(before + "\x99" + after, run);
    const std::vector<LogEntry> found = run.log.Find("Unmappable character");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "Unmappable character in string \"" + std::string(40, 'b') + "\x99" +
                                 std::string(38, 'a') + "\"");
}

// Both inputs hold forty lines, each closed by \p, and the CRLF copy differs only in its line
// ends. Equal page positions therefore show that positions count bytes of the text after CRLF
// became LF.
TEST(TextPrepass, CrLfFileCompilesLikeLfFile) {
    std::string lf;
    for (int i = 0; i < 40; ++i) lf += "Line number " + std::to_string(i) + " of the book.\n\\p";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    CompileRun a;
    CompileRun b;
    CompileOml(lf, a);
    CompileOml(crlf, b);
    ASSERT_TRUE(a.written && b.written);
    EXPECT_EQ(a.book.Text(), b.book.Text());
    const auto pagesA = a.book->smallPages;
    const auto pagesB = b.book->smallPages;
    ASSERT_EQ(pagesA.size(), pagesB.size());
    for (size_t i = 0; i < pagesA.size(); ++i) EXPECT_EQ(pagesA[i].position, pagesB[i].position);
}

// Each input holds one \Z, which the compiler logs as an illegal control code. The expected line
// counts the line ends of the input file itself, so dropped bytes, expanded tabs, a line feed made
// by \a010 and a code written across a line end must not shift it. A line over 9,000 bytes long
// still reports its own line.
TEST(TextPrepass, LogPlacesAreLinesOfTheInputFile) {
    struct Case {
        const char* name;
        std::string input;
        uint32_t line;
    };
    const Case cases[] = {
        {"lf", "one\ntwo\n\\Z three", 3},
        {"crlf", "one\r\ntwo\r\n\\Z three", 3},
        {"lone cr", "one\rtwo\r\\Z three", 3},
        {"dropped bytes", "\x01\x02one\n\x03two\n\x04\\Z", 3},
        {"tabs before", "\t\tone\n\ttwo\t\n\t\\Z", 3},
        {"code makes a line feed", "x\\a010y\nmore text\n\\Z here", 3},
        {"code eats a line end", "x\\a\n65\nmore\n\\Z here", 4},
        {"late on a long line",
         std::string(10000, 'w') + "\nsecond\n" + std::string(9000, 'x') + " \\Z", 3},
    };
    for (const Case& c : cases) {
        CompileRun run;
        CompileOml(c.input, run);
        const std::vector<LogEntry> found = run.log.Find("Illegal control code");
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_EQ(found[0].file, run.inputPath) << c.name;
        EXPECT_EQ(found[0].line, c.line) << c.name;
    }
}

TEST(TextPrepass, WarningPlacesOfThePrePasses) {
    CompileRun run;
    CompileOml("plain\r\nsecond\r\nthe \x80 here\r\n\ttab\r\n", run);
    const std::vector<LogEntry> euro = run.log.Find("Euro");
    ASSERT_EQ(euro.size(), 1u);
    EXPECT_EQ(euro[0].line, 3u);
    const std::vector<LogEntry> tabs = run.log.Find("Tab characters");
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].line, 4u);
}

// Runs the three passes by hand in the compiler's order. Tabs expand before codes decode, which is
// why the tab after \a065 becomes four spaces behind the A.
TEST(TextPrepass, LineMapFollowsEveryPass) {
    LineMap lines;
    CompileLog log("f", lines);
    LogCapture capture;
    std::string input = "a\tb\r\n\\a065\t\n\tz\\a010q\nlast";
    std::vector<uint8_t> text(input.begin(), input.end());
    MapCharacters(text, lines, log);
    ExpandTabs(text, lines, log);
    DecodeCharacterCodes(text, lines);
    const std::string result(text.begin(), text.end());
    ASSERT_EQ(result, "a    b\nA    \n    z\nq\nlast");
    // Every byte of a line maps to that line of the file; the code-made line feed adds none.
    const uint32_t expected[] = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2,
                                 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4};
    ASSERT_EQ(result.size(), std::size(expected));
    // LineOf takes a byte offset in the final text; the 25 offsets split 7, 6, 8 and 4 over the
    // four lines of the file.
    for (size_t i = 0; i < result.size(); ++i) EXPECT_EQ(lines.LineOf(i), expected[i]) << i;
}
