/** @file RichTextFindTest.cpp
 ** Find and replace of the rich-text engine: plain and regular-expression searches, windows,
 ** whole words, replacement expansion, Replace All as one undo step, and bad input. **/
#include <cstdlib>
#include <string>

#include "RichTextTestSupport.h"

namespace {

// Tests find, find-previous, replace-current and Replace All on CLxRichText, comparing the
// resulting selection, text, edit count and undo list against table-driven cases. MakeWith builds
// a component with multiple undo turned on, fills it with the given code units and puts the caret
// at 0, so every search starts from the beginning unless a test moves the selection. Request packs
// a pattern, option bits and replacement into an LxFindRequest, with no options meaning a caseless
// plain search. Replace All is checked against a one-by-one reference on random texts, along with
// its undo, styles, paragraph formats, objects and limits.
class RichTextFindTest : public RichTextTest {
protected:
    // Multiple undo is turned on so that Undo and Redo can be exercised after Replace All and
    // Replace Current.
    CLxRichText& MakeWith(const std::u16string& units) {
        CLxRichText& text = Make();
        text.SetOption(kLxRtOptMultiUndo, 1);
        EXPECT_EQ(Put(text, 0, 0, units), kLxOk);
        text.SetSelection(0, 0);
        return text;
    }
};

// Passes explicit lengths so that patterns holding a NUL or a lone surrogate arrive unchanged.
LxFindRequest Request(const std::u16string& pattern, uint32_t options = 0,
                      const std::u16string& replacement = std::u16string()) {
    LxFindRequest request;
    request.options = options;
    request.pattern = CLxString(pattern.data(), uint32_t(pattern.size()));
    request.replacement = CLxString(replacement.data(), uint32_t(replacement.size()));
    return request;
}

std::u16string Repeat(char16_t unit, size_t count) { return std::u16string(count, unit); }

// n groups "(a)" in a row.
std::u16string Groups(int n) {
    std::u16string pattern;
    for (int i = 0; i < n; ++i) pattern += u"(a)";
    return pattern;
}

// Short names for the option bits used in the case tables.
constexpr uint32_t kCase = kLxFindCaseSensitive;
constexpr uint32_t kWord = kLxFindWholeWord;
constexpr uint32_t kRegex = kLxFindRegex;

}  // namespace

