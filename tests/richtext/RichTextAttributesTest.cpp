/** @file RichTextAttributesTest.cpp
 ** Attributes by four-character code: every status, the plain attribute, relative indents,
 ** fonts, colours and the selection attribute. **/
#include <gtest/gtest.h>

#include "CLxColor.h"
#include "LxFontNames.h"
#include "RichTextTestSupport.h"

namespace {

using RichTextAttributesTest = RichTextTest;

// Each case pairs a valid entry with one bad entry or a bad range, to show that validation covers
// the whole call before anything is applied. After the failure there must still be one run at 0
// with no bits, one paragraph run, and an unchanged edit count. In "unknown code", for example,
// the valid bold on 0..3 must not land even though 'zzzz' comes after it.
TEST_F(RichTextAttributesTest, EveryFailureStatusAndNothingPartlyApplied) {
    // These constants are passed by address, so they must outlive the case table.
    const int32_t one = 1;
    const int32_t four = 4;
    // Per the case name, 4 lies outside the accepted justifications. It is given with the correct
    // size of 4 bytes, so only the range check can reject it.
    const int32_t badJustification = 4;
    const uint8_t yes = 1;
    struct Case {
        const char* name;
        std::vector<uint32_t> codes;
        std::vector<const void*> values;
        std::vector<uint32_t> sizes;
        int32_t start;
        int32_t end;
        LxStatus status;
    } cases[] = {
        {"unknown code",
         {LxFourCC("bold"), LxFourCC("zzzz")},
         {&yes, &yes},
         {1, 1},
         0,
         3,
         kLxRtBadParameter},
        {"start after end", {LxFourCC("bold")}, {&yes}, {1}, 3, 1, kLxRtBadParameter},
        {"wrong size",
         {LxFourCC("bold"), LxFourCC("ptsz")},
         {&yes, &one},
         {1, 2},
         0,
         3,
         kLxRtWrongSize},
        {"given twice",
         {LxFourCC("bold"), LxFourCC("bold")},
         {&yes, &yes},
         {1, 1},
         0,
         3,
         kLxRtDuplicateAttribute},
        {"justification out of range",
         {LxFourCC("bold"), LxFourCC("pjst")},
         {&yes, &badJustification},
         {1, 4},
         0,
         3,
         kLxRtBadJustification},
        {"colour of the wrong size", {LxFourCC("colr")}, {&four}, {4}, 0, 3, kLxRtWrongSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new text, so every case starts from the same six plain characters.
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, u"abcdef"), kLxOk);
        // The count is taken before the call so that the last check can show a rejected call is
        // not counted as an edit.
        const uint32_t edits = text.EditCount();
        EXPECT_EQ(text.SetAttributes(c.start, c.end, uint32_t(c.codes.size()), c.codes.data(),
                                     c.values.data(), c.sizes.data()),
                  c.status);
        // One pair starting at 0 with 0 bits means the valid bold entry was not applied either.
        EXPECT_EQ(RunBits(text), (std::vector<std::pair<int32_t, uint32_t>>{{0, 0}}));
        EXPECT_EQ(text.ParaRuns().Count(), 1);
        EXPECT_EQ(text.EditCount(), edits);
    }
}

// Both getters are checked against one table, so they must agree for the same code, size and
// buffer. A bold flag read into 4 bytes gives a wrong-size status. A null buffer gives a
// bad-parameter status even when the size is correct.
TEST_F(RichTextAttributesTest, GetAttributesAndSelectionAttributeStatuses) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"abc"), kLxOk);
    int32_t number = 0;
    uint8_t flag = 0;
    bool uniform = false;
    struct Case {
        const char* name;
        uint32_t code;
        uint32_t size;
        void* value;
        LxStatus get;        // GetAttributes
        LxStatus selection;  // GetSelectionAttribute
    } cases[] = {
        {"fine", LxFourCC("ptsz"), 4, &number, kLxOk, kLxOk},
        {"unknown", LxFourCC("nope"), 4, &number, kLxRtBadParameter, kLxRtBadParameter},
        {"size does not fit", LxFourCC("bold"), 4, &flag, kLxRtWrongSize, kLxRtWrongSize},
        {"no buffer", LxFourCC("bold"), 1, nullptr, kLxRtBadParameter, kLxRtBadParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GetAttributes takes an array of value pointers, so the one buffer is wrapped in a
        // one-element array.
        void* values[] = {c.value};
        EXPECT_EQ(text.GetAttributes(0, 1, &c.code, values, &c.size), c.get);
        EXPECT_EQ(text.GetSelectionAttribute(c.code, c.size, c.value, &uniform), c.selection);
    }
    // The same code twice in a single read is rejected, just as SetAttributes rejects it.
    const uint32_t twice[] = {LxFourCC("bold"), LxFourCC("bold")};
    void* values[] = {&flag, &flag};
    const uint32_t sizes[] = {1, 1};
    EXPECT_EQ(text.GetAttributes(0, 2, twice, values, sizes), kLxRtDuplicateAttribute);
}

