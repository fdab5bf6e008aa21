/** @file DumpCommandTest.cpp
 ** folian-book dump on book files: what it prints and the exit status it returns. **/
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "CLxFile.h"
#include "DumpCommand.h"
#include "HdbBuilder.h"
#include "TempFolder.h"

namespace {
// Writes book bytes to book.hdb in a fresh temporary folder and runs the dump command with two
// tmpfile streams in place of stdout and stderr, so each test can read back exactly what was
// printed.
class DumpCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.Made());
        m_path = m_folder.File("book.hdb");
        // The streams last for the whole test and collect the output of every Dump call; tests
        // that dump more than once clear m_err with ftruncate before each call.
        m_out = tmpfile();
        m_err = tmpfile();
    }
    void TearDown() override {
        fclose(m_out);
        fclose(m_err);
    }

    void Write(const std::string& bytes) {
        FILE* f = fopen(m_path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }

    static std::string Contents(FILE* stream) {
        std::string all;
        // The stream sits at its end after being written, so rewinding is what lets the whole
        // capture be read, however often it was read before.
        rewind(stream);
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, stream)) > 0) all.append(buffer, n);
        return all;
    }

    // Fills DumpOptions directly, bypassing ParseCommandLine; the tests expect the returned exit
    // status to be 0 on success and 1 on any error.
    int Dump(bool text, PageTableChoice pages, const std::string& extractImages = "") {
        DumpOptions options;
        options.input = m_path;
        options.text = text;
        options.pages = pages;
        options.extractImages = extractImages;
        return RunDumpCommand(options, m_out, m_err);
    }

    static TestBook Book() {
        TestBook book;
        book.name = "Dump Test";
        // The first chunk holds a non-ASCII byte so the text dump's conversion to UTF-8 is
        // exercised; the second is the start of the second small-font page.
        book.chunks = {"Caf\xE9 au lait\n", "\\p second page"};
        book.smallPages = {PageAt(book.chunks, 0, 0), PageAt(book.chunks, 1, 15, 0x4009)};
        book.largePages = {PageAt(book.chunks, 0, 0)};
        book.metadata.title = "Dump Test";
        // The quotes check that the dump escapes them as hex inside its quoted strings.
        book.metadata.author = "Writer \"Quoted\"";
        return book;
    }

    TempFolder m_folder;
    std::string m_path;
    FILE* m_out = nullptr;
    FILE* m_err = nullptr;
};

TEST_F(DumpCommandTest, PrintsTheStructureOfASoundBook) {
    Write(BuildHdb(Book()));
    EXPECT_EQ(Dump(false, PageTableChoice::None), 0);
    const std::string out = Contents(m_out);
    EXPECT_EQ(Contents(m_err), "");
    EXPECT_NE(out.find("name                    \"Dump Test\""), std::string::npos) << out;
    EXPECT_NE(out.find("type                    \"KvBk\""), std::string::npos);
    EXPECT_NE(out.find("record count            8"), std::string::npos);
    EXPECT_NE(out.find("first non-text record (12)         3"), std::string::npos);
    EXPECT_NE(out.find("author    \"Writer \\x22Quoted\\x22\""), std::string::npos);
    EXPECT_NE(out.find("End marker"), std::string::npos);
    // Text and the page table appear only when asked for.
    EXPECT_EQ(out.find("au lait"), std::string::npos);  // text only on request
    EXPECT_EQ(out.find("page table"), std::string::npos);
}

TEST_F(DumpCommandTest, PrintsTextAsUtf8AndThePageTableOnRequest) {
    Write(BuildHdb(Book()));
    EXPECT_EQ(Dump(true, PageTableChoice::Small), 0);
    const std::string out = Contents(m_out);
    EXPECT_NE(out.find("Caf\xC3\xA9 au lait\n\\p second page\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Small-font page table (2 entries)"), std::string::npos);
    EXPECT_NE(
        out.find("      1      2      2        15  0x4009 (font 1, alignment 1, bits 0x4000)\n"),
        std::string::npos)
        << out;
}

// A chapter's page is the last page starting at or before its position: 14 maps to small page 0,
// while 15 (the page's own start) and 18 map to page 1. With one large page, that column stays 0.
// Four leading spaces in "    Second" show up as level 1 with the spaces stripped.
TEST_F(DumpCommandTest, PrintsChaptersWithLevelAndPagesAndLinks) {
    TestBook book = Book();
    // Positions just before, at and past the second small-font page's start (15).
    book.chapters = {NamedRecordBytes(0, "Caf\xE9"), NamedRecordBytes(14, "Edge"),
                     NamedRecordBytes(15, "Start"), NamedRecordBytes(18, "    Second")};
    book.links = {NamedRecordBytes(16, "there")};
    Write(BuildHdb(book));
    EXPECT_EQ(Dump(false, PageTableChoice::None), 0);
    const std::string out = Contents(m_out);
    EXPECT_NE(out.find("Chapters (4)\n"
                       "  level  position small large  title\n"
                       "      0         0     0     0  \"Caf\xC3\xA9\"\n"
                       "      0        14     0     0  \"Edge\"\n"
                       "      0        15     1     0  \"Start\"\n"
                       "      1        18     1     0  \"Second\"\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Links (1)\n"
                       "   position small large  name\n"
                       "         16     1     0  \"there\"\n"),
              std::string::npos)
        << out;
}

