/** @file PaginateBookTest.cpp
 ** The layout run over a buffer: its page tables against the books the compile writes, picture
 ** sizes from a caller's source, one-font runs, and the compile's result object. **/
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "CompilerTestSupport.h"
#include "Pagination.h"
#include "PngTestImages.h"

namespace {

// Concatenates `times` copies of `s`; a count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

// Copies the characters byte for byte into the buffer form that `PaginateBook`, `CompileBook` and
// `LoadedBook::Load` take.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Converts layout entries into the book's entry type, field by field in the order page, record,
// offset, position, style, so `EXPECT_EQ` can compare them with the tables read back from the
// written book. The page number is narrowed to 16 bits.
std::vector<HdbPageEntry> AsBookEntries(const std::vector<PageEntry>& pages) {
    std::vector<HdbPageEntry> out;
    for (const PageEntry& p : pages) {
        out.push_back({static_cast<uint16_t>(p.page), p.record, p.offset, p.position, p.style});
    }
    return out;
}

// Collects the entries given to a caller's sink.
struct SinkLog {
    // Every message the sink received, in arrival order, with its level.
    std::vector<std::pair<LxLogLevel, std::string>> entries;
    // Has the shape of a `logSink` callback: `context` must be the `SinkLog` given as
    // `logContext`, and the place argument is ignored.
    static void Sink(void* context, LxLogLevel level, const LxLogPlace*, const char* text) {
        static_cast<SinkLog*>(context)->entries.emplace_back(level, text);
    }
    // Keeps the texts of one level in the order they arrived.
    std::vector<std::string> Texts(LxLogLevel level) const {
        std::vector<std::string> out;
        for (const auto& e : entries) {
            if (e.first == level) out.push_back(e.second);
        }
        return out;
    }
};

// Answers from a table, and counts how often each name was asked for.
class TableSizes : public IImageSizeSource {
public:
    // The count is raised before the lookup, so names missing from the table are counted too. A
    // missing name gets a default `ImageSize`, which the missing-picture case below expects to be
    // reported as an error.
    ImageSize SizeOf(const std::string& name) override {
        ++asked[name];
        auto found = sizes.find(name);
        return found == sizes.end() ? ImageSize() : found->second;
    }
    std::map<std::string, ImageSize> sizes;
    std::map<std::string, int> asked;
};

// A size marked as existing with an `Ok` header, as a found picture would have.
ImageSize SizeOk(uint32_t width, uint32_t height) {
    ImageSize size;
    size.exists = true;
    size.status = PngHeaderStatus::Ok;
    size.width = width;
    size.height = height;
    return size;
}

// Sixty words of five characters, then a newline: 301 bytes that wrap over several lines in either
// font.
const std::string kLongLine = Repeat("word ", 60) + "\n";

}  // namespace