TEST_F(RichTextFindTest, FindNextFromTheStart) {
    // "straddling" places a 6-unit match at 2040..2046, across offset 2048. "at2040" places a
    // 20-unit match at 2040..2060. Both check matches that cross a window boundary.
    const std::u16string straddling = Repeat(u'x', 2040) + u"needle" + Repeat(u'y', 954);
    const std::u16string at2040 = Repeat(u'x', 2040) + u"ABCDEFGHIJKLMNOPQRST" + Repeat(u'y', 40);
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string pattern;
        uint32_t options;
        LxStatus status;
        int32_t start;
        int32_t end;
    } cases[] = {
        {"plain", u"the cat sat", u"cat", 0, kLxOk, 4, 7},
        {"caseless by default", u"the CAT sat", u"cat", 0, kLxOk, 4, 7},
        {"case sensitive misses", u"the CAT sat", u"cat", kCase, kLxFindNotFound, 0, 0},
        {"case sensitive finds", u"Cat cat", u"cat", kCase, kLxOk, 4, 7},
        {"caseless beyond ASCII", u"caf\u00C9 x", u"\u00E9", 0, kLxOk, 3, 4},
        {"plain backslash n is a paragraph end", u"xa\rby", u"a\\nb", 0, kLxOk, 1, 4},
        {"plain backslash r too", u"xa\rby", u"a\\rb", 0, kLxOk, 1, 4},
        {"regex backslash n is a paragraph end", u"xa\rby", u"a\\nb", kRegex, kLxOk, 1, 4},
        {"page break", u"ab\fcd", u"b\\pc", 0, kLxOk, 1, 4},
        {"tab", u"a\tb", u"\\t", 0, kLxOk, 1, 2},
        {"escaped other character is itself in plain", u"a.b a+b", u"a\\+b", 0, kLxOk, 4, 7},
        {"regex metacharacters are literal in plain", u"abc a.c", u"a.c", 0, kLxOk, 4, 7},
        {"final lone backslash is itself", u"a\\b", u"a\\", 0, kLxOk, 0, 2},
        {"regex dot matches a paragraph end", u"a\rb", u"a.b", kRegex, kLxOk, 0, 3},
        {"regex caret at a paragraph start", u"xy\ryz", u"^y", kRegex, kLxOk, 3, 4},
        {"regex dollar at a paragraph end", u"ab\rcb", u"b$", kRegex, kLxOk, 1, 2},
        {"regex case sensitive", u"Ab ab", u"a.", kRegex | kCase, kLxOk, 3, 5},
        {"whole word skips a longer word", u"concat cats cat", u"cat", kWord, kLxOk, 12, 15},
        {"whole word at the text's ends", u"cat", u"cat", kWord, kLxOk, 0, 3},
        {"whole word with none", u"concat", u"cat", kWord, kLxFindNotFound, 0, 0},
        {"match straddling 2048", straddling, u"needle", 0, kLxOk, 2040, 2046},
        {"match of 20 starting at 2040", at2040, u"abcdefghijklmnopqrst", 0, kLxOk, 2040, 2060},
        {"regex match longer than a window", Repeat(u'b', 10) + Repeat(u'a', 5000), u"a+", kRegex,
         kLxOk, 10, 5010},
        {"character outside the BMP", u"x\U0001F600y", u"\U0001F600", 0, kLxOk, 1, 3},
        {"empty regex match is no match", u"abc", u"x*", kRegex, kLxFindNotFound, 0, 0},
        {"ten groups are fine", u"aaaaaaaaaaaa", Groups(10), kRegex, kLxOk, 0, 10},
        {"eleven groups", u"aaaaaaaaaaaa", Groups(11), kRegex, kLxFindBadPattern, 0, 0},
        {"invalid regex", u"a(b", u"a(b", kRegex, kLxFindBadPattern, 0, 0},
        {"regex final lone backslash", u"a\\", u"a\\", kRegex, kLxFindBadPattern, 0, 0},
        {"lone surrogate in a plain pattern", u"abc", u"\xD800", 0, kLxFindBadPattern, 0, 0},
        {"empty pattern", u"abc", u"", 0, kLxFindNotFound, 0, 0},
        {"empty text", u"", u"a", 0, kLxFindNotFound, 0, 0},
    };
    // Each case gets a fresh component. A plain "\n" matches the paragraph end "\r". A lone final
    // backslash matches itself in plain mode and is a bad pattern in regex mode. A character
    // outside the BMP takes two units (1..3). An empty regex match counts as not found. Ten groups
    // are accepted and eleven are refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = MakeWith(c.text);
        const uint32_t edits = text.EditCount();
        EXPECT_EQ(text.FindNext(Request(c.pattern, c.options)), c.status);
        int32_t start = -1;
        int32_t end = -1;
        text.GetSelection(&start, &end);
        if (c.status == kLxOk) {
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(end, c.end);
        } else {
            EXPECT_EQ(start, 0);  // the selection stays where it was
            EXPECT_EQ(end, 0);
        }
        if (c.status == kLxFindBadPattern) {
            // A refused pattern leaves a message in LastFindError.
            EXPECT_FALSE(text.LastFindError().IsEmpty());
        }
        // A search never edits the text, whatever it returns.
        EXPECT_EQ(text.EditCount(), edits);
        EXPECT_EQ(TextOf(text), c.text);
    }
}

TEST_F(RichTextFindTest, SuccessiveSearchesWalkThroughTheMatchesAndStopAtTheEnds) {
    // Caseless matches of "cat" are at 0, 5 and 10.
    CLxRichText& text = MakeWith(u"cat. Cat! cAt");
    const LxFindRequest request = Request(u"cat");
    const int32_t starts[] = {0, 5, 10};
    for (int32_t expected : starts) {
        SCOPED_TRACE(expected);
        ASSERT_EQ(text.FindNext(request), kLxOk);
        int32_t start = -1;
        text.GetSelection(&start, nullptr);
        EXPECT_EQ(start, expected);
    }
    // Past the last match the result is not found, and the last match 10..13 stays selected.
    EXPECT_EQ(text.FindNext(request), kLxFindNotFound);
    int32_t start = -1;
    int32_t end = -1;
    text.GetSelection(&start, &end);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 13);
    // A backward search looks before the current selection: from 10..13 it finds 5, then 0, then
    // nothing, leaving 0..3 selected.
    for (int32_t expected : {5, 0}) {
        SCOPED_TRACE(expected);
        ASSERT_EQ(text.FindPrevious(request), kLxOk);
        text.GetSelection(&start, nullptr);
        EXPECT_EQ(start, expected);
    }
    EXPECT_EQ(text.FindPrevious(request), kLxFindNotFound);
    text.GetSelection(&start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
}