// The PNG size column is the stored data's length (10 bytes for "first-data", 6 for "second").
// Names keep their letter case, and a trailing slash on the folder is accepted.
TEST_F(DumpCommandTest, ListsAndExtractsImages) {
    TestBook book = Book();
    book.images = {ImageRecordBytes("a.png", 20, 10, "first-data"),
                   ImageRecordBytes("b.PNG", 300, 2, "second")};
    Write(BuildHdb(book));
    const std::string folder = m_path + "-images";
    EXPECT_EQ(Dump(false, PageTableChoice::None, folder + "/"), 0) << Contents(m_err);
    EXPECT_NE(Contents(m_out).find("Images (2)\n"
                                   "  width height PNG size  name\n"
                                   "     20     10       10  \"a.png\"\n"
                                   "    300      2        6  \"b.PNG\"\n"),
              std::string::npos)
        << Contents(m_out);
    std::vector<uint8_t> data;
    ASSERT_EQ(LxReadWholeFile(folder + "/a.png", data), 0);
    EXPECT_EQ(std::string(data.begin(), data.end()), "first-data");
    ASSERT_EQ(LxReadWholeFile(folder + "/b.PNG", data), 0);
    EXPECT_EQ(std::string(data.begin(), data.end()), "second");
    std::filesystem::remove_all(folder);
}

// Names that are not one plain file name are refused, and the dump exits with 1, but the other
// images are still written; nothing may land beside the book or in its parent folder.
TEST_F(DumpCommandTest, RefusesImageNamesThatLeaveTheFolder) {
    const std::string folder = m_path + "-images";
    for (const char* name : {"../escape.png", "sub/x.png", "..", "."}) {
        SCOPED_TRACE(name);
        TestBook book = Book();
        book.images = {ImageRecordBytes(name, 1, 1, "bad"),
                       ImageRecordBytes("fine.png", 1, 1, "ok")};
        Write(BuildHdb(book));
        ftruncate(fileno(m_err), 0);
        EXPECT_EQ(Dump(false, PageTableChoice::None, folder), 1);
        EXPECT_NE(Contents(m_err).find("which is not a file name in"), std::string::npos)
            << Contents(m_err);
        EXPECT_TRUE(std::filesystem::exists(folder + "/fine.png"));  // the others are written
        EXPECT_FALSE(std::filesystem::exists(m_path + "-escape.png"));
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::path(m_path).parent_path() / "escape.png"));
        std::filesystem::remove_all(folder);
    }
    // A folder that cannot be made.
    Write(BuildHdb(Book()));
    ftruncate(fileno(m_err), 0);
    // m_path is a regular file, so a folder under it cannot be created.
    EXPECT_EQ(Dump(false, PageTableChoice::None, m_path + "/inside"), 1);
    EXPECT_NE(Contents(m_err).find("cannot make the folder"), std::string::npos);
}

TEST_F(DumpCommandTest, ReportsDamagedForeignAndMissingFiles) {
    // Three failing inputs: the book cut short by its last three bytes, the book with a different
    // container type and no file at all. Each report starts with the path.
    std::string damaged = BuildHdb(Book());
    damaged.resize(damaged.size() - 3);
    std::string foreign = BuildHdb(Book());
    foreign.replace(HdbContainerLayout::type.offset, HdbContainerLayout::type.size, "TEXt");
    struct Case {
        const char* name;
        const std::string* bytes;  // null: no file at all
        const char* report;
    };
    const Case cases[] = {
        {"damaged", &damaged, ": error: damaged book file: "},
        {"foreign", &foreign, ": error: not a book file: "},
        {"missing", nullptr, ": error: cannot read the file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes) {
            Write(*c.bytes);
        } else {
            unlink(m_path.c_str());
        }
        ftruncate(fileno(m_err), 0);
        EXPECT_EQ(Dump(false, PageTableChoice::None), 1);
        EXPECT_NE(Contents(m_err).find(m_path + c.report), std::string::npos) << Contents(m_err);
    }
    // m_out is never cleared, so this shows that none of the three failed runs printed anything to
    // standard output.
    EXPECT_EQ(Contents(m_out), "");
}
}  // namespace
