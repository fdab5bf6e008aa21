/** @file LayoutManagersTest.cpp
 ** The five layout managers over real components on the headless backend: spacing units,
 ** the container's own insets, constraints, slots, cards, and bad input. **/
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCardLayout.h"
#include "CLxDialogButtonLayout.h"
#include "CLxFlowLayout.h"
#include "CLxGridLayout.h"
#include "CLxPanel.h"
#include "CLxWindow.h"
#include "LayoutPrinters.h"
#include "LxHeadlessPlatform.h"
#include "LxLayoutConstraints.h"

namespace {

// Spacing units on the headless screen, whose average character is 7 pixels wide.
constexpr int32_t kUnitsOf7 = 2;   // 7 pixels
// At 3.5 pixels a unit on this screen, 4 units give 14 pixels and 6 give 21.
constexpr int32_t kUnitsOf14 = 4;  // 14 pixels
constexpr int32_t kUnitsOf21 = 6;  // 21 pixels

// A window holding one panel (or group box) whose layout is under test.
class LayoutManagers : public ::testing::Test {
protected:
    // The headless platform is selected before anything is built, so the window and panel made
    // next run on the headless driver that Visible reads back.
    void SetUp() override {
        LxUseHeadlessPlatform();
        LxWindowDesc desc;
        desc.className = "Layout Test";
        window = std::make_unique<CLxWindow>(desc);
        panel = new CLxPanel(1, window.get());
        ASSERT_TRUE(window->AddChild(panel));
    }

    // A button of the given preferred size, added to `parent` with `constraint`.
    CLxButton* Add(CLxContainer* parent, LxSize preferred, const int32_t* constraint = nullptr) {
        // Ids count up from 100, so each button differs from the panels' ids 1, 2, 3 and 50 and
        // from the unadded buttons numbered 99.
        auto* button = new CLxButton(next++, parent);
        button->SetPreferredSize(preferred);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; the button is handed back even when adding fails.
        EXPECT_TRUE(parent->AddChild(button, constraint));
        return button;
    }
    CLxButton* Add(LxSize preferred, const int32_t* constraint = nullptr) {
        return Add(panel, preferred, constraint);
    }

    // Reads the visibility that the card layout sets on the headless implementation behind a
    // component.
    static bool Visible(CLxComponent* component) {
        return CLxHeadlessDriver::Headless(component->Imp())->IsVisible();
    }

    std::unique_ptr<CLxWindow> window;
    CLxPanel* panel = nullptr;
    int32_t next = 100;
};

// LxSlotConstraint hands back a pointer into a shared table, the same pointer on every call as the
// last test checks, so these stay valid for the whole run.
const int32_t* const kNorth = LxSlotConstraint(kLxBorderNorth);
const int32_t* const kSouth = LxSlotConstraint(kLxBorderSouth);
const int32_t* const kEast = LxSlotConstraint(kLxBorderEast);
const int32_t* const kWest = LxSlotConstraint(kLxBorderWest);
const int32_t* const kCentre = LxSlotConstraint(kLxBorderCentre);

}  // namespace

