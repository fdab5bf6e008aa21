/** @file ChapterTest.cpp
 ** Chapter titles and table-of-contents entries: collection, mapping, checks and page moves. **/
#include <gtest/gtest.h>

#include <filesystem>

#include "ChapterRecList.h"
#include "ChapterUnicodeMap.h"
#include "CompilerTestSupport.h"

namespace {

using Named = HdbNamedRecord;

// The last error text of every failed compile in these tests, so a case that breaks the build also
// expects this after its own error.
const char* kPaginationFailed =
    "Errors occurred while paginating the book. No output file generated.";

// Builds the indent that a level puts in front of a title: four spaces per level, as the expected
// names show (\X1 gives 4, \C2 gives 8, \X4 gives 16).
std::string Spaces(size_t n) { return std::string(n, ' '); }

// The mapping warning for the \U at `at` of `oml`.
std::string Mapping(const std::string& oml, size_t at) {
    // The quoted part is up to 20 characters of `oml` starting at `at`, and substr stops at the
    // end of the text. For example, Mapping(kLodz, 3) quotes from the first \U onward.
    return "Unicode characters currently aren't allowed in chapter or index specifications! "
           "Mapping them. Begins with \"" +
           oml.substr(at, 20) + "\"";
}

// A level 0 title with three \U codes. The first (at index 3) and third (at 16) are mapped; 00F3
// (at 9) has no entry. The expected name is "Ldz".
const std::string kLodz = "\\X0\\U0141\\U00F3d\\U017A\\X0";
// A level 1 \C entry whose two private-use codes begin at indexes 5 and 11, just after the
// 5-character `\C1="`. They map to 'A' and 'a', giving "    Aab".
const std::string kPrivate = "\\C1=\"\\UE000\\UE01Ab\"";

// One input text with the chapter records (position, name) and the warning texts it must produce,
// in their exact order.
struct TitleCase {
    const char* name;
    std::string oml;
    std::vector<Named> chapters;
    std::vector<std::string> warnings;
};

// The expected positions are byte offsets in the text. For \x and \X it is the offset of the
// opening tag, for example 11 for "\X1One" after "\X0Zero\X0 ". For \C it is the offset just after
// `="`, for example 5 at the start and 10 after "text ". A run of line ends gives one space, while
// the one right after \x gives none. The length warning quotes 40 characters, level spaces
// included. Past 80 characters, a \C entry's tags, \U codes and line ends up to its quote raise
// nothing beyond the length warning.
TEST(Chapters, TitlesAreCollectedIntoChapterRecords) {
    const std::string a100(100, 'a');
    const TitleCase cases[] = {
        {"\\x title", "\\xTitle\\x text", {{0, "Title"}}, {}},
        {"levels indent by four spaces",
         "\\X0Zero\\X0 \\X1One\\X1 \\X4Four\\X4",
         {{0, "Zero"}, {11, Spaces(4) + "One"}, {21, Spaces(16) + "Four"}},
         {}},
        {"tags and their arguments are skipped",
         "\\X0\\T=\"5%\"A\\iB\\i\\Q=\"n\"C\\w=\"5%\"D\\q=\"#n\"E\\qF\\Sp2\\SpG\\-H\\X0",
         {{0, "ABCDEF2GH"}},
         {}},
        {"line ends become one space", "\\x\nOne\n\nTwo\r\n\\x", {{0, "One Two "}}, {}},
        // A Latin-1 letter has no entry in the map: it is dropped.
        {"letters with diacritics become their base letter",
         kLodz,
         {{0, "Ldz"}},
         {Mapping(kLodz, 3), Mapping(kLodz, 9), "Don't know how to map unicode character 00F3",
          Mapping(kLodz, 16)}},
        {"long title is cut to 80",
         "\\x" + a100 + "\\x",
         {{0, std::string(80, 'a')}},
         {"Chapter name is > 80 characters; mismatched chapter markers? Begins with \"" +
          std::string(40, 'a') + "\""}},
        {"level spaces count towards the 80",
         "\\X2" + a100 + "\\X2",
         {{0, Spaces(8) + std::string(72, 'a')}},
         {"Chapter name is > 80 characters; mismatched chapter markers? Begins with \"" +
          Spaces(8) + std::string(32, 'a') + "\""}},
        {"unclosed title at the end of the text",
         "\\X1Open to the end",
         {{0, "    Open to the end"}},
         {}},
        {"a NUL byte cannot be part of a title", "\\xA\\a000B\\x", {{0, "AB"}}, {}},
        {"\\C entry", "text \\C2=\"Entry\"more", {{10, Spaces(8) + "Entry"}}, {}},
        {"\\C keeps a doubled backslash", "\\C0=\"a\\\\b\"", {{5, "a\\b"}}, {}},
        {"\\C maps \\U", kPrivate, {{5, "    Aab"}}, {Mapping(kPrivate, 5), Mapping(kPrivate, 11)}},
        {"\\C title of 81 characters",
         "\\C0=\"" + std::string(81, 'c') + "\"after",
         {{5, std::string(80, 'c')}},
         {"Chapter name is > 80 characters; mismatched chapter markers? Begins with \"" +
          std::string(40, 'c') + "\""}},
        {"\\C title past 80 characters skips the rest up to its quote",
         "\\C0=\"" + std::string(81, 'a') + "\\i\\U2603\nx\"a",
         {{5, std::string(80, 'a')}},
         {"Chapter name is > 80 characters; mismatched chapter markers? Begins with \"" +
          std::string(40, 'a') + "\""}},
        {"entries keep the order of the text",
         "\\C0=\"B\"\\xA\\x\\C0=\"C\"",
         {{5, "B"}, {7, "A"}, {17, "C"}},
         {}},
    };
    // Every case must produce a written book. On failure, the first error text is shown to explain
    // why.
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRun run;
        CompileOml(c.oml, run);
        ASSERT_TRUE(run.written) << run.log.Texts(LxLogLevel::Error).front();
        EXPECT_EQ(run.book->chapters, c.chapters);
        // The warnings are compared as a whole list in order, so an extra, missing or reordered
        // warning fails the case.
        EXPECT_EQ(run.log.Texts(LxLogLevel::Warning), c.warnings);
    }
}

