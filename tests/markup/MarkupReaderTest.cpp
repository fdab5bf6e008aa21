/** @file MarkupReaderTest.cpp
 ** The markup reader: text, log entries, styles, paragraph formats, objects and header fields. **/
#include "MarkupReaderTestSupport.h"

namespace {

// Utf8 writes each object character as these three bytes, so expectations can splice objects into
// strings.
const std::string kObj = "\xEF\xBF\xBC";  // U+FFFC, one object
// \p, and the \x chapter tag, insert a form feed, which Utf8 passes through as one byte.
const std::string kPage = "\f";

// One snippet: its body, the expected UTF-8 text, and the exact log entries in order.
struct TextCase {
    const char* name;
    std::string body;
    std::string text;
    std::vector<std::string> log;
};

TEST_F(MarkupReaderTest, TextAndLogOfSnippets) {
    const TextCase cases[] = {
        {"plain text", "Hello, world", "Hello, world", {}},
        {"CR LF becomes a paragraph break", "a\r\nb", "a\rb", {}},
        {"unknown tag kept", "a\\Zb", "a\\Zb", {"W book.oml:1 Unknown tag: \"\\Z\""}},
        {"unknown \\F tag of three bytes",
         "a\\Fxb",
         "a\\Fxb",
         {"W book.oml:1 Unknown tag: \"\\Fx\""}},
        {"unknown \\S tag of three bytes",
         "a\\Szb",
         "a\\Szb",
         {"W book.oml:1 Unknown tag: \"\\Sz\""}},
        {"compiler-only tag unknown here",
         "\\Ix\\I",
         "\\Ix\\I",
         {"W book.oml:1 Unknown tag: \"\\I\"", "W book.oml:1 Unknown tag: \"\\I\""}},
        {"line of a log entry",
         "a\r\nb\nc\\Z",
         "a\rb\rc\\Z",
         {"W book.oml:2 This file has inconsistent line endings.",
          "W book.oml:3 Unknown tag: \"\\Z\""}},
        {"lone backslash at the end",
         "abc\\",
         "abc",
         {"W book.oml:1 Unexpected end of file. Ignoring partial tag: \"\\\""}},
        {"\\S at the end",
         "abc\\S",
         "abc",
         {"W book.oml:1 Unexpected end of file. Ignoring partial tag: \"\\S\""}},
        {"\\F at the end",
         "abc\\F",
         "abc",
         {"W book.oml:1 Unexpected end of file. Ignoring partial tag: \"\\F\""}},
        {"escapes", "\\\\ \\a065\\a321 \\U00e9\\U00E9", "\\ AA é\xC3\xA9", {}},
        {"page break", "a\\pb", "a" + kPage + "b", {}},
        {"style toggles leave no text",
         "\\Ba\\B\\ib\\i\\uc\\u\\od\\o\\ke\\k\\Spf\\Sp\\Sbg\\Sb",
         "abcdefg",
         {}},
        {"chapter by \\x starts a page", "\\xTitle\\x", kPage + kObj + "Title", {}},
        {"chapter by level", "\\X2Title\\X2", kObj + "Title", {}},
        {"mismatched level",
         "\\X1 Title \\X2 more\\X1",
         kObj + " Title  more",
         {"E book.oml:1 Mismatched chapter tag."}},
        {"\\x closed by \\X0 is a mismatch",
         "\\xT\\X0",
         kPage + kObj + "T",
         {"E book.oml:1 Mismatched chapter tag."}},
        {"bad chapter level",
         "\\X7a",
         "\\X7a",
         {"E book.oml:1 Unrecognized chapter tag: \"\\X7\""}},
        {"bad chapter entry level",
         "\\C9=\"t\"",
         "\\C9=\"t\"",
         {"E book.oml:1 Unrecognized chapter tag: \"\\C9\""}},
        {"no equals sign",
         "\\mX",
         "\\mX",
         {"E book.oml:1 Badly formatted tag: \"\\m\". No \"=\" character."}},
        {"no open quote",
         "\\m=X",
         "\\m=X",
         {"E book.oml:1 Badly formatted tag: \"\\m=\". No open quote."}},
        {"zero-length value",
         "\\Q=\"\"x",
         "\\Q=\"\"x",
         {"E book.oml:1 Zero-length string specified in tag: \"\\Q=\"\"\"."}},
        {"unterminated value",
         "a\\q=\"abc",
         "a\\q=\"abc",
         {"E book.oml:1 Unterminated tag string: \"\\q=\"\""}},
        {"illegal tag in a comment",
         "\\v\\p\\v",
         kObj,
         {"E book.oml:1 Illegal tag \"\\p\" located inside comment."}},
        {"illegal argument tag in a comment",
         "\\v\\C1=\"x\"\\v",
         kObj,
         {"E book.oml:1 Illegal tag \"\\C1\" located inside comment."}},
        {"empty comment", "\\v\\vtext", "text", {}},
        {"blank comment", "\\v \r\n \\vtext", "text", {}},
        {"duplicate anchor",
         "\\q=\"#a\"x\\q \\Q=\"a\"\\Q=\"a\"",
         kObj + "x " + kObj + kObj,
         {"W book.oml:1 Duplicate anchor: \"a\""}},
        {"input ends at NUL", std::string("ab\0\\Zcd", 7), "ab", {}},
    };
    // Every case reads into a fresh document. The log is cleared per case, and each document's
    // consistency is checked after its read.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        TimedText& document = Read(c.body);
        EXPECT_EQ(Utf8(document), c.text);
        EXPECT_EQ(log, c.log);
        std::string why;
        EXPECT_TRUE(document.CheckConsistency(&why)) << why;
    }
}

