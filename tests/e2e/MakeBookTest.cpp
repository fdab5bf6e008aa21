/** @file MakeBookTest.cpp
 ** folian-book make and dump end to end: OML in, the book checked back with the reader. **/
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "BookReader.h"
#include "TempFolder.h"
#include "ToolRunner.h"

namespace {
namespace fs = std::filesystem;

// Fixture for driving the folian-book tool on files in the test's temporary folder and reading the
// books it makes back through BookReader.
class MakeBookTest : public ToolFolderTest {
protected:
    // Returns the full path so a call can sit directly inside the argument list given to Run.
    std::string WriteOml(const std::string& name, const std::string& text) const {
        WriteFileBytes(Path(name), text);
        return Path(name);
    }

    // Reads a made book; the reader keeps a view of `m_bytes`.
    bool Load(const std::string& path, std::unique_ptr<BookReader>& reader) {
        // Assigning m_bytes replaces the buffer that any earlier reader viewed, so only the reader
        // made by the latest Load may be used.
        m_bytes = ReadFileBytes(path);
        reader = std::make_unique<BookReader>(m_bytes);
        // A failed read is reported through EXPECT with the reader's message and also returned, so
        // callers can stop with ASSERT_TRUE.
        bool ok = reader->Read();
        EXPECT_TRUE(ok) << reader->Message();
        return ok;
    }

