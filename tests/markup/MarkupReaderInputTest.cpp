/** @file MarkupReaderInputTest.cpp
 ** The markup reader on whole files: time slices, the sample book and bad input. **/
#include <fstream>
#include <iterator>
#include <sstream>

#include "LxCharTable.h"
#include "MarkupReaderTestSupport.h"
#include "OmlEncoding.h"

namespace {

// Each run as "start:bold,italic,colour" for comparing two documents' styles.
std::vector<std::string> RunsOf(const CLxRichText& document) {
    // Each entry is the run's start, then its format's style bits, red and blue, as decimal
    // numbers joined by ':' and ','. Two documents compare equal only when their runs split at the
    // same places.
    std::vector<std::string> runs;
    // The callback returns true to go on to the next run, so every run from 0 to the text length
    // is listed, in document order.
    document.WalkStyledRuns(0, document.TextLength(), [&](const LxStyledRun& run) {
        runs.push_back(std::to_string(run.start) + ":" + std::to_string(run.format->styleBits) +
                       "," + std::to_string(run.format->red) + "," +
                       std::to_string(run.format->blue));
        return true;
    });
    return runs;
}

// Each line holds one bold toggle pair and one link to "#a", and ends in CR LF. At 1 ms per edit,
// 400 such lines are more than the first slice can insert.
std::string ManyLines(int count) {
    std::string body;
    for (int i = 0; i < count; ++i) {
        body += "Line " + std::to_string(i) + " has \\Bbold\\B and \\q=\"#a\"a link\\q.\r\n";
    }
    return body;
}

// The same body is read twice: once in a loop, and once slice by slice against the virtual clock.
// The two documents must match in text and runs.
TEST_F(MarkupReaderTest, SlicesGiveTheSameDocumentAsOneGo) {
    const std::string body = ManyLines(400);
    // Read leaves the document's driver null, so this reference copy takes no virtual time however
    // many edits it needs.
    TimedText& whole = Read(body);
    ASSERT_TRUE(log.empty());

    // Each edit takes 1 ms of the virtual clock: about 1000 edits fit in the first slice.
    TimedText& sliced = NewDocument();
    // Linking the document to the fixture's driver makes each TextChanged advance the clock by
    // msPerEdit. That is what lets the first slice run out before the body is done.
    sliced.driver = &driver;
    sliced.msPerEdit = 1;
    LxMarkupReadSettings settings;
    CFolianMarkupReader reader(sliced, body, settings);
    // True means the reader stopped with input left. The idle loop below ends on the first false.
    ASSERT_TRUE(reader.Run(CFolianMarkupReader::kFirstSliceMs));
    const std::string first = Utf8(sliced);
    EXPECT_GT(first.size(), 0u);
    // The first slice's text must be a strict prefix of the whole read: not empty, shorter, and
    // equal to its start.
    EXPECT_LT(first.size(), Utf8(whole).size());
    EXPECT_EQ(Utf8(whole).compare(0, first.size(), first), 0) << "the first slice's text";
    // After a partial run, Progress lies strictly between 0 and 1.
    EXPECT_GT(reader.Progress(), 0.0);
    EXPECT_LT(reader.Progress(), 1.0);

    // Counts the idle slices after the first one. Each slice must raise Progress strictly, so a
    // slice that inserted nothing would fail.
    int idleSteps = 0;
    double progress = reader.Progress();
    while (reader.Run(CFolianMarkupReader::kIdleSliceMs)) {
        ++idleSteps;
        EXPECT_GT(reader.Progress(), progress);
        progress = reader.Progress();
    }
    // At least three idle slices are required, so the remainder must not fit in one or two of
    // them.
    EXPECT_GT(idleSteps, 2);
    EXPECT_TRUE(reader.Finished());
    EXPECT_EQ(Utf8(sliced), Utf8(whole));
    EXPECT_EQ(RunsOf(sliced), RunsOf(whole));
    EXPECT_TRUE(log.empty());
}

TEST_F(MarkupReaderTest, TextBetweenTagsIsInsertedAsOneRun) {
    // Three insertions (text, object, text) however long the texts are.
    TimedText& document = NewDocument();
    document.driver = &driver;
    document.msPerEdit = 1;
    // Since each edit adds msPerEdit = 1, the clock difference after the run counts the edits.
    const uint64_t before = driver.Now();
    LxMarkupReadSettings settings;
    CFolianMarkupReader reader(document, std::string(5000, 'a') + "\\-" + std::string(5000, 'b'),
                               settings);
    // Three 1 ms edits fit in the first slice, so a single Run reaches the end and returns false.
    EXPECT_FALSE(reader.Run(CFolianMarkupReader::kFirstSliceMs));
    EXPECT_EQ(driver.Now() - before, 3u);
}

TEST_F(MarkupReaderTest, SampleBookReadsWithoutProblems) {
    // Opened in binary so CR LF pairs reach the reader as they are in the file.
    std::ifstream file(FOLIAN_SOURCE_DIR "/examples/sample.oml", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    // The bytes go through OmlToDeviceSet in place before reading, the same step LoadOmlFile
    // takes.
    OmlToDeviceSet(bytes);
    const std::string text(bytes.begin(), bytes.end());
    // Only the body before the notes area is read. The reader fills info.title from that body
    // through the fixture's info.
    TimedText& document = Read(text.substr(0, OmlBodyLength(text)));
    // The sample's one compiler-only image tag is kept as text, with its warning.
    EXPECT_EQ(log, std::vector<std::string>{"W book.oml:78 Unknown tag: \"\\M\""});
    EXPECT_GT(document.TextLength(), 1000);
    EXPECT_FALSE(info.title.empty());
    std::string why;
    // CheckConsistency writes its reason into why, which is printed when it fails.
    EXPECT_TRUE(document.CheckConsistency(&why)) << why;
}

TEST_F(MarkupReaderTest, UnterminatedTagsAtTheEnd) {
    struct Case {
        const char* name;
        std::string body;
        std::string text;
        std::string entry;
    };
    // Argument tags whose quote never closes stay as literal text and log an error. Fixed-form
    // tags cut short by the end are dropped and log a warning. An open chapter title or comment
    // just runs to the end with no entry.
    const Case cases[] = {
        {"image value", "text \\m=\"abc", "text \\m=\"abc",
         "E book.oml:1 Unterminated tag string: \"\\m=\"\""},
        {"link open quote", "text \\q=\"", "text \\q=\"",
         "E book.oml:1 Unterminated tag string: \"\\q=\"\""},
        {"link equals sign",
         "text \\Sd=", "text \\Sd=", "E book.oml:1 Badly formatted tag: \"\\Sd=\". No open quote."},
        {"chapter level", "text \\X", "text ",
         "W book.oml:1 Unexpected end of file. Ignoring partial tag: \"\\X\""},
        {"character code", "text \\a06", "text ",
         "W book.oml:1 Unexpected end of file. Ignoring partial tag: \"\\a06\""},
        {"Unicode escape", "text \\U00", "text ",
         "W book.oml:1 Unexpected end of file. Ignoring partial tag: \"\\U00\""},
        {"chapter title never closed", "\\X1Title",
         "\xEF\xBF\xBC"
         "Title",
         ""},
        {"comment never closed", "text\\vTITLE=\"x\"", "text", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by every case, so the log is emptied before each read.
        log.clear();
        TimedText& document = Read(c.body);
        EXPECT_EQ(Utf8(document), c.text);
        EXPECT_EQ(log,
                  c.entry.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.entry});
    }
}

TEST_F(MarkupReaderTest, FiveMegabyteParagraph) {
    std::string body;
    // The last chunk can pass 5 MiB by up to 1001 bytes, so reserving a little more keeps appends
    // from reallocating.
    body.reserve(5 * 1024 * 1024 + 100000);
    const std::string chunk(1000, 'w');
    while (body.size() < 5 * 1024 * 1024) {
        body += chunk;
        body += "\\B";
    }
    TimedText& document = Read(body);
    // Each chunk is 1000 'w' plus the two-byte \B, so 1002 bytes. The loop stops after a whole
    // chunk: 5233 chunks give 5,243,466 bytes, and 5243466 / 1002 = 5233, each adding 1000
    // characters.
    const size_t tags = body.size() / 1002;
    EXPECT_EQ(size_t(document.TextLength()), tags * 1000);
    // The body has no line ends, so the whole read is one paragraph with no break character.
    EXPECT_EQ(document.ParagraphEndCount(), 0);
    // \B toggles bold after every chunk: chunk 0 is plain, chunk 1 bold, chunk 2 plain again.
    EXPECT_FALSE(FlagAt(document, 0, "bold"));
    EXPECT_TRUE(FlagAt(document, 1000, "bold"));
    EXPECT_FALSE(FlagAt(document, 2000, "bold"));
    EXPECT_TRUE(log.empty());
}

TEST_F(MarkupReaderTest, EveryByteValueIsKept) {
    // Bytes 1 to 255 except the backslash and the line ends, each as its device character.
    std::string body;
    // Byte 0 is left out because the reader stops at NUL. A backslash would start a tag, and CR or
    // LF would become a paragraph break.
    for (int b = 1; b < 256; ++b)
        if (b != '\\' && b != '\r' && b != '\n') body += static_cast<char>(b);
    TimedText& document = Read(body);
    ASSERT_EQ(size_t(document.TextLength()), body.size());
    for (size_t i = 0; i < body.size(); ++i) {
        SCOPED_TRACE(i);
        // Each character must equal kLxEncoding1ToUnicode of its byte, so every byte is inserted
        // one for one.
        EXPECT_EQ(document.Text()[i], kLxEncoding1ToUnicode[static_cast<uint8_t>(body[i])]);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(MarkupReaderTest, BackslashBeforeAnyByteIsKeptAsRedText) {
    // A backslash before each byte no tag starts with: every one a two-byte unknown tag.
    const std::string known = "\\-aUblnsBiuokSvtcrTwpxXCmQqFd";
    for (int b = 1; b < 256; ++b) {
        if (known.find(static_cast<char>(b)) != std::string::npos) continue;
        SCOPED_TRACE(b);
        log.clear();
        const std::string tag = std::string("\\") + static_cast<char>(b);
        // x, the two tag bytes and y give four characters. Position 1 is the tag's backslash in
        // the unknown-tag red, and position 3 is y back in black.
        TimedText& document = Read("x" + tag + "y");
        EXPECT_EQ(document.TextLength(), 4);
        EXPECT_EQ(ColourAt(document, 1), "253,2,1");
        EXPECT_EQ(ColourAt(document, 3), "0,0,0");
        EXPECT_EQ(log, std::vector<std::string>{"W book.oml:1 Unknown tag: \"" + tag + "\""});
    }
}

TEST_F(MarkupReaderTest, EmptyBody) {
    // What is left of a file that is only a notes area.
    TimedText& document = NewDocument();
    LxMarkupReadSettings settings;
    // An empty body ends in the first Run, which returns false. Progress then reports exactly 1.0.
    CFolianMarkupReader reader(document, "", settings);
    EXPECT_FALSE(reader.Run(CFolianMarkupReader::kFirstSliceMs));
    EXPECT_TRUE(reader.Finished());
    EXPECT_EQ(reader.Progress(), 1.0);
    EXPECT_EQ(document.TextLength(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(MarkupReaderTest, HundredThousandAnchorsWithOneName) {
    std::string body;
    // Each \Q inserts one anchor object, so the text is 100000 characters long. Every \Q after the
    // first logs a duplicate warning, which makes 99999 entries.
    for (int i = 0; i < 100000; ++i) body += "\\Q=\"same\"";
    TimedText& document = Read(body);
    EXPECT_EQ(document.TextLength(), 100000);
    // The last anchor still carries the shared name even though it was logged as a duplicate.
    EXPECT_EQ(ObjectAt(document, 99999), "Anch:0:0:0:same");
    ASSERT_EQ(log.size(), 99999u);
    EXPECT_EQ(log.back(), "W book.oml:1 Duplicate anchor: \"same\"");
}

TEST_F(MarkupReaderTest, RandomTagSoupIsReadToTheEnd) {
    // Bytes drawn from what tags are made of: every read ends, the model stays consistent and
    // text outside tags is never lost.
    const std::string alphabet = "\\\\\\\"=%.aUbBSpbdFnXxC0159qQmwTvtcr\r\n ";
    // The fixed seed gives the same 500 bodies on every run, so a failure repeats. Each draw keeps
    // 15 bits of the state.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 500; ++round) {
        std::string body;
        // Bodies are 0 to 59 bytes long, drawn from the alphabet with the backslash weighted three
        // times and the quote once.
        const uint32_t length = next() % 60;
        for (uint32_t i = 0; i < length; ++i) body += alphabet[next() % alphabet.size()];
        SCOPED_TRACE(body);
        // END follows the random bytes and must still end the text unless something before it can
        // swallow it.
        TimedText& document = Read(body + "END");
        std::string why;
        EXPECT_TRUE(document.CheckConsistency(&why)) << why;
        const std::string text = Utf8(document);
        // A comment, an unterminated argument or an escape's digits may take the end in;
        // otherwise it is there.
        const size_t tail = body.size() < 4 ? 0 : body.size() - 4;
        if (body.find("\\v") == std::string::npos && body.find('"') == std::string::npos &&
            body.find('\\', tail) == std::string::npos) {
            // min keeps substr in range for texts shorter than three characters; those then fail
            // the comparison.
            EXPECT_EQ(text.substr(text.size() - std::min<size_t>(3, text.size())), "END");
        }
    }
}

}  // namespace