TEST_F(RichTextFindTest, FindPreviousFromTheEnd) {
    // "far" puts the only match 5000 units before the caret, so the backward search has to walk
    // back through several windows.
    const std::u16string far = u"needle" + Repeat(u'x', 5000);
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string pattern;
        uint32_t options;
        LxStatus status;
        int32_t start;
        int32_t end;
    } cases[] = {
        {"the last match", u"cat cat cat", u"cat", 0, kLxOk, 8, 11},
        {"a match ending at the caret", u"xx cat", u"cat", 0, kLxOk, 3, 6},
        {"several windows back", far, u"needle", 0, kLxOk, 0, 6},
        {"whole words backwards", u"cat cats", u"cat", kWord, kLxOk, 0, 3},
        {"regex backwards", u"a1 b22 c333", u"[a-z]\\d+", kRegex, kLxOk, 7, 11},
        {"none", u"dog", u"cat", 0, kLxFindNotFound, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = MakeWith(c.text);
        const int32_t length = text.TextLength();
        // With the caret at the end, a match that ends exactly at the caret still counts. The
        // regex case expects the whole "c333" (7..11), not a shorter tail of it.
        text.SetSelection(length, length);
        EXPECT_EQ(text.FindPrevious(Request(c.pattern, c.options)), c.status);
        int32_t start = -1;
        int32_t end = -1;
        text.GetSelection(&start, &end);
        // On failure the caret stays at the end of the text.
        EXPECT_EQ(start, c.status == kLxOk ? c.start : length);
        EXPECT_EQ(end, c.status == kLxOk ? c.end : length);
    }
}

TEST_F(RichTextFindTest, ReplaceAllExpandsTheReplacement) {
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string pattern;
        uint32_t options;
        std::u16string replacement;
        int32_t count;
        std::u16string result;
    } cases[] = {
        {"plain", u"a cat, a cat", u"cat", 0, u"dog", 2, u"a dog, a dog"},
        {"groups swapped", u"ab-cd", u"(\\w)(\\w)", kRegex, u"\\2\\1", 2, u"ba-dc"},
        {"eleven-group pattern is refused", u"aaaaaaaaaaa", Groups(11), kRegex, u"x", 0,
         u"aaaaaaaaaaa"},
        {"nine groups reached", u"abcdefghi", u"(a)(b)(c)(d)(e)(f)(g)(h)(i)", kRegex,
         u"\\9\\8\\7\\6\\5\\4\\3\\2\\1", 1, u"ihgfedcba"},
        {"group that did not take part is empty", u"ac", u"a(b)?c", kRegex, u"[\\1]", 1, u"[]"},
        {"groups are plain digits in a plain search", u"x", u"x", 0, u"\\1", 1, u"1"},
        {"backslash n makes a paragraph end", u"a b", u" ", 0, u"\\n", 1, u"a\rb"},
        {"backslash p makes a page break", u"a b", u" ", 0, u"\\p", 1, u"a\fb"},
        {"backslash t makes a tab", u"a b", u" ", 0, u"\\t", 1, u"a\tb"},
        {"escaped backslash", u"a b", u" ", 0, u"\\\\", 1, u"a\\b"},
        {"final lone backslash", u"a b", u" ", 0, u"x\\", 1, u"ax\\b"},
        {"replace by nothing", u"a-b-c", u"-", 0, u"", 2, u"abc"},
        {"paragraph ends joined", u"one\rtwo\rthree", u"\\n", 0, u" ", 2, u"one two three"},
        {"everything replaced by nothing", u"aaa", u"a", 0, u"", 3, u""},
        {"whole words", u"cat concat cats cat", u"cat", kWord, u"dog", 2, u"dog concat cats dog"},
        {"no match", u"abc", u"x", 0, u"y", 0, u"abc"},
    };
    // In regex mode "\2\1" swaps groups, and a group that did not take part expands to nothing. In
    // a plain search "\1" is just "1". "\n", "\p" and "\t" produce a paragraph end, a page break
    // and a tab, and a lone final backslash is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = MakeWith(c.text);
        int32_t count = -1;
        const LxStatus status =
            text.ReplaceAll(Request(c.pattern, c.options, c.replacement), &count);
        EXPECT_EQ(count, c.count);
        // The count is 0 both on refusal and on no match, so the eleven-group pattern is singled
        // out to expect kLxFindBadPattern instead of kLxFindNotFound.
        const bool refused = c.pattern == Groups(11);
        EXPECT_EQ(status, c.count > 0 ? kLxOk : refused ? kLxFindBadPattern : kLxFindNotFound);
        EXPECT_EQ(TextOf(text), c.result);
        EXPECT_CONSISTENT(text);
    }
}

