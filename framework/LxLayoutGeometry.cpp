/** @file LxLayoutGeometry.cpp
 ** The arithmetic of the border, card, flow, grid and dialog-button layouts. **/
#include "LxLayoutGeometry.h"

#include <algorithm>

namespace {

// The layout limit widened to 64 bits, so that std::clamp compares it with the 64-bit sums in one
// type; coordinates may range from -kLimit to kLimit.
constexpr int64_t kLimit = kLxLayoutLimit;

// A computed coordinate or extent, saturated to the layout range.
int32_t Clamp(int64_t value) { return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit)); }

// A computed extent: never negative.
int32_t ClampExtent(int64_t value) {
    // Extents saturate at both ends: a width of 5 - 20 = -15 becomes 0, and a sum of 3,000,000,000
    // becomes kLimit.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kLimit));
}

// A child's extent as the arithmetic reads it.
int64_t Extent(int32_t value) { return std::clamp<int64_t>(value, 0, kLimit); }

// Reads a child's maximum: any negative value stands for no bound, whereas Extent would read it as
// 0.
bool Unbounded(int32_t maximum) { return maximum < 0; }

// The one place where 64-bit results return to 32 bits: coordinates may stay negative, extents
// stop at 0.
LxRect MakeRect(int64_t x, int64_t y, int64_t width, int64_t height) {
    return {Clamp(x), Clamp(y), ClampExtent(width), ClampExtent(height)};
}

// Sizes are extents on both axes, so neither can come out negative.
LxSize MakeSize(int64_t width, int64_t height) { return {ClampExtent(width), ClampExtent(height)}; }

// Insets widened to 64 bits, each within the layout range.
struct Edges {
    // Each inset is clamped to plus or minus kLimit, so Horizontal and Vertical stay within twice
    // the limit; a negative inset stays negative and enlarges the usable area.
    int64_t top, left, bottom, right;
    explicit Edges(const LxInsets& insets)
        : top(Clamp(insets.top)),
          left(Clamp(insets.left)),
          bottom(Clamp(insets.bottom)),
          right(Clamp(insets.right)) {}
    int64_t Horizontal() const { return left + right; }
    int64_t Vertical() const { return top + bottom; }
};

// (n - 1) gaps between n things, none for none.
int64_t Between(int64_t count, int64_t gap) { return count > 0 ? (count - 1) * gap : 0; }

// Offset and extent of a child of extent `wanted` in `available` by one cell alignment.
void Align(int64_t available, int64_t wanted, int32_t alignment, int64_t* offset, int64_t* extent) {
    // Start, centre and end keep the wanted extent; with available 100 and wanted 30, centre gives
    // offset 35 and end gives 70. When wanted exceeds available, the offset goes negative
    // (available 20, wanted 30, centre: -5) and the child overhangs both sides.
    switch (alignment) {
        case kLxCellStart:
            *offset = 0;
            *extent = wanted;
            break;
        case kLxCellCentre:
            *offset = (available - wanted) / 2;
            *extent = wanted;
            break;
        case kLxCellEnd:
            *offset = available - wanted;
            *extent = wanted;
            break;
        // Fill and every unknown value take the whole available extent from offset 0.
        default:
            *offset = 0;
            *extent = available;
            break;
    }
}

// What one slot contributes to a border layout's minimum or preferred size.
struct BorderPart {
    // Marks a present slot apart from an absent one, because a present child counts for a gap even
    // when its size is zero.
    bool present = false;
    int64_t width = 0;
    int64_t height = 0;
};

// The middle row's parts side by side, the north and south rows above and below it, a gap
// between neighbours, and the insets around.
LxSize BorderSize(const std::array<BorderPart, kLxBorderSlotCount>& part, const Edges& edges,
                  const LxLayoutGaps& gaps) {
    // Example: centre 100x50 and east 20x80 with a horizontal gap of 5 give a middle row 125 wide
    // and 80 high.
    int64_t middleCount = 0, middleWidth = 0, middleHeight = 0;
    for (int slot : {kLxBorderCentre, kLxBorderEast, kLxBorderWest}) {
        if (!part[slot].present) continue;
        ++middleCount;
        middleWidth += part[slot].width;
        middleHeight = std::max(middleHeight, part[slot].height);
    }
    middleWidth += Between(middleCount, gaps.horizontal);
    // The middle row counts as a row only when one of its slots is present, so a lone north child
    // gets no vertical gap.
    int64_t rows = middleCount > 0 ? 1 : 0;
    int64_t width = middleWidth, height = middleHeight;
    for (int slot : {kLxBorderNorth, kLxBorderSouth}) {
        if (!part[slot].present) continue;
        ++rows;
        height += part[slot].height;
        width = std::max(width, part[slot].width);
    }
    // With north 30 high, the middle row 80 high, south 10 high and a gap of 5, the height is 120
    // + 2 * 5 = 130.
    height += Between(rows, gaps.vertical);
    return MakeSize(width + edges.Horizontal(), height + edges.Vertical());
}

}  // namespace

