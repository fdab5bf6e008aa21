/** @file LogPrinterTest.cpp
 ** The compiler-style lines folian-book prints for log entries. **/
#include <gtest/gtest.h>

#include "LogPrinter.h"

namespace {
TEST(LogPrinterTest, FormatsEachLevelWithAndWithoutAPlace) {
    const LxLogPlace line3{"book.oml", 3};
    const LxLogPlace noLine{"book.oml", 0};
    // A line number without a file name still prints no place at all.
    const LxLogPlace noFile{nullptr, 7};
    struct Case {
        LxLogLevel level;
        const LxLogPlace* place;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {LxLogLevel::Error, &line3, "Illegal control code",
         "book.oml:3: error: Illegal control code"},
        {LxLogLevel::Warning, &line3, "Tabs", "book.oml:3: warning: Tabs"},
        {LxLogLevel::Error, &noLine, "Bad file", "book.oml: error: Bad file"},
        {LxLogLevel::Error, nullptr, "The input file is NULL.", "error: The input file is NULL."},
        {LxLogLevel::Warning, nullptr, "Careful", "warning: Careful"},
        {LxLogLevel::Error, &noFile, "No file", "error: No file"},
        {LxLogLevel::Message, nullptr, "Done.", "Done."},
        {LxLogLevel::Message, &line3, "Done.", "Done."},
        {LxLogLevel::Error, nullptr, "An error occurred reading the file x.\n",
         "error: An error occurred reading the file x."},
    };
    // The cases are independent of one another; a failure names the expected line.
    for (const Case& c : cases) {
        EXPECT_EQ(LxFormatLogLine(c.level, c.place, c.text), c.expected);
    }
}

// Line ends inside the text are shown as the escapes \n and \r. In the first case the input's
// literal backslash-r, two characters, passes through unchanged, while real CR and LF bytes become
// escapes.
TEST(LogPrinterTest, ShowsLineEndsInsideTheTextAsEscapes) {
    const LxLogPlace place{"book.oml", 4};
    struct Case {
        const char* name;
        LxLogLevel level;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"quoted context", LxLogLevel::Warning, "before \"\\r text\na\r\nb\rc\"",
         "book.oml:4: warning: before \"\\r text\\na\\r\\nb\\rc\""},
        {"context that ends in a line end", LxLogLevel::Error, "See 'a\n'.",
         "book.oml:4: error: See 'a\\n'."},
        {"line ends at the end are dropped, those before them kept", LxLogLevel::Error,
         "two\n\nlines\r\n\n", "book.oml:4: error: two\\n\\nlines"},
        {"message", LxLogLevel::Message, "a\nb", "a\\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LxFormatLogLine(c.level, &place, c.text), c.expected);
    }
}

// A lone high byte that is not valid UTF-8 is converted from the book's device character set,
// while a valid UTF-8 sequence, such as a path, passes through untouched.
TEST(LogPrinterTest, ShowsDeviceTextAsUtf8AndKeepsUtf8Paths) {
    // "Caf\xE9" is the book's device-set text; "Caf\xC3\xA9" a UTF-8 path.
    EXPECT_EQ(LxFormatLogLine(LxLogLevel::Message, nullptr, "Writing book <Caf\xE9>"),
              "Writing book <Caf\xC3\xA9>");
    EXPECT_EQ(LxFormatLogLine(LxLogLevel::Message, nullptr, "from file <Caf\xC3\xA9.oml>"),
              "from file <Caf\xC3\xA9.oml>");
    EXPECT_EQ(LxFormatLogLine(LxLogLevel::Warning, nullptr, "Euro \x80 and club \x8E"),
              "warning: Euro \xE2\x82\xAC and club \xE2\x99\xA3");
}

TEST(LogPrinterTest, PrintsOneLinePerEntry) {
    // Output goes to a temporary stream, which is rewound before reading back what was printed.
    FILE* stream = tmpfile();
    ASSERT_NE(stream, nullptr);
    const LxLogPlace place{"b.oml", 12};
    PrintLogLine(stream, LxLogLevel::Error, &place, "Oops");
    PrintLogLine(stream, LxLogLevel::Message, nullptr, "Done.");
    rewind(stream);
    // The buffer leaves one byte spare and the comparison uses `length`, so nothing relies on a
    // terminator.
    char buffer[128] = {};
    size_t length = fread(buffer, 1, sizeof buffer - 1, stream);
    fclose(stream);
    EXPECT_EQ(std::string(buffer, length), "b.oml:12: error: Oops\nDone.\n");
}

TEST(LogPrinterTest, LeavesOutEntriesMarkedAsRepeats) {
    FILE* stream = tmpfile();
    ASSERT_NE(stream, nullptr);
    LxLogPlace place{"b.oml", 3};
    PrintLogLine(stream, LxLogLevel::Warning, &place, "Careful");
    // The same place object is reused with the flag now set, so the second identical warning is
    // left out.
    place.repeat = true;
    PrintLogLine(stream, LxLogLevel::Warning, &place, "Careful");
    const LxLogPlace whole{"b.oml", 0, true};
    PrintLogLine(stream, LxLogLevel::Warning, &whole, "Whole file");
    PrintLogLine(stream, LxLogLevel::Warning, nullptr, "Unplaced");
    rewind(stream);
    char buffer[128] = {};
    size_t length = fread(buffer, 1, sizeof buffer - 1, stream);
    fclose(stream);
    EXPECT_EQ(std::string(buffer, length), "b.oml:3: warning: Careful\nwarning: Unplaced\n");
}
}  // namespace
