/** @file BookFileTest.cpp
 ** The book file's container, record list, book header, metadata and size records. **/
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "BookWriter.h"
#include "CLxFile.h"
#include "CompilerTestSupport.h"
#include "HdbBuilder.h"

namespace {

std::vector<std::string> Warnings(const CompileRun& run) {
    return run.log.Texts(LxLogLevel::Warning);
}

// Text records of `chunks`, each one zlib stream, with their two lists.
CompressedRecords TextRecords(const std::vector<std::string>& chunks) {
    // Each chunk becomes its own zlib stream, appended to `data`. `sizes` records each stream's
    // compressed length, and `ends` the running uncompressed end. Both lists start with 0, so
    // chunks of 100 and 100 bytes give ends {0, 100, 200}.
    CompressedRecords text;
    text.ends = {0};
    text.sizes = {0};
    for (const std::string& chunk : chunks) {
        const std::string stream = Deflate(chunk);
        text.data.insert(text.data.end(), stream.begin(), stream.end());
        text.sizes.push_back(static_cast<uint32_t>(stream.size()));
        text.ends.push_back(text.ends.back() + static_cast<uint32_t>(chunk.size()));
    }
    return text;
}

}  // namespace

TEST(BookFile, ContainerHeaderAndRecordList) {
    CompileRun run;
    // The creation time is read between these two clock readings, so it must fall within [before,
    // after] in whole seconds.
    const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    CompileOml("Hello world.\nSecond line.\n", run, BookInfo{"My Book", "", "", "", ""});
    const uint32_t after = static_cast<uint32_t>(std::time(nullptr));
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.status, 0);
    const HdbBook& book = *run.book;
    const HdbContainerHeader& c = book.header;
    EXPECT_EQ(c.name, "My Book");
    // The name's field is zero after the name.
    const std::string_view name = HdbBytesOf(run.book.Bytes(), HdbContainerLayout::name);
    // Every byte of the 32-byte field after the name must be NUL.
    EXPECT_EQ(name.find_first_not_of('\0', c.name.size()), std::string_view::npos);
    EXPECT_EQ(c.attributes, kHdbBookAttributes);
    EXPECT_EQ(c.version, 0u);
    EXPECT_GE(c.creationTime, before);
    EXPECT_LE(c.creationTime, after);
    // The modification time is set exactly one second after creation.
    EXPECT_EQ(c.modificationTime, c.creationTime + 1);
    for (uint32_t value : {c.backupTime, c.modificationNumber, c.appInfoOffset, c.sortInfoOffset,
                           c.uniqueIdSeed, c.nextRecordList}) {
        EXPECT_EQ(value, 0u);
    }
    EXPECT_EQ(c.type, kHdbBookType);
    EXPECT_EQ(c.creator, kHdbBookCreator);

    const size_t n = book.records.size();
    // Header, one text record, one page record per font, metadata, text size, end marker.
    ASSERT_EQ(n, 7u);
    EXPECT_EQ(c.recordCount, n);
    // The first record starts immediately after the record list, at an offset that depends only on
    // the record count.
    EXPECT_EQ(book.records[0].offset, HdbFirstRecordOffset(n));
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(book.records[i].attributes, 0) << "attributes of record " << i;
        // Unique ids are consecutive from the first id, in file order.
        EXPECT_EQ(book.records[i].uniqueId, kHdbFirstUniqueId + i);
    }
    EXPECT_EQ(book.records[0].size, HdbBookHeaderLayout::kSize);
    // The last record is the end marker.
    EXPECT_EQ(run.book.Record(n - 1), kHdbEndMarker);
}

