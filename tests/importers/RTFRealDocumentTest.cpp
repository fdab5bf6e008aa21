/** @file RTFRealDocumentTest.cpp
 ** The RTF importer on documents written by LibreOffice and pandoc (see the fixtures' README). **/
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CLxArray.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxRTFImporter.h"
#include "CLxRecord.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "CMemBuffer.h"

namespace {

// Builds the fixture path from the FOLIAN_TEST_DATA prefix, so "red.png" becomes FOLIAN_TEST_DATA
// + "/importers/rtf/red.png".
std::string FixturePath(const std::string& name) {
    return std::string(FOLIAN_TEST_DATA) + "/importers/rtf/" + name;
}

// Reads the whole fixture in binary mode so image bytes compare byte for byte. A missing file
// gives an empty string, which then fails the length check instead of stopping the run.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Holds one document's expectations. `present` is searched only in the body after the header.
// `absent` is searched in the whole OML, so text that leaked into the header still fails. `images`
// and `notes` list the importer's records in the order it produced them.
struct Expected {
    const char* file;
    const char* title;
    const char* author;
    std::vector<std::string> present;                         // in the body
    std::vector<std::string> absent;                          // anywhere in the OML
    std::vector<std::pair<std::string, std::string>> images;  // name, fixture with its bytes
    std::vector<std::string> notes;                           // each footnote's OML
};

class RealDocumentTest : public ::testing::TestWithParam<Expected> {};

// Imports one fixture, then checks the header, the body's text and styles, the 7-bit rule, each
// picture record against its fixture bytes, and each footnote record with its reference in the
// body.
TEST_P(RealDocumentTest, ImportsTextStylesPicturesAndHeader) {
    const Expected& e = GetParam();
    CLxRTFImporter importer;
    CMemBuffer output;
    const auto images = LxMakeRef<CLxArray>();
    const auto notes = LxMakeRef<CLxArray>();
    // The importer writes OML into `output` and fills `images` and `notes` with records. Every
    // check below depends on this returning kRTFOk.
    ASSERT_EQ(importer.ImportFile(CLxFile(FixturePath(e.file)), output, *images, notes.Get()),
              kRTFOk);
    const std::string oml(reinterpret_cast<const char*>(output.Data()), output.Size());

    // The header is a run of \r-separated fields between two \v markers. For pandoc.rtf, with no
    // information group, it is \v\rTITLE=""\rAUTHOR=""\rPUBLISHER=""\rEISBN=""\rCOPYRIGHT=""\r\v.
    const std::string header = std::string("\\v\rTITLE=\"") + e.title + "\"\rAUTHOR=\"" + e.author +
                               "\"\rPUBLISHER=\"\"\rEISBN=\"\"\rCOPYRIGHT=\"\"\r\\v";
    // Uses ASSERT because a wrong header would put the body split at the wrong offset.
    ASSERT_EQ(oml.substr(0, header.size()), header);
    // The body starts right after the header, so `present` texts cannot be matched inside the
    // title or author.
    const std::string body = oml.substr(header.size());
    for (const std::string& text : e.present) {
        EXPECT_NE(body.find(text), std::string::npos) << "missing: " << text << "\n" << body;
    }
    for (const std::string& text : e.absent) {
        EXPECT_EQ(oml.find(text), std::string::npos) << "present: " << text;
    }
    // Written body text is 7-bit.
    for (const char c : body) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);

    // The count must match before indexing, because `e.images[i]` is read for each record.
    ASSERT_EQ(images->Count(), e.images.size());
    for (uint32_t i = 0; i < images->Count(); ++i) {
        auto* record = static_cast<CLxRecord*>(images->At(i));
        auto* name = static_cast<CLxString*>(record->Get(CLxString(u"name")));
        auto* data = static_cast<CLxData*>(record->Get(CLxString(u"data")));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(name->Narrow()), e.images[i].first);
        const std::string bytes = ReadFixture(e.images[i].second);
        EXPECT_EQ(data->Length(), bytes.size()) << e.images[i].first;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->Data()), data->Length()), bytes);
        // Each picture must also be placed in the body as \m="name", e.g. \m="rtf_image1.png".
        EXPECT_NE(body.find("\\m=\"" + e.images[i].first + "\""), std::string::npos);
    }

    // Each footnote is a record "noteN" with its reference in the body.
    ASSERT_EQ(notes->Count(), e.notes.size());
    for (uint32_t i = 0; i < notes->Count(); ++i) {
        auto* record = static_cast<CLxRecord*>(notes->At(i));
        auto* name = static_cast<CLxString*>(record->Get(CLxString(u"name")));
        auto* data = static_cast<CLxData*>(record->Get(CLxString(u"data")));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(data, nullptr);
        // Footnote records are numbered from 1 in order, so index 0 must be named "note1".
        const std::string id = "note" + std::to_string(i + 1);
        EXPECT_EQ(std::string(name->Narrow()), id);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->Data()), data->Length()),
                  e.notes[i]);
        // The body reference carries the id and then the visible number. For i = 0 it must contain
        // \Fn="note1"1\Fn.
        EXPECT_NE(body.find("\\Fn=\"" + id + "\"" + std::to_string(i + 1) + "\\Fn"),
                  std::string::npos);
    }
}