// The \U code stands at index 83 (2 + 81) after \x and at 84 after the 3-character \X1. Level 1
// leaves room for 76 letters after its four spaces, and the quote holds 4 spaces plus 36 letters.
TEST(Chapters, EveryUnicodeCharacterOfALongTitleIsMapped) {
    // The \U characters stand beyond the 80 characters a title keeps: each still counts, and
    // is reported before the title's length.
    const std::string a81(81, 'a');
    const std::string longName =
        "Chapter name is > 80 characters; mismatched chapter markers? Begins with \"" +
        std::string(40, 'a') + "\"";
    const std::string mapped = "\\x" + a81 + "\\U0100\\x";
    const std::string unknown = "\\x" + a81 + "\\U2603\\x";
    const std::string level = "\\X1" + a81 + "\\U0100\\X1";
    const TitleCase cases[] = {
        {"\\x title, mapped character",
         mapped,
         {{0, std::string(80, 'a')}},
         {Mapping(mapped, 83), longName}},
        {"\\x title, character without a mapping",
         unknown,
         {{0, std::string(80, 'a')}},
         {Mapping(unknown, 83), "Don't know how to map unicode character 2603", longName}},
        {"\\X title",
         level,
         {{0, Spaces(4) + std::string(76, 'a')}},
         {Mapping(level, 84),
          "Chapter name is > 80 characters; mismatched chapter markers? Begins with \"" +
              Spaces(4) + std::string(36, 'a') + "\""}},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRun run;
        CompileOml(c.oml, run);
        ASSERT_TRUE(run.written) << run.log.Texts(LxLogLevel::Error).front();
        EXPECT_EQ(run.book->chapters, c.chapters);
        EXPECT_EQ(run.log.Texts(LxLogLevel::Warning), c.warnings);
    }
}

// `line` is the 1-based line the error is reported on. For a mismatched close this is the line of
// the closing tag, not of the opening one.
struct ErrorCase {
    const char* name;
    std::string oml;
    std::string error;
    uint32_t line;
};

