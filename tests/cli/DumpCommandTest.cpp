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

namespace {
class DumpCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/folian-dump-XXXXXX";
        int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        close(fd);
        m_path = pattern;
        m_out = tmpfile();
        m_err = tmpfile();
    }
    void TearDown() override {
        fclose(m_out);
        fclose(m_err);
        unlink(m_path.c_str());
    }

    void Write(const std::string& bytes) {
        FILE* f = fopen(m_path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }

    static std::string Contents(FILE* stream) {
        std::string all;
        rewind(stream);
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, stream)) > 0) all.append(buffer, n);
        return all;
    }

    int Dump(bool text, PageTableChoice pages, const std::string& extractImages = "") {
        DumpOptions options;
        options.input = m_path;
        options.text = text;
        options.pages = pages;
        options.extractImages = extractImages;
        return RunDumpCommand(options, m_out, m_err);
    }

    // An image record: "PNG ", the name in 32 bytes, 22 zero bytes, width, height, data.
    static std::string ImageRecord(const std::string& name, uint16_t width, uint16_t height,
                                   const std::string& png) {
        std::string name32 = name;
        name32.resize(32, '\0');
        return "PNG " + name32 + std::string(22, '\0') +
               std::string{static_cast<char>(width >> 8), static_cast<char>(width),
                           static_cast<char>(height >> 8), static_cast<char>(height)} +
               png;
    }

    static TestBook Book() {
        TestBook book;
        book.name = "Dump Test";
        book.chunks = {"Caf\xE9 au lait\n", "\\p second page"};
        book.smallPages = {PageAt(book.chunks, 0, 0), PageAt(book.chunks, 1, 15, 0x4009)};
        book.largePages = {PageAt(book.chunks, 0, 0)};
        book.title = "Dump Test";
        book.author = "Writer \"Quoted\"";
        return book;
    }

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

TEST_F(DumpCommandTest, PrintsChaptersWithLevelAndPagesAndLinks) {
    TestBook book = Book();
    // Positions just before, at and past the second small-font page's start (15).
    book.chapters = {std::string("\0\0\0\0Caf\xE9\0", 9), std::string("\0\0\0\x0E" "Edge\0", 9),
                     std::string("\0\0\0\x0F" "Start\0", 10),
                     std::string("\0\0\0\x12    Second\0", 15)};
    book.links = {std::string("\0\0\0\x10there\0", 10)};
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

TEST_F(DumpCommandTest, ListsAndExtractsImages) {
    TestBook book = Book();
    book.images = {ImageRecord("a.png", 20, 10, "first-data"),
                   ImageRecord("b.PNG", 300, 2, "second")};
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

TEST_F(DumpCommandTest, RefusesImageNamesThatLeaveTheFolder) {
    const std::string folder = m_path + "-images";
    for (const char* name : {"../escape.png", "sub/x.png", "..", "."}) {
        SCOPED_TRACE(name);
        TestBook book = Book();
        book.images = {ImageRecord(name, 1, 1, "bad"), ImageRecord("fine.png", 1, 1, "ok")};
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
    EXPECT_EQ(Dump(false, PageTableChoice::None, m_path + "/inside"), 1);
    EXPECT_NE(Contents(m_err).find("cannot make the folder"), std::string::npos);
}

TEST_F(DumpCommandTest, ReportsDamagedForeignAndMissingFiles) {
    std::string damaged = BuildHdb(Book());
    damaged.resize(damaged.size() - 3);
    std::string foreign = BuildHdb(Book());
    foreign.replace(60, 4, "TEXt");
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
    EXPECT_EQ(Contents(m_out), "");
}
}  // namespace
