/** @file RichTextRtfPasteTest.cpp
 ** RTF pasted into a rich text through RTFPutter: characters in the Mac Roman and Windows-1252
 ** sets and through \uN, character runs, paragraph formats, the selection afterwards and a
 ** reader failure. **/
#include <gtest/gtest.h>

#include <string>

#include "RTFPutter.h"
#include "RichTextTestSupport.h"

namespace {

// Uses the string's size instead of strlen, so raw bytes such as 0xA5 pass through unchanged.
CMemBuffer Bytes(const std::string& text) {
    CMemBuffer buffer;
    buffer.Append(text.data(), uint32_t(text.size()));
    return buffer;
}

using RtfPasteTest = RichTextTest;

TEST_F(RtfPasteTest, CharactersArriveAsUtf16) {
    struct Case {
        const char* name;
        std::string rtf;
        std::u16string text;
    };
    const Case cases[] = {
        {"no character set declared: Mac Roman, 0x8E is e acute", "{\\rtf1 caf\\'8e}",
         u"caf\u00E9"},
        {"a raw Mac Roman byte", "{\\rtf1 \xA5}", u"\u2022"},
        {"Windows-1252 declared: 0xE9 is e acute", "{\\rtf1\\ansi caf\\'e9}", u"caf\u00E9"},
        {"Windows-1252 quotes", "{\\rtf1\\ansi \\'93q\\'94}", u"\u201Cq\u201D"},
        {"a Windows-1252 character Mac Roman lacks becomes a question mark", "{\\rtf1\\ansi \\'bd}",
         u"?"},
        {"\\uN with its fallback skipped", "{\\rtf1 \\u8364?x}", u"\u20ACx"},
        {"a negative \\uN", "{\\rtf1 \\u-4064?}", u"\uF020"},
        {"\\uc2 skips two fallback characters", "{\\rtf1\\uc2 \\u8364xyz}", u"\u20ACz"},
        {"a pair of halves is one character above U+FFFF", "{\\rtf1 \\u-10179?\\u-8704?}",
         u"\U0001F600"},
        {"\\par ends a paragraph with U+000D", "{\\rtf1 a\\par b}", u"a\rb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        // Each case pastes into an empty component, so the whole text is the converted paste.
        ASSERT_EQ(text.PasteRtf(Bytes(c.rtf)), kLxOk);
        EXPECT_EQ(TextOf(text), c.text);
        EXPECT_CONSISTENT(text);
    }
}

TEST_F(RtfPasteTest, CharacterPropertiesBecomeRuns) {
    CLxRichText& text = Make();
    // The bold group starts a run at 1, and the text after the group returns to plain bits at 2.
    ASSERT_EQ(text.PasteRtf(Bytes("{\\rtf1 A{\\b B}C}")), kLxOk);
    EXPECT_EQ(TextOf(text), u"ABC");
    // Three runs: plain, bold, plain.
    EXPECT_EQ(RunBits(text),
              (std::vector<std::pair<int32_t, uint32_t>>{{0, 0}, {1, kLxStyleBold}, {2, 0}}));

    struct Case {
        const char* name;
        std::string rtf;
        uint32_t styleBits;
        int32_t pointSize;
        uint32_t caseBits;
    };
    // \fs counts half-points, so \fs48 is 24 points; pasted text without \fs is expected at 12.
    const Case cases[] = {
        {"bold", "{\\rtf1 {\\b x}}", kLxStyleBold, 12, 0},
        {"italic", "{\\rtf1 {\\i x}}", kLxStyleItalic, 12, 0},
        {"underline", "{\\rtf1 {\\ul x}}", kLxStyleUnderline, 12, 0},
        {"strikethrough", "{\\rtf1 {\\strike x}}", kLxStyleStrike, 12, 0},
        {"double strikethrough", "{\\rtf1 {\\striked1 x}}", kLxStyleStrike, 12, 0},
        {"bold italic at 24 points", "{\\rtf1 {\\b\\i\\fs48 x}}", kLxStyleBold | kLxStyleItalic, 24,
         0},
        {"small capitals", "{\\rtf1 {\\scaps x}}", 0, 12, kLxCaseSmall},
        {"all capitals", "{\\rtf1 {\\caps x}}", 0, 12, kLxCaseAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& one = Make();
        ASSERT_EQ(one.PasteRtf(Bytes(c.rtf)), kLxOk);
        ASSERT_EQ(TextOf(one), u"x");
        EXPECT_EQ(one.StyleAt(0).styleBits, c.styleBits);
        EXPECT_EQ(one.StyleAt(0).pointSize, c.pointSize);
        EXPECT_EQ(one.StyleAt(0).caseBits, c.caseBits);
    }
}

TEST_F(RtfPasteTest, ColoursComeFromTheColourTable) {
    CLxRichText& text = Make();
    // The colour table's first entry is empty, so \cf1 names the first explicit colour, 200, 10,
    // 30. The "a" outside the group keeps red 0.
    ASSERT_EQ(text.PasteRtf(Bytes("{\\rtf1{\\colortbl;\\red200\\green10\\blue30;}a{\\cf1 b}}")),
              kLxOk);
    ASSERT_EQ(TextOf(text), u"ab");
    EXPECT_EQ(text.StyleAt(0).red, 0);
    EXPECT_EQ(text.StyleAt(1).red, 200);
    EXPECT_EQ(text.StyleAt(1).green, 10);
    EXPECT_EQ(text.StyleAt(1).blue, 30);
}

TEST_F(RtfPasteTest, ParagraphPropertiesFormatTheirParagraphs) {
    CLxRichText& text = Make();
    // Each \pard resets paragraph properties before the next paragraph sets its own. The
    // paragraphs start at 0, 4 and 8, so 5 lies in "two" and 10 in "three".
    ASSERT_EQ(text.PasteRtf(Bytes("{\\rtf1 \\pard\\qc one\\par\\pard\\qr\\li400\\ri200\\fi-100 two"
                                  "\\par\\pard\\qj three}")),
              kLxOk);
    ASSERT_EQ(TextOf(text), u"one\rtwo\rthree");
    EXPECT_EQ(text.ParaFormatAt(0).justification, 1);
    const LxParaFormat& second = text.ParaFormatAt(5);
    EXPECT_EQ(second.justification, 2);
    // Twips to points.
    EXPECT_EQ(second.leftIndent, 20);
    EXPECT_EQ(second.rightIndent, 10);
    EXPECT_EQ(second.firstIndent, -5);
    // Full justification is not kept: left.
    EXPECT_EQ(text.ParaFormatAt(10).justification, 0);
    EXPECT_CONSISTENT(text);
}

TEST_F(RtfPasteTest, ThePasteReplacesTheSelectionAsOneEdit) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"xxSELyy"), kLxOk);
    text.SetSelection(2, 5);
    const uint32_t before = text.EditCount();
    // The five units "abc\rd" replace "SEL" at [2, 5), leaving the caret at 2 + 5 = 7, the first
    // "y". The "b" at 3 is bold, and the "y" at 7 keeps plain bits.
    ASSERT_EQ(text.PasteRtf(Bytes("{\\rtf1 a{\\b b}c\\par\\qc d}")), kLxOk);
    EXPECT_EQ(TextOf(text), u"xxabc\rdyy");
    // The whole paste, text and formats together, counts as a single edit.
    EXPECT_EQ(text.EditCount(), before + 1);
    int32_t start = -1;
    int32_t end = -1;
    text.GetSelection(&start, &end);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(text.StyleAt(3).styleBits, kLxStyleBold);
    EXPECT_EQ(text.StyleAt(7).styleBits, 0u);
    EXPECT_CONSISTENT(text);
}

