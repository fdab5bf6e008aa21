/** @file OmlTokenizerTest.cpp
 ** The tokenizer: every tag form in both dialects, restarts at any offset, truncated input. **/
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "OmlTag.h"
#include "OmlTokenizer.h"

namespace {

using Kind = OmlTokenKind;
using Status = OmlArgumentStatus;

// One row of the EveryTagForm table: the input text, its dialect and the first token expected when
// reading at offset 0. lettersEnd and end are byte offsets into text; value is compared only for
// statuses that leave a value range (Ok, Empty, Unterminated).
struct TagCase {
    const char* name;
    std::string text;
    OmlDialect dialect;
    Kind kind;
    OmlTag tag;
    size_t lettersEnd;
    size_t end;
    Status argument = Status::None;
    std::string value = "";
    int level = -1;  // -1: not a level tag; -2: a level tag whose digit is not 0 to 4
};

constexpr OmlDialect kEd = OmlDialect::Editor;
constexpr OmlDialect kCo = OmlDialect::Compiler;

// Reads tokens back to back from `from`, each starting at the previous token's end, until the text
// runs out; a Partial token is kept as the last element and ends the list, so a tag cut by the end
// of the text appears once.
std::vector<OmlToken> ReadAll(const OmlTokenizer& tokens, size_t from) {
    std::vector<OmlToken> out;
    for (size_t pos = from; pos < tokens.Size();) {
        out.push_back(tokens.Read(pos));
        if (out.back().kind == Kind::Partial) break;
        pos = out.back().end;
    }
    return out;
}

// Compares kind, tag, the three offsets and the argument status, but not the value range or the
// level fields; these are enough for the restart test to tell whether two readings agree.
bool SameToken(const OmlToken& a, const OmlToken& b) {
    return a.kind == b.kind && a.tag == b.tag && a.start == b.start &&
           a.lettersEnd == b.lettersEnd && a.end == b.end && a.argument.status == b.argument.status;
}

}  // namespace

