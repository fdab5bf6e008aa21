/** @file LayoutGeometryTest.cpp
 ** The layouts' arithmetic without components: each layout's rectangles and sizes as tables of
 ** cases, and children of absurd sizes and numbers. **/
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LayoutPrinters.h"
#include "LxLayoutGeometry.h"

namespace {

// The largest int32, used to push every sum in the layouts past overflow.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Sets only the preferred size; minimum and maximum keep the LxLayoutSizes defaults.
LxLayoutSizes Pref(int32_t width, int32_t height) {
    LxLayoutSizes sizes;
    sizes.preferred = {width, height};
    return sizes;
}

LxLayoutSizes Sizes(LxSize minimum, LxSize preferred, LxSize maximum) {
    return {minimum, preferred, maximum};
}

// Alignments default to 0, which the card cases below show to mean fill.
LxCellItem Cell(int32_t width, int32_t height, int32_t horizontal = 0, int32_t vertical = 0) {
    return {Pref(width, height), horizontal, vertical};
}

// Every value within the layout range, so that x + width cannot overflow.
void ExpectInRange(const LxRect& rect) {
    // The value is widened to int64 before abs, so abs of the most negative int32 cannot overflow.
    EXPECT_LE(std::abs(int64_t{rect.x}), kLxLayoutLimit);
    EXPECT_LE(std::abs(int64_t{rect.y}), kLxLayoutLimit);
    EXPECT_GE(rect.width, 0);
    EXPECT_GE(rect.height, 0);
    EXPECT_LE(rect.width, kLxLayoutLimit);
    EXPECT_LE(rect.height, kLxLayoutLimit);
}

// The five border children of most cases: N, S, E, W, C.
LxBorderChildren AllFive() {
    // Only the centre has a bounded maximum; -1 marks the others as unbounded. The centre maximum
    // is overwritten per case in BorderSizes.
    LxBorderChildren children;
    children[kLxBorderNorth] = Sizes({45, 3}, {50, 10}, {-1, -1});
    children[kLxBorderSouth] = Sizes({41, 2}, {40, 12}, {-1, -1});
    children[kLxBorderEast] = Sizes({5, 15}, {25, 35}, {-1, -1});
    children[kLxBorderWest] = Sizes({6, 16}, {20, 30}, {-1, -1});
    children[kLxBorderCentre] = Sizes({30, 20}, {60, 40}, {300, 200});
    return children;
}

// Horizontal insets total 6 + 8 = 14 and vertical ones 5 + 7 = 12.
const LxInsets kInsets{5, 6, 7, 8};  // top, left, bottom, right
// The results below show 3 as the horizontal gap and 4 as the vertical one: the centre of "all
// five" starts at 6 + 20 + 3 = 29, and the middle row at 5 + 10 + 4 = 19.
const LxLayoutGaps kGaps{3, 4};

}  // namespace