TEST_F(RtfPasteTest, AReaderFailureChangesNothing) {
    struct Case {
        const char* name;
        std::string rtf;
        LxStatus status;
    };
    const Case cases[] = {
        {"a closing brace with no group open", "{\\rtf1 abc}}", 990},
        {"end of input inside a control word", "{\\rtf1 abc\\", 993},
        {"a control word of 30 letters", "{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcd x}", 994},
    };
    // Each malformed input fails with the reader's own status, and the text, edit count and
    // selection stay as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, u"keep"), kLxOk);
        text.SetSelection(1, 3);
        const uint32_t before = text.EditCount();
        EXPECT_EQ(text.PasteRtf(Bytes(c.rtf)), c.status);
        EXPECT_EQ(TextOf(text), u"keep");
        EXPECT_EQ(text.EditCount(), before);
        int32_t start = -1;
        int32_t end = -1;
        text.GetSelection(&start, &end);
        EXPECT_EQ(start, 1);
        EXPECT_EQ(end, 3);
    }
    CLxRichText& locked = Make();
    // With the read-only option set, the paste is refused with kLxRtReadOnly and nothing is
    // inserted.
    locked.SetOption(kLxRtOptReadOnly, 1);
    EXPECT_EQ(locked.PasteRtf(Bytes("{\\rtf1 a}")), kLxRtReadOnly);
    EXPECT_EQ(locked.TextLength(), 0);
}

TEST_F(RtfPasteTest, ThePutterStartsWithTenPointRunsAtZero) {
    // A fresh putter already holds one 10-point character run at 0 and one paragraph run before it
    // reads any input.
    RTFPutter putter;
    ASSERT_EQ(putter.CharRuns().size(), 1u);
    EXPECT_EQ(putter.CharRuns()[0].start, 0);
    EXPECT_EQ(putter.CharRuns()[0].format.pointSize, 10);
    ASSERT_EQ(putter.ParaRuns().size(), 1u);
    // Collect returns 0 on success, and "abcd" gives a collected length of 4 units.
    ASSERT_EQ(putter.Collect(Bytes("{\\rtf1 ab{\\b cd}}")), 0);
    EXPECT_EQ(putter.CollectedLength(), 4);
    // Each change of properties appends a record at the text length; earlier ones end there.
    const auto& runs = putter.CharRuns();
    // At least three records exist. The last covers [2, 4) with bold bits, and the one before it
    // ends at 2, where the bold record starts.
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs.back().start, 2);
    EXPECT_EQ(runs.back().end, 4);
    EXPECT_EQ(runs.back().format.styleBits, kLxStyleBold);
    EXPECT_EQ(runs[runs.size() - 2].end, 2);
}

}  // namespace