LxInsets LxAddInsets(const LxInsets& a, const LxInsets& b) {
    // Each side is summed in 64 bits and clamped, so two large insets saturate instead of
    // overflowing.
    return {Clamp(int64_t{a.top} + b.top), Clamp(int64_t{a.left} + b.left),
            Clamp(int64_t{a.bottom} + b.bottom), Clamp(int64_t{a.right} + b.right)};
}

// Each axis is aligned on its own. For a cell of {10, 20, 100, 40}, a preferred size of 30x10,
// horizontal centre and vertical end give {45, 50, 30, 10}.
LxRect LxPlaceInCell(LxSize preferred, const LxRect& cell, int32_t horizontal, int32_t vertical) {
    int64_t dx = 0, dy = 0, width = 0, height = 0;
    Align(Extent(cell.width), Extent(preferred.width), horizontal, &dx, &width);
    Align(Extent(cell.height), Extent(preferred.height), vertical, &dy, &height);
    return MakeRect(int64_t{cell.x} + dx, int64_t{cell.y} + dy, width, height);
}

// Border layout.

std::array<LxRect, kLxBorderSlotCount> LxBorderPlace(const LxBorderChildren& children, LxSize size,
                                                     const LxInsets& insets, LxLayoutGaps gaps) {
    // North and south are placed first and span the full inner width; west and east then take the
    // height left between them; the centre takes what remains. Changing this order would change
    // which slots span the corners.
    const Edges edges(insets);
    const int64_t w = Extent(size.width), ht = Extent(size.height);
    int64_t top = edges.top, bottom = edges.bottom, left = edges.left, right = edges.right;
    // Absent slots keep these value-initialised empty rectangles.
    std::array<LxRect, kLxBorderSlotCount> bounds{};
    if (const auto& north = children[kLxBorderNorth]) {
        const int64_t h = Extent(north->preferred.height);
        bounds[kLxBorderNorth] = MakeRect(left, top, w - left - right, h);
        // The gap is reserved below north even when nothing follows it.
        top += h + gaps.vertical;
    }
    if (const auto& south = children[kLxBorderSouth]) {
        const int64_t h = Extent(south->preferred.height);
        // South is anchored to the bottom inset, so its y is the inner bottom minus its own
        // height.
        bounds[kLxBorderSouth] = MakeRect(left, ht - bottom - h, w - left - right, h);
        bottom += h + gaps.vertical;
    }
    if (const auto& west = children[kLxBorderWest]) {
        const int64_t wd = Extent(west->preferred.width);
        // When north and south overlap, ht - bottom - top is negative and MakeRect turns the
        // height into 0.
        bounds[kLxBorderWest] = MakeRect(left, top, wd, ht - bottom - top);
        left += wd + gaps.horizontal;
    }
    if (const auto& east = children[kLxBorderEast]) {
        const int64_t wd = Extent(east->preferred.width);
        bounds[kLxBorderEast] = MakeRect(w - right - wd, top, wd, ht - bottom - top);
        right += wd + gaps.horizontal;
    }
    if (children[kLxBorderCentre]) {
        // Example: size 200x100, no insets, gaps of 5, north 20 high, west 30 wide: north {0, 0,
        // 200, 20}, west {0, 25, 30, 75}, centre {35, 25, 165, 75}.
        bounds[kLxBorderCentre] = MakeRect(left, top, w - left - right, ht - bottom - top);
    }
    return bounds;
}