// The insets are read as top, left, bottom, right, here 7, 14, 7 and 21 pixels, as the expected
// bounds show.
TEST_F(LayoutManagers, BorderConvertsGapsAndInsetsFromSpacingUnits) {
    const LxInsets insets{kUnitsOf7, kUnitsOf14, kUnitsOf7, kUnitsOf21};
    panel->SetLayout(std::make_unique<CLxBorderLayout>(nullptr, nullptr, &insets));
    CLxButton* north = Add({50, 10}, kNorth);
    CLxButton* south = Add({40, 12}, kSouth);
    CLxButton* east = Add({25, 35}, kEast);
    CLxButton* west = Add({20, 30}, kWest);
    CLxButton* centre = Add({60, 40}, kCentre);
    // A bounds change lays the children out; default gaps of 2 units are 7 pixels.
    panel->SetBounds({0, 0, 200, 100});
    // North and south span the width less the side insets, 200 - 14 - 21 = 165; the middle band
    // starts at 7 + 10 + 7 = 24 and ends a gap above the south child, at 81 - 7, so it is 50 high.
    EXPECT_EQ(north->Bounds(), (LxRect{14, 7, 165, 10}));
    EXPECT_EQ(south->Bounds(), (LxRect{14, 81, 165, 12}));
    EXPECT_EQ(west->Bounds(), (LxRect{14, 24, 20, 50}));
    EXPECT_EQ(east->Bounds(), (LxRect{154, 24, 25, 50}));
    // The centre lies between west and east with a gap on each side: x = 14 + 20 + 7 = 41, width
    // 154 - 7 - 41 = 106.
    EXPECT_EQ(centre->Bounds(), (LxRect{41, 24, 106, 50}));
    // Preferred width is the widest band, 20 + 7 + 60 + 7 + 25 = 119 beating 50 and 40, plus 35 of
    // insets; height is 10 + 7 + 40 + 7 + 12 = 76, using the tallest middle child, plus 14.
    EXPECT_EQ(panel->PreferredSize(), (LxSize{154, 90}));
    // -1 in both dimensions means no maximum.
    EXPECT_EQ(panel->MaximumSize(), (LxSize{-1, -1}));
}

TEST_F(LayoutManagers, BorderAddsTheContainersOwnInsets) {
    // The group box is a second child of the window, laid out by its own layout and not through
    // the test panel.
    auto* group = new CLxGroupbox(2, window.get());
    ASSERT_TRUE(window->AddChild(group));
    const int32_t noGap = 0;
    group->SetLayout(std::make_unique<CLxBorderLayout>(&noGap, &noGap));
    CLxButton* centre = Add(group, {60, 40}, kCentre);
    CLxButton* north = Add(group, {30, 5}, kNorth);
    group->SetBounds({0, 0, 100, 80});
    // A group box keeps 20 pixels at the top and 10 at the other sides.
    EXPECT_EQ(north->Bounds(), (LxRect{10, 20, 80, 5}));
    // The centre takes what the north leaves: 80 - 20 - 10 - 5 = 45 high.
    EXPECT_EQ(centre->Bounds(), (LxRect{10, 25, 80, 45}));
    // Preferred size is the children's 60 by 45, the wider centre and the two heights stacked,
    // plus the box's 20 by 30 of insets.
    EXPECT_EQ(group->PreferredSize(), (LxSize{80, 75}));
    EXPECT_EQ(group->MinimumSize(), (LxSize{20, 35}));
}

TEST_F(LayoutManagers, NestedContainersAskTheirOwnLayouts) {
    panel->SetLayout(std::make_unique<CLxBorderLayout>());
    auto* bar = new CLxPanel(2, panel);
    ASSERT_TRUE(panel->AddChild(bar, kNorth));
    bar->SetLayout(std::make_unique<CLxFlowLayout>(kLxFlowCentre));
    CLxButton* one = Add(bar, {30, 10});
    CLxButton* two = Add(bar, {30, 16});
    CLxButton* centre = Add({50, 40}, kCentre);
    // The bar wants its buttons on one row: 30 + 7 + 30 wide, 16 high.
    EXPECT_EQ(bar->PreferredSize(), (LxSize{67, 16}));
    // The panel stacks the bar over the centre with the default gap: max(67, 50) wide and 16 + 7 +
    // 40 high.
    EXPECT_EQ(panel->PreferredSize(), (LxSize{67, 63}));
    // Placing the bar lays out its own children in turn.
    panel->SetBounds({0, 0, 101, 80});
    EXPECT_EQ(bar->Bounds(), (LxRect{0, 0, 101, 16}));
    // The row of 67 is centred in 101, starting at 17; the shorter button is centred in the
    // 16-pixel row, (16 - 10) / 2 = 3, and the second starts after a gap, at 17 + 30 + 7 = 54.
    EXPECT_EQ(one->Bounds(), (LxRect{17, 3, 30, 10}));
    EXPECT_EQ(two->Bounds(), (LxRect{54, 0, 30, 16}));
    // The centre starts a gap below the bar, at 16 + 7, and fills the remaining 80 - 23 = 57.
    EXPECT_EQ(centre->Bounds(), (LxRect{0, 23, 101, 57}));
}