// Each case is compiled into a book file. Then the standalone layout of the same buffer, and the
// tables carried in the compile's result, must both equal the tables read back from that book.
TEST(PaginateBook, PageTablesEqualThoseOfTheWrittenBook) {
    struct Case {
        const char* name;
        std::string oml;
    };
    const Case cases[] = {
        {"plain wrapping text over many pages", Repeat(kLongLine, 40)},
        {"CR LF line ends, tabs and character codes move positions",
         Repeat("\tone\\a233two\r\nthree\tfour " + Repeat("x", 30) + "\r\n", 80)},
        {"a notes area after the text",
         Repeat(kLongLine, 20) + "see \\Fn=\"n\"note\\Fn and \\Sd=\"s\"side\\Sd\n" +
             Repeat(kLongLine, 10) + "<footnote id=\"n\">body</footnote>\n"
                                     "<sidebar id=\"s\">side body</sidebar>\n"},
        {"fonts, alignment, chapters and pictures",
         "\\x\\B\\cTitle\\c\\B\\x\n" + Repeat(kLongLine, 8) + "\\m=\"tall.png\"\n\\l" +
             Repeat(kLongLine, 8) + "\\l\\X1Part\\X1\n\\m=\"wide.png\"\\m=\"tall.png\"" +
             Repeat(kLongLine, 8)},
        {"text of several records", Repeat(kLongLine, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so no book or picture from an earlier case is left behind.
        TempFolder dir;
        ASSERT_TRUE(dir.Made());
        // Pictures are looked up in the `book_img` folder beside the `.oml` file, as the
        // missing-image messages in the next test show.
        std::filesystem::create_directory(dir.File("book_img"));
        // One picture is narrow and tall and the other wide and flat, so each one moves the layout
        // in a different way.
        ASSERT_TRUE(dir.Write("book_img/tall.png", EncodePng(PatternImage(20, 90, 8, 0))));
        ASSERT_TRUE(dir.Write("book_img/wide.png", EncodePng(PatternImage(150, 10, 8, 3))));
        ASSERT_TRUE(dir.Write("book.oml", c.oml));
        LogCapture log;
        const CompileResult compiled = CompileFile(dir.File("book.oml"), dir.File("book.hdb"));
        // On failure, the first error logged is shown with the assertion.
        ASSERT_TRUE(compiled.written) << (log.Count(LxLogLevel::Error)
                                              ? log.Texts(LxLogLevel::Error)[0]
                                              : std::string());
        LoadedBook book;
        ASSERT_TRUE(book.Load(Bytes(dir.Read("book.hdb")))) << book.Message();
        // More than one small page, so a page break is compared and not just the entry at position
        // zero.
        ASSERT_GT(book->smallPages.size(), 1u);

        PaginationOptions options;
        // The input path lets the layout find `book_img`. It is the same folder the compile used,
        // so the picture sizes agree.
        options.inputPath = dir.File("book.oml");
        const PaginationResult paginated = PaginateBook(Bytes(c.oml), options);
        EXPECT_TRUE(paginated.prepared);
        EXPECT_FALSE(paginated.errors);
        EXPECT_EQ(AsBookEntries(paginated.smallPages), book->smallPages);
        EXPECT_EQ(AsBookEntries(paginated.largePages), book->largePages);
        EXPECT_EQ(AsBookEntries(compiled.smallPages), book->smallPages);
        EXPECT_EQ(AsBookEntries(compiled.largePages), book->largePages);
        EXPECT_EQ(compiled.smallPageCount, book->smallPages.size());
        EXPECT_EQ(compiled.largePageCount, book->largePages.size());

        // Laid out in small steps, with line starts, the pages are the same.
        for (const uint64_t work : {1u, 7u, 500u}) {
            SCOPED_TRACE("steps of " + std::to_string(work));
            PaginationOptions stepped = options;
            stepped.lineStarts = true;
            // A one-call run with line starts switched on, because `paginated` was run without
            // them and has no line-start tables to compare against.
            const PaginationResult whole = PaginateBook(Bytes(c.oml), stepped);
            PaginationJob job(Bytes(c.oml), stepped);
            size_t steps = 0;
            while (!job.Step(work)) ++steps;
            EXPECT_TRUE(job.Done());
            // At least three unfinished steps show that the run was really split.
            EXPECT_GT(steps, 2u);
            EXPECT_EQ(job.Result().smallPages, paginated.smallPages);
            EXPECT_EQ(job.Result().largePages, paginated.largePages);
            EXPECT_EQ(job.Result().smallLineStarts, whole.smallLineStarts);
            EXPECT_EQ(job.Result().largeLineStarts, whole.largeLineStarts);
            EXPECT_EQ(job.Result().text, paginated.text);
        }

        // The prepared text laid out as it is gives the same pages.
        PaginationOptions prepared = options;
        // With `rawInput` off, the text that the first run prepared is laid out as it stands. The
        // pages must match, so preparing the text again changes nothing.
        prepared.rawInput = false;
        const PaginationResult again = PaginateBook(paginated.text, prepared);
        EXPECT_EQ(again.smallPages, paginated.smallPages);
        EXPECT_EQ(again.largePages, paginated.largePages);
    }
}

// The picture's size comes only from `TableSizes`. The same buffer is laid out twice with
// different answers, and the pages then differ.
TEST(PaginateBook, PictureSizesComeFromTheCallersSource) {
    const std::string oml = "a\n\\m=\"pic.png\"\n" + Repeat("b\n", 30);
    TableSizes sizes;
    PaginationOptions options;
    options.inputPath = "/nowhere/book.oml";  // no image folder exists: only the source answers
    options.imageSizes = &sizes;
    // Small font only, so the large table stays empty.
    options.fonts = PaginationFonts::Small;
    SinkLog log;
    options.logSink = &SinkLog::Sink;
    options.logContext = &log;

    sizes.sizes["pic.png"] = SizeOk(10, 10);
    const PaginationResult small = PaginateBook(Bytes(oml), options);
    // The same source gives a new height between runs, so the answer is fetched again in each run.
    sizes.sizes["pic.png"] = SizeOk(10, 140);
    const PaginationResult tall = PaginateBook(Bytes(oml), options);
    // Pictures whose size was found log nothing at all.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(small.errors);
    EXPECT_FALSE(tall.errors);
    EXPECT_TRUE(small.largePages.empty());
    // A taller picture pushes the text after it onto later pages.
    ASSERT_GE(small.smallPages.size(), 2u);
    ASSERT_GE(tall.smallPages.size(), 2u);
    // The taller picture takes more of page 0, so page 1 begins at an earlier text position and
    // more pages follow.
    EXPECT_LT(tall.smallPages[1].position, small.smallPages[1].position);
    EXPECT_GT(tall.smallPages.size(), small.smallPages.size());

    // A missing picture is reported once, with its path in the image folder; the layout asks
    // for each name once per run.
    sizes.sizes.clear();
    // Clearing `asked` leaves only the requests of the next run.
    sizes.asked.clear();
    // `gone.png` is referenced twice and `../up.png` once.
    const std::string twice = "\\m=\"gone.png\" \\m=\"gone.png\" \\m=\"../up.png\"";
    options.fonts = PaginationFonts::Both;
    const PaginationResult missing = PaginateBook(Bytes(twice), options);
    EXPECT_TRUE(missing.errors);
    EXPECT_EQ(log.Texts(LxLogLevel::Error),
              (std::vector<std::string>{"Image \"/nowhere/book_img/gone.png\" doesn't exist!",
                                        "Image \"/nowhere/book_img/gone.png\" doesn't exist!",
                                        "Image \"/nowhere/book_img/../up.png\" doesn't exist!"}));
    EXPECT_EQ(sizes.asked, (std::map<std::string, int>{{"gone.png", 1}}));
}

TEST(PaginateBook, OneFontRunsMatchTheTwoPassRun) {
    const std::string oml = Repeat(kLongLine, 30) + "\\Z" + Repeat(kLongLine, 30);
    PaginationOptions options;
    SinkLog both;
    options.logSink = &SinkLog::Sink;
    options.logContext = &both;
    // Default options lay out both fonts.
    const PaginationResult all = PaginateBook(Bytes(oml), options);
    EXPECT_TRUE(all.errors);
    ASSERT_EQ(both.Texts(LxLogLevel::Error).size(), 1u);

    for (const PaginationFonts fonts : {PaginationFonts::Small, PaginationFonts::Large}) {
        const bool smallFont = fonts == PaginationFonts::Small;
        SCOPED_TRACE(smallFont ? "small font alone" : "large font alone");
        SinkLog one;
        // A new log for each single-font run, so its errors are compared on their own.
        options.logContext = &one;
        options.fonts = fonts;
        const PaginationResult alone = PaginateBook(Bytes(oml), options);
        // The chosen font's table equals the two-pass table, and the other one stays empty.
        EXPECT_EQ(alone.smallPages, smallFont ? all.smallPages : std::vector<PageEntry>());
        EXPECT_EQ(alone.largePages, smallFont ? std::vector<PageEntry>() : all.largePages);
        // A single pass is the first one: it reports the errors.
        EXPECT_TRUE(alone.errors);
        EXPECT_EQ(one.Texts(LxLogLevel::Error), both.Texts(LxLogLevel::Error));
    }
}

// `global` records what reaches the default log. While a sink is set, nothing must arrive there.
TEST(PaginateBook, LogGoesToTheCallersSinkOnly) {
    LogCapture global;
    SinkLog mine;
    PaginationOptions options;
    options.inputPath = "doc.oml";
    options.logSink = &SinkLog::Sink;
    options.logContext = &mine;
    const PaginationResult result = PaginateBook(Bytes("text \\Z more"), options);
    EXPECT_TRUE(result.errors);
    EXPECT_TRUE(global.Entries().empty());
    ASSERT_EQ(mine.Texts(LxLogLevel::Error).size(), 1u);
    EXPECT_NE(mine.Texts(LxLogLevel::Error)[0].find("Illegal control code"), std::string::npos);
}

// `CompileBook` reads the text from the buffer and reports counts of what the written book holds.
TEST(CompileBookResult, CountsWhatTheBookHolds) {
    TempFolder dir;
    ASSERT_TRUE(dir.Made());
    std::filesystem::create_directory(dir.File("book_img"));
    ASSERT_TRUE(dir.Write("book_img/a.png", EncodePng(PatternImage(8, 8, 8, 0))));
    ASSERT_TRUE(dir.Write("book_img/b.png", EncodePng(PatternImage(8, 8, 8, 0))));
    const std::string oml = "\\X0One\\X0\n\\Q=\"here\"text \\m=\"a.png\" \\Fn=\"f\"n\\Fn\n" +
                            Repeat(kLongLine, 20) + "\\X1Two\\X1 \\Sd=\"s\"s\\Sd \\Sd=\"t\"t\\Sd\n" +
                            "<footnote id=\"f\">foot \\m=\"b.png\"</footnote>\n"
                            "<sidebar id=\"s\">one</sidebar>\n<sidebar id=\"t\">two</sidebar>\n";
    LogCapture log;
    CompileOptions options;
    options.inputPath = dir.File("book.oml");  // never written: the text comes from the buffer
    options.outputPath = dir.File("book.hdb");
    const CompileResult result = CompileBook(Bytes(oml), options);
    ASSERT_TRUE(result.written) << (log.Count(LxLogLevel::Error) ? log.Texts(LxLogLevel::Error)[0]
                                                                  : std::string());
    LoadedBook book;
    ASSERT_TRUE(book.Load(Bytes(dir.Read("book.hdb")))) << book.Message();
    EXPECT_EQ(result.chapterCount, 2u);
    EXPECT_EQ(result.linkCount, 1u);
    EXPECT_EQ(result.imageCount, 2u);
    EXPECT_EQ(result.sidebarCount, 2u);
    EXPECT_EQ(result.footnoteCount, 1u);
    EXPECT_EQ(result.smallPageCount, book->smallPages.size());
    EXPECT_EQ(result.largePageCount, book->largePages.size());
    EXPECT_EQ(AsBookEntries(result.smallPages), book->smallPages);
    // The input path only names the book's folder: the `.oml` file is never created.
    EXPECT_FALSE(std::filesystem::exists(dir.File("book.oml")));

    // Without an output path nothing is tried.
    CompileOptions noOutput;
    noOutput.inputPath = options.inputPath;
    const CompileResult missing = CompileBook(Bytes(oml), noOutput);
    EXPECT_TRUE(missing.pathMissing);
    EXPECT_FALSE(missing.written);
    EXPECT_EQ(log.Texts(LxLogLevel::Error).back(), "The output file is NULL.");
}