TEST(OmlTokenizer, EveryTagForm) {
    const TagCase cases[] = {
        {"backslash", "\\\\x", kEd, Kind::Tag, OmlTag::Backslash, 2, 2},
        {"soft hyphen", "\\-", kEd, Kind::Tag, OmlTag::SoftHyphen, 2, 2},
        {"character code", "\\a065x", kEd, Kind::Tag, OmlTag::CharacterCode, 5, 5},
        {"character code, not digits", "\\azzzx", kEd, Kind::Tag, OmlTag::CharacterCode, 5, 5},
        {"unicode", "\\U00e9x", kEd, Kind::Tag, OmlTag::Unicode, 6, 6},
        {"superscript", "\\Spx", kEd, Kind::Tag, OmlTag::Superscript, 3, 3},
        {"subscript", "\\Sbx", kEd, Kind::Tag, OmlTag::Subscript, 3, 3},
        {"unknown \\S tag is three bytes", "\\Szx", kEd, Kind::Unknown, OmlTag::None, 3, 3},
        {"unknown \\F tag is three bytes", "\\Fxy", kEd, Kind::Unknown, OmlTag::None, 3, 3},
        {"unknown tag", "\\Zbc", kEd, Kind::Unknown, OmlTag::None, 2, 2},
        {"backslash before a line end", "\\\nx", kCo, Kind::Unknown, OmlTag::None, 2, 2},
        {"level chapter", "\\X2x", kEd, Kind::Tag, OmlTag::LevelChapter, 3, 3, Status::None, "",
         2},
        {"level chapter, bad level", "\\X9x", kEd, Kind::Tag, OmlTag::LevelChapter, 3, 3,
         Status::None, "", -2},
        {"chapter entry", "\\C1=\"Title\"x", kEd, Kind::Tag, OmlTag::ChapterEntry, 3, 11,
         Status::Ok, "Title", 1},
        {"chapter entry, bad level reads no argument", "\\C7=\"x\"", kEd, Kind::Tag,
         OmlTag::ChapterEntry, 3, 3, Status::None, "", -2},
        {"image", "\\m=\"a.png\"x", kEd, Kind::Tag, OmlTag::Image, 2, 10, Status::Ok, "a.png"},
        {"empty value", "\\m=\"\"x", kEd, Kind::Tag, OmlTag::Image, 2, 5, Status::Empty, ""},
        {"no equals sign", "\\mx", kEd, Kind::Tag, OmlTag::Image, 2, 2, Status::NoEquals},
        {"no open quote", "\\m=x\"", kEd, Kind::Tag, OmlTag::Image, 2, 3, Status::NoOpenQuote},
        {"unterminated value", "\\m=\"abc", kEd, Kind::Tag, OmlTag::Image, 2, 4,
         Status::Unterminated, "abc"},
        {"value across a line end", "\\Q=\"a\nb\"", kCo, Kind::Tag, OmlTag::Anchor, 2, 8,
         Status::Ok, "a\nb"},
        {"rule", "\\w=\"50%\"", kEd, Kind::Tag, OmlTag::Rule, 2, 8, Status::Ok, "50%"},
        {"tab", "\\T=\"5%\"", kEd, Kind::Tag, OmlTag::Tab, 2, 7, Status::Ok, "5%"},
        {"link", "\\q=\"#a\"t", kEd, Kind::Tag, OmlTag::Link, 2, 7, Status::Ok, "#a"},
        {"closing link", "\\q t", kEd, Kind::Tag, OmlTag::Link, 2, 2, Status::NoEquals},
        {"sidebar link", "\\Sd=\"s\"", kEd, Kind::Tag, OmlTag::Sidebar, 3, 7, Status::Ok, "s"},
        {"footnote link", "\\Fn=\"n\"", kEd, Kind::Tag, OmlTag::Footnote, 3, 7, Status::Ok, "n"},
        {"closing footnote link", "\\Fn", kEd, Kind::Tag, OmlTag::Footnote, 3, 3,
         Status::NoEquals},
        {"index item, compiler", "\\Ix", kCo, Kind::Tag, OmlTag::IndexItem, 2, 2},
        {"index item, editor", "\\Ix", kEd, Kind::Unknown, OmlTag::None, 2, 2},
        {"\\My, compiler", "\\My=\"p.png\"", kCo, Kind::Tag, OmlTag::CompilerImage, 3, 11,
         Status::Ok, "p.png"},
        {"\\Mz, compiler", "\\Mz=\"p.png\"", kCo, Kind::Tag, OmlTag::CompilerImage, 3, 11,
         Status::Ok, "p.png"},
        {"\\My, editor", "\\My=\"p.png\"", kEd, Kind::Unknown, OmlTag::None, 2, 2},
        {"other \\M, compiler", "\\Mq", kCo, Kind::Unknown, OmlTag::None, 2, 2},
        {"book plate", "\\d", kEd, Kind::Tag, OmlTag::BookPlate, 2, 2},
        {"text", "ab c\\b", kEd, Kind::Text, OmlTag::None, 4, 4},
        {"CR LF", "\r\nx", kEd, Kind::LineEnd, OmlTag::None, 2, 2},
        {"lone CR", "\rx", kEd, Kind::LineEnd, OmlTag::None, 1, 1},
        {"LF then CR are two ends", "\n\r", kEd, Kind::LineEnd, OmlTag::None, 1, 1},
    };
    // Each case is read once at offset 0 in its own dialect; SCOPED_TRACE names the failing row.
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        const OmlTokenizer tokens(c.text, c.dialect);
        const OmlToken t = tokens.Read(0);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.tag, c.tag);
        EXPECT_EQ(t.start, 0u);
        EXPECT_EQ(t.lettersEnd, c.lettersEnd);
        EXPECT_EQ(t.end, c.end);
        EXPECT_EQ(t.argument.status, c.argument);
        // None, NoEquals and NoOpenQuote leave no quoted value to compare. For "\\m=\"abc"
        // (Unterminated) the token ends at 4, just past the opening quote, while the value range
        // still covers "abc" to the text end.
        if (c.argument != Status::None && c.argument != Status::NoEquals &&
            c.argument != Status::NoOpenQuote) {
            EXPECT_EQ(c.text.substr(t.argument.valueStart,
                                    t.argument.valueEnd - t.argument.valueStart),
                      c.value);
        }
        // level -1 checks nothing, 0 to 4 expects levelOk with that level, and -2 expects levelOk
        // false.
        if (c.level >= 0) {
            EXPECT_TRUE(t.levelOk);
            EXPECT_EQ(t.level, c.level);
        } else if (c.level == -2) {
            EXPECT_FALSE(t.levelOk);
        }
    }
}

