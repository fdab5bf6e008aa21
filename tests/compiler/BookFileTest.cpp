/** @file BookFileTest.cpp
 ** The book file's container, record list, book header, metadata and size records. **/
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "BookWriter.h"
#include "CLxFile.h"
#include "CompilerTestSupport.h"

namespace {

std::vector<std::string> Warnings(const CompileRun& run) {
    return run.log.Texts(LxLogLevel::Warning);
}

}  // namespace

TEST(BookFile, ContainerHeaderAndRecordList) {
    CompileRun run;
    const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    CompileOml("Hello world.\nSecond line.\n", run, BookInfo{"My Book", "", "", "", ""});
    const uint32_t after = static_cast<uint32_t>(std::time(nullptr));
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.status, 0);
    const HdbBook& book = run.book;
    EXPECT_EQ(book.Name(), "My Book");
    for (size_t i = 7; i < 32; ++i) EXPECT_EQ(book.bytes[i], 0) << i;
    EXPECT_EQ(book.U16(32), 8u);
    EXPECT_EQ(book.U16(34), 0u);
    const uint32_t created = book.U32(36);
    EXPECT_GE(created, before);
    EXPECT_LE(created, after);
    EXPECT_EQ(book.U32(40), created + 1);
    for (size_t offset : {44, 48, 52, 56, 68, 72}) EXPECT_EQ(book.U32(offset), 0u) << offset;
    EXPECT_EQ(std::string(book.bytes.begin() + 60, book.bytes.begin() + 64), "KvBk");
    EXPECT_EQ(std::string(book.bytes.begin() + 64, book.bytes.begin() + 68), "Lxrs");

    const size_t n = book.RecordCount();
    // Header, one text record, one page record per font, metadata, text size, end marker.
    ASSERT_EQ(n, 7u);
    EXPECT_EQ(book.offsets[0], 80 + 8 * n);
    EXPECT_EQ(book.U16(78 + 8 * n), 0u);  // the gap
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(book.bytes[78 + 8 * i + 4], 0) << "attributes of record " << i;
        EXPECT_EQ(book.uniqueIds[i], 0x6F8000u + i);
    }
    EXPECT_EQ(book.offsets[1] - book.offsets[0], 132u);
    const std::vector<uint8_t> marker = book.Record(n - 1);
    EXPECT_EQ(std::string(marker.begin(), marker.end()), std::string("MeTaInFo\0", 9));
}

TEST(BookFile, BookHeaderFieldsOfABookWithEmptySections) {
    CompileRun run;
    CompileOml("Some text.\n", run);
    ASSERT_TRUE(run.written);
    const HdbBook& b = run.book;
    const size_t text = b.TextRecords();
    ASSERT_EQ(text, 1u);
    EXPECT_EQ(b.Header(0), 10u);
    EXPECT_EQ(b.Header(2), 0u);
    EXPECT_EQ(b.U32(b.offsets[0] + 4), 0x6240u);
    EXPECT_EQ(b.Header(8), 1u);   // small-font page entries
    EXPECT_EQ(b.Header(10), 1u);  // large-font page entries
    EXPECT_EQ(b.Header(12), 2u);  // first non-text record
    EXPECT_EQ(b.Header(14), 0u);
    EXPECT_EQ(b.Header(16), 1u);
    EXPECT_EQ(b.Header(18), 1u);
    EXPECT_EQ(b.Header(20), 0u);
    EXPECT_EQ(b.Header(22), 0u);
    EXPECT_EQ(b.Header(24), 1u);
    EXPECT_EQ(b.Header(26), 0u);
    EXPECT_EQ(b.Header(28), 0u);
    EXPECT_EQ(b.Header(30), 0u);
    EXPECT_EQ(b.bytes[b.offsets[0] + 34], 10);
    EXPECT_EQ(b.bytes[b.offsets[0] + 35], 0);
    EXPECT_EQ(b.Header(36), 2u);  // small-font page record
    EXPECT_EQ(b.Header(38), 3u);  // large-font page record
    // Empty sections point at the next section's first record.
    EXPECT_EQ(b.Header(32), 4u);  // chapters
    EXPECT_EQ(b.Header(42), 4u);  // links
    EXPECT_EQ(b.Header(40), 4u);  // images
    EXPECT_EQ(b.Header(46), 4u);  // index
    EXPECT_EQ(b.Header(44), 4u);  // metadata
    EXPECT_EQ(b.Header(50), 5u);  // sidebars
    EXPECT_EQ(b.Header(48), 5u);  // footnotes
    EXPECT_EQ(b.Header(52), 5u);  // text size
    EXPECT_EQ(b.Header(54), 1u);
    EXPECT_EQ(b.U32(b.offsets[0] + 56), 0u);
    for (size_t i = 64; i < 132; ++i) EXPECT_EQ(b.bytes[b.offsets[0] + i], 0) << i;
    EXPECT_EQ(b.RecordCount(), text + 2 + 4);
}

