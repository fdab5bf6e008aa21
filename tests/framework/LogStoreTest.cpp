/** @file LogStoreTest.cpp
 ** The log window's lines: their copied and shown forms, bad text, huge lines, and the cap that
 ** keeps a flood of lines in bounded memory. **/
#include <gtest/gtest.h>

#include <string>

#include "CLxLogStore.h"

namespace {

// Copied lines read file:line: level: text; a line of 0 drops the number, no place or an empty
// file name drops the file part, and a Message gets no prefix at all, place or not.
TEST(LogStoreTest, EachLineKeepsItsLevelAndPlaceAndCopiesAsTheCommandLineToolPrintsIt) {
    struct Case {
        const char* name;
        LxLogLevel level;
        LxLogPlace place;
        bool withPlace;
        const char* text;
        const char* copied;
        bool hasFile;
    };
    const Case cases[] = {
        {"error at a line",
         LxLogLevel::Error,
         {"book.oml", 3},
         true,
         "Illegal control code",
         "book.oml:3: error: Illegal control code",
         true},
        {"warning at a line",
         LxLogLevel::Warning,
         {"book.oml", 12},
         true,
         "Tabs",
         "book.oml:12: warning: Tabs",
         true},
        {"error about the whole file",
         LxLogLevel::Error,
         {"book.oml", 0},
         true,
         "Bad file",
         "book.oml: error: Bad file",
         true},
        {"error without a place",
         LxLogLevel::Error,
         {},
         false,
         "The input file is NULL.",
         "error: The input file is NULL.",
         false},
        {"empty file name",
         LxLogLevel::Warning,
         {"", 4},
         true,
         "Careful",
         "warning: Careful",
         false},
        {"message with a place",
         LxLogLevel::Message,
         {"book.oml", 3},
         true,
         "Done.",
         "Done.",
         true},
        {"device text",
         LxLogLevel::Warning,
         {},
         false,
         "Euro \x80",
         "warning: Euro \xE2\x82\xAC",
         false},
        {"line end at the end", LxLogLevel::Error, {}, false, "x\n", "error: x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxLogStore store;
        // The place is passed by pointer, null meaning no place; true means the line was stored.
        ASSERT_TRUE(store.Add(c.level, c.withPlace ? &c.place : nullptr, c.text));
        ASSERT_EQ(store.RowCount(), 1u);
        const CLxLogWindowEntry& entry = store.Row(0);
        EXPECT_EQ(entry.Level(), c.level);
        EXPECT_EQ(entry.HasFile(), c.hasFile);
        // An empty file name counts as no file, so File() is empty, yet Line() still keeps that
        // place's 4.
        EXPECT_EQ(entry.File(), c.hasFile ? c.place.file : "");
        EXPECT_EQ(entry.Line(), c.withPlace ? c.place.line : 0u);
        EXPECT_EQ(entry.AsLine(), c.copied);
        // CopyAsText ends every row with a newline, the last included.
        EXPECT_EQ(store.CopyAsText(), std::string(c.copied) + "\n");
    }
}

TEST(LogStoreTest, ControlCharactersAndInvalidBytesAreShownHarmlessly) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
        std::string copied;
    };
    // shown is what the list draws and copied what goes to the clipboard: controls are escaped
    // only in the shown form, except line ends, which are escaped in both, and a tab is shown as a
    // space.
    const Case cases[] = {
        {"line ends inside", "a\nb\r\nc", "a\\nb\\r\\nc", "a\\nb\\r\\nc"},
        {"tab becomes a space", "a\tb", "a b", "a\tb"},
        {"terminal escape", "\x1B[31mred", "\\x1B[31mred", "\x1B[31mred"},
        {"bell, backspace and delete", "\x07\x08\x7F", "\\x07\\x08\\x7F", "\x07\x08\x7F"},
        {"C1 control in UTF-8", "a\xC2\x85z", "a\\x85z", "a\xC2\x85z"},
        {"right-to-left override",
         "abc\xE2\x80\xAE"
         "def",
         "abc\\u202Edef",
         "abc\xE2\x80\xAE"
         "def"},
        {"isolate and mark", "\xE2\x81\xA6x\xE2\x80\x8F", "\\u2066x\\u200F",
         "\xE2\x81\xA6x\xE2\x80\x8F"},
        // Text that is not UTF-8 is the book's device set; its one undefined byte is U+FFFD.
        {"invalid UTF-8 read as device text", "Caf\xE9 \x9E", "Caf\xC3\xA9 \xEF\xBF\xBD",
         "Caf\xC3\xA9 \xEF\xBF\xBD"},
        {"cut UTF-8 sequence", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A", "ab\xC3\xA2\xE2\x80\x9A"},
        {"undefined device byte and a control", "\x81\x01", "\xEF\xBF\xBD\\x01",
         "\xEF\xBF\xBD\x01"},
        {"plain UTF-8 stays", "\xC3\xA9t\xC3\xA9 \xE2\x99\xA3", "\xC3\xA9t\xC3\xA9 \xE2\x99\xA3",
         "\xC3\xA9t\xC3\xA9 \xE2\x99\xA3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxLogStore store;
        store.Add(LxLogLevel::Message, nullptr, c.text.c_str());
        // A limit of 1000 is above every case's length, so nothing here is cut.
        EXPECT_EQ(store.Row(0).ShownLine(1000), c.shown);
        EXPECT_EQ(store.Row(0).AsLine(), c.copied);
    }
    // The level and place come first in the shown line too.
    CLxLogStore store;
    const LxLogPlace place{"a.oml", 9};
    store.Add(LxLogLevel::Error, &place, "bad \x01");
    EXPECT_EQ(store.Row(0).ShownLine(1000), "a.oml:9: error: bad \\x01");
    // So is a path, even when it holds control characters.
    const LxLogPlace oddPath{"odd\n\x1B.oml", 2};
    store.Add(LxLogLevel::Warning, &oddPath, "x");
    EXPECT_EQ(store.Row(1).ShownLine(1000), "odd\\n\\x1B.oml:2: warning: x");
}

TEST(LogStoreTest, AMegabyteLineIsKeptWholeAndShownCut) {
    struct Case {
        const char* name;
        char fill;
    };
    const Case cases[] = {{"letters", 'x'}, {"control characters", '\x01'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 1 << 20 is 1048576 bytes, the count the cut note reports.
        const std::string text(1u << 20, c.fill);
        CLxLogStore store;
        store.Add(LxLogLevel::Warning, nullptr, text.c_str());
        const CLxLogWindowEntry& entry = store.Row(0);
        EXPECT_EQ(entry.Text(), text);
        EXPECT_EQ(entry.AsLine(), "warning: " + text);
        // The copy is the whole line: 9 bytes of prefix, the text, and 1 newline.
        EXPECT_EQ(store.CopyAsText().size(), text.size() + 10);
        const std::string shown = entry.ShownLine(1000);
        // The shown form stays near the limit even when every byte would expand to a
        // four-character escape.
        EXPECT_LT(shown.size(), 1100u);
        EXPECT_EQ(shown.rfind("warning: ", 0), 0u);
        EXPECT_NE(shown.find("cut, 1048576 bytes in all"), std::string::npos)
            << shown.substr(0, 80);
    }
    // A line of exactly the limit is not cut.
    CLxLogStore store;
    store.Add(LxLogLevel::Message, nullptr, std::string(1000, 'y').c_str());
    EXPECT_EQ(store.Row(0).ShownLine(1000), std::string(1000, 'y'));
    // Cutting never splits a character.
    store.Clear();
    std::string euros;
    for (int i = 0; i < 1500; ++i) euros += "\xE2\x82\xAC";
    store.Add(LxLogLevel::Message, nullptr, euros.c_str());
    const std::string shown = store.Row(0).ShownLine(1000);
    // Each repeated piece is three bytes, so a cut note starting at byte 3000 means the limit
    // counted 1000 characters and the cut fell between two of them.
    EXPECT_EQ(shown.find(" ["), 3000u);
    EXPECT_EQ(shown.substr(0, 3000), euros.substr(0, 3000));
}

TEST(LogStoreTest, AMillionLinesStayUnderTheCapWithOneLineSayingHowManyWent) {
    CLxLogStore store;
    const LxLogPlace place{"book.oml", 0};
    for (uint32_t i = 0; i < 1000000; ++i) {
        LxLogPlace at = place;
        at.line = i + 1;
        store.Add(LxLogLevel::Warning, &at, ("warning number " + std::to_string(i)).c_str());
    }
    // 1000000 less the kept lines must leave the 900000 the summary row reports, so 100000 lines
    // are kept.
    const size_t kept = CLxLogStore::kDefaultMaxLines;
    // One row more than the kept lines: the summary row at index 0, which has the Message level.
    ASSERT_EQ(store.RowCount(), kept + 1);
    EXPECT_EQ(store.DroppedCount(), 1000000 - kept);
    EXPECT_TRUE(store.IsDroppedRow(0));
    EXPECT_FALSE(store.IsDroppedRow(1));
    EXPECT_EQ(store.Row(0).AsLine(), "(900000 earlier lines dropped)");
    EXPECT_EQ(store.Row(0).Level(), LxLogLevel::Message);
    EXPECT_EQ(store.Row(1).AsLine(), "book.oml:900001: warning: warning number 900000");
    EXPECT_EQ(store.Row(kept).AsLine(), "book.oml:1000000: warning: warning number 999999");
    EXPECT_LE(store.Footprint(), CLxLogStore::kDefaultMaxBytes);
    const std::string copied = store.CopyAsText();
    EXPECT_EQ(copied.rfind("(900000 earlier lines dropped)\nbook.oml:900001: ", 0), 0u);
    // Past the end there is an empty row, not a fault.
    EXPECT_EQ(store.Row(kept + 1).AsLine(), "");
}

TEST(LogStoreTest, LongLinesAreDroppedByTheirSizeButTheNewestIsAlwaysKept) {
    struct Case {
        const char* name;
        size_t maxLines;
        size_t maxBytes;
        int lines;
        size_t lineBytes;
        size_t keptLines;
    };
    // Three 1 MB rows cost more than 3 MB, so two stay; one line alone exceeds the 1000-byte cap
    // yet the newest is still kept; in the last two cases the line count is the limit.
    const Case cases[] = {
        {"three megabytes hold two lines of one", 100, 3u << 20, 5, 1u << 20, 2},
        {"a line larger than the cap alone", 100, 1000, 3, 1u << 20, 1},
        {"the count caps small lines", 4, 1u << 20, 10, 10, 4},
        {"a cap of one line", 1, 1u << 20, 3, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxLogStore store(c.maxLines, c.maxBytes);
        for (int i = 0; i < c.lines; ++i) {
            // Each line uses a different letter, so the kept last row identifies the newest line.
            std::string text(c.lineBytes, 'a' + i);
            store.Add(LxLogLevel::Error, nullptr, text.c_str());
        }
        ASSERT_EQ(store.RowCount(), c.keptLines + 1);
        EXPECT_EQ(store.DroppedCount(), c.lines - c.keptLines);
        EXPECT_EQ(store.Row(c.keptLines).Text(), std::string(c.lineBytes, 'a' + c.lines - 1));
        const char* one = " earlier line dropped)";
        const char* many = " earlier lines dropped)";
        // The summary says "line" for one dropped and "lines" otherwise.
        EXPECT_EQ(store.Row(0).AsLine(), "(" + std::to_string(c.lines - c.keptLines) +
                                             (c.lines - c.keptLines == 1 ? one : many));
    }
}

TEST(LogStoreTest, RepeatsAreSkippedAndClearForgetsEverything) {
    CLxLogStore store(2);
    LxLogPlace place{"b.oml", 5};
    EXPECT_TRUE(store.Add(LxLogLevel::Warning, &place, "first pass"));
    place.repeat = true;
    // A place marked as a repeat is refused: Add returns false and no row appears.
    EXPECT_FALSE(store.Add(LxLogLevel::Warning, &place, "second pass"));
    EXPECT_EQ(store.RowCount(), 1u);
    store.Add(LxLogLevel::Message, nullptr, "two");
    store.Add(LxLogLevel::Message, nullptr, "three");
    // Three lines against a cap of two drop the oldest.
    EXPECT_EQ(store.CopyAsText(), "(1 earlier line dropped)\ntwo\nthree\n");
    // Clear also resets the dropped count and the footprint, so the next line is stored with no
    // summary row.
    store.Clear();
    EXPECT_EQ(store.RowCount(), 0u);
    EXPECT_EQ(store.DroppedCount(), 0u);
    EXPECT_EQ(store.Footprint(), 0u);
    EXPECT_EQ(store.CopyAsText(), "");
    store.Add(LxLogLevel::Message, nullptr, "again");
    EXPECT_EQ(store.CopyAsText(), "again\n");
}

}  // namespace
