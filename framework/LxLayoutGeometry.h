/** @file LxLayoutGeometry.h
 ** The arithmetic of the five layout managers: children's rectangles and the container's sizes
 ** from the children's sizes, the container's size, insets and gaps, with no component involved.
 ***/
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "ILxComponentImp.h"
#include "LxGeometry.h"

// Every coordinate and extent a layout computes lies within -kLxLayoutLimit to kLxLayoutLimit, so
// that x + width never overflows. A child's size is read as 0 where it is negative and as the
// limit where it is larger; a negative maximum means unbounded. Sums run in 64 bits and are
// clamped once at the end, so 10,000 huge children saturate instead of wrapping round. A placed
// extent is never negative: a container smaller than its insets gives its children none.
inline constexpr int32_t kLxLayoutLimit = (1 << 30) - 1;

// What a layout asks of one child.
struct LxLayoutSizes {
    LxSize minimum;
    LxSize preferred;
    LxSize maximum{kLxUnbounded, kLxUnbounded};
};

// Gaps between children, in pixels.
struct LxLayoutGaps {
    int32_t horizontal = 0;
    int32_t vertical = 0;
};

// Cell alignments of card and grid cells, per dimension; any other value fills.
enum LxCellAlignment : int32_t {
    kLxCellFill = 0,
    kLxCellStart = 1,
    kLxCellCentre = 2,
    kLxCellEnd = 3,
};

// A card or grid cell: the child's sizes and its two cell alignments.
struct LxCellItem {
    LxLayoutSizes sizes;
    int32_t horizontal = kLxCellFill;
    int32_t vertical = kLxCellFill;
};

// The sum of two sets of insets (a container's own and a layout's in pixels).
LxInsets LxAddInsets(const LxInsets& a, const LxInsets& b);

// A child of `preferred` size placed inside `cell` by its two cell alignments.
LxRect LxPlaceInCell(LxSize preferred, const LxRect& cell, int32_t horizontal, int32_t vertical);

// Border layout: one optional child per slot, indexed by the constraint value.
enum LxBorderSlot : int32_t {
    kLxBorderNorth = 0,
    kLxBorderSouth = 1,
    kLxBorderEast = 2,
    kLxBorderWest = 3,
    kLxBorderCentre = 4,
};
inline constexpr int32_t kLxBorderSlotCount = 5;
using LxBorderChildren = std::array<std::optional<LxLayoutSizes>, kLxBorderSlotCount>;

// The bounds of each present slot (empty rectangles for absent ones).
std::array<LxRect, kLxBorderSlotCount> LxBorderPlace(const LxBorderChildren& children, LxSize size,
                                                     const LxInsets& insets, LxLayoutGaps gaps);
LxSize LxBorderMinimum(const LxBorderChildren& children, const LxInsets& insets, LxLayoutGaps gaps);
LxSize LxBorderPreferred(const LxBorderChildren& children, const LxInsets& insets,
                         LxLayoutGaps gaps);
LxSize LxBorderMaximum(const LxBorderChildren& children, const LxInsets& insets, LxLayoutGaps gaps);

// Card layout: every card fills the usable area by its alignments.
std::vector<LxRect> LxCardPlace(const std::vector<LxCellItem>& cards, LxSize size,
                                const LxInsets& insets);
LxSize LxCardMinimum(const std::vector<LxCellItem>& cards, const LxInsets& insets);
LxSize LxCardPreferred(const std::vector<LxCellItem>& cards, const LxInsets& insets);

// Flow layout: rows of preferred sizes, aligned left, centred or right.
enum LxFlowAlignment : int32_t {
    kLxFlowLeft = 0,
    kLxFlowCentre = 1,
    kLxFlowRight = 2,
};
std::vector<LxRect> LxFlowPlace(const std::vector<LxSize>& preferred, int32_t alignment,
                                LxSize size, const LxInsets& insets, LxLayoutGaps gaps);
LxSize LxFlowPreferred(const std::vector<LxSize>& preferred, const LxInsets& insets,
                       LxLayoutGaps gaps);
LxSize LxFlowMinimum(const LxInsets& insets);

// Grid layout: rows and columns as set (0 rows: from the columns), the grid's own alignment
// within the usable area (1 start, 2 centre, 3 end; other values start), and the row and column
// that take the extra space (-1 or out of range: none).
struct LxGridSettings {
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t horizontal = 1;
    int32_t vertical = 1;
    int32_t stretchRow = -1;
    int32_t stretchColumn = -1;
    LxLayoutGaps gaps;
};
struct LxGridShape {
    int64_t rows = 0;
    int64_t columns = 0;
    friend bool operator==(const LxGridShape&, const LxGridShape&) = default;
};
LxGridShape LxGridShapeFor(int64_t count, int32_t rows, int32_t columns);
std::vector<LxRect> LxGridPlace(const std::vector<LxCellItem>& cells, const LxGridSettings& grid,
                                LxSize size, const LxInsets& insets);
LxSize LxGridPreferred(const std::vector<LxCellItem>& cells, const LxGridSettings& grid,
                       const LxInsets& insets);

// Dialog-button layout: up to three buttons of one common size, slot 2 rightmost.
inline constexpr int32_t kLxDialogButtonSlots = 3;
using LxDialogButtons = std::array<std::optional<LxSize>, kLxDialogButtonSlots>;
std::array<LxRect, kLxDialogButtonSlots> LxDialogButtonPlace(const LxDialogButtons& preferred,
                                                             LxSize size, const LxInsets& insets,
                                                             int32_t gap);
LxSize LxDialogButtonPreferred(const LxDialogButtons& preferred, const LxInsets& insets,
                               int32_t gap);
