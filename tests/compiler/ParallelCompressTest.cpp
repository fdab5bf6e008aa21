/** @file ParallelCompressTest.cpp
 ** Records compressed on several threads: the same records, logs and books as on one. **/
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BookCompiler.h"
#include "CompileLog.h"
#include "CompilerTestSupport.h"
#include "HdbRecords.h"
#include "PngTestImages.h"
#include "RecordCompressor.h"
#include "TempFolder.h"

namespace {

const unsigned kThreadCounts[] = {2, 3, 8};

// Deterministic pseudo-random numbers, so every run sees the same texts.
class Numbers {
public:
    explicit Numbers(uint32_t seed) : m_state(seed) {}
    uint32_t Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 16;
    }

private:
    uint32_t m_state;
};

// Prose of `bytes` bytes from a small vocabulary, in lines of a few sentences, with tags.
std::string Prose(size_t bytes, uint32_t seed) {
    static const char* const kWords[] = {"lamp",       "harbour", "keeper", "storm", "evening",
                                         "slowly",     "bridge",  "river",  "quiet", "almanac",
                                         "\\iwind\\i", "gull",    "the",    "a",     "of"};
    Numbers numbers(seed);
    std::string text;
    while (text.size() < bytes) {
        text += kWords[numbers.Next() % (sizeof kWords / sizeof kWords[0])];
        const uint32_t r = numbers.Next() % 16;
        text += r == 0 ? ".\n" : r == 1 ? ", " : " ";
    }
    text.resize(bytes);
    return text;
}

// Bytes that do not compress: no record can hold 8192 of them. Every byte but white space and
// the backslash, so that the chunk is not cut short; in the book, as character codes (so that
// bytes the mapping pass drops or changes survive it), which become those bytes before the
// text is cut.
std::string Noise(size_t bytes, uint32_t seed, bool asCodes = false) {
    Numbers numbers(seed);
    std::string text;
    for (size_t n = 0; n < bytes;) {
        const uint8_t c = static_cast<uint8_t>(numbers.Next());
        if (c == ' ' || (c >= '\t' && c <= '\r') || c == '\\' || c == '<') continue;
        if (asCodes) {
            char code[8];
            snprintf(code, sizeof code, "\\a%03u", c);
            text += code;
        } else {
            text.push_back(static_cast<char>(c));
        }
        ++n;
    }
    return text;
}

struct BatchCase {
    const char* name;
    std::vector<std::string> texts;
};

// What one way of compressing gave: the records, and the log entries, of each text in turn
// until the first that failed.
struct Compressed {
    std::vector<CompressedRecords> records;
    std::vector<bool> ok;
    std::vector<LogEntry> log;
};

Compressed CompressSerially(const std::vector<std::string>& texts) {
    Compressed result;
    LogCapture capture;
    LineMap lines;
    CompileLog log("book.oml", lines);
    RecordCompressor compressor;
    uint64_t base = 0;
    for (const std::string& text : texts) {
        CompressedRecords out;
        out.ends.push_back(0);
        out.sizes.push_back(0);
        const bool ok = compressor.Compress(reinterpret_cast<const uint8_t*>(text.data()),
                                            text.size(), out, log, base);
        result.records.push_back(out);
        result.ok.push_back(ok);
        if (!ok) break;
        base += text.size();
    }
    result.log = capture.Entries();
    return result;
}

Compressed CompressInBatch(const std::vector<std::string>& texts, unsigned threads) {
    Compressed result;
    LogCapture capture;
    LineMap lines;
    CompileLog log("book.oml", lines);
    RecordBatch batch;
    uint64_t base = 0;
    for (const std::string& text : texts) {
        batch.Add(reinterpret_cast<const uint8_t*>(text.data()), text.size(), base);
        base += text.size();
    }
    batch.Run(threads);
    for (size_t i = 0; i < texts.size(); ++i) {
        CompressedRecords out;
        out.ends.push_back(0);
        out.sizes.push_back(0);
        const bool ok = batch.AppendTo(i, out, log);
        result.records.push_back(out);
        result.ok.push_back(ok);
        if (!ok) break;
    }
    result.log = capture.Entries();
    return result;
}

void ExpectSameLog(const std::vector<LogEntry>& expected, const std::vector<LogEntry>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("log entry " + std::to_string(i) + ": " + expected[i].text);
        EXPECT_EQ(expected[i].level, actual[i].level);
        EXPECT_EQ(expected[i].file, actual[i].file);
        EXPECT_EQ(expected[i].line, actual[i].line);
        EXPECT_EQ(expected[i].text, actual[i].text);
    }
}

void ExpectSame(const Compressed& expected, const Compressed& actual) {
    ASSERT_EQ(expected.ok, actual.ok);
    for (size_t i = 0; i < expected.records.size(); ++i) {
        SCOPED_TRACE("text " + std::to_string(i));
        EXPECT_EQ(expected.records[i].data, actual.records[i].data);
        EXPECT_EQ(expected.records[i].sizes, actual.records[i].sizes);
        EXPECT_EQ(expected.records[i].ends, actual.records[i].ends);
    }
    ExpectSameLog(expected.log, actual.log);
}

