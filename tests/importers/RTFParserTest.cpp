/** @file RTFParserTest.cpp
 ** Tests of the RTF reader: the control-word table, groups, destinations and character sets. **/
#include <gtest/gtest.h>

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
    struct PictureSeen {
        RTFPictureType type;
        std::string data;
    };

    RTFStatus Run(const std::string& rtf) {
        RTFMemBufferInputStream stream(reinterpret_cast<const uint8_t*>(rtf.data()),
                                       static_cast<uint32_t>(rtf.size()));
        return Parse(stream);
    }

    std::string text;
    // The text with "|" where the properties were reported.
    std::string marked;
    std::vector<RTFCharProperties> characters;
    std::vector<RTFParaProperties> paragraphs;
    std::vector<PictureSeen> pictures;
    std::map<uint32_t, std::string> strings;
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
        text.append(reinterpret_cast<const char*>(bytes), count);
        marked.append(reinterpret_cast<const char*>(bytes), count);
        return textStatus;
    }
    RTFStatus Picture(RTFPictureType type, const uint8_t* data, uint32_t length) override {
        pictures.push_back({type, std::string(reinterpret_cast<const char*>(data), length)});
        return kRTFOk;
    }
    RTFStatus InfoString(uint32_t number, const uint8_t* text, uint32_t length) override {
        strings[number] = std::string(reinterpret_cast<const char*>(text), length);
        return kRTFOk;
    }
};

TEST(RTFControlWordsTest, TableHoldsEachNameOnceWithTheKindsCounted) {
    std::set<std::string> names;
    std::map<RTFWordKind, int> kinds;
    for (const RTFControlWord& word : kRTFControlWords) {
        ASSERT_NE(word.name, nullptr);
        EXPECT_TRUE(names.insert(word.name).second) << word.name;
        EXPECT_EQ(RTFFindControlWord(word.name), &word) << word.name;
        ++kinds[word.kind];
    }
    EXPECT_EQ(names.size(), 174u);
    const std::map<RTFWordKind, int> expected = {
        {RTFWordKind::Character, 22},       {RTFWordKind::Destination, 42},
        {RTFWordKind::Property, 68},        {RTFWordKind::DocumentProperty, 12},
        {RTFWordKind::PictureProperty, 14}, {RTFWordKind::CharacterSet, 5},
        {RTFWordKind::FontFamily, 4},       {RTFWordKind::FontCharset, 1},
        {RTFWordKind::ColorComponent, 3},   {RTFWordKind::Special, 3}};
    EXPECT_EQ(kinds, expected);
}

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
        {"{\\*\\footnote note}{\\footnote note}x", "x"},
        {"{\\*\\b kept}", "kept"},  // \* before a known word is harmless
        {"{\\fonttbl{\\f0\\froman Times;}}{\\stylesheet{\\s1 Normal;}}body", "body"},
        {"{\\header h}{\\footer f}{\\comment c}x", "x"},
        {"a{\\bin3 {{{}b", "ab"},  // binary bytes are not syntax
        {"a{\\bin-5 }b", "ab"},
        {"\\fs99999999999999999999 x", "x"},  // a parameter of any length
    };
    for (const Case& c : cases) {
        RecordingParser parser;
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
    EXPECT_EQ(p.tabs[0].kind, 1);
    EXPECT_EQ(p.tabs[1].kind, 0);

    RecordingParser reset;
    ASSERT_EQ(reset.Run("\\qc\\li100 a\\pard b\\dn4 c\\nosupersub\\super d"), kRTFOk);
    ASSERT_EQ(reset.paragraphs.size(), 4u);
    EXPECT_EQ(reset.paragraphs[1].justification, RTFJustification::Left);
    EXPECT_EQ(reset.paragraphs[1].leftIndent, 0);
    EXPECT_EQ(reset.characters[2].verticalShift, -4);
    EXPECT_EQ(reset.characters[3].superSub, RTFSuperSub::Superscript);
}

TEST(RTFParserTest, AnsiDocumentsAreConvertedToMacRoman) {
    struct Case {
        const char* rtf;
        std::string text;
    };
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
    EXPECT_EQ(parser.text, "abcde");
    ASSERT_EQ(parser.pictures.size(), 3u);
    EXPECT_EQ(parser.pictures[0].type, RTFPictureType::Png);
    EXPECT_EQ(parser.pictures[0].data, "\x89PNG\x0D");
    EXPECT_EQ(parser.pictures[1].type, RTFPictureType::Jpeg);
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
    EXPECT_EQ(parser.marked, "|before[P]after");
}

TEST(RTFParserTest, AnOutputStatusEndsTheReading) {
    RecordingParser parser;
    parser.textStatus = 7;
    EXPECT_EQ(parser.Run("abc{\\b def}"), 7);
    EXPECT_EQ(parser.text, "abc");
}

TEST(RTFParserTest, DeepNestingUsesNoStackAndHasALimit) {
    const uint32_t depth = 100000;
    std::string rtf;
    for (uint32_t i = 0; i < depth; ++i) rtf += i % 2 ? "{\\b0 " : "{\\b ";
    rtf += "deep";
    rtf.append(depth, '}');
    rtf += "out";
    RecordingParser parser;
    ASSERT_EQ(parser.Run(rtf), kRTFOk);
    EXPECT_EQ(parser.text, "deepout");
    EXPECT_FALSE(parser.characters.back().bold);

    RecordingParser tooDeep;
    EXPECT_EQ(tooDeep.Run(std::string(RTFParser::kMaxGroupDepth + 1, '{')), kRTFNoMemory);
    RecordingParser atLimit;
    EXPECT_EQ(atLimit.Run(std::string(RTFParser::kMaxGroupDepth, '{') + "x"), kRTFOk);
    EXPECT_EQ(atLimit.text, "x");
}

}  // namespace