TEST_F(RichTextFindTest, WholeWordReplaceAllIsOneUndoStep) {
    const std::u16string original = u"The cat sat.\rA concat of cats: cat!\rcat";
    CLxRichText& text = MakeWith(original);
    // Bold "sat" and a centred second paragraph must survive the replacement and the undo.
    ASSERT_EQ(SetFlag(text, 8, 11, LxFourCC("bold"), true), kLxOk);
    ASSERT_EQ(SetInt(text, 13, 14, LxFourCC("pjst"), 1), kLxOk);
    const auto runsBefore = RunBits(text);
    const auto paragraphsBefore = RunStarts(text.ParaRuns());
    text.SetSelection(0, 0);

    int32_t count = 0;
    ASSERT_EQ(text.ReplaceAll(Request(u"cat", kWord, u"tiger"), &count), kLxOk);
    // Whole-word "cat" matches at 4, 31 and 36, while "concat" and "cats" are skipped.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(TextOf(text), u"The tiger sat.\rA concat of cats: tiger!\rtiger");
    EXPECT_CONSISTENT(text);
    EXPECT_TRUE(GetFlag(text, 10, LxFourCC("bold")));  // "sat" moved by two
    EXPECT_FALSE(GetFlag(text, 9, LxFourCC("bold")));
    // Each replacement adds two units, so the second paragraph now runs 15..39 and offset 42 lies
    // in the unformatted third paragraph.
    EXPECT_EQ(text.ParaFormatAt(20).justification, 1);
    EXPECT_EQ(text.ParaFormatAt(42).justification, 0);
    ASSERT_NE(text.UndoList(), nullptr);
    EXPECT_EQ(text.UndoList()->kind, kLxUndoReplaceAll);

    // One Undo restores the text, the style runs and the paragraph run starts together, which
    // shows that Replace All was recorded as one step.
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(TextOf(text), original);
    EXPECT_EQ(RunBits(text), runsBefore);
    EXPECT_EQ(RunStarts(text.ParaRuns()), paragraphsBefore);
    EXPECT_EQ(text.ParaFormatAt(20).justification, 1);
    EXPECT_CONSISTENT(text);

    ASSERT_EQ(text.Redo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"The tiger sat.\rA concat of cats: tiger!\rtiger");
    EXPECT_CONSISTENT(text);
}

TEST_F(RichTextFindTest, ReplaceAllStartsAtTheSelectionAndKeepsTheSelection) {
    CLxRichText& text = MakeWith(u"ab ab ab ab");
    text.SetSelection(3, 8);
    int32_t count = 0;
    // The selection starts at 3, so the match at 0 is left alone and only 3, 6 and 9 are replaced,
    // giving a count of 3. The selection start stays at 3.
    ASSERT_EQ(text.ReplaceAll(Request(u"ab", 0, u"xyz"), &count), kLxOk);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(TextOf(text), u"ab xyz xyz xyz");
    int32_t start = -1;
    int32_t end = -1;
    text.GetSelection(&start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 10);  // the end of the replacement of the match the selection ended in
}