// Each case sets one code over all of "text" and then reads 'plan' at 1. Underline, bold and
// strikethrough make it false. Small caps and a link mark leave it true, so reading 'plan' looks
// at the style bits only.
TEST_F(RichTextAttributesTest, PlainIsTrueOnlyWithoutStyleBits) {
    struct Case {
        const char* name;
        uint32_t code;  // set on the text first, or 0
        bool plain;
    } cases[] = {
        {"nothing set", 0, true},
        {"underline only", LxFourCC("undl"), false},
        {"bold", LxFourCC("bold"), false},
        {"strikethrough", LxFourCC("strk"), false},
        {"small capitals are not a style bit", LxFourCC("smcp"), true},
        {"a link mark is not a style bit", LxFourCC("link"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, u"text"), kLxOk);
        // A code of 0 means the text is left unstyled.
        if (c.code) {
            ASSERT_EQ(SetFlag(text, 0, 4, c.code, true), kLxOk);
        }
        EXPECT_EQ(GetFlag(text, 1, LxFourCC("plan")), c.plain);
    }
}

// Setting 'plan' clears the case bits too, even though reading 'plan' ignores them. The mark bits
// survive, so only the link mark is left.
TEST_F(RichTextAttributesTest, SettingPlainClearsStyleAndCaseBitsButNotMarks) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"text"), kLxOk);
    const uint32_t codes[] = {LxFourCC("bold"), LxFourCC("ital"), LxFourCC("alcp"),
                              LxFourCC("link")};
    const uint8_t yes = 1;
    const void* values[] = {&yes, &yes, &yes, &yes};
    const uint32_t sizes[] = {1, 1, 1, 1};
    // All four flags go in one call over the whole text, before 'plan' is set over them.
    ASSERT_EQ(text.SetAttributes(0, 4, 4, codes, values, sizes), kLxOk);
    ASSERT_EQ(SetFlag(text, 0, 4, LxFourCC("plan"), true), kLxOk);
    const LxCharFormat& style = text.StyleAt(0);
    EXPECT_EQ(style.styleBits, 0u);
    EXPECT_EQ(style.caseBits, 0u);
    EXPECT_EQ(style.markBits, kLxMarkLink);
    EXPECT_CONSISTENT(text);
}

// Every code is set on 2..6 of "some text\r" and read back at 3. One-byte flags go through SetFlag
// and GetFlag. All other codes travel as 4-byte ints, including negatives such as -3 for 'xshf'
// and -1 for 'cst3'. The cases share one text, so each is set on top of the earlier ones.
TEST_F(RichTextAttributesTest, EveryCodeReadsBackWhatWasSet) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"some text\r"), kLxOk);
    struct Case {
        const char* name;
        const char* code;
        int32_t value;  // one byte for flags
        uint32_t size;
    } cases[] = {
        {"point size", "ptsz", 18, 4},   {"bold", "bold", 1, 1},
        {"italic", "ital", 1, 1},        {"underline", "undl", 1, 1},
        {"strikethrough", "strk", 1, 1}, {"baseline shift", "xshf", -3, 4},
        {"small caps", "smcp", 1, 1},    {"all caps", "alcp", 1, 1},
        {"lower case", "lowc", 1, 1},    {"justification", "pjst", 3, 4},
        {"left indent", "lein", 20, 4},  {"right indent", "riin", 7, 4},
        {"first indent", "fidt", -5, 4}, {"link", "link", 1, 1},
        {"chapter", "chap", 1, 1},       {"third mark", "erst", 1, 1},
        {"custom 0", "cst0", 100, 4},    {"custom 3", "cst3", -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The string is reinterpreted as an array of five chars, the type of a four-letter
        // literal, so it reaches LxFourCC the same way LxFourCC("bold") does.
        const uint32_t code = LxFourCC(*reinterpret_cast<const char(*)[5]>(c.code));
        if (c.size == 1) {
            ASSERT_EQ(SetFlag(text, 2, 6, code, c.value != 0), kLxOk);
            EXPECT_EQ(GetFlag(text, 3, code), c.value != 0);
            // A character-level flag must not show at 0, outside 2..6. Paragraph-level flags are
            // excused because position 0 lies in the same single paragraph, which they cover.
            EXPECT_FALSE(GetFlag(text, 0, code) &&
                         LxFindAttribute(code)->level == LxAttrLevel::Character)
                << "outside the range";
        } else {
            ASSERT_EQ(SetInt(text, 2, 6, code, c.value), kLxOk);
            EXPECT_EQ(GetInt(text, 3, code), c.value);
        }
        EXPECT_CONSISTENT(text);
    }
}

