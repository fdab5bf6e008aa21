/** @file RTFParserTest.cpp
 ** Tests of the RTF reader: the control-word table, groups, destinations and character sets. **/
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RTFControlWords.h"
#include "RTFMemBufferInputStream.h"
#include "RTFParser.h"

namespace {

// Records everything the reader reports, in order.
class RecordingParser : public RTFParser {
public:
    // One delivered picture: the type the reader settled on and the decoded data bytes.
    struct PictureSeen {
        RTFPictureType type;
        std::string data;
    };

    // The stream reads the string's own buffer, so the string must outlive Parse, and its size is
    // narrowed to 32 bits.
    RTFStatus Run(const std::string& rtf) {
        RTFMemBufferInputStream stream(reinterpret_cast<const uint8_t*>(rtf.data()),
                                       static_cast<uint32_t>(rtf.size()));
        return Parse(stream);
    }

    // The document's text, a character given by \u as "<U+hhhh>".
    std::string text;
    // The text with "|" where the properties were reported, and footnotes as "[...]".
    std::string marked;
    // The text of the footnotes, each as "[...]" (nested ones inside).
    std::string notes;
    // characters and paragraphs each grow by one entry per PropertiesChanged call, so index i of
    // both belongs to the same report.
    std::vector<RTFCharProperties> characters;
    std::vector<RTFParaProperties> paragraphs;
    std::vector<PictureSeen> pictures;
    // Keyed by the number InfoString passes; a second string with the same number replaces the
    // first.
    std::map<uint32_t, std::string> strings;
    // Returned from every Text call; setting it to a nonzero value lets a test see that an output
    // status ends the parse.
    RTFStatus textStatus = kRTFOk;

protected:
    RTFStatus PropertiesChanged(const RTFCharProperties& character,
                                const RTFParaProperties& paragraph) override {
        characters.push_back(character);
        paragraphs.push_back(paragraph);
        marked += '|';
        return kRTFOk;
    }
    RTFStatus Text(const uint8_t* bytes, uint32_t count) override {
        (noteDepth > 0 ? notes : text).append(reinterpret_cast<const char*>(bytes), count);
        marked.append(reinterpret_cast<const char*>(bytes), count);
        return textStatus;
    }
    RTFStatus Unicode(char32_t character) override {
        char code[16];
        // %04X pads to at least four hex digits and takes more when needed: 0x1F600 gives
        // "<U+1F600>". The 16-byte buffer holds the longest 32-bit case, "<U+" plus eight digits
        // plus ">" and the terminator, which is 13 bytes.
        std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(character));
        (noteDepth > 0 ? notes : text) += code;
        marked += code;
        return kRTFOk;
    }
    RTFStatus FootnoteStart() override {
        // Footnotes nest, so this is a depth rather than a flag; a footnote left open at the end
        // of input leaves it positive.
        ++noteDepth;
        notes += '[';
        marked += '[';
        return kRTFOk;
    }
    RTFStatus FootnoteEnd() override {
        --noteDepth;
        notes += ']';
        marked += ']';
        return kRTFOk;
    }
    int noteDepth = 0;
    RTFStatus Picture(RTFPictureType type, const uint8_t* data, uint32_t length) override {
        pictures.push_back({type, std::string(reinterpret_cast<const char*>(data), length)});
        return kRTFOk;
    }
    RTFStatus InfoString(uint32_t number, const uint8_t* text, uint32_t length) override {
        // Assigns rather than appends, so only the last string delivered for a number is kept.
        strings[number] = std::string(reinterpret_cast<const char*>(text), length);
        return kRTFOk;
    }
};

// The kind counts add up to the name total: 22+42+68+12+14+5+4+1+3+5 = 176. The lookup must return
// the table's own element for every name, which also proves that no earlier entry shadows a later
// one.
TEST(RTFControlWordsTest, TableHoldsEachNameOnceWithTheKindsCounted) {
    std::set<std::string> names;
    std::map<RTFWordKind, int> kinds;
    for (const RTFControlWord& word : kRTFControlWords) {
        ASSERT_NE(word.name, nullptr);
        EXPECT_TRUE(names.insert(word.name).second) << word.name;
        EXPECT_EQ(RTFFindControlWord(word.name), &word) << word.name;
        ++kinds[word.kind];
    }
    EXPECT_EQ(names.size(), 176u);
    const std::map<RTFWordKind, int> expected = {
        {RTFWordKind::Character, 22},       {RTFWordKind::Destination, 42},
        {RTFWordKind::Property, 68},        {RTFWordKind::DocumentProperty, 12},
        {RTFWordKind::PictureProperty, 14}, {RTFWordKind::CharacterSet, 5},
        {RTFWordKind::FontFamily, 4},       {RTFWordKind::FontCharset, 1},
        {RTFWordKind::ColorComponent, 3},   {RTFWordKind::Special, 5}};
    EXPECT_EQ(kinds, expected);
}