TEST_F(RichTextFindTest, ReplaceAllJoiningParagraphsKeepsFormatsWhereTheyBelong) {
    CLxRichText& text = MakeWith(u"one\rtwo\rthree\rfour");
    ASSERT_EQ(SetInt(text, 4, 5, LxFourCC("pjst"), 1), kLxOk);    // "two" centred
    ASSERT_EQ(SetInt(text, 14, 15, LxFourCC("pjst"), 2), kLxOk);  // "four" right
    const auto before = RunStarts(text.ParaRuns());
    int32_t count = 0;
    // Joins "two" to "one" and "four" to "three".
    ASSERT_EQ(text.ReplaceAll(Request(u"e\\n", 0, u"e "), &count), kLxOk);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(TextOf(text), u"one two\rthree four");
    EXPECT_CONSISTENT(text);
    // A joined paragraph takes the format of its first part: "one two" stays at 0 and "three four"
    // stays at 0, so "four" loses its right alignment.
    EXPECT_EQ(text.ParaFormatAt(0).justification, 0);
    EXPECT_EQ(text.ParaFormatAt(9).justification, 0);
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"one\rtwo\rthree\rfour");
    EXPECT_EQ(RunStarts(text.ParaRuns()), before);
    // After the undo, "two" (offset 5) is centred again and "four" (offset 15) is right-aligned
    // again.
    EXPECT_EQ(text.ParaFormatAt(5).justification, 1);
    EXPECT_EQ(text.ParaFormatAt(15).justification, 2);
    EXPECT_CONSISTENT(text);
}

TEST_F(RichTextFindTest, ReplaceAllMovesObjectsOutsideTheMatchesAndDropsThoseInside) {
    CLxRichText& text = MakeWith(u"aXbXc");
    const uint32_t kind = LxFourCC("FTst");
    text.SetSelection(1, 2);
    // Selecting 1..2 replaces the "X" with the object character.
    ASSERT_EQ(text.InsertObject(kind, nullptr), kLxOk);  // aOb X c
    text.SetSelection(3, 4);
    ASSERT_EQ(text.InsertObject(kind, nullptr), kLxOk);
    ASSERT_EQ(TextOf(text), u"a\uFFFCb\uFFFCc");
    text.SetSelection(0, 0);
    int32_t count = 0;
    // "a" becomes "aaa" before the first object; "b" and the object after it go.
    ASSERT_EQ(text.ReplaceAll(Request(u"a|b\\x{FFFC}", kRegex, u"aaa"), &count), kLxOk);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(TextOf(text), u"aaa\uFFFCaaac");
    ASSERT_EQ(text.Objects().Count(), 1);
    EXPECT_EQ(text.Objects().First()->position, 3);
    EXPECT_CONSISTENT(text);
    ASSERT_EQ(text.Undo(), kLxOk);
    EXPECT_EQ(TextOf(text), u"a\uFFFCb\uFFFCc");
    // Undo brings back the dropped object as well.
    EXPECT_EQ(text.Objects().Count(), 2);
    EXPECT_CONSISTENT(text);
}

