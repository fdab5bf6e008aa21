/** @file ConvertBookTest.cpp
 ** folian-book convert end to end: documents converted to OML, made into books, read back. **/
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "BookReader.h"
#include "CLxImage.h"
#include "TempFolder.h"
#include "ToolRunner.h"

namespace {
namespace fs = std::filesystem;

// The fixture folder is built from the FOLIAN_TEST_DATA macro, which must be defined when this
// test is compiled.
const std::string kData = std::string(FOLIAN_TEST_DATA) + "/importers";

// Each test works in the folder ToolFolderTest gives it; Run starts the tool with the given
// arguments, and Path names a file in that folder.
class ConvertBookTest : public ToolFolderTest {
protected:
    // Converts `input` to NAME.oml, makes NAME.hdb of it and reads the book back.
    void ConvertAndMake(const std::string& input, const std::string& name) {
        // A failed ASSERT returns from this helper only. The calling test goes on, and its checks
        // then see the fields as an earlier call or the constructor left them.
        const ToolResult converted = Run({"convert", input, "-o", Path(name + ".oml")});
        ASSERT_EQ(converted.status, 0) << converted.err;
        m_convertLog = converted.err;
        const ToolResult made = Run({"make", Path(name + ".oml")});
        ASSERT_EQ(made.status, 0) << made.err;
        // make must both exit with 0 and write no "error" anywhere on its error stream; its
        // warnings are kept in m_makeLog for the tests to inspect.
        ASSERT_EQ(made.err.find("error"), std::string::npos) << made.err;
        m_makeLog = made.err;
        // The text dump only has to exit with 0; its output is not checked.
        const ToolResult dumped = Run({"dump", Path(name + ".hdb"), "--text"});
        ASSERT_EQ(dumped.status, 0) << dumped.err;
        m_bytes = ReadFileBytes(Path(name + ".hdb"));
        // The reader parses the .hdb bytes held in m_bytes, and Read must succeed before Text is
        // asked for.
        m_reader = std::make_unique<BookReader>(m_bytes);
        ASSERT_TRUE(m_reader->Read()) << m_reader->Message();
        ASSERT_TRUE(m_reader->Text(m_text));
    }

