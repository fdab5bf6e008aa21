/** @file RichTextMouseTest.cpp
 ** Mouse input through the component's handler: click, double and triple click, Shift-click,
 ** drag-selection and the three-pixel square of a click. **/
#include <gtest/gtest.h>

#include "CLxHeadlessDriver.h"
#include "CLxMessage.h"
#include "RichTextLayoutSupport.h"

namespace {

using rtl::LayoutTest;

class RichTextMouseTest : public LayoutTest {
protected:
    // "aaaaa aaaaa¶bb": "a" is 5 pixels and a space 2 wide, lines 11 high; the second word
    // spans x 27 to 52.
    void SetUp() override {
        LayoutTest::SetUp();
        WithSmallFace(200, u"aaaaa aaaaa\rbb");
    }
    bool Mouse(int32_t action, int32_t x, int32_t y, uint8_t modifiers = 0,
               int32_t button = kLxButtonPrimary) {
        CLxMouseMessage message(action, button, {x, y}, modifiers);
        return text->SendMessage(kLxMsgMouse, &message);
    }
    void Click(int32_t x, int32_t y, uint8_t modifiers = 0) {
        EXPECT_TRUE(Mouse(kLxMouseDown, x, y, modifiers));
        EXPECT_TRUE(Mouse(kLxMouseUp, x, y, modifiers));
    }
    std::pair<int32_t, int32_t> Selection() const {
        int32_t start = -1, end = -1;
        text->GetSelection(&start, &end);
        return {start, end};
    }
    CLxHeadlessDriver driver;
};

TEST_F(RichTextMouseTest, ClicksByCount) {
    struct Case {
        const char* name;
        int clicks;
        std::pair<int32_t, int32_t> selection;
    };
    const Case cases[] = {
        {"single click places the caret", 1, {8, 8}},
        {"double click selects the word", 2, {6, 11}},
        {"triple click selects the paragraph", 3, {0, 12}},
        {"more clicks stay on the paragraph", 4, {0, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.AdvanceClock(1000);  // far from any earlier click
        for (int i = 0; i < c.clicks; ++i) Click(37, 3);
        EXPECT_EQ(Selection(), c.selection);
    }
}

TEST_F(RichTextMouseTest, SlowOrMovedClicksStartAgain) {
    Click(37, 3);
    driver.AdvanceClock(600);  // longer than the double-click time
    Click(37, 3);
    EXPECT_EQ(Selection(), std::make_pair(8, 8));
    Click(12, 3);  // another position
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
}

TEST_F(RichTextMouseTest, ShiftClickExtendsFromTheAnchor) {
    text->SetSelection(3, 3);
    Click(37, 3, kLxModShift);
    EXPECT_EQ(Selection(), std::make_pair(3, 8));
    driver.AdvanceClock(1000);
    // A backward selection extends from its far end.
    text->SetSelection(9, 5);
    Click(7, 3, kLxModShift);
    EXPECT_EQ(Selection(), std::make_pair(1, 9));
}

TEST_F(RichTextMouseTest, DragSelects) {
    EXPECT_TRUE(Mouse(kLxMouseDown, 12, 3));
    EXPECT_TRUE(Mouse(kLxMouseDrag, 37, 3));
    EXPECT_EQ(Selection(), std::make_pair(2, 8));
    EXPECT_TRUE(Mouse(kLxMouseDrag, 5, 14));  // onto the next line, "bb"
    EXPECT_EQ(Selection(), std::make_pair(2, 13));
    EXPECT_TRUE(Mouse(kLxMouseUp, 5, 14));
    EXPECT_EQ(text->State() & kLxRtStateTracking, 0u);
    // Dragging after a double click goes by words.
    driver.AdvanceClock(1000);
    Click(12, 3);
    EXPECT_TRUE(Mouse(kLxMouseDown, 12, 3));
    EXPECT_TRUE(Mouse(kLxMouseDrag, 37, 3));
    EXPECT_EQ(Selection(), std::make_pair(0, 11));
    EXPECT_TRUE(Mouse(kLxMouseUp, 37, 3));
}

TEST_F(RichTextMouseTest, PressInsideTheSelectionIsAClickWithinThreePixels) {
    struct Case {
        const char* name;
        int32_t dx;
        std::pair<int32_t, int32_t> after;
    };
    const Case cases[] = {
        {"three pixels: a click", 3, {8, 8}},
        {"four pixels: a drag, the selection stays", 4, {6, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.AdvanceClock(1000);
        text->SetSelection(6, 11);
        EXPECT_TRUE(Mouse(kLxMouseDown, 37, 3));
        EXPECT_TRUE(Mouse(kLxMouseDrag, 37 + c.dx, 3));
        EXPECT_TRUE(Mouse(kLxMouseUp, 37 + c.dx, 3));
        EXPECT_EQ(Selection(), c.after);
    }
}

}  // namespace
