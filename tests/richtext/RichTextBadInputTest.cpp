/** @file RichTextBadInputTest.cpp
 ** Input at the edges: many distinct styles, long runs of objects, text of only line ends,
 ** split surrogate pairs, a very long font name, bad arguments. **/
#include <gtest/gtest.h>

#include <functional>

#include "LxFontNames.h"
#include "RichTextTestSupport.h"

namespace {

using RichTextBadInputTest = RichTextTest;

// This counts the style entries with a nonzero reference count. Unreferenced entries stay in the
// table, so Styles().Count() alone would overstate what is in use.
int32_t StylesInUse(const CLxRichText& text) {
    int32_t inUse = 0;
    for (int32_t i = 0; i < text.Styles().Count(); ++i) inUse += text.Styles().Refs(i) ? 1 : 0;
    return inUse;
}

// Each character gets its own 'cst0' value, giving 100000 runs and 100000 styles in use. One
// SetInt over the whole text then brings this back to one run and one style, while the table keeps
// its size.
TEST_F(RichTextBadInputTest, AHundredThousandDistinctStylesAreSharedAndReused) {
    constexpr int32_t kCount = 100000;
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, std::u16string(kCount, u'x')), kLxOk);
    for (int32_t i = 0; i < kCount; ++i)
        ASSERT_EQ(SetInt(text, i, i + 1, LxFourCC("cst0"), i), kLxOk);
    EXPECT_EQ(text.CharRuns().Count(), kCount);
    EXPECT_EQ(StylesInUse(text), kCount);
    EXPECT_EQ(GetInt(text, 77777, LxFourCC("cst0")), 77777);
    EXPECT_CONSISTENT(text);

    // Everything back to one style: the entries stay, free for reuse.
    ASSERT_EQ(SetInt(text, 0, kCount, LxFourCC("cst0"), 0), kLxOk);
    EXPECT_EQ(text.CharRuns().Count(), 1);
    EXPECT_EQ(StylesInUse(text), 1);
    const int32_t entries = text.Styles().Count();
    // Each of the first 1000 characters gets its own 'cst1' value, so 1000 new styles are needed,
    // all expected to fit into entries freed above.
    for (int32_t i = 0; i < 1000; ++i)
        ASSERT_EQ(SetInt(text, i, i + 1, LxFourCC("cst1"), i + 1), kLxOk);
    EXPECT_EQ(text.Styles().Count(), entries) << "free entries are reused before appending";
    EXPECT_CONSISTENT(text);
}

// "before\r" is 7 units. Each object inserted at the caret takes one unit. "after" goes in at -1,
// -1, the end, giving 7 + 100000 + 5 units.
TEST_F(RichTextBadInputTest, ARunOfAHundredThousandObjects) {
    constexpr int32_t kCount = 100000;
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"before\r"), kLxOk);
    for (int32_t i = 0; i < kCount; ++i)
        ASSERT_EQ(text.InsertObject(LxFourCC("Rule"), nullptr), kLxOk);
    ASSERT_EQ(Put(text, -1, -1, u"after"), kLxOk);
    EXPECT_EQ(text.TextLength(), 7 + kCount + 5);
    EXPECT_EQ(text.Objects().Count(), kCount);
    LxObjectRecord* object = nullptr;
    ASSERT_EQ(text.GetObjectAt(7 + 54321, &object), kLxOk);
    EXPECT_EQ(object->position, 7 + 54321);
    // Searching back from -1, the end, finds the last object at 7 + kCount - 1.
    EXPECT_EQ(text.PreviousObject(-1, nullptr), 7 + kCount - 1);
    EXPECT_CONSISTENT(text);

    // Text typed in the middle moves half of them.
    ASSERT_EQ(Put(text, 7 + 50000, 7 + 50000, u"mid"), kLxOk);
    ASSERT_EQ(text.GetObjectAt(7 + 50003, &object), kLxOk);
    EXPECT_EQ(object->position, 7 + 50003);
    EXPECT_CONSISTENT(text);

    // This keeps "bef" and the last two units of "after", so the result is "befer". Every object
    // is in the deleted span, and only one style stays in use.
    ASSERT_EQ(text.Delete(3, text.TextLength() - 2), kLxOk);
    EXPECT_EQ(TextOf(text), u"befer");
    EXPECT_EQ(text.Objects().Count(), 0);
    EXPECT_EQ(StylesInUse(text), 1);
    EXPECT_CONSISTENT(text);
}

