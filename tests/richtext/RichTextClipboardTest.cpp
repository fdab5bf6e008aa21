/** @file RichTextClipboardTest.cpp
 ** Cut, copy and paste of a rich text through the headless clipboard: what a copy renders, the
 ** flavour a paste takes, plain paste, smart spacing, RTF paste, one edit per paste, and the
 ** object export fallbacks. **/
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "LxFlavourSource.h"
#include "LxObjectRegistry.h"
#include "LxScrapFlavours.h"
#include "RTObjectHandler.h"
#include "RichTextTestSupport.h"

namespace {

// The bytes are copied without a terminator, so Size() equals text.size().
CMemBuffer Bytes(const std::string& text) {
    CMemBuffer buffer;
    buffer.Append(text.data(), uint32_t(text.size()));
    return buffer;
}

std::string StringOf(const CMemBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

// Each UTF-16 unit becomes two raw bytes in the order they sit in memory. This is the byte form
// used for the Unicode text flavour.
std::vector<uint8_t> Units(const std::u16string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return std::vector<uint8_t>(bytes, bytes + text.size() * 2);
}

std::vector<uint8_t> Narrow(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Puts flavours on the headless clipboard, replacing whatever it held.
void SetScrap(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& flavours) {
    // Each flavour is stored under the clipboard format mapped to it. A flavour with no format
    // fails the test, and the ASSERT returns from this function early, leaving the flavours
    // already stored on the clipboard.
    HeadlessFlavours& scrap = CLxHeadlessWorld::Get().scrap;
    scrap.clear();
    for (const auto& [flavour, bytes] : flavours) {
        const uint32_t format = LxFormatOfFlavour(flavour);
        ASSERT_NE(format, 0u) << "flavour " << flavour << " has no clipboard format";
        scrap[format] = bytes;
    }
}

// An object handler with chosen capabilities that exports a fixed kind and data, or declines.
class ExportingHandler : public RTObjectHandler {
public:
    ExportingHandler(uint8_t capabilities, LxStatus answer)
        : RTObjectHandler(0, capabilities), m_answer(answer) {}
    // The call is counted, and its flavour recorded, before the answer is checked. That way a test
    // can tell the handler was asked even when it declines.
    LxStatus ExportObject(uint32_t flavour, uint32_t& kind, CMemBuffer& data,
                          const LxObjectRecord&) override {
        ++exports;
        lastFlavour = flavour;
        if (m_answer != kLxOk) return m_answer;
        kind = LxFourCC("Exp!");
        data = Bytes("exported");
        return kLxOk;
    }
    int exports = 0;
    uint32_t lastFlavour = 0;

private:
    LxStatus m_answer;
};

// A translator that turns data of its flavour into an object of kind 'Trn1'.
class UpperTranslator : public RTFlavorTranslator {
public:
    // The flavour is ignored, and the input bytes become the data of a 'Trn1' object. Returning
    // true reports that an object was produced.
    bool FromData(uint32_t, const CMemBuffer& in, uint32_t& kind, CMemBuffer& data) override {
        kind = LxFourCC("Trn1");
        data = in;
        return true;
    }
};

// A translator with nothing to offer.
class RefusingTranslator : public RTFlavorTranslator {};

// The code as a name: each flavour needs a name of its own, since the name decides its format.
CLxString NameOf(uint32_t code) {
    // The code is split into four bytes, high to low, and each becomes one code unit. For example,
    // 0x41424344 gives the units 0x41, 0x42, 0x43 and 0x44.
    const char16_t units[] = {char16_t(code >> 24), char16_t((code >> 16) & 0xFF),
                              char16_t((code >> 8) & 0xFF), char16_t(code & 0xFF)};
    return CLxString(units, 4);
}

// Registers an object kind for the length of a test.
class KindRegistration {
public:
    // The kind is registered on construction and unregistered on destruction with the same
    // handler, so the registration ends with the enclosing scope even when an assertion returns
    // early.
    KindRegistration(uint32_t code, RTObjectHandler* handler) : m_code(code), m_handler(handler) {
        EXPECT_EQ(CLxRichText::RegisterObjectKind(code, NameOf(code), handler), kLxOk);
    }
    ~KindRegistration() { CLxRichText::UnregisterObjectKind(m_code, m_handler); }

private:
    uint32_t m_code;
    RTObjectHandler* m_handler;
};

class TranslatorRegistration {
public:
    // As with KindRegistration, the translator stays registered only for the life of this object.
    TranslatorRegistration(uint32_t code, RTFlavorTranslator* translator)
        : m_code(code), m_translator(translator) {
        EXPECT_EQ(CLxRichText::RegisterTranslator(code, NameOf(code), translator), kLxOk);
    }
    ~TranslatorRegistration() { CLxRichText::UnregisterTranslator(m_code, m_translator); }

private:
    uint32_t m_code;
    RTFlavorTranslator* m_translator;
};

// Handlers outlive the components holding objects of their kinds.
class ClipboardTest : public RichTextTest {
protected:
    void SetUp() override {
        RichTextTest::SetUp();
        // A fresh headless screen numbers named formats from the start again, while the
        // engine keeps the ids its flavours got in earlier tests: names registered here must
        // not be given one of those.
        static uint32_t nextId = 0xE000;
        CLxHeadlessWorld::Get().nextFormatId = nextId;
        nextId += 0x100;
    }
    // A handler with no capabilities. Objects of kinds registered with it export with their own
    // data, as the first case of the object export test shows.
    RTObjectHandler plain{0, 0};
};

// "Hello bold world\rSecond" with "bold" bold and red, the second paragraph centred and indented,
// and an object of `kind` carrying "payload" after "Second".
void FillStyledSource(CLxRichText& source, uint32_t kind) {
    // "Hello " covers 0..6, "bold" 6..10, "\r" sits at 16, and "Second" covers 17..23. The caret
    // at 23 puts the 40 x 20 object, with depth 3, after "Second".
    ASSERT_EQ(Put(source, 0, 0, u"Hello bold world\rSecond"), kLxOk);
    ASSERT_EQ(SetFlag(source, 6, 10, LxFourCC("bold"), true), kLxOk);
    ASSERT_EQ(SetInt(source, 17, 23, LxFourCC("pjst"), 1), kLxOk);
    ASSERT_EQ(SetInt(source, 17, 23, LxFourCC("lein"), 12), kLxOk);
    source.SetSelection(23, 23);
    const CMemBuffer payload = Bytes("payload");
    ASSERT_EQ(source.InsertObject(kind, &payload, 40, 20, 3), kLxOk);
}

// The copy covers 3..24, since the object added a unit. That gives "lo bold world\r" (14 units),
// then "Second" (6), then the object (1). Pasted at 1 in "[]", these fill 1..21, so the object
// lands at 21 and target position 16 falls in the second pasted paragraph.
TEST_F(ClipboardTest, CopiedRangePastesWithItsRunsParagraphsAndObjects) {
    const uint32_t kind = LxFourCC("CpO1");
    KindRegistration registration(kind, &plain);
    CLxRichText& source = Make();
    FillStyledSource(source, kind);
    // From inside "Hello" to the end: a cut into the first run.
    source.SetSelection(3, source.TextLength());
    ASSERT_EQ(source.Copy(), kLxOk);

    CLxRichText& target = Make();
    ASSERT_EQ(Put(target, 0, 0, u"[]"), kLxOk);
    target.SetSelection(1, 1);
    ASSERT_EQ(target.Paste(nullptr), kLxOk);

    EXPECT_EQ(TextOf(target), u"[lo bold world\rSecond\uFFFC]");
    EXPECT_CONSISTENT(target);
    // Character runs shifted by the paste point, bold where it was.
    for (int32_t p = 1; p < 22; ++p) {
        SCOPED_TRACE(p);
        // Target position p holds what source position p - 1 + 3 held. For example, target 1 holds
        // source 3.
        const int32_t from = p - 1 + 3;
        EXPECT_EQ(target.StyleAt(p).styleBits, source.StyleAt(from).styleBits);
        EXPECT_EQ(target.StyleAt(p).pointSize, source.StyleAt(from).pointSize);
    }
    // The second paragraph's format came along; the first paragraph kept the target's.
    EXPECT_EQ(target.ParaFormatAt(16).justification, 1);
    EXPECT_EQ(target.ParaFormatAt(16).leftIndent, 12);
    EXPECT_EQ(target.ParaFormatAt(1).justification, 0);
    // The object, with its kind, data and size.
    LxObjectRecord* object = nullptr;
    ASSERT_EQ(target.GetObjectAt(21, &object), kLxOk);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->kind, kind);
    ASSERT_NE(object->data, nullptr);
    EXPECT_EQ(StringOf(*object->data), "payload");
    EXPECT_EQ(object->width, 40);
    EXPECT_EQ(object->height, 20);
    EXPECT_EQ(object->depth, 3);
    EXPECT_EQ(object->handler, &plain);
}

// Cutting 4..8 removes "two ". Clearing 0..4 removes "one " without touching the clipboard, so
// pasting at the end gives "threetwo ". Once the text is read-only, all three calls are refused
// and the text is unchanged.
TEST_F(ClipboardTest, CutLeavesTheTextOnTheClipboardAndClearDoesNot) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"one two three"), kLxOk);
    text.SetSelection(4, 8);
    ASSERT_EQ(text.Cut(), kLxOk);
    EXPECT_EQ(TextOf(text), u"one three");
    text.SetSelection(0, 4);
    ASSERT_EQ(text.Clear(), kLxOk);
    EXPECT_EQ(TextOf(text), u"three");
    // The clipboard still holds what was cut.
    text.SetSelection(5, 5);
    ASSERT_EQ(text.Paste(nullptr), kLxOk);
    EXPECT_EQ(TextOf(text), u"threetwo ");
    text.SetOption(kLxRtOptReadOnly, 1);
    text.SetSelection(0, 2);
    EXPECT_EQ(text.Cut(), kLxRtReadOnly);
    EXPECT_EQ(text.Clear(), kLxRtReadOnly);
    EXPECT_EQ(text.Paste(nullptr), kLxRtReadOnly);
    EXPECT_EQ(TextOf(text), u"threetwo ");
}