TEST_F(LayoutManagers, BorderSlotTakenAgainIsReplaced) {
    auto layout = std::make_unique<CLxBorderLayout>();
    CLxBorderLayout* border = layout.get();
    panel->SetLayout(std::move(layout));
    CLxButton* first = Add({10, 10}, kCentre);
    // These hand-set bounds act as a marker: they survive only if no layout places this button
    // again.
    first->SetBounds({1, 2, 3, 4});
    CLxButton* second = Add({20, 20}, kCentre);
    EXPECT_EQ(border->SlotComponent(kLxBorderCentre), second);
    panel->SetBounds({0, 0, 50, 40});
    EXPECT_EQ(second->Bounds(), (LxRect{0, 0, 50, 40}));
    EXPECT_EQ(first->Bounds(), (LxRect{1, 2, 3, 4})) << "a replaced child is no longer placed";
    // Taking the replaced child out of the container leaves the slot's new holder in place.
    ASSERT_TRUE(panel->RemoveChild(first));
    delete first;
    EXPECT_EQ(border->SlotComponent(kLxBorderCentre), second);
    // The holder moved to another slot leaves the centre.
    border->AddComponent(second, kNorth);
    EXPECT_EQ(border->SlotComponent(kLxBorderCentre), nullptr);
    EXPECT_EQ(border->SlotComponent(kLxBorderNorth), second);
}

TEST_F(LayoutManagers, BorderIgnoresMissingAndUnknownSlots) {
    auto layout = std::make_unique<CLxBorderLayout>();
    CLxBorderLayout* border = layout.get();
    panel->SetLayout(std::move(layout));
    // 5 and -1 lie outside the slot table, as the last test checks; such children, and one with no
    // constraint, stay in the container but are never placed.
    const int32_t unknown[] = {5};
    const int32_t negative[] = {-1};
    CLxButton* none = Add({10, 10}, nullptr);
    Add({10, 10}, unknown);
    Add({10, 10}, negative);
    for (int32_t slot = 0; slot < kLxBorderSlotCount; ++slot) {
        EXPECT_EQ(border->SlotComponent(slot), nullptr);
    }
    EXPECT_EQ(border->SlotComponent(-1), nullptr);
    EXPECT_EQ(border->SlotComponent(99), nullptr);
    none->SetBounds({1, 1, 1, 1});
    panel->SetBounds({0, 0, 50, 40});
    EXPECT_EQ(none->Bounds(), (LxRect{1, 1, 1, 1}));
    // With no slot filled there is nothing to measure, so the preferred size is zero.
    EXPECT_EQ(panel->PreferredSize(), (LxSize{0, 0}));
}