TEST(BookFile, BookHeaderFieldsOfABookWithEmptySections) {
    CompileRun run;
    CompileOml("Some text.\n", run);
    ASSERT_TRUE(run.written);
    const HdbBook& b = *run.book;
    const HdbBookHeader& h = b.bookHeader;
    const size_t text = b.textSizes.size();
    ASSERT_EQ(text, 1u);
    EXPECT_EQ(h.version, HdbBookHeader::kVersion);
    EXPECT_EQ(h.reserved, 0u);
    EXPECT_EQ(h.signature, HdbBookHeader::kSignature);
    EXPECT_EQ(h.smallPageEntries, 1u);
    EXPECT_EQ(h.largePageEntries, 1u);
    // The header is record 0 and the single text record is record 1, so non-text records start at
    // 2.
    EXPECT_EQ(h.firstNonTextRecord, 2u);
    EXPECT_EQ(h.chapterCount, 0u);
    EXPECT_EQ(h.smallPageRecords, 1u);
    EXPECT_EQ(h.largePageRecords, 1u);
    EXPECT_EQ(h.imageCount, 0u);
    EXPECT_EQ(h.linkCount, 0u);
    EXPECT_EQ(h.flags, HdbBookHeader::kFlags);
    EXPECT_EQ(h.indexRecords, 0u);
    EXPECT_EQ(h.footnoteRecords, 0u);
    EXPECT_EQ(h.sidebarRecords, 0u);
    EXPECT_EQ(h.layoutVersion, HdbBookHeader::kLayoutVersion);
    EXPECT_EQ(h.layoutReserved, 0u);
    EXPECT_EQ(h.firstSmallPageRecord, 2u);
    EXPECT_EQ(h.firstLargePageRecord, 3u);
    // Empty sections point at the next section's first record.
    EXPECT_EQ(h.firstChapterRecord, 4u);
    EXPECT_EQ(h.firstLinkRecord, 4u);
    EXPECT_EQ(h.firstImageRecord, 4u);
    EXPECT_EQ(h.firstIndexRecord, 4u);
    EXPECT_EQ(h.metadataRecord, 4u);
    // Empty sidebars and footnotes point at 5, the text size record.
    EXPECT_EQ(h.firstSidebarRecord, 5u);
    EXPECT_EQ(h.firstFootnoteRecord, 5u);
    EXPECT_EQ(h.textSizeRecord, 5u);
    EXPECT_EQ(h.trailerFlags, HdbBookHeader::kTrailerFlags);
    EXPECT_EQ(h.trailerReserved, 0u);
    EXPECT_TRUE(h.paddingIsZero);
    // One header, the text records, two page records, and metadata, text size and end marker.
    EXPECT_EQ(b.records.size(), text + 2 + 4);
}

TEST(BookFile, TextRecordsTextSizesAndEndMarker) {
    // Long enough for several records.
    std::string oml;
    while (oml.size() < 20000) oml += "A sentence of plain words that goes on.\n";
    CompileRun run;
    CompileOml(oml, run);
    ASSERT_TRUE(run.written);
    const HdbBook& b = *run.book;
    ASSERT_EQ(b.textSizes.size(), 3u);
    // Decompressing the text records in order and joining them gives back the input exactly.
    EXPECT_EQ(run.book.Text(), oml);
    for (uint32_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(b.textSizes[k - 1], run.book.TextRecord(k).size());
        EXPECT_LE(b.textSizes[k - 1], kHdbMaxTextChunk);
        EXPECT_LE(b.records[k].size, kHdbMaxCompressedRecord);
    }
    // The text size record holds one fixed-size entry per text record.
    EXPECT_EQ(b.records[b.bookHeader.textSizeRecord].size, 3 * HdbTextSizeLayout::kSize);
    // The end marker finishes exactly at the end of the file.
    EXPECT_EQ(b.records.back().offset + kHdbEndMarker.size(), run.book.Bytes().size());
}