// The three property kinds share one index space: plain properties end at Hyphenate, document
// properties lie from DefaultFont to PageNumberStart, and picture properties lie from
// PictureHeight up to, but not including, kRTFPropertyCount.
TEST(RTFControlWordsTest, PropertyWordsNameAPropertyOfTheirKind) {
    for (const RTFControlWord& word : kRTFControlWords) {
        SCOPED_TRACE(word.name);
        const uint32_t index = word.index;
        switch (word.kind) {
            case RTFWordKind::Property:
                EXPECT_LE(index, static_cast<uint32_t>(RTFProperty::Hyphenate));
                break;
            case RTFWordKind::DocumentProperty:
                EXPECT_GE(index, static_cast<uint32_t>(RTFProperty::DefaultFont));
                EXPECT_LE(index, static_cast<uint32_t>(RTFProperty::PageNumberStart));
                break;
            case RTFWordKind::PictureProperty:
                EXPECT_GE(index, static_cast<uint32_t>(RTFProperty::PictureHeight));
                EXPECT_LT(index, kRTFPropertyCount);
                break;
            default:
                break;
        }
    }
}

// Only exact names match: a prefix ("pa"), a longer word ("pars"), another case ("Par") and the
// empty string all miss, while the mixed-case "NeXTGraphic" is found only as written.
TEST(RTFControlWordsTest, LookupIsExactAndCaseSensitive) {
    EXPECT_EQ(RTFFindControlWord("Par"), nullptr);
    EXPECT_EQ(RTFFindControlWord("pa"), nullptr);
    EXPECT_EQ(RTFFindControlWord("pars"), nullptr);
    EXPECT_EQ(RTFFindControlWord(""), nullptr);
    const RTFControlWord* next = RTFFindControlWord("NeXTGraphic");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->kind, RTFWordKind::Destination);
    EXPECT_EQ(next->index, 7);
}

// Without a parameter a word takes its default ("fs" 24, "b" 1, "deftab" 720); with one, "fs" and
// "b" take the parameter, while fixed words such as "ulnone", "sub", "qr" and "pngblip" give their
// own value whatever is passed.
TEST(RTFControlWordsTest, FixedWordsIgnoreTheirParameter) {
    struct Case {
        const char* name;
        bool hasParameter;
        int32_t parameter;
        int32_t value;
    };
    const Case cases[] = {
        {"fs", false, 0, 24},    {"fs", true, 30, 30},     {"b", false, 0, 1},
        {"b", true, 0, 0},       {"ulnone", true, 1, 0},   {"sub", true, 7, 2},
        {"super", false, 0, 1},  {"qr", true, 9, 2},       {"deftab", false, 0, 720},
        {"pngblip", true, 3, 1}, {"striked", false, 0, 0}, {"margl", false, 0, 1800},
    };
    for (const Case& c : cases) {
        const RTFControlWord* word = RTFFindControlWord(c.name);
        ASSERT_NE(word, nullptr) << c.name;
        EXPECT_EQ(word->ValueFor(c.hasParameter, c.parameter), c.value) << c.name;
    }
}

TEST(RTFParserTest, CharactersSymbolsAndDelimiters) {
    struct Case {
        const char* rtf;
        std::string text;
    };
    const Case cases[] = {
        {"{\\rtf1 a\\par b}", "a\rb"},
        {"a\\\nb\\\rc", "a\rb\rc"},  // backslash and a line break
        {"\\{\\}\\\\", "{}\\"},
        {"\\tab\\emdash\\endash\\bullet\\~", "\t\xD1\xD0\xA5\xCA"},  // Mac Roman codes
        {"\\lquote\\rquote\\ldblquote\\rdblquote ", "\xD4\xD5\xD2\xD3"},
        {"\\b  x", " x"},  // one space is the delimiter
        {"\\b1x", "x"},    // the digit ends the parameter
        {"\\fs-20x", "x"},
        {"a\r\nb\nc", "abc"},               // line breaks in the file are nothing
        {"\\unknownword99 x\\- y", "x y"},  // unknown words and symbols are ignored
        {"\\'41\\'4a", "AJ"},
        {"\\'4x", "\x04x"},  // short of digits: what was read
        {"\\'zz", "zz"},
        {"{\\*\\unknowndest {\\b inner} text}after", "after"},
        {"{\\*\\footnote note}{\\footnote note}x", "x"},  // footnotes are not body text
        {"{\\*\\b kept}", "kept"},                        // \* before a known word is harmless
        {"{\\fonttbl{\\f0\\froman Times;}}{\\stylesheet{\\s1 Normal;}}body", "body"},
        {"{\\header h}{\\footer f}{\\comment c}x", "x"},
        {"a{\\bin3 {{{}b", "ab"},  // binary bytes are not syntax
        {"a{\\bin-5 }b", "ab"},
        {"\\fs99999999999999999999 x", "x"},  // a parameter of any length
    };
    for (const Case& c : cases) {
        RecordingParser parser;
        // Every case must parse without error, so any difference shows up in the text alone.
        EXPECT_EQ(parser.Run(c.rtf), kRTFOk) << c.rtf;
        EXPECT_EQ(parser.text, c.text) << c.rtf;
    }
}