LxSize LxBorderPreferred(const LxBorderChildren& children, const LxInsets& insets,
                         LxLayoutGaps gaps) {
    std::array<BorderPart, kLxBorderSlotCount> part{};
    for (int slot = 0; slot < kLxBorderSlotCount; ++slot) {
        if (!children[slot]) continue;
        // Every present slot contributes its preferred width and height.
        part[slot] = {true, Extent(children[slot]->preferred.width),
                      Extent(children[slot]->preferred.height)};
    }
    return BorderSize(part, Edges(insets), gaps);
}

LxSize LxBorderMinimum(const LxBorderChildren& children, const LxInsets& insets,
                       LxLayoutGaps gaps) {
    std::array<BorderPart, kLxBorderSlotCount> part{};
    for (int slot = 0; slot < kLxBorderSlotCount; ++slot) {
        if (!children[slot]) continue;
        const LxLayoutSizes& child = *children[slot];
        // LxBorderPlace always gives east and west their preferred width, and north and south
        // their preferred height, so those extents stay preferred here. Every other extent uses
        // the child's minimum.
        switch (slot) {
            case kLxBorderCentre:
                part[slot] = {true, Extent(child.minimum.width), Extent(child.minimum.height)};
                break;
            case kLxBorderEast:
            case kLxBorderWest:
                part[slot] = {true, Extent(child.preferred.width), Extent(child.minimum.height)};
                break;
            default:
                part[slot] = {true, Extent(child.minimum.width), Extent(child.preferred.height)};
                break;
        }
    }
    return BorderSize(part, Edges(insets), gaps);
}

// Only the centre contributes a maximum. East and west add their preferred widths, north and south
// their preferred heights, and the other extents of the edge slots are ignored. Without a centre,
// the result is these preferred sums plus gaps and insets.
LxSize LxBorderMaximum(const LxBorderChildren& children, const LxInsets& insets,
                       LxLayoutGaps gaps) {
    const Edges edges(insets);
    const auto& centre = children[kLxBorderCentre];
    // Unboundedness comes only from the centre, and it overrides the sum on that axis whatever the
    // other slots add.
    const bool unboundedWidth = centre && Unbounded(centre->maximum.width);
    const bool unboundedHeight = centre && Unbounded(centre->maximum.height);
    // A negative centre maximum reads as 0 here, but the flags above replace the result on that
    // axis.
    int64_t width = centre ? Extent(centre->maximum.width) : 0;
    int64_t height = centre ? Extent(centre->maximum.height) : 0;
    int64_t middleCount = centre ? 1 : 0;
    for (int slot : {kLxBorderEast, kLxBorderWest}) {
        if (!children[slot]) continue;
        ++middleCount;
        width += Extent(children[slot]->preferred.width);
    }
    int64_t rows = middleCount > 0 ? 1 : 0;
    for (int slot : {kLxBorderNorth, kLxBorderSouth}) {
        if (!children[slot]) continue;
        ++rows;
        height += Extent(children[slot]->preferred.height);
    }
    width += Between(middleCount, gaps.horizontal) + edges.Horizontal();
    height += Between(rows, gaps.vertical) + edges.Vertical();
    return {unboundedWidth ? kLxUnbounded : ClampExtent(width),
            unboundedHeight ? kLxUnbounded : ClampExtent(height)};
}

// Card layout.

std::vector<LxRect> LxCardPlace(const std::vector<LxCellItem>& cards, LxSize size,
                                const LxInsets& insets) {
    const Edges edges(insets);
    // Every card shares one area, the container less its insets, with extents clamped to 0 when
    // the insets are larger than the container.
    const LxRect area = MakeRect(edges.left, edges.top, Extent(size.width) - edges.Horizontal(),
                                 Extent(size.height) - edges.Vertical());
    std::vector<LxRect> bounds;
    bounds.reserve(cards.size());
    for (const LxCellItem& card : cards) {
        bounds.push_back(LxPlaceInCell(card.sizes.preferred, area, card.horizontal, card.vertical));
    }
    return bounds;
}

namespace {

// The member pointer selects either minimum or preferred, so both queries share one loop. Width
// and height maxima are taken independently across the cards, and an empty list gives the insets
// alone.
LxSize LargestPlusInsets(const std::vector<LxCellItem>& cards, LxSize LxLayoutSizes::*which,
                         const LxInsets& insets) {
    int64_t width = 0, height = 0;
    for (const LxCellItem& card : cards) {
        width = std::max(width, Extent((card.sizes.*which).width));
        height = std::max(height, Extent((card.sizes.*which).height));
    }
    const Edges edges(insets);
    return MakeSize(width + edges.Horizontal(), height + edges.Vertical());
}

}  // namespace

