/** @file CLxHTMLImporterTest.cpp
 ** Tests of the HTML importer's walk: element tables, style flags, lists, links, text, charsets
 ** and malformed input. **/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CLxArray.h"
#include "CLxHTMLImporter.h"
#include "CMemBuffer.h"
#include "LxHtmlElements.h"

namespace {

const std::string kEmptyHeader =
    "\\vTITLE=\"\" AUTHOR=\"\" PUBLISHER=\"\" COPYRIGHT=\"\" EISBN=\"\"\\v";

// The walk's output for HTML bytes without a file (no anchor, no images), before clean-up.
std::string Raw(const std::string& html) {
    // A new importer per call keeps each case free of state left by earlier conversions.
    CLxHTMLImporter importer;
    CLxArray images;
    // Clears the raw OML before the walk so RawOml() returns only this document's output.
    importer.ResetRaw();
    // The two empty strings give the walk no file name and no folder, so no anchor is written for
    // the file and no image is collected.
    importer.ConvertHtml(reinterpret_cast<const uint8_t*>(html.data()),
                         static_cast<uint32_t>(html.size()), "", "", images);
    return importer.RawOml();
}

// The whole import of HTML bytes: status and OML.
std::string Import(const std::string& html, LxFileStatus* status = nullptr) {
    // The input is passed without a terminating NUL. Append's result is checked so a failed copy
    // shows up as a test failure rather than an empty import.
    CMemBuffer input;
    EXPECT_TRUE(input.Append(html.data(), static_cast<uint32_t>(html.size())));
    CMemBuffer output;
    CLxArray images;
    CLxHTMLImporter importer;
    // Unlike Raw, this runs the whole import, including the header line and the clean-up of the
    // walk's output.
    const LxFileStatus result = importer.ImportBuffer(input, "", output, images);
    if (status != nullptr) *status = result;
    return std::string(reinterpret_cast<const char*>(output.Data()), output.Size());
}

// One walk case. The name becomes the gtest case name, so it must be a valid identifier.
struct RawCase {
    const char* name;
    std::string html;
    std::string expected;  // the whole raw output
};

// One parameterised suite shared by the element, list, link, style and character-set
// instantiations below.
class HtmlWalk : public testing::TestWithParam<RawCase> {};

// Compares the whole raw output, so even one extra or missing newline fails the case.
TEST_P(HtmlWalk, WritesExpectedOml) { EXPECT_EQ(Raw(GetParam().html), GetParam().expected); }

// Headings h1 to h6 are written as \X0 to \X5 around bold text, and only h1 also gets a \p page
// break. big and font size 1 toggle \l. size 0 and small write no mark. A smaller font inside big
// closes \l and reopens it after. Nested bold elements (b and strong) write one pair of toggles.
INSTANTIATE_TEST_SUITE_P(
    Elements, HtmlWalk,
    testing::Values(
        RawCase{"Heading1", "<h1>Title</h1>", "\n\\p\\X0\\BTitle\\B\\X0\n\n"},
        RawCase{"Heading3", "<h3>T</h3>", "\n\n\\X2\\BT\\B\\X2\n\n"},
        RawCase{"Paragraph", "<p>a</p><p>b</p>", "\n\na\n\nb"},
        RawCase{"Rule", "<hr>", "\\w=\"100%\""}, RawCase{"Small", "<small>s</small>", "s"},
        RawCase{"Big", "<big>b</big>", "\\lb\\l"},
        RawCase{"FontMinusInsideBig", "<big>b<font size=\"-1\">n</font></big>", "\\lb\\ln\\l\\l"},
        RawCase{"FontOne", "<font size=\"1\">L</font>", "\\lL\\l"},
        RawCase{"FontZero", "<font size=\"0\">z</font>", "z"},
        RawCase{"Styles", "<b>b</b><i>i</i><u>u</u><strike>s</strike><em>e</em><strong>t</strong>",
                "\\Bb\\B\\ii\\i\\uu\\u\\os\\o\\ie\\i\\Bt\\B"},
        RawCase{"NestedBoldWritesOnce", "<b>a<strong>b</strong>c</b>", "\\Babc\\B"},
        RawCase{"SupSub", "x<sup>2</sup>y<sub>i</sub>", "\n\nx\\Sp2\\Spy\\Sbi\\Sb"},
        RawCase{"Centre", "<center>c</center>", "\n\n\\cc\n\\c"},
        RawCase{"AlignRight", "<p align=\"right\">r</p>", "\n\n\n\\rr\\r"},
        RawCase{"AlignLeftInsideCentre", "<center><p align=left>l</p></center>",
                "\n\n\\c\n\n\\cl\n\\c\n\\c"},
        RawCase{"Blockquote", "<blockquote>q</blockquote>", "\\tq\\t"},
        RawCase{"Definitions", "<dl><dt>t</dt><dd>d</dd></dl>", "\n\n\nt\n\\td\\t\n"},
        RawCase{"BreakAndDiv", "a<br>b<div>c</div>", "\n\na\nb\n\nc"},
        RawCase{"TableCells", "<table><tr><td>a</td><td>b</td></tr></table>", "\n\na\nb"}),
    [](const testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

// Unordered markers follow depth in a cycle of four: \a149, "- ", \a164, "o ", then \a149 again at
// depth five. Ordered items carry their parents' numbers, as in 1.2., and each item body sits
// between \t toggles.
INSTANTIATE_TEST_SUITE_P(
    Lists, HtmlWalk,
    testing::Values(
        RawCase{"Unordered", "<ul><li>a</li><li>b</li></ul>", "\n\n\\a149 \\ta\\t\n\\a149 \\tb\\t"},
        RawCase{"NestedUnordered", "<ul><li>a<ul><li>b</li></ul></li></ul>",
                "\n\n\\a149 \\ta\n\n- \\tb\\t\\t"},
        RawCase{"MarkersByDepth",
                "<ul><li>1<ul><li>2<ul><li>3<ul><li>4<ul><li>5</li></ul></li></ul></li></ul>"
                "</li></ul></li></ul>",
                "\n\n\\a149 \\t1\n\n- \\t2\n\n\\a164 \\t3\n\no \\t4\n\n\\a149 \\t5\\t\\t\\t\\t\\t"},
        RawCase{"Ordered", "<ol><li>a</li><li>b</li></ol>", "\n\n1. \\ta\\t\n2. \\tb\\t"},
        RawCase{"OrderedInsideOrdered",
                "<ol><li>a<ol><li>b</li><li>c</li></ol></li><li>d</li></ol>",
                "\n\n1. \\ta\n\n1.1. \\tb\\t\n1.2. \\tc\\t\\t\n2. \\td\\t"},
        RawCase{"UnorderedInsideOrdered", "<ol><li>a<ul><li>b</li></ul></li></ol>",
                "\n\n1. \\ta\n\n- \\tb\\t\\t"},
        RawCase{"ItemOutsideList", "<li>x</li>", "\no \\tx\\t"}),
    [](const testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

// Only targets inside this book become \q links. http, https, mailto, an empty href and a bare #
// write just the text. A link into another file uses its fragment, or, with no fragment, the
// percent-decoded last path component. A name and an identical id give one \Q anchor, and a double
// quote in an argument becomes \a034.
INSTANTIATE_TEST_SUITE_P(
    LinksAndAnchors, HtmlWalk,
    testing::Values(
        RawCase{"LocalLink", "<a href=\"#x\">t</a>", "\\q=\"#x\"t\\q"},
        RawCase{"HttpLinkWritesNoLink", "<a href=\"http://a.b/\">t</a>", "t"},
        RawCase{"OtherSchemesWriteNoLink",
                "<a href=\"https://a.b/\">s</a><a href=\"mailto:a@b\">m</a>", "sm"},
        RawCase{"IntoOtherFileWithTarget", "<a href=\"ch2.html#sec\">t</a>", "\\q=\"#sec\"t\\q"},
        RawCase{"OtherFileWithoutTarget", "<a href=\"ch2.html\">t</a>", "\\q=\"#ch2.html\"t\\q"},
        RawCase{"OtherFileInFolder", "<a href=\"../text/ch%202.html\">t</a>",
                "\\q=\"#ch 2.html\"t\\q"},
        RawCase{"EmptyHrefWritesNoLink", "<a href=\"\">t</a><a href=\"#\">u</a>", "tu"},
        RawCase{"LinkClosesAtItsOwnEnd", "<a href=\"#x\"><b>b</b> c</a> d",
                "\\q=\"#x\"\\Bb\\B c\\q d"},
        RawCase{"NamedAnchor", "<a name=\"n\">t</a>", "\\Q=\"n\"t"},
        RawCase{"IdAnchor", "<h2 id=\"s\">T</h2>", "\n\\p\\X1\\Q=\"s\"\\BT\\B\\X1\n\n"},
        RawCase{"NameAndSameIdOnce", "<a name=\"n\" id=\"n\">t</a>", "\\Q=\"n\"t"},
        RawCase{"QuoteInArgument", "<a name='a\"b'>t</a>", "\\Q=\"a\\a034b\"t"}),
    [](const testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

// A style or title element writes the head comment \v...\v, with TITLE= only when a title is
// present. Classes come from style rules and are overridden by inline style. In text a backslash
// is doubled. Characters with a Windows-1252 code become \a plus that code in decimal, other
// characters in the Basic Multilingual Plane become \U plus hex, and characters beyond it become
// ?. Inside pre, leading spaces and the second and later spaces of a run become \a032. A ¶ or #
// link inside a heading is dropped but its id anchor stays.
INSTANTIATE_TEST_SUITE_P(
    StylesAndText, HtmlWalk,
    testing::Values(
        RawCase{"ClassFromStyleElement",
                "<style>.it { font-style: italic }</style><p class=\"it\">x</p>",
                "\\v\n\\v\n\n\\ix\\i"},
        RawCase{"ElementAndClassSelector",
                "<style>p.c { text-align: center }</style><p class=\"c\">x</p>",
                "\\v\n\\v\n\n\n\\cx\\c"},
        RawCase{
            "SeveralClasses",
            "<style>.a{font-weight:bold}.b{font-style:italic}</style><span class=\"a b\">x</span>",
            "\\v\n\\v\\B\\ix\\B\\i"},
        RawCase{"InlineStyle",
                "<span style=\"font-weight: bold; font-variant: small-caps\">x</span>",
                "\\B\\kx\\B\\k"},
        RawCase{
            "InlineOverridesClass",
            "<style>.b{font-weight:bold}</style><span class=\"b\" style=\"font-weight:normal\">x"
            "</span>",
            "\\v\n\\vx"},
        RawCase{"PageClass", "<div class=\"page\">x</div>", "\n\n\\px"},
        RawCase{"PageBreakBefore", "<p style=\"page-break-before: always\">x</p>", "\n\n\\px"},
        RawCase{"PageClassOnHeadingOneBreaksOnce", "<h1 class=\"page\">x</h1>",
                "\n\\p\\X0\\Bx\\B\\X0\n\n"},
        RawCase{"TitleGoesIntoTheHeadComment",
                "<html><head><title>A \"B\" \\</title></head><body>x</body></html>",
                "\\v\nTITLE=\"A \\a034B\\a034 \\a092\"\\vx"},
        RawCase{"ScriptAndStyleNotWritten",
                "<p>a<script>var x = 1;</script><style>p{}</style>b</p>", "\n\nab"},
        RawCase{"Escapes", "<p>a\\b \"q\" caf&eacute; &euro; &#x4E00; &#x1F600;</p>",
                "\n\na\\\\b \"q\" caf\\a233 \\a128 \\U4E00 ?"},
        RawCase{"WideSpacesArePlainSpaces", "a&ensp;b&emsp;c&thinsp;d&nbsp;e",
                "\n\na b c d\\a160e"},
        RawCase{"SourceLineBreaksAreSpaces", "<p>a\nb\tc</p>", "\n\na b c"},
        RawCase{"PreKeepsLineBreaks", "<pre>a\r\nb\nc</pre>", "\n\na\nb\nc\n\n"},
        RawCase{"PreKeepsIndentsAndSpaceRuns", "<pre>  a\n   b  c\tx</pre>",
                "\n\n\\a032\\a032a\n\\a032\\a032\\a032b \\a032c x\n\n"},
        RawCase{"AdjacentPreBlocksStayApart", "<pre>a</pre><pre>b</pre>", "\n\na\n\n\n\nb\n\n"},
        RawCase{"PermalinkMarkersLeaveHeadings",
                "<h3>A<a href=\"#a\">&para;</a></h3><h3>B<a href=\"#b\" id=\"b\">#</a></h3>"
                "<p><a href=\"#a\">#</a></p>",
                "\n\n\\X2\\BA\\B\\X2\n\n\n\n\\X2\\BB\\Q=\"b\"\\B\\X2\n\n\n\n\\q=\"#a\"#\\q"}),
    [](const testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

// The document's own declaration decides how its bytes are read.
INSTANTIATE_TEST_SUITE_P(
    CharacterSets, HtmlWalk,
    testing::Values(
        RawCase{"Utf8Meta", "<meta charset=\"utf-8\"><p>\xC3\xA9\xE2\x80\x94</p>",
                "\\v\n\\v\n\n\\a233\\a151"},
        RawCase{"Latin1HttpEquiv",
                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
                "<p>\xE9\xFF</p>",
                "\\v\n\\v\n\n\\a233\\a255"},
        RawCase{"Latin1WithWindowsBytes",
                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                "<p>\x93q\x94</p>",
                "\\v\n\\v\n\n\\a147q\\a148"},
        RawCase{"Windows1252Meta", "<meta charset=\"windows-1252\"><p>\x80\x97\xE9</p>",
                "\\v\n\\v\n\n\\a128\\a151\\a233"},
        RawCase{"UndeclaredLatin1", "<p>caf\xE9</p>", "\n\ncaf\\a233"},
        RawCase{"UndeclaredUtf8", "<p>caf\xC3\xA9 \xE2\x80\x94 \xC2\xB6</p>",
                "\n\ncaf\\a233 \\a151 \\a182"},
        RawCase{"UndeclaredWindows1252",
                "<p>\x93"
                "caf\xE9\x94</p>",
                "\n\n\\a147caf\\a233\\a148"},
        RawCase{"ByteOrderMarkUtf8", "\xEF\xBB\xBF<p>\xC3\xA9</p>", "\n\n\\a233"}),
    [](const testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

// The start and end tables are indexed by LxHtmlTag values, so a reordered table would misname
// elements in both directions.
TEST(HtmlElementTable, IndicesNameTheirEntries) {
    const std::vector<std::pair<LxHtmlTag, const char*>> named = {
        {LxHtmlTag::Html, "HTML"},
        {LxHtmlTag::Head, "HEAD"},
        {LxHtmlTag::Body, "BODY"},
        {LxHtmlTag::Title, "TITLE"},
        {LxHtmlTag::Ol, "OL"},
        {LxHtmlTag::Ul, "UL"},
        {LxHtmlTag::Li, "LI"},
        {LxHtmlTag::Font, "FONT"},
        {LxHtmlTag::Img, "IMG"},
        {LxHtmlTag::A, "A"},
        {LxHtmlTag::Meta, "META"},
        {LxHtmlTag::Style, "STYLE"},
        {LxHtmlTag::Script, "SCRIPT"},
        {LxHtmlTag::Pre, "PRE"},
        {LxHtmlTag::Plaintext, "PLAINTEXT"},
    };
    for (const auto& [tag, name] : named) {
        // The enum is cast to an index because the tables are plain arrays.
        EXPECT_STREQ(kLxHtmlStartTable[static_cast<int32_t>(tag)].name, name);
        EXPECT_STREQ(kLxHtmlEndTable[static_cast<int32_t>(tag)].name, name);
    }
    // Every entry must round-trip: looking up its own name gives back its index.
    for (uint32_t i = 0; i < kLxHtmlElementCount; ++i) {
        EXPECT_STREQ(kLxHtmlStartTable[i].name, kLxHtmlEndTable[i].name);
        EXPECT_EQ(LxFindHtmlElement(kLxHtmlStartTable[i].name), static_cast<LxHtmlTag>(i));
    }
    // The lookup ignores letter case.
    EXPECT_EQ(LxFindHtmlElement("blockQuote"), static_cast<LxHtmlTag>(24));
    EXPECT_EQ(LxFindHtmlElement("span"), LxHtmlTag::Unknown);
    // The whole name must match. A name that merely begins with a known element is Unknown, and so
    // is an empty name.
    EXPECT_EQ(LxFindHtmlElement("blockquoteblockquote"), LxHtmlTag::Unknown);
    EXPECT_EQ(LxFindHtmlElement(""), LxHtmlTag::Unknown);
}

// Clean-up collapses runs of spaces to one and three or more newlines to two, which also removes
// the source newlines between elements.
TEST(HtmlImport, HeaderLineThenCleanedBody) {
    // The status starts at -1, so the test fails if ImportBuffer does not report success.
    LxFileStatus status = -1;
    const std::string oml = Import("<h1>Title</h1>\n\n<p>one   two</p>\n\n\n<p>three</p>", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(oml, kEmptyHeader + "\n\\p\\X0\\BTitle\\B\\X0\n\none two\n\nthree");
}

// HeaderLine trims each value and collapses inner whitespace, including CR LF, to one space. It
// writes quotes as \a034, backslashes as \a092, and UTF-8 é as \a233.
TEST(HtmlImport, HeaderValuesAreEscapedAndNormalised) {
    EXPECT_EQ(CLxHTMLImporter::HeaderLine(" A \"B\"\r\n  C ", "\xC3\xA9mile", "P\\Q", "", "978"),
              "\\vTITLE=\"A \\a034B\\a034 C\" AUTHOR=\"\\a233mile\" PUBLISHER=\"P\\a092Q\" "
              "COPYRIGHT=\"\" EISBN=\"978\"\\v");
}

// convert() is the generic interface. Its buffer ends with a NUL, and that NUL must not appear in
// the OML.
TEST(HtmlImport, ConvertInterfaceTakesTheTerminatingNul) {
    CLxHTMLImporter importer;
    CMemBuffer input;
    // sizeof counts the array's terminating NUL, so the buffer is nine bytes.
    const char html[] = "<p>x</p>";  // with its NUL, as import() passes it
    ASSERT_TRUE(input.Append(html, sizeof html));
    const std::unique_ptr<CMemBuffer> output = importer.convert(input);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(output->Data()), output->Size()),
              kEmptyHeader + "\n\nx");
    // No img element was given, so no image is collected.
    EXPECT_EQ(importer.Images().Count(), 0u);
}

// One malformed-input case, checked for success, the header prefix, surviving text and balanced
// toggles.
struct BadCase {
    const char* name;
    std::string html;
    // When survives is empty, the case only checks that the import succeeds and stays well formed.
    std::string survives;  // text that must still be in the output ("" when nothing need be)
};

class HtmlBadInput : public testing::TestWithParam<BadCase> {};

// libxml2 recovers from anything; the walk must handle whatever tree it builds.
TEST_P(HtmlBadInput, ImportsWithoutHarm) {
    // The status starts at -1 so an unset status cannot pass as success.
    LxFileStatus status = -1;
    const std::string oml = Import(GetParam().html, &status);
    EXPECT_EQ(status, 0);
    // The output is printed on failure to show what the walk made of the input.
    EXPECT_EQ(oml.compare(0, kEmptyHeader.size(), kEmptyHeader), 0) << oml;
    // Cases that expect nothing to survive skip the text check.
    if (!GetParam().survives.empty()) {
        EXPECT_NE(oml.find(GetParam().survives), std::string::npos) << oml;
    }
    // Every style toggle that was opened is closed again.
    for (const std::string tag : {"\\B", "\\i", "\\u", "\\l"}) {
        // Counts each two-character toggle in turn.
        size_t count = 0;
        // Searching on from pos + 2 steps past the toggle just found, so every occurrence is
        // counted once.
        for (size_t pos = oml.find(tag); pos != std::string::npos; pos = oml.find(tag, pos + 2)) {
            ++count;
        }
        // Only parity is checked: an odd count means a toggle was opened and never closed, or
        // closed twice.
        EXPECT_EQ(count % 2, 0u) << tag << " in " << oml;
    }
}

// Builds 20000 pseudo-random bytes from a fixed seed, so every run sees the same input.
std::string BinaryGarbage() {
    std::string s;
    uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, giving a linear congruential sequence.
        x = x * 1103515245u + 12345u;
        // Only the top byte of each state is used, since the low bits of such a sequence repeat
        // with short periods.
        s += static_cast<char>(x >> 24);
    }
    return s;
}

// libxml2's recovery decides the expected survivors. In ListItemsNeverClosed, each new li closes
// the open one, so d ends up as item 2.2. A style element that never closes its CSS block still
// applies the class.
INSTANTIATE_TEST_SUITE_P(
    Malformed, HtmlBadInput,
    testing::Values(
        BadCase{"Empty", "", ""}, BadCase{"OnlySpaces", " \n\t ", ""},
        BadCase{"UnclosedElements", "<b><i><u>text", "text"},
        BadCase{"StrayEndTags", "</p></b></li></ol>text</a></html>", "text"},
        BadCase{"OverlappingElements", "<b>one<i>two</b>three</i>", "three"},
        BadCase{"UnterminatedAttribute", "<p class=\"x>text</p><p>after</p>", ""},
        BadCase{"AttributeWithoutValue", "<p align>text</p><font size>x</font>", "text"},
        BadCase{"LoneAngleBrackets", "a < b > c <", "a"},
        BadCase{"UnclosedComment", "before<!-- never closed", "before"},
        BadCase{"UnclosedScript", "<p>x</p><script>if (a < b) {", "x"},
        BadCase{"StyleThatNeverCloses", "<style>.a { font-style: italic", ""},
        BadCase{"CssBlockThatNeverCloses", "<style>.a { font-style: italic</style><p class=a>t</p>",
                "\\it\\i"},
        BadCase{"NulBytesInside", std::string("a\0b<p>c\0</p>", 11), "c"},
        BadCase{"InvalidUtf8", "<meta charset=utf-8><p>\xC3\x28 \xFF\xFE ok</p>", "ok"},
        BadCase{"BadCharacterReferences", "<p>&#0; &#xFFFFFFFF; &#99999999999; &bogus; ok</p>",
                "ok"},
        BadCase{"NestedLinks", "<a href=\"#a\">x<a href=\"#b\">y</a>z</a>", "y"},
        BadCase{"ListItemsNeverClosed", "<ol><li>a<li>b<ol><li>c<li>d</ol>", "2.2. \\td"},
        BadCase{"TableInsideParagraph", "<p>a<table><tr><td>b</p></td></table>c", "c"},
        BadCase{"Frameset", "<frameset><frame src=\"a.html\"></frameset>", ""},
        BadCase{"TitleInBody", "<body><p>x<title>t</title>y</p></body>", "y"},
        BadCase{"HugeAttribute", "<p class=\"" + std::string(100000, 'x') + "\">t</p>", "t"},
        BadCase{"ImageWithoutFolder", "<img src=\"a.png\"><img src=\"\"><img>", ""},
        BadCase{"BinaryGarbage", BinaryGarbage(), ""}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// `levels` repetitions of `open`, then text, then the closing tags when given, then more text.
std::string Nested(int levels, const std::string& open, const std::string& close) {
    // The html and body wrapper adds two levels to every nest.
    std::string s = "<html><body>";
    for (int i = 0; i < levels; ++i) s += open;
    s += "deep";
    // An empty close string leaves every opened element unclosed.
    for (int i = 0; i < levels && !close.empty(); ++i) s += close;
    // The trailing paragraph shows whether text after the nest is still read.
    return s + "<p>after</p></body></html>";
}

// The parser is stopped at elements nested more than 256 deep. Up to there everything is read;
// past it the import fails rather than give an OML file that silently lacks the document's end.
TEST(HTMLImporterTest, NestingPastTheParserLimitFailsInsteadOfLosingText) {
    // Only kTooDeep is used as a failing outcome, so CutShortTooDeep is expected true for every
    // failure.
    enum Outcome { kComplete, kTooDeep };
    struct Case {
        const char* name;
        std::string html;
        Outcome outcome;
    };
    // 200 divs plus html and body stay under the limit. 80 groups of three styles give 242 levels.
    // 300 divs, and the unclosed cases, go past it.
    const Case cases[] = {
        {"divs within the limit", Nested(200, "<div>", "</div>"), kComplete},
        {"styles within the limit", Nested(80, "<b><i><u>", "</u></i></b>"), kComplete},
        {"divs past the limit", Nested(300, "<div>", "</div>"), kTooDeep},
        {"deep styles never closed", Nested(20000, "<div><b>", ""), kTooDeep},
        {"list items never closed", Nested(5000, "<li><ul>", ""), kTooDeep},
        // libxml2 would stop at one text of over 10 MB too; that limit is lifted.
        {"a paragraph of 11 MB", "<p>deep " + std::string(11 * 1024 * 1024, 'x') + "</p><p>after",
         kComplete},
    };
    // Each case gets a fresh buffer, output and importer.
    for (const Case& c : cases) {
        CMemBuffer input;
        ASSERT_TRUE(input.Append(c.html.data(), static_cast<uint32_t>(c.html.size())));
        CMemBuffer output;
        CLxArray images;
        CLxHTMLImporter importer;
        // The file name passed here is what CutShortFile must report on failure.
        const LxFileStatus status = importer.ImportBuffer(input, "deep.html", output, images);
        const std::string oml(reinterpret_cast<const char*>(output.Data()), output.Size());
        if (c.outcome == kComplete) {
            EXPECT_EQ(status, 0) << c.name;
            EXPECT_NE(oml.find("deep"), std::string::npos) << c.name;
            EXPECT_NE(oml.find("after"), std::string::npos) << c.name;
            // A complete import leaves no record of a cut-short file.
            EXPECT_TRUE(importer.CutShortFile().empty()) << c.name;
        } else {
            // A failed import must write nothing, so a partial document is never kept.
            EXPECT_EQ(status, kLxHtmlCutShort) << c.name;
            EXPECT_EQ(output.Size(), 0u) << c.name;
            EXPECT_EQ(importer.CutShortFile(), "deep.html") << c.name;
            EXPECT_EQ(importer.CutShortTooDeep(), c.outcome == kTooDeep) << c.name;
            // The reported line must be a real line number, which starts at 1.
            EXPECT_GE(importer.CutShortLine(), 1) << c.name;
        }
    }
    // The importer is used again for the next file: nothing of the failure stays behind.
    CLxHTMLImporter importer;
    // The deep document is imported first so that its failure state could leak into the next call.
    CMemBuffer deep;
    const std::string html = Nested(300, "<div>", "</div>");
    deep.Append(html.data(), static_cast<uint32_t>(html.size()));
    CMemBuffer output;
    CLxArray images;
    // The same output buffer and image array are reused for the second import.
    ASSERT_EQ(importer.ImportBuffer(deep, "a.html", output, images), kLxHtmlCutShort);
    CMemBuffer plain;
    // 11 is the length of the text without a NUL.
    plain.Append("<p>fine</p>", 11);
    // Success on the same importer shows the failure did not stop later files.
    EXPECT_EQ(importer.ImportBuffer(plain, "b.html", output, images), 0);
    // The cut-short record from a.html must be cleared by the next import.
    EXPECT_TRUE(importer.CutShortFile().empty());
}

}  // namespace