// Each case replaces the whole clipboard. CanPaste reports the flavour of the clipboard's first
// choice. Paste takes RTF over Unicode, Unicode over 8-bit text, and 8-bit text over an object
// kind. With text and an object kind both present, CanPaste reports the kind while the paste
// itself takes the text. A refusing translator's flavour is still reported, but the paste fails.
TEST_F(ClipboardTest, TheFlavourThatWinsAPaste) {
    const uint32_t kind = LxFourCC("FlO1");
    KindRegistration registration(kind, &plain);
    const uint32_t translated = LxFourCC("FlT1");
    UpperTranslator translator;
    TranslatorRegistration translatorRegistration(translated, &translator);
    const uint32_t refused = LxFourCC("FlT2");
    RefusingTranslator refuser;
    TranslatorRegistration refuserRegistration(refused, &refuser);

    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, std::vector<uint8_t>>> flavours;
        LxStatus status;
        uint32_t canPaste;
        std::u16string text;  // "[" and "]" around the paste point
        uint32_t objectKind;  // of an object pasted, 0 for none
    };
    const Case cases[] = {
        {"RTF before Unicode and 8-bit text",
         {{kLxFlavourRtf, Narrow("{\\rtf1 rtf}")},
          {kLxFlavourUnicodeText, Units(u"uni")},
          {kLxFlavourText, Narrow("txt")}},
         kLxOk,
         kLxFlavourRtf,
         u"[rtf]",
         0},
        {"Unicode before 8-bit text",
         {{kLxFlavourUnicodeText, Units(u"uni\u2022")}, {kLxFlavourText, Narrow("txt")}},
         kLxOk,
         kLxFlavourUnicodeText,
         u"[uni\u2022]",
         0},
        {"8-bit text in the device set: 0x8D is a card suit",
         {{kLxFlavourText, Narrow("a\x8D")}},
         kLxOk,
         kLxFlavourText,
         u"[a\u2662]",
         0},
        {"8-bit text before an object kind when pasting",
         {{kLxFlavourText, Narrow("txt")}, {kind, Narrow("obj")}},
         kLxOk,
         kind,
         u"[txt]",
         0},
        {"an object kind alone", {{kind, Narrow("obj")}}, kLxOk, kind, u"[\uFFFC]", kind},
        {"a translator's flavour",
         {{translated, Narrow("raw")}},
         kLxOk,
         translated,
         u"[\uFFFC]",
         LxFourCC("Trn1")},
        {"a translator that offers nothing",
         {{refused, Narrow("raw")}},
         kLxRtNothingPasteable,
         refused,
         u"[]",
         0},
        {"an empty clipboard", {}, kLxRtScrapEmpty, 0, u"[]", 0},
        {"an odd byte of Unicode text is dropped",
         {{kLxFlavourUnicodeText, {'a', 0, 'b'}}},
         kLxOk,
         kLxFlavourUnicodeText,
         u"[a]",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, u"[]"), kLxOk);
        text.SetSelection(1, 1);
        SetScrap(c.flavours);
        EXPECT_EQ(text.CanPaste(nullptr), c.canPaste);
        EXPECT_EQ(text.Paste(nullptr), c.status);
        EXPECT_EQ(TextOf(text), c.text);
        LxObjectRecord* object = nullptr;
        // The status is ignored. object stays null when there is no object at 1, which reads as
        // kind 0.
        text.GetObjectAt(1, &object);
        EXPECT_EQ(object ? object->kind : 0u, c.objectKind);
        EXPECT_CONSISTENT(text);
    }
}