TEST_F(LayoutManagers, CardsShowOneAtATime) {
    auto layout = std::make_unique<CLxCardLayout>();
    CLxCardLayout* cards = layout.get();
    panel->SetLayout(std::move(layout));
    // The pair is a horizontal and a vertical alignment; the unconstrained card b fills the area
    // instead.
    const int32_t* centred = LxCellConstraint(kLxCellCentre, kLxCellCentre);
    CLxButton* a = Add({20, 10}, centred);
    CLxButton* b = Add({30, 50});
    CLxButton* c = Add({40, 5}, centred);
    EXPECT_TRUE(Visible(a));
    EXPECT_FALSE(Visible(b));
    EXPECT_FALSE(Visible(c));
    // Only the first card added is shown; later ones are added hidden.
    EXPECT_EQ(cards->ShownCard(), a);
    EXPECT_EQ(cards->CardCount(), 3);

    EXPECT_TRUE(cards->ShowCard(c));
    EXPECT_FALSE(Visible(a));
    EXPECT_FALSE(Visible(b));
    EXPECT_TRUE(Visible(c));

    // stranger names the panel as parent but is never added, so the layout does not hold it;
    // failing ShowCard calls leave the shown card as it was.
    CLxButton stranger(99, panel);
    EXPECT_FALSE(cards->ShowCard(&stranger));
    EXPECT_FALSE(cards->ShowCard(nullptr));
    EXPECT_TRUE(Visible(c));
    EXPECT_EQ(cards->ShownCard(), c);

    // Every card gets the whole area, by its own alignments.
    panel->SetBounds({0, 0, 100, 80});
    // Centred cards: a at ((100 - 20) / 2, (80 - 10) / 2) = (40, 35), c at (30, 75 / 2) with the
    // half pixel dropped to 37.
    EXPECT_EQ(a->Bounds(), (LxRect{40, 35, 20, 10}));
    EXPECT_EQ(b->Bounds(), (LxRect{0, 0, 100, 80}));
    EXPECT_EQ(c->Bounds(), (LxRect{30, 37, 40, 5}));
    // Preferred size takes the largest width and height over all cards, shown or not: 40 from c
    // and 50 from b.
    EXPECT_EQ(panel->PreferredSize(), (LxSize{40, 50}));
    EXPECT_EQ(panel->MaximumSize(), (LxSize{-1, -1}));

    // The shown card taken out: no other is shown; a card added to an empty layout is.
    ASSERT_TRUE(panel->RemoveChild(c));
    delete c;
    // The layout does not move on to a remaining card after the shown one is removed.
    EXPECT_EQ(cards->ShownCard(), nullptr);
    EXPECT_FALSE(Visible(a));
    EXPECT_EQ(cards->CardCount(), 2);
}

TEST_F(LayoutManagers, FirstCardOfAnEmptyLayoutIsShown) {
    auto layout = std::make_unique<CLxCardLayout>();
    CLxCardLayout* cards = layout.get();
    panel->SetLayout(std::move(layout));
    CLxButton* a = Add({20, 10});
    // Taking out the only card empties the layout, so b counts as the first card and is shown,
    // while c, added to a non-empty layout, stays hidden.
    ASSERT_TRUE(panel->RemoveChild(a));
    delete a;
    a = nullptr;
    CLxButton* b = Add({20, 10});
    CLxButton* c = Add({20, 10});
    EXPECT_EQ(cards->ShownCard(), b);
    EXPECT_TRUE(Visible(b));
    EXPECT_FALSE(Visible(c));
}

TEST_F(LayoutManagers, FlowOfTenThousandButtons) {
    panel->SetLayout(std::make_unique<CLxFlowLayout>());
    std::vector<CLxButton*> buttons;
    for (int i = 0; i < 10000; ++i) buttons.push_back(Add({30, 10}));
    // 11 buttons of 30 with 10 gaps of 7 fill 400 pixels exactly.
    panel->SetBounds({0, 0, 400, 300});
    // Each button sits at its index in the row times 30 + 7, so index 10 ends exactly at 400; the
    // twelfth no longer fits and wraps to a row at 10 + 7 = 17.
    EXPECT_EQ(buttons[10]->Bounds(), (LxRect{370, 0, 30, 10}));
    EXPECT_EQ(buttons[11]->Bounds(), (LxRect{0, 17, 30, 10}));
    // 9999 = 909 × 11, so the last button opens row 909, at y = 909 × 17.
    EXPECT_EQ(buttons[9999]->Bounds(), (LxRect{0, 909 * 17, 30, 10}));
    // Preferred size lays every child on one row: 300000 + 69993 = 369993 wide, 10 high.
    EXPECT_EQ(panel->PreferredSize(), (LxSize{10000 * 30 + 9999 * 7, 10}));
    EXPECT_EQ(panel->MinimumSize(), (LxSize{0, 0}));
    EXPECT_EQ(panel->MaximumSize(), (LxSize{-1, -1}));
}

