/** @file CLxConverterTest.cpp
 ** The converter front end: type dispatch, the notes split, the image folder and image records. **/
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "CLxConverter.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "CLxImage.h"
#include "ImageFixtures.h"
#include "LxFaultPlatform.h"
#include "TempFolder.h"

namespace {
namespace fs = std::filesystem;

// Bodies may end in NUL padding; dropping it lets the comparisons see only text.
std::string Text(const CMemBuffer& buffer) {
    std::string text(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

// Fails the test through EXPECT_TRUE when the record has no readable name, and then returns an
// empty string.
std::string Name(CLxArray& list, uint32_t i) {
    std::string name;
    EXPECT_TRUE(LxRecordName(list.At(i), name));
    return name;
}

// A record without data gives an empty string.
std::string Data(CLxArray& list, uint32_t i) {
    const CLxData* data = LxRecordData(list.At(i));
    return data ? std::string(reinterpret_cast<const char*>(data->Data()), data->Length())
                : std::string();
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class ConverterTest : public ::testing::Test {
protected:
    // The fault backend is shared by all tests, so it is reset before and after each one; a folder
    // denied in one test cannot deny reads in the next.
    void SetUp() override {
        LxFileFaults().Reset();
        // ASSERT in SetUp ends the test when the temporary folder could not be made.
        ASSERT_TRUE(m_folder.Made());
    }
    void TearDown() override { LxFileFaults().Reset(); }
    std::string Path(const std::string& name) const { return m_folder.File(name); }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        m_folder.Write(name,
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    TempFolder m_folder;
};

TEST_F(ConverterTest, BookAndUnknownFilesAreNotConverted) {
    // An .hdb file is refused whatever its content, and a .doc file is refused too; Body stays
    // empty after both.
    Write("book.hdb", Bytes("BOOKMOBI"));
    Write("notes.doc", Bytes("text"));
    CLxConverter converter;
    EXPECT_EQ(converter.Convert(CLxFile(Path("book.hdb"))), kLxNotConverted);
    EXPECT_EQ(converter.Convert(CLxFile(Path("notes.doc"))), kLxNotConverted);
    EXPECT_EQ(converter.Body().Size(), 0u);
}

// A file whose ending no importer claims is read by the importer its first bytes show; an
// ending that is claimed decides alone.
TEST_F(ConverterTest, ContentChoosesTheImporterOnlyForUnknownEndings) {
    // The same RTF text under four names shows whether the ending or the content picks the
    // importer.
    const std::string rtf = "{\\rtf1\\ansi {\\b Bold}\\par}";
    Write("doc.rtf", Bytes(rtf));
    Write("doc.bin", Bytes(rtf));
    Write("rtf.txt", Bytes(rtf));
    Write("rtf.hdb", Bytes(rtf));
    Write("page", Bytes("<!DOCTYPE html><html><body><p>Para</p></body></html>"));
    Write("page.html", Bytes("<!DOCTYPE html><html><body><p>Para</p></body></html>"));

    // Converting doc.rtf gives the body that the content-chosen importer must match.
    CLxConverter reference;
    ASSERT_EQ(reference.Convert(CLxFile(Path("doc.rtf"))), 0);
    CLxConverter converter;
    // .bin is claimed by no importer, so the RTF content picks the RTF importer and the bold run
    // becomes a pair of \B codes.
    ASSERT_EQ(converter.Convert(CLxFile(Path("doc.bin"))), 0);
    EXPECT_EQ(Text(converter.Body()), Text(reference.Body()));
    EXPECT_NE(Text(converter.Body()).find("\\BBold\\B"), std::string::npos);

    // Each Convert on the same converter replaces the previous body, as the comparisons below rely
    // on.
    ASSERT_EQ(reference.Convert(CLxFile(Path("page.html"))), 0);
    ASSERT_EQ(converter.Convert(CLxFile(Path("page"))), 0);
    // The same, but for the anchor named after the file.
    std::string html = Text(reference.Body());
    const std::string anchor = "\\Q=\"page.html\"";
    const size_t at = html.find(anchor);
    ASSERT_NE(at, std::string::npos) << html;
    html.replace(at, anchor.size(), "\\Q=\"page\"");
    EXPECT_EQ(Text(converter.Body()), html);

    // .txt is claimed by the OML importer, so the RTF text passes through unchanged.
    ASSERT_EQ(converter.Convert(CLxFile(Path("rtf.txt"))), 0);
    EXPECT_EQ(Text(converter.Body()), rtf);  // read as OML
    // A claimed .hdb ending refuses even RTF content; a missing file with an unclaimed ending and
    // a folder give kLxNotConverted, not kLxFileNotFound.
    EXPECT_EQ(converter.Convert(CLxFile(Path("rtf.hdb"))), kLxNotConverted);
    EXPECT_EQ(converter.Convert(CLxFile(Path("missing.bin"))), kLxNotConverted);
    EXPECT_EQ(converter.Convert(CLxFile(m_folder.Path())), kLxNotConverted);
}

TEST_F(ConverterTest, MissingFilesGiveTheFileLayersStatus) {
    CLxConverter converter;
    // Each ending is claimed by an importer, so the missing file is reported with the file layer's
    // kLxFileNotFound.
    for (const char* name : {"none.oml", "none.rtf", "none.html", "none.opf"}) {
        EXPECT_EQ(converter.Convert(CLxFile(Path(name))), kLxFileNotFound) << name;
    }
}

TEST_F(ConverterTest, OmlWithoutImageFolderHasNoImages) {
    // Without a book_img folder the OML body is kept byte for byte and no images are collected.
    Write("book.oml", Bytes("\\vTITLE=\"T\"\\vHello\r\n"));
    CLxConverter converter;
    ASSERT_EQ(converter.Convert(CLxFile(Path("book.oml"))), 0);
    EXPECT_EQ(Text(converter.Body()), "\\vTITLE=\"T\"\\vHello\r\n");
    EXPECT_EQ(converter.Images().Count(), 0u);
}

// One case: the input, the body the split must leave, and the footnotes and sidebars as id and
// content pairs in order.
struct SplitCase {
    const char* name;
    const char* text;
    const char* body;
    std::vector<std::pair<std::string, std::string>> footnotes;
    std::vector<std::pair<std::string, std::string>> sidebars;
};

TEST(ConverterSplitTest, NotesAreaIsCutIntoBlocks) {
    // Block content loses blank lines and line ends at both ends; an unterminated block or an id
    // without a closing quote gives no block, yet the body still ends where the notes area begins.
    const SplitCase cases[] = {
        {"no notes", "text\r\n", "text\r\n", {}, {}},
        {"line ends before the notes dropped",
         "body\r\n\r\n<footnote id=\"f1\">\r\nnote\r\n</footnote>\r\n",
         "body",
         {{"f1", "note"}},
         {}},
        {"no line break before the block",
         "body<sidebar id=\"a\">x</sidebar>",
         "body",
         {},
         {{"a", "x"}}},
        {"blank lines around a sidebar body",
         "b\n<sidebar id=\"s\">\r\n\r\n\r\nline one\r\nline two\r\n\r\n</sidebar>\n",
         "b",
         {},
         {{"s", "line one\r\nline two"}}},
        {"unterminated block dropped, the one before kept",
         "b\r\n<footnote id=\"1\">one</footnote>\r\n<footnote id=\"2\">two\r\n",
         "b",
         {{"1", "one"}},
         {}},
        {"kinds in any order",
         "b\r\n<sidebar id=\"s\">S</sidebar><footnote id=\"f\">F</footnote>",
         "b",
         {{"f", "F"}},
         {{"s", "S"}}},
        {"id without closing quote", "b\r\n<footnote id=\"f>x</footnote>", "b", {}, {}},
    };
    for (const SplitCase& c : cases) {
        CLxArray footnotes, sidebars;
        const std::string_view text(c.text);
        // SplitNotes returns the body's length; each block after it becomes a named record in the
        // array for its kind.
        const size_t end = CLxConverter::SplitNotes(text, footnotes, sidebars);
        EXPECT_EQ(text.substr(0, end), c.body) << c.name;
        ASSERT_EQ(footnotes.Count(), c.footnotes.size()) << c.name;
        ASSERT_EQ(sidebars.Count(), c.sidebars.size()) << c.name;
        for (uint32_t i = 0; i < footnotes.Count(); ++i) {
            EXPECT_EQ(Name(footnotes, i), c.footnotes[i].first) << c.name;
            EXPECT_EQ(Data(footnotes, i), c.footnotes[i].second) << c.name;
        }
        for (uint32_t i = 0; i < sidebars.Count(); ++i) {
            EXPECT_EQ(Name(sidebars, i), c.sidebars[i].first) << c.name;
            EXPECT_EQ(Data(sidebars, i), c.sidebars[i].second) << c.name;
        }
    }
}

TEST_F(ConverterTest, OmlBlocksAndImageFolderAreCollected) {
    // The book's stem is "book", so its image folder is book_img.
    Write("book.txt",
          Bytes("Text \\m=\"pic.png\"\r\n<footnote id=\"n\">\r\nA note\r\n</footnote>"));
    fs::create_directory(Path("book_img"));
    // A folder named sub.png, and anim.gif, are not in Images at the end: only pic.png is
    // collected.
    fs::create_directory(Path("book_img/sub.png"));
    CLxImage grey;
    // A 2 x 2 grey picture encoded as PNG, so the decode below can check its kind and pixels.
    ASSERT_TRUE(grey.Assign(LxImageKind::Grey, 2, 2, {0, 80, 160, 255}));
    std::vector<uint8_t> png;
    ASSERT_TRUE(grey.EncodePng(png));
    Write("book_img/pic.png", png);
    Write("book_img/anim.gif", TwoPixelGif());

    CLxConverter converter;
    ASSERT_EQ(converter.Convert(CLxFile(Path("book.txt"))), 0);
    // The body stops before the notes area, and its line end is dropped.
    EXPECT_EQ(Text(converter.Body()), "Text \\m=\"pic.png\"");
    ASSERT_EQ(converter.Footnotes().Count(), 1u);
    EXPECT_EQ(Data(converter.Footnotes(), 0), "A note");
    ASSERT_EQ(converter.Images().Count(), 1u);
    EXPECT_EQ(Name(converter.Images(), 0), "pic.png");
    CLxImage back;
    const std::string data = Data(converter.Images(), 0);
    // The collected PNG decodes as the same grey pixels, so a grey picture keeps its kind.
    ASSERT_TRUE(back.Decode(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    EXPECT_EQ(back.Kind(), LxImageKind::Grey);
    EXPECT_EQ(back.Pixels(), grey.Pixels());
}

// The fault backend's denied folder stands for one without permissions, which bind no root.
TEST_F(ConverterTest, UnreadableImageFolderStillConvertsTheText) {
    // Reads of the image folder are denied: the text still converts, the status is
    // kLxSomeImagesNotConverted and no images are collected.
    Write("book.oml", Bytes("Body"));
    fs::create_directory(Path("book_img"));
    Write("book_img/a.png", EncodeWithPixbuf(GradientPixels(4, 4), 4, 4, false, "png"));
    LxFileFaults().DenyReads(Path("book_img"));
    CLxConverter converter;
    EXPECT_EQ(converter.Convert(CLxFile(Path("book.oml"))), kLxSomeImagesNotConverted);
    EXPECT_EQ(Text(converter.Body()), "Body");
    EXPECT_EQ(converter.Images().Count(), 0u);
}

TEST(ConverterImageTest, EveryDecodableFormatBecomesABookPng) {
    const std::vector<uint8_t> rgb = GradientPixels(16, 8);
    const struct {
        const char* name;
        std::vector<uint8_t> data;
        const char* newName;
    } cases[] = {
        {"photo.jpg", EncodeWithPixbuf(rgb, 16, 8, false, "jpeg"), "photo.png"},
        {"plain.bmp", EncodeWithPixbuf(rgb, 16, 8, false, "bmp"), "plain.png"},
        {"true.png", EncodeWithPixbuf(rgb, 16, 8, false, "png"), "true.png"},
        {"dots.gif", TwoPixelGif(), "dots.png"},
        {"noext", EncodeWithPixbuf(rgb, 16, 8, false, "png"), "noext.png"},
        {"a.b.c.jpeg", EncodeWithPixbuf(rgb, 16, 8, false, "jpeg"), "a.b.c.png"},
    };
    // Records are appended in case order, so index i below matches cases[i].
    CLxArray images;
    for (const auto& c : cases) {
        ASSERT_FALSE(c.data.empty()) << c.name;
        ASSERT_TRUE(LxAppendNamedRecord(images, c.name, c.data.data(), c.data.size()));
    }
    CLxConverter::Renames renames;
    std::vector<bool> converted;
    ASSERT_EQ(CLxConverter::ConvertImages(images, &renames, &converted), 0);
    for (uint32_t i = 0; i < images.Count(); ++i) {
        EXPECT_TRUE(converted[i]);
        // The ending after the last dot becomes .png: "a.b.c.jpeg" gives "a.b.c.png", "noext"
        // gains .png and true.png keeps its name.
        EXPECT_EQ(Name(images, i), cases[i].newName);
        const std::string data = Data(images, i);
        CLxImage image;
        ASSERT_TRUE(image.Decode(reinterpret_cast<const uint8_t*>(data.data()), data.size()))
            << cases[i].name;
        // Every result is a palette PNG of at most 256 colours.
        EXPECT_EQ(image.Kind(), LxImageKind::Palette) << cases[i].name;
        EXPECT_LE(image.Palette().size(), 256u);
    }
    // Five of the six are renamed; true.png is not listed.
    EXPECT_EQ(renames.size(), 5u);
    const std::string gif = Data(images, 3);
    CLxImage dots;
    ASSERT_TRUE(dots.Decode(reinterpret_cast<const uint8_t*>(gif.data()), gif.size()));
    ASSERT_EQ(dots.Width(), 2u);
    const LxPaletteColour left = dots.Palette()[dots.Pixels()[0]];
    const LxPaletteColour right = dots.Palette()[dots.Pixels()[1]];
    // Loose thresholds: after palette conversion the left pixel stays mostly red and the right
    // mostly blue.
    EXPECT_GT(left.red, 200);
    EXPECT_LT(left.blue, 60);
    EXPECT_GT(right.blue, 200);
    EXPECT_LT(right.red, 60);
}

TEST(ConverterImageTest, UndecodableImageLeavesItsRecordAndGives111) {
    const std::vector<uint8_t> good = EncodeWithPixbuf(GradientPixels(4, 4), 4, 4, false, "png");
    std::vector<uint8_t> cut = good;
    cut.resize(cut.size() / 2);
    // Bytes no decoder reads, plus a PNG cut in half: both records must stay exactly as they were.
    const std::string wmf = "\xD7\xCD\xC6\x9A metafile";
    CLxArray images;
    ASSERT_TRUE(LxAppendNamedRecord(images, "drawing.wmf",
                                    reinterpret_cast<const uint8_t*>(wmf.data()), wmf.size()));
    ASSERT_TRUE(LxAppendNamedRecord(images, "cut.png", cut.data(), cut.size()));
    ASSERT_TRUE(LxAppendNamedRecord(images, "good.jpg", good.data(), good.size()));
    std::vector<bool> converted;
    // renames may be null; one failed picture gives kLxSomeImagesNotConverted, and converted holds
    // one flag per record.
    EXPECT_EQ(CLxConverter::ConvertImages(images, nullptr, &converted), kLxSomeImagesNotConverted);
    EXPECT_EQ(converted, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Name(images, 0), "drawing.wmf");
    EXPECT_EQ(Data(images, 0), wmf);
    EXPECT_EQ(Name(images, 1), "cut.png");
    EXPECT_EQ(Data(images, 1), std::string(cut.begin(), cut.end()));
    // good.jpg holds PNG bytes, yet it is renamed after its ending like any converted picture.
    EXPECT_EQ(Name(images, 2), "good.png");
}

TEST(ConverterImageTest, RenamedImagesNeverTakeAnotherImagesName) {
    const std::vector<uint8_t> png = EncodeWithPixbuf(GradientPixels(4, 4), 4, 4, false, "png");
    const std::vector<uint8_t> gif = TwoPixelGif();
    CLxArray images;
    // a.gif comes first, but it cannot take a.png because another record already holds that name.
    ASSERT_TRUE(LxAppendNamedRecord(images, "a.gif", gif.data(), gif.size()));
    ASSERT_TRUE(LxAppendNamedRecord(images, "a.png", png.data(), png.size()));
    ASSERT_TRUE(LxAppendNamedRecord(images, "a.jpg", png.data(), png.size()));
    CLxConverter::Renames renames;
    ASSERT_EQ(CLxConverter::ConvertImages(images, &renames), 0);
    // Suffixes start at -2; a.jpg then gets -3 because a-2.png has just been taken.
    EXPECT_EQ(Name(images, 0), "a-2.png");
    EXPECT_EQ(Name(images, 1), "a.png");
    EXPECT_EQ(Name(images, 2), "a-3.png");
    const CLxConverter::Renames expected = {{"a.gif", "a-2.png"}, {"a.jpg", "a-3.png"}};
    EXPECT_EQ(renames, expected);
}

TEST(ConverterImageTest, PicturesOverOneRecordAreScaledDownKeepingTheirProportions) {
    // Noise does not compress: 600 x 300 palette pixels make a PNG far over one record.
    std::vector<uint8_t> pixels(600 * 300);
    uint32_t seed = 12345;
    for (uint8_t& pixel : pixels) {
        seed = seed * 1103515245u + 12345u;
        pixel = static_cast<uint8_t>(seed >> 16);
    }
    // 256 distinct colours, so the noise uses the whole palette.
    std::vector<LxPaletteColour> palette(256);
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                      static_cast<uint8_t>(i * 7)};
    }
    CLxImage noise;
    ASSERT_TRUE(noise.Assign(LxImageKind::Palette, 600, 300, pixels, palette));
    std::vector<uint8_t> big;
    ASSERT_TRUE(noise.EncodePng(big));
    ASSERT_GT(big.size(), CLxConverter::kMaxImageData);
    const std::vector<uint8_t> small = EncodeWithPixbuf(GradientPixels(4, 4), 4, 4, false, "png");
    CLxArray images;
    ASSERT_TRUE(LxAppendNamedRecord(images, "noise.png", big.data(), big.size()));
    ASSERT_TRUE(LxAppendNamedRecord(images, "small.png", small.data(), small.size()));
    // The status stays 0 although the first picture is scaled down.
    ASSERT_EQ(CLxConverter::ConvertImages(images), 0);
    EXPECT_EQ(Name(images, 0), "noise.png");
    const std::string data = Data(images, 0);
    EXPECT_LE(data.size(), CLxConverter::kMaxImageData);
    CLxImage scaled;
    ASSERT_TRUE(scaled.Decode(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    // The width lands between 200 and 600 and the 2 : 1 ratio holds within 0.02; the name is kept.
    EXPECT_LT(scaled.Width(), 600u);
    EXPECT_GT(scaled.Width(), 200u);
    EXPECT_NEAR(static_cast<double>(scaled.Width()) / scaled.Height(), 2.0, 0.02);
    CLxImage kept;
    const std::string smallData = Data(images, 1);
    ASSERT_TRUE(kept.Decode(reinterpret_cast<const uint8_t*>(smallData.data()), smallData.size()));
    // The small picture is under the limit and is not scaled.
    EXPECT_EQ(kept.Width(), 4u);
}

TEST(ConverterImageTest, LongImageNamesAreCutToFitAndStayDistinct) {
    const std::vector<uint8_t> png = EncodeWithPixbuf(GradientPixels(4, 4), 4, 4, false, "png");
    // A 41-character stem, so both names run far over 31 bytes.
    const std::string stem = "architecture-overview-of-the-whole-build-";
    CLxArray images;
    ASSERT_TRUE(LxAppendNamedRecord(images, stem + "pipeline.png", png.data(), png.size()));
    ASSERT_TRUE(LxAppendNamedRecord(images, stem + "process.jpeg", png.data(), png.size()));
    ASSERT_TRUE(
        LxAppendNamedRecord(images, "a-name-of-exactly-31-bytes1.png", png.data(), png.size()));
    CLxConverter::Renames renames;
    ASSERT_EQ(CLxConverter::ConvertImages(images, &renames), 0);
    // 27 characters plus ".png" make 31; the second name would cut to the same, so it is cut
    // shorter for "-2": 25 + 2 + 4 = 31.
    EXPECT_EQ(Name(images, 0), "architecture-overview-of-th.png");
    EXPECT_EQ(Name(images, 1), "architecture-overview-of--2.png");
    // A name of exactly 31 bytes is kept and not listed in renames.
    EXPECT_EQ(Name(images, 2), "a-name-of-exactly-31-bytes1.png");
    const CLxConverter::Renames expected = {
        {stem + "pipeline.png", "architecture-overview-of-th.png"},
        {stem + "process.jpeg", "architecture-overview-of--2.png"}};
    EXPECT_EQ(renames, expected);
}

}  // namespace

namespace {
// The warnings logged while it lives.
class WarningLog {
public:
    // The sink is set on the global vars, so only one log may live at a time; the destructor
    // clears it, and the log must outlive the conversion it watches.
    WarningLog() { CLxGlobalVars::Get().SetLogSink(Sink, this); }
    ~WarningLog() { CLxGlobalVars::Get().SetLogSink(nullptr, nullptr); }
    std::vector<std::string> warnings;

private:
    // context is the WarningLog passed in the constructor; other levels and the log place are
    // ignored.
    static void Sink(void* context, LxLogLevel level, const LxLogPlace*, const char* text) {
        if (level == LxLogLevel::Warning)
            static_cast<WarningLog*>(context)->warnings.push_back(text);
    }
};
}  // namespace

// A picture that cannot be used is reported once, with the document's name, the reference and
// the reason; the text is converted all the same.
TEST_F(ConverterTest, UnusablePicturesAreReportedWithTheirReason) {
    // doc/closed is denied below, outside.png lies above the document's folder, and junk.png holds
    // no picture.
    fs::create_directories(Path("doc/closed"));
    Write("outside.png", EncodeWithPixbuf(GradientPixels(4, 4), 4, 4, false, "png"));
    Write("doc/closed/a.png", EncodeWithPixbuf(GradientPixels(4, 4), 4, 4, false, "png"));
    Write("doc/junk.png", Bytes("these bytes are not a picture"));
    LxFileFaults().DenyReads(Path("doc/closed"));
    const struct {
        const char* name;
        const char* src;
        LxStatus status;
        const char* warning;
    } cases[] = {
        {"missing", "missing.png", 0, "doc.html: the picture \"missing.png\" is missing."},
        {"unreadable", "closed/a.png", 0,
         "doc.html: the picture \"closed/a.png\" could not be read."},
        {"outside", "../outside.png", 0,
         "doc.html: the picture \"../outside.png\" is outside the document's folder and was "
         "not read."},
        {"missing and outside", "../none.png", 0,
         "doc.html: the picture \"../none.png\" is outside the document's folder and was not "
         "read."},
        {"unknown format", "junk.png", kLxSomeImagesNotConverted,
         "doc.html: the picture \"junk.png\" is not in a picture format that can be converted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // doc.html is rewritten for each case, with a fresh log and converter, so no warning
        // carries over.
        Write("doc/doc.html", Bytes(std::string("<html><body><p>Kept text</p><img src=\"") + c.src +
                                    "\"></body></html>"));
        WarningLog log;
        CLxConverter converter;
        EXPECT_EQ(converter.Convert(CLxFile(Path("doc/doc.html"))), c.status);
        EXPECT_NE(Text(converter.Body()).find("Kept text"), std::string::npos);
        // Exactly one warning, compared whole.
        EXPECT_EQ(log.warnings, std::vector<std::string>{c.warning});
    }
}

namespace {

// Everything a conversion of image records gives: the records, renames, flags and warnings.
struct ImageOutcome {
    LxStatus status = 0;
    std::vector<std::string> names;
    std::vector<std::string> data;
    CLxConverter::Renames renames;
    std::vector<bool> converted;
    std::vector<std::string> warnings;
};

// Builds the array, converts with "doc.rtf" as the document name used in warnings, and copies
// names, data and warnings out.
ImageOutcome ConvertOnThreads(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& records, unsigned threads) {
    CLxArray images;
    for (const auto& [name, bytes] : records) {
        EXPECT_TRUE(LxAppendNamedRecord(images, name, bytes.data(), bytes.size()));
    }
    ImageOutcome out;
    // The log lives across ConvertImages, so every warning of this run is caught.
    WarningLog log;
    out.status =
        CLxConverter::ConvertImages(images, &out.renames, &out.converted, "doc.rtf", threads);
    for (uint32_t i = 0; i < images.Count(); ++i) {
        out.names.push_back(Name(images, i));
        out.data.push_back(Data(images, i));
    }
    out.warnings = log.warnings;
    return out;
}

}  // namespace

// Pictures are converted on several threads, but names, bytes and the order of the warnings
// are those of a conversion on one thread.
TEST(ConverterImageTest, ThreadsChangeNothingOfTheResult) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> records;
    // Twelve pictures of side 5 + 3i and height side + i, the odd ones JPEG.
    for (int i = 0; i < 12; ++i) {
        const int side = 5 + 3 * i;
        records.push_back({"picture" + std::to_string(i) + (i % 2 ? ".jpg" : ".png"),
                           EncodeWithPixbuf(GradientPixels(side, side + i), side, side + i, false,
                                            i % 2 ? "jpeg" : "png")});
    }
    // Noise does not compress: 600 x 300 palette pixels must be scaled down, with a warning.
    std::vector<uint8_t> pixels(600 * 300);
    uint32_t seed = 777;
    for (uint8_t& pixel : pixels) {
        seed = seed * 1103515245u + 12345u;
        pixel = static_cast<uint8_t>(seed >> 16);
    }
    std::vector<LxPaletteColour> palette(256);
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3),
                      static_cast<uint8_t>(255 - i)};
    }
    CLxImage noise;
    ASSERT_TRUE(noise.Assign(LxImageKind::Palette, 600, 300, pixels, palette));
    std::vector<uint8_t> big;
    ASSERT_TRUE(noise.EncodePng(big));
    const std::vector<uint8_t> good = records[0].second;
    const std::string junk = "not a picture";
    // Each insert shifts the later records: noise at 3, junk at 5, dots at 7, second noise at 8;
    // the warnings follow this record order.
    records.insert(records.begin() + 3, {"noise.png", big});
    records.insert(records.begin() + 5,
                   {"junk.wmf", std::vector<uint8_t>(junk.begin(), junk.end())});
    records.insert(records.begin() + 7, {"dots.gif", TwoPixelGif()});
    records.insert(records.begin() + 8, {"second-noise.bmp", big});
    // Appended last, so picture0.png already holds its name and this becomes picture0-2.png.
    records.push_back({"picture0.gif", TwoPixelGif()});  // renamed past picture0.png

    const ImageOutcome one = ConvertOnThreads(records, 1);
    EXPECT_EQ(one.status, kLxSomeImagesNotConverted);
    // Two too-large warnings and one for the junk; dots.gif gives none.
    ASSERT_EQ(one.warnings.size(), 3u);
    EXPECT_NE(one.warnings[0].find("\"noise.png\" is too large"), std::string::npos);
    EXPECT_NE(one.warnings[1].find("\"junk.wmf\" is not in a picture format"), std::string::npos);
    EXPECT_NE(one.warnings[2].find("\"second-noise.bmp\" is too large"), std::string::npos);
    EXPECT_EQ(one.names.back(), "picture0-2.png");
    // A count of 0 threads is checked too, and must give the same result.
    for (const unsigned threads : {2u, 3u, 8u, 0u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const ImageOutcome many = ConvertOnThreads(records, threads);
        EXPECT_EQ(many.status, one.status);
        EXPECT_EQ(many.names, one.names);
        // EXPECT_TRUE instead of EXPECT_EQ, so a failure does not print every picture's bytes.
        EXPECT_TRUE(many.data == one.data);
        EXPECT_EQ(many.renames, one.renames);
        EXPECT_EQ(many.converted, one.converted);
        EXPECT_EQ(many.warnings, one.warnings);
    }
}