LxSize LxCardMinimum(const std::vector<LxCellItem>& cards, const LxInsets& insets) {
    return LargestPlusInsets(cards, &LxLayoutSizes::minimum, insets);
}

LxSize LxCardPreferred(const std::vector<LxCellItem>& cards, const LxInsets& insets) {
    return LargestPlusInsets(cards, &LxLayoutSizes::preferred, insets);
}

// Flow layout.

std::vector<LxRect> LxFlowPlace(const std::vector<LxSize>& preferred, int32_t alignment,
                                LxSize size, const LxInsets& insets, LxLayoutGaps gaps) {
    const Edges edges(insets);
    // Can be negative when the insets exceed the width; each row still takes its first item, so
    // every row holds at least one.
    const int64_t available = Extent(size.width) - edges.Horizontal();
    const int64_t hgap = gaps.horizontal, vgap = gaps.vertical;
    std::vector<LxRect> bounds(preferred.size());
    int64_t rowTop = edges.top;
    size_t first = 0;
    while (first < preferred.size()) {
        // The row's items: the first always, then each that fits in what remains.
        int64_t remaining = available - Extent(preferred[first].width) - hgap;
        int64_t rowWidth = Extent(preferred[first].width);
        int64_t rowHeight = Extent(preferred[first].height);
        size_t end = first + 1;
        for (; end < preferred.size(); ++end) {
            const int64_t width = Extent(preferred[end].width);
            // `remaining` already has the gap after the previous item subtracted. With available
            // 100, gap 5 and widths 40, 30, 40: 55 remain after 40, 30 fits and leaves 20, 40 does
            // not fit, so the row is 75 wide.
            if (width > remaining) break;
            remaining -= width + hgap;
            rowWidth += hgap + width;
            rowHeight = std::max(rowHeight, Extent(preferred[end].height));
        }
        int64_t x = edges.left;
        // Centre shifts by half the slack and right by all of it; any other value stays left. With
        // available 100 and a row of 75, centre adds 12 (integer division) and right adds 25. An
        // oversize single item has negative slack and starts left of the inset.
        if (alignment == kLxFlowCentre) {
            x += (available - rowWidth) / 2;
        } else if (alignment == kLxFlowRight) {
            x += available - rowWidth;
        }
        for (size_t i = first; i < end; ++i) {
            const int64_t width = Extent(preferred[i].width);
            const int64_t height = Extent(preferred[i].height);
            // Each item is centred vertically in its row: in a row 30 high, an item 10 high sits
            // 10 below the row top.
            bounds[i] = MakeRect(x, rowTop + (rowHeight - height) / 2, width, height);
            x += width + hgap;
        }
        // The next row starts below this row's tallest item plus the vertical gap.
        rowTop += rowHeight + vgap;
        first = end;
    }
    return bounds;
}

LxSize LxFlowPreferred(const std::vector<LxSize>& preferred, const LxInsets& insets,
                       LxLayoutGaps gaps) {
    int64_t width = 0, height = 0;
    // The preferred size lays every item in one row: the sum of widths with gaps between them, and
    // the tallest height.
    for (const LxSize& item : preferred) {
        width += Extent(item.width);
        height = std::max(height, Extent(item.height));
    }
    width += Between(static_cast<int64_t>(preferred.size()), gaps.horizontal);
    const Edges edges(insets);
    return MakeSize(width + edges.Horizontal(), height + edges.Vertical());
}

LxSize LxFlowMinimum(const LxInsets& insets) {
    const Edges edges(insets);
    // No child contributes, since wrapping can always move items to further rows; the minimum is
    // the insets alone.
    return MakeSize(edges.Horizontal(), edges.Vertical());
}

// Grid layout.

LxGridShape LxGridShapeFor(int64_t count, int32_t rows, int32_t columns) {
    // Rows take precedence when positive: 7 cells in 3 rows give 3 columns (rounded up). With only
    // columns set, 7 cells in 3 columns give 3 rows; with neither set, there is one column of
    // `count` rows.
    if (rows > 0) return {rows, (count + rows - 1) / rows};
    if (columns > 0) return {(count + columns - 1) / columns, columns};
    return {count, 1};
}