// The units cycle through \r, \n and \f. Each one counts as a paragraph end, giving 30000
// paragraphs of one unit each.
TEST_F(RichTextBadInputTest, TextOfOnlyLineEnds) {
    constexpr int32_t kCount = 30000;
    std::u16string ends;
    for (int32_t i = 0; i < kCount; ++i) ends += u"\r\n\f"[i % 3];
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, ends), kLxOk);
    EXPECT_EQ(text.ParagraphEndCount(), kCount);
    // Every code unit is a paragraph of its own.
    ASSERT_EQ(SetInt(text, 1000, 1000, LxFourCC("lein"), 12), kLxOk);
    EXPECT_EQ(RunStarts(text.ParaRuns()), (std::vector<int32_t>{0, 1000, 1001}));
    int32_t paragraphs = 0;
    text.WalkParagraphs(0, text.TextLength(), [&](const LxFormattedParagraph& p) {
        EXPECT_EQ(p.end - p.start, 1);
        ++paragraphs;
        return true;
    });
    EXPECT_EQ(paragraphs, kCount);
    // Removing 1000 ends takes the only indented paragraph, so the paragraph runs merge back into
    // one.
    ASSERT_EQ(text.Delete(500, 1500), kLxOk);  // takes the indented paragraph with it
    EXPECT_EQ(text.ParagraphEndCount(), kCount - 1000);
    EXPECT_EQ(text.ParaRuns().Count(), 1);
    EXPECT_CONSISTENT(text);
    // Even empty text keeps one character run.
    ASSERT_EQ(text.Delete(0, text.TextLength()), kLxOk);
    EXPECT_EQ(text.ParagraphEndCount(), 0);
    EXPECT_EQ(text.CharRuns().Count(), 1);
    EXPECT_CONSISTENT(text);
}

// Units are a at 0, a pair at 1..2, b at 3, a pair at 4..5, and c at 6. Edits work on code units
// and leave lone halves rather than widening to whole characters. Replacing 2..5 removes the first
// low half, b, and the second high half. Bold on 2..3 leaves the text unchanged.
TEST_F(RichTextBadInputTest, EditsThatSplitSurrogatePairs) {
    const std::u16string pairs = u"a\U0001F600b\U0001F601c";  // a, pair, b, pair, c
    struct Case {
        const char* name;
        std::function<LxStatus(CLxRichText&)> edit;
        std::u16string after;
    } cases[] = {
        {"delete a high surrogate", [](CLxRichText& t) { return t.Delete(1, 2); },
         u"a\xDE00"
         u"b\U0001F601c"},
        {"insert between the halves", [](CLxRichText& t) { return Put(t, 2, 2, u"X"); },
         u"a\xD83DX\xDE00"
         u"b\U0001F601c"},
        {"replace across two pairs", [](CLxRichText& t) { return Put(t, 2, 5, u"-"); },
         u"a\xD83D-\xDE01"
         u"c"},
        {"bold on half a pair",
         [](CLxRichText& t) { return SetFlag(t, 2, 3, LxFourCC("bold"), true); }, pairs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, pairs), kLxOk);
        ASSERT_EQ(c.edit(text), kLxOk);
        EXPECT_EQ(TextOf(text), c.after);
        EXPECT_CONSISTENT(text);
    }
}

// The name is 10000 units long, with one non-ASCII unit in the middle, and is passed as a
// CLxString with size 0. Setting the same name again on 2..3 must add no font-name entry. Since
// 0..2 and 2..3 then share one style, "abc" stays a single run.
TEST_F(RichTextBadInputTest, AFontNameOfTenThousandCharacters) {
    std::u16string longName(10000, u'F');
    longName[5000] = u'\u00E9';
    const CLxString name(longName.data(), uint32_t(longName.size()));
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"abc"), kLxOk);
    const uint32_t code = LxFourCC("font");
    const void* values[] = {&name};
    const uint32_t sizes[] = {0};
    ASSERT_EQ(text.SetAttributes(0, 2, 1, &code, values, sizes), kLxOk);
    CLxString read;
    void* out[] = {&read};
    ASSERT_EQ(text.GetAttributes(1, 1, &code, out, sizes), kLxOk);
    EXPECT_EQ(read.Compare(name), 0);
    const uint32_t names = LxFontNameCount();
    ASSERT_EQ(text.SetAttributes(2, 3, 1, &code, values, sizes), kLxOk);
    EXPECT_EQ(LxFontNameCount(), names) << "a known name is not entered twice";
    EXPECT_EQ(text.CharRuns().Count(), 1) << "same font, same style";
    EXPECT_CONSISTENT(text);
}

// All cases share one text, and after every call the text must still read "stable".
TEST_F(RichTextBadInputTest, BadArgumentsChangeNothing) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"stable"), kLxOk);
    struct Case {
        const char* name;
        std::function<LxStatus()> call;
        LxStatus status;
    } cases[] = {
        {"negative length", [&] { return text.Insert(0, 0, u"x", -1); }, kLxRtBadParameter},
        {"null text", [&] { return text.Insert(0, 0, nullptr, 3); }, kLxRtBadParameter},
        {"insert start after end", [&] { return Put(text, 4, 2, u"x"); }, kLxRtBadParameter},
        {"delete start after end", [&] { return text.Delete(5, 1); }, kLxRtBadParameter},
        {"huge positions are clamped", [&] { return text.Delete(1000, 2000); }, kLxOk},
        {"null codes", [&] { return text.SetAttributes(0, 2, 1, nullptr, nullptr, nullptr); },
         kLxRtBadParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.status);
        EXPECT_EQ(TextOf(text), u"stable");
        EXPECT_CONSISTENT(text);
    }
}

}  // namespace
