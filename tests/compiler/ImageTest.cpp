/** @file ImageTest.cpp
 ** Images in books: lookup, layout size, conversion into image records, and bad image files. **/
#include <gtest/gtest.h>

#include <filesystem>

#include "CLxFile.h"
#include "CompilerTestSupport.h"
#include "ImageRecList.h"
#include "PngConverter.h"
#include "PngTestImages.h"

namespace {

// This summary error follows every image error in these tests, so each error list compares as
// exactly these two entries.
const char kPaginationFailed[] =
    "Errors occurred while paginating the book. No output file generated.";

// A book "book.oml" beside its image folder "book_img", compiled on request.
class ImageBook {
public:
    // Creates the empty image folder at construction. The one test that needs a file in its place
    // builds its own TempFolder instead.
    ImageBook() { std::filesystem::create_directory(m_dir.File("book_img")); }
    std::string Folder() const { return m_dir.File("book_img"); }
    void Image(const std::string& name, const std::string& bytes) const {
        m_dir.Write("book_img/" + name, bytes);
    }
    const TempFolder& Dir() const { return m_dir; }

    // Compiles `oml`; true when the book was written and read back.
    bool Compile(const std::string& oml) {
        m_dir.Write("book.oml", oml);
        // Only the written flag of the result is used. When no file was written, or the file
        // cannot be read, the method returns false and leaves `book` untouched.
        const bool ok = CompileFile(m_dir.File("book.oml"), m_dir.File("book.hdb")).written;
        std::vector<uint8_t> file;
        if (!ok || LxReadWholeFile(m_dir.File("book.hdb"), file) != 0) return false;
        const bool read = book.Load(file);
        // A book that is written but cannot be read both fails the test and returns false.
        EXPECT_TRUE(read) << "the book written cannot be read: " << book.Message();
        return read;
    }

    // Declared before m_dir, so it is constructed first and captures everything each Compile logs.
    LogCapture log;
    LoadedBook book;

private:
    TempFolder m_dir;
};

TEST(Images, BothColourTypesAreStoredOncePerPathInByteOrder) {
    ImageBook b;
    const TestImage palette = PatternImage(20, 10, 4, 3);
    const TestImage grey = PatternImage(30, 12, 8, 0);
    const TestImage bilevel = PatternImage(9, 5, 1, 0);
    b.Image("b.png", EncodePng(palette));
    b.Image("A.PNG", EncodePng(grey));
    b.Image("c.png", EncodePng(bilevel));
    // \m names b.png twice, and \My and \Mz name c.png and A.PNG once each. The repeat of b.png
    // must not add a second record.
    ASSERT_TRUE(b.Compile("\\m=\"b.png\" one \\My=\"c.png\"\ntwo \\Mz=\"A.PNG\" \\m=\"b.png\"\n"));
    EXPECT_TRUE(b.log.Texts(LxLogLevel::Error).empty());

    // Records are sorted by name in byte order, so the upper-case "A.PNG" (0x41) comes before
    // "b.png" (0x62).
    const std::vector<HdbImage>& stored = b.book->images;
    const struct {
        const char* name;
        const TestImage* source;
    } expected[] = {{"A.PNG", &grey}, {"b.png", &palette}, {"c.png", &bilevel}};
    ASSERT_EQ(stored.size(), std::size(expected));
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const TestImage& source = *expected[i].source;
        EXPECT_EQ(stored[i].name, expected[i].name);
        EXPECT_EQ(stored[i].width, source.width);
        EXPECT_EQ(stored[i].height, source.height);
        // The stored PNG must stay within the per-record limit that the converter is given.
        EXPECT_LE(stored[i].png.size(), ImageRecList::kMaxPngSize);
        TestImage decoded;
        // Decoding the stored bytes shows that greyscale and palette images keep their colour
        // type, bit depth, pixels and palette.
        ASSERT_TRUE(DecodePng(std::string(stored[i].png), decoded));
        EXPECT_EQ(decoded.colorType, source.colorType);
        EXPECT_EQ(decoded.bitDepth, source.bitDepth);
        EXPECT_EQ(decoded.samples, source.samples);
        EXPECT_EQ(decoded.palette, source.palette);
    }
}

