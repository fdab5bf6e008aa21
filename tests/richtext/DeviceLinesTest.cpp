/** @file DeviceLinesTest.cpp
 ** At zoom 1 the editor breaks text into the same lines as the book compiler (and so the
 ** handheld): the sample book's paragraphs and generated ones, in the small and large faces. **/
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceFontMetrics.h"
#include "LxCharTable.h"
#include "Pagination.h"
#include "RichTextLayoutSupport.h"

using namespace rtl;

namespace {

void IgnoreLog(void*, LxLogLevel, const LxLogPlace*, const char*) {}

// Book text whose only tags are the style toggles that keep a face's widths (\i, \u, \o) or
// switch to its bold face (\B), as the editor holds it: the code units without the tags, the
// style bits of each, and the editor position of every byte.
struct EditorText {
    std::u16string units;
    std::vector<uint32_t> styles;   // per code unit: bold 1, italic 2, underline 4, strike 8
    std::vector<int32_t> position;  // per byte of the book text, and one past its end
};

bool IsStyleToggle(uint8_t c) { return c == 'i' || c == 'u' || c == 'o' || c == 'B'; }

EditorText ToEditor(const std::string& book) {
    EditorText out;
    uint32_t style = 0;
    for (size_t i = 0; i < book.size();) {
        out.position.push_back(static_cast<int32_t>(out.units.size()));
        const auto c = static_cast<uint8_t>(book[i]);
        if (c == '\\' && i + 1 < book.size() && IsStyleToggle(book[i + 1])) {
            const char tag = book[i + 1];
            style ^= tag == 'B' ? 1u : tag == 'i' ? 2u : tag == 'u' ? 4u : 8u;
            out.position.push_back(static_cast<int32_t>(out.units.size()));
            i += 2;
            continue;
        }
        out.units += c == '\n' ? u'\r' : kLxEncoding1ToUnicode[c];
        out.styles.push_back(style);
        ++i;
    }
    out.position.push_back(static_cast<int32_t>(out.units.size()));
    return out;
}

// Whether the paragraph has no tag but the style toggles.
bool OnlyStyleToggles(const std::string& paragraph) {
    for (size_t i = 0; i < paragraph.size(); ++i) {
        if (paragraph[i] != '\\') continue;
        if (i + 1 >= paragraph.size() || !IsStyleToggle(paragraph[i + 1])) return false;
        ++i;
    }
    return true;
}

// The compiler's line starts in editor positions, without the closing one at the text's end.
std::vector<int32_t> CompilerLineStarts(const std::string& book, bool large,
                                        const EditorText& editor) {
    PaginationOptions options;
    options.rawInput = false;
    options.fonts = large ? PaginationFonts::Large : PaginationFonts::Small;
    options.lineStarts = true;
    options.logSink = IgnoreLog;
    const PaginationResult result =
        PaginateBook(std::vector<uint8_t>(book.begin(), book.end()), options);
    std::vector<int32_t> starts;
    for (uint64_t start : large ? result.largeLineStarts : result.smallLineStarts) {
        if (start >= book.size()) continue;
        starts.push_back(editor.position[start]);
    }
    return starts;
}

class DeviceLinesTest : public LayoutTest {
protected:
    // The editor's line starts for the book text, laid out at zoom 1 in the normal face.
    std::vector<int32_t> EditorLineStarts(const EditorText& editor, bool large) {
        SetUp();
        Attach(kDeviceLineWidth);
        EXPECT_EQ(SetFont(*text, 0, 0, large ? u"NOvrelText12" : u"NOvrelText9", large ? 11 : 9),
                  0);
        EXPECT_EQ(InsertText(*text, 0, editor.units), 0);
        const auto length = static_cast<int32_t>(editor.units.size());
        for (int32_t i = 0; i < length;) {
            int32_t j = i;
            while (j < length && editor.styles[j] == editor.styles[i]) ++j;
            const uint32_t style = editor.styles[i];
            if (style & 1) {
                EXPECT_EQ(SetFlag(*text, i, j, "bold", true), 0);
            }
            if (style & 2) {
                EXPECT_EQ(SetFlag(*text, i, j, "ital", true), 0);
            }
            if (style & 4) {
                EXPECT_EQ(SetFlag(*text, i, j, "undl", true), 0);
            }
            if (style & 8) {
                EXPECT_EQ(SetFlag(*text, i, j, "strk", true), 0);
            }
            i = j;
        }
        std::vector<int32_t> starts = LineStarts(*text);
        // A text ending with its paragraph end has no line of its own after it.
        if (!starts.empty() && starts.back() >= length && length > 0) starts.pop_back();
        return starts;
    }