// The batch gives what the one-thread compressor gives, text by text, on any number of threads:
// the records, their lists, and the error at the first chunk that does not fit.
TEST(RecordBatch, SameRecordsAsSerialCompressor) {
    const std::string big = Prose(200000, 1);
    const BatchCase cases[] = {
        {"Nothing", {}},
        {"EmptyText", {""}},
        {"OneShortText", {"A lamp at the harbour.\n"}},
        {"ExactlyOneChunk", {Prose(8192, 2)}},
        {"OneByteMore", {Prose(8193, 3)}},
        {"ManyChunks", {big}},
        {"ManyTextsOfAllSizes",
         {Prose(10, 4), "", Prose(20000, 5), Prose(1, 6), big, Prose(9000, 7)}},
        {"ChunkThatDoesNotFit", {Prose(20000, 8) + Noise(12000, 9) + Prose(20000, 10)}},
        {"LaterTextDoesNotFit", {Prose(5000, 11), Noise(9000, 12), Prose(5000, 13)}},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Compressed serial = CompressSerially(c.texts);
        for (const unsigned threads : {1u, 2u, 3u, 8u}) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            ExpectSame(serial, CompressInBatch(c.texts, threads));
        }
    }
}

TEST(RecordBatch, UnfitChunkIsReportedAtItsRecordAndPlace) {
    // Guards the failure cases above: the noise really does not fit, and the error names the
    // record (counting the leading element).
    const std::string text = Prose(20000, 8) + "\n\n" + Noise(12000, 9);
    const Compressed serial = CompressSerially({text});
    ASSERT_EQ(serial.ok, std::vector<bool>{false});
    ASSERT_EQ(serial.log.size(), 1u);
    EXPECT_EQ(serial.log[0].level, LxLogLevel::Error);
    EXPECT_NE(serial.log[0].text.find("The text of record 4 does not compress into 8192 bytes"),
              std::string::npos)
        << serial.log[0].text;
}

// One book made with a given number of threads.
struct MadeBook {
    bool written = false;
    std::vector<LogEntry> log;
    std::string bytes;  // the file, its creation and modification times zeroed
};

struct BookCase {
    const char* name;
    std::string oml;
    std::vector<std::pair<std::string, std::string>> images;  // name, PNG bytes
};

MadeBook Make(const BookCase& c, unsigned threads) {
    MadeBook made;
    TempFolder folder;
    EXPECT_TRUE(folder.Made());
    EXPECT_TRUE(folder.Write("book.oml", c.oml));
    if (!c.images.empty()) {
        EXPECT_TRUE(std::filesystem::create_directory(folder.File("book_img")));
        for (const auto& [name, png] : c.images) EXPECT_TRUE(folder.Write("book_img/" + name, png));
    }
    CompileOptions options;
    options.inputPath = folder.File("book.oml");
    options.outputPath = folder.File("book.hdb");
    options.info.title = "Threads";
    options.threads = threads;
    std::srand(17);  // the header's random value
    {
        LogCapture capture;
        made.written = CompileBookFile(options).written;
        made.log = capture.Entries();
    }
    for (LogEntry& entry : made.log) {
        // The folder differs from run to run.
        for (size_t at; (at = entry.text.find(folder.Path())) != std::string::npos;) {
            entry.text.replace(at, folder.Path().size(), "FOLDER");
        }
        if (entry.file == options.inputPath) entry.file = "book.oml";
    }
    made.bytes = folder.Read("book.hdb");
    if (made.bytes.size() >= HdbContainerLayout::kSize) {
        for (const HdbField field :
             {HdbContainerLayout::creationTime, HdbContainerLayout::modificationTime}) {
            made.bytes.replace(field.offset, field.size, field.size, '\0');
        }
    }
    return made;
}

std::string Notes(size_t count, const char* kind, const char* tag) {
    std::string refs;
    std::string blocks;
    for (size_t i = 0; i < count; ++i) {
        const std::string id = std::string(kind) + std::to_string(i);
        refs += "Word " + std::to_string(i) + " " + tag + "=\"" + id + "\"*" + tag + "\n";
        blocks += "<" + std::string(kind) + " id=\"" + id + "\">\n" + Prose(40 + i % 300, 100 + i) +
                  "\n</" + kind + ">\n";
    }
    return refs + blocks;
}