TEST(BookFile, TextRecordsTextSizesAndEndMarker) {
    // Long enough for several records.
    std::string oml;
    while (oml.size() < 20000) oml += "A sentence of plain words that goes on.\n";
    CompileRun run;
    CompileOml(oml, run);
    ASSERT_TRUE(run.written);
    const HdbBook& b = run.book;
    ASSERT_EQ(b.TextRecords(), 3u);
    EXPECT_EQ(b.Text(), oml);
    const std::vector<uint32_t> sizes = b.TextSizes();
    ASSERT_EQ(sizes.size(), 3u);
    for (size_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(sizes[k - 1], b.TextRecord(k).size());
        EXPECT_LE(sizes[k - 1], 8192u);
        EXPECT_LE(b.Record(k).size(), 8192u);
    }
    EXPECT_EQ(b.Record(b.Header(52)).size(), 6u);
    EXPECT_EQ(b.offsets.back() + 9, b.bytes.size());
}

TEST(BookFile, MetadataRecordHoldsTheFiveStringsInItsOrder) {
    CompileRun run;
    CompileOml("x", run, BookInfo{"Title: Sub", "Author", "Publisher", "ISBN", ""});
    ASSERT_TRUE(run.written);
    const std::vector<std::string> meta = run.book.Metadata();
    EXPECT_EQ(meta, (std::vector<std::string>{"Title: Sub", "Author", "", "Publisher", "ISBN"}));
    EXPECT_EQ(run.book.Name(), "Title- Sub");
}

TEST(BookFile, LongMetadataStringIsWrittenWholeWithAWarning) {
    const std::string longAuthor(257, 'w');
    CompileRun run;
    CompileOml("x", run, BookInfo{"T", longAuthor, "", "", ""});
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.book.Metadata()[1], longAuthor);
    EXPECT_EQ(run.log.Find("is longer than 256 characters; is this necessary?").size(), 1u);
}

struct TitleCase {
    std::string title;
    std::string name;
    std::vector<std::string> warnings;
};

TEST(BookFile, DatabaseNameFromTitle) {
    const std::string t29 = "abcdefghijklmnopqrstuvwxyzABC";
    const std::string t30 = "abcdefghijklmnopqrstuvwxyzABCD";
    const TitleCase cases[] = {
        {t29, t29, {}},
        {t30,
         "abcdefghijklm...rstuvwxyzABCD",
         {"Book name is greater than 29 characters.  Truncating to "
          "\"abcdefghijklm...rstuvwxyzABCD\"."}},
        {"A:B:C",
         "A-B-C",
         {"Colons are not currently permitted in the book title. Translating colons to "
          "hyphens."}},
        {"", "", {}},
    };
    for (const TitleCase& c : cases) {
        CompileRun run;
        CompileOml("x", run, BookInfo{c.title, "", "", "", ""});
        ASSERT_TRUE(run.written) << c.title;
        EXPECT_EQ(run.book.Name(), c.name);
        EXPECT_EQ(Warnings(run), c.warnings) << c.title;
        EXPECT_EQ(run.book.Metadata()[0], c.title);
    }
}