TEST_F(LayoutManagers, FlowAlignmentAndInsetsInUnits) {
    // Insets read as top 7, left 14, bottom 0, right 14, and both gaps are 14 pixels.
    const LxInsets insets{kUnitsOf7, kUnitsOf14, 0, kUnitsOf14};
    const int32_t gap = kUnitsOf14;
    panel->SetLayout(std::make_unique<CLxFlowLayout>(kLxFlowRight, &gap, &gap, &insets));
    CLxButton* a = Add({30, 10});
    CLxButton* b = Add({30, 20});
    panel->SetBounds({0, 0, 200, 100});
    // 172 usable, a row 74 wide: it starts at 14 + 98.
    EXPECT_EQ(a->Bounds(), (LxRect{112, 12, 30, 10}));
    EXPECT_EQ(b->Bounds(), (LxRect{156, 7, 30, 20}));
    // Preferred is the row plus insets, 74 + 28 by 20 + 7; the minimum is the insets alone, 28 by
    // 7.
    EXPECT_EQ(panel->PreferredSize(), (LxSize{102, 27}));
    EXPECT_EQ(panel->MinimumSize(), (LxSize{28, 7}));
}

TEST_F(LayoutManagers, ChildrenOfNegativeAndUnboundedSizes) {
    panel->SetLayout(std::make_unique<CLxFlowLayout>());
    CLxButton* negative = Add({-5, -300});
    CLxButton* unbounded = Add({-1, -1});
    CLxButton* normal = Add({30, 10});
    panel->SetBounds({0, 0, 200, 100});
    // Read as empty: they take no room but their gaps.
    EXPECT_EQ(negative->Bounds(), (LxRect{0, 5, 0, 0}));
    EXPECT_EQ(unbounded->Bounds(), (LxRect{7, 5, 0, 0}));
    EXPECT_EQ(normal->Bounds(), (LxRect{14, 0, 30, 10}));

    // A centre with a negative maximum is unbounded there; a border's other children add
    // their preferred sizes, read as 0 when negative.
    auto* inner = new CLxPanel(3, window.get());
    ASSERT_TRUE(window->AddChild(inner));
    inner->SetLayout(std::make_unique<CLxBorderLayout>());
    CLxButton* centre = Add(inner, {10, 10}, kCentre);
    centre->SetMaximumSize({-9, 40});
    CLxButton* east = Add(inner, {-20, 10}, kEast);
    // The centre's negative maximum width becomes -1, unbounded; its maximum height of 40 passes
    // through to the panel.
    EXPECT_EQ(inner->MaximumSize(), (LxSize{-1, 40}));
    // Preferred width is centre 10 + gap 7 + east 0 (its -20 read as 0) = 17; height is the taller
    // of the two, 10.
    EXPECT_EQ(inner->PreferredSize(), (LxSize{17, 10}));
    inner->SetBounds({0, 0, 100, 50});
    // East gets zero width at the right edge, x 100, and the centre keeps the rest less one gap,
    // 100 - 7 = 93.
    EXPECT_EQ(east->Bounds(), (LxRect{100, 0, 0, 50}));
    EXPECT_EQ(centre->Bounds(), (LxRect{0, 0, 93, 50}));
}

