/** @file RichTextDragTest.cpp
 ** Drag and drop of a rich text on the headless backend: the click square, drops from another
 ** source, moving the selection within the component, and how objects are drawn when nothing
 ** else draws them. **/
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CLxHeadlessComponentImp.h"
#include "CLxHeadlessServices.h"
#include "HeadlessWorld.h"
#include "LxRichTextDraw.h"
#include "RTObjectHandler.h"
#include "RichTextLayoutSupport.h"

using namespace rtl;

namespace {

// Drives drag and drop and object drawing of a rich-text component on the headless backend, using
// helpers that turn UTF-16 text into the raw little-endian bytes a scrap flavour carries and copy
// the component's text back out for comparison. Drops from elsewhere go through LxHeadlessDropOn
// with a CLxHeadlessDragImp holding the offered flavours and effects. Drags from the component go
// through DragSelection, and they reach the component only when its imp is pushed onto the
// CLxHeadlessWorld singleton's dragTargets. That singleton also records each started drag in
// dragsStarted. Object drawing is checked on the records of a headless graphics context.
std::vector<uint8_t> Units(const std::u16string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return std::vector<uint8_t>(bytes, bytes + text.size() * 2);
}

// Copies exactly TextLength code units starting at Text(), so embedded paragraph ends and object
// characters are kept.
std::u16string TextOf(const CLxRichText& text) {
    return std::u16string(text.Text(), size_t(text.TextLength()));
}

// The small face is 5 pixels an "a"; the component is as wide as its text column, so a point's
// x is its distance from the left margin.
class DragTest : public LayoutTest {
protected:
    // The base SetUp builds the component first; the bounds are set afterwards so they are not
    // overwritten. The object-drawing test calls SetUp again for each case, which also gives a
    // fresh component.
    void SetUp() override {
        LayoutTest::SetUp();
        text->SetBounds({0, 0, 400, 200});
    }
    // Takes for granted that the component's imp is the headless one, which holds on this backend.
    CLxHeadlessComponentImp& Imp(CLxRichText& component) {
        return *dynamic_cast<CLxHeadlessComponentImp*>(component.Imp());
    }
};

TEST(RichTextClickSquare, APointerWithinThreePixelsIsStillAClick) {
    struct Case {
        const char* name;
        LxPoint point;
        bool click;
    };
    // The cases test each axis on its own: 3 pixels away on both axes is still a click, while 4
    // pixels on a single axis is enough to make it a drag.
    const LxPoint press{100, 50};
    const Case cases[] = {
        {"not moved", {100, 50}, true},
        {"3 right", {103, 50}, true},
        {"3 left and 3 up", {97, 47}, true},
        {"3 down", {100, 53}, true},
        {"4 right", {104, 50}, false},
        {"4 up", {100, 46}, false},
        {"3 right and 4 down", {103, 54}, false},
        {"far away", {300, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLxRichText::WithinClickSquare(press, c.point), c.click);
    }
}

TEST_F(DragTest, ADropFromElsewherePastesAtThePointer) {
    WithSmallFace(400, u"aaaa aaaa");
    // A drag with no source component, offering one UTF-16 flavour "XY" and allowing copy or move.
    // The expected result is a copy, because the data comes from outside the component.
    CLxHeadlessDragImp drag({}, {{kLxScrapUnicodeText, Units(u"XY")}}, kLxDropCopy | kLxDropMove);
    const uint32_t before = text->EditCount();
    // Between the second and third "a".
    EXPECT_EQ(LxHeadlessDropOn(Imp(*text), drag, {10, 4}), kLxDropCopy);
    // At 5 pixels per "a", x = 10 falls on the boundary after two "a"s, so "XY" lands at offset 2,
    // and the insertion counts as a single edit.
    EXPECT_EQ(TextOf(*text), u"aaXYaa aaaa");
    EXPECT_EQ(text->EditCount(), before + 1);
    // Once the drop is over, no drop indicator position remains and neither state bit is left set.
    EXPECT_EQ(text->DropPosition(), -1);
    EXPECT_EQ(text->State() & (kLxRtStateDragOver | kLxRtStateDropAllowed), 0u);
    std::string why;
    // CheckConsistency writes its reason into why only when it fails.
    EXPECT_TRUE(text->CheckConsistency(&why)) << why;
}

TEST_F(DragTest, WhatCannotBePastedIsRefused) {
    WithSmallFace(400, u"aaaa");
    struct Case {
        const char* name;
        bool readOnly;
        HeadlessFlavours flavours;
    };
    const Case cases[] = {
        {"a format the engine does not know", false, {{0xBEEF, {1, 2, 3}}}},
        {"a read-only component", true, {{kLxScrapUnicodeText, Units(u"XY")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The option is set in every case so that the unknown-format case runs on an editable
        // component and the only reason for refusal is the format.
        text->SetOption(kLxRtOptReadOnly, c.readOnly ? 1 : 0);
        CLxHeadlessDragImp drag({}, c.flavours, kLxDropCopy);
        // A refusal yields kLxDropNone, leaves the text as it was, and shows no drop position.
        EXPECT_EQ(LxHeadlessDropOn(Imp(*text), drag, {10, 4}), kLxDropNone);
        EXPECT_EQ(TextOf(*text), u"aaaa");
        EXPECT_EQ(text->DropPosition(), -1);
    }
}

TEST_F(DragTest, DraggingTheSelectionWithinTheComponentMovesIt) {
    WithSmallFace(400, u"xxxx yyyy");
    // "yyyy" (offsets 5 to 9) is made bold so the test can check that its style moves along with
    // the text.
    ASSERT_EQ(SetFlag(*text, 5, 9, "bold", true), 0);
    text->SetSelection(5, 9);
    // The headless drag drops at the component's top left corner: before the first "x".
    CLxHeadlessWorld::Get().dragTargets.push_back(
        CLxRef<CLxHeadlessComponentImp>::Retain(&Imp(*text)));
    const uint32_t before = text->EditCount();
    EXPECT_EQ(text->DragSelection(), kLxDropMove);
    // The drop removes 5..9, leaving "xxxx ", and inserts at 0, giving "yyyyxxxx ". Removal and
    // insertion together raise EditCount by one.
    EXPECT_EQ(TextOf(*text), u"yyyyxxxx ");
    EXPECT_EQ(text->EditCount(), before + 1);
    int32_t start = -1;
    int32_t end = -1;
    text->GetSelection(&start, &end);
    // The selection follows the moved text to 0..4.
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(text->StyleAt(0).styleBits, kLxStyleBold);
    EXPECT_EQ(text->StyleAt(4).styleBits, 0u);
    // What was dragged: the selection in the engine's flavours.
    ASSERT_EQ(CLxHeadlessWorld::Get().dragsStarted.size(), 1u);
    const HeadlessDragStarted& started = CLxHeadlessWorld::Get().dragsStarted[0];
    // The component offers copy or move, and it puts the selection on the scrap both as UTF-16
    // units and as 8-bit text.
    EXPECT_EQ(started.allowedEffects, kLxDropCopy | kLxDropMove);
    EXPECT_EQ(started.flavours.at(kLxScrapUnicodeText), Units(u"yyyy"));
    EXPECT_EQ(started.flavours.at(kLxScrapText), std::vector<uint8_t>({'y', 'y', 'y', 'y'}));
    std::string why;
    EXPECT_TRUE(text->CheckConsistency(&why)) << why;
}

TEST_F(DragTest, ADropOntoTheDraggedTextItselfChangesNothing) {
    WithSmallFace(400, u"xxxx yyyy");
    text->SetSelection(0, 4);
    CLxHeadlessWorld::Get().dragTargets.push_back(
        CLxRef<CLxHeadlessComponentImp>::Retain(&Imp(*text)));
    const uint32_t before = text->EditCount();
    // Offset 0 lies inside the dragged range 0..4, so the drop is a no-op and EditCount stays the
    // same.
    text->DragSelection();
    EXPECT_EQ(TextOf(*text), u"xxxx yyyy");
    EXPECT_EQ(text->EditCount(), before);
}

TEST_F(DragTest, ADragWithNowhereToDropLeavesTheText) {
    WithSmallFace(400, u"xxxx yyyy");
    text->SetSelection(5, 9);
    // No drag target is registered, so the drag ends with kLxDropNone and nothing moves.
    EXPECT_EQ(text->DragSelection(), kLxDropNone);
    EXPECT_EQ(TextOf(*text), u"xxxx yyyy");
    // An empty selection starts no drag.
    text->SetSelection(2, 2);
    EXPECT_EQ(text->DragSelection(), kLxDropNone);
    // The count stays at one, so the empty selection added no started drag.
    EXPECT_EQ(CLxHeadlessWorld::Get().dragsStarted.size(), 1u);
}

// Records the rectangles it was asked to draw.
class DrawingHandler : public RTObjectHandler {
public:
    explicit DrawingHandler(uint8_t capabilities) : RTObjectHandler(0, capabilities) {}
    // Only records the rectangle; it draws nothing into the context.
    void DrawObject(ILxGraphicsContextImp&, const LxRect& rect, const LxObjectRecord&) override {
        drawn.push_back(rect);
    }
    std::vector<LxRect> drawn;
};

TEST_F(DragTest, AnObjectNothingDrawsIsFramedAtThirtyTwoSquare) {
    struct Case {
        const char* name;
        bool registered;
        uint8_t capabilities;
        bool framed;
    };
    // An object is framed unless its registered handler has the kDraws bit. A handler that only
    // measures is still framed.
    const Case cases[] = {
        {"no handler", false, 0, true},
        {"a handler with no capability bits", true, 0, true},
        {"a handler that only measures", true, RTObjectHandler::kMeasures, true},
        {"a handler that draws", true, RTObjectHandler::kDraws, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const uint32_t kind = LxFourCC("DrO1");
        DrawingHandler handler(c.capabilities);
        if (c.registered) text->AddOwnObjectKind(kind, &handler);
        Attach(400);
        // The object is inserted at offset 0 with no data, so its left edge sits at the text
        // rectangle's left edge.
        ASSERT_EQ(text->InsertObject(kind, nullptr), 0);
        auto surface = LxCreateHeadlessContext({200, 60});
        // Clears the records so that only what LxDrawRichText draws is counted.
        surface->ClearRecords();
        const LxRichTextFrame frame{{0, 0, 200, 60}, {10, 5, 158, 50}, 0};
        LxDrawRichText(*text, *surface, frame);
        std::vector<LxRect> frames;
        for (const LxDrawRecord& record : surface->Records())
            if (record.op == LxDrawOp::FrameRect) frames.push_back(record.rect);
        if (c.framed) {
            ASSERT_EQ(frames.size(), 1u);
            // x = 10 is the left of the text rectangle {10, 5, 158, 50}. The fallback frame is 32
            // by 32.
            EXPECT_EQ(frames[0].x, 10);
            EXPECT_EQ(frames[0].width, 32);
            EXPECT_EQ(frames[0].height, 32);
            EXPECT_TRUE(handler.drawn.empty());
        } else {
            EXPECT_TRUE(frames.empty());
            ASSERT_EQ(handler.drawn.size(), 1u);
            EXPECT_EQ(handler.drawn[0].width, 32);
            EXPECT_EQ(handler.drawn[0].height, 32);
        }
        TearDown();  // the component goes before its handler
    }
}

}  // namespace