TEST(RTFParserTest, StatusesOfBadInput) {
    struct Case {
        const char* name;
        std::string rtf;
        RTFStatus status;
    };
    // A closing brace with no open group is an error, yet groups still open at the end are
    // accepted. Picture hex rejects non-hex characters and spaces, input that ends anywhere inside
    // a control word or \' escape is an error, and a name may have 29 letters but not 30.
    const Case cases[] = {
        {"close without open", "{a}}", kRTFUnbalancedGroup},
        {"close first", "}", kRTFUnbalancedGroup},
        {"bad hex digit", "{\\pict\\pngblip 89PZ}", kRTFBadHexDigit},
        {"space inside hex", "{\\pict 89 50}", kRTFBadHexDigit},
        {"end after backslash", "{abc\\", kRTFEndInControlWord},
        {"end in word", "{abc\\par", kRTFEndInControlWord},
        {"end in parameter", "{\\fs2", kRTFEndInControlWord},
        {"end after minus", "{\\li-", kRTFEndInControlWord},
        {"end in hex escape", "{\\'", kRTFEndInControlWord},
        {"thirty letters", "\\" + std::string(30, 'a') + " x", kRTFControlWordTooLong},
        {"twenty-nine letters", "\\" + std::string(29, 'a') + " x", kRTFOk},
        {"groups left open", "{\\rtf1{\\b text", kRTFOk},
    };
    for (const Case& c : cases) {
        RecordingParser parser;
        EXPECT_EQ(parser.Run(c.rtf), c.status) << c.name;
    }
}

TEST(RTFParserTest, PropertiesAreReportedBeforeTheirTextAndRestoredAtGroupEnd) {
    RecordingParser parser;
    ASSERT_EQ(parser.Run("{\\rtf1 a{\\b\\i b{\\plain c}d}\\ul e\\ul0 f}"), kRTFOk);
    EXPECT_EQ(parser.marked, "|a|b|c|d|e|f");
    ASSERT_EQ(parser.characters.size(), 6u);
    EXPECT_FALSE(parser.characters[0].bold);
    EXPECT_TRUE(parser.characters[1].bold);
    EXPECT_TRUE(parser.characters[1].italic);
    EXPECT_FALSE(parser.characters[2].bold);  // \plain
    EXPECT_TRUE(parser.characters[3].bold);   // back from the group
    EXPECT_FALSE(parser.characters[4].bold);
    EXPECT_TRUE(parser.characters[4].underline);
    EXPECT_FALSE(parser.characters[5].underline);
}

TEST(RTFParserTest, NoReportWhenAGroupChangesNothingVisible) {
    RecordingParser parser;
    // Only the opening report appears: "{b}" changes nothing, "{\b}" holds no text, and the font
    // table's contents reach neither text nor properties.
    ASSERT_EQ(parser.Run("a{b}{\\b}c{\\fonttbl{\\f1\\b x;}}d"), kRTFOk);
    EXPECT_EQ(parser.marked, "|abcd");
}