    // Owns the bytes of the book last loaded; it lives in the fixture so it outlives the reader
    // that Load hands back.
    std::string m_bytes;
};

// A \v block of five metadata keys, two paragraphs with italic and bold tags, and one \p page
// break; the stored text is later compared with this whole string, block and tags included.
const char kSimpleBook[] =
    "\\v\nTITLE=\"Simple Book\"\nAUTHOR=\"Ann Lee\"\nPUBLISHER=\"Small Press\"\n"
    "EISBN=\"978-0\"\nCOPYRIGHT=\"(c) Ann\"\n\\vThe first paragraph of the book.\n\n"
    "A second paragraph, with \\iitalic\\i and \\Bbold\\B words.\n\\p\nAfter the page break.\n";

TEST_F(MakeBookTest, WritesTheBookBesideTheInputInRecordOrder) {
    const std::string input = WriteOml("simple.oml", kSimpleBook);
    const ToolResult r = Run({"make", input});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // The size check keeps the substr below in range when stderr is shorter than "Done.\n".
    ASSERT_GE(r.err.size(), 6u);
    EXPECT_EQ(r.err.substr(r.err.size() - 6), "Done.\n");

    std::unique_ptr<BookReader> reader;
    ASSERT_TRUE(Load(Path("simple.hdb"), reader));
    const HdbBook& b = reader->Book();
    EXPECT_EQ(b.header.name, "Simple Book");
    EXPECT_EQ(b.header.attributes, kHdbBookAttributes);
    // Modification time is expected to be exactly one more than creation time.
    EXPECT_EQ(b.header.modificationTime, b.header.creationTime + 1);

    // No chapters, links, images or notes: text, page tables and four records more.
    const uint32_t text = b.bookHeader.firstNonTextRecord - 1u;
    // Text records start at record 1, so one less than the first non-text record is the count of
    // text records.
    const uint32_t small = b.bookHeader.smallPageRecords, large = b.bookHeader.largePageRecords;
    ASSERT_EQ(text, 1u);
    EXPECT_EQ(small, 1u);
    EXPECT_EQ(large, 1u);
    // With one text, one small and one large page record, the metadata record is record 4, the
    // text-size record 5, and the book has 7 records: record 0, those five and one more after the
    // text sizes.
    EXPECT_EQ(b.records.size(), text + small + large + 4);
    const uint32_t metadata = 1 + text + small + large;
    const HdbBookHeader& h = b.bookHeader;
    EXPECT_EQ(h.firstSmallPageRecord, 1 + text);
    EXPECT_EQ(h.firstLargePageRecord, 1 + text + small);
    // Every empty section starts where the next one does.
    EXPECT_EQ(h.firstChapterRecord, metadata);
    EXPECT_EQ(h.firstLinkRecord, metadata);
    EXPECT_EQ(h.firstImageRecord, metadata);
    EXPECT_EQ(h.firstIndexRecord, metadata);
    EXPECT_EQ(h.metadataRecord, metadata);
    // Sidebars and footnotes are empty here, so both start at the text-size record, one past the
    // metadata record.
    EXPECT_EQ(h.firstSidebarRecord, metadata + 1);
    EXPECT_EQ(h.firstFootnoteRecord, metadata + 1);
    EXPECT_EQ(h.textSizeRecord, metadata + 1);
    EXPECT_EQ(h.footnoteRecords, 0);
    EXPECT_EQ(h.sidebarRecords, 0);

    // Each value comes from the matching key in the \v block; none is given by a flag here.
    EXPECT_EQ(b.metadata.title, "Simple Book");
    EXPECT_EQ(b.metadata.author, "Ann Lee");
    EXPECT_EQ(b.metadata.publisher, "Small Press");
    EXPECT_EQ(b.metadata.eisbn, "978-0");
    EXPECT_EQ(b.metadata.copyright, "(c) Ann");

    std::string bookText;
    ASSERT_TRUE(reader->Text(bookText));
    // The stored text equals the OML byte for byte, which the page check below relies on to place
    // the \p tag.
    EXPECT_EQ(bookText, kSimpleBook);

    // Two pages in each table, both starting at position 0.
    for (const std::vector<HdbPageEntry>* pages : {&b.smallPages, &b.largePages}) {
        // Since the stored text is the source, the second page must start after the offset of "\p"
        // in kSimpleBook.
        ASSERT_EQ(pages->size(), 2u);
        EXPECT_EQ((*pages)[0].position, 0u);
        EXPECT_GT((*pages)[1].position, std::string(kSimpleBook).find("\\p"));
    }
}

// Flags override the \v block: -o names the output, so simple.hdb is never written; --title is
// given in UTF-8 and --eisbn is given empty.
TEST_F(MakeBookTest, FlagsReplaceTheHeaderFields) {
    const std::string input = WriteOml("simple.oml", kSimpleBook);
    const ToolResult r =
        Run({"make", input, "-o", Path("out.hdb"), "--title", "Caf\xC3\xA9: Two", "--eisbn", ""});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(FileExists(Path("simple.hdb")));
    std::unique_ptr<BookReader> reader;
    ASSERT_TRUE(Load(Path("out.hdb"), reader));
    const HdbBook& b = reader->Book();
    // The UTF-8 é arrives as the single Latin-1 byte 0xE9, and the metadata title keeps its colon.
    EXPECT_EQ(b.metadata.title, "Caf\xE9: Two");
    EXPECT_EQ(b.header.name, "Caf\xE9- Two");  // no colons in the database name
    EXPECT_EQ(b.metadata.author, "Ann Lee");
    // An empty flag value clears the EISBN from the file rather than being ignored.
    EXPECT_EQ(b.metadata.eisbn, "");
    EXPECT_NE(r.err.find("warning: Colons are not currently permitted in the book title."),
              std::string::npos)
        << r.err;
}

TEST_F(MakeBookTest, ShortensALongTitleForTheDatabaseName) {
    // The database name holds at most 29 characters; a 30-character title keeps its first 13 and
    // last 13 characters with "..." between them, 29 in all, while the metadata title stays whole.
    const std::string title = "A Title That Is Thirty Chars.";  // 29 characters: kept
    const std::string longer = title + "!";                     // 30: shortened
    for (const auto& [given, name] :
         {std::pair{title, title},
          std::pair{longer, std::string("A Title That ...hirty Chars.!")}}) {
        // Each pass rewrites t.oml and remakes t.hdb, and Load replaces the reader from the pass
        // before.
        const ToolResult r = Run({"make", WriteOml("t.oml", "text\n"), "--title", given});
        ASSERT_EQ(r.status, 0) << r.err;
        std::unique_ptr<BookReader> reader;
        ASSERT_TRUE(Load(Path("t.hdb"), reader));
        EXPECT_EQ(reader->Book().header.name, name);
        EXPECT_EQ(reader->Book().metadata.title, given);
    }
}

TEST_F(MakeBookTest, StoresTheTextAfterThePrepasses) {
    struct Case {
        const char* name;
        std::string oml;
        std::string text;
    };
    // Line ends become "\n"; a tab becomes four spaces; \aNNN becomes the byte with that decimal
    // code (065 gives "A", 233 gives 0xE9) unless the backslash is doubled; bytes 0x01 and 0x08
    // are dropped; Latin-1 bytes pass through; everything from the blank line before the notes
    // area on is left out of the text.
    const Case cases[] = {
        {"CrLfAndLoneCr", "one\r\ntwo\rthree\n", "one\ntwo\nthree\n"},
        {"Tabs", "a\tb\n", "a    b\n"},
        {"CharacterCodes", "\\a065\\a233 and \\\\a065 stay\n", "A\xE9 and \\\\a065 stay\n"},
        {"LowControlBytesDropped", std::string("a\x01\x08z\n", 5), "az\n"},
        {"Latin1Kept", "caf\xE9 cr\xEApe\n", "caf\xE9 cr\xEApe\n"},
        {"NotesAreaSplitOff", "body \\Fn=\"n\"1\\Fn\n\n<footnote id=\"n\">\nA note.\n</footnote>\n",
         "body \\Fn=\"n\"1\\Fn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult r = Run({"make", WriteOml("pre.oml", c.oml)});
        ASSERT_EQ(r.status, 0) << r.err;
        std::unique_ptr<BookReader> reader;
        ASSERT_TRUE(Load(Path("pre.hdb"), reader));
        std::string text;
        ASSERT_TRUE(reader->Text(text));
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(MakeBookTest, CutsLongTextIntoRecordsOfAtMost8192Bytes) {
    std::string oml;
    // Lines are added until the OML reaches at least 30000 bytes; 3 × 8192 = 24576 is too little
    // and 4 × 8192 = 32768 is enough, so four text records and four text sizes are expected.
    for (int i = 0; oml.size() < 30000; ++i) {
        oml += "Paragraph " + std::to_string(i) + " has some \\iwords\\i in it, and more.\n";
    }
    const ToolResult r = Run({"make", WriteOml("long.oml", oml)});
    ASSERT_EQ(r.status, 0) << r.err;
    std::unique_ptr<BookReader> reader;
    ASSERT_TRUE(Load(Path("long.hdb"), reader));
    const HdbBook& b = reader->Book();
    EXPECT_EQ(b.textSizes.size(), 4u);
    // kHdbMaxTextChunk bounds each text record's size.
    for (uint16_t size : b.textSizes) EXPECT_LE(size, kHdbMaxTextChunk);
    std::string text;
    ASSERT_TRUE(reader->Text(text));
    // Cutting into records must not change the text when it is joined again.
    EXPECT_EQ(text, oml);
    // The reader has checked that each page entry names the record and offset of its
    // position; pages of this much text start in every record.
    EXPECT_EQ(b.smallPages.front().position, 0u);
    // Records 1 to 4 are text, so the last pages of both tables lie in record 4, the last text
    // record.
    EXPECT_EQ(b.smallPages.back().record, 4);
    EXPECT_EQ(b.largePages.back().record, 4);
}

TEST_F(MakeBookTest, ReportsErrorsWithTheirLineAndWritesNoBook) {
    const std::string input =
        WriteOml("bad.oml", "line one\n\\bbold font\\b\nline three \\Bbold\\B\n");
    const ToolResult r = Run({"make", input});
    EXPECT_EQ(r.status, 1);
    // Backslashes are doubled twice, once for C++ and once for the regex, and the match must begin
    // the output or follow a newline, so the message starts its own line.
    const std::regex placed("(^|\n)" + input +
                            ":3: error: You can't use \\\\b and \\\\B in the same file\\.\n");
    EXPECT_TRUE(std::regex_search(r.err, placed)) << r.err;
    EXPECT_NE(r.err.find("error: Errors occurred while paginating the book. No output file "
                         "generated.\n"),
              std::string::npos)
        << r.err;
    // An error in the text means no book file at all.
    EXPECT_FALSE(FileExists(Path("bad.hdb")));
}

TEST_F(MakeBookTest, LeavesAnExistingBookAloneWhenTheCompileFails) {
    // A file already at the output path must survive a failed compile unchanged.
    WriteFileBytes(Path("bad.hdb"), "previous book");
    const ToolResult r = Run({"make", WriteOml("bad.oml", "\\bx\\b \\By\\B\n")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ReadFileBytes(Path("bad.hdb")), "previous book");
}

// Exit status 0 means a book was written or help was shown, 1 means the run failed, 2 means bad
// usage.
TEST_F(MakeBookTest, ExitStatusTellsWrittenFailedAndUsage) {
    const std::string good = WriteOml("good.oml", "Some text.\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* errContains;
    };
    const Case cases[] = {
        {"Written", {"make", good}, 0, "Done.\n"},
        {"MissingInput", {"make", Path("none.oml")}, 1, "error: The input file \""},
        {"SameInputAndOutput",
         {"make", good, "-o", good},
         1,
         "error: The input and output files are the same!"},
        {"NoArguments", {}, 2, "usage: folian-book"},
        {"UnknownCommand", {"bake", good}, 2, "unknown command: bake"},
        {"UnknownFlag", {"make", good, "--size", "3"}, 2, "unknown option for make: --size"},
        {"MissingValue", {"make", good, "--author"}, 2, "option --author needs a value"},
        {"Help", {"--help"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // find("") returns 0, so the Help case passes this check with any stderr; its usage text
        // goes to stdout and is checked after the loop.
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
    }
    // The failed cases must leave no output behind, and naming the input as output must not touch
    // the source.
    EXPECT_FALSE(FileExists(Path("none.hdb")));
    EXPECT_EQ(ReadFileBytes(good), "Some text.\n");
    const ToolResult help = Run({"--help"});
    // rfind with position 0 only matches at the start, so the usage line must open stdout.
    EXPECT_EQ(help.out.rfind("usage: folian-book make BOOK.oml", 0), 0u) << help.out;
}

TEST_F(MakeBookTest, DumpPrintsAMadeBookAndRefusesOtherFiles) {
    const std::string input = WriteOml("simple.oml", kSimpleBook);
    ASSERT_EQ(Run({"make", input}).status, 0);
    // --text prints the stored text and --pages large prints the large-font page table, which has
    // two entries for the one \p.
    const ToolResult dump = Run({"dump", Path("simple.hdb"), "--text", "--pages", "large"});
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("title     \"Simple Book\""), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("A second paragraph, with \\iitalic\\i"), std::string::npos);
    EXPECT_NE(dump.out.find("Large-font page table (2 entries)"), std::string::npos);

    // An OML source is not a book, so dump fails with status 1, and dump without a file is a usage
    // error, status 2.
    const ToolResult notABook = Run({"dump", input});
    EXPECT_EQ(notABook.status, 1);
    EXPECT_NE(notABook.err.find("error:"), std::string::npos) << notABook.err;
    EXPECT_EQ(Run({"dump"}).status, 2);
}

TEST_F(MakeBookTest, DumpShowsChaptersAndLinks) {
    std::string oml =
        "\\Q=\"top\"Start\n\\p\n\\X1Second \\U0101\\X1 and \\q=\"#top\"back\\q\n"
        "\\q=\"#gone\"nowhere\\q\n";
    const std::string input = WriteOml("toc.oml", oml);
    // The undefined link "gone" and the mapped \U0101 only warn, so the book is still made.
    const ToolResult made = Run({"make", input});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.err.find(input + ":3: warning: Unicode characters currently aren't allowed in "
                                    "chapter or index specifications! Mapping them. Begins with"),
              std::string::npos)
        << made.err;
    EXPECT_NE(made.err.find(input + ":4: warning: Link \"gone\" has not been defined\n"),
              std::string::npos)
        << made.err;
    const ToolResult dump = Run({"dump", Path("toc.hdb")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    // The chapter title maps \U0101 to "a"; its position 17 is the length of
    // "\Q=\"top\"Start\n\p\n" before \X1, which puts it on page 1 of both tables.
    EXPECT_NE(dump.out.find("Chapters (1)\n"
                            "  level  position small large  title\n"
                            "      1        17     1     1  \"Second a\"\n"),
              std::string::npos)
        << dump.out;
    // The link "top" lies on page 0 of both tables; "gone" has no entry.
    EXPECT_NE(dump.out.find("Links (1)\n"
                            "   position small large  name\n"
                            "          9     0     0  \"top\"\n"),
              std::string::npos)
        << dump.out;
}

TEST_F(MakeBookTest, MakesTheSampleBook) {
    const std::string sample = std::string(FOLIAN_SOURCE_DIR) + "/examples/sample.oml";
    const ToolResult r = Run({"make", sample, "-o", Path("sample.hdb")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The sample must build with no errors and no warnings.
    EXPECT_EQ(r.err.find("error:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("warning:"), std::string::npos) << r.err;
    std::unique_ptr<BookReader> reader;
    ASSERT_TRUE(Load(Path("sample.hdb"), reader));
    const HdbBook& b = reader->Book();
    EXPECT_EQ(b.metadata.title, "A Lighthouse Keeper's Almanac");
    EXPECT_EQ(b.header.name, "A Lighthouse Keeper's Almanac");
    // A table of contents: nine chapter titles and the months of the appendix, and a link
    // to each chapter from the contents page.
    ASSERT_GE(b.chapters.size(), 9u);
    EXPECT_EQ(b.chapters[0].name, "Chapter One");
    ASSERT_GE(b.links.size(), 10u);
    // Each name must sort strictly before the next, so links are stored sorted and no name appears
    // twice.
    for (size_t i = 1; i < b.links.size(); ++i) EXPECT_LT(b.links[i - 1].name, b.links[i].name);
    EXPECT_EQ(b.metadata.author, "Mara Quenby");
    // Two footnotes and two sidebars, one of them with an image of its own.
    ASSERT_EQ(b.footnoteIndex.size(), 2u);
    ASSERT_EQ(b.sidebarIndex.size(), 2u);
    std::string note;
    // The note read here must begin with the image tag for lighthouse.png.
    ASSERT_TRUE(reader->NoteText(true, 0, note));
    EXPECT_EQ(note.find("\\c\\m=\"lighthouse.png\"\\c\n"), 0u) << note;
    EXPECT_GE(b.textSizes.size(), 2u);
    EXPECT_GE(b.smallPages.size(), 10u);  // nine page breaks, and more pages of prose
    EXPECT_GE(b.largePages.size(), b.smallPages.size());
    std::string text;
    ASSERT_TRUE(reader->Text(text));
    EXPECT_NE(text.find("Ren\xE9 Lef\xE8vre"), std::string::npos);
    // The literal is split because "\xA312" would be read as a single hex escape taking all of
    // "A312".
    EXPECT_NE(text.find("\xA3"
                        "12"),
              std::string::npos);  // \a163\a049\a050
    // One image of each accepted colour type (byte 25 of a PNG: 0 greyscale, 3 palette).
    ASSERT_EQ(b.images.size(), 2u);
    EXPECT_EQ(b.images[0].name, "compass.png");
    EXPECT_EQ(b.images[1].name, "lighthouse.png");
    for (const auto& [image, colorType] :
         {std::pair{&b.images[0], 3}, std::pair{&b.images[1], 0}}) {
        // Byte 25 is the colour type, so the PNG must be at least 26 bytes; bytes 1 to 3 spell
        // "PNG".
        ASSERT_GT(image->png.size(), 26u);
        EXPECT_EQ(image->png.substr(1, 3), "PNG");
        EXPECT_EQ(image->png[25], colorType) << image->name;
    }
}

TEST_F(MakeBookTest, ImagesGoIntoTheBookAndComeBackOut) {
    // The sample's images under other names, and one cut short.
    const std::string samples = std::string(FOLIAN_SOURCE_DIR) + "/examples/sample_img/";
    // Images are looked up in a folder named after the OML file with "_img" added, as the error
    // paths below show.
    fs::create_directory(Path("pics_img"));
    fs::copy_file(samples + "compass.png", Path("pics_img/rose.png"));
    fs::copy_file(samples + "lighthouse.png", Path("pics_img/Tower.PNG"));
    fs::copy_file(samples + "compass.png", Path("outside.png"));  // not to be reached
    // The first 60 bytes of a good PNG: the file exists but cannot be read as an image.
    WriteFileBytes(Path("pics_img/broken.png"),
                   ReadFileBytes(samples + "compass.png").substr(0, 60));
    // rose.png is used twice and the upper-case extension .PNG is accepted; the book still holds
    // two images.
    const std::string good =
        WriteOml("pics.oml", "A rose \\m=\"rose.png\"\nand \\My=\"Tower.PNG\" \\m=\"rose.png\"\n");
    const ToolResult made = Run({"make", good});
    ASSERT_EQ(made.status, 0) << made.err;
    const ToolResult dump = Run({"dump", Path("pics.hdb"), "--extract-images", Path("out")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("Images (2)\n"
                            "  width height PNG size  name\n"
                            "     48     64"),
              std::string::npos)
        << dump.out;  // "Tower.PNG" sorts before "rose.png"
    for (const char* name : {"rose.png", "Tower.PNG"}) {
        // Each extracted file must start with the full 8-byte PNG signature.
        const std::string extracted = ReadFileBytes(Path(std::string("out/") + name));
        EXPECT_EQ(extracted.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
    }

    const std::string bad =
        WriteOml("pics.oml", "fine\n\\m=\"broken.png\"\n\\m=\"../outside.png\"\n");
    const ToolResult failed = Run({"make", bad, "-o", Path("bad.hdb")});
    EXPECT_EQ(failed.status, 1);
    // outside.png does exist one level up, yet a name that climbs out of the image folder is
    // reported as not existing.
    EXPECT_NE(failed.err.find(bad + ":3: error: Image \"" + Path("pics_img/../outside.png") +
                              "\" doesn't exist!\n"),
              std::string::npos)
        << failed.err;
    EXPECT_NE(failed.err.find(bad + ":2: error: Could not read the file \"" +
                              Path("pics_img/broken.png") + "\"\n"),
              std::string::npos)
        << failed.err;
    // Any image error means no book is written.
    EXPECT_FALSE(FileExists(Path("bad.hdb")));
}
}  // namespace

// A small book that uses every part of the compiler: pre-passes, records, pages, chapters,
// links, images in the text and in a note, and both note sections.
TEST_F(MakeBookTest, DumpShowsBothNoteSectionsInRecordOrder) {
    // Lines end in CRLF, a tab and a \a233 sit in the text, and the footnote is named "Star",
    // "star" and "STAR", all of which must reach the one footnote, shown as "star".
    const std::string samples = std::string(FOLIAN_SOURCE_DIR) + "/examples/sample_img/";
    fs::create_directory(Path("notes_img"));
    fs::copy_file(samples + "compass.png", Path("notes_img/rose.png"));
    fs::copy_file(samples + "lighthouse.png", Path("notes_img/tower.png"));
    const std::string input = WriteOml(
        "notes.oml",
        "\\xOne\\x\r\n\\Q=\"top\"A caf\\a233 \\m=\"rose.png\"\\Fn=\"Star\"*\\Fn and\t"
        "\\Sd=\"map\"the map\\Sd.\r\n\\p\r\n\\X1Two\\X1 \\q=\"#top\"back\\q \\Fn=\"star\"*\\Fn\r\n"
        "\r\n<sidebar id=\"map\">\r\nA map: \\m=\"tower.png\"\r\n</sidebar>\r\n"
        "<footnote id=\"STAR\">\r\nA \\ifootnote\\i \\Q=\"no\"\r\n</footnote>\r\n");
    const ToolResult made = Run({"make", input});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.err.find(input + ":10: warning: Illegal tag \"\\Q\" in sidebar or footnote "
                                    "\"star\"\n"),
              std::string::npos)
        << made.err;

    std::unique_ptr<BookReader> reader;
    ASSERT_TRUE(Load(Path("notes.hdb"), reader));
    const HdbBook& b = reader->Book();
    const HdbBookHeader& h = b.bookHeader;
    // Every section follows the one before it, each first-record field where its section is.
    const HdbRecordKind order[] = {
        HdbRecordKind::Text,      HdbRecordKind::SmallPages, HdbRecordKind::LargePages,
        HdbRecordKind::Chapters,  HdbRecordKind::Links,      HdbRecordKind::Images,
        HdbRecordKind::Index,     HdbRecordKind::Metadata,   HdbRecordKind::Sidebars,
        HdbRecordKind::Footnotes, HdbRecordKind::TextSizes,  HdbRecordKind::EndMarker};
    // Starting at record 1, each section must begin where the one before it ends, and the end
    // marker's end must equal the record count.
    uint32_t next = 1;
    for (HdbRecordKind kind : order) {
        const HdbSection* s = b.Section(kind);
        ASSERT_NE(s, nullptr) << HdbRecordKindName(kind);
        EXPECT_EQ(s->firstRecord, next) << HdbRecordKindName(kind);
        next = s->firstRecord + s->count;
    }
    EXPECT_EQ(next, b.records.size());
    EXPECT_EQ(h.firstChapterRecord, b.Section(HdbRecordKind::Chapters)->firstRecord);
    EXPECT_EQ(h.firstLinkRecord, b.Section(HdbRecordKind::Links)->firstRecord);
    EXPECT_EQ(h.firstImageRecord, b.Section(HdbRecordKind::Images)->firstRecord);
    EXPECT_EQ(h.firstSidebarRecord, b.Section(HdbRecordKind::Sidebars)->firstRecord);
    EXPECT_EQ(h.firstFootnoteRecord, b.Section(HdbRecordKind::Footnotes)->firstRecord);
    // Each note section takes two records although the dump below lists one note in each.
    EXPECT_EQ(h.sidebarRecords, 2u);
    EXPECT_EQ(h.footnoteRecords, 2u);
    EXPECT_EQ(b.chapters.size(), 2u);
    EXPECT_EQ(b.links.size(), 1u);
    // Image names come sorted, whether used in the text or in a note.
    ASSERT_EQ(b.images.size(), 2u);  // the sidebar's image joins the text's, sorted
    EXPECT_EQ(b.images[0].name, "rose.png");
    EXPECT_EQ(b.images[1].name, "tower.png");

    const ToolResult dump = Run({"dump", Path("notes.hdb")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("Sidebars (1)\n"
                            "  record     1  \"map\"\n"
                            "    | A map: \\m=\"tower.png\"\n"
                            "\nFootnotes (1)\n"
                            "  record     1  \"star\"\n"
                            "    | A \\ifootnote\\i \\Q=\"no\"\n"),
              std::string::npos)
        << dump.out;
}

TEST_F(MakeBookTest, MissingNoteWritesNoBook) {
    const std::string input = WriteOml(
        "missing.oml", "Text\n\\Fn=\"nowhere\"x\\Fn\n<footnote id=\"else\">e</footnote>\n");
    const ToolResult made = Run({"make", input});
    // A reference to an undefined footnote is an error, reported at the line of the reference, not
    // a warning.
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(made.err.find(input + ":2: error: No footnote named \"nowhere\" was found.\n"),
              std::string::npos)
        << made.err;
    EXPECT_FALSE(fs::exists(Path("missing.hdb")));
}

TEST_F(MakeBookTest, NoteWithoutEndTagWritesNoBook) {
    const std::string input =
        WriteOml("open.oml", "Text \\Fn=\"a\"x\\Fn\n<footnote id=\"a\">\nnever ends\n");
    const ToolResult made = Run({"make", input});
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(
        made.err.find(input + ":2: error: No end tag for sidebar or footnote named a was found.\n"),
        std::string::npos)
        << made.err;
    EXPECT_FALSE(fs::exists(Path("open.hdb")));
}

// make takes OML only, and overwrites nothing but a book.
TEST_F(MakeBookTest, RefusesWhatItCannotMakeAndOverwritesOnlyBooks) {
    // A book is made first so its bytes can be reused under another name and compared at the end.
    const std::string oml = WriteOml("good.oml", "Some text.\n");
    ASSERT_EQ(Run({"make", oml}).status, 0);
    const std::string book = ReadFileBytes(Path("good.hdb"));
    WriteFileBytes(Path("renamed.txt"), book);
    // A PNG signature under .oml and JPEG bytes under .txt are refused by their bytes, not their
    // extension.
    WriteFileBytes(Path("picture.oml"), std::string("\x89PNG\r\n\x1A\n", 8) + "rest");
    WriteFileBytes(Path("photo.txt"), "\xFF\xD8\xFF\xE0 jpeg");
    const struct {
        const char* name;
        std::string input;
        std::string error;
    } cases[] = {
        {"RTF", WriteOml("story.rtf", "{\\rtf1 Hello}"),
         "is not an OML file; run `folian-book convert " + Path("story.rtf") + "` first"},
        {"HTML", WriteOml("story.HTML", "<p>Hi</p>"), "is not an OML file"},
        {"HTM", WriteOml("story.htm", "<p>Hi</p>"), "is not an OML file"},
        {"package", WriteOml("book.opf", "<package/>"), "is not an OML file"},
        {"book by name", Path("good.hdb"), "is already a book; make takes an OML file."},
        {"book by its bytes", Path("renamed.txt"), "is already a book"},
        {"PNG picture", Path("picture.oml"), "is a picture; make takes an OML file."},
        {"JPEG picture", Path("photo.txt"), "is a picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = Path("out.hdb");
        // Every refused input gives exactly one line that starts with "error: " and the input
        // path, and no output file.
        const ToolResult r = Run({"make", c.input, "-o", output});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("error: " + c.input + " " + c.error, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(FileExists(output));
    }
    EXPECT_EQ(ReadFileBytes(Path("good.hdb")), book);

    // -o over an OML source or other text: refused, the file untouched; over a book: replaced.
    WriteOml("other.oml", "Other text.\n");
    const ToolResult overSource = Run({"make", oml, "-o", Path("other.oml")});
    EXPECT_EQ(overSource.status, 1);
    // An existing file that is not a book is refused as output, with this exact one-line message.
    EXPECT_EQ(overSource.err, "error: " + Path("other.oml") +
                                  " exists and is not a book; it is left alone. Name another "
                                  "output file with -o.\n");
    EXPECT_EQ(ReadFileBytes(Path("other.oml")), "Other text.\n");
    WriteOml("other.oml", "Other text.\n");
    // An existing book at the output path is overwritten.
    ASSERT_EQ(Run({"make", Path("other.oml"), "-o", Path("good.hdb")}).status, 0);
    EXPECT_NE(ReadFileBytes(Path("good.hdb")), book);
}

// What an author reads: one line per entry, each with its place, each warning once, the links
// never defined in the order of the text.
TEST_F(MakeBookTest, PrintsEachEntryOnOneLineWithItsPlace) {
    const std::string input =
        WriteOml("log.oml",
                 "\\v\nTITLE=\"Book: One\"\n\\v\\q=\"#zeta\"z\\q\n\\b\\cSome\\r text\\r\\c\n"
                 "\\q=\"#alpha\"a\\q\n");
    const ToolResult r = Run({"make", input});
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole of stderr is compared: the title warning comes before "Writing book", the font
    // warning has no line number, each warning is printed once though pages are built for two
    // fonts, and undefined links come after the large font in text order, zeta before alpha.
    EXPECT_EQ(r.err,
              input +
                  ":1: warning: Colons are not currently permitted in the book title. "
                  "Translating colons to hyphens.\n"
                  "Writing book <Book- One> from file <" +
                  input +
                  ">...\n"
                  "Generating page tables for the small font...\n" +
                  input +
                  ":4: warning: Should close alignment tag before switching to another, before "
                  "\"\\r text\\r\\c\\n\\q=\"#alpha\"a\\q\\n\"\n" +
                  input +
                  ": warning: This file does not end in the normal font!\n"
                  "Generating page tables for the large font...\n" +
                  input + ":3: warning: Link \"zeta\" has not been defined\n" + input +
                  ":5: warning: Link \"alpha\" has not been defined\n"
                  "Done.\n");
}
