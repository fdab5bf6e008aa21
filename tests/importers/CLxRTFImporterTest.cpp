/** @file CLxRTFImporterTest.cpp
 ** Tests of the RTF importer: style tags, indents, text escapes, pictures, header and bad input.
 ***/
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "CLxArray.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxRTFImporter.h"
#include "CLxRecord.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "CMemBuffer.h"

namespace {

// This is the header comment the importer writes before the body when no info group gives values:
// five empty KEY="" fields between two \v marks, separated by carriage returns.
const std::string kEmptyHeader =
    "\\v\rTITLE=\"\"\rAUTHOR=\"\"\rPUBLISHER=\"\"\rEISBN=\"\"\rCOPYRIGHT=\"\"\r\\v";

// One import: its status, the whole OML, and the pictures.
struct Imported {
    // status comes from ImportBuffer and oml is its output buffer as bytes. images and footnotes
    // are the lists the importer fills, and nested is what NestedFootnotes() reports after the
    // import.
    RTFStatus status = kRTFOk;
    std::string oml;
    CLxRef<CLxArray> images = LxMakeRef<CLxArray>();
    CLxRef<CLxArray> footnotes = LxMakeRef<CLxArray>();
    uint32_t nested = 0;

    // The OML after the header comment (the whole OML when there is none).
    std::string Body() const {
        // Only the exact empty header is stripped, so an import whose info group filled a field
        // returns its whole OML here.
        return oml.compare(0, kEmptyHeader.size(), kEmptyHeader) == 0
                   ? oml.substr(kEmptyHeader.size())
                   : oml;
    }
    // Each list entry is a record whose "name" is a string and whose "data" is a byte block; the
    // casts rely on that layout.
    std::string ImageName(uint32_t i) const {
        auto* record = static_cast<CLxRecord*>(images->At(i));
        return static_cast<CLxString*>(record->Get(CLxString(u"name")))->Narrow();
    }
    std::string ImageData(uint32_t i) const { return Data(*images, i); }
    // The footnotes as "id=body" lines.
    std::string Notes() const {
        std::string out;
        for (uint32_t i = 0; i < footnotes->Count(); ++i) {
            auto* record = static_cast<CLxRecord*>(footnotes->At(i));
            out += static_cast<CLxString*>(record->Get(CLxString(u"name")))->Narrow();
            out += "=" + Data(*footnotes, i) + "\n";
        }
        return out;
    }
    static std::string Data(const CLxArray& list, uint32_t i) {
        auto* record = static_cast<CLxRecord*>(list.At(i));
        auto* data = static_cast<CLxData*>(record->Get(CLxString(u"data")));
        // The block's bytes are copied as they stand, so binary image data compares directly
        // against a plain string.
        return std::string(reinterpret_cast<const char*>(data->Data()), data->Length());
    }
};

// Runs ImportBuffer on a copy of the RTF in a memory buffer, always passing a footnote list. It
// keeps the status, the output and the nested count even when the status is an error.
void Import(const std::string& rtf, Imported& out) {
    CMemBuffer input;
    ASSERT_TRUE(input.Append(rtf.data(), static_cast<uint32_t>(rtf.size())));
    CMemBuffer output;
    CLxRTFImporter importer;
    out.status = importer.ImportBuffer(input, output, *out.images, out.footnotes.Get());
    out.oml.assign(reinterpret_cast<const char*>(output.Data()), output.Size());
    out.nested = importer.NestedFootnotes();
}

struct BodyCase {
    const char* name;
    std::string rtf;
    std::string body;
};

// Every case must import with kRTFOk and start with exactly the empty header, because the body is
// compared only after that header is stripped.
void ExpectBodies(const BodyCase* begin, const BodyCase* end) {
    for (const BodyCase* c = begin; c != end; ++c) {
        Imported imported;
        Import(c->rtf, imported);
        EXPECT_EQ(imported.status, kRTFOk) << c->name;
        EXPECT_EQ(imported.oml.substr(0, kEmptyHeader.size()), kEmptyHeader) << c->name;
        EXPECT_EQ(imported.Body(), c->body) << c->name;
    }
}

// A tab and \tab each give five spaces, and \emdash gives \a151. A device byte maps through its
// source code page to one output code, so mac 8e and ansi e9 both give \a233. A byte with no
// output code gives \a063, and \line, \page, \sect and \cell all end a paragraph with a carriage
// return.
TEST(RTFImporterTest, TextRules) {
    const BodyCase cases[] = {
        {"paragraph", "{\\rtf1\\ansi Hello\\par}", "Hello\r"},
        {"tab as five spaces", "a\tb\\tab c", "a     b     c"},
        {"dashes", "\\emdash\\endash ", "\\a151\\a150"},
        {"backslash", "a\\\\b", "a\\\\b"},
        {"quotes and bullet", "\\ldblquote x\\rdblquote\\bullet ", "\\a147x\\a148\\a149"},
        {"no-break space", "a\\~b", "a\\a160b"},
        {"mac roman letters", "{\\rtf1\\mac \\'8e\\'9f\\'a7}", "\\a233\\a252\\a223"},
        {"ansi letters", "{\\rtf1\\ansi \\'e9\\'80}", "\\a233\\a128"},
        {"no device code", "{\\rtf1\\mac \\'ad\\'f0}", "\\a063\\a063"},  // not-equal, Apple
        {"ascii as is", "{\\rtf1 \"quoted\" 50% <tag>}", "\"quoted\" 50% <tag>"},
        {"nul dropped", std::string("a\0b", 3), "ab"},
        {"line", "a\\line b\\page c\\sect d\\cell e", "a\rb\rc\rd\re"},
    };
    ExpectBodies(std::begin(cases), std::end(cases));
}

// \uN: the device byte's code, the character itself below 0x80, or \U without a device byte.
TEST(RTFImporterTest, UnicodeCharacters) {
    const BodyCase cases[] = {
        {"accent", "caf\\u233?s", "caf\\a233s"},
        {"euro with hex fallback", "10 \\u8364\\'80", "10 \\a128"},
        {"em dash", "a\\u8212\\'97b", "a\\a151b"},
        {"card suit", "\\u9824?\\u9827?", "\\a144\\a142"},
        {"no device byte", "\\u8594?\\u20013?", "\\U2192\\U4E2D"},
        {"above U+FFFF", "\\u-10179?\\u-8704?", "\\UFFFD"},
        {"ascii", "\\u65?\\u92?", "A\\\\"},
        {"no-break space", "a\\u160?b", "a\\a160b"},
        {"paragraph break", "a\\u13?b", "a\rb"},
        {"indent before it", "\\li720 \\u233?x\\par ", "\\t\\a233x\r\\t"},
        {"in a style", "{\\b\\u233?}", "\\B\\a233\\B"},
    };
    ExpectBodies(std::begin(cases), std::end(cases));
}

// A footnote's text becomes a record; its reference, a superscript number, stands at its place.
TEST(RTFImporterTest, FootnotesBecomeRecordsWithTheirReference) {
    // body is the OML after the header, notes lists the footnotes as name=text lines, and nested
    // is the count NestedFootnotes reports.
    struct Case {
        const char* name;
        std::string rtf;
        std::string body;
        std::string notes;
        uint32_t nested;
    };
    // Each reference is \Sp, \Fn="noteN", the number N, \Fn, \Sp. A note inside a note adds no
    // record; it joins the outer text in parentheses and counts once in nested, so two levels give
    // x (y (z)) and nested 2.
    const Case cases[] = {
        {"as pandoc writes it",
         "a.{\\super\\chftn}{\\*\\footnote\\chftn\\~\\plain\\pard {\\pard The note.\\par}}b",
         "a.\\Sp\\Fn=\"note1\"1\\Fn\\Spb", "note1=The note.\n", 0},
        {"inside superscript, as LibreOffice writes it",
         "a{\\super x{\\*\\footnote\\chftn\\pard\\plain n}}b", "a\\Spx\\Fn=\"note1\"1\\Fn\\Spb",
         "note1=n\n", 0},
        {"styles inside are the note's", "{\\b a{\\footnote\\plain {\\i it} x}b}",
         "\\Ba\\Sp\\Fn=\"note1\"1\\Fn\\Spb\\B", "note1=\\iit\\i x\n", 0},
        {"numbered in order", "a{\\footnote one}b{\\footnote two}",
         "a\\Sp\\Fn=\"note1\"1\\Fn\\Spb\\Sp\\Fn=\"note2\"2\\Fn\\Sp", "note1=one\nnote2=two\n", 0},
        {"paragraphs and indents", "{\\footnote\\li720 p1\\par p2\\par}",
         "\\Sp\\Fn=\"note1\"1\\Fn\\Sp", "note1=\\tp1\r\\t\\tp2\\t\n", 0},
        {"empty note has no reference", "a{\\footnote  \\par }b", "ab", "", 0},
        {"reference opens an indented paragraph", "\\li720 {\\footnote n}x",
         "\\t\\Sp\\Fn=\"note1\"1\\Fn\\Spx\\t", "note1=\\tn\\t\n", 0},
        {"hanging indent of a note's mark is none", "{\\footnote\\li340\\fi-340\\tab n\\par m}",
         "\\Sp\\Fn=\"note1\"1\\Fn\\Sp", "note1=n\rm\n", 0},
        {"nested note joins the outer one", "a{\\footnote outer {\\footnote  inner} end}b",
         "a\\Sp\\Fn=\"note1\"1\\Fn\\Spb", "note1=outer (inner) end\n", 1},
        {"nested twice, with styles", "{\\footnote x{\\footnote {\\b y}{\\footnote z}}}",
         "\\Sp\\Fn=\"note1\"1\\Fn\\Sp", "note1=x (\\By\\B (z))\n", 2},
        {"left open at the end", "a{\\footnote left open", "a\\Sp\\Fn=\"note1\"1\\Fn\\Sp",
         "note1=left open\n", 0},
        {"picture inside", "{\\footnote see {\\pict\\pngblip 89504e47}}",
         "\\Sp\\Fn=\"note1\"1\\Fn\\Sp", "note1=see \\m=\"rtf_image1.png\"\n", 0},
        {"in a page header: dropped with it", "{\\header h{\\footnote n}}x", "x", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Imported imported;
        Import(c.rtf, imported);
        EXPECT_EQ(imported.status, kRTFOk);
        EXPECT_EQ(imported.Body(), c.body);
        EXPECT_EQ(imported.Notes(), c.notes);
        EXPECT_EQ(imported.nested, c.nested);
    }

    // Without a list for them, notes and their references are left out.
    CMemBuffer input;
    const std::string rtf = "a{\\footnote note}b";
    ASSERT_TRUE(input.Append(rtf.data(), static_cast<uint32_t>(rtf.size())));
    CMemBuffer output;
    const auto images = LxMakeRef<CLxArray>();
    CLxRTFImporter importer;
    // ImportBuffer is called without a footnote argument here, and the expected OML is the empty
    // header followed by "ab", with no reference tags.
    ASSERT_EQ(importer.ImportBuffer(input, output, *images), kRTFOk);
    const std::string oml(reinterpret_cast<const char*>(output.Data()), output.Size());
    EXPECT_EQ(oml, kEmptyHeader + "ab");
}

// Footnotes nested deep, as no word processor writes them: one note holds all their text.
TEST(RTFImporterTest, DeeplyNestedFootnotesKeepAllTheirText) {
    // Each of the 20000 groups opens a note inside the previous one, and all their text lands in
    // one record. Every inner note adds one '(' and one ')', so both counts and nested equal depth
    // - 1 = 19999.
    const int depth = 20000;
    std::string rtf = "a";
    for (int i = 0; i < depth; ++i) rtf += "{\\footnote x";
    // All groups close only after the last x, so the nesting reaches its full depth before b.
    rtf.append(depth, '}');
    rtf += "b";
    Imported imported;
    Import(rtf, imported);
    ASSERT_EQ(imported.status, kRTFOk);
    EXPECT_EQ(imported.Body(), "a\\Sp\\Fn=\"note1\"1\\Fn\\Spb");
    ASSERT_EQ(imported.footnotes->Count(), 1u);
    const std::string note = Imported::Data(*imported.footnotes, 0);
    EXPECT_EQ(std::count(note.begin(), note.end(), 'x'), depth);
    EXPECT_EQ(std::count(note.begin(), note.end(), '('), depth - 1);
    EXPECT_EQ(std::count(note.begin(), note.end(), ')'), depth - 1);
    EXPECT_EQ(imported.nested, static_cast<uint32_t>(depth - 1));
}

TEST(RTFImporterTest, StyleTagsOpenAndCloseInTheirOrder) {
    const BodyCase cases[] = {
        {"bold", "{\\b bold}", "\\Bbold\\B"},
        {"all at once", "{\\b\\i\\ul\\strike\\super x}y", "\\B\\i\\u\\o\\Spx\\Sp\\o\\u\\i\\By"},
        {"subscript", "{\\sub 2}", "\\Sb2\\Sb"},
        {"shift down is subscript", "{\\dn4 2}", "\\Sb2\\Sb"},
        {"shift up is superscript", "{\\up4 2}", "\\Sp2\\Sp"},
        // No text between the groups, so underline never goes off.
        {"any underline", "{\\ulwave w}{\\uldb d}", "\\uwd\\u"},
        {"ulnone ends underline", "\\ul a\\ulnone b", "\\ua\\ub"},
        {"double strike is not overstrike", "{\\striked1 s}", "s"},
        {"font size is dropped", "{\\fs48 big}{\\fs12 small}", "bigsmall"},
        {"closed at the end", "\\b\\i open", "\\B\\iopen\\i\\B"},
        {"no empty toggles", "{\\b}{\\i}x", "x"},
        {"only the change", "\\b a\\i b\\b0 c", "\\Ba\\ib\\Bc\\i"},
        {"centred then right", "\\qc a\\par\\pard\\qr b\\par\\pard\\qj c", "\\ca\r\\c\\rb\r\\rc"},
        {"justification inside style", "\\qc\\b x", "\\c\\Bx\\B\\c"},
    };
    ExpectBodies(std::begin(cases), std::end(cases));
}

TEST(RTFImporterTest, IndentKinds) {
    // In the first-line case, \fi360 wraps only the first letter of each paragraph in \t tags,
    // giving \to\tne. A \li set within a paragraph takes effect from the next one, and \ri alone
    // writes no tag.
    const BodyCase cases[] = {
        {"whole paragraphs", "\\li720 one\\par two\\par ", "\\tone\r\\t\\ttwo\r\\t"},
        {"first line only", "\\fi360 one\\par two", "\\to\\tne\r\\tt\\two"},
        {"hanging", "\\li720\\fi-360 one\\par two", "o\\tne\r\\tt\\two\\t"},
        {"empty paragraph closes", "\\li720 a\\par\\par b", "\\ta\r\\t\r\\tb\\t"},
        {"kind applies from the next paragraph start", "a\\li720 b\\par c\\par\\pard d",
         "ab\r\\tc\r\\td"},
        {"right indent alone is none", "\\ri720 a", "a"},
    };
    ExpectBodies(std::begin(cases), std::end(cases));
}

TEST(RTFImporterTest, PicturesBecomeNamedImageRecords) {
    Imported imported;
    // The hex digits after the picture words become the image bytes. Images are numbered from 1 in
    // reading order, and each \m tag names its image where the picture stood.
    Import("{\\rtf1 a{\\pict\\jpegblip ffd8ff}b{\\pict\\pngblip 89504e47}c}", imported);
    ASSERT_EQ(imported.status, kRTFOk);
    EXPECT_EQ(imported.Body(), "a\\m=\"rtf_image1.jpg\"b\\m=\"rtf_image2.png\"c");
    ASSERT_EQ(imported.images->Count(), 2u);
    EXPECT_EQ(imported.ImageName(0), "rtf_image1.jpg");
    EXPECT_EQ(imported.ImageData(0), "\xFF\xD8\xFF");
    EXPECT_EQ(imported.ImageName(1), "rtf_image2.png");
    EXPECT_EQ(imported.ImageData(1), "\x89PNG");
}

TEST(RTFImporterTest, PictureExtensionByType) {
    // The picture type word chooses the extension; the three metafile kinds shown all give .wmf.
    const std::pair<const char*, const char*> cases[] = {
        {"wbitmap", "rtf_image1.bmp"},    {"pngblip", "rtf_image1.png"},
        {"jpegblip", "rtf_image1.jpg"},   {"wmetafile8", "rtf_image1.wmf"},
        {"pmmetafile", "rtf_image1.wmf"}, {"emfblip", "rtf_image1.wmf"},
        {"macpict", "rtf_image1.pict"},   {"dibitmap0", "rtf_image1.dib"},
    };
    for (const auto& [word, name] : cases) {
        Imported imported;
        Import(std::string("{\\pict\\") + word + " 00}", imported);
        ASSERT_EQ(imported.images->Count(), 1u) << word;
        EXPECT_EQ(imported.ImageName(0), name) << word;
    }
}

TEST(RTFImporterTest, HeaderCommentCarriesTitleAndAuthor) {
    Imported imported;
    // Title and author fill their fields, subject has no field and is dropped, and the other three
    // fields stay empty.
    Import("{\\rtf1\\ansi{\\info{\\title My Book}{\\author Someone}{\\subject Not used}}Text}",
           imported);
    ASSERT_EQ(imported.status, kRTFOk);
    EXPECT_EQ(imported.oml,
              "\\v\rTITLE=\"My Book\"\rAUTHOR=\"Someone\"\rPUBLISHER=\"\"\rEISBN=\"\"\r"
              "COPYRIGHT=\"\"\r\\vText");
}

TEST(RTFImporterTest, HeaderValuesAreEscapedAndCut) {
    const std::string longTitle(100, 'x');
    struct Case {
        std::string rtf;
        std::string title;
    };
    // Inside the quoted value, quotes become \a034 and backslashes \a092. A 100-letter title is
    // cut to 80, and a \par inside the title becomes one space.
    const Case cases[] = {
        {"{\\info{\\title Say \"hi\" \\\\ bye}}", "Say \\a034hi\\a034 \\a092 bye"},
        {"{\\rtf1\\ansi{\\info{\\title Caf\\'e9}}}", "Caf\\a233"},
        {"{\\info{\\title " + longTitle + "}}", std::string(80, 'x')},
        {"{\\info{\\title two\\par lines}}", "two lines"},
    };
    for (const Case& c : cases) {
        Imported imported;
        Import(c.rtf, imported);
        EXPECT_NE(imported.oml.find("\rTITLE=\"" + c.title + "\"\rAUTHOR"), std::string::npos)
            << c.rtf << "\n"
            << imported.oml;
    }
}

TEST(RTFImporterTest, ReaderErrorGivesItsStatusAndNoHeader) {
    Imported imported;
    // The extra closing brace stops the import with kRTFUnbalancedGroup. The output holds what
    // came before it, with no header and bold left open.
    Import("{\\rtf1\\b abc}}", imported);
    EXPECT_EQ(imported.status, kRTFUnbalancedGroup);
    EXPECT_EQ(imported.oml, "\\Babc");

    CMemBuffer input;
    const std::string rtf = "{\\pict 8x}";
    ASSERT_TRUE(input.Append(rtf.data(), static_cast<uint32_t>(rtf.size())));
    CLxRTFImporter importer;
    // convert returns null on a reader error, and LastStatus tells which one: here it is the x
    // among the picture's hex digits.
    EXPECT_EQ(importer.convert(input), nullptr);
    EXPECT_EQ(importer.LastStatus(), kRTFBadHexDigit);
}

// The bad inputs of the importer's issue: each gives its status or a clean import.
TEST(RTFImporterTest, BadInputNeverCrashes) {
    // One group below the limit, so that a group around it still fits.
    const uint32_t depth = RTFParser::kMaxGroupDepth - 1;
    struct Case {
        const char* name;
        std::string rtf;
        RTFStatus status;
        const char* bodyHas;  // null: nothing to look for
    };
    // A 29-letter control word is accepted, while a 30-letter one and a megabyte-long one are
    // refused; a megabyte parameter is read without error. Input cut off in a picture or in \bin
    // data still ends kRTFOk and keeps the text before it. An odd count of hex digits still yields
    // the named image.
    const Case cases[] = {
        {"extra close", "{\\rtf1 a}}b", kRTFUnbalancedGroup, "a"},
        {"never closed", "{\\rtf1{\\b a", kRTFOk, "\\Ba\\B"},
        {"truncated in word", "{\\rtf1 text\\par", kRTFEndInControlWord, "text"},
        {"truncated in picture", "{\\rtf1 t{\\pict\\pngblip 8950", kRTFOk, "t"},
        {"truncated in binary", "{\\rtf1 t{\\pict\\pngblip\\bin100 abc", kRTFOk, "t"},
        {"word of 29 letters", "\\" + std::string(29, 'q') + " ok", kRTFOk, "ok"},
        {"word of 30 letters", "x\\" + std::string(30, 'q') + " ok", kRTFControlWordTooLong,
         nullptr},
        {"word of a megabyte", "\\" + std::string(1 << 20, 'q'), kRTFControlWordTooLong, nullptr},
        {"parameter of a megabyte", "\\fs" + std::string(1 << 20, '9') + " ok", kRTFOk, "ok"},
        {"huge bin", "a{\\bin4294967295 xyz}", kRTFOk, "a"},
        {"huge negative bin", "a{\\bin-4294967295 }b", kRTFOk, "ab"},
        {"odd hex picture", "{\\pict\\pngblip 895}x", kRTFOk, "\\m=\"rtf_image1.png\"x"},
        {"bad hex picture", "{\\pict\\pngblip 89!}", kRTFBadHexDigit, nullptr},
        {"deep nesting", std::string(depth, '{') + "deep" + std::string(depth, '}'), kRTFOk,
         "deep"},
        {"deep nesting left open", std::string(depth, '{') + "\\b deep", kRTFOk, "\\Bdeep\\B"},
        {"deep skipped", "{\\*\\x" + std::string(depth, '{') + std::string(depth, '}') + "}y",
         kRTFOk, "y"},
    };
    for (const Case& c : cases) {
        Imported imported;
        Import(c.rtf, imported);
        EXPECT_EQ(imported.status, c.status) << c.name;
        // A null bodyHas leaves the case to be judged by its status alone.
        if (c.bodyHas) {
            EXPECT_NE(imported.Body().find(c.bodyHas), std::string::npos)
                << c.name << ": " << imported.Body().substr(0, 200);
        }
    }
}

TEST(RTFImporterTest, ImportThroughTheImporterInterfaceAndFromAFile) {
    const std::string path = std::string(FOLIAN_TEST_DATA) + "/importers/rtf/pandoc.rtf";
    CLxRTFImporter importer;
    // import reads the file and returns the OML buffer, and Images and Footnotes then give the
    // lists it filled, one entry each for this file.
    std::unique_ptr<CMemBuffer> viaImport = importer.import(CLxFile(path));
    ASSERT_NE(viaImport, nullptr);
    EXPECT_EQ(importer.Images().Count(), 1u);

    EXPECT_EQ(importer.Footnotes().Count(), 1u);

    CMemBuffer output;
    const auto images = LxMakeRef<CLxArray>();
    const auto footnotes = LxMakeRef<CLxArray>();
    // ImportFile fills the caller's lists instead, and its OML must equal import's byte for byte.
    EXPECT_EQ(importer.ImportFile(CLxFile(path), output, *images, footnotes.Get()), kRTFOk);
    EXPECT_EQ(footnotes->Count(), 1u);
    // The NUL that import() appends changes nothing.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(output.Data()), output.Size()),
              std::string(reinterpret_cast<const char*>(viaImport->Data()), viaImport->Size()));
    EXPECT_EQ(images->Count(), 1u);
    // A path that does not exist returns kLxFileNotFound. The output and images from the previous
    // call are reused, and only the status is checked.
    EXPECT_EQ(importer.ImportFile(CLxFile(path + ".missing"), output, *images), kLxFileNotFound);
}

}  // namespace