TEST(BookFile, WriterPageRecordsSplitAt1333Entries) {
    for (size_t entries : {1333u, 1334u}) {
        CompressedRecords text;
        text.ends = {0, 10};
        text.sizes = {0, 5};
        text.data.assign(5, 0);
        PageRecList small(text.ends);
        PageRecList large(text.ends);
        for (size_t i = 0; i < entries; ++i) small.Add(static_cast<uint32_t>(i), 0, 0);
        large.Add(0, 0, 16);
        BookContent content(text, small, large);
        BookWriter writer(content);
        LineMap lines;
        CompileLog log("", lines);
        std::vector<uint8_t> file;
        writer.Build(file, 1000, 0, log);
        HdbBook book;
        ASSERT_TRUE(book.Parse(file));
        EXPECT_EQ(book.RecordCount(), writer.RecordCount());
        EXPECT_EQ(book.Header(8), entries);
        const size_t records = entries == 1333 ? 1 : 2;
        EXPECT_EQ(book.Header(16), records);
        EXPECT_EQ(book.Record(book.Header(36)).size(), 15996u);
        if (records == 2) {
            EXPECT_EQ(book.Record(book.Header(36) + 1).size(), 12u);
        }
        EXPECT_EQ(book.Header(38), book.Header(36) + records);
        const std::vector<HdbBook::Page> pages = book.Pages(true);
        ASSERT_EQ(pages.size(), entries);
        EXPECT_EQ(pages.back().page, entries - 1);
    }
}

TEST(BookFile, RecordCountFormulaCoversEverySection) {
    CompressedRecords text;
    text.ends = {0, 100, 200};
    text.sizes = {0, 7, 9};
    text.data.assign(16, 0x55);
    PageRecList small(text.ends);
    PageRecList large(text.ends);
    small.Add(0, 0, 0);
    large.Add(0, 0, 16);
    large.Add(1, 150, 16);
    BookContent content(text, small, large);
    content.chapters = {{0, "One"}, {100, "Two"}};
    content.links = {{5, "anchor"}};
    content.imageData.assign(10, 0xAA);
    content.images = {{"a.png", 20, 10, 0, 4}, {"b.png", 8, 8, 4, 6}};
    content.sidebars.notes = {{"side", 1}};
    content.sidebars.content.sizes = {0, 3};
    content.sidebars.content.data = {1, 2, 3};
    content.footnotes.notes = {{"f1", 1}, {"f2", 3}};
    content.footnotes.content.sizes = {0, 2, 2, 2};
    content.footnotes.content.data = {1, 2, 3, 4, 5, 6};
    BookWriter writer(content);
    // 1 + text + small + large + chapters + links + images + metadata + footnotes + sidebars
    // + text size + end marker.
    EXPECT_EQ(writer.RecordCount(), 1u + 2 + 1 + 1 + 2 + 1 + 2 + 1 + 4 + 2 + 1 + 1);

    LineMap lines;
    CompileLog log("", lines);
    std::vector<uint8_t> file;
    writer.Build(file, 1000, 0x12345678, log);
    HdbBook book;
    ASSERT_TRUE(book.Parse(file));
    ASSERT_EQ(book.RecordCount(), writer.RecordCount());
    EXPECT_EQ(book.U32(book.offsets[0] + 60), 0x12345678u);
    EXPECT_EQ(book.Header(14), 2u);
    EXPECT_EQ(book.Header(20), 2u);
    EXPECT_EQ(book.Header(22), 1u);
    EXPECT_EQ(book.Header(28), 4u);  // footnote section with its index record
    EXPECT_EQ(book.Header(30), 2u);  // sidebar section
    EXPECT_EQ(book.Header(32), 5u);  // first chapter after 2 text and 2 page records
    EXPECT_EQ(book.Header(42), 7u);
    EXPECT_EQ(book.Header(40), 8u);
    EXPECT_EQ(book.Header(46), 10u);
    EXPECT_EQ(book.Header(44), 10u);
    EXPECT_EQ(book.Header(50), 11u);
    EXPECT_EQ(book.Header(48), 13u);
    EXPECT_EQ(book.Header(52), 17u);

    const std::vector<uint8_t> chapter = book.Record(5);
    EXPECT_EQ(chapter, (std::vector<uint8_t>{0, 0, 0, 0, 'O', 'n', 'e', 0}));
    const std::vector<uint8_t> image = book.Record(9);
    ASSERT_EQ(image.size(), 62u + 6);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 9), std::string("PNG b.png"));
    EXPECT_EQ(image[58] * 256 + image[59], 8);
    EXPECT_EQ(image[62], 0xAA);
    EXPECT_EQ(book.Record(13), (std::vector<uint8_t>{0, 1, 2, 'f', '1', 0, 0, 3, 2, 'f', '2', 0}));
    EXPECT_EQ(book.Record(16), (std::vector<uint8_t>{5, 6}));
    EXPECT_EQ(book.Record(17), (std::vector<uint8_t>{0, 100, 0, 100}));
    EXPECT_EQ(book.offsets.back() + 9, file.size());
}

