/** @file DumpCommandTest.cpp
 ** folian-book dump on book files: what it prints and the exit status it returns. **/
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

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

    int Dump(bool text, PageTableChoice pages) {
        DumpOptions options;
        options.input = m_path;
        options.text = text;
        options.pages = pages;
        return RunDumpCommand(options, m_out, m_err);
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
    book.chapters = {std::string("\0\0\0\0Caf\xE9\0", 9),
                     std::string("\0\0\0\x12    Second\0", 15)};
    book.links = {std::string("\0\0\0\x10there\0", 10)};
    Write(BuildHdb(book));
    EXPECT_EQ(Dump(false, PageTableChoice::None), 0);
    const std::string out = Contents(m_out);
    EXPECT_NE(out.find("Chapters (2)\n"
                       "  level  position small large  title\n"
                       "      0         0     0     0  \"Caf\xC3\xA9\"\n"
                       "      1        18     1     0  \"Second\"\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Links (1)\n"
                       "   position small large  name\n"
                       "         16     1     0  \"there\"\n"),
              std::string::npos)
        << out;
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