TEST(LayoutGeometry, BorderPlacesEachSlotInOrder) {
    struct Case {
        const char* name;
        std::vector<int32_t> slots;  // the slots of AllFive() present
        LxSize size;
        std::array<LxRect, kLxBorderSlotCount> expected;  // N, S, E, W, C
    };
    // Worked "all five" in 200 x 100: south is 12 high at 100 - 7 - 12 = 81; the middle row runs
    // from 19 to 81 - 4, so it is 58 high; east is 25 wide at 200 - 8 - 25 = 167; the centre fills
    // 29 to 167 - 3, so it is 135 wide. In 10 x 8 the width 10 - 14 clamps to 0, and the centre
    // height 8 - 7 - 19 clamps to 0.
    const Case cases[] = {
        {"all five",
         {0, 1, 2, 3, 4},
         {200, 100},
         {{{6, 5, 186, 10},
           {6, 81, 186, 12},
           {167, 19, 25, 58},
           {6, 19, 20, 58},
           {29, 19, 135, 58}}}},
        {"only a centre takes the usable area",
         {4},
         {200, 100},
         {{{}, {}, {}, {}, {6, 5, 186, 88}}}},
        {"north and south span the full width",
         {0, 1},
         {200, 100},
         {{{6, 5, 186, 10}, {6, 81, 186, 12}, {}, {}, {}}}},
        {"west and centre without north",
         {3, 4},
         {200, 100},
         {{{}, {}, {}, {6, 5, 20, 88}, {29, 5, 163, 88}}}},
        {"east alone sits at the right inset",
         {2},
         {200, 100},
         {{{}, {}, {167, 5, 25, 88}, {}, {}}}},
        {"a container smaller than the insets leaves empty extents",
         {0, 4},
         {10, 8},
         {{{6, 5, 0, 10}, {}, {}, {}, {6, 19, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LxBorderChildren all = AllFive();
        LxBorderChildren children;
        // Only the listed slots are copied; the rest stay empty, and an empty slot gets a zero
        // rectangle.
        for (int32_t slot : c.slots) children[slot] = all[slot];
        const auto bounds = LxBorderPlace(children, c.size, kInsets, kGaps);
        for (int slot = 0; slot < kLxBorderSlotCount; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            EXPECT_EQ(bounds[slot], c.expected[slot]);
        }
    }
}

TEST(LayoutGeometry, BorderSizes) {
    struct Case {
        const char* name;
        std::vector<int32_t> slots;
        LxSize centreMaximum;
        LxSize minimum, preferred, maximum;
    };
    // Minimum: edge children count at their preferred thickness and the centre at its minimum, so
    // the width is 20 + 30 + 25 + 6 + 14 = 95 and the height is 10 + 12 + 20 + 8 + 12 = 62.
    // Maximum: 300 + 45 + 6 + 14 = 365 across. With no centre, the middle row adds nothing to the
    // maximum, which leaves only edges and insets, as in "north and south only" (14 wide) and
    // "east and west" (12 high).
    const Case cases[] = {
        // Middle row 60 + 25 + 20 + 2 gaps; three rows; insets 14 x 12.
        {"all five", {0, 1, 2, 3, 4}, {300, 200}, {95, 62}, {125, 82}, {365, 242}},
        {"an unbounded centre height stays unbounded",
         {0, 1, 2, 3, 4},
         {300, -1},
         {95, 62},
         {125, 82},
         {365, -1}},
        {"an unbounded centre width stays unbounded",
         {0, 1, 2, 3, 4},
         {-1, 200},
         {95, 62},
         {125, 82},
         {-1, 242}},
        {"any negative centre maximum is unbounded", {4}, {-7, -300}, {44, 32}, {74, 52}, {-1, -1}},
        // The gap between north and south counts once.
        {"north and south only", {0, 1}, {}, {59, 38}, {64, 38}, {14, 38}},
        {"east and west without a centre", {2, 3}, {}, {62, 28}, {62, 47}, {62, 12}},
        {"nothing but the insets", {}, {}, {14, 12}, {14, 12}, {14, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LxBorderChildren all = AllFive();
        LxBorderChildren children;
        for (int32_t slot : c.slots) children[slot] = all[slot];
        // The centre is the only slot whose maximum each case sets; a case without a centre skips
        // this.
        if (children[kLxBorderCentre]) children[kLxBorderCentre]->maximum = c.centreMaximum;
        EXPECT_EQ(LxBorderMinimum(children, kInsets, kGaps), c.minimum);
        EXPECT_EQ(LxBorderPreferred(children, kInsets, kGaps), c.preferred);
        EXPECT_EQ(LxBorderMaximum(children, kInsets, kGaps), c.maximum);
    }
}

TEST(LayoutGeometry, CardCellsAlignInTheUsableArea) {
    struct Case {
        const char* name;
        LxCellItem card;
        LxRect expected;
    };
    // Container 100 x 80, insets top 4, left 6, bottom 8, right 10: usable (6, 4, 84 x 68).
    const Case cases[] = {
        {"fill", Cell(20, 10, 0, 0), {6, 4, 84, 68}},
        {"start", Cell(20, 10, 1, 1), {6, 4, 20, 10}},
        {"centre", Cell(20, 10, 2, 2), {38, 33, 20, 10}},
        {"end", Cell(20, 10, 3, 3), {70, 62, 20, 10}},
        {"centre across, end down", Cell(20, 10, 2, 3), {38, 62, 20, 10}},
        {"fill across, start down", Cell(20, 10, 0, 1), {6, 4, 84, 10}},
        {"an odd remainder truncates", Cell(21, 11, 2, 2), {37, 32, 21, 11}},
        {"a card wider than the area centres left of the inset",
         Cell(100, 10, 2, 1),
         {-2, 4, 100, 10}},
        {"an unknown alignment fills", Cell(20, 10, 9, -4), {6, 4, 84, 68}},
        {"a negative size is read as 0", Cell(-20, -1, 3, 3), {90, 72, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two identical cards must both get the whole usable area, since cards overlap rather than
        // being laid side by side.
        const auto bounds = LxCardPlace({c.card, c.card}, {100, 80}, {4, 6, 8, 10});
        ASSERT_EQ(bounds.size(), 2u);
        EXPECT_EQ(bounds[0], c.expected);
        EXPECT_EQ(bounds[1], c.expected);
    }
}

TEST(LayoutGeometry, CardSizesAreTheLargestPlusInsets) {
    std::vector<LxCellItem> cards = {{Sizes({10, 30}, {40, 35}, {-1, -1})},
                                     {Sizes({25, 5}, {30, 50}, {-1, -1})}};
    const LxInsets insets{4, 6, 8, 10};
    // The largest of each dimension plus insets of 16 x 12: min 25 + 16 and 30 + 12, preferred 40
    // + 16 and 50 + 12. With no cards, only the insets remain.
    EXPECT_EQ(LxCardMinimum(cards, insets), (LxSize{41, 42}));
    EXPECT_EQ(LxCardPreferred(cards, insets), (LxSize{56, 62}));
    EXPECT_EQ(LxCardPreferred({}, insets), (LxSize{16, 12}));
}

TEST(LayoutGeometry, FlowRows) {
    struct Case {
        const char* name;
        std::vector<LxSize> items;
        int32_t alignment;
        std::vector<LxRect> expected;
    };
    // Width 100, insets left 5, right 5, top 3: 90 usable; gaps 4 across, 6 down.
    const std::vector<LxSize> four = {{30, 10}, {30, 20}, {30, 10}, {50, 8}};
    // Items 0 and 1 take 30 + 4 + 30 = 64 of the 90 usable; a third would need 98, so the row
    // breaks. Rows are as high as their tallest item, and shorter items centre in them: item 0 at
    // 3 + (20 - 10) / 2 = 8. Row 2 starts at 3 + 20 + 6 = 29 and is 84 wide, so centring shifts it
    // by (90 - 84) / 2 = 3 and right alignment by 6.
    const Case cases[] = {
        {"left",
         four,
         kLxFlowLeft,
         {{5, 8, 30, 10}, {39, 3, 30, 20}, {5, 29, 30, 10}, {39, 30, 50, 8}}},
        {"centred",
         four,
         kLxFlowCentre,
         {{18, 8, 30, 10}, {52, 3, 30, 20}, {8, 29, 30, 10}, {42, 30, 50, 8}}},
        {"right",
         four,
         kLxFlowRight,
         {{31, 8, 30, 10}, {65, 3, 30, 20}, {11, 29, 30, 10}, {45, 30, 50, 8}}},
        {"an unknown alignment is left",
         four,
         7,
         {{5, 8, 30, 10}, {39, 3, 30, 20}, {5, 29, 30, 10}, {39, 30, 50, 8}}},
        {"two items that fill the width exactly share a row",
         {{43, 10}, {43, 10}},
         kLxFlowLeft,
         {{5, 3, 43, 10}, {52, 3, 43, 10}}},
        {"one pixel more breaks the row",
         {{43, 10}, {44, 10}},
         kLxFlowLeft,
         {{5, 3, 43, 10}, {5, 19, 44, 10}}},
        {"a wide item sits alone at the left inset",
         {{10, 10}, {121, 10}, {10, 10}},
         kLxFlowLeft,
         {{5, 3, 10, 10}, {5, 19, 121, 10}, {5, 35, 10, 10}}},
        // (90 - 121) / 2 is -15 truncated toward zero.
        {"a wide centred item starts left of the inset",
         {{121, 10}},
         kLxFlowCentre,
         {{-10, 3, 121, 10}}},
        {"a wide right-aligned item starts left of the inset",
         {{121, 10}},
         kLxFlowRight,
         {{-26, 3, 121, 10}}},
        {"negative and unbounded sizes are empty",
         {{-5, -5}, {-1, 10}, {30, -1}},
         kLxFlowLeft,
         {{5, 8, 0, 0}, {9, 3, 0, 10}, {13, 8, 30, 0}}},
        {"no items", {}, kLxFlowLeft, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Insets are top 3, left 5, bottom 0, right 5; gaps are 4 across and 6 down.
        const auto bounds = LxFlowPlace(c.items, c.alignment, {100, 50}, {3, 5, 0, 5}, {4, 6});
        EXPECT_EQ(bounds, c.expected);
    }
}

TEST(LayoutGeometry, FlowSizes) {
    const std::vector<LxSize> four = {{30, 10}, {30, 20}, {30, 10}, {50, 8}};
    const LxInsets insets{3, 5, 0, 5};
    // Preferred is a single row: 120 + 3 gaps of 4 + 10 = 162 wide, and the tallest item 20 + top
    // inset 3 = 23 high. The minimum is the insets alone.
    EXPECT_EQ(LxFlowPreferred(four, insets, {4, 6}), (LxSize{162, 23}));
    EXPECT_EQ(LxFlowPreferred({}, insets, {4, 6}), (LxSize{10, 3}));
    EXPECT_EQ(LxFlowMinimum(insets), (LxSize{10, 3}));
}

TEST(LayoutGeometry, GridShape) {
    struct Case {
        const char* name;
        int64_t count;
        int32_t rows, columns;
        LxGridShape expected;
    };
    // The result is {rows, columns}. A row count above 0 wins, and columns follow as ceil(count /
    // rows); otherwise columns above 0 give ceil(count / columns) rows; with neither there is one
    // column. With no cells, the set count stays and the other dimension is 0.
    const Case cases[] = {
        {"5 cells in 2 columns make 3 rows", 5, 0, 2, {3, 2}},
        {"rows win over columns", 5, 2, 7, {2, 3}},
        {"neither: one column", 5, 0, 0, {5, 1}},
        {"negative rows count as none", 6, -3, 4, {2, 4}},
        {"negative both: one column", 3, -1, -1, {3, 1}},
        {"no cells in columns", 0, 0, 3, {0, 3}},
        {"no cells in rows", 0, 4, 0, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LxGridShapeFor(c.count, c.rows, c.columns), c.expected);
    }
}

TEST(LayoutGeometry, GridCells) {
    // Columns 15 and 20 wide, rows 6, 8 and 9 high; gaps 2 and 3: 37 x 29 in all.
    const std::vector<LxCellItem> five = {Cell(10, 5), Cell(20, 6), Cell(15, 7), Cell(5, 8),
                                          Cell(12, 9)};
    struct Case {
        const char* name;
        std::vector<LxCellItem> cells;
        LxGridSettings grid;
        LxSize size;
        std::vector<LxRect> expected;
    };
    LxGridSettings plain;
    plain.columns = 2;
    plain.gaps = {2, 3};
    LxGridSettings centred = plain;
    centred.horizontal = centred.vertical = 2;
    LxGridSettings ended = plain;
    ended.horizontal = ended.vertical = 3;
    LxGridSettings stretched = plain;
    stretched.stretchColumn = 1;
    stretched.stretchRow = 0;
    LxGridSettings outOfRange = ended;
    outOfRange.stretchColumn = 2;
    outOfRange.stretchRow = 3;

    // Column widths are the widest cell of each column (15 from 10, 15, 12; 20 from 20, 5), and
    // row heights are the tallest of each row (6, 8, 9). A larger 47 x 39 leaves 10 spare each
    // way: centred shifts by 5, ended by 10, and a stretch column and row absorb it (20 + 10, 6 +
    // 10). At width 30 the stretch column becomes 20 - 7 = 13. A stretch index outside the 2 x 3
    // grid falls back to the grid alignment. Unaligned cells fill their cell; start, centre and
    // end place the cell's own size inside it, e.g. 12 + 20 - 5 = 27.
    const Case cases[] = {
        {"5 cells in 2 columns: the last row holds one cell",
         five,
         plain,
         {37, 29},
         {{0, 0, 15, 6}, {17, 0, 20, 6}, {0, 9, 15, 8}, {17, 9, 20, 8}, {0, 20, 15, 9}}},
        {"centred in a larger container",
         five,
         centred,
         {47, 39},
         {{5, 5, 15, 6}, {22, 5, 20, 6}, {5, 14, 15, 8}, {22, 14, 20, 8}, {5, 25, 15, 9}}},
        {"at the end of a larger container",
         five,
         ended,
         {47, 39},
         {{10, 10, 15, 6}, {27, 10, 20, 6}, {10, 19, 15, 8}, {27, 19, 20, 8}, {10, 30, 15, 9}}},
        {"a stretch column and row take the extra",
         five,
         stretched,
         {47, 39},
         {{0, 0, 15, 16}, {17, 0, 30, 16}, {0, 19, 15, 8}, {17, 19, 30, 8}, {0, 30, 15, 9}}},
        {"a stretch column shrinks",
         five,
         stretched,
         {30, 29},
         {{0, 0, 15, 6}, {17, 0, 13, 6}, {0, 9, 15, 8}, {17, 9, 13, 8}, {0, 20, 15, 9}}},
        // The stretch column goes to 0; cells past the edge are cut there.
        {"a stretch column never goes negative",
         five,
         stretched,
         {10, 29},
         {{0, 0, 10, 6}, {17, 0, 0, 6}, {0, 9, 10, 8}, {17, 9, 0, 8}, {0, 20, 10, 9}}},
        {"a stretch outside the grid aligns it instead",
         five,
         outOfRange,
         {47, 39},
         {{10, 10, 15, 6}, {27, 10, 20, 6}, {10, 19, 15, 8}, {27, 19, 20, 8}, {10, 30, 15, 9}}},
        // Offset (27 - 37) / 2 = -5: the first column moves to 0 and widens by 5.
        {"a cell left of the edge moves to 0 and widens",
         five,
         centred,
         {27, 29},
         {{0, 0, 20, 6}, {12, 0, 15, 6}, {0, 9, 20, 8}, {12, 9, 15, 8}, {0, 20, 20, 9}}},
        {"cell alignments inside the cells",
         {Cell(10, 5, 1, 1), Cell(20, 6), Cell(4, 2, 2, 2), Cell(5, 8, 3, 3)},
         plain,
         {37, 17},
         {{0, 0, 10, 5}, {12, 0, 20, 6}, {3, 12, 4, 2}, {27, 9, 5, 8}}},
        {"empty", {}, plain, {37, 29}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passes empty insets, so every cell is placed from the container's origin.
        EXPECT_EQ(LxGridPlace(c.cells, c.grid, c.size, {}), c.expected);
    }
}

TEST(LayoutGeometry, GridPlacesInsideInsets) {
    LxGridSettings grid;
    grid.columns = 2;
    grid.gaps = {2, 3};
    const auto bounds =
        LxGridPlace({Cell(10, 5), Cell(20, 6), Cell(15, 7)}, grid, {100, 100}, {4, 6, 8, 10});
    // The insets move the grid's origin to (6, 4); the second row starts at 4 + 6 + 3 = 13.
    EXPECT_EQ(bounds, (std::vector<LxRect>{{6, 4, 15, 6}, {23, 4, 20, 6}, {6, 13, 15, 7}}));
}

TEST(LayoutGeometry, GridPreferredSize) {
    struct Case {
        const char* name;
        int32_t rows, columns;
        size_t count;
        LxSize expected;
    };
    // Cells of 10 x 5, gaps 2 and 3, insets 14 x 12.
    const Case cases[] = {
        {"5 cells in 2 columns", 0, 2, 5, {22 + 14, 21 + 12}},
        {"3 rows set for 2 cells keep an empty row", 3, 0, 2, {10 + 14, 16 + 12}},
        {"a single column", 0, 0, 4, {10 + 14, 29 + 12}},
        {"no cells: the insets", 0, 2, 0, {2 + 14, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LxGridSettings grid;
        grid.rows = c.rows;
        grid.columns = c.columns;
        grid.gaps = {2, 3};
        std::vector<LxCellItem> cells(c.count, Cell(10, 5));
        EXPECT_EQ(LxGridPreferred(cells, grid, kInsets), c.expected);
    }
}

TEST(LayoutGeometry, DialogButtons) {
    struct Case {
        const char* name;
        LxDialogButtons buttons;
        std::array<LxRect, kLxDialogButtonSlots> expected;
        LxSize preferred;
    };
    // Container 300 x 50, insets top 4, left 6, bottom 4, right 8; gap 5.
    const Case cases[] = {
        {"three buttons of the largest size",
         {LxSize{60, 20}, LxSize{70, 22}, LxSize{50, 24}},
         {{{72, 4, 70, 24}, {147, 4, 70, 24}, {222, 4, 70, 24}}},
         {234, 32}},
        {"slots 0 and 2 sit side by side at the right edge",
         {LxSize{60, 20}, std::nullopt, LxSize{50, 24}},
         {{{167, 4, 60, 24}, {}, {232, 4, 60, 24}}},
         {139, 32}},
        {"one button in slot 0 is rightmost",
         {LxSize{60, 20}, std::nullopt, std::nullopt},
         {{{232, 4, 60, 20}, {}, {}}},
         {74, 28}},
        {"no buttons", {}, {}, {14, 8}},
        {"negative sizes are empty",
         {LxSize{-60, -1}, std::nullopt, std::nullopt},
         {{{292, 4, 0, 0}, {}, {}}},
         {14, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LxInsets insets{4, 6, 4, 8};
        EXPECT_EQ(LxDialogButtonPlace(c.buttons, {300, 50}, insets, 5), c.expected);
        EXPECT_EQ(LxDialogButtonPreferred(c.buttons, insets, 5), c.preferred);
    }
}

TEST(LayoutGeometry, TenThousandHugeChildrenSaturate) {
    const std::vector<LxSize> huge(10000, LxSize{kMax, kMax});
    // Sizes, container and gaps all at kMax; each sum must saturate at kLxLayoutLimit instead of
    // wrapping.
    const auto flow = LxFlowPlace(huge, kLxFlowCentre, {kMax, kMax}, {}, {kMax, kMax});
    ASSERT_EQ(flow.size(), huge.size());
    for (const LxRect& rect : flow) ExpectInRange(rect);
    // Each sits alone on its row; rows run off the end of the range and stop there.
    EXPECT_EQ(flow[0], (LxRect{0, 0, kLxLayoutLimit, kLxLayoutLimit}));
    EXPECT_EQ(flow[9999].y, kLxLayoutLimit);
    EXPECT_EQ(LxFlowPreferred(huge, {}, {2, 2}), (LxSize{kLxLayoutLimit, kLxLayoutLimit}));

    std::vector<LxCellItem> cells(10000, Cell(kMax, kMax, 2, 2));
    LxGridSettings grid;
    grid.columns = 100;
    grid.horizontal = grid.vertical = 2;
    for (const LxRect& rect : LxGridPlace(cells, grid, {500, 400}, {})) ExpectInRange(rect);
    // 100 columns of kMax cells with no gaps already pass the limit in each direction, so the
    // preferred size clamps there.
    EXPECT_EQ(LxGridPreferred(cells, grid, {}), (LxSize{kLxLayoutLimit, kLxLayoutLimit}));

    LxBorderChildren border;
    // Maxima of kMax - 1 are positive, so all five children count as bounded rather than as -1.
    for (auto& slot : border) slot = Sizes({kMax, kMax}, {kMax, kMax}, {kMax - 1, kMax - 1});
    for (const LxRect& rect : LxBorderPlace(border, {kMax, kMax}, {}, {kMax, kMax})) {
        ExpectInRange(rect);
    }
    EXPECT_EQ(LxBorderPreferred(border, {kMax, kMax, kMax, kMax}, {kMax, kMax}),
              (LxSize{kLxLayoutLimit, kLxLayoutLimit}));
    EXPECT_EQ(LxBorderMaximum(border, {}, {}), (LxSize{kLxLayoutLimit, kLxLayoutLimit}));
}

TEST(LayoutGeometry, TenThousandCellsOfAGrid) {
    std::vector<LxCellItem> cells(10000, Cell(10, 10));
    LxGridSettings grid;
    grid.columns = 100;
    grid.gaps = {2, 2};
    // 100 columns of 10 with gaps of 2 take 100 x 10 + 99 x 2 = 1198 exactly. Cell 101 is row 1,
    // column 1 at 12; cell 9999 is row 99, column 99 at 99 x 12 = 1188.
    const auto bounds = LxGridPlace(cells, grid, {1198, 1198}, {});
    ASSERT_EQ(bounds.size(), cells.size());
    EXPECT_EQ(bounds[101], (LxRect{12, 12, 10, 10}));
    EXPECT_EQ(bounds[9999], (LxRect{1188, 1188, 10, 10}));
    EXPECT_EQ(LxGridPreferred(cells, grid, {}), (LxSize{1198, 1198}));
}

TEST(LayoutGeometry, AGridOfABillionLinesAllocatesOnlyWhatIsUsed) {
    std::vector<LxCellItem> cells = {Cell(10, 10), Cell(10, 10), Cell(10, 10)};
    LxGridSettings rows;
    rows.rows = kMax;
    rows.gaps = {2, 2};
    // kMax rows hold the three cells in one column; the empty rows add only their gaps, whose
    // total saturates at kLxLayoutLimit. Placing still returns just three rectangles.
    EXPECT_EQ(LxGridPreferred(cells, rows, {}), (LxSize{10, kLxLayoutLimit}));
    EXPECT_EQ(LxGridPlace(cells, rows, {10, 100}, {}),
              (std::vector<LxRect>{{0, 0, 10, 10}, {0, 12, 10, 10}, {0, 24, 10, 10}}));
    LxGridSettings columns;
    columns.columns = kMax;
    columns.gaps = {2, 2};
    EXPECT_EQ(LxGridPreferred(cells, columns, {}), (LxSize{kLxLayoutLimit, 10}));
    EXPECT_EQ(LxGridPlace(cells, columns, {100, 10}, {}),
              (std::vector<LxRect>{{0, 0, 10, 10}, {12, 0, 10, 10}, {24, 0, 10, 10}}));
}

TEST(LayoutGeometry, NegativeContainerSizesAreEmpty) {
    LxBorderChildren border;
    border[kLxBorderCentre] = Pref(10, 10);
    // A negative container size clamps to 0, leaving the centre an empty rectangle at the origin.
    EXPECT_EQ(LxBorderPlace(border, {-50, -1}, {}, {})[kLxBorderCentre], (LxRect{0, 0, 0, 0}));
    EXPECT_EQ(LxCardPlace({Cell(10, 10)}, {-5, -5}, {}), (std::vector<LxRect>{{0, 0, 0, 0}}));
    // Every item of a flow in no width sits alone on its row.
    EXPECT_EQ(LxFlowPlace({{4, 4}, {4, 4}}, kLxFlowLeft, {-1, -1}, {}, {2, 2}),
              (std::vector<LxRect>{{0, 0, 4, 4}, {0, 6, 4, 4}}));
}