// Font and colour are passed as objects. The font is a CLxString with size 0, and the colour is a
// CLxColor with size kLxColourValueSize. They are set on 1..3 and then read twice.
TEST_F(RichTextAttributesTest, FontAndColourTravelAsObjects) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"abcdef"), kLxOk);
    const CLxString font(u"OvrelText9");
    const CLxColor colour(10, 20, 30);
    const uint32_t codes[] = {LxFourCC("font"), LxFourCC("colr")};
    const void* values[] = {&font, &colour};
    const uint32_t sizes[] = {0, kLxColourValueSize};
    ASSERT_EQ(text.SetAttributes(1, 3, 2, codes, values, sizes), kLxOk);

    CLxString readFont;
    CLxColor readColour;
    void* out[] = {&readFont, &readColour};
    // The sizes array used for setting is reused for reading. The empty range 2..2 reads the style
    // at 2, which has the set font and colour.
    ASSERT_EQ(text.GetAttributes(2, 2, codes, out, sizes), kLxOk);
    EXPECT_EQ(readFont.Compare(font), 0);
    EXPECT_EQ(readColour.Red(), 10);
    EXPECT_EQ(readColour.Green(), 20);
    EXPECT_EQ(readColour.Blue(), 30);
    // The range 0..2 starts at the unstyled first character, and the values read are those of
    // position 0: Geneva and red 0.
    ASSERT_EQ(text.GetAttributes(0, 2, codes, out, sizes), kLxOk);
    EXPECT_EQ(readFont.Compare(CLxString(u"Geneva")), 0);
    EXPECT_EQ(readColour.Red(), 0);
    EXPECT_EQ(LxFontNameAt(0xFFFFFF).Compare(CLxString(u"Times")), 0);
}

// The paragraph starts with a left indent of 10 and a first indent of 5. The cases then run in
// order on that same paragraph, so each expected value builds on the previous one. Left goes
// 10+6=16, then 16-40 clamps to 0, then absolute 8. The first indent, set absolutely to 3 because
// the left flag does not apply to it, becomes 3-10=-7. The right indent, never set, goes -2 and
// clamps to 0, then rises to 9.
TEST_F(RichTextAttributesTest, RelativeIndentsAddAndNeverGoBelowZero) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"para\r"), kLxOk);
    // The empty range 0..0 still reaches the paragraph containing 0.
    ASSERT_EQ(SetInt(text, 0, 0, LxFourCC("lein"), 10), kLxOk);
    ASSERT_EQ(SetInt(text, 0, 0, LxFourCC("fidt"), 5), kLxOk);
    struct Case {
        const char* name;
        const char* code;
        int32_t value;
        uint32_t flags;
        int32_t want;
    } cases[] = {
        {"left, relative", "lein", 6, kLxRelativeLeftIndent, 16},
        {"left, relative below zero", "lein", -40, kLxRelativeLeftIndent, 0},
        {"left, absolute", "lein", 8, 0, 8},
        {"left flag does not apply to first", "fidt", 3, kLxRelativeLeftIndent, 3},
        {"first, relative, may be negative", "fidt", -10, kLxRelativeFirstIndent, -7},
        {"right, relative", "riin", -2, kLxRelativeRightIndent, 0},
        {"right, relative up", "riin", 9, kLxRelativeRightIndent, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t code = LxFourCC(*reinterpret_cast<const char(*)[5]>(c.code));
        // The flags argument picks which indents are added to the current value instead of
        // replacing it.
        ASSERT_EQ(SetInt(text, 0, 2, code, c.value, c.flags), kLxOk);
        EXPECT_EQ(GetInt(text, 1, code), c.want);
    }
    EXPECT_CONSISTENT(text);
}

// In "aaa bbb\rccc", bold covers "bbb" at 4..7, and justification 2 reaches the paragraph "ccc"
// through the empty range 9..9. When the value is not uniform, both such cases here expect 0, the
// value at the start of the range. The caret at 5 sits inside the bold run, so it reads bold.
TEST_F(RichTextAttributesTest, SelectionAttributeTellsWhetherItIsUniform) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"aaa bbb\rccc"), kLxOk);
    ASSERT_EQ(SetFlag(text, 4, 7, LxFourCC("bold"), true), kLxOk);
    ASSERT_EQ(SetInt(text, 9, 9, LxFourCC("pjst"), 2), kLxOk);
    struct Case {
        const char* name;
        int32_t start;
        int32_t end;
        const char* code;
        uint32_t size;
        int32_t value;
        bool uniform;
    } cases[] = {
        {"bold over plain and bold", 2, 6, "bold", 1, 0, false},
        {"bold inside bold", 4, 7, "bold", 1, 1, true},
        {"size over everything", 0, 11, "ptsz", 4, 12, true},
        {"justification over two paragraphs", 5, 10, "pjst", 4, 0, false},
        {"justification in one paragraph", 8, 10, "pjst", 4, 2, true},
        {"caret reads the typing style", 5, 5, "bold", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.SetSelection(c.start, c.end);
        const uint32_t code = LxFourCC(*reinterpret_cast<const char(*)[5]>(c.code));
        // value is primed with -1, and uniform is primed with the opposite of the expected answer,
        // so a call that leaves either unset fails the checks.
        int32_t value = -1;
        bool uniform = !c.uniform;
        ASSERT_EQ(text.GetSelectionAttribute(code, c.size, &value, &uniform), kLxOk);
        // A one-byte code fills only one byte of value, so the rest of the -1 priming is masked
        // off before comparing.
        EXPECT_EQ(c.size == 1 ? int32_t(value & 0xFF) : value, c.value);
        EXPECT_EQ(uniform, c.uniform);
    }
}

}  // namespace