namespace {

// One dimension of a grid: the extent of each occupied line (row or column), and where each
// line starts. Lines past the last occupied one are empty: they count for the gaps only, so a
// grid set to a billion rows allocates nothing for them.
struct GridAxis {
    // Holds one entry per occupied line, the same count as `start`.
    std::vector<int64_t> extent;
    std::vector<int64_t> start;
};

// The total counts gaps between all `lines`, empty ones included. Extra space goes to the stretch
// line if it is in range, or else positions the whole axis. Example: extents {40, 60}, 2 lines,
// gap 10, available 200 give extra 90; stretch 1 makes {40, 150}; alignment 2 offsets both starts
// by 45.
GridAxis LayOutAxis(std::vector<int64_t> extent, int64_t lines, int64_t gap, int64_t origin,
                    int64_t available, int32_t alignment, int32_t stretch) {
    int64_t total = Between(lines, gap);
    for (int64_t e : extent) total += e;
    const int64_t extra = available - total;
    int64_t offset = 0;
    // A stretch line in range but past the occupied ones receives the extra with no effect, and no
    // alignment offset is applied either.
    if (stretch >= 0 && stretch < lines) {
        if (static_cast<size_t>(stretch) < extent.size()) {
            // Negative extra can shrink the stretch line to 0 but not below.
            extent[stretch] = std::max<int64_t>(0, extent[stretch] + extra);
        }
    } else if (alignment == 2) {
        offset = extra / 2;
    } else if (alignment == 3) {
        offset = extra;
    }
    GridAxis axis;
    axis.start.reserve(extent.size());
    int64_t at = origin + offset;
    for (int64_t e : extent) {
        axis.start.push_back(at);
        // Each line starts after the previous line's extent and one gap; the extents are moved
        // into the result only after all starts are computed.
        at += e + gap;
    }
    axis.extent = std::move(extent);
    return axis;
}

// The largest preferred width of each occupied column and height of each occupied row.
void LineExtents(const std::vector<LxCellItem>& cells, int64_t columns,
                 std::vector<int64_t>* widths, std::vector<int64_t>* heights) {
    const int64_t count = static_cast<int64_t>(cells.size());
    // Occupied columns are at most the cell count, and rows are rounded up: 5 cells in 3 columns
    // give 3 widths and 2 heights, and cell 4 falls in column 1, row 1. Shapes from LxGridShapeFor
    // have columns > 0 whenever there are cells.
    widths->assign(static_cast<size_t>(std::min(columns, count)), 0);
    heights->assign(static_cast<size_t>(columns > 0 ? (count + columns - 1) / columns : 0), 0);
    for (int64_t i = 0; i < count; ++i) {
        const LxSize& preferred = cells[i].sizes.preferred;
        int64_t& width = (*widths)[i % columns];
        int64_t& height = (*heights)[i / columns];
        width = std::max(width, Extent(preferred.width));
        height = std::max(height, Extent(preferred.height));
    }
}

// Cuts a cell's child at the container's edges: a child left of 0 is moved to 0 and widened by
// as much, one past the far edge is cut there.
void ClipToContainer(int64_t* at, int64_t* extent, int64_t containerExtent) {
    if (*at < 0) {
        *extent -= *at;
        *at = 0;
    }
    // With a container of 200, a child at 180 that is 50 wide is cut to 20; a child at 250 gets 0.
    if (*at + *extent > containerExtent) *extent = std::max<int64_t>(0, containerExtent - *at);
}

}  // namespace

