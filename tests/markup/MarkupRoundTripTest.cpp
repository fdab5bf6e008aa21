/** @file MarkupRoundTripTest.cpp
 ** Reading and writing loses nothing: every OML file at hand, and what `convert` makes of the
 ** RTF and HTML fixtures, written back is a fixed point and makes the same book. **/
#include <sys/stat.h>
#include <unistd.h>

#include "../e2e/ToolRunner.h"
#include "CFolianMarkupWriter.h"
#include "HdbRecords.h"
#include "LoadedBook.h"
#include "LxCharTable.h"
#include "MarkupFileSupport.h"
#include "MarkupReaderTestSupport.h"
#include "OmlTag.h"
#include "OmlTokenizer.h"

namespace {

const std::string kSource = FOLIAN_SOURCE_DIR;

// The characters a book's text shows: its tags dropped, character codes decoded, page breaks
// and line ends kept. The book keeps the markup as written, and the writer writes the same
// styles with its own tags in its own order (the changes listed in ExpectSameBook).
std::string ShownText(const std::string& text) {
    std::string out;
    OmlTokenizer tokens(text, OmlDialect::Compiler);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    bool comment = false, chapter = false;
    size_t at = 0;
    while (at < text.size()) {
        const OmlToken token = tokens.Read(at);
        at = std::max(token.end, at + 1);
        if (token.kind == OmlTokenKind::Tag && token.tag == OmlTag::Comment) comment = !comment;
        if (comment) continue;
        if (token.kind == OmlTokenKind::Text || token.kind == OmlTokenKind::LineEnd ||
            token.kind == OmlTokenKind::Unknown) {
            out.append(text, token.start, token.end - token.start);
        } else if (token.kind == OmlTokenKind::Tag) {
            switch (token.tag) {
                case OmlTag::Backslash:
                    out += '\\';
                    break;
                case OmlTag::PageBreak:
                    out += '\f';
                    break;
                case OmlTag::Chapter:
                    // A chapter by \x starts a new page: \p\X0 once written.
                    if (!chapter) out += '\f';
                    chapter = !chapter;
                    break;
                case OmlTag::CharacterCode:
                    out += static_cast<char>(OmlCharacterCodeValue(bytes + token.start + 2));
                    break;
                case OmlTag::Unicode: {
                    // A character of the device set comes back as its code.
                    char16_t unit = 0;
                    uint8_t byte = 0;
                    OmlUnicodeValue(bytes + token.start + 2, false, &unit);
                    if (LxUnicodeToByte(unit, 1, &byte)) {
                        out += static_cast<char>(byte);
                    } else {
                        out.append(text, token.start, token.end - token.start);
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }
    // A centred last paragraph gets its break.
    while (!out.empty() && (out.back() == '\r' || out.back() == '\n')) out.pop_back();
    return out;
}

class MarkupRoundTripTest : public MarkupReaderTest {
protected:
    void SetUp() override {
        MarkupReaderTest::SetUp();
        ASSERT_TRUE(folder.Made());
    }

    std::string Dir(const std::string& name) {
        const std::string path = folder.File(name);
        mkdir(path.c_str(), 0755);
        return path;
    }
    ToolResult Tool(const std::vector<std::string>& args) {
        return RunTool(FOLIAN_BOOK_TOOL, args, folder.Path());
    }

    // Reads `from` with its pictures and saves it as `to`; the bytes written.
    std::string ReadAndSave(const std::string& from, const std::string& to) {
        TimedText& document = NewDocument();
        OmlBookInfo header;
        EXPECT_TRUE(LoadOmlFile(from, document, header));
        EXPECT_EQ(CFolianMarkupWriter(document, header).Save(to), kLxOk);
        return TempFolder::ReadAt(to);
    }

    // Checks both properties for the OML file `file` (a copy the test may write beside).
    void CheckRoundTrip(const std::string& file, const std::string& name) {
        const std::string once = ReadAndSave(file, Dir(name + "-1") + "/book.oml");
        const std::string twice =
            ReadAndSave(folder.File(name + "-1/book.oml"), Dir(name + "-2") + "/book.oml");
        EXPECT_EQ(twice, once) << "writing what was read is a fixed point";
        EXPECT_GT(once.size(), 100u);

        // The same book from the file and from what was written of it.
        const ToolResult original = Tool({"make", file, "-o", folder.File(name + "-0.hdb")});
        const ToolResult rewritten =
            Tool({"make", folder.File(name + "-1/book.oml"), "-o", folder.File(name + "-1.hdb")});
        ASSERT_EQ(original.status, 0) << original.err;
        ASSERT_EQ(rewritten.status, 0) << rewritten.err;
        ExpectSameBook(TempFolder::ReadAt(folder.File(name + "-0.hdb")),
                       TempFolder::ReadAt(folder.File(name + "-1.hdb")));
    }

    // The same book: the same chapters, links, pictures and notes, and the same text shown.
    // Not record for record: the text records hold the markup, which comes back with the same
    // meaning in other tags where a rule says so -- \b as \s, \x as \p\X0, \n as the end of
    // \s or \l, \U of a device character as \a, tags in the writer's order and on its side
    // of a line end, justification and indents as the editor reads them (the last insertion
    // decides a paragraph's justification; a \t closed after the line end indents the first
    // line only), a centred last paragraph ended with a break.
    static void ExpectSameBook(const std::string& a, const std::string& b) {
        LoadedBook first, second;
        ASSERT_TRUE(first.Load(a)) << first.Message();
        ASSERT_TRUE(second.Load(b)) << second.Message();
        EXPECT_EQ(ShownText(first.Text()), ShownText(second.Text()));
        auto names = [](const std::vector<HdbNamedRecord>& records) {
            std::vector<std::string> out;
            for (const HdbNamedRecord& r : records) out.push_back(r.name);
            return out;
        };
        EXPECT_EQ(names(first->chapters), names(second->chapters));
        EXPECT_EQ(names(first->links), names(second->links));
        ASSERT_EQ(first->images.size(), second->images.size());
        for (size_t i = 0; i < first->images.size(); ++i) {
            SCOPED_TRACE("picture " + std::to_string(i));
            EXPECT_EQ(first->images[i].name, second->images[i].name);
            EXPECT_EQ(first->images[i].png, second->images[i].png);
        }
        EXPECT_EQ(first->footnoteIndex.size(), second->footnoteIndex.size());
        EXPECT_EQ(first->sidebarIndex.size(), second->sidebarIndex.size());
        for (size_t i = 0; i < first->footnoteIndex.size(); ++i)
            EXPECT_EQ(first.NoteText(false, i), second.NoteText(false, i));
        for (size_t i = 0; i < first->sidebarIndex.size(); ++i)
            EXPECT_EQ(first.NoteText(true, i), second.NoteText(true, i));
    }

    TempFolder folder;
};

TEST_F(MarkupRoundTripTest, SampleBook) {
    // A copy, so the pictures are found beside it under the name the test gives.
    const std::string dir = Dir("sample");
    ASSERT_TRUE(TempFolder::WriteAt(dir + "/book.oml",
                                    TempFolder::ReadAt(kSource + "/examples/sample.oml")));
    ASSERT_EQ(mkdir((dir + "/book_img").c_str(), 0755), 0);
    for (const char* name : {"compass.png", "lighthouse.png"})
        ASSERT_TRUE(
            TempFolder::WriteAt(dir + "/book_img/" + name,
                                TempFolder::ReadAt(kSource + "/examples/sample_img/" + name)));
    CheckRoundTrip(dir + "/book.oml", "sample");
}

TEST_F(MarkupRoundTripTest, ConvertedFixtures) {
    const std::string data = kSource + "/tests/data/importers/";
    const char* inputs[] = {
        "rtf/lo_from_pandoc.rtf",
        "rtf/lo_header_notes.rtf",
        "rtf/lo_styles.rtf",
        "rtf/pandoc.rtf",
        "html/single/page.html",
        "html/real/sphinx-pre.html",
        "html/real/sphinx-names.html",
        "html/real/docbook-nav.html",
        "html/real/undeclared-utf8.html",
        "html/packages/book.opf",
        "html/epub3-notes/content.opf",
        "html/pandoc/content.opf",
    };
    int number = 0;
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        const std::string name = "c" + std::to_string(++number);
        const std::string oml = Dir(name) + "/book.oml";
        const ToolResult converted = Tool({"convert", data + input, "-o", oml});
        ASSERT_EQ(converted.status, 0) << converted.err;
        CheckRoundTrip(oml, name);
    }
}

}  // namespace
