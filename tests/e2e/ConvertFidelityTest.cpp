/** @file ConvertFidelityTest.cpp
 ** folian-book convert end to end on footnotes, \u characters and bad input: each result makes
 ** a book. **/
#include <gtest/gtest.h>

#include <filesystem>

#include "BookReader.h"
#include "CLxImage.h"
#include "TempFolder.h"
#include "ToolRunner.h"

namespace {
namespace fs = std::filesystem;

const std::string kData = std::string(FOLIAN_TEST_DATA) + "/importers";

size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

class ConvertFidelityTest : public ToolFolderTest {
protected:
    // Converts `input` to NAME.oml and makes NAME.hdb of it without an error; reads the book.
    void ConvertAndMake(const std::string& input, const std::string& name) {
        const ToolResult converted = Run({"convert", input, "-o", Path(name + ".oml")});
        ASSERT_EQ(converted.status, 0) << converted.err;
        m_convertLog = converted.err;
        m_oml = ReadFileBytes(Path(name + ".oml"));
        const ToolResult made = Run({"make", Path(name + ".oml")});
        ASSERT_EQ(made.status, 0) << made.err;
        ASSERT_EQ(made.err.find("error"), std::string::npos) << made.err;
        m_makeLog = made.err;
        m_bytes = ReadFileBytes(Path(name + ".hdb"));
        m_reader = std::make_unique<BookReader>(m_bytes);
        ASSERT_TRUE(m_reader->Read()) << m_reader->Message();
        ASSERT_TRUE(m_reader->Text(m_text));
    }

    // The footnotes of the book, in the order of its note index.
    std::vector<std::string> Footnotes() const {
        std::vector<std::string> notes;
        for (size_t i = 0; i < m_reader->Book().footnoteIndex.size(); ++i) {
            std::string text;
            EXPECT_TRUE(m_reader->NoteText(false, i, text));
            notes.push_back(text);
        }
        return notes;
    }