// Each row of the table reads back as its tag in every dialect that knows it.
TEST(OmlTokenizer, TableLettersReadAsTheirTag) {
    // Builds a minimal text for each table row: a backslash, the letters, a sample argument for
    // the row's form, then "tail", which the token must stop before. For a Quoted row with letters
    // "m" the text is "\\m=\"v\"tail", lettersEnd is 2 and end is 10 - 4 = 6.
    for (const OmlTagInfo& row : OmlTagTable()) {
        SCOPED_TRACE(std::string(row.letters));
        EXPECT_EQ(OmlTagInfoOf(row.tag).tag, row.tag);
        std::string letters(row.letters);
        // The table's letters for CompilerImage are followed by 'y', one of the second letters the
        // tokenizer accepts after \M (see \My and \Mz above).
        if (row.tag == OmlTag::CompilerImage) letters += 'y';
        std::string text = "\\" + letters;
        if (row.argument == OmlArgumentForm::Digits) text += "123";
        if (row.argument == OmlArgumentForm::Hex) text += "ABCD";
        if (row.argument == OmlArgumentForm::Level || row.argument == OmlArgumentForm::LevelQuoted) {
            text += "3";
        }
        // Digits, hex and level digits count toward lettersEnd; the =\"...\" part does not, as
        // with "\\C1=\"Title\"", whose lettersEnd is 3.
        const size_t lettersEnd = text.size();
        if (row.argument == OmlArgumentForm::Quoted ||
            row.argument == OmlArgumentForm::LevelQuoted ||
            row.argument == OmlArgumentForm::Percent) {
            text += "=\"v\"";
        }
        text += "tail";
        // The compiler dialect is expected to know every row; the editor knows only rows that
        // carry kEditor and reads the rest as Unknown.
        const OmlToken compiler = OmlTokenizer(text, OmlDialect::Compiler).Read(0);
        EXPECT_EQ(compiler.kind, Kind::Tag);
        EXPECT_EQ(compiler.tag, row.tag);
        EXPECT_EQ(compiler.lettersEnd, lettersEnd);
        EXPECT_EQ(compiler.end, text.size() - 4);
        const OmlToken editor = OmlTokenizer(text, OmlDialect::Editor).Read(0);
        if (row.places & OmlPlace::kEditor) {
            EXPECT_EQ(editor.tag, row.tag);
            EXPECT_EQ(editor.end, text.size() - 4);
        } else {
            EXPECT_EQ(editor.kind, Kind::Unknown);
        }
    }
}

// The places of the table are those of the language: which tags a comment refuses and which
// a footnote or sidebar body may not hold.
TEST(OmlTokenizer, TablePlaces) {
    // A tag is refused in comments when the editor knows it but its row lacks kComment, and warned
    // about in notes when its row lacks kNoteBody; comparing whole sets catches both missing and
    // extra entries.
    std::set<std::string> refusedInComment;
    std::set<std::string> warnedInNotes;
    for (const OmlTagInfo& row : OmlTagTable()) {
        if ((row.places & OmlPlace::kEditor) && !(row.places & OmlPlace::kComment)) {
            refusedInComment.insert(std::string(row.letters));
        }
        if (!(row.places & OmlPlace::kNoteBody)) warnedInNotes.insert(std::string(row.letters));
    }
    EXPECT_EQ(refusedInComment, (std::set<std::string>{"p", "m", "w", "T", "-", "d", "C", "x",
                                                        "X", "Q", "q", "Sd", "Fn"}));
    EXPECT_EQ(warnedInNotes,
              (std::set<std::string>{"C", "Fn", "I", "Q", "X", "d", "q", "x", "Sd"}));
}