TEST(Images, LayoutUsesTheHeaderSizeOrSixteenPixels) {
    // Twelve lines of 11 pixels, then the image's line: a 16-pixel line still fits the page
    // (132 + 16 < 149), a taller one goes to the next.
    struct Case {
        const char* name;
        uint32_t width, height;
        const char* before;
        size_t smallPages;
    };
    // Heights 100 and 148 are laid out at their own height, which pushes the image to a second
    // page. Width 200 or height 149 is over the limit, so the image takes a 16-pixel line and
    // stays on the first page. With a tab before and after the image, width 150 is still accepted
    // and 151 is refused.
    const Case cases[] = {
        {"fits", 150, 100, "", 2},
        {"too wide", 200, 100, "", 1},
        {"too high", 20, 149, "", 1},
        {"as high as allowed", 20, 148, "", 2},
        {"too wide while indented", 151, 100, "\\t", 1},
        {"fits while indented", 150, 100, "\\t", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBook b;
        b.Image("p.png", EncodePng(PatternImage(c.width, c.height, 1, 0)));
        std::string oml;
        // Twelve one-letter lines fill 132 pixels of the first page.
        for (int i = 0; i < 12; ++i) oml += "b\n";
        oml += std::string(c.before) + "\\m=\"p.png\"" + c.before + "\n";
        ASSERT_TRUE(b.Compile(oml));
        // The page count, 1 or 2, shows whether the image line moved to the next page.
        EXPECT_EQ(b.book->smallPages.size(), c.smallPages);
        const std::vector<HdbImage>& stored = b.book->images;
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].width, c.width);  // the real size, whatever the layout
        EXPECT_EQ(stored[0].height, c.height);
    }
}