    // Every call of ConvertAndMake overwrites these fields, so after two calls they describe the
    // second book only.
    std::string m_bytes;
    std::unique_ptr<BookReader> m_reader;
    std::string m_text;
    std::string m_convertLog;
    std::string m_makeLog;
};

// Counts overlapping matches, because the search restarts one byte after each hit: "aa" occurs 3
// times in "aaaa". An empty piece counts text.size() + 1.
size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST_F(ConvertBookTest, PlainTextBecomesABook) {
    WriteFileBytes(Path("story.txt"), "Once upon a time.\nThe end.\n");
    ConvertAndMake(Path("story.txt"), "story");
    EXPECT_NE(m_text.find("Once upon a time."), std::string::npos);
    const std::string oml = ReadFileBytes(Path("story.oml"));
    // rfind with a start of 0 can only match at offset 0, so this checks that the OML begins with
    // an empty title header. Line ends in the written OML are CRLF.
    EXPECT_EQ(oml.rfind("\\v\r\nTITLE=\"\"\r\n", 0), 0u) << oml;
    EXPECT_NE(oml.find("time.\r\nThe end.\r\n"), std::string::npos);
}

TEST_F(ConvertBookTest, RtfWithPicturesBecomesABook) {
    ConvertAndMake(kData + "/rtf/lo_styles.rtf", "styles");
    EXPECT_FALSE(m_text.empty());
    EXPECT_FALSE(m_reader->Book().images.empty());
    // Pictures are written to a folder named after the output with _img added, one file for each
    // image of the book.
    for (const HdbImage& image : m_reader->Book().images) {
        EXPECT_TRUE(FileExists(Path("styles_img/" + image.name))) << image.name;
    }
}

TEST_F(ConvertBookTest, HtmlWithAnImageBecomesABook) {
    ConvertAndMake(kData + "/html/single/page.html", "page");
    EXPECT_FALSE(m_text.empty());
    ASSERT_EQ(m_reader->Book().images.size(), 1u);
    EXPECT_TRUE(FileExists(Path("page_img/" + m_reader->Book().images[0].name)));
}

TEST_F(ConvertBookTest, PackagesBecomeBooks) {
    ConvertAndMake(kData + "/html/packages/book.opf", "package");
    EXPECT_FALSE(m_text.empty());
    // The second call replaces the reader, so the image count below is that of the pandoc package.
    ConvertAndMake(kData + "/html/pandoc/content.opf", "pandoc");
    EXPECT_FALSE(m_text.empty());
    EXPECT_EQ(m_reader->Book().images.size(), 1u);
}

// DocBook navigation: images inside links, a heading inside a link, a rule inside link text.
TEST_F(ConvertBookTest, TagsTheCompilerRefusesLeaveLinks) {
    ConvertAndMake(kData + "/html/real/docbook-nav.html", "docbook");
    const std::string oml = ReadFileBytes(Path("docbook.oml"));
    EXPECT_EQ(m_reader->Book().images.size(), 2u);
    // No link may run straight into a picture or a heading mark; those tags are moved out of their
    // links.
    EXPECT_EQ(Count(oml, "\\q=\"#start\"\\m"), 0u) << oml;
    EXPECT_EQ(Count(oml, "\\q=\"#start\"\\X"), 0u) << oml;
    // The image alone in its link keeps no link; the one with text keeps it for the text.
    EXPECT_NE(oml.find("\\m=\"prev.png\""), std::string::npos) << oml;
    EXPECT_NE(oml.find("\\m=\"home.png\"\\q=\"#start\" Home\\q"), std::string::npos) << oml;
    EXPECT_NE(oml.find("\\q=\"#start\"first steps\\q"), std::string::npos) << oml;
    EXPECT_NE(oml.find("\\q=\"#start\"again\\q"), std::string::npos) << oml;
    EXPECT_NE(oml.find("\\q=\"#start\"Installing\\q the tools"), std::string::npos) << oml;
    // The texts of the links that had tags moved out of them still reach the book.
    for (const char* text : {"Home", "first steps", "again", "Getting started", "the tools"}) {
        EXPECT_NE(m_text.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(m_makeLog.find("Link"), std::string::npos) << m_makeLog;
}

// Sphinx: section ids far over the name limit, long image names, links into files not converted.
TEST_F(ConvertBookTest, NamesFitAndDanglingLinksBecomeText) {
    ConvertAndMake(kData + "/html/real/sphinx-names.html", "sphinx");
    const std::string oml = ReadFileBytes(Path("sphinx.oml"));
    // Each image name has at most 31 bytes, keeps the .png ending, differs from the other name and
    // is referenced by the OML.
    ASSERT_EQ(m_reader->Book().images.size(), 2u);
    for (const HdbImage& image : m_reader->Book().images) {
        EXPECT_LE(image.name.size(), 31u) << image.name;
        EXPECT_TRUE(image.name.size() > 4 && image.name.substr(image.name.size() - 4) == ".png");
        EXPECT_TRUE(FileExists(Path("sphinx_img/" + image.name))) << image.name;
        EXPECT_NE(oml.find("\\m=\"" + image.name + "\""), std::string::npos) << image.name;
    }
    EXPECT_NE(m_reader->Book().images[0].name, m_reader->Book().images[1].name);
    // Both long anchors and their links resolve: no "not defined" warning from make.
    EXPECT_EQ(m_makeLog.find("has not been defined"), std::string::npos) << m_makeLog;
    // Only the two links to anchors inside the document stay links. The three dangling ones become
    // text and raise one warning that counts them.
    EXPECT_EQ(Count(oml, "\\q=\"#"), 2u) << oml;
    EXPECT_NE(oml.find("Read Requirements, Installing and tools first."), std::string::npos) << oml;
    // Exactly one warning line appears in the whole convert log.
    EXPECT_EQ(Count(m_convertLog, "warning: "), 1u) << m_convertLog;
    EXPECT_NE(m_convertLog.find("warning: 3 links lead to places this document does not contain "
                                "(such as files that were not converted); they are written as "
                                "plain text."),
              std::string::npos)
        << m_convertLog;
}

// Sphinx code blocks side by side, and the permalink markers of Sphinx, pandoc and Node headings.
TEST_F(ConvertBookTest, PreformattedTextAndPermalinkMarkers) {
    ConvertAndMake(kData + "/html/real/sphinx-pre.html", "pre");
    const std::string oml = ReadFileBytes(Path("pre.oml"));
    // Each block its own paragraph, its lines and indents kept.
    EXPECT_NE(oml.find("Configure first:\r\n\r\n$ ./configure --prefix=/usr\r\n$ make\r\n\r\n"
                       "int main(void) {\r\n\\a032\\a032\\a032\\a032return \\a0320;\r\n}\r\n"),
              std::string::npos)
        << oml;
    // No marker in any title; the places they name are still anchors.
    EXPECT_NE(oml.find("\\X0\\BBuilding\\B\\X0"), std::string::npos) << oml;
    EXPECT_NE(oml.find("\\X1\\Q=\"usage\"\\BUsage\\B\\X1"), std::string::npos) << oml;
    EXPECT_NE(oml.find("\\X2\\BOptions\\Q=\"options\"\\B\\X2"), std::string::npos) << oml;
    EXPECT_EQ(oml.find("\\a182"), std::string::npos) << oml;
    EXPECT_EQ(oml.find("\\a167"), std::string::npos) << oml;
    // A "#" link outside a heading is ordinary text.
    EXPECT_NE(oml.find("See \\q=\"#usage\"#\\q and \\q=\"#options\"options\\q."), std::string::npos)
        << oml;
    // In the book the \a032 codes are decoded to spaces, so the plain space before the last code
    // and the coded space give two spaces before the 0.
    for (const char* text : {"./configure --prefix=/usr", "    return  0;", "Options"}) {
        EXPECT_NE(m_text.find(text), std::string::npos) << text << "\n" << m_text;
    }
}

// A page that names no character set, written in UTF-8.
TEST_F(ConvertBookTest, UndeclaredUtf8IsReadAsUtf8) {
    ConvertAndMake(kData + "/html/real/undeclared-utf8.html", "notes");
    const std::string oml = ReadFileBytes(Path("notes.oml"));
    // Characters beyond ASCII are written as \a codes with three decimal digits.
    EXPECT_NE(oml.find("Release notes\\a151 version 2.3"), std::string::npos) << oml;
    EXPECT_NE(
        oml.find("Jos\\a233 M\\a252ller for the caf\\a233-themed test suite \\a171ready\\a187."),
        std::string::npos)
        << oml;
    EXPECT_EQ(oml.find("\\a195"), std::string::npos) << oml;
}

// A screenshot-like picture whose PNG is far over one image record of a book.
TEST_F(ConvertBookTest, PicturesTooLargeForARecordAreScaledDown) {
    // A 640 by 400 palette picture is filled from a linear congruential generator. The noise
    // compresses poorly, so its PNG exceeds one image record and conversion must scale it down.
    std::vector<uint8_t> pixels(640 * 400);
    uint32_t seed = 7;
    for (uint8_t& pixel : pixels) {
        seed = seed * 1103515245u + 12345u;
        pixel = static_cast<uint8_t>(seed >> 16);
    }
    // The palette entries only have to differ: red is i, green is i/2 and blue is 200.
    std::vector<LxPaletteColour> palette(256);
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2), 200};
    }
    CLxImage picture;
    ASSERT_TRUE(picture.Assign(LxImageKind::Palette, 640, 400, pixels, palette));
    std::vector<uint8_t> png;
    ASSERT_TRUE(picture.EncodePng(png));
    fs::create_directory(Path("images"));
    WriteFileBytes(Path("images/tree.png"), std::string(png.begin(), png.end()));
    WriteFileBytes(Path("manual.html"),
                   "<html><head><meta charset=\"utf-8\"><title>Heap profiler</title></head><body>"
                   "<p>The tree:</p><div class=\"mediaobject\"><img src=\"images/tree.png\">"
                   "</div></body></html>");
    ConvertAndMake(Path("manual.html"), "manual");
    ASSERT_EQ(m_reader->Book().images.size(), 1u);
    // Only the start of the warning is checked, because this test does not fix the size the
    // picture is scaled to.
    EXPECT_NE(m_convertLog.find("warning: The picture \"tree.png\" is too large for one image of a "
                                "book; it was scaled down from 640x400 to "),
              std::string::npos)
        << m_convertLog;
}