// The copy carries bold on "ab" and justification 2 on the "cd" paragraph. Each target is new and
// empty, so the paste goes in at 0.
TEST_F(ClipboardTest, PlainPasteKeepsTheTextButNotItsStyles) {
    CLxRichText& source = Make();
    ASSERT_EQ(Put(source, 0, 0, u"ab\rcd"), kLxOk);
    ASSERT_EQ(SetFlag(source, 0, 2, LxFourCC("bold"), true), kLxOk);
    ASSERT_EQ(SetInt(source, 3, 5, LxFourCC("pjst"), 2), kLxOk);
    source.SetSelection(0, 5);
    ASSERT_EQ(source.Copy(), kLxOk);

    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "option 0x800 set" : "option 0x800 clear");
        CLxRichText& target = Make();
        target.SetOption(kLxRtOptPlainPaste, plain ? 1 : 0);
        ASSERT_EQ(target.Paste(nullptr), kLxOk);
        EXPECT_EQ(TextOf(target), u"ab\rcd");
        EXPECT_EQ(target.StyleAt(0).styleBits, plain ? 0u : kLxStyleBold);
        EXPECT_EQ(target.ParaFormatAt(3).justification, plain ? 0 : 2);
        EXPECT_CONSISTENT(target);
    }
}

// An extra space is added on the side where the pasted text already has one, but only if the
// neighbour on that side exists and is not a separator. A space, hyphen, underscore or paragraph
// end counts as a separator. Take " xy" pasted between "b" and "c": the first unit is a space and
// 'b' is no separator, so a space goes before it, giving "ab  xycd". No space is added when both
// ends have one or neither does.
TEST_F(ClipboardTest, SmartSpacingOnPaste) {
    struct Case {
        const char* name;
        std::u16string before;
        int32_t at;
        std::u16string pasted;
        bool option;
        std::u16string after;
    };
    const Case cases[] = {
        {"first unit a space, last not: a space before", u"abcd", 2, u" xy", true, u"ab  xycd"},
        {"last unit a space, first not: a space after", u"abcd", 2, u"xy ", true, u"abxy  cd"},
        {"no space at either end: none added", u"abcd", 2, u"xy", true, u"abxycd"},
        {"spaces at both ends: none added", u"abcd", 2, u" xy ", true, u"ab xy cd"},
        {"a hyphen before the paste point separates", u"ab-cd", 3, u" xy", true, u"ab- xycd"},
        {"an underscore after the paste point separates", u"ab_cd", 2, u"xy ", true, u"abxy _cd"},
        {"a paragraph end before the paste point separates", u"ab\rcd", 3, u" xy", true,
         u"ab\r xycd"},
        {"at the start of the text there is no neighbour", u"cd", 0, u" xy", true, u" xycd"},
        {"at the end of the text there is no neighbour", u"ab", 2, u"xy ", true, u"abxy "},
        {"without option 0x20 nothing is added", u"abcd", 2, u" xy", false, u"ab xycd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, c.before), kLxOk);
        text.SetOption(kLxRtOptSmartSpacing, c.option ? 1 : 0);
        text.SetSelection(c.at, c.at);
        SetScrap({{kLxFlavourUnicodeText, Units(c.pasted)}});
        ASSERT_EQ(text.Paste(nullptr), kLxOk);
        EXPECT_EQ(TextOf(text), c.after);
    }
}

// Each flavour replaces the selection 1..4, and each paste must raise EditCount by exactly one,
// even RTF with several runs and paragraphs.
TEST_F(ClipboardTest, EveryPasteIsOneEdit) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, std::vector<uint8_t>>> flavours;
    };
    CLxRichText& styled = Make();
    ASSERT_EQ(Put(styled, 0, 0, u"ab\rcd"), kLxOk);
    ASSERT_EQ(SetFlag(styled, 0, 2, LxFourCC("bold"), true), kLxOk);
    styled.SetSelection(0, 5);
    ASSERT_EQ(styled.Copy(), kLxOk);
    // The engine's own copy is saved here because SetScrap clears the clipboard in every case. It
    // is put back for the final paste.
    const HeadlessFlavours copied = CLxHeadlessWorld::Get().scrap;

    const Case cases[] = {
        {"RTF with three runs and two paragraphs",
         {{kLxFlavourRtf, Narrow("{\\rtf1 A{\\b B}C\\par\\qc D}")}}},
        {"Unicode text", {{kLxFlavourUnicodeText, Units(u"plain")}}},
        {"8-bit text", {{kLxFlavourText, Narrow("plain")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, u"xSELy"), kLxOk);
        text.SetSelection(1, 4);
        SetScrap(c.flavours);
        const uint32_t before = text.EditCount();
        ASSERT_EQ(text.Paste(nullptr), kLxOk);
        EXPECT_EQ(text.EditCount(), before + 1);
    }
    SCOPED_TRACE("a styled copy of this engine");
    CLxRichText& text = Make();
    CLxHeadlessWorld::Get().scrap = copied;
    const uint32_t before = text.EditCount();
    ASSERT_EQ(text.Paste(nullptr), kLxOk);
    EXPECT_EQ(text.EditCount(), before + 1);
    EXPECT_EQ(TextOf(text), u"ab\rcd");
}