TEST(BookFile, MetadataRecordHoldsTheFiveStringsInItsOrder) {
    CompileRun run;
    CompileOml("x", run, BookInfo{"Title: Sub", "Author", "Publisher", "ISBN", ""});
    ASSERT_TRUE(run.written);
    const HdbMetadata& meta = run.book->metadata;
    std::vector<std::string> strings;
    for (const std::string* s : meta.InRecordOrder()) strings.push_back(*s);
    EXPECT_EQ(strings, (std::vector<std::string>{"Title: Sub", "Author", "", "Publisher", "ISBN"}));
    EXPECT_EQ(meta.copyright, "");
    EXPECT_EQ(meta.publisher, "Publisher");
    EXPECT_EQ(meta.eisbn, "ISBN");
    // Only the container name has its colon changed to a hyphen; the metadata keeps the title as
    // given.
    EXPECT_EQ(run.book->header.name, "Title- Sub");
    // The strings in their order, each ending in its NUL.
    EXPECT_EQ(run.book.Record(run.book->bookHeader.metadataRecord),
              std::string("Title: Sub\0Author\0\0Publisher\0ISBN\0", 34));
}

TEST(BookFile, LongMetadataStringIsWrittenWholeWithAWarning) {
    // One character over the 256 limit: the string is still stored whole, and exactly one warning
    // is logged.
    const std::string longAuthor(257, 'w');
    CompileRun run;
    CompileOml("x", run, BookInfo{"T", longAuthor, "", "", ""});
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.book->metadata.author, longAuthor);
    EXPECT_EQ(run.log.Find("is longer than 256 characters; is this necessary?").size(), 1u);
}

struct TitleCase {
    std::string title;
    std::string name;
    std::vector<std::string> warnings;
};

TEST(BookFile, DatabaseNameFromTitle) {
    // 29 characters is the longest name kept whole. At 30, the name becomes the first 13
    // characters, "...", and the last 13, which is again 29.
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
        EXPECT_EQ(run.book->header.name, c.name);
        EXPECT_EQ(Warnings(run), c.warnings) << c.title;
        // Whatever happens to the name, the metadata title stays exactly as given.
        EXPECT_EQ(run.book->metadata.title, c.title);
    }
}

TEST(BookFile, WriterPageRecordsSplitAfterAFullRecord) {
    // Exactly one full page record, then one entry over, which must start a second record.
    for (uint32_t entries : {kHdbPageEntriesPerRecord, kHdbPageEntriesPerRecord + 1}) {
        SCOPED_TRACE(entries);
        const CompressedRecords text = TextRecords({std::string(10, 't')});
        PageRecList small(text.ends);
        PageRecList large(text.ends);
        // `entries` small-font entries at pages 0, 1, 2 and so on, all at position 0; the large
        // font gets a single entry.
        for (uint32_t i = 0; i < entries; ++i) small.Add(i, 0, 0);
        large.Add(0, 0, 16);
        BookContent content(text, small, large);
        BookWriter writer(content);
        LineMap lines;
        CompileLog log("", lines);
        std::vector<uint8_t> file;
        writer.Build(file, 1000, 0, log);
        LoadedBook book;
        ASSERT_TRUE(book.Load(file)) << book.Message();
        const HdbBookHeader& h = book->bookHeader;
        EXPECT_EQ(book->records.size(), writer.RecordCount());
        EXPECT_EQ(h.smallPageEntries, entries);
        // A full record holds kHdbPageEntriesPerRecord entries, so one extra entry adds a second
        // record.
        const uint32_t records = entries == kHdbPageEntriesPerRecord ? 1 : 2;
        EXPECT_EQ(h.smallPageRecords, records);
        EXPECT_EQ(book->records[h.firstSmallPageRecord].size,
                  kHdbPageEntriesPerRecord * HdbPageEntryLayout::kSize);
        if (records == 2) {
            // The spill-over record holds just the single extra entry.
            EXPECT_EQ(book->records[h.firstSmallPageRecord + 1].size, HdbPageEntryLayout::kSize);
        }
        // Large-font page records follow directly after however many small-font records there are.
        EXPECT_EQ(h.firstLargePageRecord, h.firstSmallPageRecord + records);
        ASSERT_EQ(book->smallPages.size(), entries);
        EXPECT_EQ(book->smallPages.back().page, entries - 1);
    }
}