TEST_F(LayoutManagers, GridOfFiveCellsInTwoColumns) {
    const int32_t noGap = 0;
    // 2 is the column count; with no gaps, column widths and row heights add up directly.
    auto layout = std::make_unique<CLxGridLayout>(2, &noGap, &noGap);
    CLxGridLayout* grid = layout.get();
    panel->SetLayout(std::move(layout));
    const int32_t* start = LxCellConstraint(kLxCellStart, kLxCellStart);
    std::vector<CLxButton*> cells;
    cells.push_back(Add({10, 5}, start));
    cells.push_back(Add({20, 6}));
    cells.push_back(Add({15, 7}));
    cells.push_back(Add({5, 8}));
    cells.push_back(Add({12, 9}, start));
    // Columns are as wide as their widest cell, max(10, 15, 12) = 15 and max(20, 5) = 20; rows as
    // tall as their tallest, 6 + 8 + 9 = 23.
    EXPECT_EQ(panel->PreferredSize(), (LxSize{35, 23}));
    EXPECT_EQ(panel->MinimumSize(), (LxSize{35, 23}));
    panel->SetBounds({0, 0, 35, 23});
    EXPECT_EQ(cells[0]->Bounds(), (LxRect{0, 0, 10, 5}));
    // Cells without a constraint fill their whole cell, as cells 2 and 3 do at 15 by 8 and 20 by
    // 8; start-aligned cells keep their preferred size at the cell's top-left.
    EXPECT_EQ(cells[1]->Bounds(), (LxRect{15, 0, 20, 6}));
    EXPECT_EQ(cells[2]->Bounds(), (LxRect{0, 6, 15, 8}));
    EXPECT_EQ(cells[3]->Bounds(), (LxRect{15, 6, 20, 8}));
    EXPECT_EQ(cells[4]->Bounds(), (LxRect{0, 14, 12, 9}));

    // The last column takes the spare width, the grid sits at the bottom.
    grid->SetStretch(-1, 1);
    grid->SetGridAlignment(1, 3);
    panel->SetBounds({0, 0, 50, 30});
    // In 50 by 30 the second column takes the 15 spare pixels, 20 + 15 = 35, and the 7 spare
    // pixels of height push the grid down to y 7; the last row then starts at 7 + 6 + 8 = 21.
    EXPECT_EQ(cells[1]->Bounds(), (LxRect{15, 7, 35, 6}));
    EXPECT_EQ(cells[4]->Bounds(), (LxRect{0, 21, 12, 9}));
    // Rows set: three rows of two columns.
    grid->SetRows(3);
    grid->SetStretch(-1, -1);
    grid->SetGridAlignment(1, 1);
    EXPECT_EQ(panel->PreferredSize(), (LxSize{35, 23}));
    grid->SetRows(1);
    EXPECT_EQ(panel->PreferredSize(), (LxSize{62, 9}));
}

TEST_F(LayoutManagers, DialogButtonsInSlotsZeroAndTwo) {
    auto layout = std::make_unique<CLxDialogButtonLayout>();
    CLxDialogButtonLayout* dialog = layout.get();
    panel->SetLayout(std::move(layout));
    const int32_t* slot0 = LxSlotConstraint(0);
    const int32_t* slot2 = LxSlotConstraint(2);
    CLxButton* cancel = Add({60, 20}, slot0);
    CLxButton* ok = Add({50, 24}, slot2);
    // Every placed button takes the largest preferred size, 60 by 24; slot 2 sits at the right
    // edge, 300 - 60 = 240, slot 0 one gap to its left, 240 - 7 - 60 = 173, and the empty slot 1
    // takes no room.
    panel->SetBounds({0, 0, 300, 40});
    // Both 60 x 24, one gap of 7 apart, at the right edge.
    EXPECT_EQ(ok->Bounds(), (LxRect{240, 0, 60, 24}));
    EXPECT_EQ(cancel->Bounds(), (LxRect{173, 0, 60, 24}));
    // Preferred and minimum are both 60 + 7 + 60 = 127 by 24; the maximum fixes the height at 24
    // and leaves the width unbounded.
    EXPECT_EQ(panel->PreferredSize(), (LxSize{127, 24}));
    EXPECT_EQ(panel->MinimumSize(), (LxSize{127, 24}));
    EXPECT_EQ(panel->MaximumSize(), (LxSize{-1, 24}));
    // A button in a taken slot replaces the one there.
    CLxButton* other = Add({10, 10}, slot2);
    EXPECT_EQ(dialog->SlotComponent(2), other);
    EXPECT_EQ(dialog->SlotComponent(1), nullptr);
}