TEST(RTFParserTest, CharacterAndParagraphPropertyValues) {
    RecordingParser parser;
    ASSERT_EQ(parser.Run("\\fs31\\f2\\uldb\\sub\\up6\\cf3\\strike\\scaps\\v\\qr\\li720\\ri360"
                         "\\fi-360\\sb120\\sa240\\keepn\\tqc\\tx1440\\tx2880 x"),
              kRTFOk);
    ASSERT_EQ(parser.characters.size(), 1u);
    const RTFCharProperties& c = parser.characters[0];
    // The font size is half the \fs value, rounded down: 31 gives 15, just as 17 gives 8 and the
    // default 24 gives 12 in the next test.
    EXPECT_EQ(c.fontSize, 15);
    EXPECT_EQ(c.font, 2);
    EXPECT_TRUE(c.underline);
    EXPECT_EQ(c.underlineKind, RTFUnderline::Double);
    EXPECT_EQ(c.superSub, RTFSuperSub::Subscript);
    EXPECT_EQ(c.verticalShift, 6);
    EXPECT_EQ(c.foreground, 3);
    EXPECT_TRUE(c.strike);
    EXPECT_TRUE(c.smallCaps);
    EXPECT_TRUE(c.hidden);
    const RTFParaProperties& p = parser.paragraphs[0];
    EXPECT_EQ(p.justification, RTFJustification::Right);
    EXPECT_EQ(p.leftIndent, 720);
    EXPECT_EQ(p.rightIndent, 360);
    EXPECT_EQ(p.firstIndent, -360);
    EXPECT_EQ(p.spaceBefore, 120);
    EXPECT_EQ(p.spaceAfter, 240);
    EXPECT_TRUE(p.keepNext);
    ASSERT_EQ(p.tabCount, 2);
    EXPECT_EQ(p.tabs[0].position, 1440);
    // \tqc gives kind 1 to the stop at 1440 only; the stop at 2880 has no kind word before it and
    // keeps 0.
    EXPECT_EQ(p.tabs[0].kind, 1);
    EXPECT_EQ(p.tabs[1].kind, 0);

    RecordingParser reset;
    // Each of a, b, c and d gets its own report. \pard returns the paragraph to defaults, \dn4
    // shifts down as a negative value, and \super replaces the cleared super/subscript state.
    ASSERT_EQ(reset.Run("\\qc\\li100 a\\pard b\\dn4 c\\nosupersub\\super d"), kRTFOk);
    ASSERT_EQ(reset.paragraphs.size(), 4u);
    EXPECT_EQ(reset.paragraphs[1].justification, RTFJustification::Left);
    EXPECT_EQ(reset.paragraphs[1].leftIndent, 0);
    EXPECT_EQ(reset.characters[2].verticalShift, -4);
    EXPECT_EQ(reset.characters[3].superSub, RTFSuperSub::Superscript);
}

