/** @file InputEncodingTest.cpp
 ** folian-book make and convert on UTF-8 and UTF-16 files: device text in the book, lines kept. **/
#include <gtest/gtest.h>

#include "BookReader.h"
#include "TempFolder.h"
#include "ToolRunner.h"

namespace {

class InputEncodingTest : public ToolFolderTest {
protected:
    // Makes a book of `file` and returns its text, read back from the book.
    std::string MakeAndReadText(const std::string& file, ToolResult& made) {
        WriteFileBytes(Path("book.oml"), file);
        made = Run({"make", Path("book.oml")});
        if (made.status != 0) return std::string();
        m_bytes = ReadFileBytes(Path("book.hdb"));
        BookReader reader(m_bytes);
        EXPECT_TRUE(reader.Read()) << reader.Message();
        std::string text;
        EXPECT_TRUE(reader.Text(text));
        return text;
    }

    std::string m_bytes;
};

std::string Utf16(std::u16string_view units, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : units) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) {
        ++n;
    }
    return n;
}

// The same book in every encoding gives the same device text; each line keeps its file line.
TEST_F(InputEncodingTest, MakeReadsEveryEncodingIntoDeviceText) {
    const struct {
        const char* name;
        std::string file;
        const char* encoding;  // named in the message, or null for the device set
    } cases[] = {
        {"device set", "Zo\xEB said \x93hi\x94.\r\n\\Q\n", nullptr},
        {"UTF-8", "Zo\xC3\xAB said \xE2\x80\x9Chi\xE2\x80\x9D.\r\n\\Q\n", "UTF-8"},
        {"UTF-8 with a mark", "\xEF\xBB\xBFZo\xC3\xAB said \xE2\x80\x9Chi\xE2\x80\x9D.\r\n\\Q\n",
         "UTF-8"},
        {"UTF-16 little-endian", Utf16(u"Zo\u00EB said \u201Chi\u201D.\r\n\\Q\n", false),
         "UTF-16 little-endian"},
        {"UTF-16 big-endian", Utf16(u"Zo\u00EB said \u201Chi\u201D.\r\n\\Q\n", true),
         "UTF-16 big-endian"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolResult made;
        const std::string text = MakeAndReadText(c.file, made);
        // "\Q" without its argument is an error on line 2, wherever the file's bytes put it.
        ASSERT_EQ(made.status, 1) << made.err;
        EXPECT_NE(made.err.find("book.oml:2: error:"), std::string::npos) << made.err;
        EXPECT_EQ(made.err.find("Euro"), std::string::npos) << made.err;
        const bool named = made.err.find("as UTF-") != std::string::npos;
        EXPECT_EQ(named, c.encoding != nullptr) << made.err;
        if (c.encoding) {
            EXPECT_NE(made.err.find(std::string("book.oml as ") + c.encoding + ".\n"),
                      std::string::npos)
                << made.err;
        }

        // Without the faulty tag the book is made, its text in device bytes.
        std::string file = c.file;
        const bool wide = file.size() > 2 && (file[0] == '\xFF' || file[0] == '\xFE');
        file.resize(file.size() - (wide ? 6 : 3));
        const std::string good = MakeAndReadText(file, made);
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(good, "Zo\xEB said \x93hi\x94.\n");
        EXPECT_EQ(made.err.find("Euro"), std::string::npos) << made.err;
    }
}

// Characters without a device byte are taken as the \U escape the author could have written.
TEST_F(InputEncodingTest, CharactersOutsideTheDeviceSetBecomeEscapes) {
    const struct {
        const char* name;
        std::string file;
        std::string text;
        std::vector<std::string> logged;
    } cases[] = {
        {"snowman", "a \xE2\x98\x83 b\n", "a \\U2603 b\n", {}},
        {"in a chapter title",
         "\\xT\xE2\x98\x83\\x\n",
         "\\xT\\U2603\\x\n",
         {"Don't know how to map unicode character 2603"}},
        {"only four-byte characters",
         "\xF0\x9F\x98\x80\n\xF0\x9F\x98\x81",
         "\\UFFFD\n\\UFFFD",
         {"book.oml:1: warning: Characters above U+FFFF have no \\U form; 2 of them were read as "
          "\\UFFFD."}},
        {"UTF-16 of odd length",
         Utf16(u"ab\ncd", false) + "e",
         "ab\ncd",
         {"book.oml:2: warning: The file ends in half a UTF-16 character, which was dropped."}},
        {"lone UTF-16 mark", "\xFF\xFE", "", {"as UTF-16 little-endian."}},
        {"invalid UTF-8 after a valid prefix",
         "caf\xC3\xA9 caf\xE9\n",
         "caf\xC3\xA9 caf\xE9\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolResult made;
        const std::string text = MakeAndReadText(c.file, made);
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(text, c.text);
        for (const std::string& line : c.logged) {
            EXPECT_NE(made.err.find(line), std::string::npos) << line << "\n" << made.err;
        }
    }
}

// convert writes OML in the device set: the escape for what the set cannot hold, no mark.
TEST_F(InputEncodingTest, ConvertWritesDeviceSetOml) {
    WriteFileBytes(Path("in.oml"), "\xEF\xBB\xBFZo\xC3\xAB \xE2\x98\x83\r\n");
    const ToolResult converted = Run({"convert", Path("in.oml"), "-o", Path("out.oml")});
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(Count(converted.err, "in.oml as UTF-8."), 1u) << converted.err;
    const std::string oml = ReadFileBytes(Path("out.oml"));
    EXPECT_EQ(oml.find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_NE(oml.find("\\vZo\xEB \\U2603\r\n"), std::string::npos) << oml;
}

}  // namespace
