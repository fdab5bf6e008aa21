/** @file OmlStructureTest.cpp
 ** The file's structure: notes area in both readings, blocks in order and by id, code decoding. **/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OmlHeader.h"
#include "OmlStructure.h"

namespace {
// Converts between strings and the byte vectors that OmlDecodeCharacterCodes edits in place.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// Follows a list of offsets through the moves of a pass, as the compiler's line map does.
class Offsets : public OmlTextMoves {
public:
    // Offsets must be ascending, because m_next only moves forward: each one is placed exactly
    // once by whichever callback reaches it first.
    explicit Offsets(std::vector<uint64_t> offsets) : m_offsets(std::move(offsets)) {}
    // Every pending offset at or before `from` is mapped to `to`.
    void Move(uint64_t from, uint64_t to) override {
        while (m_next < m_offsets.size() && m_offsets[m_next] <= from) m_offsets[m_next++] = to;
    }
    // Pending offsets below `limit` move by `shift`, which is negative when text has shrunk.
    void Shift(uint64_t limit, int64_t shift) override {
        while (m_next < m_offsets.size() && m_offsets[m_next] < limit) {
            m_offsets[m_next++] += shift;
        }
    }
    // Offsets past the last move take the final total shift.
    void Finish(int64_t shift) override {
        for (; m_next < m_offsets.size(); ++m_next) m_offsets[m_next] += shift;
    }
    const std::vector<uint64_t>& Get() const { return m_offsets; }

private:
    std::vector<uint64_t> m_offsets;
    // Index of the first offset not yet placed.
    size_t m_next = 0;
};
}  // namespace

// bodyEnd is where body text stops once the line-end bytes just before the area are trimmed. start
// is the first marker of either kind. For "body\r\n\n\r<footnote", bodyEnd is 4 and start is 8.
// Spaces are not trimmed: "a \n<sidebar" gives 2 and 3. With no area, both equal the text length.
// A marker needs its exact lower-case spelling and quoted id.
TEST(OmlStructure, NotesAreaAsWritten) {
    const struct {
        const char* name;
        std::string text;
        bool present;
        size_t bodyEnd;
        size_t start;
    } cases[] = {
        {"no notes", "text\r\n", false, 6, 6},
        {"line ends before the area are not body", "body\r\n\n\r<footnote id=\"a\">x</footnote>",
         true, 4, 8},
        {"no line end before the area", "body<sidebar id=\"a\">", true, 4, 4},
        {"sidebar before footnote", "b <sidebar id=\"s\"> <footnote id=\"f\">", true, 2, 2},
        {"footnote before sidebar", "b\n<footnote id=\"f\"> <sidebar id=\"s\">", true, 1, 2},
        {"only notes", "\r\n<footnote id=\"f\">", true, 0, 2},
        {"marker needs its quote", "<footnote id=f>", false, 15, 15},
        {"markers are case-sensitive", "<Footnote id=\"f\">", false, 17, 17},
        {"marker spelt with a code is text", "a\\a060footnote id=\"f\">", false, 22, 22},
        {"spaces before the area stay body", "a \n<sidebar id=\"s\">", true, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OmlNotesArea area = OmlFindNotesArea(c.text);
        EXPECT_EQ(area.present, c.present);
        EXPECT_EQ(area.bodyEnd, c.bodyEnd);
        EXPECT_EQ(area.start, c.start);
        // OmlBodyLength must agree with bodyEnd in every case.
        EXPECT_EQ(OmlBodyLength(c.text), c.bodyEnd);
    }
}

// The compiler reads the area after decoding character codes: there a marker spelt with codes
// starts it, while the converter, reading the file as written, keeps it as body text.
TEST(OmlStructure, NotesAreaAfterCharacterCodes) {
    const std::string written = "Body\n\\a060footnote id=\"f\">Note</footnote>\n";
    // Read as written, the character code in front of "footnote" is plain text, so no area is
    // found.
    EXPECT_FALSE(OmlFindNotesArea(written).present);
    std::vector<uint8_t> decoded = Bytes(written);
    OmlDecodeCharacterCodes(decoded, nullptr);
    const std::string text = Text(decoded);
    EXPECT_EQ(text, "Body\n<footnote id=\"f\">Note</footnote>\n");
    const OmlNotesArea area = OmlFindNotesArea(text);
    EXPECT_TRUE(area.present);
    // The area starts right after "Body\n": bodyEnd 4 excludes the '\n', and start is 5.
    EXPECT_EQ(area.bodyEnd, 4u);
    EXPECT_EQ(area.start, 5u);
}

// Quoted markers are broken by an empty comment, so no notes area starts and no block ends in
// them, even once character codes are decoded.
TEST(OmlStructure, KeepsQuotedMarkersAsText) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"opening tags", "a <footnote id=\"x\"> b <sidebar id=\"y\">",
         "a <\\v\\vfootnote id=\"x\"> b <\\v\\vsidebar id=\"y\">"},
        {"end tags in any case", "</footnote></SideBar>", "<\\v\\v/footnote><\\v\\v/SideBar>"},
        {"other angle brackets stay", "<p> 1 < 2 <footnote <sidebar",
         "<p> 1 < 2 <footnote <sidebar"},
        {"a marker at the very end", "x</sidebar>", "x<\\v\\v/sidebar>"},
        {"nothing to do", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kept = OmlKeepMarkersAsText(c.in);
        EXPECT_EQ(kept, c.out);
        std::vector<uint8_t> decoded = Bytes(kept);
        OmlDecodeCharacterCodes(decoded, nullptr);
        // Even after decoding, the inserted empty comment still splits the marker, so no area
        // appears.
        EXPECT_FALSE(OmlFindNotesArea(Text(decoded)).present);
    }
}