TEST(Chapters, BadTitlesAreErrorsWithTheirLine) {
    const ErrorCase cases[] = {
        {"closing level differs", "text\n\\X2Two\n\\X3 after",
         "\"\\X2\" does not match closing \\X", 3},
        {"\\X without a level", "a\n\\X5Sub",
         "Chapter syntax is \\Xn (0 <= n <= 4); you have \"\\X5Sub\"", 2},
        {"\\C without a level", "\\Cx=\"t\"",
         "Chapter syntax is \\Cn (0 <= n <= 4); you have \"\\Cx=\"t\"\"", 1},
        {"\\C without a quote", "\n\\C1 t",
         "Chapter syntax is \\Cx=\"chapter title\"; you have \"\\C1 t\"", 2},
        {"return in \\C", "\\C1=\"a\nb\"",
         "Returns are not permitted in \\C definitions.  See '\\C1=\"a\nb\"'.", 1},
        {"tag in \\C", "\n\n\\C1=\"a\\ib\"", "Tags are not allowed inside \\C definitions!", 3},
        {"malformed \\U in \\C", "\\C1=\"\\U00e9\"", "Tags are not allowed inside \\C definitions!",
         1},
        {"index item", "\\Iword\\I", "Illegal control code starting at \"\\Iword\\I\"", 1},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRun run;
        CompileOml(c.oml, run);
        EXPECT_FALSE(run.written);
        // Find matches entries that contain the text. The exact-text check below makes sure the
        // one match is this error and not a longer message.
        const std::vector<LogEntry> found = run.log.Find(c.error);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].level, LxLogLevel::Error);
        EXPECT_EQ(found[0].text, c.error);
        EXPECT_EQ(found[0].file, run.inputPath);
        EXPECT_EQ(found[0].line, c.line);
        // The pagination failure comes after the case's own error, as the last error of the run.
        EXPECT_EQ(run.log.Texts(LxLogLevel::Error).back(), kPaginationFailed);
    }
}

// Only the mismatch and the pagination failure are logged. Reaching the end of the text gives no
// further error about an unclosed title.
TEST(Chapters, AMismatchedTitleIsCollectedUpToTheOtherLevel) {
    CompileRun run;
    CompileOml("\\X2Two\\X3 after", run);
    EXPECT_EQ(run.log.Texts(LxLogLevel::Error),
              (std::vector<std::string>{"\"\\X2\" does not match closing \\X", kPaginationFailed}));
}

TEST(Chapters, LongEntrySpanningTextRecordsIsAnError) {
    // The tag starts well before the end of the first record's 8192 bytes and its title runs
    // over that end; the cut cannot move it whole into the next record.
    std::string title;
    // Forty 8-character pieces give a 320-character title.
    for (int i = 0; i < 40; ++i) title += "ttttttt ";
    std::string oml;
    while (oml.size() < 8000) oml += "word ";
    // The loop stops at exactly 8000 bytes, so the tag starts at 8000. Its title ends past 8325,
    // beyond the 8192-byte record.
    oml += "\\C0=\"" + title + "\" end";
    CompileRun run;
    CompileOml(oml, run);
    EXPECT_FALSE(run.written);
    EXPECT_EQ(run.log
                  .Find("Chapter tag spans text records -- reduce chapter to 80 characters. \"" +
                        title.substr(0, 80) + "\"")
                  .size(),
              1u);
    // The length warning is still logged next to the spanning error.
    EXPECT_EQ(run.log.Find("Chapter name is > 80 characters").size(), 1u);

    // The same entry inside one record is only cut.
    CompileRun inside;
    CompileOml("\\C0=\"" + title + "\" end", inside);
    EXPECT_TRUE(inside.written);
    EXPECT_EQ(inside.book->chapters, (std::vector<Named>{{5, title.substr(0, 80)}}));
}

// Thirteen lines of 11 pixels fill a page; the fourteenth starts the next one.
std::string FullPage() {
    // The 13 lines are 65 bytes, so the next page starts at offset 65.
    std::string page;
    for (int i = 0; i < 13; ++i) page += "line\n";
    return page;
}

TEST(Chapters, EntryOfALineThatMovesToTheNextPageIsOnThatPage) {
    const std::string page = FullPage();
    // Offset of the first byte after the full page, where the second page starts.
    const uint32_t at = static_cast<uint32_t>(page.size());
    struct Case {
        const char* name;
        std::string oml;
        std::vector<Named> chapters;
    };
    const Case cases[] = {
        {"\\X title", page + "\\X1Moved\\X1 text", {{at, "    Moved"}}},
        {"\\C entry", page + "\\C0=\"Moved\"text", {{at + 5, "Moved"}}},
        {"title after text on the line", page + "ab \\X0Moved\\X0", {{at + 3, "Moved"}}},
        // The title does not fit on its line: the layout goes back to the break before it.
        {"title that wraps",
         std::string(25, 'a') + " \\X0Wrapped title\\X0",
         {{26, "Wrapped title"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRun run;
        CompileOml(c.oml, run);
        ASSERT_TRUE(run.written);
        EXPECT_EQ(run.book->chapters, c.chapters);
        const std::vector<HdbPageEntry> pages = run.book->smallPages;
        // Only cases that begin with the full page are checked for two pages. The wrapping case is
        // shorter and has no page move.
        if (c.oml.rfind(page, 0) == 0) {
            ASSERT_EQ(pages.size(), 2u);
            EXPECT_EQ(pages[1].position, at);
        }
    }
}

// Each \x title starts a page at its tag's offset: 11 after "Some text.\n" and 28 after
// "\xChapter\x\nBody\n". Together with the first page that gives three.
TEST(Chapters, ChapterTitleStartsANewPage) {
    CompileRun run;
    CompileOml("Some text.\n\\xChapter\\x\nBody\n\\xNext\\x", run);
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.book->chapters, (std::vector<Named>{{11, "Chapter"}, {28, "Next"}}));
    const std::vector<HdbPageEntry> pages = run.book->smallPages;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].position, 11u);
    EXPECT_EQ(pages[2].position, 28u);
}