TEST_F(ConvertBookTest, OmlConvertedToOmlKeepsItsTextBlocksAndImages) {
    // Pictures referenced by orig.oml are looked up in orig_img beside it, the folder named after
    // the input.
    fs::create_directory(Path("orig_img"));
    // An image made by converting the RTF fixture's PNG through the tool itself would be
    // circular; the fixture PNGs are used as they are.
    fs::copy_file(kData + "/rtf/red.png", Path("orig_img/red.png"));
    fs::copy_file(kData + "/html/packages/text/blue.png", Path("orig_img/blue.png"));
    WriteFileBytes(Path("orig.oml"),
                   "\\v\r\nTITLE=\"Kept\"\r\nAUTHOR=\"A\"\r\n\\vFirst \\Sd=\"s1\"side\\Sd and "
                   "\\Fn=\"f1\"foot\\Fn.\r\n\\m=\"red.png\"\r\n\\m=\"blue.png\"\r\n\r\n"
                   "<sidebar id=\"s1\">\r\nSide text\r\n</sidebar>\r\n"
                   "<footnote id=\"f1\">\r\nFoot text\r\n</footnote>\r\n");
    ConvertAndMake(Path("orig.oml"), "copy");
    const std::string oml = ReadFileBytes(Path("copy.oml"));
    // The converted OML keeps the text and image references byte for byte. It drops the blank line
    // after the pictures and writes the footnote block before the sidebar block.
    EXPECT_EQ(oml,
              "\\v\r\nTITLE=\"Kept\"\r\nAUTHOR=\"A\"\r\n\\vFirst \\Sd=\"s1\"side\\Sd and "
              "\\Fn=\"f1\"foot\\Fn.\r\n\\m=\"red.png\"\r\n\\m=\"blue.png\"\r\n"
              "<footnote id=\"f1\">\r\nFoot text\r\n</footnote>\r\n"
              "<sidebar id=\"s1\">\r\nSide text\r\n</sidebar>\r\n");
    EXPECT_TRUE(FileExists(Path("copy_img/red.png")));
    EXPECT_TRUE(FileExists(Path("copy_img/blue.png")));
    EXPECT_EQ(m_reader->Book().images.size(), 2u);
    EXPECT_EQ(m_reader->Book().metadata.title, "Kept");
    // The two notes blocks become one sidebar and one footnote of the book.
    EXPECT_EQ(m_reader->Book().sidebarIndex.size(), 1u);
    EXPECT_EQ(m_reader->Book().footnoteIndex.size(), 1u);
    EXPECT_NE(m_text.find("First"), std::string::npos);
}