// A code is a backslash, 'a' and three decimal digits, taken modulo 256: 300 gives 44, the comma.
// A doubled backslash is a literal backslash, so the 'a' after it is text, while a third backslash
// starts a code. A code decodes whenever all five of its bytes are present, even at the very end.
// A cut code such as "\a06" stays text.
TEST(OmlStructure, DecodesCharacterCodes) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"one code", "x\\a065yzzzz", "xAyzzzz"},
        {"modulo 256", "\\a300....", ",...."},
        {"doubled backslash stays text", "\\\\a065....", "\\\\a065...."},
        {"code after a doubled backslash", "\\\\\\a066....", "\\\\B...."},
        {"last four bytes are left alone", "ab\\a06", "ab\\a06"},
        {"a code right before the last four bytes", "\\a0651234", "A1234"},
        {"a code that ends the text", "abcd\\a065", "abcdA"},
        {"too short to hold a code", "\\a06", "\\a06"},
        {"other tags untouched", "\\b\\a098\\b....", "\\bb\\b...."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> text = Bytes(c.in);
        OmlDecodeCharacterCodes(text, nullptr);
        EXPECT_EQ(Text(text), c.out);
    }
    // Offsets after a code move back by four; a line end made by a code is no new offset.
    std::vector<uint8_t> text = Bytes("ab\\a065\ncd\\a010ef\ngh....");
    // Line starts at byte 0, byte 8 (after the first '\n') and byte 18 (after the second real
    // '\n').
    Offsets lines({0, 8, 18});
    OmlDecodeCharacterCodes(text, &lines);
    EXPECT_EQ(Text(text), "abA\ncd\nef\ngh....");
    // Each five-byte code shrinks to one byte. Offset 8 loses four to become 4, and 18 loses eight
    // to become 10. The '\n' made by the second code adds no entry.
    EXPECT_EQ(lines.Get(), (std::vector<uint64_t>{0, 4, 10}));
}