std::vector<LxRect> LxGridPlace(const std::vector<LxCellItem>& cells, const LxGridSettings& grid,
                                LxSize size, const LxInsets& insets) {
    // The occupied line extents come first, then each axis is laid out within the inset area, then
    // each cell is aligned inside its own column and row.
    const LxGridShape shape =
        LxGridShapeFor(static_cast<int64_t>(cells.size()), grid.rows, grid.columns);
    std::vector<int64_t> widths, heights;
    LineExtents(cells, shape.columns, &widths, &heights);
    const Edges edges(insets);
    const int64_t w = Extent(size.width), ht = Extent(size.height);
    const GridAxis columns =
        LayOutAxis(std::move(widths), shape.columns, grid.gaps.horizontal, edges.left,
                   w - edges.Horizontal(), grid.horizontal, grid.stretchColumn);
    const GridAxis rows = LayOutAxis(std::move(heights), shape.rows, grid.gaps.vertical, edges.top,
                                     ht - edges.Vertical(), grid.vertical, grid.stretchRow);
    std::vector<LxRect> bounds;
    bounds.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells fill the grid row by row in the order given.
        const size_t column = i % static_cast<size_t>(shape.columns);
        const size_t row = i / static_cast<size_t>(shape.columns);
        int64_t x = 0, y = 0, width = 0, height = 0;
        // The cell's alignment works within its column width and row height; fill takes the whole
        // line.
        Align(columns.extent[column], Extent(cells[i].sizes.preferred.width), cells[i].horizontal,
              &x, &width);
        Align(rows.extent[row], Extent(cells[i].sizes.preferred.height), cells[i].vertical, &y,
              &height);
        x += columns.start[column];
        y += rows.start[row];
        // Clipping is against the full container size, not the inset area, so a child may extend
        // over the insets.
        ClipToContainer(&x, &width, w);
        ClipToContainer(&y, &height, ht);
        bounds.push_back(MakeRect(x, y, width, height));
    }
    return bounds;
}

LxSize LxGridPreferred(const std::vector<LxCellItem>& cells, const LxGridSettings& grid,
                       const LxInsets& insets) {
    const LxGridShape shape =
        LxGridShapeFor(static_cast<int64_t>(cells.size()), grid.rows, grid.columns);
    std::vector<int64_t> widths, heights;
    LineExtents(cells, shape.columns, &widths, &heights);
    // Gaps count between all the shape's lines, not just the occupied ones: 5 cells set to 10 rows
    // give 9 vertical gaps.
    int64_t width = Between(shape.columns, grid.gaps.horizontal);
    int64_t height = Between(shape.rows, grid.gaps.vertical);
    for (int64_t e : widths) width += e;
    for (int64_t e : heights) height += e;
    const Edges edges(insets);
    return MakeSize(width + edges.Horizontal(), height + edges.Vertical());
}

// Dialog-button layout.

namespace {

// The common button size and how many buttons there are.
LxSize ButtonSize(const LxDialogButtons& buttons, int64_t* count) {
    // The widest width and the tallest height are taken independently over the present buttons;
    // with none present the result is 0x0 and the count is 0.
    int64_t width = 0, height = 0;
    *count = 0;
    for (const auto& button : buttons) {
        if (!button) continue;
        ++*count;
        width = std::max(width, Extent(button->width));
        height = std::max(height, Extent(button->height));
    }
    return MakeSize(width, height);
}

}  // namespace

std::array<LxRect, kLxDialogButtonSlots> LxDialogButtonPlace(const LxDialogButtons& preferred,
                                                             LxSize size, const LxInsets& insets,
                                                             int32_t gap) {
    int64_t count = 0;
    const LxSize button = ButtonSize(preferred, &count);
    const Edges edges(insets);
    // Slots are visited from 2 down, so the highest present slot sits rightmost and absent slots
    // leave no hole. With width 300, right inset 10, buttons 80 wide and gap 5, slots 2 and 0 land
    // at 210 and 125.
    int64_t x = Extent(size.width) - edges.right - button.width;
    std::array<LxRect, kLxDialogButtonSlots> bounds{};
    for (int slot = kLxDialogButtonSlots - 1; slot >= 0; --slot) {
        if (!preferred[slot]) continue;
        bounds[slot] = MakeRect(x, edges.top, button.width, button.height);
        x -= int64_t{button.width} + gap;
    }
    return bounds;
}

LxSize LxDialogButtonPreferred(const LxDialogButtons& preferred, const LxInsets& insets,
                               int32_t gap) {
    int64_t count = 0;
    const LxSize button = ButtonSize(preferred, &count);
    const Edges edges(insets);
    // Two buttons 80 wide with a gap of 5 give (85 * 2) - 5 = 165; the height is one button plus
    // the vertical insets.
    const int64_t width = count > 0 ? (int64_t{button.width} + gap) * count - gap : 0;
    return MakeSize(width + edges.Horizontal(), int64_t{button.height} + edges.Vertical());
}