TEST_F(RichTextFindTest, ReplaceAllMatchesSequentialReplacementOnRandomText) {
    // Random texts with random bold stretches and paragraph formats: Replace All must give the
    // text that replacing one match after the other gives, keep the model consistent, and one
    // Undo must restore text and runs exactly.
    srandom(7);
    const char16_t alphabet[] = u"ab \r";
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        std::u16string units;
        const int length = 1 + int(random() % 300);
        for (int i = 0; i < length; ++i) units.push_back(alphabet[random() % 4]);
        CLxRichText& text = MakeWith(units);
        for (int k = 0; k < 6; ++k) {
            const int32_t a = int32_t(random() % length);
            // Ranges are capped at the text length and can be empty.
            const int32_t b = std::min<int32_t>(length, a + int32_t(random() % 20));
            ASSERT_EQ(SetFlag(text, a, b, LxFourCC("bold"), random() % 2), kLxOk);
            ASSERT_EQ(SetInt(text, a, b, LxFourCC("pjst"), int32_t(random() % 3)), kLxOk);
        }
        const auto runs = RunBits(text);
        const auto paragraphs = RunStarts(text.ParaRuns());
        const std::u16string patterns[] = {u"ab", u"a\\n", u"\\n\\n", u"b", u" a"};
        const std::u16string replacements[] = {u"", u"x", u"\\n", u"yyyy"};
        const std::u16string pattern = patterns[random() % 5];
        const std::u16string replacement = replacements[random() % 4];

        // The expected text: the same search and replace one match at a time.
        std::u16string expected;
        {
            // Turns each backslash and the character after it into "\r". This is only valid
            // because "\n" is the only escape among the patterns, so "\n\n" becomes "\r\r".
            std::u16string literal;
            for (size_t i = 0; i < pattern.size(); ++i)
                literal.push_back(pattern[i] == u'\\' ? (++i, u'\r') : pattern[i]);
            std::u16string with = replacement == u"\\n" ? u"\r" : replacement;
            size_t at = 0;
            // Scans left to right without overlap, resuming after each match, which is what
            // Replace All has to reproduce.
            for (;;) {
                const size_t found = units.find(literal, at);
                if (found == std::u16string::npos) break;
                expected += units.substr(at, found - at) + with;
                at = found + literal.size();
            }
            expected += units.substr(at);
        }
        int32_t count = 0;
        const LxStatus status = text.ReplaceAll(Request(pattern, kCase, replacement), &count);
        // A random text may contain no match, so not found is also accepted. In that case no undo
        // step is expected.
        ASSERT_TRUE(status == kLxOk || status == kLxFindNotFound);
        EXPECT_EQ(TextOf(text), expected);
        EXPECT_CONSISTENT(text);
        if (status == kLxOk) {
            ASSERT_EQ(text.Undo(), kLxOk);
            EXPECT_EQ(TextOf(text), units);
            EXPECT_EQ(RunBits(text), runs);
            EXPECT_EQ(RunStarts(text.ParaRuns()), paragraphs);
            EXPECT_CONSISTENT(text);
        }
    }
}