// These are files that libpng accepts but that are not stored as they are. Each is rewritten as a
// progressive image. 16-bit samples are reduced to 8 bits, and depths of 2 and 8 are kept.
TEST(Images, OddFilesThatLibpngReadsAreConverted) {
    TestImage deep = PatternImage(7, 6, 16, 0);
    TestImage interlaced = PatternImage(13, 11, 2, 3);
    interlaced.interlaced = true;
    const TestImage plain = PatternImage(8, 8, 8, 0);
    const std::string complete = EncodePng(plain);
    const std::string noEnd = complete.substr(0, complete.size() - 12);  // IEND cut off
    struct Case {
        const char* name;
        std::string png;
        const TestImage* source;
        int bitDepth;
    };
    const Case cases[] = {
        {"16-bit greyscale becomes 8-bit", EncodePng(deep), &deep, 8},
        {"interlaced palette is stored progressive", EncodePng(interlaced), &interlaced, 2},
        {"end chunk missing", noEnd, &plain, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBook b;
        b.Image("x.png", c.png);
        // On failure, the last log entry is printed to show why.
        ASSERT_TRUE(b.Compile("\\m=\"x.png\"\n"))
            << (b.log.Entries().empty() ? "" : b.log.Entries().back().text);
        const std::vector<HdbImage>& stored = b.book->images;
        ASSERT_EQ(stored.size(), 1u);
        TestImage decoded;
        ASSERT_TRUE(DecodePng(std::string(stored[0].png), decoded));
        // Interlacing is dropped in every case, not only the interlaced one.
        EXPECT_FALSE(decoded.interlaced);
        EXPECT_EQ(decoded.bitDepth, c.bitDepth);
        EXPECT_EQ(decoded.colorType, c.source->colorType);
        EXPECT_EQ(decoded.width, c.source->width);
        EXPECT_EQ(decoded.height, c.source->height);
        EXPECT_EQ(decoded.samples, c.source->samples);
        EXPECT_EQ(decoded.palette, c.source->palette);
    }
}

// Each bad file stops the book. Its error is logged once, on the line of the \m tag, and is
// followed by the pagination summary.
TEST(Images, BadFilesGiveTheirErrorOnTheTagsLine) {
    const std::string noise = EncodePng(PatternImage(40, 40, 8, 0, true));
    std::string corrupt = noise;
    corrupt[corrupt.size() / 2] ^= 0x55;  // inside the image data: its CRC no longer holds
    struct Case {
        const char* name;
        std::string png;
        std::string error;  // %s stands for the image's path
    };
    // The 4000 by 4000 claim passes the size checks, but the file holds too little data, so it
    // fails when read rather than as too large. The 300 by 300 image passes the header checks and
    // fails only after conversion.
    const Case cases[] = {
        {"truncated", noise.substr(0, noise.size() / 2), "Could not read the file \"%s\""},
        {"corrupt", corrupt, "Could not read the file \"%s\""},
        {"not a PNG", "GIF89a, and more bytes than a header", "Bad PNG signature for %s"},
        {"no image header", std::string("\x89PNG\r\n\x1a\n\0\0\0\0IEND", 16),
         "Couldn't find PNG header for %s"},
        {"RGB", EncodePng(PatternImage(4, 4, 8, 2)), "Unrecognized PNG color type for %s"},
        {"wider than a record holds", ClaimedSizePng(70000, 10, 8, 3), "Image \"%s\" is too large"},
        {"too many pixels to fit", ClaimedSizePng(65535, 65535, 8, 0), "Image \"%s\" is too large"},
        {"large claim, little data", ClaimedSizePng(4000, 4000, 1, 0),
         "Could not read the file \"%s\""},
        {"converted data too large", EncodePng(PatternImage(300, 300, 8, 0, true)),
         "Image \"%s\" is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBook b;
        b.Image("x.png", c.png);
        // The tag is on the second line, so a line number of 2 shows that the error comes from the
        // tag and not from the start of the file.
        EXPECT_FALSE(b.Compile("first line\n\\m=\"x.png\" second\n"));
        const std::string path = b.Folder() + "/x.png";
        std::string error = c.error;
        // "%s" becomes the folder path plus "/x.png". Every case text holds exactly one "%s".
        error.replace(error.find("%s"), 2, path);
        const std::vector<LogEntry> found = b.log.Find(error);
        ASSERT_EQ(found.size(), 1u) << error;
        EXPECT_EQ(found[0].level, LxLogLevel::Error);
        EXPECT_EQ(found[0].line, 2u);
        // Exactly two errors are logged: the file's own error and the summary. No other error is
        // logged for the same image.
        EXPECT_EQ(b.log.Texts(LxLogLevel::Error),
                  (std::vector<std::string>{error, kPaginationFailed}));
    }
}

TEST(Images, NamesCannotLeaveTheImageFolder) {
    // Each name would reach an existing image outside the folder or in a folder below it.
    const std::string png = EncodePng(PatternImage(4, 4, 8, 0));
    // The names cover both separators, a leading slash, and a path that enters a subfolder and
    // then climbs out. "sub/inner.png" names a real file below the folder and is still refused.
    const std::string names[] = {"../secret.png", "sub/inner.png", "sub/../../secret.png",
                                 "..\\secret.png", "/secret.png"};
    for (const std::string& name : names) {
        ImageBook b;
        b.Dir().Write("secret.png", png);
        std::filesystem::create_directory(b.Folder() + "/sub");
        b.Image("sub/inner.png", png);
        SCOPED_TRACE(name);
        EXPECT_FALSE(b.Compile("\\m=\"" + name + "\"\n"));
        // The refused name is quoted as given, joined to the folder path without any normalising.
        EXPECT_EQ(
            b.log.Texts(LxLogLevel::Error),
            (std::vector<std::string>{"Image \"" + b.Folder() + "/" + name + "\" doesn't exist!",
                                      kPaginationFailed}));
    }
}

// A plain file named book_img stands where the image folder would be.
TEST(Images, ImageFolderThatIsAFileHoldsNoImages) {
    TempFolder dir;
    dir.Write("book_img", EncodePng(PatternImage(4, 4, 8, 0)));
    dir.Write("book.oml", "text \\m=\"x.png\"\n");
    // The capture is created after the files are written and before the compile, so it holds only
    // what the compile logs.
    LogCapture log;
    const bool written = CompileFile(dir.File("book.oml"), dir.File("book.hdb")).written;
    EXPECT_FALSE(written);
    // The folder problem is only a warning. The build fails because the image then cannot be
    // found.
    EXPECT_EQ(log.Texts(LxLogLevel::Warning),
              std::vector<std::string>{"The image directory \"" + dir.File("book_img") +
                                       "\" isn't a directory."});
    EXPECT_EQ(
        log.Texts(LxLogLevel::Error),
        (std::vector<std::string>{"Image \"" + dir.File("book_img") + "/x.png\" doesn't exist!",
                                  kPaginationFailed}));
}

TEST(PngConverter, StatusOfEachKindOfFile) {
    TempFolder dir;
    const std::string noise = EncodePng(PatternImage(40, 40, 8, 0, true));
    dir.Write("rgb.png", EncodePng(PatternImage(4, 4, 8, 2)));
    dir.Write("alpha.png", EncodePng(PatternImage(4, 4, 8, 4)));
    dir.Write("cut.png", noise.substr(0, noise.size() - 40));
    dir.Write("text.png", "plain text, not an image");
    dir.Write("good.png", noise);
    // A directory with a .png name is reported as Unreadable, like a missing file.
    std::filesystem::create_directory(dir.File("folder.png"));
    struct Case {
        const char* name;
        PngConvertStatus status;
    };
    const Case cases[] = {
        {"good.png", PngConvertStatus::Ok},
        {"missing.png", PngConvertStatus::Unreadable},
        {"folder.png", PngConvertStatus::Unreadable},
        {"text.png", PngConvertStatus::Unreadable},
        {"cut.png", PngConvertStatus::Unreadable},
        {"rgb.png", PngConvertStatus::BadColorType},
        {"alpha.png", PngConvertStatus::BadColorType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // out starts with three bytes. Success must append after them, and failure must leave them
        // as they were.
        std::vector<uint8_t> out = {1, 2, 3};
        PngImageSize size;
        // The limit is the per-record maximum. size receives the width and height of the 40 by 40
        // image.
        EXPECT_EQ(ConvertPng(dir.File(c.name), ImageRecList::kMaxPngSize, out, &size), c.status);
        if (c.status == PngConvertStatus::Ok) {
            EXPECT_GT(out.size(), 3u);
            EXPECT_EQ(size.width, 40u);
            EXPECT_EQ(size.height, 40u);
        } else {
            EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));  // nothing left behind
        }
    }
}

// The limit given to ConvertPng is a maximum that the output may equal.
TEST(PngConverter, SizeLimitIsInclusive) {
    TempFolder dir;
    dir.Write("noise.png", EncodePng(PatternImage(60, 50, 8, 0, true)));
    std::vector<uint8_t> out;
    // A first conversion with no limit measures the output size.
    ASSERT_EQ(ConvertPng(dir.File("noise.png"), SIZE_MAX, out, nullptr), PngConvertStatus::Ok);
    const size_t size = out.size();
    // Five filler bytes show that the output is appended after existing data.
    out.assign(5, 9);
    EXPECT_EQ(ConvertPng(dir.File("noise.png"), size, out, nullptr), PngConvertStatus::Ok);
    EXPECT_EQ(out.size(), 5 + size);
    out.assign(5, 9);
    // One byte less than the measured size is refused, and the five filler bytes remain unchanged.
    EXPECT_EQ(ConvertPng(dir.File("noise.png"), size - 1, out, nullptr),
              PngConvertStatus::TooLarge);
    EXPECT_EQ(out, std::vector<uint8_t>(5, 9));
}

TEST(ImageRecList, FailedConversionLeavesNoDataAndEndsTheLoop) {
    TempFolder dir;
    const std::string good = EncodePng(PatternImage(10, 10, 8, 0));
    dir.Write("a.png", good);
    dir.Write("b.png", good.substr(0, good.size() - 30));
    dir.Write("c.png", good);
    ImageRecList list;
    // The paths are added in reverse order, so Sort must reorder them.
    EXPECT_TRUE(list.Add(dir.File("c.png"), 10, 10, 0));
    EXPECT_TRUE(list.Add(dir.File("b.png"), 10, 10, 0));
    EXPECT_TRUE(list.Add(dir.File("a.png"), 10, 10, 0));
    // The same path again is refused, so the list keeps three entries.
    EXPECT_FALSE(list.Add(dir.File("a.png"), 10, 10, 5));
    // After sorting, a.png comes first and b.png, whose file is cut 30 bytes short, comes second.
    list.Sort();
    LineMap lines;
    CompileLog compileLog("book.oml", lines);
    // The capture is created after the CompileLog, and it still receives the conversion error
    // through the global sink.
    LogCapture log;
    std::vector<uint8_t> data;
    // Conversion stops at b.png and returns false. c.png is never converted, so data holds only
    // a.png's bytes.
    EXPECT_FALSE(list.Convert(data, compileLog));
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(ImageRecList::NameOf(list.Entries()[0].path), "a.png");
    EXPECT_EQ(data.size(), list.Entries()[0].size);  // b's partial data was taken back
    EXPECT_GT(data.size(), 0u);
    EXPECT_EQ(log.Texts(LxLogLevel::Error),
              std::vector<std::string>{"Could not read the file \"" + dir.File("b.png") + "\""});
}

}  // namespace
