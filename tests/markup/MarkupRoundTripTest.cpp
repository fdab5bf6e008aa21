/** @file MarkupRoundTripTest.cpp
 ** Reading and writing loses nothing: every OML file at hand, and what `convert` makes of the
 ** RTF and HTML fixtures, written back is a fixed point and makes the same book. **/
#include <sys/stat.h>

#include "../e2e/ToolRunner.h"
#include "CFolianMarkupWriter.h"
#include "HdbRecords.h"
#include "LoadedBook.h"
#include "MarkupFileSupport.h"
#include "MarkupReaderTestSupport.h"

namespace {

const std::string kSource = FOLIAN_SOURCE_DIR;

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

    // Record for record, times and the random value aside.
    static void ExpectSameBook(const std::string& a, const std::string& b) {
        LoadedBook first, second;
        ASSERT_TRUE(first.Load(a)) << first.Message();
        ASSERT_TRUE(second.Load(b)) << second.Message();
        ASSERT_EQ(first->records.size(), second->records.size());
        for (uint32_t i = 0; i < first->records.size(); ++i) {
            SCOPED_TRACE("record " + std::to_string(i));
            std::string x(first.Record(i)), y(second.Record(i));
            if (i == 0) {
                const HdbField random = HdbBookHeaderLayout::randomValue;
                for (std::string* r : {&x, &y})
                    if (r->size() >= random.End())
                        r->replace(random.offset, random.size, random.size, '\0');
            }
            EXPECT_EQ(x == y, true);
        }
        EXPECT_EQ(first.Text(), second.Text());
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