    void ExpectSameLines(const std::string& book, const std::string& what) {
        const EditorText editor = ToEditor(book);
        for (bool large : {false, true}) {
            SCOPED_TRACE(what + (large ? ", large face" : ", small face"));
            const std::vector<int32_t> compiler = CompilerLineStarts(book, large, editor);
            const std::vector<int32_t> ours = EditorLineStarts(editor, large);
            ASSERT_GT(compiler.size(), 0u);
            EXPECT_EQ(ours, compiler);
        }
    }
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A paragraph of words of every width, runs of break characters, words too long for a line,
// characters of the upper half of the device set and style toggles.
std::string GeneratedParagraph(std::mt19937& random) {
    static const std::string kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:!?'\"()[]{}*&%$#@+=/"
        "\xE9\xE8\xE0\xFC\xF1\xC9\xDF\xA9\xB6\x80\x8D\x8E\x8F\x90\x99\x97";
    static const char* const kSeparators[] = {" ",  " ",  " ",  " ",   "  ", "   ", "-",  "_",
                                              " -", "- ", "--", " - ", "_ ", " _",  "-_-"};
    static const char* const kToggles[] = {"\\i", "\\u", "\\o", "\\B"};
    std::uniform_int_distribution<size_t> letter(0, kLetters.size() - 1);
    std::uniform_int_distribution<int> wordLength(1, 12);
    std::uniform_int_distribution<int> roll(0, 99);
    std::string paragraph;
    const int words = std::uniform_int_distribution<int>(5, 120)(random);
    for (int w = 0; w < words; ++w) {
        const int length = roll(random) < 4 ? 45 : wordLength(random);
        for (int i = 0; i < length; ++i) {
            paragraph += kLetters[letter(random)];
            if (roll(random) < 3) paragraph += kToggles[roll(random) % 4];
        }
        paragraph += kSeparators[roll(random) % 15];
    }
    return paragraph;
}

}  // namespace

TEST_F(DeviceLinesTest, TheSampleBooksParagraphsBreakAsInTheBook) {
    const std::string source = ReadFile(std::string(FOLIAN_SOURCE_DIR) + "/examples/sample.oml");
    ASSERT_FALSE(source.empty());
    // The book text as the compiler lays it out: encoding mapped, tabs and codes expanded.
    PaginationOptions options;
    options.fonts = PaginationFonts::Small;
    options.logSink = IgnoreLog;
    const PaginationResult prepared =
        PaginateBook(std::vector<uint8_t>(source.begin(), source.end()), options);
    ASSERT_TRUE(prepared.prepared);
    std::string book;
    int used = 0;
    std::string paragraph;
    for (size_t i = 0; i <= prepared.text.size(); ++i) {
        if (i < prepared.text.size() && prepared.text[i] != '\n') {
            paragraph += static_cast<char>(prepared.text[i]);
            continue;
        }
        if (!paragraph.empty() && OnlyStyleToggles(paragraph)) {
            book += paragraph + "\n";
            ++used;
        }
        paragraph.clear();
    }
    // The sample's paragraphs of plain and styled text, several of them many lines long.
    ASSERT_GE(used, 12);
    ExpectSameLines(book, "sample book");
}

TEST_F(DeviceLinesTest, GeneratedParagraphsBreakAsInTheBook) {
    std::mt19937 random(22);
    for (int document = 0; document < 12; ++document) {
        std::string book;
        for (int p = 0; p < 8; ++p) book += GeneratedParagraph(random) + "\n";
        ExpectSameLines(book, "document " + std::to_string(document));
        if (HasFailure()) return;
    }
}