// Replace Current acts only when the selection is exactly a match. The plain case puts "lion" at
// 4..8 with the caret at 8. The regex case matches "cat sat" (4..11), expands "lion \2" to "lion
// sat" and puts the caret at 12. An invalid regex is reported as a bad pattern even when the
// selection fits.
TEST_F(RichTextFindTest, ReplaceCurrentReplacesOnlyAnExactMatch) {
    struct Case {
        const char* name;
        int32_t start;
        int32_t end;
        std::u16string pattern;
        uint32_t options;
        LxStatus status;
        std::u16string result;
        int32_t caret;
    } cases[] = {
        {"exact match", 4, 7, u"cat", 0, kLxOk, u"the lion sat", 8},
        {"selection larger than the match", 3, 7, u"cat", 0, kLxFindNotFound, u"the cat sat", 0},
        {"selection inside a match", 4, 6, u"cat", 0, kLxFindNotFound, u"the cat sat", 0},
        {"empty selection", 4, 4, u"cat", 0, kLxFindNotFound, u"the cat sat", 0},
        {"regex with a group", 4, 11, u"(c\\w+) (s\\w+)", kRegex, kLxOk, u"the lion sat", 12},
        {"invalid regex", 4, 7, u"(", kRegex, kLxFindBadPattern, u"the cat sat", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = MakeWith(u"the cat sat");
        text.SetSelection(c.start, c.end);
        const std::u16string replacement =
            (c.options & kRegex) ? std::u16string(u"lion \\2") : std::u16string(u"lion");
        EXPECT_EQ(text.ReplaceCurrent(Request(c.pattern, c.options, replacement)), c.status);
        EXPECT_EQ(TextOf(text), c.result);
        if (c.status == kLxOk) {
            int32_t start = -1;
            int32_t end = -1;
            text.GetSelection(&start, &end);
            EXPECT_EQ(start, c.caret);
            EXPECT_EQ(end, c.caret);
            ASSERT_EQ(text.Undo(), kLxOk);
            EXPECT_EQ(TextOf(text), u"the cat sat");
        }
    }
}

TEST_F(RichTextFindTest, CatastrophicBacktrackingStopsAtTheMatchLimitAndChangesNothing) {
    const std::u16string units = Repeat(u'a', 40) + u"b";
    CLxRichText& text = MakeWith(units);
    // The nested quantifier in "(a+)+$" cannot match before the final "b", so the engine would
    // backtrack through an exponential number of splits of the 40 "a"s and has to stop at its
    // match limit.
    const LxFindRequest request = Request(u"(a+)+$", kRegex, u"x");
    const LxUndoStep* newest = text.UndoList();
    int32_t count = -1;
    EXPECT_EQ(text.ReplaceAll(request, &count), kLxFindTooComplex);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(TextOf(text), units);
    EXPECT_FALSE(text.LastFindError().IsEmpty());
    // An unchanged undo head shows that no undo step was pushed.
    EXPECT_EQ(text.UndoList(), newest);
    EXPECT_EQ(text.FindNext(request), kLxFindTooComplex);
    int32_t start = -1;
    text.GetSelection(&start, nullptr);
    // The failed FindNext leaves the caret at 0.
    EXPECT_EQ(start, 0);
}

TEST_F(RichTextFindTest, ReplacementThatWouldGrowTheTextEnormouslyIsRefused) {
    // Replacing each of 700000 "a"s with 100 "b"s would produce 70,000,000 units, so the request
    // is refused with kLxFindTooLarge and the text and edit count stay as they were.
    const std::u16string units = Repeat(u'a', 700000);  // 100-fold: 70 M code units
    CLxRichText& text = MakeWith(units);
    const uint32_t edits = text.EditCount();
    int32_t count = -1;
    EXPECT_EQ(text.ReplaceAll(Request(u"a", 0, Repeat(u'b', 100)), &count), kLxFindTooLarge);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(text.TextLength(), 700000);
    EXPECT_EQ(text.EditCount(), edits);
    EXPECT_FALSE(text.LastFindError().IsEmpty());
    // Growth below the bound goes through.
    EXPECT_EQ(text.ReplaceAll(Request(u"a", 0, u"bb"), &count), kLxOk);
    EXPECT_EQ(count, 700000);
    EXPECT_EQ(text.TextLength(), 1400000);
}

TEST_F(RichTextFindTest, ReadOnlyTextIsSearchedButNotReplaced) {
    CLxRichText& text = MakeWith(u"a cat");
    text.SetOption(kLxRtOptReadOnly, 1);
    // Searching a read-only component is allowed. Both replacement calls return kLxRtReadOnly and
    // the text stays as it was.
    EXPECT_EQ(text.FindNext(Request(u"cat")), kLxOk);
    int32_t count = -1;
    EXPECT_EQ(text.ReplaceAll(Request(u"cat", 0, u"dog"), &count), kLxRtReadOnly);
    EXPECT_EQ(text.ReplaceCurrent(Request(u"cat", 0, u"dog")), kLxRtReadOnly);
    EXPECT_EQ(TextOf(text), u"a cat");
}

TEST_F(RichTextFindTest, FoundMatchIsScrolledIntoView) {
    auto& text = Make<CLxRichText>();
    int scrolls = 0;
    text.SetScrollListener([&scrolls] { ++scrolls; });
    std::u16string units;
    for (int i = 0; i < 200; ++i) units += u"line\r";
    units += u"needle";
    ASSERT_EQ(Put(text, 0, 0, units), kLxOk);
    LxRichTextView view;
    view.textWidth = 300;
    view.visible = {0, 0, 300, 100};
    text.SetView(&view);
    text.Relayout();
    ASSERT_GT(view.documentHeight, 1000);
    scrolls = 0;
    text.SetSelection(0, 0);
    ASSERT_EQ(text.FindNext(Request(u"needle")), kLxOk);
    EXPECT_EQ(scrolls, 1);
    const int32_t top = text.LineHeight(0, text.LineFromPosition(int32_t(units.size()) - 6));
    EXPECT_LE(view.visible.y, top);
    EXPECT_GE(view.visible.y + view.visible.height, top + text.LineHeight(200, 201));
    // A match already in view does not move it.
    const int32_t y = view.visible.y;
    ASSERT_EQ(text.FindPrevious(Request(u"line")), kLxOk);
    EXPECT_EQ(view.visible.y, y);
    EXPECT_EQ(scrolls, 1);
    // scrolls and view are locals of this test while the component belongs to the fixture, so both
    // are detached before they go out of scope.
    text.SetScrollListener(nullptr);
    text.SetView(nullptr);
}