TEST(Chapters, OnlyTheFirstHundredMappingWarningsAreShown) {
    std::string oml;
    // Each entry has one mapped code (0100) and one unknown code (4E00), so it yields two mapping
    // warnings plus one unknown-character warning.
    for (int i = 0; i < 150; ++i) oml += "\\C0=\"\\U0100\\U4E00\"\n";
    CompileRun run;
    CompileOml(oml, run);
    ASSERT_TRUE(run.written);
    // Two per entry: the 100 shown come from the first 50 entries; each unknown one says so.
    EXPECT_EQ(run.log.Find("Unicode characters currently aren't allowed").size(), 100u);
    // The unknown-character warnings stop with the capped ones, so only the first 50 entries
    // report 4E00. A single notice tells of the cap.
    EXPECT_EQ(run.log.Find("Don't know how to map unicode character 4E00").size(), 50u);
    EXPECT_EQ(run.log.Find("Showing only the first 100 mapping warnings.").size(), 1u);
    EXPECT_EQ(run.book->chapters.size(), 150u);
    // Mapping goes on after the warnings stop: the last entry still has 0100 as 'A', with 4E00
    // dropped.
    EXPECT_EQ(run.book->chapters[149].name, "A");
}

TEST(Chapters, ThousandsOfChaptersAreWritten) {
    std::string oml;
    for (int i = 0; i < 5000; ++i) oml += "\\X1C" + std::to_string(i) + "\\X1 text\n";
    CompileRun run;
    CompileOml(oml, run);
    ASSERT_TRUE(run.written);
    const std::vector<Named> chapters = run.book->chapters;
    ASSERT_EQ(chapters.size(), 5000u);
    EXPECT_EQ(chapters[4999].name, "    C4999");
    // Positions must rise strictly from each record to the next.
    for (size_t i = 1; i < chapters.size(); ++i) {
        ASSERT_LT(chapters[i - 1].position, chapters[i].position);
    }
}

TEST(Chapters, MoreRecordsThanTheContainerAllowsFailWithTheCountError) {
    TempFolder dir;
    std::string oml;
    // 66000 short \C entries, each a record of its own.
    for (int i = 0; i < 66000; ++i) oml += "\\C0=\"c\"";
    dir.Write("many.oml", oml);
    LogCapture log;
    // CompileFile is called directly, with a LogCapture, so the log is read without CompileOml.
    const bool written = CompileFile(dir.File("many.oml"), dir.File("many.hdb")).written;
    EXPECT_FALSE(written);
    const std::vector<std::string> errors = log.Texts(LxLogLevel::Error);
    // The count error is the only error here. There is no pagination-failed text after it, unlike
    // the title errors.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Too many records (", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(" of them) for a .hdb file!"), std::string::npos);
    // A failed write leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("many.hdb")));
}

