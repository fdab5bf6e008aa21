/** @file RecordCutTest.cpp
 ** Where the text is cut into records, and chunks that cannot be stored. **/
#include <gtest/gtest.h>

#include <random>

#include "CompilerTestSupport.h"
#include "RecordCompressor.h"

namespace {

// Returns the chunk length for the text from its first byte, with 0 as the last argument to
// ChunkLength.
size_t Cut(const std::string& text) {
    return RecordCompressor::ChunkLength(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                         0);
}

}  // namespace

TEST(RecordCut, ChunkLengths) {
    const std::string words = [] {
        std::string s;
        while (s.size() < 9000) s += "word ";
        return s;
    }();
    struct Case {
        const char* name;
        std::string text;
        size_t length;
    };
    // Indices from 0: tagNearEnd has its space at 8150 and the \i tag at 8151, so the cut at 8151
    // falls just before the tag. escapedRun puts five backslashes at 8151, which make two escaped
    // backslashes and a \i tag, and the cut lands at 8151 as well.
    std::string tagNearEnd = std::string(8150, 'x') + " \\i" + std::string(100, 'y');
    std::string escapedRun = std::string(8150, 'x') + " \\\\\\\\\\iyy" + std::string(100, 'y');
    // The space is at 8100, the \i tag at 8101 and the line feed at 8143. The expected cut at 8144
    // falls after the line feed, not before the tag.
    std::string lineEndFirst =
        std::string(8100, 'x') + " \\i" + std::string(40, 'y') + "\n" + std::string(100, 'z');
    // The 191 y's run from 8001 to 8191, so the backslash is byte 8192. The cut falls back to just
    // after the space at 8000.
    std::string lastIsBackslash =
        std::string(8000, 'x') + " " + std::string(191, 'y') + "\\" + std::string(100, 'z');
    // The tag is at 8001, 191 bytes before 8192, the byte count the compile errors give a record.
    // The cut is after the space instead.
    std::string tooFarBack = std::string(8000, 'x') + " \\i" + std::string(200, 'y');
    // In words the spaces fall every fifth byte, at 4, 9, ..., 8189, so 8190 is the last cut after
    // white space within 8192 bytes. After a leading "x", escape pairs start at index 1, and 8192
    // bytes would end with an unpaired backslash, hence one less. With backslashes alone, 8192
    // ends between two pairs.
    const Case cases[] = {
        {"short text is one chunk", std::string(100, 'a'), 100},
        {"exactly a whole chunk", std::string(kHdbMaxTextChunk, 'a'), kHdbMaxTextChunk},
        {"cut after the last white space", words, 8190},
        {"cut before a tag near the end", tagNearEnd, 8151},
        {"cut before a run of backslashes", escapedRun, 8151},
        {"a line end stops the look-back", lineEndFirst, 8144},
        {"a last backslash is not used", lastIsBackslash, 8001},
        {"a tag more than 91 back is not used", tooFarBack, 8001},
        {"no place to cut keeps a whole chunk", std::string(9000, 'q'), kHdbMaxTextChunk},
        {"no place to cut but an escape keeps one less", "x" + std::string(9000, '\\'),
         kHdbMaxTextChunk - 1},
        {"no place to cut after whole escapes keeps a whole chunk", std::string(9000, '\\'),
         kHdbMaxTextChunk},
    };
    for (const Case& c : cases) EXPECT_EQ(Cut(c.text), c.length) << c.name;
}

TEST(RecordCut, EightThousandAndNinetyThreeBytesMakeTwoRecords) {
    std::string text;
    while (text.size() < kHdbMaxTextChunk + 1) text += "abc ";
    // One byte over the limit. In four-byte units the byte just before 8192 is a space, so the
    // first record is full length and the second holds the single byte left.
    text.resize(kHdbMaxTextChunk + 1);
    CompileRun run;
    CompileOml(text, run);
    ASSERT_TRUE(run.written);
    ASSERT_EQ(run.book->textSizes.size(), 2u);
    EXPECT_EQ(run.book.TextRecord(1).size(), kHdbMaxTextChunk);  // ends with its last space
    // Records are numbered from 1. Joined, they must give back the text unchanged.
    EXPECT_EQ(run.book.TextRecord(1) + run.book.TextRecord(2), text);

    CompileRun exact;
    // Exactly the limit still fits in one record.
    CompileOml(text.substr(0, kHdbMaxTextChunk), exact);
    ASSERT_TRUE(exact.written);
    EXPECT_EQ(exact.book->textSizes.size(), 1u);
}

TEST(RecordCut, IncompressibleChunkFailsTheCompile) {
    // Random bytes of every value, written as character codes: deflate cannot shrink them.
    std::mt19937 random(7);
    std::string noise;
    for (int i = 0; i < 20000; ++i) {
        char code[8];
        // Each \aNNN code becomes one byte, so the text holds 20000 random byte values.
        snprintf(code, sizeof code, "\\a%03u", static_cast<unsigned>(random() % 256));
        noise += code;
    }
    CompileRun run;
    CompileOml(noise, run);
    EXPECT_FALSE(run.written);
    const std::vector<std::string> errors = run.log.Texts(LxLogLevel::Error);
    // Exactly one error is logged, and it is the last entry: nothing is logged after the failure.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("does not compress into 8192 bytes"), std::string::npos);
    EXPECT_EQ(run.log.Entries().back().level, LxLogLevel::Error);
}

// Long runs of the same few bytes, with no white space to cut at, span many records: every
// byte arrives, in order, and no record ends inside an escape.
TEST(RecordCut, LongRunsWithoutBreakPointsKeepEveryByte) {
    auto repeat = [](const std::string& unit, size_t times) {
        std::string s;
        for (size_t i = 0; i < times; ++i) s += unit;
        return s;
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"escaped backslashes", repeat("\\\\", 50000)},
        {"escaped backslashes at an odd offset", "x" + repeat("\\\\", 50000)},
        {"style toggles", repeat("\\i\\i", 25000)},
        {"one letter", std::string(100000, 'q')},
        {"tiny lines", repeat("a\n", 50000)},
    };
    // The leading "x" in one case shifts where escape pairs start, so both pairings of backslashes
    // are checked.
    for (const auto& c : cases) {
        CompileRun run;
        CompileOml(c.text, run);
        ASSERT_TRUE(run.written) << c.name;
        EXPECT_EQ(run.log.Count(LxLogLevel::Error), 0u) << c.name;
        std::string joined;
        for (uint32_t k = 1; k <= run.book->textSizes.size(); ++k) {
            const std::string record = run.book.TextRecord(k);
            EXPECT_LE(record.size(), kHdbMaxTextChunk) << c.name << " record " << k;
            // An odd run of backslashes at the end would split an escape between two records.
            const size_t last = record.find_last_not_of('\\');
            // Counts the backslashes after the last other byte. A record made only of backslashes
            // counts all of them.
            const size_t trailing = record.size() - (last == std::string::npos ? 0 : last + 1);
            EXPECT_EQ(trailing % 2, 0u) << c.name << " record " << k;
            joined += record;
        }
        // More than ten records means the text was cut many times, yet the joined records equal
        // the input byte for byte.
        EXPECT_GT(run.book->textSizes.size(), 10u) << c.name;
        EXPECT_TRUE(joined == c.text) << c.name;
    }
}
