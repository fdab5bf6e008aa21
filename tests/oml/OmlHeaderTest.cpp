/** @file OmlHeaderTest.cpp
 ** The header comment: the book information taken out of comments, and the header writers. **/
#include <gtest/gtest.h>

#include "OmlHeader.h"

namespace {
struct InfoCase {
    const char* name;
    std::string text;
    OmlBookInfo expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

// The fields follow the order of OmlBookInfo's members, so Info("T", "B") sets only the title and
// the author.
OmlBookInfo Info(std::string title, std::string author = "", std::string publisher = "",
                 std::string eisbn = "", std::string copyright = "") {
    return {title, author, publisher, eisbn, copyright};
}

class OmlBookInfoTextTest : public ::testing::TestWithParam<InfoCase> {};

// The title keeps the first non-empty value in the text, while the author takes the last one, even
// an empty one. Backslash-a followed by three decimal digits is a character code taken modulo 256,
// so 300 gives 44, a comma. A key also matches inside a longer word, but only in upper case, and
// the two bytes after a key are skipped unchecked. The NUL case passes an explicit length of 17 so
// the string keeps the bytes after the NUL.
const InfoCase kTextCases[] = {
    {"WrittenHeader",
     "\\v\r\nTITLE=\"My Book\"\r\nAUTHOR=\"Ann Lee\"\r\nPUBLISHER=\"Pub\"\r\nEISBN=\"978-1\"\r\n"
     "COPYRIGHT=\"(c) 2024\"\r\n\\vOnce upon a time.",
     Info("My Book", "Ann Lee", "Pub", "978-1", "(c) 2024")},
    {"KeysInAnyOrder", "\\vEISBN=\"9\" AUTHOR=\"B\" TITLE=\"T\"\\v", Info("T", "B", "", "9")},
    {"FirstTitleWins", "\\v TITLE=\"A\" TITLE=\"B\" \\v\\vTITLE=\"C\"\\v", Info("A")},
    {"EmptyTitleLeavesRoomForALaterOne", "\\vTITLE=\"\"\\v text \\vTITLE=\"Later\"\\v",
     Info("Later")},
    {"LaterAuthorReplaces", "\\vAUTHOR=\"A\"\\v\\vAUTHOR=\"B\"\\v", Info("", "B")},
    {"LaterEmptyAuthorReplaces", "\\vAUTHOR=\"A\"\\v\\vAUTHOR=\"\"\\v", Info("")},
    {"QuoteAsCharacterCode", "\\vTITLE=\"Say \\a034hi\\a034\"\\v", Info("Say \"hi\"")},
    {"CharacterCodeModulo256", "\\vTITLE=\"\\a300\\a233\"\\v", Info(",\xE9")},
    {"EscapedBackslashInValue", "\\vTITLE=\"a\\\\b\"\\v", Info("a\\b")},
    {"KeyInsideALongerWord", "\\vSUBTITLE=\"x\"\\v", Info("x")},
    {"KeysAreCaseSensitive", "\\vtitle=\"x\" Author=\"y\"\\v", Info("")},
    {"EqualsAndQuoteTakenForGranted", "\\vAUTHOR  Bob\"\\v", Info("", "Bob")},
    {"NoClosingQuote", "\\vTITLE=\"never closed\\v", Info("")},
    {"LineEndInValueIsCR", "\\vTITLE=\"two\r\nlines\nhere\"\\v", Info("two\rlines\rhere")},
    {"UnclosedComment", "\\vTITLE=\"x\"", Info("")},
    {"NoComment", "TITLE=\"x\"", Info("")},
    {"EscapedBackslashIsNoComment", "\\\\vTITLE=\"x\"\\\\v", Info("")},
    {"CommentInsideArgumentValue", "\\m=\"a\\v\" TITLE=\"x\" \\m=\"b\\v\"", Info("")},
    {"MalformedArgumentPassedOverAsShown", "\\m\\vTITLE=\"x\"\\v", Info("x")},
    {"ZeroLengthArgument", "\\w=\"\"\\vTITLE=\"x\"\\v", Info("x")},
    {"ClosingLinkTagTakesNoArgument", "\\q=\"#a\"x\\q=\"\\vTITLE=\"y\"\\v", Info("y")},
    {"ClosingFootnoteTagTakesNoArgument", "\\Fn=\"n\"x\\Fn=\"\\vTITLE=\"y\"\\v", Info("y")},
    {"RefusedTagInCommentIsText", "\\v\\pTITLE=\"x\"\\m=\"pic.png\"\\v", Info("x")},
    {"StyleToggleInComment", "\\v\\BTITLE=\"x\"\\B\\Sp\\v", Info("x")},
    {"UnknownTagInComment", "\\v\\ZTITLE=\"x\"\\Fx\\v", Info("x")},
    {"UnicodeEscapeInComment", "\\vAUTHOR=\"\\U00e9\\U00C9\"\\v", Info("", "\xE9\xC9")},
    {"CommentInNotesAreaIgnored",
     "body\r\n<footnote id=\"a\">\r\n\\vTITLE=\"x\"\\v\r\n</footnote>\r\n", Info("")},
    {"CommentBeforeNotesAreaRead",
     "\\vTITLE=\"x\"\\v body<sidebar id=\"a\">\\vAUTHOR=\"y\"\\v</sidebar>", Info("x")},
    {"NulEndsTheInput", std::string("abc\0\\vTITLE=\"x\"\\v", 17), Info("")},
    {"BareBackslashAtTheEnd", "\\vTITLE=\"x\"\\v\\", Info("x")},
    {"PartialCharacterCodeAtTheEnd", "\\vTITLE=\"x\"\\v\\a1", Info("x")},
    {"PartialCharacterCodeEndsTheComment", "\\vTITLE=\"x\"\\a1", Info("")},
    {"HeaderOnly", "\\vTITLE=\"Only\"\\v", Info("Only")},
    {"Empty", "", Info("")},
};

// Each field is compared separately, so a failure names the field that differs.
TEST_P(OmlBookInfoTextTest, TakesTheFieldsOfEveryComment) {
    const InfoCase& c = GetParam();
    OmlBookInfo info = OmlBookInfo::FromOmlText(c.text);
    EXPECT_EQ(info.title, c.expected.title);
    EXPECT_EQ(info.author, c.expected.author);
    EXPECT_EQ(info.publisher, c.expected.publisher);
    EXPECT_EQ(info.eisbn, c.expected.eisbn);
    EXPECT_EQ(info.copyright, c.expected.copyright);
}

// The generator names each case from InfoCase::name, which must therefore hold only letters,
// digits and underscores, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Cases, OmlBookInfoTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OmlBookInfoLine, IsTheLineWhereTheFirstCommentWithAKeyOpens) {
    struct LineCase {
        const char* name;
        std::string text;
        uint32_t line;
    };
    const LineCase cases[] = {
        {"header at the start", "\\v\r\nTITLE=\"T\"\r\n\\vtext", 1},
        {"comment without keys before it", "\\vnote\\v\n\n\\v\nAUTHOR=\"A\"\\v", 3},
        {"CR LF, lone CR and lone LF each end a line", "a\r\nb\rc\nd \\vTITLE=\"T\"\\v", 4},
        {"a later comment with keys does not move it", "\\vTITLE=\"T\"\\v\n\\vAUTHOR=\"A\"\\v", 1},
        {"OUT is a key of the header", "x\n\\vOUT=\"b.hdb\"\\v", 2},
        {"no comment with keys", "\\vnote\\v\ntext", 0},
        {"unclosed comment", "\n\\vTITLE=\"T\"", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OmlBookInfo::FromOmlText(c.text).line, c.line);
    }
}

struct CommentCase {
    const char* name;
    std::string comment;
    std::string remainder;
    OmlBookInfo expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.name; }

// Only the first TITLE is cut, which leaves the spaces on both sides of it. OUT is cut but stored
// nowhere. Byte 0x01 stands for a quote inside the comment and is turned back into a quote both in
// the remainder and in values. A key with nothing after it, or with only one byte after it, is
// left as it stands.
const CommentCase kCommentCases[] = {
    {"SecondTitleStays", " TITLE=\"A\" TITLE=\"B\" ", "  TITLE=\"B\" ", Info("A")},
    {"OutRemovedNotKept", "OUT=\"book.hdb\" note", " note", Info("")},
    {"QuotesRestoredInRemainder",
     "\x01quoted\x01 AUTHOR=\"\x01"
     "A\x01\"",
     "\"quoted\" ", Info("", "\"A\"")},
    {"KeyAtTheVeryEnd", "x TITLE", "x TITLE", Info("")},
    {"KeyAndOneByte", "TITLE=", "TITLE=", Info("")},
    {"AllFive", "TITLE=\"t\"AUTHOR=\"a\"PUBLISHER=\"p\"EISBN=\"e\"COPYRIGHT=\"c\"", "",
     Info("t", "a", "p", "e", "c")},
};

class OmlBookInfoCommentTest : public ::testing::TestWithParam<CommentCase> {};

TEST_P(OmlBookInfoCommentTest, LeavesTheRestOfTheComment) {
    const CommentCase& c = GetParam();
    OmlBookInfo info;
    EXPECT_EQ(info.TakeFromComment(c.comment), c.remainder);
    EXPECT_EQ(info.title, c.expected.title);
    EXPECT_EQ(info.author, c.expected.author);
    EXPECT_EQ(info.publisher, c.expected.publisher);
    EXPECT_EQ(info.eisbn, c.expected.eisbn);
    EXPECT_EQ(info.copyright, c.expected.copyright);
}

INSTANTIATE_TEST_SUITE_P(Cases, OmlBookInfoCommentTest, ::testing::ValuesIn(kCommentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The TITLE pair is cut out even though the title is already set and is not replaced, while AUTHOR
// replaces its old value. Both pairs go, leaving only the space between them.
TEST(OmlBookInfoTest, KeepsATitleAlreadySet) {
    OmlBookInfo info = Info("Set", "Old");
    EXPECT_EQ(info.TakeFromComment("TITLE=\"New\" AUTHOR=\"New\""), " ");
    EXPECT_EQ(info.title, "Set");
    EXPECT_EQ(info.author, "New");
}

// The body ends at the first footnote or sidebar block whose id is quoted, and the line ends just
// before that block are excluded, so 'text' followed by two CR LF gives 4. An unquoted id does not
// count as a block, so that whole text counts as 15 bytes.
TEST(OmlBookInfoTest, BodyEndsBeforeTheFirstBlockAndItsLineEnds) {
    EXPECT_EQ(OmlBodyLength("text\r\n\r\n<footnote id=\"a\">x</footnote>"), 4u);
    EXPECT_EQ(OmlBodyLength("text<sidebar id=\"a\">x</sidebar><footnote id=\"b\">"), 4u);
    EXPECT_EQ(OmlBodyLength("<footnote id=\"b\">"), 0u);
    EXPECT_EQ(OmlBodyLength("<footnote id=b>"), 15u);
    EXPECT_EQ(OmlBodyLength("plain"), 5u);
}
}  // namespace

TEST(OmlHeaderWriter, EachLayoutKeepsItsBytes) {
    OmlBookInfo values;
    EXPECT_EQ(OmlWriteHeader(values, OmlHeaderLayout::CrLfLines),
              "\\v\r\nTITLE=\"\"\r\nAUTHOR=\"\"\r\nPUBLISHER=\"\"\r\nEISBN=\"\"\r\nCOPYRIGHT=\"\"\r\n"
              "\\v");
    values = Info("T", "A", "P", "E", "C");
    EXPECT_EQ(OmlWriteHeader(values, OmlHeaderLayout::CrLines),
              "\\v\rTITLE=\"T\"\rAUTHOR=\"A\"\rPUBLISHER=\"P\"\rEISBN=\"E\"\rCOPYRIGHT=\"C\"\r\\v");
    EXPECT_EQ(OmlWriteHeader(values, OmlHeaderLayout::OneLine),
              "\\vTITLE=\"T\" AUTHOR=\"A\" PUBLISHER=\"P\" COPYRIGHT=\"C\" EISBN=\"E\"\\v");
}

// Whatever a writer puts in a header, the header reader takes out again.
TEST(OmlHeaderWriter, WrittenHeadersReadBack) {
    // The values include a quote, a backslash, the bytes 0xE9 and 0x80, and text that looks like a
    // comment marker or a character code, so escaping has to protect each of them.
    const OmlBookInfo fields =
        Info("Say \"hi\"", "Back\\slash", "Caf\xE9 \x80", "978-0 \\v", "(c) \"2024\" \\a065");
    OmlBookInfo escaped;
    escaped.title = OmlEscapeHeaderValue(fields.title);
    escaped.author = OmlEscapeHeaderValue(fields.author);
    escaped.publisher = OmlEscapeHeaderValue(fields.publisher);
    escaped.eisbn = OmlEscapeHeaderValue(fields.eisbn);
    escaped.copyright = OmlEscapeHeaderValue(fields.copyright);
    // A quote becomes backslash-a034 and a backslash becomes backslash-a092, so no quote ends a
    // value early and no backslash starts an escape or a comment marker.
    EXPECT_EQ(escaped.title, "Say \\a034hi\\a034");
    EXPECT_EQ(escaped.author, "Back\\a092slash");
    for (OmlHeaderLayout layout :
         {OmlHeaderLayout::CrLfLines, OmlHeaderLayout::CrLines, OmlHeaderLayout::OneLine}) {
        SCOPED_TRACE(static_cast<int>(layout));
        // Body text follows the header, so each layout is read as a header in front of a real
        // body.
        const std::string text = OmlWriteHeader(escaped, layout) + "Body text.\r\n";
        const OmlBookInfo read = OmlBookInfo::FromOmlText(text);
        EXPECT_EQ(read.title, fields.title);
        EXPECT_EQ(read.author, fields.author);
        EXPECT_EQ(read.publisher, fields.publisher);
        EXPECT_EQ(read.eisbn, fields.eisbn);
        EXPECT_EQ(read.copyright, fields.copyright);
    }
}