// Each input must either fail with at least one error, or be written with "Done." as the last log
// entry, a book that loads back, and names no longer than kHdbMaxName.
TEST(Chapters, BadInputNeverCrashes) {
    std::vector<std::pair<std::string, std::string>> inputs = {
        {"lone \\x", "\\x"},
        {"lone \\X", "\\X1"},
        {"\\X at the end", "text\\X"},
        {"\\C cut off", "\\C1=\""},
        {"\\C cut after a backslash", "\\C1=\"\\"},
        {"\\C cut in \\U", "\\C1=\"\\U01"},
        {"title cut in a tag", "\\xab\\"},
        {"title cut in \\U", "\\xab\\U01"},
        {"title cut in an argument", "\\xab\\Q=\"x"},
        {"unclosed titles", "\\X1a\\X2b\\X3c\\xd"},
        {"crossed kinds", "\\xA\\X1B\\xC\\X1"},
        {"huge title", "\\x" + std::string(200000, 'h')},
        {"huge \\C", "\\C0=\"" + std::string(200000, 'h')},
        {"title of tags", "\\x" + std::string(20000, '\\')},
        {"many openings",
         [] {
             std::string s;
             for (int i = 0; i < 3000; ++i) s += "\\X1\n";
             return s;
         }()},
    };
    std::string binary = "\\x";
    for (int round = 0; round < 20; ++round) {
        // Since 13 is odd, c * 13 mod 256 takes every byte value once per round. Each of the 20
        // rounds therefore holds all 256 bytes, including NUL, backslash, quote and line ends.
        for (int c = 0; c < 256; ++c) binary += static_cast<char>((c * 13 + round) & 0xFF);
    }
    inputs.push_back({"binary title", binary});
    // The same 5120 bytes after a \C opener with no closing quote.
    inputs.push_back({"binary \\C", "\\C0=\"" + binary.substr(2)});
    for (const auto& [name, oml] : inputs) {
        SCOPED_TRACE(name);
        CompileRun run;
        CompileOml(oml, run);
        if (!run.written) {
            EXPECT_GT(run.log.Count(LxLogLevel::Error), 0u);
        } else {
            EXPECT_EQ(run.log.Entries().back().text, "Done.");
            // Every chapter record is read back whole.
            EXPECT_TRUE(run.book.Loaded());
            for (const Named& chapter : run.book->chapters) {
                EXPECT_LE(chapter.name.size(), kHdbMaxName);
            }
        }
    }
}

TEST(ChapterRecList, DropsEntriesFromAPositionAndRepeatsWhenFinished) {
    ChapterRecList list;
    list.Add(5, "A");
    list.Add(5, "A");
    list.Add(5, "B");
    list.Add(9, "B");
    list.Add(12, std::string(90, 'x'));
    // Add keeps duplicates for now: the fifth entry is the 90-character one, already cut to 80.
    EXPECT_EQ(list.Entries()[4].title.size(), 80u);
    // Removes every entry at position 9 or later, so only the three at position 5 stay.
    list.DropFrom(9);
    ASSERT_EQ(list.Count(), 3u);
    list.Add(9, "B");
    list.Add(9, "B");
    // Finish keeps the first of entries equal in both position and title. "B" at 5 and "B" at 9
    // both stay, since their positions differ.
    list.Finish();
    std::vector<std::pair<uint32_t, std::string>> kept;
    for (const ChapterEntry& e : list.Entries()) kept.push_back({e.position, e.title});
    EXPECT_EQ(kept, (std::vector<std::pair<uint32_t, std::string>>{{5, "A"}, {5, "B"}, {9, "B"}}));
}

TEST(ChapterUnicodeMap, MapsLettersWithDiacriticsAndThePrivateLetters) {
    const struct {
        uint32_t code;
        // The expected byte, or -1 when the code has no mapping.
        int byte;  // -1: not known
    } cases[] = {
        {0x0100, 'A'},
        {0x0102, 'A'},
        {0x0104, 'A'},
        {0x0101, 'a'},
        {0x0103, 'a'},
        {0x0105, 'a'},
        {0x0141, 'L'},
        {0x0142, 'l'},
        {0x017D, 'Z'},
        {0x0110, 'D'},
        {0x01E2, -1},  // AE with macron: its base letter is not
                       // ASCII
        {0x1EA0, 'A'},
        {0x1EF9, 'y'},
        {0xE000, 'A'},
        {0xE019, 'Z'},
        {0xE01A, 'a'},
        {0xE031, 'x'},
        {0xE032, -1},
        {0x00E9, -1},
        {0x0041, -1},
        {0x4E00, -1},
        {0x0000, -1},
        {0xFFFF, -1},
    };
    // The output byte is checked only when the code is known.
    for (const auto& c : cases) {
        uint8_t byte = 0;
        const bool known = MapTitleUnicode(c.code, &byte);
        EXPECT_EQ(known, c.byte >= 0) << std::hex << c.code;
        if (known) {
            EXPECT_EQ(byte, c.byte) << std::hex << c.code;
        }
    }
    // Codes must rise strictly through the table, so no code is listed twice.
    for (size_t i = 1; i < kChapterUnicodeMapSize; ++i) {
        ASSERT_LT(kChapterUnicodeMap[i - 1].code, kChapterUnicodeMap[i].code);
    }
}

}  // namespace