TEST(BookFile, FailedWriteLeavesNoFileAndReportsIt) {
    TempDir dir;
    dir.Write("book.oml", "Some text.\n");
    // A dangling link: the output passes the early checks, but replacing it cannot succeed.
    const std::string output = dir.File("book.hdb");
    std::filesystem::create_symlink(dir.File("missing/book.hdb"), output);
    LogCapture log;
    bool written = true;
    EXPECT_EQ(CompileBook(dir.File("book.oml"), output, BookInfo(), &written), 0);
    EXPECT_FALSE(written);
    ASSERT_EQ(log.Count(LxLogLevel::Error), 1u);
    EXPECT_NE(log.Texts(LxLogLevel::Error)[0].find("could not be written"), std::string::npos);
    EXPECT_TRUE(log.Find("Done.").empty());
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u);  // the input and the link, no temporary file
}

TEST(BookFile, FileChecks) {
    TempDir dir;
    dir.Write("in.oml", "text");
    std::filesystem::create_directory(dir.File("folder"));
    const std::string in = dir.File("in.oml");
    struct Case {
        std::string input, output;
        int status;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"", dir.File("out.hdb"), 1, {"The input file is NULL."}},
        {in, "", 1, {"The output file is NULL."}},
        {"", "", 1, {"The input file is NULL.", "The output file is NULL."}},
        {in, in, 0, {"The input and output files are the same! (" + in + ")"}},
        {dir.File("none.oml"),
         dir.File("out.hdb"),
         0,
         {"The input file \"" + dir.File("none.oml") + "\" could not be opened."}},
        {in,
         dir.File("folder"),
         0,
         {"The file \"" + dir.File("folder") + "\" could not be opened for writing."}},
        {in,
         dir.File("nofolder/out.hdb"),
         0,
         {"The file \"" + dir.File("nofolder/out.hdb") + "\" could not be opened for writing."}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        bool written = true;
        EXPECT_EQ(CompileBook(c.input, c.output, BookInfo(), &written), c.status) << c.output;
        EXPECT_FALSE(written);
        EXPECT_EQ(log.Texts(LxLogLevel::Error), c.errors);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.hdb")));
}

TEST(BookFile, ExistingBookIsKeptWhenTheCompileFails) {
    TempDir dir;
    dir.Write("book.oml", "\\Z bad tag");
    dir.Write("book.hdb", "old book");
    LogCapture log;
    bool written = true;
    CompileBook(dir.File("book.oml"), dir.File("book.hdb"), BookInfo(), &written);
    EXPECT_FALSE(written);
    std::vector<uint8_t> kept;
    ASSERT_EQ(LxReadWholeFile(dir.File("book.hdb"), kept), 0);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old book");
    EXPECT_EQ(log.Texts(LxLogLevel::Error).back(),
              "Errors occurred while paginating the book. No output file generated.");
    EXPECT_EQ(log.Entries().back().text, "Done.");
}

TEST(BookFile, ImageDirectoryThatIsAFileGivesAWarning) {
    TempDir dir;
    dir.Write("book.OML", "text");
    dir.Write("book_img", "not a folder");
    LogCapture log;
    bool written = false;
    CompileBook(dir.File("book.OML"), dir.File("book.hdb"), BookInfo(), &written);
    EXPECT_TRUE(written);
    EXPECT_EQ(log.Texts(LxLogLevel::Warning),
              std::vector<std::string>{"The image directory \"" + dir.File("book_img") +
                                       "\" isn't a directory."});
}

TEST(BookFile, MessagesOfASuccessfulCompile) {
    CompileRun run;
    CompileOml("text", run, BookInfo{"Name", "", "", "", ""});
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.log.Texts(LxLogLevel::Message),
              (std::vector<std::string>{"Writing book <Name> from file <" + run.inputPath + ">...",
                                        "Generating page tables for the small font...",
                                        "Generating page tables for the large font...", "Done."}));
}