// Each property word changes its own field and nothing else: the properties reported after
// the word are the defaults with the case's change made.
TEST(RTFParserTest, EachPropertyWordSetsItsOwnField) {
    using C = RTFCharProperties;
    using P = RTFParaProperties;
    struct Case {
        const char* rtf;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(C&, P&);
    };
    const Case cases[] = {
        {"\\f3", [](C& c, P&) { c.font = 3; }},
        {"\\fs", [](C& c, P&) { c.fontSize = 12; }},
        {"\\fs17", [](C& c, P&) { c.fontSize = 8; }},
        {"\\b", [](C& c, P&) { c.bold = true; }},
        {"\\i", [](C& c, P&) { c.italic = true; }},
        {"\\ul", [](C& c, P&) { c.underline = true; }},
        {"\\ulw", [](C& c, P&) { c.underline = true, c.underlineKind = RTFUnderline::Word; }},
        {"\\ulth", [](C& c, P&) { c.underline = true, c.underlineKind = RTFUnderline::Thick; }},
        {"\\uld", [](C& c, P&) { c.underline = true, c.underlineKind = RTFUnderline::Dotted; }},
        {"\\uldash", [](C& c, P&) { c.underline = true, c.underlineKind = RTFUnderline::Dash; }},
        {"\\uldashd",
         [](C& c, P&) { c.underline = true, c.underlineKind = RTFUnderline::DashDot; }},
        {"\\uldashdd",
         [](C& c, P&) { c.underline = true, c.underlineKind = RTFUnderline::DashDotDot; }},
        {"\\ulwave", [](C& c, P&) { c.underline = true, c.underlineKind = RTFUnderline::Wave; }},
        {"\\uldb0", [](C& c, P&) { c.underlineKind = RTFUnderline::Double; }},
        {"\\striked1", [](C& c, P&) { c.doubleStrike = true; }},
        {"\\caps", [](C& c, P&) { c.allCaps = true; }},
        {"\\outl", [](C& c, P&) { c.outline = true; }},
        {"\\shad", [](C& c, P&) { c.shadow = true; }},
        {"\\embo", [](C& c, P&) { c.emboss = true; }},
        {"\\impr", [](C& c, P&) { c.engrave = true; }},
        {"\\highlight4", [](C& c, P&) { c.highlight = 4; }},
        {"\\dn-2147483648", [](C& c, P&) { c.verticalShift = INT32_MAX; }},
        {"\\sub\\super", [](C& c, P&) { c.superSub = RTFSuperSub::Superscript; }},
        {"\\expnd-3", [](C& c, P&) { c.expand = -3; }},
        {"\\expndtw8", [](C& c, P&) { c.expand = 8; }},
        {"\\lang1036", [](C& c, P&) { c.language = 1036; }},
        {"\\qj", [](C&, P& p) { p.justification = RTFJustification::Justified; }},
        {"\\qc\\qnatural", [](C&, P&) {}},
        {"\\rtlpar1", [](C&, P&) {}},  // fixed at 0
        {"\\sl-240", [](C&, P& p) { p.lineSpacing = -240; }},
        {"\\slmult1", [](C&, P& p) { p.lineMultiple = 1; }},
        {"\\brdrb", [](C&, P& p) { p.bottomBorder = true; }},
        {"\\brdrb0\\brdrth", [](C&, P& p) { p.bottomBorder = true; }},
        {"\\keep", [](C&, P& p) { p.keep = true; }},
        {"\\pagebb", [](C&, P& p) { p.pageBreakBefore = true; }},
        {"\\widctlpar", [](C&, P& p) { p.widowControl = true; }},
        {"\\noline", [](C&, P& p) { p.noLineNumbers = true; }},
        {"\\hyphpar0", [](C&, P&) {}},
        {"\\hyphpar", [](C&, P& p) { p.hyphenate = true; }},
        {"\\tqr", [](C&, P& p) { p.pendingTabKind = 2; }},
        {"\\tqr\\tldot\\tx5",
         [](C&, P& p) {
             // Once \tx places a stop, the pending kind is used up: pendingTabKind is back at its
             // default, unlike the "\tqr" case alone.
             p.tabCount = 1, p.tabs[0] = {5, 2, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        RecordingParser parser;
        // The appended " x" delimits the word and supplies text, so exactly one report is made.
        ASSERT_EQ(parser.Run(std::string(c.rtf) + " x"), kRTFOk);
        ASSERT_EQ(parser.characters.size(), 1u);
        C character;
        P paragraph;
        c.change(character, paragraph);
        // Whole structures are compared, so a word that also writes some other field fails here.
        EXPECT_EQ(parser.characters[0], character);
        EXPECT_EQ(parser.paragraphs[0], paragraph);
    }
}

TEST(RTFParserTest, DocumentAndPictureWordsSetTheirFields) {
    using D = RTFDocumentProperties;
    struct DocumentCase {
        const char* rtf;
        void (*change)(D&);
    };
    const DocumentCase documentCases[] = {
        {"\\deff2", [](D& d) { d.defaultFont = 2; }},
        {"\\deflang1031", [](D& d) { d.defaultLanguage = 1031; }},
        {"\\deftab360", [](D& d) { d.defaultTab = 360; }},
        {"\\notabind", [](D& d) { d.noTabIndent = true; }},
        {"\\paperh100", [](D& d) { d.paperHeight = 100; }},
        {"\\paperw200", [](D& d) { d.paperWidth = 200; }},
        {"\\margt1", [](D& d) { d.marginTop = 1; }},
        {"\\margl2", [](D& d) { d.marginLeft = 2; }},
        {"\\margb3", [](D& d) { d.marginBottom = 3; }},
        {"\\margr4", [](D& d) { d.marginRight = 4; }},
        {"\\gutter5", [](D& d) { d.gutter = 5; }},
        {"\\pgnstart6", [](D& d) { d.pageNumberStart = 6; }},
    };
    for (const DocumentCase& c : documentCases) {
        SCOPED_TRACE(c.rtf);
        RecordingParser parser;
        ASSERT_EQ(parser.Run(std::string(c.rtf) + " x"), kRTFOk);
        D expected;
        c.change(expected);
        // Document properties are read after the parse has finished, through DocumentProperties().
        EXPECT_EQ(parser.DocumentProperties(), expected);
    }

    using G = RTFPictureProperties;
    struct PictureCase {
        const char* rtf;
        void (*change)(G&);
    };
    const PictureCase pictureCases[] = {
        {"\\pich1", [](G& g) { g.height = 1; }},
        {"\\picw2", [](G& g) { g.width = 2; }},
        {"\\pichgoal3", [](G& g) { g.goalHeight = 3; }},
        {"\\picwgoal4", [](G& g) { g.goalWidth = 4; }},
        {"\\picscalex5", [](G& g) { g.scaleX = 5; }},
        {"\\picscaley6", [](G& g) { g.scaleY = 6; }},
        {"\\dibitmap", [](G& g) { g.type = RTFPictureType::DeviceIndependentBitmap; }},
        {"\\pmmetafile", [](G& g) { g.type = RTFPictureType::Os2Metafile; }},
        {"\\emfblip\\wbitmap9", [](G& g) { g.type = RTFPictureType::WindowsBitmap; }},
    };
    for (const PictureCase& c : pictureCases) {
        SCOPED_TRACE(c.rtf);
        struct Sink : RecordingParser {
            std::vector<RTFPictureProperties> seen;
            RTFStatus Picture(RTFPictureType, const uint8_t*, uint32_t) override {
                // The properties are captured at the moment of delivery, while the picture's group
                // is still being read.
                seen.push_back(PictureProperties());
                return kRTFOk;
            }
        } parser;
        // " 00" is one byte of data, so each case delivers exactly one picture; in the last case
        // the later type word, \wbitmap9, decides the type.
        ASSERT_EQ(parser.Run("{\\pict" + std::string(c.rtf) + " 00}"), kRTFOk);
        ASSERT_EQ(parser.seen.size(), 1u);
        G expected;
        c.change(expected);
        EXPECT_EQ(parser.seen[0], expected);
    }
}

TEST(RTFParserTest, AnsiDocumentsAreConvertedToMacRoman) {
    struct Case {
        const char* rtf;
        std::string text;
    };
    // ANSI and PC bytes are mapped into Mac Roman, whether written as \'hh or sent raw, and become
    // "?" where Mac Roman has no equal. \mac or no declared set leaves bytes as they are, and
    // named characters such as \emdash are not mapped a second time.
    const Case cases[] = {
        {"{\\rtf1\\ansi caf\\'e9}", "caf\x8E"},
        {"{\\rtf1\\pc \\'e9\\'fc}", "\x8E\x9F"},
        {"{\\rtf1\\pca \\'93q\\'94\\'85}", "\xD2q\xD3\xC9"},
        {"{\\rtf1\\ansi \xE9\x80}", "\x8E\xDB"},          // raw bytes too; the euro sign
        {"{\\rtf1\\ansi \\'bd\\'d7\\'8e\\'81}", "????"},  // no Mac Roman character
        {"{\\rtf1\\mac \\'8e}", "\x8E"},                  // Mac Roman stays
        {"{\\rtf1 \\'8e}", "\x8E"},                       // no character set declared
        {"{\\rtf1\\ansi \\emdash}", "\xD1"},              // characters are Mac Roman already
    };
    for (const Case& c : cases) {
        RecordingParser parser;
        EXPECT_EQ(parser.Run(c.rtf), kRTFOk) << c.rtf;
        EXPECT_EQ(parser.text, c.text) << c.rtf;
    }
}

TEST(RTFParserTest, InformationStringsAndColourTable) {
    RecordingParser parser;
    ASSERT_EQ(
        parser.Run("{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue300;}"
                   "{\\info{\\title The {\\b Title}}{\\author Jos\\'e9}{\\subject S}"
                   "{\\creatim\\yr2001}{\\doccomm C}}body}"),
        kRTFOk);
    EXPECT_EQ(parser.text, "body");
    const std::map<uint32_t, std::string> strings = {
        {0, "The Title"}, {1, "S"}, {2, "Jos\x8E"}, {7, "C"}};
    EXPECT_EQ(parser.strings, strings);
    // The empty entry before the first ";" counts, so three colours are listed, and 300 is clamped
    // to 255.
    ASSERT_EQ(parser.Colors().size(), 3u);
    EXPECT_EQ(parser.Colors()[1].red, 255);
    EXPECT_EQ(parser.Colors()[2].green, 128);
    EXPECT_EQ(parser.Colors()[2].blue, 255);  // clamped
}

TEST(RTFParserTest, PicturesFromHexadecimalAndBinaryData) {
    RecordingParser parser;
    ASSERT_EQ(parser.Run("a{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\pngblip"
                         "\\picw4\\pich2\\picwgoal60 89504E\r\n470d}}"
                         "{\\nonshppict{\\pict\\wmetafile8 0102}}b"
                         "{\\pict\\jpegblip\\bin3 \xFF\xD8}}c"
                         "{\\pict\\macpict abc}d{\\pict\\emfblip}e"),
              kRTFOk);
    // Pictures stay out of the text; the \nonshppict copy and \emfblip, which has no data, deliver
    // nothing.
    EXPECT_EQ(parser.text, "abcde");
    ASSERT_EQ(parser.pictures.size(), 3u);
    EXPECT_EQ(parser.pictures[0].type, RTFPictureType::Png);
    // Hex digits are read in either case and the line break among them is skipped: 89 50 4E 47 0d
    // gives five bytes.
    EXPECT_EQ(parser.pictures[0].data, "\x89PNG\x0D");
    EXPECT_EQ(parser.pictures[1].type, RTFPictureType::Jpeg);
    // \bin3 takes three raw bytes, the "}" among them, so the next brace is the one that closes
    // the picture group.
    EXPECT_EQ(parser.pictures[1].data, "\xFF\xD8}");
    // An odd number of digits: the last half byte is dropped.
    EXPECT_EQ(parser.pictures[2].type, RTFPictureType::MacPicture);
    EXPECT_EQ(parser.pictures[2].data, "\xAB");
}

TEST(RTFParserTest, PictureIsDeliveredAtItsPlaceInTheText) {
    struct Sink : RecordingParser {
        RTFStatus Picture(RTFPictureType, const uint8_t*, uint32_t) override {
            marked += "[P]";
            return kRTFOk;
        }
    } parser;
    ASSERT_EQ(parser.Run("before{\\pict\\pngblip 00}after"), kRTFOk);
    // The picture is delivered between the two runs of text, after "before" has been reported.
    EXPECT_EQ(parser.marked, "|before[P]after");
}

TEST(RTFParserTest, AnOutputStatusEndsTheReading) {
    RecordingParser parser;
    parser.textStatus = 7;
    // The first Text call returns 7, the parse stops at once with that status, and "def" is never
    // delivered.
    EXPECT_EQ(parser.Run("abc{\\b def}"), 7);
    EXPECT_EQ(parser.text, "abc");
}

TEST(RTFParserTest, DeepNestingUsesNoStackAndHasALimit) {
    const uint32_t depth = 100000;
    std::string rtf;
    // Even levels turn bold on and odd levels turn it off, so the innermost level, 99999, is not
    // bold.
    for (uint32_t i = 0; i < depth; ++i) rtf += i % 2 ? "{\\b0 " : "{\\b ";
    rtf += "deep";
    rtf.append(depth, '}');
    rtf += "out";
    RecordingParser parser;
    ASSERT_EQ(parser.Run(rtf), kRTFOk);
    EXPECT_EQ(parser.text, "deepout");
    // After 100000 closing braces "out" is back at the top level, where bold was never set.
    EXPECT_FALSE(parser.characters.back().bold);

    RecordingParser tooDeep;
    // One group more than kMaxGroupDepth fails with the out-of-memory status, while exactly
    // kMaxGroupDepth groups still leave room for text.
    EXPECT_EQ(tooDeep.Run(std::string(RTFParser::kMaxGroupDepth + 1, '{')), kRTFNoMemory);
    RecordingParser atLimit;
    EXPECT_EQ(atLimit.Run(std::string(RTFParser::kMaxGroupDepth, '{') + "x"), kRTFOk);
    EXPECT_EQ(atLimit.text, "x");
}

// \uN gives U+N (N + 65536 when negative) and skips \ucN fallback characters after it (1 unless
// set; a group keeps its own count); a fallback may be a plain byte, a \'hh escape or any other
// control word; braces end the skipping; two halves of a pair give one character.
TEST(RTFParserTest, UnicodeCharactersAndTheirFallbacks) {
    struct Case {
        const char* name;
        const char* rtf;
        std::string text;
    };
    const Case cases[] = {
        {"plain fallback", "caf\\u233?s", "caf<U+00E9>s"},
        {"hex fallback", "\\u8364\\'80 euro", "<U+20AC> euro"},
        {"delimiting space is no fallback", "\\u8220 \"q\\u8221 \"", "<U+201C>q<U+201D>"},
        {"negative value", "\\u-3913?x", "<U+F0B7>x"},
        {"no fallback", "\\uc0\\u233\\u232x", "<U+00E9><U+00E8>x"},
        {"two fallbacks", "\\uc2\\u233\\'65\\'b4x", "<U+00E9>x"},
        {"word as fallback", "\\u233\\emdash x", "<U+00E9>x"},
        {"count kept per group", "{\\uc2\\u233ab}\\u233cd", "<U+00E9><U+00E9>d"},
        {"brace ends the fallback", "\\uc3\\u233{x}", "<U+00E9>x"},
        {"line breaks are not counted", "\\u233\r\n?x", "<U+00E9>x"},
        {"surrogate pair", "\\u-10179?\\u-8704?!", "<U+1F600>!"},
        {"lone high half", "\\u-10179?x", "<U+FFFD>x"},
        {"lone low half", "\\u-8704?x", "<U+FFFD>x"},
        {"high half at the end", "x\\u-10179?", "x<U+FFFD>"},
        {"out of range", "\\u70000?x\\u-70000?y", "<U+FFFD>x<U+FFFD>y"},
        {"no parameter", "\\u x", "x"},
        {"ignored outside text", "{\\fonttbl\\u233?}x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingParser parser;
        EXPECT_EQ(parser.Run(c.rtf), kRTFOk);
        EXPECT_EQ(parser.text, c.text);
    }
    // In the title the character is kept in the reader's Mac Roman ("?" without one).
    RecordingParser info;
    ASSERT_EQ(info.Run("{\\info{\\title Caf\\u233?\\u8364?\\u20013?}}"), kRTFOk);
    // é maps to 0x8E and € to 0xDB, while U+4E2D has no Mac Roman form and becomes "?".
    EXPECT_EQ(info.strings[0], "Caf\x8E\xDB?");
}

// A footnote's text is reported between its start and end at its place; properties are reported
// again after each; a footnote inside one nests; a footnote where no text is kept is skipped.
TEST(RTFParserTest, FootnotesAreReportedAtTheirPlace) {
    struct Case {
        const char* name;
        const char* rtf;
        std::string marked;
        std::string notes;
    };
    // In the header the footnote, like the header's own text, is dropped. When a footnote is left
    // open, no end is reported, so neither the "]" nor a later report appears.
    const Case cases[] = {
        {"plain", "a{\\footnote note}b", "|a[|note]|b", "[note]"},
        {"marked ignorable", "a{\\*\\footnote note}b", "|a[|note]|b", "[note]"},
        {"styled inside", "{\\b a{\\footnote\\plain n}b}", "|a[|n]|b", "[n]"},
        {"nested", "a{\\footnote x{\\footnote y}z}b", "|a[|x[|y]|z]|b", "[x[y]z]"},
        {"in a header", "{\\header h{\\footnote n}}x", "|x", ""},
        {"left open", "a{\\footnote note", "|a[|note", "[note"},
        {"unicode inside", "{\\footnote \\u233?}", "|[|<U+00E9>]", "[<U+00E9>]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingParser parser;
        EXPECT_EQ(parser.Run(c.rtf), kRTFOk);
        EXPECT_EQ(parser.marked, c.marked);
        EXPECT_EQ(parser.notes, c.notes);
    }
}

}  // namespace

namespace {

// A source that hands out one byte per call and cannot show what lies ahead.
class ByteByByteStream : public RTFInputStream {
public:
    // The stream keeps its own copy of the bytes, so the caller's string need not outlive it.
    explicit ByteByByteStream(const std::string& bytes) : m_bytes(bytes) {}
    bool ReadByte(uint8_t* byte) override {
        if (m_position >= m_bytes.size()) return false;
        *byte = static_cast<uint8_t>(m_bytes[m_position++]);
        return true;
    }
    // The byte passed is ignored and the position simply steps back, so only the byte last read
    // can be returned; at the start nothing happens.
    void PutBack(uint8_t) override {
        if (m_position > 0) --m_position;
    }
    uint32_t Position() const override { return static_cast<uint32_t>(m_position); }

private:
    std::string m_bytes;
    size_t m_position = 0;
};

}  // namespace

// Picture data read in runs straight from memory gives what reading it byte by byte gives.
TEST(RTFParserTest, HexadecimalRunsReadLikeSingleBytes) {
    // Each case is parsed twice, once from memory and once a byte at a time, and status, stop
    // position, text and pictures must agree. A byte above 0x7F is a bad digit like any other
    // non-hex byte, and a \bin block in the middle of hex data is taken raw before the hex
    // resumes.
    const struct {
        const char* name;
        std::string rtf;
        RTFStatus status;
    } cases[] = {
        {"lines of digits", "{\\pict\\pngblip 89504e47\r\n0D0a1A\n0a\r\n}x", kRTFOk},
        {"half byte across a line break", "{\\pict 8\n9\r5}y", kRTFOk},
        {"half byte across a control word", "{\\pict 8\\picw4 9abc}z", kRTFOk},
        {"a group inside the data", "{\\pict ab{\\*\\x cd}ef}", kRTFOk},
        {"bad digit after a run", "{\\pict\\pngblip 0102zz}", kRTFBadHexDigit},
        {"space after a run", "{\\pict 0102 03}", kRTFBadHexDigit},
        {"high byte after a run", "{\\pict 0102\xE9}", kRTFBadHexDigit},
        {"binary after a run",
         "{\\pict 0102\\bin2 \x01\x02"
         "0304}",
         kRTFOk},
        {"end of input inside the data", "{\\pict 0102030", kRTFOk},
        {"two pictures", "{\\pict 01}{\\pict\\jpegblip ffd8ff}", kRTFOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingParser inMemory;
        const RTFStatus status = inMemory.Run(c.rtf);
        EXPECT_EQ(status, c.status);
        RecordingParser byteByByte;
        ByteByByteStream stream(c.rtf);
        EXPECT_EQ(byteByByte.Parse(stream), status);
        // Equal stop positions mean that reading in runs leaves the stream exactly where
        // single-byte reading would.
        EXPECT_EQ(byteByByte.StopPosition(), inMemory.StopPosition());
        EXPECT_EQ(byteByByte.text, inMemory.text);
        ASSERT_EQ(byteByByte.pictures.size(), inMemory.pictures.size());
        for (size_t i = 0; i < inMemory.pictures.size(); ++i) {
            EXPECT_EQ(byteByByte.pictures[i].type, inMemory.pictures[i].type);
            EXPECT_EQ(byteByByte.pictures[i].data, inMemory.pictures[i].data);
        }
    }
    RecordingParser parser;
    ASSERT_EQ(parser.Run(cases[0].rtf), kRTFOk);
    ASSERT_EQ(parser.pictures.size(), 1u);
    // Sixteen digits across line breaks, in mixed case, give eight bytes.
    EXPECT_EQ(parser.pictures[0].data, "\x89PNG\r\n\x1A\n");
}