TEST_F(MarkupReaderTest, ExactlyOneLineEndingWarning) {
    TimedText& document = Read("a\r\nb\r\nc\nd\re\r\nf\n");
    EXPECT_EQ(Utf8(document), "a\rb\rc\rd\re\rf\r");
    EXPECT_EQ(log,
              std::vector<std::string>{"W book.oml:3 This file has inconsistent line endings."});
}

// Where to look, and the expected ObjectAt string in the form Kind:level:percent:footnote:text.
struct ObjectCase {
    const char* name;
    std::string body;
    int32_t position;
    std::string object;  // ObjectAt()
};

TEST_F(MarkupReaderTest, ObjectsFromTags) {
    const std::string long90(90, 'n');
    // Image names lose what follows their last dot and take .png (a.b.gif gives a.b.png), or gain
    // it when there is no dot. A rule's percent is capped at 100, and a tab reads only its leading
    // digits (3x5% gives 3). Anchors are cut to 80 bytes. Footnote links are sidebar objects with
    // footnote flag 1. In a comment, only the first TITLE pair is removed, and a \U character with
    // no device byte reads back as '?'.
    const ObjectCase cases[] = {
        {"image with extension", "\\m=\"photo.jpg\"", 0, "Imag:0:0:0:photo.png"},
        {"image with two dots", "\\m=\"a.b.gif\"", 0, "Imag:0:0:0:a.b.png"},
        {"image without extension", "\\m=\"photo\"", 0, "Imag:0:0:0:photo.png"},
        {"rule", "\\w=\"50%\"", 0, "Rule:0:50:0:"},
        {"rule above 100", "\\w=\"150%\"", 0, "Rule:0:100:0:"},
        {"tab, digits up to a non-digit", "\\T=\"3x5%\"", 0, "Tab :0:3:0:"},
        {"tab without digits", "\\T=\"%\"", 0, "Tab :0:0:0:"},
        {"anchor", "ab\\Q=\"here\"", 2, "Anch:0:0:0:here"},
        {"anchor cut to 80 bytes", "\\Q=\"" + long90 + "\"", 0,
         "Anch:0:0:0:" + std::string(80, 'n')},
        {"link", "\\q=\"#a\"x\\q", 0, "Link:0:0:0:#a"},
        {"sidebar link", "\\Sd=\"s1\"x\\Sd", 0, "Sdbr:0:0:0:s1"},
        {"footnote link", "\\Fn=\"f1\"x\\Fn", 0, "Sdbr:0:0:1:f1"},
        {"soft hyphen", "a\\-b", 1, "Hyph:0:0:0:"},
        {"book plate", "\\d", 0, "Info:0:0:0:"},
        {"chapter entry", "\\C2=\"Intro\"", 0, "Head:2:0:0:Intro"},
        {"chapter title heading", "\\X3T\\X3", 0, "Head:3:0:0:"},
        {"\\x heading after the page break", "\\xT\\x", 1, "Head:0:0:0:"},
        {"comment keeps what is not a key", "\\v TITLE=\"A\" TITLE=\"B\" \\v", 0,
         "Cmnt:0:0:0:  TITLE=\"B\" "},
        {"comment line end as CR, quote code as quote", "\\va\r\nb\\a034\\v", 0,
         "Cmnt:0:0:0:a\rb\""},
        {"refused tag and its argument as comment text", "\\v\\m=\"x\"\\v", 0,
         "Cmnt:0:0:0:\\m=\"x\""},
        {"backslash and \\U in a comment", "\\v\\\\\\U00e9\\U4e00\\v", 0, "Cmnt:0:0:0:\\\xE9?"},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Comment cases can set header fields, so info is reset before each read.
        info = OmlBookInfo();
        TimedText& document = Read(c.body);
        EXPECT_EQ(ObjectAt(document, c.position), c.object);
    }
}

