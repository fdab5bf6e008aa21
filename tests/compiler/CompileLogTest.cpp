/** @file CompileLogTest.cpp
 ** What a compile attaches to its log entries: the line, the file as a whole, the header comment's
 ** line, and the mark on warnings the second layout pass repeats. **/
#include <gtest/gtest.h>

#include "CompilerTestSupport.h"

namespace {

// Keeps only warning-level entries, in log order.
std::vector<LogEntry> Warnings(const CompileRun& run) {
    std::vector<LogEntry> warnings;
    for (const LogEntry& e : run.log.Entries()) {
        if (e.level == LxLogLevel::Warning) warnings.push_back(e);
    }
    return warnings;
}

TEST(CompileLog, WarningsOfTheSecondPassAreMarkedWhenTheFirstSaidTheSame) {
    struct Expected {
        std::string text;
        uint32_t line;
        bool repeat;
    };
    struct Case {
        const char* name;
        std::string oml;
        std::vector<Expected> warnings;
    };
    const std::string alignment =
        "Should close alignment tag before switching to another, before \"\\rb\"";
    const std::string indent =
        "You specified an indent of 50%, which is before the current position of ";
    const std::string font = "This file does not end in the normal font!";
    const Case cases[] = {
        {"same text at the same line",
         "x\n\\ca\\rb",
         {{alignment, 2, false}, {alignment, 2, true}}},
        {"another text is no repeat",
         std::string(20, 'a') + "\\T=\"50%\"x",
         {{indent + "100 pixels", 1, false}, {indent + "120 pixels", 1, false}}},
        {"the file as a whole", "a\n\\bb", {{font, 0, false}, {font, 0, true}}},
        // Both from the first pass: each is a warning of its own.
        {"the same warning twice in one pass",
         "\\Q=\"a\"x\\Q=\"a\"y\\Q=\"a\"z",
         {{"Link \"a\" defined more than once", 1, false},
          {"Link \"a\" defined more than once", 1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRun run;
        CompileOml(c.oml, run);
        ASSERT_TRUE(run.written);
        const std::vector<LogEntry> warnings = Warnings(run);
        // The counts are compared first, so the loop below stays within both lists.
        ASSERT_EQ(warnings.size(), c.warnings.size());
        for (size_t i = 0; i < warnings.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(warnings[i].text, c.warnings[i].text);
            EXPECT_EQ(warnings[i].file, run.inputPath);
            EXPECT_EQ(warnings[i].line, c.warnings[i].line);
            EXPECT_EQ(warnings[i].repeat, c.warnings[i].repeat);
        }
    }
}

TEST(CompileLog, WarningsAboutTheBookInformationNameTheHeaderLine) {
    TempFolder dir;
    ASSERT_TRUE(dir.Made());
    ASSERT_TRUE(dir.Write("book.oml", "\n\n\\vTITLE=\"A: B\"\\vtext"));
    const std::string longTitle(30, 't');
    const std::string colons =
        "Colons are not currently permitted in the book title. Translating colons to hyphens.";
    const std::string shortened =
        "Book name is greater than 29 characters.  Truncating to "
        "\"ttttttttttttt...ttttttttttttt\".";
    struct Case {
        const char* name;
        std::string title;
        uint32_t infoLine;
        std::string warning;
        std::string file;  // empty: no place
    };
    const Case cases[] = {
        {"from the header comment", "A: B", 3, colons, dir.File("book.oml")},
        {"shortened name from the header comment", longTitle, 3, shortened, dir.File("book.oml")},
        {"from elsewhere", "A: B", 0, colons, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case, so Find sees only that case's warnings.
        LogCapture log;
        CompileOptions options;
        options.inputPath = dir.File("book.oml");
        options.outputPath = dir.File("book.hdb");
        options.info.title = c.title;
        options.infoLine = c.infoLine;
        ASSERT_TRUE(CompileBookFile(options).written);
        const std::vector<LogEntry> found = log.Find(c.warning);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].level, LxLogLevel::Warning);
        EXPECT_EQ(found[0].file, c.file);
        EXPECT_EQ(found[0].line, c.infoLine);
    }
}

}  // namespace
