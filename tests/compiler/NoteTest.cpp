/** @file NoteTest.cpp
 ** Footnotes and sidebars: references, resolution, note sections, body checks and bad input. **/
#include <gtest/gtest.h>

#include <filesystem>

#include "CLxFile.h"
#include "CompilerTestSupport.h"
#include "NoteSet.h"
#include "PngTestImages.h"

namespace {

// One note as read back: the record where its content starts within its section, its name and its
// text.
struct Note {
    uint32_t firstRecord;
    std::string name;
    std::string text;
    bool operator==(const Note& o) const {
        return firstRecord == o.firstRecord && name == o.name && text == o.text;
    }
};

// Lets gtest print a Note in failure messages.
void PrintTo(const Note& n, std::ostream* os) {
    *os << "{" << n.firstRecord << ", \"" << n.name << "\", \"" << n.text << "\"}";
}

// The notes of one section as the book holds them: index entries and inflated content.
std::vector<Note> Notes(const LoadedBook& book, bool sidebar) {
    // Pairs each index entry with NoteText at the same position, so the result follows the index
    // order, which is sorted by name.
    std::vector<Note> notes;
    const std::vector<HdbNoteIndexEntry>& index =
        sidebar ? book->sidebarIndex : book->footnoteIndex;
    for (size_t i = 0; i < index.size(); ++i) {
        notes.push_back({index[i].firstRecord, index[i].name, book.NoteText(sidebar, i)});
    }
    return notes;
}

struct SectionCase {
    const char* name;
    std::string oml;
    std::vector<Note> sidebars;
    std::vector<Note> footnotes;
};

TEST(Notes, SectionsHoldEachReferencedNoteOnce) {
    // References match definitions without regard to case, and names are stored in lower case. A
    // block that nothing refers to is dropped. An empty body takes no record, so "b" begins at
    // record 1, the same as "a".
    const SectionCase cases[] = {
        {"referenced three times, stored once",
         "a\\Fn=\"n\"1\\Fn b\\Fn=\"n\"2\\Fn c\\Fn=\"N\"3\\Fn\n<footnote id=\"n\">body</footnote>",
         {},
         {{1, "n", "body"}}},
        {"capital reference, lower-case definition; sorted by name",
         "\\Fn=\"Zeta\"z\\Fn \\Fn=\"alpha\"a\\Fn\n"
         "<footnote id=\"zeta\">Z</footnote>\n<footnote id=\"ALPHA\">A</footnote>",
         {},
         {{1, "alpha", "A"}, {2, "zeta", "Z"}}},
        {"line ends around the body are not part of it",
         "x\\Sd=\"s\"see\\Sd\n\n<sidebar id=\"s\">\n\nline one\nline two\n\n</sidebar>\n",
         {{1, "s", "line one\nline two"}},
         {}},
        {"CR LF blocks read like LF blocks",
         "x\\Fn=\"f\"r\\Fn\r\n<footnote id=\"f\">\r\none\r\ntwo\r\n</footnote>\r\n",
         {},
         {{1, "f", "one\ntwo"}}},
        {"both kinds, in any order, unreferenced blocks dropped",
         "\\Sd=\"s\"S\\Sd \\Fn=\"f\"F\\Fn\n<sidebar id=\"s\">side</sidebar>\n"
         "<footnote id=\"unused\">never</footnote>\n<footnote id=\"f\">foot</footnote>",
         {{1, "s", "side"}},
         {{1, "f", "foot"}}},
        {"an empty body has no record of its own",
         "\\Fn=\"a\"A\\Fn \\Fn=\"b\"B\\Fn\n<footnote id=\"a\"></footnote><footnote "
         "id=\"b\">b</footnote>",
         {},
         {{1, "a", ""}, {1, "b", "b"}}},
        {"tags in a body are stored as written, character codes decoded",
         "\\Fn=\"f\"r\\Fn\n<footnote id=\"f\">\\Bbold\\B \\\\ \\a233</footnote>",
         {},
         {{1, "f", "\\Bbold\\B \\\\ \xE9"}}},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRun run;
        CompileOml(c.oml, run);
        ASSERT_TRUE(run.written);
        EXPECT_EQ(run.log.Count(LxLogLevel::Error), 0u);
        EXPECT_EQ(Notes(run.book, true), c.sidebars);
        EXPECT_EQ(Notes(run.book, false), c.footnotes);
        // The expected count is 0 without sidebars, 2 with one and 3 with more. No case here has
        // more than one sidebar.
        EXPECT_EQ(run.book->bookHeader.sidebarRecords,
                  c.sidebars.empty() ? 0u : 2u + (c.sidebars.size() > 1));
        // The notes area never reaches the running text.
        EXPECT_EQ(run.book.Text().find('<'), std::string::npos);
    }
}

// With one sidebar and one footnote, each section is two records long, so the sections and the
// text-size record sit at fixed offsets after the metadata.
TEST(Notes, SectionsFollowTheMetadataInRecordOrder) {
    CompileRun run;
    CompileOml(
        "\\Sd=\"s\"S\\Sd \\Fn=\"f\"F\\Fn\n<sidebar id=\"s\">side</sidebar>\n"
        "<footnote id=\"f\">foot</footnote>",
        run);
    ASSERT_TRUE(run.written);
    const HdbBookHeader& h = run.book->bookHeader;
    const uint32_t metadata = h.metadataRecord;
    EXPECT_EQ(h.firstSidebarRecord, metadata + 1);                   // sidebars after the metadata
    EXPECT_EQ(h.firstFootnoteRecord, metadata + 1 + 2);              // then the footnotes
    EXPECT_EQ(h.textSizeRecord, metadata + 1 + 2 + 2);               // then the text sizes
    EXPECT_EQ(run.book->records.size(), metadata + 1 + 2 + 2 + 2u);  // and the end marker
    EXPECT_EQ(h.footnoteRecords, 2u);
    EXPECT_EQ(h.sidebarRecords, 2u);
}

TEST(Notes, LongBodyTakesConsecutiveRecords) {
    // Repeating a 34-byte line until 20000 bytes are reached gives 589 lines of 20026 bytes, and
    // "end" makes 20029.
    std::string body;
    while (body.size() < 20000) body += "word after word, line after line.\n";
    body += "end";
    CompileRun run;
    CompileOml("\\Fn=\"a\"A\\Fn \\Fn=\"b\"B\\Fn\n<footnote id=\"a\">" + body +
                   "</footnote><footnote id=\"b\">short</footnote>",
               run);
    ASSERT_TRUE(run.written);
    const std::vector<Note> notes = Notes(run.book, false);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].firstRecord, 1u);
    EXPECT_EQ(notes[0].text, body);
    EXPECT_EQ(notes[1].firstRecord, 4u);  // 20000 bytes take three records
    // The section holds five records: the one before the first note, three for "a" and one for
    // "b".
    EXPECT_EQ(run.book->bookHeader.footnoteRecords, 5u);
}