TEST(BookFile, RecordCountFormulaCoversEverySection) {
    const CompressedRecords text = TextRecords({std::string(100, 'a'), std::string(100, 'b')});
    PageRecList small(text.ends);
    PageRecList large(text.ends);
    small.Add(0, 0, 0);
    large.Add(0, 0, 16);
    // Position 150 lies inside the second 100-byte chunk.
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
    LoadedBook book;
    ASSERT_TRUE(book.Load(file)) << book.Message();
    ASSERT_EQ(book->records.size(), writer.RecordCount());
    const HdbBookHeader& h = book->bookHeader;
    EXPECT_EQ(h.randomValue, 0x12345678u);
    EXPECT_EQ(h.chapterCount, 2u);
    EXPECT_EQ(h.imageCount, 2u);
    EXPECT_EQ(h.linkCount, 1u);
    EXPECT_EQ(h.footnoteRecords, 4u);     // footnote section with its index record
    EXPECT_EQ(h.sidebarRecords, 2u);      // sidebar section
    // Header 0, text 1 and 2, small 3, large 4, chapters 5 and 6, link 7, images 8 and 9. The
    // empty index shares 10 with metadata; then sidebars 11 and 12, footnotes 13 to 16, text size
    // 17, end marker 18.
    EXPECT_EQ(h.firstChapterRecord, 5u);  // first chapter after 2 text and 2 page records
    EXPECT_EQ(h.firstLinkRecord, 7u);
    EXPECT_EQ(h.firstImageRecord, 8u);
    EXPECT_EQ(h.firstIndexRecord, 10u);
    EXPECT_EQ(h.metadataRecord, 10u);
    EXPECT_EQ(h.firstSidebarRecord, 11u);
    EXPECT_EQ(h.firstFootnoteRecord, 13u);
    EXPECT_EQ(h.textSizeRecord, 17u);

    // A chapter record is a 4-byte position, 0 here, followed by the NUL-terminated name.
    EXPECT_EQ(book.Record(5), std::string("\0\0\0\0One\0", 8));
    EXPECT_EQ(book->chapters, (std::vector<HdbNamedRecord>{{0, "One"}, {100, "Two"}}));
    EXPECT_EQ(book->links, (std::vector<HdbNamedRecord>{{5, "anchor"}}));
    ASSERT_EQ(book->images.size(), 2u);
    // b.png's record holds the fixed image fields followed by its 6 bytes taken from `imageData`.
    EXPECT_EQ(book->records[9].size, HdbImageLayout::kSize + 6);
    EXPECT_EQ(book->images[1].name, "b.png");
    EXPECT_EQ(book->images[1].width, 8);
    EXPECT_EQ(book->images[1].height, 8);
    EXPECT_EQ(book->images[1].png, std::string(6, '\xAA'));
    // The footnote index record lists each note, 1 and 3 as two-byte values, each followed by one
    // byte and its NUL-terminated name.
    EXPECT_EQ(book.Record(13), std::string("\0\1\2f1\0\0\3\2f2\0", 12));
    // The last footnote content record holds the last two content bytes.
    EXPECT_EQ(book.Record(16), std::string("\5\6", 2));
    // The uncompressed sizes 100 and 100, each as a big-endian 16-bit value (0x64).
    EXPECT_EQ(book.Record(17), std::string("\0\x64\0\x64", 4));  // 100 and 100
    EXPECT_EQ(book->records.back().offset + kHdbEndMarker.size(), file.size());
}

TEST(BookFile, FailedWriteLeavesNoFileAndReportsIt) {
    TempFolder dir;
    dir.Write("book.oml", "Some text.\n");
    // A dangling link: the output passes the early checks, but replacing it cannot succeed.
    const std::string output = dir.File("book.hdb");
    // The link points into a folder that does not exist, so the output passes the early checks but
    // the final replace fails.
    std::filesystem::create_symlink(dir.File("missing/book.hdb"), output);
    LogCapture log;
    const CompileResult result = CompileFile(dir.File("book.oml"), output);
    EXPECT_FALSE(result.pathMissing);
    EXPECT_FALSE(result.written);
    ASSERT_EQ(log.Count(LxLogLevel::Error), 1u);
    EXPECT_NE(log.Texts(LxLogLevel::Error)[0].find("could not be written"), std::string::npos);
    EXPECT_TRUE(log.Find("Done.").empty());
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    // Only the input and the link remain, so the failed write cleaned up after itself.
    EXPECT_EQ(files, 2u);  // the input and the link, no temporary file
}