TEST_F(ConvertBookTest, UnsupportedImagesAreReportedAndTheRestConverted) {
    fs::create_directory(Path("doc_img"));
    fs::copy_file(kData + "/rtf/red.png", Path("doc_img/red.png"));
    WriteFileBytes(Path("doc_img/broken.png"), "not a picture at all");
    WriteFileBytes(Path("doc.oml"), "Text \\m=\"red.png\"\r\n");
    // Only convert runs here; no book is made.
    const ToolResult r = Run({"convert", Path("doc.oml"), "-o", Path("out.oml")});
    EXPECT_EQ(r.status, 0) << r.err;
    // broken.png is not referenced by doc.oml yet is still reported. So the pictures in the
    // input's _img folder are examined, not only those the text names.
    EXPECT_NE(r.err.find("warning: doc.oml: the picture \"broken.png\" is not in a picture "
                         "format that can be converted."),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("warning: The file \"" + Path("doc.oml") +
                         "\" contains some images that are not supported in Folian"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(FileExists(Path("out_img/red.png")));
    // The picture that cannot be converted is not copied while the good one is, and convert still
    // exits with 0.
    EXPECT_FALSE(FileExists(Path("out_img/broken.png")));
    EXPECT_EQ(ReadFileBytes(Path("out.oml")).find("\\v\r\nTITLE=\"\"\r\n"), 0u);
}

TEST_F(ConvertBookTest, FailuresWriteNothing) {
    WriteFileBytes(Path("book.hdb"), "not converted");
    WriteFileBytes(Path("self.oml"), "Text");
    fs::create_directory(Path("blocked"));
    WriteFileBytes(Path("in.oml"), "Text");
    std::string deep = "<p>start";
    // 300 nested div elements, past the limit of 256 named in the expected error.
    for (int i = 0; i < 300; ++i) deep += "<div>";
    WriteFileBytes(Path("deep.html"), deep + "end");
    const struct {
        const char* name;
        std::vector<std::string> args;
        // The exit status is 1 when the conversion fails and 2 when the command line lacks an
        // input.
        int status;
        std::string message;
        // A file that must not exist after the run; an empty path skips the check, as for the case
        // that would write onto its input.
        std::string unwritten;
    } cases[] = {
        {"missing input",
         {"convert", Path("none.rtf"), "-o", Path("a.oml")},
         1,
         "error: Error converting \"" + Path("none.rtf") + "\" to OML.",
         Path("a.oml")},
        {"book file",
         {"convert", Path("book.hdb"), "-o", Path("b.oml")},
         1,
         "error: \"" + Path("book.hdb") +
             "\" is not a file that can be converted: the types are OML (.oml, .txt), HTML "
             "(.htm, .html), packages (.opf) and RTF (.rtf).\n",
         Path("b.oml")},
        {"onto itself", {"convert", Path("self.oml")}, 1, "would overwrite the input", ""},
        {"output folder missing",
         {"convert", Path("in.oml"), "-o", Path("no/such/c.oml")},
         1,
         "could not be written",
         Path("no/such/c.oml")},
        {"html nested past the parser's limit",
         {"convert", Path("deep.html"), "-o", Path("e.oml")},
         1,
         "error: \"deep.html\" nests elements more than 256 deep at line 1 and cannot be read "
         "past that point.",
         Path("e.oml")},
        {"no input",
         {"convert", "-o", Path("d.oml")},
         2,
         "convert needs an input file",
         Path("d.oml")},
    };
    for (const auto& c : cases) {
        const ToolResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        if (!c.unwritten.empty()) {
            EXPECT_FALSE(FileExists(c.unwritten)) << c.name;
        }
    }
    // The refused overwrite left self.oml holding its original four bytes.
    EXPECT_EQ(ReadFileBytes(Path("self.oml")), "Text");
}

}  // namespace