TEST_F(MarkupReaderTest, HeaderFieldsFromComments) {
    // TITLE keeps its first value, T, while AUTHOR takes the later B. \a034 inside a value gives a
    // double quote, and the unused OUT key logs nothing.
    TimedText& document = Read(
        "\\vTITLE=\"T\" AUTHOR=\"A\" PUBLISHER=\"P\" EISBN=\"E\" COPYRIGHT=\"C \\a034x\\a034\" "
        "OUT=\"o\"\r\n\\v\\vTITLE=\"X\" AUTHOR=\"B\"\\vtext");
    EXPECT_EQ(info.title, "T");
    EXPECT_EQ(info.author, "B");
    EXPECT_EQ(info.publisher, "P");
    EXPECT_EQ(info.eisbn, "E");
    EXPECT_EQ(info.copyright, "C \"x\"");
    EXPECT_EQ(Utf8(document), "text");
    EXPECT_TRUE(log.empty());
}

TEST_F(MarkupReaderTest, StylesOfText) {
    // a plain, b bold, c bold italic, d underline, e strike, f small caps, g plain.
    TimedText& document = Read("a\\Bb\\ic\\B\\i\\ud\\u\\oe\\o\\kf\\kg");
    // The toggles insert no text, so letters a to g sit at positions 0 to 6.
    struct Expect {
        int32_t position;
        bool bold, italic, underline, strike, caps;
    };
    const Expect expected[] = {
        {0, false, false, false, false, false}, {1, true, false, false, false, false},
        {2, true, true, false, false, false},   {3, false, false, true, false, false},
        {4, false, false, false, true, false},  {5, false, false, false, false, true},
        {6, false, false, false, false, false},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.position);
        // Each flag is read as a one-byte attribute under its four-character code.
        EXPECT_EQ(FlagAt(document, e.position, "bold"), e.bold);
        EXPECT_EQ(FlagAt(document, e.position, "ital"), e.italic);
        EXPECT_EQ(FlagAt(document, e.position, "undl"), e.underline);
        EXPECT_EQ(FlagAt(document, e.position, "strk"), e.strike);
        EXPECT_EQ(FlagAt(document, e.position, "alcp"), e.caps);
    }
}

