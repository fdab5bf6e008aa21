/** @file LxLayoutSupport.h
 ** What every layout manager asks of its container and children: insets and gaps converted
 ** from spacing units to pixels, the children's sizes, and its list of held components. **/
#pragma once

#include <cstdint>
#include <vector>

#include "LxLayoutGeometry.h"

class CLxComponent;
class CLxContainer;

// Gaps and insets of a layout, in spacing units (gaps 2 and 2 and no insets unless given).
struct LxLayoutSpacing {
    int32_t horizontalGap = 2;
    int32_t verticalGap = 2;
    LxInsets insets;  // top, left, bottom, right

    // The defaults with each given value in place of its default (null keeps it).
    static LxLayoutSpacing From(const int32_t* horizontalGap, const int32_t* verticalGap,
                                const LxInsets* insets);
};

// The container's own insets plus the layout's, converted through the container.
LxInsets LxLayoutInsets(const CLxContainer& container, const LxInsets& units);
LxLayoutGaps LxLayoutGapPixels(const CLxContainer& container, const LxLayoutSpacing& spacing);

// The three sizes of a child.
LxLayoutSizes LxSizesOf(CLxComponent& component);

// A held component with the constraint it came with (two cell alignments for cards and grids).
struct LxHeldComponent {
    CLxComponent* component = nullptr;
    int32_t horizontal = kLxCellFill;
    int32_t vertical = kLxCellFill;
};

// Takes `component` out of `held`; false when it was not there.
bool LxForget(std::vector<LxHeldComponent>& held, const CLxComponent* component);
// Appends `component` with the cell alignments pointed to by `constraint` (null: fill, fill),
// taking it out first when it was already held, so that it is held once, last.
void LxHoldCell(std::vector<LxHeldComponent>& held, CLxComponent* component,
                const int32_t* constraint);
// The cells of the held components for the arithmetic.
std::vector<LxCellItem> LxCellsOf(const std::vector<LxHeldComponent>& held);