// The buffer is reset to "stale" before every case, so a size of 0 proves the call emptied it.
// Expected sizes: 2 bytes for 8-bit text on 1..3, 6 bytes for Unicode on 0..3, one 8-byte pair for
// the single run, and a 4-byte count plus one 16-byte record for the ruler. Sizes are checked only
// for cases that succeed.
TEST_F(ClipboardTest, FlavourDataStatusesAndTheFlavoursWithoutData) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"abc"), kLxOk);
    CMemBuffer buffer = Bytes("stale");
    struct Case {
        const char* name;
        CMemBuffer* buffer;
        uint32_t flavour;
        int32_t start;
        int32_t end;
        LxStatus status;
        int32_t size;  // of the rendered data when the status is 0
    };
    const Case cases[] = {
        {"no buffer", nullptr, kLxFlavourText, 0, 3, kLxRtNoBuffer, 0},
        {"start after end", &buffer, kLxFlavourText, 2, 1, kLxRtBadParameter, 0},
        {"a flavour the engine does not render", &buffer, LxFourCC("XXXX"), 0, 3,
         kLxRtUnknownFlavour, 0},
        {"RTF is not rendered", &buffer, kLxFlavourRtf, 0, 3, kLxRtUnknownFlavour, 0},
        {"'pFSH' renders nothing", &buffer, kLxFlavourMacParagraphs, 0, 3, kLxOk, 0},
        {"'styl' renders nothing", &buffer, kLxFlavourMacStyles, 0, 3, kLxOk, 0},
        {"'RTF ' renders nothing", &buffer, LxFourCC("RTF "), 0, 3, kLxOk, 0},
        {"'STXT' renders nothing", &buffer, LxFourCC("STXT"), 0, 3, kLxOk, 0},
        {"8-bit text, a byte a code unit", &buffer, kLxFlavourText, 1, 3, kLxOk, 2},
        {"Unicode text, two bytes a code unit", &buffer, kLxFlavourUnicodeText, 0, 3, kLxOk, 6},
        {"one character run, one pair", &buffer, kLxFlavourCharFormats, 0, 3, kLxOk, 8},
        {"an empty range has no runs", &buffer, kLxFlavourCharFormats, 1, 1, kLxOk, 0},
        {"the ruler: a count and a 16-byte record", &buffer, kLxFlavourRuler, 0, 3, kLxOk, 20},
        {"no objects, an empty soup", &buffer, kLxFlavourSoup, 0, 3, kLxOk, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buffer = Bytes("stale");
        EXPECT_EQ(text.GetFlavourData(c.buffer, c.flavour, c.start, c.end), c.status);
        if (c.status == kLxOk) {
            EXPECT_EQ(int32_t(buffer.Size()), c.size);
        }
    }
}

// The runs are plain 0..2, bold 2..4, italic 4..6 and plain 6..8. Within 3..7, runs start at 0
// (bold, from 3), 1 (italic, from 4) and 3 (plain, from 6), each relative to the range start.
TEST_F(ClipboardTest, CharacterPairsNumberTheStylesUsedInTableOrder) {
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"aabbccdd"), kLxOk);
    ASSERT_EQ(SetFlag(text, 2, 4, LxFourCC("bold"), true), kLxOk);
    ASSERT_EQ(SetFlag(text, 4, 6, LxFourCC("ital"), true), kLxOk);
    // From the middle of the bold run to the middle of the last plain run.
    CMemBuffer pairs;
    ASSERT_EQ(text.GetFlavourData(&pairs, kLxFlavourCharFormats, 3, 7), kLxOk);
    ASSERT_EQ(pairs.Size(), 3 * sizeof(LxRunPair));
    const auto* runs = reinterpret_cast<const LxRunPair*>(pairs.Data());
    // Used: plain (table 0), bold, italic; numbered 0, 1, 2 in table order.
    EXPECT_EQ(runs[0].start, 0);
    EXPECT_EQ(runs[0].index, 1);
    EXPECT_EQ(runs[1].start, 1);
    EXPECT_EQ(runs[1].index, 2);
    EXPECT_EQ(runs[2].start, 3);
    EXPECT_EQ(runs[2].index, 0);

    CMemBuffer styles;
    // The styles flavour of the same range lists the styles in the same numbering the pairs use,
    // and LxReadInsertFlavours reads the two back together.
    ASSERT_EQ(text.GetFlavourData(&styles, kLxFlavourStyles, 3, 7), kLxOk);
    // Read back the way an insertion reads it.
    const uint32_t codes[] = {kLxFlavourCharFormats, kLxFlavourStyles};
    const CMemBuffer* data[] = {&pairs, &styles};
    LxInsertFlavours read;
    LxReadInsertFlavours(2, codes, data, read);
    ASSERT_TRUE(read.hasCharacter);
    ASSERT_EQ(read.styles.size(), 3u);
    EXPECT_EQ(read.styles[0].format.styleBits, 0u);
    EXPECT_EQ(read.styles[1].format.styleBits, kLxStyleBold);
    EXPECT_EQ(read.styles[2].format.styleBits, kLxStyleItalic);
    EXPECT_EQ(read.styles[1].format.pointSize, text.StyleAt(2).pointSize);
    EXPECT_EQ(std::u16string(read.styles[0].fontName.Text(), read.styles[0].fontName.Length()),
              u"Geneva");
}

// A handler without kExports is never asked, and the record's own data goes out. With kExports it
// is asked. Its kind and data are used if it answers kLxOk, and the record's own data is used if
// it declines. In every case the record itself keeps "own".
TEST_F(ClipboardTest, ObjectsExportThroughTheirHandlerOrWithTheirOwnData) {
    struct Case {
        const char* name;
        uint8_t capabilities;
        LxStatus answer;
        bool asked;
        uint32_t kind;
        std::string data;
    };
    const uint32_t kind = LxFourCC("ExO1");
    const Case cases[] = {
        {"no export bit: the record's own data", 0, kLxOk, false, kind, "own"},
        {"export bit: the handler's kind and data", RTObjectHandler::kExports, kLxOk, true,
         LxFourCC("Exp!"), "exported"},
        {"a handler that declines: the record's own data", RTObjectHandler::kExports,
         kLxRtHandlerDeclines, true, kind, "own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportingHandler handler(c.capabilities, c.answer);
        KindRegistration registration(kind, &handler);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, u"ab"), kLxOk);
        text.SetSelection(1, 1);
        const CMemBuffer own = Bytes("own");
        ASSERT_EQ(text.InsertObject(kind, &own), kLxOk);
        // Nothing measured it: the record keeps 32 x 32.
        LxObjectRecord* object = nullptr;
        ASSERT_EQ(text.GetObjectAt(1, &object), kLxOk);
        EXPECT_EQ(object->width, 32);
        EXPECT_EQ(object->height, 32);

        CMemBuffer soup;
        // The soup covers 0..3, which includes the object at 1. The read-back position is 1
        // because the range starts at 0.
        ASSERT_EQ(text.GetFlavourData(&soup, kLxFlavourSoup, 0, 3), kLxOk);
        const uint32_t codes[] = {kLxFlavourSoup};
        const CMemBuffer* data[] = {&soup};
        LxInsertFlavours read;
        LxReadInsertFlavours(1, codes, data, read);
        ASSERT_TRUE(read.hasObjects);
        ASSERT_EQ(read.objects.size(), 1u);
        EXPECT_EQ(read.objects[0].position, 1);
        EXPECT_EQ(read.objects[0].kind, c.kind);
        EXPECT_EQ(StringOf(read.objects[0].data), c.data);
        EXPECT_EQ(read.objects[0].width, 32);
        EXPECT_EQ(handler.exports > 0, c.asked);
        if (c.asked) {
            EXPECT_EQ(handler.lastFlavour, kLxFlavourSoup);
        }
        // The record itself is left as it was.
        EXPECT_EQ(StringOf(*object->data), "own");
        // The component goes before its handler does.
        window->RemoveChild(&text);
        delete &text;
    }
}

}  // namespace