    std::string m_bytes;
    std::unique_ptr<BookReader> m_reader;
    std::string m_text;
    std::string m_oml;
    std::string m_convertLog;
    std::string m_makeLog;
};

// LibreOffice and pandoc RTF: the footnote is a note of the book, the \u characters are text.
TEST_F(ConvertFidelityTest, RtfFootnotesAndUnicodeCharacters) {
    for (const char* file : {"pandoc.rtf", "lo_from_pandoc.rtf", "lo_header_notes.rtf"}) {
        SCOPED_TRACE(file);
        ConvertAndMake(kData + "/rtf/" + file, "rtf");
        const std::vector<std::string> notes = Footnotes();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_TRUE(notes[0].find("The footnote text, which must not appear in the body.") !=
                        std::string::npos ||
                    notes[0] == "FOOTNOTE BODY TEXT")
            << notes[0];
        EXPECT_EQ(m_text.find("footnote text"), std::string::npos);
        EXPECT_EQ(m_text.find("FOOTNOTE"), std::string::npos);
        EXPECT_NE(m_oml.find("\\Fn=\"note1\"1\\Fn"), std::string::npos);
    }
    // pandoc writes every character beyond ASCII as \u: the book has them, not "?".
    ConvertAndMake(kData + "/rtf/pandoc.rtf", "pandoc");
    EXPECT_NE(m_text.find("caf\xE9, Stra\xDF"
                          "e, \x93"
                          "curly\x94 \x97 em dash, 10 \x80."),
              std::string::npos)
        << m_text;
    EXPECT_EQ(m_text.find("caf?"), std::string::npos);
}

// A footnote inside a footnote, which no word processor writes: its text joins the outer note.
TEST_F(ConvertFidelityTest, RtfFootnoteInsideAFootnote) {
    WriteFileBytes(Path("nested.rtf"),
                   "{\\rtf1\\ansi Body{\\super\\chftn}{\\footnote\\pard\\plain {\\super\\chftn} "
                   "Outer {\\footnote inner {\\footnote deepest}} end.}more.\\par "
                   "Next{\\footnote second}.\\par}");
    ConvertAndMake(Path("nested.rtf"), "nested");
    EXPECT_NE(m_convertLog.find("warning: nested.rtf: 2 footnotes stood inside another footnote; "
                                "a book's footnote cannot hold one, so its text was put in "
                                "parentheses inside the outer footnote."),
              std::string::npos)
        << m_convertLog;
    EXPECT_EQ(Footnotes(), (std::vector<std::string>{"Outer (inner (deepest)) end.", "second"}));
    // The book's text is its markup.
    EXPECT_NE(m_text.find("Body\\Sp\\Fn=\"note1\"1\\Fn\\Spmore."), std::string::npos) << m_text;
    EXPECT_NE(m_text.find("Next\\Sp\\Fn=\"note2\"2\\Fn\\Sp."), std::string::npos) << m_text;
}

// EPUB 3 endnotes in a file of their own and a footnote beside its text; pandoc's EPUB 2.
TEST_F(ConvertFidelityTest, PackageNotesBecomeFootnotes) {
    ConvertAndMake(kData + "/html/epub3-notes/content.opf", "epub");
    EXPECT_EQ(Footnotes(), (std::vector<std::string>{
                               "It is remembered as the \\igreat gale\\i of that year.",
                               "Her letters survive in the harbour office, see the first chapter.",
                               "Paraffin, bought in Brest\x97 \\Btwice\\B a year."}));
    EXPECT_NE(m_text.find("every evening.\\Q=\"ref1\"\\Sp\\Fn=\"note2\"1\\Fn\\Sp The lamp "
                          "burned until dawn.\\Sp\\Q=\"ref2\"\\Fn=\"note3\"2\\Fn\\Sp"),
              std::string::npos)
        << m_text;
    EXPECT_NE(m_text.find("the west.\\Sp\\Fn=\"note1\"*\\Fn\\Sp"), std::string::npos);
    EXPECT_EQ(m_text.find("harbour office"), std::string::npos);
    EXPECT_EQ(m_text.find("\xE2\x86\xA9"), std::string::npos);

    ConvertAndMake(kData + "/html/pandoc/content.opf", "pandoc");
    EXPECT_EQ(Footnotes(), (std::vector<std::string>{"The note."}));
    EXPECT_NE(m_text.find("A footnote.\\Q=\"fnref1\"\\Sp\\Fn=\"note1\"1\\Fn\\Sp"),
              std::string::npos)
        << m_text;
    EXPECT_EQ(m_text.find("The note."), std::string::npos);
}

// A picture in a note that is converted to PNG is renamed in the note as in the text.
TEST_F(ConvertFidelityTest, PicturesInNotesFollowTheirNewNames) {
    // A BMP of one red pixel: file header, information header, one padded row.
    std::string bmp = "BM";
    const auto u32 = [&bmp](uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto u16 = [&bmp](uint16_t v) {
        bmp += static_cast<char>(v & 0xFF);
        bmp += static_cast<char>(v >> 8);
    };
    u32(58), u32(0), u32(54), u32(40), u32(1), u32(1), u16(1), u16(24), u32(0), u32(4), u32(2835),
        u32(2835), u32(0), u32(0);
    bmp += std::string("\x00\x00\xFF\x00", 4);
    WriteFileBytes(Path("dot.bmp"), bmp);
    WriteFileBytes(Path("pic.html"),
                   "<html><body><p>See<a epub:type=\"noteref\" href=\"#n\">1</a> and "
                   "<img src=\"dot.bmp\"/></p><aside epub:type=\"footnote\" id=\"n\"><p>A dot: "
                   "<img src=\"dot.bmp\"/></p></aside></body></html>");
    ConvertAndMake(Path("pic.html"), "pic");
    EXPECT_EQ(Footnotes(), (std::vector<std::string>{"A dot: \\m=\"dot.png\""}));
    EXPECT_EQ(m_oml.find("dot.bmp"), std::string::npos) << m_oml;
    ASSERT_EQ(m_reader->Book().images.size(), 1u);
    EXPECT_EQ(m_reader->Book().images[0].name, "dot.png");
}

// Links inside links, written as parsers leave them and as XHTML keeps them.
// A document that quotes the notes markers keeps every word after them, in the body and in a
// note.
TEST_F(ConvertFidelityTest, QuotedNoteMarkersStayText) {
    WriteFileBytes(Path("markers.html"),
              "<html><body><p>Write &lt;footnote id=\"n1\"&gt; to open a note.</p>"
              "<p>Close it with &lt;/footnote&gt; and go on.</p>"
              "<p>Said<a epub:type=\"noteref\" href=\"#fn1\">1</a> once.</p>"
              "<aside epub:type=\"footnote\" id=\"fn1\"><p>A note that quotes &lt;/footnote&gt; "
              "and ends later.</p></aside>"
              "<p>The last words.</p></body></html>");
    ConvertAndMake(Path("markers.html"), "markers");
    EXPECT_NE(m_text.find("Write <"), std::string::npos) << m_text;
    EXPECT_NE(m_text.find("footnote id=\"n1\"> to open a note."), std::string::npos) << m_text;
    EXPECT_NE(m_text.find("The last words."), std::string::npos) << m_text;
    const std::vector<std::string> notes = Footnotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("and ends later."), std::string::npos) << notes[0];
}

TEST_F(ConvertFidelityTest, LinkNestedInALink) {
    WriteFileBytes(Path("nested.html"),
                   "<html><body><p><a href=\"#a\">outer <a href=\"#b\">inner</a> rest</a> and "
                   "<a href=\"#a\">one <span><a href=\"#b\">two</a></span> three</a></p>"
                   "<p id=\"a\">A</p><p id=\"b\">B</p></body></html>");
    ConvertAndMake(Path("nested.html"), "nested");
    // The inner link ends the outer one, or stays text inside it.
    for (const char* text :
         {"\\q=\"#a\"outer \\q\\q=\"#b\"inner\\q rest", "\\q=\"#a\"one two three\\q"}) {
        EXPECT_NE(m_text.find(text), std::string::npos) << text << "\n" << m_text;
    }
    EXPECT_EQ(m_makeLog.find("warning"), std::string::npos) << m_makeLog;
}

// Pictures without a source are left out, each with a warning; the text around them stays.
TEST_F(ConvertFidelityTest, ImageWithoutSource) {
    WriteFileBytes(Path("nosrc.html"),
                   "<html><body><p>x<img alt=\"no source\">y<img src=\"\">z<img src=\" \">w</p>"
                   "</body></html>");
    ConvertAndMake(Path("nosrc.html"), "nosrc");
    EXPECT_EQ(Count(m_convertLog,
                    "warning: nosrc.html: a picture without a source (src) was "
                    "left out.\n"),
              3u)
        << m_convertLog;
    EXPECT_NE(m_text.find("xyzw"), std::string::npos) << m_text;
    EXPECT_TRUE(m_reader->Book().images.empty());
}

// Anchor ids, link targets and picture names of 1,000 characters.
TEST_F(ConvertFidelityTest, NamesOfAThousandCharacters) {
    const std::string anchor(1000, 'n');
    // A picture file name can have at most 255 bytes; its reference is 1,000 with the folders.
    std::string folder;
    while (folder.size() < 750) folder += std::string(120, 'd') + "/";
    fs::create_directories(Path(folder));
    const std::string picture = folder + std::string(240, 'p') + ".png";
    std::vector<uint8_t> png;
    CLxImage image;
    ASSERT_TRUE(image.Assign(LxImageKind::Grey, 4, 4, std::vector<uint8_t>(16, 128), {}));
    ASSERT_TRUE(image.EncodePng(png));
    WriteFileBytes(Path(picture), std::string(png.begin(), png.end()));
    WriteFileBytes(Path("long.html"),
                   "<html><body><p id=\"" + anchor + "\">anchor</p><p><a href=\"#" + anchor +
                       "\">link</a> <a href=\"#" + std::string(1000, 'm') +
                       "\">nowhere</a> <img src=\"" + std::string(1000, 'i') +
                       ".png\"> <img src=\"" + picture + "\"></p></body></html>");
    ConvertAndMake(Path("long.html"), "long");
    EXPECT_NE(m_convertLog.find("warning: long.html: the picture \"" + std::string(1000, 'i') +
                                ".png\" is missing."),
              std::string::npos)
        << m_convertLog.substr(0, 300);
    EXPECT_NE(m_convertLog.find("warning: 1 link leads to a place this document does not "
                                "contain"),
              std::string::npos)
        << m_convertLog.substr(0, 300);
    EXPECT_EQ(m_makeLog.find("warning"), std::string::npos) << m_makeLog.substr(0, 300);
    // The long anchor and its link, both shortened alike to a name a book takes.
    const size_t at = m_text.find("\\Q=\"nnnn");
    ASSERT_NE(at, std::string::npos);
    const size_t end = m_text.find('"', at + 4);
    const std::string fitted = m_text.substr(at + 4, end - at - 4);
    EXPECT_LE(fitted.size(), 80u);
    EXPECT_NE(m_text.find("\\q=\"#" + fitted + "\"link\\q"), std::string::npos)
        << m_text.substr(0, 500);
    ASSERT_EQ(m_reader->Book().images.size(), 1u);
    EXPECT_LE(m_reader->Book().images[0].name.size(), 31u);
    EXPECT_NE(m_text.find("nowhere"), std::string::npos);
}

// Ten thousand links into files that were not converted: text, and one warning that counts them.
TEST_F(ConvertFidelityTest, TenThousandLinksIntoMissingFiles) {
    std::string html = "<html><body><p>";
    for (int i = 0; i < 10000; ++i) {
        html += "<a href=\"chapter" + std::to_string(i) + ".html\">l" + std::to_string(i) + "</a> ";
    }
    WriteFileBytes(Path("links.html"), html + "</p></body></html>");
    ConvertAndMake(Path("links.html"), "links");
    EXPECT_EQ(Count(m_convertLog, "warning:"), 1u) << m_convertLog.substr(0, 500);
    EXPECT_NE(m_convertLog.find("warning: 10000 links lead to places this document does not "
                                "contain (such as files that were not converted); they are "
                                "written as plain text."),
              std::string::npos);
    EXPECT_EQ(Count(m_makeLog, "warning"), 0u) << m_makeLog.substr(0, 500);
    EXPECT_EQ(m_text.find("\\q="), std::string::npos);
    EXPECT_NE(m_text.find("l0 l1 l2"), std::string::npos);
    EXPECT_NE(m_text.find("l9999"), std::string::npos);
}

// A picture 60,000 pixels wide and 2 high: as it is when its PNG fits in a record, scaled down
// (keeping its proportions, at least one pixel high) when it does not.
TEST_F(ConvertFidelityTest, PictureOfSixtyThousandByTwoPixels) {
    std::vector<uint8_t> even(60000 * 2);
    std::vector<uint8_t> noisy(60000 * 2);
    uint32_t seed = 11;
    for (size_t i = 0; i < even.size(); ++i) {
        even[i] = static_cast<uint8_t>((i % 60000) / 235);
        seed = seed * 1103515245u + 12345u;
        noisy[i] = static_cast<uint8_t>(seed >> 16);
    }
    for (const auto& [name, pixels] : {std::pair{"even", even}, std::pair{"noisy", noisy}}) {
        SCOPED_TRACE(name);
        CLxImage image;
        ASSERT_TRUE(image.Assign(LxImageKind::Grey, 60000, 2, pixels, {}));
        std::vector<uint8_t> png;
        ASSERT_TRUE(image.EncodePng(png));
        WriteFileBytes(Path(std::string(name) + ".png"), std::string(png.begin(), png.end()));
        WriteFileBytes(Path("wide.html"), std::string("<html><body><p>Wide:</p><img src=\"") +
                                              name + ".png\"><p>end</p></body></html>");
        ConvertAndMake(Path("wide.html"), name);
        ASSERT_EQ(m_reader->Book().images.size(), 1u);
        CLxImage stored;
        const std::string bytes = ReadFileBytes(Path(std::string(name) + "_img/" + name + ".png"));
        ASSERT_TRUE(stored.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_LE(bytes.size(), 65443u);
        EXPECT_GE(stored.Height(), 1u);
        if (std::string(name) == "even") {
            EXPECT_EQ(stored.Width(), 60000u);
            EXPECT_EQ(m_convertLog.find("warning"), std::string::npos) << m_convertLog;
        } else {
            EXPECT_LT(stored.Width(), 60000u);
            EXPECT_NE(m_convertLog.find("warning: The picture \"noisy.png\" is too large for one "
                                        "image of a book; it was scaled down from 60000x2 to "),
                      std::string::npos)
                << m_convertLog;
        }
        EXPECT_NE(m_text.find("Wide:"), std::string::npos);
        EXPECT_NE(m_text.find("end"), std::string::npos);
    }
}

// Five megabytes of preformatted text: every line of it reaches the book. (How long it takes is
// for the benchmarks; see the report of the change that added this.)
TEST_F(ConvertFidelityTest, PreformattedTextOfFiveMegabytes) {
    std::string pre;
    int lines = 0;
    while (pre.size() < 5 * 1024 * 1024) {
        pre += "    int value = compute(" + std::to_string(lines++) + ");  // one &lt;line&gt;\n";
    }
    WriteFileBytes(Path("pre.html"),
                   "<html><body><p>Before</p><pre>" + pre + "</pre><p>After</p></body></html>");
    ConvertAndMake(Path("pre.html"), "pre");
    EXPECT_NE(m_text.find("Before"), std::string::npos);
    EXPECT_NE(m_text.find("After"), std::string::npos);
    const std::string last =
        "    int value = compute(" + std::to_string(lines - 1) + ");  // one <line>";
    EXPECT_NE(m_text.find(last), std::string::npos) << last;
    EXPECT_EQ(static_cast<int>(Count(m_text, "int value = compute(")), lines);
}

}  // namespace