TEST(OmlTokenizer, EscapeValues) {
    // OmlCharacterCodeValue takes exactly three bytes; the cast turns the string literal into the
    // byte pointer it expects.
    const auto code = [](const char* three) {
        return OmlCharacterCodeValue(reinterpret_cast<const uint8_t*>(three));
    };
    EXPECT_EQ(code("065"), 'A');
    // 300 does not fit in a byte and wraps: 300 - 256 = 44.
    EXPECT_EQ(code("300"), 44);  // modulo 256
    EXPECT_EQ(code("255"), 255);

    struct UnicodeCase {
        const char* digits;
        bool upperOnly;
        bool valid;
        char16_t value;
    };
    // upperOnly rejects lower-case hex digits, so "00e9" is invalid with it and 0xE9 without it.
    const UnicodeCase cases[] = {
        {"00E9", true, true, 0xE9},   {"00e9", true, false, 0},   {"00e9", false, true, 0xE9},
        {"zzzz", false, true, 0},     {"4E00", false, true, 0x4E00}, {"4G00", true, false, 0},
        {"FFFF", true, true, 0xFFFF},
    };
    for (const UnicodeCase& c : cases) {
        SCOPED_TRACE(c.digits);
        // The value starts at 0x1234 so that a missing write on success shows up; after an invalid
        // result it is not checked.
        char16_t value = 0x1234;
        EXPECT_EQ(OmlUnicodeValue(reinterpret_cast<const uint8_t*>(c.digits), c.upperOnly, &value),
                  c.valid);
        if (c.valid) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// A reader that goes back to any token start gets the same tokens again, and one that starts in
// the middle of a token falls into step with the full reading by its next line end (this text has
// no line end inside an argument).
TEST(OmlTokenizer, RestartsAtAnyOffset) {
    // The text mixes both dialects' tags, CR LF, a lone LF and a lone CR, and ends with a lone
    // backslash, so that the full reading ends with a Partial token.
    const std::string text =
        "\\v\r\nTITLE=\"T\"\r\n\\vOne \\B\\i word\\i\\B \\a233t\\U00E9 \\\\ \\-x\n"
        "\\X1Title\\X1 \\C2=\"Entry\"\\q=\"#a\"link\\q \\Q=\"a\"\\m=\"p.png\" \\w=\"50%\"\r"
        "\\Sd=\"s\"side\\Sd\\Fn=\"f\"foot\\Fn \\Spx\\Sp\\Sbx\\Sb \\Zq \\I\\My=\"q.png\"\\d\\p end\\";
    for (OmlDialect dialect : {OmlDialect::Editor, OmlDialect::Compiler}) {
        const OmlTokenizer tokens(text, dialect);
        const std::vector<OmlToken> full = ReadAll(tokens, 0);
        ASSERT_FALSE(full.empty());
        EXPECT_EQ(full.back().kind, Kind::Partial);  // the lone backslash at the end
        // Maps each byte offset to the index of the full-reading token that starts there, and
        // every other offset to SIZE_MAX.
        std::vector<size_t> startOf(text.size() + 1, SIZE_MAX);
        for (size_t i = 0; i < full.size(); ++i) startOf[full[i].start] = i;

        // Restarts at every byte offset, including the middle of a tag or of a CR LF pair.
        for (size_t from = 0; from < text.size(); ++from) {
            SCOPED_TRACE(from);
            const std::vector<OmlToken> part = ReadAll(tokens, from);
            bool inStep = false;
            for (size_t k = 0; k < part.size(); ++k) {
                // Each token must be non-empty, stay inside the text and begin where the previous
                // one ended.
                EXPECT_GT(part[k].end, part[k].start);
                EXPECT_LE(part[k].end, text.size());
                if (k > 0) {
                    EXPECT_EQ(part[k].start, part[k - 1].end);
                }
                // Once a token starts where a full-reading token starts, it must match that token;
                // from then on the reading is in step.
                if (startOf[part[k].start] != SIZE_MAX) {
                    EXPECT_TRUE(SameToken(part[k], full[startOf[part[k].start]]));
                    inStep = true;
                }
                // The first token is exempt: starting on the LF of a CR LF pair gives a lone LF
                // line end that the full reading never produced.
                if (k > 0 && part[k].kind == Kind::LineEnd) {
                    EXPECT_TRUE(inStep);
                }
            }
            // Starting exactly on a token start must give the same tail of the full reading, token
            // for token.
            if (startOf[from] != SIZE_MAX) {
                EXPECT_EQ(part.size(), full.size() - startOf[from]);
            }
        }
    }
}

// A text cut anywhere is read without looking past its end: a tag cut in its letters or digits is
// Partial, an argument cut before its closing quote is Unterminated.
TEST(OmlTokenizer, TruncatedInput) {
    // Covers each tag form that has digits, a level or a quoted argument, and ends in CR LF, so
    // every cut point falls inside some form.
    const std::string whole =
        "a\\a065\\U00E9\\Sp\\Sd=\"s\"\\Fn=\"f\"\\X2\\C3=\"c\"\\m=\"p.png\"\\My=\"q.png\"\\\\\r\n";
    for (OmlDialect dialect : {OmlDialect::Editor, OmlDialect::Compiler}) {
        for (size_t length = 1; length <= whole.size(); ++length) {
            SCOPED_TRACE(length);
            // Exactly the bytes of the prefix, so that a sanitizer build sees any read past it.
            const std::vector<uint8_t> prefix(whole.begin(), whole.begin() + length);
            const OmlTokenizer tokens(std::span<const uint8_t>(prefix), dialect);
            const std::vector<OmlToken> read = ReadAll(tokens, 0);
            ASSERT_FALSE(read.empty());
            for (const OmlToken& t : read) {
                // No token and no value range may reach past the prefix, whatever the cut.
                EXPECT_LE(t.end, length);
                EXPECT_LE(t.argument.valueEnd, length);
            }
        }
    }
    // Short texts read in the editor dialect. A Partial token must end at the text end. "\\C" is
    // Partial but "\\C1" is a complete tag with NoEquals, because the level digit completes its
    // letters; "\\S" and "\\F" have no tag yet because the second letter decides it.
    const struct {
        const char* text;
        Kind kind;
        OmlTag tag;
        Status argument;
    } cut[] = {
        {"\\", Kind::Partial, OmlTag::None, Status::None},
        {"\\a06", Kind::Partial, OmlTag::CharacterCode, Status::None},
        {"\\U00E", Kind::Partial, OmlTag::Unicode, Status::None},
        {"\\S", Kind::Partial, OmlTag::None, Status::None},
        {"\\F", Kind::Partial, OmlTag::None, Status::None},
        {"\\X", Kind::Partial, OmlTag::LevelChapter, Status::None},
        {"\\C", Kind::Partial, OmlTag::ChapterEntry, Status::None},
        {"\\C1", Kind::Tag, OmlTag::ChapterEntry, Status::NoEquals},
        {"\\Sd=", Kind::Tag, OmlTag::Sidebar, Status::NoOpenQuote},
        {"\\m=\"", Kind::Tag, OmlTag::Image, Status::Unterminated},
        {"\\m=\"p.pn", Kind::Tag, OmlTag::Image, Status::Unterminated},
    };
    for (const auto& c : cut) {
        SCOPED_TRACE(c.text);
        const OmlToken t = OmlTokenizer(c.text, OmlDialect::Editor).Read(0);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.tag, c.tag);
        EXPECT_EQ(t.argument.status, c.argument);
        if (t.kind == Kind::Partial) {
            EXPECT_EQ(t.end, std::string(c.text).size());
        }
    }
    // The compiler's \M waits for its second letter like \S and \F.
    EXPECT_EQ(OmlTokenizer("\\M", OmlDialect::Compiler).Read(0).kind, Kind::Partial);
    // The editor has no \M tag, so a cut "\\M" is Unknown rather than waiting for another letter.
    EXPECT_EQ(OmlTokenizer("\\M", OmlDialect::Editor).Read(0).kind, Kind::Unknown);
}