// Finish sorts by byte order, so 0xE9 comes after 'x'. "B" merges with "b", keeping the first use,
// 1, rather than 3. The 300-byte name is cut to 255 bytes.
TEST(Notes, SetSortsByByteOrderAndCutsLongNames) {
    FootnoteSet set;
    set.Add("b", 1);
    set.Add("\xE9", 2);
    set.Add("B", 3);
    set.Add(std::string(300, 'x'), 4);
    set.Add("a", 5);
    set.Finish();
    std::vector<std::string> names;
    for (const NoteEntry& e : set.Entries()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", std::string(255, 'x'), "\xE9"}));
    EXPECT_EQ(set.Entries()[1].firstUse, 1u);  // the first reference is kept
}

struct Expected {
    LxLogLevel level;
    uint32_t line;
    std::string text;
};

// written says whether a book is expected. log lists the expected errors and warnings, with '@'
// standing for the input's folder.
struct BadCase {
    const char* name;
    std::string oml;
    bool written;
    std::vector<Expected> log;  // every error and warning, in order
    std::vector<Note> footnotes;
};

// 300 bytes, which is over the 255-byte cut.
const std::string kLongId(300, 'i');

TEST(Notes, BadInputIsLoggedWithItsLine) {
    const LxLogLevel E = LxLogLevel::Error;
    const LxLogLevel W = LxLogLevel::Warning;
    // The sidebar error comes before the footnote error, even though the footnote is referred to
    // first. An unterminated block is reported on its starting line and does not borrow a later
    // block's end tag. A '\r' in a reference is quoted as a line end. Illegal tags in a body are
    // warnings, each on its own line, and the body is stored as written.
    const BadCase cases[] = {
        {"missing note",
         "text\n\\Fn=\"Gone\"x\\Fn \\Sd=\"none\"y\\Sd\n<footnote id=\"other\">o</footnote>",
         false,
         {{E, 2, "No sidebar named \"none\" was found."},
          {E, 2, "No footnote named \"gone\" was found."}},
         {}},
        {"unterminated last block: no book",
         "\\Fn=\"a\"A\\Fn \\Fn=\"b\"B\\Fn\n<footnote id=\"a\">aa</footnote>\n"
         "<footnote id=\"b\">\nnever ends\n",
         false,
         {{E, 3, "No end tag for sidebar or footnote named b was found."}},
         {}},
        {"unterminated block before another: the other's end tag is not taken",
         "\\Fn=\"a\"A\\Fn \\Fn=\"b\"B\\Fn\n<footnote id=\"a\">\nno end\n"
         "<footnote id=\"b\">bb</footnote>",
         false,
         {{E, 2, "No end tag for sidebar or footnote named a was found."}},
         {}},
        {"nested blocks",
         "\\Fn=\"out\"A\\Fn \\Fn=\"in\"B\\Fn\n<footnote id=\"out\">o "
         "<footnote id=\"in\">i</footnote> o</footnote>",
         false,
         {{W, 2,
           "Text in the notes area outside any footnote or sidebar block is not part of the "
           "book: \"o</footnote>\""},
          {E, 2, "No end tag for sidebar or footnote named out was found."}},
         {}},
        {"overlapping blocks of both kinds",
         "\\Fn=\"f\"A\\Fn \\Sd=\"s\"B\\Sd\n<footnote id=\"f\">f <sidebar id=\"s\">s</footnote>"
         "</sidebar>",
         false,
         {{E, 2, "No end tag for sidebar or footnote named f was found."}},
         {}},
        {"a 255-byte id resolves",
         "\\Fn=\"" + std::string(255, 'k') + "\"x\\Fn\n<footnote id=\"" + std::string(255, 'K') +
             "\">long</footnote>",
         true,
         {},
         {{1, std::string(255, 'k'), "long"}}},
        {"a longer id is cut to 255 bytes and no longer matches",
         "\\Fn=\"" + kLongId + "\"x\\Fn\n<footnote id=\"" + kLongId + "\">long</footnote>",
         false,
         {{E, 1, "No footnote named \"" + kLongId.substr(0, 255) + "\" was found."}},
         {}},
        {"an empty id",
         "\\Fn=\"\"x\\Fn\n<footnote id=\"\">empty id</footnote>",
         true,
         {},
         {{1, "", "empty id"}}},
        {"reference syntax",
         "one\n\\Fnx\\Fn two \\Sdy\\Sd",
         false,
         {{E, 2,
           "Footnote syntax incorrect.  You have 'one\n\\Fnx\\Fn two \\Sdy' and it should be "
           "\\Fn=\""},
          {E, 2,
           "Sidebar syntax incorrect.  You have 'Fn two \\Sdy\\Sd' and it should be "
           "\\Sd=\""}},
         {}},
        {"returns in references",
         "\\Fn=\"a\nb\"x\\Fn \\Sd=\"c\rd\"y\\Sd\n<footnote id=\"a\nb\">z</footnote>",
         false,
         {{E, 1,
           "Returns are not permitted in footnote references.  See 'a\nb\"x\\Fn "
           "\\Sd=\"c\nd\"y\\'."},
          {E, 2, "Returns are not permitted in sidebar references.  See 'c\nd\"y\\Sd'."}},
         {}},
        {"tags inside references",
         "\\Fn=\"f\"x\\iy\\i\\Fn\n\\Sd=\"s\"x\\Bz\\B\\Sd\n"
         "<footnote id=\"f\">F</footnote><sidebar id=\"s\">S</sidebar>",
         false,
         {{E, 1, "Tags are not permitted within footnote references, see reference to f"},
          {E, 2, "Tags are not permitted within sidebar references, see reference to s"}},
         {}},
        {"illegal tags in a body are warnings with their lines",
         "\\Fn=\"f\"x\\Fn\n<footnote id=\"f\">\n\\C0=\"c\" \\Fx \\I \\Q=\"a\"\n"
         "\\X1 \\d \\q \\x \\Sd \\\\d \\i\\S</footnote>",
         true,
         {{W, 3, "Illegal tag \"\\C\" in sidebar or footnote \"f\""},
          {W, 3, "Illegal tag \"\\F\" in sidebar or footnote \"f\""},
          {W, 3, "Illegal tag \"\\I\" in sidebar or footnote \"f\""},
          {W, 3, "Illegal tag \"\\Q\" in sidebar or footnote \"f\""},
          {W, 4, "Illegal tag \"\\X\" in sidebar or footnote \"f\""},
          {W, 4, "Illegal tag \"\\d\" in sidebar or footnote \"f\""},
          {W, 4, "Illegal tag \"\\q\" in sidebar or footnote \"f\""},
          {W, 4, "Illegal tag \"\\x\" in sidebar or footnote \"f\""},
          {W, 4, "Illegal tag \"\\d\" in sidebar or footnote \"f\""},
          {W, 4, "Illegal tag \"\\S\" in sidebar or footnote \"f\""}},
         {{1, "f", "\\C0=\"c\" \\Fx \\I \\Q=\"a\"\n\\X1 \\d \\q \\x \\Sd \\\\d \\i\\S"}}},
        {"image syntax in a body",
         "\\Fn=\"f\"x\\Fn\n\n<footnote id=\"f\">see \\m\"pic.png\"</footnote>",
         true,
         {{W, 3, "Image syntax incorrect.  It should be \\m=\""}},
         {{1, "f", "see \\m\"pic.png\""}}},
        {"a missing image in a body fails the book",
         "\\Fn=\"f\"x\\Fn\n<footnote id=\"f\">\n\\m=\"gone.png\" \\m=\"pic.gif\"</footnote>",
         false,
         {{E, 3, "Image \"@/book_img/gone.png\" doesn't exist!"},
          {E, 3, "Image file \"pic.gif\" doesn't end with .png!"}},
         {}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRun run;
        CompileOml(c.oml, run);
        EXPECT_EQ(run.written, c.written);
        // The folder part of the input path, used where an expected text holds '@'.
        const std::string folder = run.inputPath.substr(0, run.inputPath.rfind('/'));
        std::vector<Expected> got;
        for (const LogEntry& e : run.log.Entries()) {
            // Messages are progress output and are not part of the expectations.
            if (e.level == LxLogLevel::Message) continue;
            // The pagination summary follows any scanning error; it is not the case's own.
            if (e.text.find("Errors occurred while paginating") == 0) continue;
            got.push_back({e.level, e.line, e.text});
        }
        // Comparing the counts first keeps the loop below inside both vectors.
        ASSERT_EQ(got.size(), c.log.size());
        for (size_t i = 0; i < got.size(); ++i) {
            std::string text = c.log[i].text;
            const size_t at = text.find('@');
            // Only the first '@' in a text is replaced.
            if (at != std::string::npos) text.replace(at, 1, folder);
            EXPECT_EQ(got[i].level, c.log[i].level) << i;
            EXPECT_EQ(got[i].line, c.log[i].line) << i;
            EXPECT_EQ(got[i].text, text) << i;
        }
        // Footnotes are compared only when a book was written, since otherwise there is none to
        // read.
        if (c.written) {
            EXPECT_EQ(Notes(run.book, false), c.footnotes);
        }
    }
}

// Text of the notes area outside every block is reported with its line; the area still starts
// at the first block and the book is made.
TEST(Notes, TextOutsideBlocksIsReportedWithItsLine) {
    // Every entry in these cases must start with this prefix. The part after it is the quoted run.
    const std::string kStray =
        "Text in the notes area outside any footnote or sidebar block is not part of the book: ";
    const struct {
        const char* name;
        std::string oml;
        std::string text;  // the book's text
        std::vector<std::pair<uint32_t, std::string>> warnings;
    } cases[] = {
        {"blocks only, blank lines between",
         "a\\Fn=\"f\"x\\Fn\r\n<footnote id=\"f\">F</footnote>\r\n  \r\n"
         "<sidebar id=\"s\">S</sidebar>\r\n",
         "a\\Fn=\"f\"x\\Fn",
         {}},
        {"a block in the middle of the book",
         "One\n\\Fn=\"f\"x\\Fn\n<footnote id=\"f\">F</footnote>\n\\xTwo\\x\nMore text\n",
         "One\n\\Fn=\"f\"x\\Fn",
         {{4, "\"\\xTwo\\x\""}}},
        {"text between blocks and after the last, each run once",
         "a\\Fn=\"f\"x\\Fn\n<footnote id=\"f\">F</footnote>\nlost one\n"
         "<sidebar id=\"s\">S</sidebar> lost two\n\nand more",
         "a\\Fn=\"f\"x\\Fn",
         {{3, "\"lost one\""}, {4, "\"lost two\""}}},
        {"a long run is quoted in part",
         "a\\Fn=\"f\"x\\Fn\n<footnote id=\"f\">F</footnote>" + std::string(60, 'z'),
         "a\\Fn=\"f\"x\\Fn",
         {{2, "\"" + std::string(40, 'z') + "\""}}},
        {"end tags of any case close a block",
         "a\\Fn=\"f\"x\\Fn\n<footnote id=\"f\">F</FOOTNOTE>\n<footnote id=\"g\">G</Footnote>",
         "a\\Fn=\"f\"x\\Fn",
         {}},
        {"an unreferenced block without an end tag runs to the next block",
         "a\\Fn=\"f\"x\\Fn\n<sidebar id=\"s\">open\n<footnote id=\"f\">F</footnote>\ntail",
         "a\\Fn=\"f\"x\\Fn",
         {{4, "\"tail\""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRun run;
        CompileOml(c.oml, run);
        ASSERT_TRUE(run.written);
        EXPECT_EQ(run.book.Text(), c.text);
        std::vector<std::pair<uint32_t, std::string>> got;
        for (const LogEntry& e : run.log.Entries()) {
            if (e.level == LxLogLevel::Message) continue;
            EXPECT_EQ(e.level, LxLogLevel::Warning) << e.text;
            EXPECT_EQ(e.text.rfind(kStray, 0), 0u) << e.text;
            // rfind with position 0 is a prefix test. Only matching entries are collected, so the
            // final comparison shows which runs are missing.
            if (e.text.rfind(kStray, 0) == 0) got.push_back({e.line, e.text.substr(kStray.size())});
        }
        EXPECT_EQ(got, c.warnings);
    }
}

// Ten thousand blocks with text between each: one warning for each run, each on its line.
TEST(Notes, TextBetweenManyBlocksIsReportedOnce) {
    std::string oml = "a\\Fn=\"b0\"x\\Fn\n";
    constexpr int kBlocks = 10000;
    for (int i = 0; i < kBlocks; ++i) {
        oml += "<footnote id=\"b" + std::to_string(i) + "\">note</footnote>\nbetween " +
               std::to_string(i) + "\n";
    }
    CompileRun run;
    CompileOml(oml, run);
    ASSERT_TRUE(run.written);
    std::vector<LogEntry> warnings;
    for (const LogEntry& e : run.log.Entries()) {
        if (e.level == LxLogLevel::Warning) warnings.push_back(e);
    }
    // Exactly one warning per run: no run is merged with a neighbour or reported twice.
    ASSERT_EQ(warnings.size(), static_cast<size_t>(kBlocks));
    for (int i : {0, 1, kBlocks - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(warnings[i].line, static_cast<uint32_t>(3 + 2 * i));
        EXPECT_NE(warnings[i].text.find("\"between " + std::to_string(i) + "\""),
                  std::string::npos);
    }
}

TEST(Notes, ImagesOfBodiesAreAddedSortedAndConverted) {
    TempFolder dir;
    std::filesystem::create_directory(dir.File("book_img"));
    dir.Write("book_img/b.png", EncodePng(PatternImage(10, 6, 8, 0)));
    dir.Write("book_img/a.png", EncodePng(PatternImage(4, 3, 8, 3)));
    dir.Write("book_img/c.png", EncodePng(PatternImage(5, 5, 8, 0)));
    // c.png appears both in the running text and in the body. It is stored once, and the body's
    // images join the text's in one sorted list of three.
    dir.Write("book.oml",
              "text \\m=\"c.png\" \\Fn=\"f\"note\\Fn\n<footnote id=\"f\">\\m=\"b.png\" "
              "\\m=\"a.png\" \\m=\"c.png\"</footnote>");
    // The capture is created before the compile so that its first error can explain a failure.
    LogCapture log;
    const bool written = CompileFile(dir.File("book.oml"), dir.File("book.hdb")).written;
    ASSERT_TRUE(written) << (log.Count(LxLogLevel::Error) ? log.Texts(LxLogLevel::Error)[0] : "");
    std::vector<uint8_t> file;
    ASSERT_EQ(LxReadWholeFile(dir.File("book.hdb"), file), 0);
    LoadedBook book;
    ASSERT_TRUE(book.Load(file)) << book.Message();
    ASSERT_EQ(book->bookHeader.imageCount, 3u);
    ASSERT_EQ(book->images.size(), 3u);
    const char* names[] = {"a.png", "b.png", "c.png"};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(book->images[i].name, names[i]);
        TestImage decoded;
        // Each stored image must decode as a PNG.
        EXPECT_TRUE(DecodePng(std::string(book->images[i].png), decoded)) << i;
    }
}

}  // namespace