std::vector<BookCase> BookCases() {
    const std::string png = EncodePng(PatternImage(40, 30, 8, 0));
    std::vector<BookCase> cases;
    cases.push_back({"EmptyBook", "", {}});
    cases.push_back({"OneLine", "A lamp at the harbour.\n", {}});
    cases.push_back({"LongProse",
                     "\\c\\xChapter One\\x\\c\n" + Prose(150000, 20) + "\n\\p\\xChapter Two\\x\n" +
                         Prose(90000, 21) + "\n",
                     {}});
    // Long notes span several records each; sidebars and footnotes are separate sections.
    cases.push_back({"Notes",
                     Prose(30000, 22) + "\nsee \\Fn=\"long\"*\\Fn and \\Sd=\"side\"this\\Sd and " +
                         "\\Fn=\"short\"*\\Fn.\n<footnote id=\"long\">\n" + Prose(30000, 23) +
                         "\n</footnote>\n<footnote id=\"short\">\nA short \\xnote.\n</footnote>\n" +
                         "<sidebar id=\"side\">\n" + Prose(12000, 24) + "\n</sidebar>\n",
                     {}});
    cases.push_back(
        {"ManyNotes", Notes(1500, "footnote", "\\Fn") + Notes(300, "sidebar", "\\Sd"), {}});
    cases.push_back({"Pictures",
                     "\\m=\"a.png\"\n" + Prose(20000, 25) + "\n\\Fn=\"pic\"*\\Fn\n" +
                         "<footnote id=\"pic\">\n\\m=\"b.png\"\n" + Prose(9000, 26) +
                         "\n</footnote>\n",
                     {{"a.png", png}, {"b.png", png}}});
    // The layout passes run while the records are compressed: their entries come after the
    // compression's, whatever its outcome.
    cases.push_back({"LayoutWarnings",
                     Prose(40000, 30) + "\n\\c\\rboth\\r\\c\n" + Prose(20000, 31) + "\n\\bbold",
                     {}});
    cases.push_back({"BareBackslashAtTheEnd", Prose(30000, 32) + "\n\\centred\\", {}});
    cases.push_back({"LayoutErrors", Prose(30000, 33) + "\n\\Z and \\b then \\B.\n", {}});
    // Failures: the same error at the same place and nothing after it; no book.
    cases.push_back(
        {"TextDoesNotFit", Prose(30000, 27) + "\n" + Noise(10000, 28, true) + "\n", {}});
    cases.push_back({"NoteDoesNotFit",
                     "A \\Fn=\"a\"*\\Fn b \\Fn=\"b\"*\\Fn c \\Fn=\"c\"*\\Fn.\n"
                     "<footnote id=\"a\">\nA \\xtag the note cannot hold.\n</footnote>\n"
                     "<footnote id=\"b\">\n" +
                         Noise(10000, 29, true) +
                         "\n</footnote>\n<footnote id=\"c\">\nAnother \\Qtag.\n</footnote>\n",
                     {}});
    return cases;
}

// Books made on several threads are the very books made on one, with the very same log.
TEST(ParallelCompile, SameBookAndLogAsOneThread) {
    for (const BookCase& c : BookCases()) {
        SCOPED_TRACE(c.name);
        const MadeBook serial = Make(c, 1);
        for (const unsigned threads : kThreadCounts) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            const MadeBook parallel = Make(c, threads);
            EXPECT_EQ(serial.written, parallel.written);
            ExpectSameLog(serial.log, parallel.log);
            EXPECT_TRUE(serial.bytes == parallel.bytes)
                << "books of " << serial.bytes.size() << " and " << parallel.bytes.size()
                << " bytes differ";
        }
    }
}

// The cases above make books where they should, and fail where they should, so that the
// comparison is not between two empty results.
TEST(ParallelCompile, CasesMakeTheirBooks) {
    for (const BookCase& c : BookCases()) {
        SCOPED_TRACE(c.name);
        const MadeBook made = Make(c, 4);
        const bool shouldFail = std::string(c.name).find("DoesNotFit") != std::string::npos ||
                                std::string(c.name) == "LayoutErrors";
        EXPECT_EQ(made.written, !shouldFail);
        EXPECT_EQ(made.bytes.empty(), shouldFail);
    }
    // The layout passes' entries are there, held back and released.
    for (const BookCase& c : BookCases()) {
        if (std::string(c.name) != "LayoutWarnings") continue;
        const MadeBook made = Make(c, 4);
        std::vector<std::string> warnings;
        for (const LogEntry& entry : made.log) {
            if (entry.level == LxLogLevel::Warning) warnings.push_back(entry.text);
        }
        ASSERT_EQ(warnings.size(), 4u);  // each in both passes
        EXPECT_NE(warnings[0].find("Should close alignment tag"), std::string::npos);
        EXPECT_NE(warnings[1].find("does not end in the normal font"), std::string::npos);
        EXPECT_EQ(made.log.back().text, "Done.");
    }
    // The failing note stops the section where the one-thread compile stops: the first note's
    // warning is logged, the third note's is not.
    const MadeBook made = Make(BookCases().back(), 4);
    size_t illegalX = 0;
    size_t illegalQ = 0;
    for (const LogEntry& entry : made.log) {
        if (entry.text.find("Illegal tag \"\\x\"") != std::string::npos) ++illegalX;
        if (entry.text.find("Illegal tag \"\\Q\"") != std::string::npos) ++illegalQ;
    }
    EXPECT_EQ(illegalX, 1u);
    EXPECT_EQ(illegalQ, 0u);
}

}  // namespace