TEST_F(LayoutManagers, RemovingAComponentNotHeldChangesNothing) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ILxLayout>()> make;
        std::vector<std::vector<int32_t>> constraints;  // one per child, empty for none
    };
    // Each case pairs a layout with one constraint per child: border slots, card and grid
    // alignment pairs, dialog slots, or nothing for flow.
    const Case cases[] = {
        {"border", [] { return std::make_unique<CLxBorderLayout>(); }, {{0}, {4}, {2}}},
        {"card", [] { return std::make_unique<CLxCardLayout>(); }, {{2, 2}, {}, {1, 3}}},
        {"flow", [] { return std::make_unique<CLxFlowLayout>(kLxFlowCentre); }, {{}, {}, {}}},
        {"grid", [] { return std::make_unique<CLxGridLayout>(2); }, {{1, 1}, {}, {3, 2}}},
        {"dialog buttons",
         [] { return std::make_unique<CLxDialogButtonLayout>(); },
         {{0}, {1}, {2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* host = new CLxPanel(50, window.get());
        ASSERT_TRUE(window->AddChild(host));
        auto made = c.make();
        ILxLayout* layout = made.get();
        host->SetLayout(std::move(made));
        std::vector<CLxButton*> children;
        for (size_t i = 0; i < c.constraints.size(); ++i) {
            const auto& constraint = c.constraints[i];
            // Widths 20, 30 and 40 make each child's size distinct, so a mix-up in placement would
            // show.
            children.push_back(Add(host, {20 + static_cast<int32_t>(i) * 10, 15},
                                   constraint.empty() ? nullptr : constraint.data()));
        }
        host->SetBounds({0, 0, 150, 90});
        std::vector<LxRect> before;
        for (CLxButton* child : children) before.push_back(child->Bounds());
        const LxSize preferred = host->PreferredSize();

        CLxButton stranger(99, host);
        // Neither a component the layout never held nor null may change what it holds.
        layout->RemoveComponent(&stranger);
        layout->RemoveComponent(nullptr);
        EXPECT_FALSE(host->RemoveChild(&stranger));
        // Clearing every child's bounds forces the next SetBounds to place them anew, so matching
        // bounds come from the layout and not from the earlier pass.
        for (CLxButton* child : children) child->SetBounds({});
        host->SetBounds({0, 0, 150, 90});
        for (size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            EXPECT_EQ(children[i]->Bounds(), before[i]);
        }
        EXPECT_EQ(host->PreferredSize(), preferred);
    }
}

TEST(LayoutConstraints, TableOfSlotsAndCellPairs) {
    for (int32_t slot = 0; slot < kLxBorderSlotCount; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // Every slot index below kLxBorderSlotCount maps to a constraint holding that index, the
        // same pointer each time.
        ASSERT_NE(LxSlotConstraint(slot), nullptr);
        EXPECT_EQ(*LxSlotConstraint(slot), slot);
        EXPECT_EQ(LxSlotConstraint(slot), LxSlotConstraint(slot));
    }
    for (int32_t h = 0; h < 4; ++h) {
        for (int32_t v = 0; v < 4; ++v) {
            SCOPED_TRACE("cell " + std::to_string(h) + ", " + std::to_string(v));
            // Cell pairs cover alignments 0 to 3 on each axis, the horizontal value first and the
            // vertical second.
            const int32_t* pair = LxCellConstraint(h, v);
            ASSERT_NE(pair, nullptr);
            EXPECT_EQ(pair[0], h);
            EXPECT_EQ(pair[1], v);
            EXPECT_EQ(pair, LxCellConstraint(h, v));
        }
    }
    struct Case {
        const char* name;
        const int32_t* constraint;
    };
    const Case outside[] = {
        {"slot -1", LxSlotConstraint(-1)},         {"slot 5", LxSlotConstraint(5)},
        {"cell (4, 0)", LxCellConstraint(4, 0)},   {"cell (0, 4)", LxCellConstraint(0, 4)},
        {"cell (-1, 2)", LxCellConstraint(-1, 2)}, {"cell (2, -1)", LxCellConstraint(2, -1)},
    };
    for (const Case& c : outside) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.constraint, nullptr);
    }
}