// Four fixtures follow: three from LibreOffice with different sources, and one from pandoc, which
// has no information group and so gives an empty title and author.
INSTANTIATE_TEST_SUITE_P(
    RTF, RealDocumentTest,
    ::testing::Values(
        // LibreOffice, from HTML: styles, alignment, indents, accents, pictures, a table.
        Expected{"lo_styles.rtf",
                 "Le Caf\\a233 des \\a201toiles",
                 "Zo\\a235 M\\a252ller",
                 {"\\BChapitre Un", "\\Bbold\\B", "\\iitalic\\i", "\\uunderlined\\u",
                  "\\ostruck\\o", "x\\Sp2\\Sp", "H\\Sb2\\SbO", "\\cA centred line.\r\\c",
                  "\\rA right-aligned line.\r\\r", "\\tAn indented paragraph",
                  "\\tA\\t hanging paragraph", "\\t\\tA\\t first-line indent",
                  "caf\\a233, na\\a239ve, Stra\\a223e, se\\a241or, \\a147quotes\\a148 \\a151 dash "
                  "\\a150 en, 10 \\a128",
                  "back\\\\slash", "Cell one\rCell two\rCell three\rCell four\r", "The end."},
                 {"Liberation", "Running Header Text", "\\rtf", "{"},
                 {{"rtf_image1.png", "red.png"}, {"rtf_image2.png", "blue.png"}},
                 {}},
        // LibreOffice, from a flat ODT: page header and footer, a footnote, paragraph styles.
        Expected{"lo_header_notes.rtf",
                 "Headers \\a034and\\a034 Notes",
                 "Jean-Luc Picard",
                 {"\\c\\B\\a220ber den Fluss\r\\B\\c",
                  "Body text with a note\\Sp\\Fn=\"note1\"1\\Fn\\Sp and more text.\r",
                  "\\i\\tA quoted paragraph in its own style: Gr\\a252\\a223e aus K\\a246ln.",
                  "Last line \\a151 \\a171guillemets\\a187 and \\a156uvre."},
                 {"PAGE HEADER TEXT", "PAGE FOOTER TEXT", "FOOTNOTE BODY TEXT"},
                 {},
                 {"FOOTNOTE BODY TEXT"}},
        // LibreOffice, from pandoc's ODT: title and author in the information group, footnote.
        Expected{"lo_from_pandoc.rtf",
                 "A Pandoc Book",
                 "\\a216rjan \\a209\\a250\\a241ez",
                 {"\\BFirst Heading", "\\iemphasis\\i", "\\Bstrong text\\B", "\\ostrike\\o",
                  "H\\Sb2\\SbO", "x\\Sp2\\Sp", "\\tA block quote that pandoc indents.",
                  "caf\\a233, Stra\\a223e, \\a147curly\\a148 \\a151 em dash, 10 \\a128."},
                 {"The footnote text"},
                 {{"rtf_image1.png", "red.png"}},
                 {"The footnote text, which must not appear in the body."}},
        // pandoc: no information group; non-ASCII only as \u escapes, their "?" fallbacks
        // skipped.
        Expected{"pandoc.rtf",
                 "",
                 "",
                 {"\\c\\BA Pandoc Book\r", "\\BFirst Heading\r\\B", "Some \\iemphasis\\i",
                  "\\Bstrong text\\B", "H\\Sb2\\SbO", "\\tA block quote",
                  "caf\\a233, Stra\\a223e, \\a147curly\\a148 \\a151 em dash, 10 \\a128.",
                  "footnote.\\Sp\\Fn=\"note1\"1\\Fn\\Sp Also", "Left\r\rRight\r\ra\r\rb\r"},
                 {"The footnote text", "caf?"},
                 {{"rtf_image1.png", "red.png"}},
                 {"The footnote text, which must not appear in the body."}}),
    [](const ::testing::TestParamInfo<Expected>& info) {
        // The test name is the file stem, e.g. "lo_styles.rtf" gives "lo_styles", because gtest
        // names may not contain dots.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace
