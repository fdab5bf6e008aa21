/** @file RichTextObjectsTest.cpp
 ** Embedded objects, the object-kind and translator registries, the clipboard flavours and
 ** the flavours that come with inserted text. **/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "CLxClipboard.h"
#include "CLxMemStream.h"
#include "ILxScrapImp.h"
#include "LxObjectRegistry.h"
#include "LxScrapFlavours.h"
#include "LxTypedObject.h"
#include "RTObjectHandler.h"
#include "RichTextTestSupport.h"

namespace {

// Counts what the engine asks of it; measures objects as 7 x 9 with depth 2, or refuses.
class CountingHandler : public RTObjectHandler {
public:
    // Passes 0xABCD and the capability bits to the base class; the first test reads 0xABCD back as
    // the object's value field. measureStatus lets a case make MeasureObject fail.
    explicit CountingHandler(uint8_t capabilities, LxStatus measureStatus = kLxOk)
        : RTObjectHandler(0xABCD, capabilities), m_measureStatus(measureStatus) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord&) override {
        // Counts every call and writes 7, 9 and 2 into the sizes even when it then returns a
        // failing status.
        ++measured;
        width = 7;
        height = 9;
        depth = 2;
        return m_measureStatus;
    }
    void DisposeObject(LxObjectRecord& object) override {
        ++disposed;
        // Records the data size at the moment of disposal, or -1 for an object without data, so a
        // test can tell that the engine calls this before it frees the object's data.
        disposedDataSize = object.data ? int32_t(object.data->Size()) : -1;
    }
    int measured = 0;
    int disposed = 0;
    // Stays -2 until DisposeObject has run at least once.
    int32_t disposedDataSize = -2;

private:
    LxStatus m_measureStatus;
};

// Handlers live as long as the application, so here they outlive the fixture's window.
class RichTextObjectsTest : public RichTextTest {
protected:
    // Handlers are held by unique_ptr, so the references handed out stay valid when the vector
    // grows. As fixture members they are destroyed after TearDown has deleted the window and its
    // components.
    CountingHandler& NewHandler(uint8_t capabilities, LxStatus measureStatus = kLxOk) {
        handlers.push_back(std::make_unique<CountingHandler>(capabilities, measureStatus));
        return *handlers.back();
    }
    std::vector<std::unique_ptr<CountingHandler>> handlers;
};

// The byte count comes from strlen, so the terminating NUL is left out: "payload" gives 7 bytes.
CMemBuffer Bytes(const char* text) {
    CMemBuffer buffer;
    buffer.Append(text, uint32_t(std::strlen(text)));
    return buffer;
}

std::vector<int32_t> ObjectPositions(const CLxRichText& text) {
    std::vector<int32_t> positions;
    // Walks the object list from First() until IsEnd() reports the end marker, collecting each
    // record's position in list order.
    for (const LxObjectRecord* r = text.Objects().First(); !text.Objects().IsEnd(r); r = r->next)
        positions.push_back(r->position);
    return positions;
}

TEST_F(RichTextObjectsTest, InsertedObjectSitsOnItsMarkAndDeletingItDisposesOfIt) {
    CountingHandler& handler = NewHandler(RTObjectHandler::kMeasures | RTObjectHandler::kDisposes);
    const uint32_t kind = LxFourCC("Tst1");
    ASSERT_EQ(CLxRichText::RegisterObjectKind(kind, CLxString(u"Test One"), &handler), kLxOk);
    CLxRichText& text = Make();
    ASSERT_EQ(Put(text, 0, 0, u"abcdef"), kLxOk);
    text.SetSelection(2, 4);  // the selection is replaced by the object
    const CMemBuffer data = Bytes("payload");
    ASSERT_EQ(text.InsertObject(kind, &data), kLxOk);
    // The two selected units "cd" are replaced by a single U+FFFC mark, so the text shrinks from 6
    // units to 5.
    EXPECT_EQ(TextOf(text), u"ab\uFFFCef");
    int32_t start = -1;
    int32_t end = -1;
    text.GetSelection(&start, &end);
    // The caret lands just after the mark: 2 + 1 = 3.
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 3);

    LxObjectRecord* object = nullptr;
    // The record names its kind and the handler found for it. handlerTable 1 marks the global
    // registry, and the owner is the component. MeasureObject ran once during insertion, and its
    // sizes were stored on the record.
    ASSERT_EQ(text.GetObjectAt(2, &object), kLxOk);
    EXPECT_EQ(object->position, 2);
    EXPECT_EQ(object->kind, kind);
    EXPECT_EQ(object->handler, &handler);
    EXPECT_EQ(object->handlerTable, 1);
    EXPECT_EQ(object->value, 0xABCDu);
    EXPECT_EQ(object->owner, &text);
    EXPECT_EQ(handler.measured, 1);
    EXPECT_EQ(object->width, 7);
    EXPECT_EQ(object->height, 9);
    EXPECT_EQ(object->depth, 2);
    EXPECT_EQ(object->data->Size(), 7u);
    // A position without a mark returns kLxRtNoObject and clears the out pointer. Position 3 is
    // the "e" just after the mark, and a null out pointer is accepted there.
    EXPECT_EQ(text.GetObjectAt(1, &object), kLxRtNoObject);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(text.GetObjectAt(3, nullptr), kLxRtNoObject);
    EXPECT_CONSISTENT(text);

    ASSERT_EQ(Put(text, 0, 0, u"XY"), kLxOk);  // the object moves with its mark
    // Two units inserted in front move the mark from 2 to 4.
    EXPECT_EQ(ObjectPositions(text), (std::vector<int32_t>{4}));
    EXPECT_CONSISTENT(text);

    // Counts styles with a non-zero reference count before the deletion, for comparison
    // afterwards.
    const int32_t stylesInUse = [&] {
        int32_t n = 0;
        for (int32_t i = 0; i < text.Styles().Count(); ++i) n += text.Styles().Refs(i) ? 1 : 0;
        return n;
    }();
    ASSERT_EQ(text.Delete(3, 5), kLxOk);
    EXPECT_EQ(handler.disposed, 1);
    EXPECT_EQ(handler.disposedDataSize, 7) << "disposed of before its data is freed";
    EXPECT_TRUE(text.Objects().IsEnd(text.Objects().First()));
    EXPECT_EQ(text.GetObjectAt(3, nullptr), kLxRtNoObject);
    int32_t stillInUse = 0;
    for (int32_t i = 0; i < text.Styles().Count(); ++i) stillInUse += text.Styles().Refs(i) ? 1 : 0;
    EXPECT_EQ(stillInUse, stylesInUse - 1) << "the object's own style is free again";
    EXPECT_CONSISTENT(text);
    // Registration is global, so each test unregisters its kind to leave the registry empty for
    // the next one.
    ASSERT_EQ(CLxRichText::UnregisterObjectKind(kind, &handler), kLxOk);
}

TEST_F(RichTextObjectsTest, HandlersAreCalledOnlyForTheirCapabilities) {
    // Each case gives the capability bits, what MeasureObject returns, what InsertObject must
    // return, the expected call counts and the width. A width of 32 is what the engine is expected
    // to give when the handler is not asked to measure, and the width is never read when insertion
    // fails.
    struct Case {
        const char* name;
        uint8_t capabilities;
        LxStatus measureStatus;
        LxStatus insertStatus;
        int measured;
        int disposed;
        int32_t width;
    } cases[] = {
        {"no capabilities", 0, kLxOk, kLxOk, 0, 0, 32},
        {"measures only", RTObjectHandler::kMeasures, kLxOk, kLxOk, 1, 0, 7},
        {"disposes only", RTObjectHandler::kDisposes, kLxOk, kLxOk, 0, 1, 32},
        {"measure refuses", RTObjectHandler::kMeasures, -1708, -1708, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new handler per case keeps the counts starting at zero; the kind is registered and
        // unregistered within each iteration.
        CountingHandler& handler = NewHandler(c.capabilities, c.measureStatus);
        const uint32_t kind = LxFourCC("Tst2");
        ASSERT_EQ(CLxRichText::RegisterObjectKind(kind, CLxString(u"Test Two"), &handler), kLxOk);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, u"ab"), kLxOk);
        // The edit count is read before inserting so a refused insertion can be shown to have
        // recorded no edit.
        const uint32_t edits = text.EditCount();
        // Null data is allowed. The status of a refusing MeasureObject is passed back unchanged as
        // the insert's result.
        EXPECT_EQ(text.InsertObject(kind, nullptr), c.insertStatus);
        EXPECT_EQ(handler.measured, c.measured);
        if (c.insertStatus == kLxOk) {
            LxObjectRecord* object = nullptr;
            ASSERT_EQ(text.GetObjectAt(2, &object), kLxOk);
            EXPECT_EQ(object->width, c.width);
            // Deleting the mark at 2 is what triggers DisposeObject, and only handlers with
            // kDisposes receive it.
            ASSERT_EQ(text.Delete(2, 3), kLxOk);
        } else {
            EXPECT_EQ(TextOf(text), u"ab") << "a refused object changes nothing";
            EXPECT_EQ(text.EditCount(), edits);
        }
        EXPECT_EQ(handler.disposed, c.disposed);
        EXPECT_CONSISTENT(text);
        ASSERT_EQ(CLxRichText::UnregisterObjectKind(kind, &handler), kLxOk);
    }
}

TEST_F(RichTextObjectsTest, TheComponentsOwnKindsComeFirst) {
    CountingHandler& global = NewHandler(0);
    CountingHandler& own = NewHandler(0);
    const uint32_t kind = LxFourCC("Tst3");
    ASSERT_EQ(CLxRichText::RegisterObjectKind(kind, CLxString(u"Test Three"), &global), kLxOk);
    CLxRichText& plain = Make();
    CLxRichText& special = Make();
    // The component's own entry for the kind takes precedence over the global one. Its records
    // report handlerTable 0, while global ones report 1.
    special.AddOwnObjectKind(kind, &own);
    // Both components are empty, so each object lands at position 0.
    ASSERT_EQ(plain.InsertObject(kind, nullptr), kLxOk);
    ASSERT_EQ(special.InsertObject(kind, nullptr), kLxOk);
    LxObjectRecord* a = nullptr;
    LxObjectRecord* b = nullptr;
    ASSERT_EQ(plain.GetObjectAt(0, &a), kLxOk);
    ASSERT_EQ(special.GetObjectAt(0, &b), kLxOk);
    EXPECT_EQ(a->handler, &global);
    EXPECT_EQ(a->handlerTable, 1);
    EXPECT_EQ(b->handler, &own);
    EXPECT_EQ(b->handlerTable, 0);
    ASSERT_EQ(CLxRichText::UnregisterObjectKind(kind, &global), kLxOk);
}

TEST_F(RichTextObjectsTest, PreviousObjectWalksBackwards) {
    CLxRichText& text = Make();
    const uint32_t kind = LxFourCC("Rule");
    // Builds "ab", a mark, "cd", a mark and "e", so the marks sit at 2 and 5 and the length is 7.
    // Put with -1, -1 appends at the end, and InsertObject goes at the caret left by the edit
    // before it.
    ASSERT_EQ(Put(text, 0, 0, u"ab"), kLxOk);
    ASSERT_EQ(text.InsertObject(kind, nullptr), kLxOk);  // at 2
    ASSERT_EQ(Put(text, -1, -1, u"cd"), kLxOk);
    ASSERT_EQ(text.InsertObject(kind, nullptr), kLxOk);  // at 5
    ASSERT_EQ(Put(text, -1, -1, u"e"), kLxOk);
    // PreviousObject searches strictly before the position: from 5 it finds the mark at 2, and
    // from 2 or 0 it finds none and returns -1. An input of -1 stands for the length, 7.
    struct Case {
        const char* name;
        int32_t position;
        int32_t previous;
    } cases[] = {
        {"-1 is the text length", -1, 5}, {"after the second", 6, 5}, {"on the second", 5, 2},
        {"on the first", 2, -1},          {"at the start", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-null dummy shows that the call writes nullptr itself when no previous object
        // exists, rather than leaving the out value untouched.
        LxObjectRecord* object = reinterpret_cast<LxObjectRecord*>(1);
        EXPECT_EQ(text.PreviousObject(c.position, &object), c.previous);
        if (c.previous >= 0) {
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->position, c.previous);
        } else {
            EXPECT_EQ(object, nullptr);
        }
    }
    EXPECT_CONSISTENT(text);
}

TEST_F(RichTextObjectsTest, RegistriesKeepTheFirstEntryAndReportStatuses) {
    // Stack objects are enough here because the last steps of the test undo every registration it
    // makes.
    CountingHandler first(0);
    CountingHandler second(0);
    RTFlavorTranslator translatorA;
    RTFlavorTranslator translatorB;
    const uint32_t kind = LxFourCC("Tst4");
    // Steps run in order against the static registries, each paired with the status it must
    // return. Later steps rely on the state the earlier ones leave behind.
    struct Step {
        const char* name;
        std::function<LxStatus()> run;
        LxStatus status;
    } steps[] = {
        {"unregister a kind never registered",
         [&] { return CLxRichText::UnregisterObjectKind(kind, &first); }, kLxRtNotRegistered},
        {"register", [&] { return CLxRichText::RegisterObjectKind(kind, CLxString(u"K"), &first); },
         kLxOk},
        {"register again keeps the first",
         [&] { return CLxRichText::RegisterObjectKind(kind, CLxString(u"K"), &second); }, kLxOk},
        {"unregister with another handler",
         [&] { return CLxRichText::UnregisterObjectKind(kind, &second); }, kLxRtAlreadyRegistered},
        {"unregister", [&] { return CLxRichText::UnregisterObjectKind(kind, &first); }, kLxOk},
        {"unregister twice", [&] { return CLxRichText::UnregisterObjectKind(kind, &first); },
         kLxRtNotRegistered},
        {"unregister a translator never registered",
         [&] { return CLxRichText::UnregisterTranslator(kind, &translatorA); }, kLxRtNotRegistered},
        {"register a translator",
         [&] { return CLxRichText::RegisterTranslator(kind, CLxString(u"T"), &translatorA); },
         kLxOk},
        {"unregister another translator",
         [&] { return CLxRichText::UnregisterTranslator(kind, &translatorB); },
         kLxRtAlreadyRegistered},
        {"unregister the translator",
         [&] { return CLxRichText::UnregisterTranslator(kind, &translatorA); }, kLxOk},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.run(), step.status);
        // A second registration of a taken kind still reports kLxOk, so the entry's handler is
        // read to prove the first one was kept.
        if (std::string(step.name) == "register again keeps the first") {
            ASSERT_NE(LxFindObjectKind(kind), nullptr);
            EXPECT_EQ(LxFindObjectKind(kind)->handler, &first);
        }
    }
    // Both tables are expected to be freed once their last entry goes, so nothing is left over for
    // the next test.
    EXPECT_FALSE(LxObjectKindTableExists()) << "freed with its last entry";
    EXPECT_FALSE(LxTranslatorTableExists());
}

TEST_F(RichTextObjectsTest, TheFirstComponentRegistersTheEightFlavours) {
    // Making the first component is what registers the rich-text flavours with the clipboard.
    Make();
    std::vector<uint32_t> ids;
    // Each flavour must map to a non-zero format id that no earlier flavour used, and it must be
    // registered under its own name.
    for (const LxFlavourName& flavour : kLxRichTextFlavours) {
        SCOPED_TRACE(flavour.name);
        const uint32_t id = LxFlavourFormatId(flavour.code);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0);
        const CLxString name = CLxClipboard::Get().NameOf(flavour.code);
        EXPECT_EQ(0, name.Compare(CLxString::FromNarrow(flavour.name)));
        ids.push_back(id);
    }
    // The two text flavours reuse the standard scrap formats instead of getting new ids.
    EXPECT_EQ(LxFlavourFormatId(kLxFlavourText), kLxScrapText);
    EXPECT_EQ(LxFlavourFormatId(kLxFlavourUnicodeText), kLxScrapUnicodeText);
}

// The flavour data a copy of two styles and two paragraph formats would carry.
struct ScrapData {
    // The run buffers are arrays of LxRunPair: a start offset in the copied text plus an index
    // into the styles or ruler stream. The other buffers are streams written by MakeScrap.
    CMemBuffer charRuns;
    CMemBuffer styles;
    CMemBuffer paraRuns;
    CMemBuffer ruler;
    CMemBuffer soup;
};

void WriteU32s(CLxMemStream& out, std::initializer_list<uint32_t> words) {
    for (uint32_t word : words) out.WriteU32(word);
}

ScrapData MakeScrap() {
    ScrapData scrap;
    const LxRunPair charRuns[] = {{0, 0}, {2, 1}};
    scrap.charRuns.Append(charRuns, sizeof(charRuns));
    {
        // The styles stream holds a count of 2, then for each style a typed font-name object,
        // fifteen words and a closing byte, all written between Open and Close.
        CLxMemStream out(scrap.styles, LxStreamMode::Writing);
        out.Open();
        out.WriteU32(2);
        const CLxString plain(u"Geneva");
        LxWriteTypedObject(&plain, &out);
        WriteU32s(out, {0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        out.WriteByte(0);
        const CLxString bold(u"OvrelText12");
        LxWriteTypedObject(&bold, &out);
        // bold, 14 points, red, raised by 3, all capitals, a link, custom 0 = 5
        WriteU32s(out, {0, kLxStyleBold, 0, 14, 0xFF000000, 0, 3, kLxCaseAll, 0, kLxMarkLink, 0, 5,
                        0, 0, 0});
        out.WriteByte(0);
        out.Close();
    }
    const LxRunPair paraRuns[] = {{0, 0}, {3, 1}};
    scrap.paraRuns.Append(paraRuns, sizeof(paraRuns));
    {
        CLxMemStream out(scrap.ruler, LxStreamMode::Writing);
        out.Open();
        // A count of 2 is followed by the formats. The insertion test expects format 1 to read
        // back as justification 2 with first, left and right indents of -4, 8 and 6.
        WriteU32s(out, {2, 0, 0, 0, 0, 2, uint32_t(-4), 8, 6});
        out.Close();
    }
    {
        CLxMemStream out(scrap.soup, LxStreamMode::Writing);
        out.Open();
        // One object record followed by its three data bytes. The insertion test expects a "Rule"
        // object 50 wide holding those 3 bytes on the mark.
        WriteU32s(out, {5, LxFourCC("Rule"), 0, 3, 50, 4, 1, 0});
        out.WriteBytes("abc", 3);
        out.Close();
    }
    return scrap;
}

TEST_F(RichTextObjectsTest, InsertAppliesTheFlavoursOnlyInPairs) {
    ScrapData scrap = MakeScrap();
    // Inserted at 1 into "xy", this puts "a" at 1, the return at 3, "c" at 4, "d" at 5 and the
    // mark at 6.
    const std::u16string inserted = u"ab\rcd\uFFFC";
    // styled and formatted say whether style 1 and paragraph format 1 should reach the text;
    // objects is the number of object records expected afterwards.
    struct Case {
        const char* name;
        std::vector<uint32_t> codes;
        std::vector<const CMemBuffer*> data;
        bool styled;
        bool formatted;
        int objects;
    } cases[] = {
        {"no flavours", {}, {}, false, false, 0},
        {"character formatting without styles",
         {kLxFlavourCharFormats},
         {&scrap.charRuns},
         false,
         false,
         0},
        {"styles with character formatting",
         {kLxFlavourStyles, kLxFlavourCharFormats},
         {&scrap.styles, &scrap.charRuns},
         true,
         false,
         0},
        {"ruler without paragraph formatting", {kLxFlavourRuler}, {&scrap.ruler}, false, false, 0},
        {"both paragraph flavours",
         {kLxFlavourParaFormats, kLxFlavourRuler},
         {&scrap.paraRuns, &scrap.ruler},
         false,
         true,
         0},
        {"object soup", {kLxFlavourSoup}, {&scrap.soup}, false, false, 1},
        {"everything, with ignored codes",
         {kLxFlavourMacStyles, kLxFlavourStyles, kLxFlavourCharFormats, kLxFlavourMacParagraphs,
          kLxFlavourParaFormats, kLxFlavourRuler, kLxFlavourSoup},
         {&scrap.styles, &scrap.styles, &scrap.charRuns, &scrap.ruler, &scrap.paraRuns,
          &scrap.ruler, &scrap.soup},
         true,
         true,
         1},
    };
    // Character runs are applied only together with the styles they index, and the ruler only
    // together with the paragraph runs; either half alone leaves the text plain. The soup needs no
    // partner. The Mac style and paragraph codes are ignored even though real buffers come with
    // them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        ASSERT_EQ(Put(text, 0, 0, u"xy"), kLxOk);
        // Codes and data are parallel arrays of the same length; in the case without flavours the
        // count is 0.
        ASSERT_EQ(text.Insert(1, 1, inserted.data(), int32_t(inserted.size()), 0,
                              int32_t(c.codes.size()), c.codes.data(), c.data.data()),
                  kLxOk);
        EXPECT_EQ(TextOf(text), u"xab\rcd\uFFFCy");
        const LxCharFormat& second = text.StyleAt(4);  // 'c': style 1 of the scrap
        // Exactly kLxStyleBold in the style bits is the sign that style 1 was applied to "c";
        // otherwise "c" keeps plain bits.
        EXPECT_EQ(second.styleBits == kLxStyleBold, c.styled);
        if (c.styled) {
            EXPECT_EQ(second.pointSize, 14);
            EXPECT_EQ(second.red, 255);
            EXPECT_EQ(second.baselineShift, 3);
            EXPECT_EQ(second.caseBits, kLxCaseAll);
            EXPECT_EQ(second.markBits, kLxMarkLink);
            EXPECT_EQ(second.custom[0], 5u);
            // "a" at 1 falls in run 0, so it must stay plain.
            EXPECT_EQ(text.StyleAt(1).styleBits, 0u);
        }
        const LxParagraphInfo info = text.GetParagraphInfo(5);
        // Justification 2 appears only if paragraph format 1 reached the paragraph holding 5; the
        // first paragraph, holding 1, keeps 0.
        EXPECT_EQ(info.justification == 2, c.formatted);
        if (c.formatted) {
            EXPECT_EQ(info.firstIndent, -4);
            EXPECT_EQ(info.leftIndent, 8);
            EXPECT_EQ(info.rightIndent, 6);
            EXPECT_EQ(text.GetParagraphInfo(1).justification, 0);
        }
        EXPECT_EQ(text.Objects().Count(), c.objects);
        if (c.objects) {
            LxObjectRecord* object = nullptr;
            // The soup's object is expected on the mark at 6.
            ASSERT_EQ(text.GetObjectAt(6, &object), kLxOk);
            EXPECT_EQ(object->kind, LxFourCC("Rule"));
            EXPECT_EQ(object->width, 50);
            EXPECT_EQ(object->data->Size(), 3u);
        }
        EXPECT_CONSISTENT(text);
    }
}

TEST_F(RichTextObjectsTest, MalformedFlavoursAreDroppedAndTheTextStillGoesIn) {
    ScrapData scrap = MakeScrap();
    CMemBuffer truncated;
    // Cut 10 bytes short, so the second style cannot be read in full.
    truncated.Append(scrap.styles.Data(), scrap.styles.Size() - 10);
    // Five bytes, which is not a whole number of run pairs.
    CMemBuffer oddRuns = Bytes("12345");
    // Index 7, while the styles stream holds only two styles.
    const LxRunPair pastTheStyles[] = {{0, 7}};
    CMemBuffer badIndex;
    badIndex.Append(pastTheStyles, sizeof(pastTheStyles));
    CMemBuffer shortSoup = Bytes("\0\0\0\1");
    struct Case {
        const char* name;
        std::vector<uint32_t> codes;
        std::vector<const CMemBuffer*> data;
    } cases[] = {
        {"truncated styles",
         {kLxFlavourStyles, kLxFlavourCharFormats},
         {&truncated, &scrap.charRuns}},
        {"runs not in pairs", {kLxFlavourStyles, kLxFlavourCharFormats}, {&scrap.styles, &oddRuns}},
        {"run naming a missing style",
         {kLxFlavourStyles, kLxFlavourCharFormats},
         {&scrap.styles, &badIndex}},
        {"short soup", {kLxFlavourSoup}, {&shortSoup}},
        {"null data", {kLxFlavourSoup}, {nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRichText& text = Make();
        const std::u16string units = u"abc\uFFFC";
        // Each malformed flavour is dropped, yet the four units still go in. The result has one
        // character run and no object record, even for the U+FFFC in the text.
        ASSERT_EQ(text.Insert(0, 0, units.data(), 4, 0, int32_t(c.codes.size()), c.codes.data(),
                              c.data.data()),
                  kLxOk);
        EXPECT_EQ(TextOf(text), units);
        EXPECT_EQ(text.CharRuns().Count(), 1);
        EXPECT_EQ(text.Objects().Count(), 0);
        EXPECT_CONSISTENT(text);
    }
}

}  // namespace