// OmlReadBlocks returns the blocks of one kind in file order. Line ends right after the opening
// tag and right before the end tag are dropped, but inner ones are kept. Blocks of the other kind
// are skipped. One byte after the id's closing quote is skipped whatever it is. Reading stops at
// the first block without an end tag, or at an id without a closing quote, so later blocks of that
// kind are lost.
TEST(OmlStructure, BlocksInOrder) {
    const struct {
        const char* name;
        std::string area;
        OmlBlockKind kind;
        std::vector<std::pair<std::string, std::string>> blocks;
    } cases[] = {
        {"line ends around the body dropped",
         "<footnote id=\"f1\">\r\n\r\nnote\r\nmore\n\n</footnote>\r\n", OmlBlockKind::Footnote,
         {{"f1", "note\r\nmore"}}},
        {"kinds apart", "<sidebar id=\"s\">S</sidebar><footnote id=\"f\">F</footnote>",
         OmlBlockKind::Sidebar, {{"s", "S"}}},
        {"the byte after the id's quote is skipped", "<sidebar id=\"s\"xbody</sidebar>",
         OmlBlockKind::Sidebar, {{"s", "body"}}},
        {"a block without end tag ends the kind",
         "<footnote id=\"1\">one</footnote><footnote id=\"2\">two<footnote id=\"3\">three",
         OmlBlockKind::Footnote, {{"1", "one"}}},
        {"an id without closing quote ends the kind", "<footnote id=\"f>x</footnote>",
         OmlBlockKind::Footnote, {}},
        {"ids kept as written", "<sidebar id=\"Side One\">x</sidebar>", OmlBlockKind::Sidebar,
         {{"Side One", "x"}}},
        {"empty body", "<sidebar id=\"e\">\r\n</sidebar>", OmlBlockKind::Sidebar, {{"e", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<OmlBlock> blocks = OmlReadBlocks(c.area, c.kind);
        ASSERT_EQ(blocks.size(), c.blocks.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i].id, c.blocks[i].first);
            EXPECT_EQ(blocks[i].body, c.blocks[i].second);
        }
    }
}

// Ids and tag names match in any case, but the opening tag must otherwise be exact: `id="n2" >` is
// not found. "open" reports no end because a footnote opens before its end tag. Lower folds ASCII
// letters only, so 0xC9 is kept.
TEST(OmlStructure, BlocksById) {
    const std::string area =
        "<FOOTNOTE ID=\"N1\">\r\n\r\nFirst\r\n</FootNote>\r\n"
        "<footnote id=\"n2\" >spaced</footnote>\r\n"
        "<sidebar id=\"open\">runs into<footnote id=\"n3\">third</footnote></sidebar>\r\n"
        "<sidebar id=\"last\">no end";
    const OmlBlockIndex index(area);
    // Returns false when no opening is found. Otherwise it returns true, with the body text or
    // "(no end)" when FindBody fails. first and last bound the body as a half-open range.
    const auto body = [&](OmlBlockKind kind, std::string_view id, std::string* out) {
        const size_t start = index.FindOpening(kind, id);
        if (start == std::string_view::npos) return false;
        size_t first = 0;
        size_t last = 0;
        if (!index.FindBody(kind, start, &first, &last)) {
            *out = "(no end)";
            return true;
        }
        *out = area.substr(first, last - first);
        return true;
    };
    std::string text;
    ASSERT_TRUE(body(OmlBlockKind::Footnote, "n1", &text));  // ids and tags in any case
    EXPECT_EQ(text, "First");
    EXPECT_FALSE(body(OmlBlockKind::Footnote, "n2", &text));  // not exactly <footnote id="n2">
    EXPECT_FALSE(body(OmlBlockKind::Sidebar, "n1", &text));   // another kind
    ASSERT_TRUE(body(OmlBlockKind::Sidebar, "open", &text));
    EXPECT_EQ(text, "(no end)");  // its end tag would be the next block's
    ASSERT_TRUE(body(OmlBlockKind::Footnote, "n3", &text));
    EXPECT_EQ(text, "third");
    ASSERT_TRUE(body(OmlBlockKind::Sidebar, "last", &text));
    EXPECT_EQ(text, "(no end)");
    EXPECT_EQ(OmlBlockIndex::Lower("AbC-\xC9"), "abc-\xC9");
}

TEST(OmlStructure, WritesBlocksWithCrLf) {
    std::string out;
    // Every kind of line end, whether \n, \r\n or a lone \r, is written as CRLF. Each block is
    // framed by CRLF after its opening tag, before its end tag and after it.
    OmlAppendBlock(out, OmlBlockKind::Footnote, "f", "a\nb\r\nc\rd");
    OmlAppendBlock(out, OmlBlockKind::Sidebar, "s", "");
    EXPECT_EQ(out,
              "<footnote id=\"f\">\r\na\r\nb\r\nc\r\nd\r\n</footnote>\r\n"
              "<sidebar id=\"s\">\r\n\r\n</sidebar>\r\n");
    // What is written reads back.
    const std::vector<OmlBlock> read = OmlReadBlocks(out, OmlBlockKind::Footnote);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].body, "a\r\nb\r\nc\r\nd");
}