TEST(BookFile, FileChecks) {
    TempFolder dir;
    dir.Write("in.oml", "text");
    std::filesystem::create_directory(dir.File("folder"));
    const std::string in = dir.File("in.oml");
    struct Case {
        std::string input, output;
        bool pathMissing;
        std::vector<std::string> errors;
    };
    // An empty path reports the NULL message and sets pathMissing; with both paths empty, both
    // errors are reported in order.
    const Case cases[] = {
        {"", dir.File("out.hdb"), true, {"The input file is NULL."}},
        {in, "", true, {"The output file is NULL."}},
        {"", "", true, {"The input file is NULL.", "The output file is NULL."}},
        {in, in, false, {"The input and output files are the same! (" + in + ")"}},
        {dir.File("none.oml"),
         dir.File("out.hdb"),
         false,
         {"The input file \"" + dir.File("none.oml") + "\" could not be opened."}},
        {in,
         dir.File("folder"),
         false,
         {"The file \"" + dir.File("folder") + "\" could not be opened for writing."}},
        {in,
         dir.File("nofolder/out.hdb"),
         false,
         {"The file \"" + dir.File("nofolder/out.hdb") + "\" could not be opened for writing."}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const CompileResult result = CompileFile(c.input, c.output);
        EXPECT_EQ(result.pathMissing, c.pathMissing) << c.output;
        EXPECT_FALSE(result.written);
        EXPECT_EQ(log.Texts(LxLogLevel::Error), c.errors);
    }
    // No case may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.hdb")));
}

TEST(BookFile, ExistingBookIsKeptWhenTheCompileFails) {
    TempFolder dir;
    // The unknown tag makes pagination fail after the file checks pass. The old book must survive
    // byte for byte, and "Done." is still the last entry logged.
    dir.Write("book.oml", "\\Z bad tag");
    dir.Write("book.hdb", "old book");
    LogCapture log;
    const bool written = CompileFile(dir.File("book.oml"), dir.File("book.hdb")).written;
    EXPECT_FALSE(written);
    std::vector<uint8_t> kept;
    ASSERT_EQ(LxReadWholeFile(dir.File("book.hdb"), kept), 0);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old book");
    EXPECT_EQ(log.Texts(LxLogLevel::Error).back(),
              "Errors occurred while paginating the book. No output file generated.");
    EXPECT_EQ(log.Entries().back().text, "Done.");
}

TEST(BookFile, ImageDirectoryThatIsAFileGivesAWarning) {
    TempFolder dir;
    dir.Write("book.OML", "text");
    // The image directory name is the input's stem plus "_img", even with an uppercase extension.
    // Here it is a plain file, which gives only a warning; the compile still writes the book.
    dir.Write("book_img", "not a folder");
    LogCapture log;
    const bool written = CompileFile(dir.File("book.OML"), dir.File("book.hdb")).written;
    EXPECT_TRUE(written);
    EXPECT_EQ(log.Texts(LxLogLevel::Warning),
              std::vector<std::string>{"The image directory \"" + dir.File("book_img") +
                                       "\" isn't a directory."});
}

TEST(BookFile, MessagesOfASuccessfulCompile) {
    CompileRun run;
    CompileOml("text", run, BookInfo{"Name", "", "", "", ""});
    ASSERT_TRUE(run.written);
    // Exactly these four messages, in this order: the book name and input path, one line per
    // font's page tables, then "Done.".
    EXPECT_EQ(run.log.Texts(LxLogLevel::Message),
              (std::vector<std::string>{"Writing book <Name> from file <" + run.inputPath + ">...",
                                        "Generating page tables for the small font...",
                                        "Generating page tables for the large font...", "Done."}));
}
