/** @file CLxHtmlNotesTest.cpp
 ** Tests of footnotes in HTML: EPUB and pandoc notes and references as footnote records. **/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CLxArray.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxHTMLImporter.h"
#include "CLxHtmlNotes.h"
#include "CLxRecord.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "CMemBuffer.h"

namespace {

// Fixture root with a trailing slash; FOLIAN_TEST_DATA must be defined by the build as a string
// literal.
const std::string kData = std::string(FOLIAN_TEST_DATA) + "/importers/html/";

// One import: the OML after the header line, and the footnotes as "id=body" lines.
struct Imported {
    // The OML after the header's closing \v marker.
    std::string body;
    // One "name=data" line per footnote record, in array order, so tests can compare every note
    // exactly.
    std::string notes;
};

std::string Notes(const CLxArray& footnotes) {
    std::string out;
    for (uint32_t i = 0; i < footnotes.Count(); ++i) {
        auto* record = static_cast<CLxRecord*>(footnotes.At(i));
        auto* name = static_cast<CLxString*>(record->Get(CLxString(u"name")));
        auto* data = static_cast<CLxData*>(record->Get(CLxString(u"data")));
        // The casts rely on each record holding a "name" string and a "data" blob.
        out += std::string(name->Narrow()) + "=" +
               std::string(reinterpret_cast<const char*>(data->Data()), data->Length()) + "\n";
    }
    return out;
}

// Imports HTML held in memory under the name "a.html". With withList false, nullptr is passed
// instead of the footnote array, so the importer keeps notes in the text; the empty array then
// gives notes "".
Imported Import(const std::string& html, bool withList = true) {
    CMemBuffer input;
    EXPECT_TRUE(input.Append(html.data(), static_cast<uint32_t>(html.size())));
    CMemBuffer output;
    CLxArray images;
    const auto footnotes = LxMakeRef<CLxArray>();
    CLxHTMLImporter importer;
    EXPECT_EQ(importer.ImportBuffer(input, "a.html", output, images,
                                    withList ? footnotes.Get() : nullptr),
              0);
    std::string oml(reinterpret_cast<const char*>(output.Data()), output.Size());
    // The search starts at 2 to skip the opening marker; if there is no closing one, the whole OML
    // counts as the body.
    const size_t header = oml.find("\\v", 2);
    Imported out;
    out.body = header == std::string::npos ? oml : oml.substr(header + 2);
    out.notes = Notes(*footnotes);
    return out;
}

// A reference to the first note: superscript markers around a \Fn naming the record, with "1" as
// the shown text.
const std::string kRef1 = "\\Sp\\Fn=\"note1\"1\\Fn\\Sp";

// Each case: the body must hold every piece of `has` and none of `lacks`; the notes are exact.
TEST(HtmlNotes, NotesBecomeRecordsAndReferencesPointAtThem) {
    struct Case {
        const char* name;
        std::string html;
        std::vector<std::string> has;
        std::vector<std::string> lacks;
        std::string notes;
    };
    // Notes are numbered by where they stand in the document, not by first reference: y is
    // referenced first, yet x stands first and is note1, and the second reference to y reuses
    // note2. A note's heading becomes bold with a blank line after it. Links, anchors and nested
    // notes inside a note become plain text. pandoc's back-links and their arrows are dropped. A
    // reference whose target is no note stays a link, one with no target becomes text, and an
    // empty note turns its reference into text.
    const Case cases[] = {
        {"EPUB footnote after its reference",
         "<p>Text<a epub:type=\"noteref\" href=\"#n1\">1</a> more.</p>"
         "<aside epub:type=\"footnote\" id=\"n1\"><p>The <i>note</i>.</p></aside><p>After.</p>",
         {"Text" + kRef1 + " more.", "After."},
         {"The ", "\\Q=\"n1\""},
         "note1=The \\inote\\i.\n"},
        {"EPUB endnote before its reference, inside superscript",
         "<ol><li id=\"e\" epub:type=\"endnote\">End.</li></ol>"
         "<p>x<sup><a epub:type=\"noteref\" href=\"#e\">1</a></sup></p>",
         {"x\\Sp\\Fn=\"note1\"1\\Fn\\Sp"},
         {"End.", "\\Sp\\Sp"},
         "note1=End.\n"},
        {"rearnote and roles",
         "<p>a<a role=\"doc-noteref\" href=\"#r\">1</a></p>"
         "<div role=\"doc-endnote\" id=\"r\">Rear.</div>",
         {"a" + kRef1},
         {"Rear."},
         "note1=Rear.\n"},
        {"pandoc's footnote section",
         "<p>Said.<a href=\"#fn1\" class=\"footnote-ref\" id=\"fnref1\" role=\"doc-noteref\">"
         "<sup>1</sup></a></p><section id=\"footnotes\" class=\"footnotes "
         "footnotes-end-of-document\" role=\"doc-endnotes\"><hr /><ol><li id=\"fn1\"><p>Note "
         "one.<a href=\"#fnref1\" class=\"footnote-back\" role=\"doc-backlink\">\xE2\x86\xA9\xEF"
         "\xB8\x8E</a></p></li></ol></section>",
         {"Said.\\Q=\"fnref1\"" + kRef1},
         {"\\w=", "Note one", "\\U21A9", "\\q"},
         "note1=Note one.\n"},
        {"pandoc's EPUB 2 footnote div",
         "<p>A footnote.<a href=\"#fn1\" class=\"footnote-ref\" id=\"fnref1\">1</a></p>"
         "<div class=\"footnotes footnotes-end-of-document\"><hr /><ol><li id=\"fn1\"><p>The "
         "note.<a href=\"#fnref1\" class=\"footnote-back\">\xE2\x86\xA9</a></p></li></ol></div>",
         {"A footnote.\\Q=\"fnref1\"" + kRef1},
         {"\\w=", "The note"},
         "note1=The note.\n"},
        {"numbered in the order the notes stand",
         "<p>a<a epub:type=\"noteref\" href=\"#y\">Y</a>b<a epub:type=\"noteref\" "
         "href=\"#x\">X</a>c<a epub:type=\"noteref\" href=\"#y\">Y</a></p>"
         "<aside epub:type=\"footnote\" id=\"x\">ex</aside>"
         "<aside epub:type=\"footnote\" id=\"y\">why</aside>",
         {"a\\Sp\\Fn=\"note2\"Y\\Fn\\Spb\\Sp\\Fn=\"note1\"X\\Fn\\Spc\\Sp\\Fn=\"note2\"Y\\Fn\\Sp"},
         {},
         "note1=ex\nnote2=why\n"},
        {"no tag the compiler refuses in a note",
         "<p>r<a epub:type=\"noteref\" href=\"#n\">1</a></p><aside epub:type=\"footnote\" "
         "id=\"n\"><h2 id=\"h\">Head</h2><p>See <a href=\"#top\">there</a>, <span id=\"s\">"
         "s</span> and<a epub:type=\"noteref\" href=\"#m\">2</a>.</p><aside "
         "epub:type=\"footnote\" id=\"m\">inner</aside></aside><p id=\"top\">top</p>",
         {"r" + kRef1, "\\Q=\"top\"top"},
         {"inner", "Head"},
         "note1=\\BHead\\B\n\nSee there, s and2.inner\n"},
        {"reference text without tags or backslashes",
         "<p><a epub:type=\"noteref\" href=\"#n\"><b>\xC3\xA9</b>\\\xE2\x86\x92</a></p>"
         "<aside epub:type=\"footnote\" id=\"n\">n</aside>",
         {"\\Sp\\Fn=\"note1\"\\a233?\\Fn\\Sp"},
         {},
         "note1=n\n"},
        {"reference without text shows the number",
         "<p>a<a epub:type=\"noteref\" href=\"#n\"><img src=\"x.png\"/></a></p>"
         "<aside epub:type=\"footnote\" id=\"n\">n</aside>",
         {"a" + kRef1},
         {},
         "note1=n\n"},
        {"reference to something that is no note stays a link",
         "<p><a epub:type=\"noteref\" href=\"#p\">see</a></p><p id=\"p\">para</p>",
         {"\\q=\"#p\"see\\q", "\\Q=\"p\"para"},
         {"\\Fn"},
         ""},
        {"reference to nothing is text",
         "<p>a<a class=\"footnote-ref\" href=\"#gone\">1</a>b</p>",
         {"a1b"},
         {"\\Fn", "\\q"},
         ""},
        {"note nothing refers to stays in the text",
         "<p>a</p><aside epub:type=\"footnote\" id=\"n\"><p>kept</p></aside><p>b</p>",
         {"kept"},
         {"\\Fn"},
         ""},
        {"empty note: the reference is text and nothing is lost",
         "<p>a<a epub:type=\"noteref\" href=\"#n\">1</a></p>"
         "<aside epub:type=\"footnote\" id=\"n\"> </aside>",
         {"a1"},
         {"\\Fn"},
         ""},
    };
    for (const Case& c : cases) {
        // Each failure names the case, since all the cases run in one test.
        SCOPED_TRACE(c.name);
        const Imported imported = Import(c.html);
        for (const std::string& piece : c.has) {
            EXPECT_NE(imported.body.find(piece), std::string::npos) << piece << "\n"
                                                                    << imported.body;
        }
        for (const std::string& piece : c.lacks) {
            EXPECT_EQ(imported.body.find(piece), std::string::npos) << piece << "\n"
                                                                    << imported.body;
        }
        EXPECT_EQ(imported.notes, c.notes);
    }
}

TEST(HtmlNotes, WithoutAListNotesStayInTheTextAndReferencesAreLinks) {
    const Imported imported = Import(
        "<p>a<a epub:type=\"noteref\" href=\"#n\">1</a></p>"
        "<aside epub:type=\"footnote\" id=\"n\"><p>The note.</p></aside>",
        false);
    // With no footnote list there is no \Fn, the note's text stays in the body, and the reference
    // becomes its plain text.
    EXPECT_EQ(imported.body.find("\\Fn"), std::string::npos) << imported.body;
    EXPECT_NE(imported.body.find("The note."), std::string::npos) << imported.body;
    EXPECT_NE(imported.body.find("a1"), std::string::npos) << imported.body;
}

// An EPUB 3 package whose endnotes are a file of their own, with one footnote in the chapter.
TEST(HtmlNotes, PackageWithNotesInAnotherFile) {
    CLxHTMLImporter importer;
    CMemBuffer output;
    const auto images = LxMakeRef<CLxArray>();
    const auto footnotes = LxMakeRef<CLxArray>();
    // The package's endnotes are a separate file; footnotes are collected across all of its files.
    ASSERT_EQ(importer.ImportPackage(CLxFile(kData + "epub3-notes/content.opf"), output, *images,
                                     footnotes.Get()),
              0);
    const std::string oml(reinterpret_cast<const char*>(output.Data()), output.Size());
    // The chapter's own footnote is note1, numbered before the two notes from the separate file.
    EXPECT_NE(oml.find("every evening.\\Q=\"ref1\"\\Sp\\Fn=\"note2\"1\\Fn\\Sp The lamp"),
              std::string::npos)
        << oml;
    EXPECT_NE(oml.find("until dawn.\\Sp\\Q=\"ref2\"\\Fn=\"note3\"2\\Fn\\Sp"), std::string::npos)
        << oml;
    EXPECT_NE(oml.find("the west.\\Sp\\Fn=\"note1\"*\\Fn\\Sp"), std::string::npos) << oml;
    // The text of the notes file appears only in the records and not in the body.
    EXPECT_EQ(oml.find("harbour office"), std::string::npos) << oml;
    EXPECT_EQ(Notes(*footnotes),
              "note1=It is remembered as the \\igreat gale\\i of that year.\n"
              "note2=Her letters survive in the harbour office, see the first chapter.\n"
              "note3=Paraffin, bought in Brest\\a151 \\Btwice\\B a year.\n");
}

// pandoc's EPUB 2 (see the fixtures' README): its one footnote.
TEST(HtmlNotes, PandocPackage) {
    CLxHTMLImporter importer;
    CMemBuffer output;
    const auto images = LxMakeRef<CLxArray>();
    const auto footnotes = LxMakeRef<CLxArray>();
    ASSERT_EQ(importer.ImportPackage(CLxFile(kData + "pandoc/content.opf"), output, *images,
                                     footnotes.Get()),
              0);
    const std::string oml(reinterpret_cast<const char*>(output.Data()), output.Size());
    EXPECT_NE(oml.find("A footnote.\\Q=\"fnref1\"\\Sp\\Fn=\"note1\"1\\Fn\\Sp"), std::string::npos)
        << oml;
    // The note's text is moved out of the body into the only record.
    EXPECT_EQ(oml.find("The note."), std::string::npos) << oml;
    EXPECT_EQ(Notes(*footnotes), "note1=The note.\n");
}

TEST(HtmlNotes, ReferenceText) {
    const struct {
        const char* utf8;
        const char* text;
    } cases[] = {
        {"12", "12"},          {"a\\b", "ab"},       {"\xC3\xA9", "\\a233"},
        {"\xE2\x86\x92", "?"}, {"a \n\t b ", "a b"}, {"\xE2\x80\x94", "\\a151"},
    };
    for (const auto& c : cases) {
        // ReferenceText drops backslashes, collapses whitespace and trims it, writes é as \a233,
        // and turns a character with no code, such as the arrow, into '?'.
        EXPECT_EQ(CLxHtmlNotes::ReferenceText(c.utf8), c.text) << c.utf8;
    }
}

}  // namespace