TEST_F(MarkupReaderTest, ColoursOfText) {
    struct Case {
        const char* name;
        std::string body;
        int32_t position;
        std::string colour;
        bool underline;
    };
    // Unknown tags are 253,2,1. Link text is 1,1,253 and underlined, sidebar and footnote link
    // text 1,3,253. Chapter titles are 1,94,2. Inside a chapter title a \q link takes link colour,
    // but a footnote link keeps the chapter colour. Positions are 1 or 2 because the objects come
    // first.
    const Case cases[] = {
        {"plain", "x", 0, "0,0,0", false},
        {"unknown tag", "\\Z", 0, "253,2,1", false},
        {"link text", "\\q=\"#a\"x\\q", 1, "1,1,253", true},
        {"after the link", "\\q=\"#a\"x\\qy", 2, "0,0,0", false},
        {"chapter title", "\\X1T\\X1", 1, "1,94,2", false},
        {"link inside a chapter title", "\\X1\\q=\"#a\"T\\q\\X1", 2, "1,1,253", true},
        {"sidebar link text", "\\Sd=\"s\"x\\Sd", 1, "1,3,253", true},
        {"footnote link text", "\\Fn=\"f\"x\\Fn", 1, "1,3,253", true},
        {"chapter before a footnote link", "\\X0\\Fn=\"f\"x\\Fn\\X0", 2, "1,94,2", false},
        {"bad argument inside a link is red", "\\q=\"#a\"\\m=x\\q", 1, "253,2,1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimedText& document = Read(c.body);
        EXPECT_EQ(ColourAt(document, c.position), c.colour);
        EXPECT_EQ(FlagAt(document, c.position, "undl"), c.underline);
    }
}

TEST_F(MarkupReaderTest, FontsBySizeState) {
    struct Case {
        const char* name;
        std::string body;
        bool largeBase;
        std::string font;
        int32_t size;
        int32_t shift;
    };
    // Magnification 2; the character looked at is the "x".
    const Case cases[] = {
        {"normal", "x", false, "NOvrelText9", 18, 0},
        {"normal with the large base font", "x", true, "NOvrelText12", 22, 0},
        {"small", "\\sx", false, "OvrelText9", 18, 0},
        {"large", "\\lx", false, "OvrelText12", 22, 0},
        {"bold font", "\\bx", false, "OvrelText9", 18, 0},
        {"bold font toggled off", "\\b\\bx", false, "NOvrelText9", 18, 0},
        {"\\n back to normal", "\\l\\nx", false, "NOvrelText9", 18, 0},
        {"\\s after \\l replaces it", "\\l\\sx", false, "OvrelText9", 18, 0},
        {"superscript", "\\l\\Spx", false, "OvrelSubscript6", 12, 6},
        {"subscript", "\\Sbx", false, "OvrelSubscript6", 12, -2},
        {"subscript over superscript", "\\Sp\\Sbx", false, "OvrelSubscript6", 12, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimedText& document = NewDocument();
        LxMarkupReadSettings settings;
        settings.magnification = 2;
        settings.largeBaseFont = c.largeBase;
        CFolianMarkupReader reader(document, c.body, settings);
        // These short bodies finish within one Run.
        EXPECT_FALSE(reader.Run(CFolianMarkupReader::kFirstSliceMs));
        // Every tag before the x inserts nothing, so the x is the last character.
        const int32_t at = document.TextLength() - 1;
        EXPECT_EQ(FontAt(document, at), c.font);
        EXPECT_EQ(IntAt(document, at, "ptsz"), c.size);
        EXPECT_EQ(IntAt(document, at, "xshf"), c.shift);
    }
}

TEST_F(MarkupReaderTest, StyleTogglesInsideACommentAffectTheTextAfter) {
    // \B and \c inside a comment take effect after it. Because justification belongs to the
    // paragraph, the centring also covers the "a" before the comment.
    TimedText& document = Read("a\\v\\B\\c\\vb");
    EXPECT_EQ(Utf8(document), "ab");
    EXPECT_FALSE(FlagAt(document, 0, "bold"));
    EXPECT_TRUE(FlagAt(document, 1, "bold"));
    EXPECT_EQ(IntAt(document, 0, "pjst"), 1);
}

TEST_F(MarkupReaderTest, ParagraphFormats) {
    // The order of opening and closing \t decides the kind of indent: a \t pair spanning whole
    // paragraphs indents them, one closed inside a paragraph's first line indents only that line,
    // and one opened mid-line gives a hanging indent of 16 left and -16 first. A \t opened with no
    // close runs to the end.
    struct Case {
        const char* name;
        std::string body;
        // lein, fidt and pjst of each paragraph, in order.
        std::vector<std::vector<int32_t>> paragraphs;
    };
    // Magnification 2: an indent is 16.
    const Case cases[] = {
        {"centred and right", "\\ca\r\n\\c\\rb\r\n\\rc", {{0, 0, 1}, {0, 0, 2}, {0, 0, 0}}},
        // The paragraph break is inserted in the state after the closing tag.
        {"closed before the break", "\\ca\\c\r\nb", {{0, 0, 0}, {0, 0, 0}}},
        {"the last insertion decides", "\\ca\\c b\\c\r\n", {{0, 0, 1}}},
        {"whole paragraphs", "\\ta\r\nb\\t\r\nc", {{16, 0, 0}, {16, 0, 0}, {0, 0, 0}}},
        {"first line only", "\\tab\\tcd\r\ne", {{0, 16, 0}, {0, 0, 0}}},
        {"hanging", "ab\\tcd\\t\r\ne", {{16, -16, 0}, {0, 0, 0}}},
        {"open at the end", "x\r\n\\ty", {{0, 0, 0}, {16, 0, 0}}},
        {"code 1 counts as nothing", "\\a001\\ta\\a001\\t\r\nb", {{16, 0, 0}, {0, 0, 0}}},
        {"indent clears centring", "\\c\\ta\\t\\c", {{16, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read at magnification 2; WalkParagraphs visits paragraphs in order and the lambda
        // returns true to keep going.
        TimedText& document = Read(c.body, 2);
        std::vector<std::vector<int32_t>> paragraphs;
        document.WalkParagraphs(
            0, document.TextLength(), [&](const LxFormattedParagraph& paragraph) {
                paragraphs.push_back({paragraph.format->leftIndent, paragraph.format->firstIndent,
                                      paragraph.format->justification});
                return true;
            });
        EXPECT_EQ(paragraphs, c.paragraphs);
    }
}

}  // namespace
