/** @file LxLayoutSupport.cpp
 ** Spacing units, children's sizes and held-component lists shared by the layout managers. **/
#include "LxLayoutSupport.h"

#include <algorithm>

#include "CLxContainer.h"

LxLayoutSpacing LxLayoutSpacing::From(const int32_t* horizontalGap, const int32_t* verticalGap,
                                      const LxInsets* insets) {
    LxLayoutSpacing spacing;
    // Each non-null pointer replaces its default by value; the pointers are not kept.
    if (horizontalGap != nullptr) spacing.horizontalGap = *horizontalGap;
    if (verticalGap != nullptr) spacing.verticalGap = *verticalGap;
    if (insets != nullptr) spacing.insets = *insets;
    return spacing;
}

LxInsets LxLayoutInsets(const CLxContainer& container, const LxInsets& units) {
    // Each side is converted from spacing units by the container, then added to the container's
    // own insets with saturation.
    const LxInsets pixels{container.SpacingUnits(units.top), container.SpacingUnits(units.left),
                          container.SpacingUnits(units.bottom),
                          container.SpacingUnits(units.right)};
    return LxAddInsets(container.Insets(), pixels);
}

LxLayoutGaps LxLayoutGapPixels(const CLxContainer& container, const LxLayoutSpacing& spacing) {
    return {container.SpacingUnits(spacing.horizontalGap),
            container.SpacingUnits(spacing.verticalGap)};
}

LxLayoutSizes LxSizesOf(CLxComponent& component) {
    return {component.MinimumSize(), component.PreferredSize(), component.MaximumSize()};
}

bool LxForget(std::vector<LxHeldComponent>& held, const CLxComponent* component) {
    // Matches by pointer identity and removes only the first match.
    auto it = std::find_if(held.begin(), held.end(), [component](const LxHeldComponent& entry) {
        return entry.component == component;
    });
    if (it == held.end()) return false;
    held.erase(it);
    return true;
}

void LxHoldCell(std::vector<LxHeldComponent>& held, CLxComponent* component,
                const int32_t* constraint) {
    if (component == nullptr) return;
    // Forgetting first keeps a single entry. The list's order becomes the cell order in LxCellsOf,
    // so a component held again moves to the last grid cell.
    LxForget(held, component);
    LxHeldComponent entry{component};
    if (constraint != nullptr) {
        // The constraint is read as two values: horizontal, then vertical.
        entry.horizontal = constraint[0];
        entry.vertical = constraint[1];
    }
    held.push_back(entry);
}

std::vector<LxCellItem> LxCellsOf(const std::vector<LxHeldComponent>& held) {
    std::vector<LxCellItem> cells;
    cells.reserve(held.size());
    for (const LxHeldComponent& entry : held) {
        // Sizes are queried from each component on every call, in held order.
        cells.push_back({LxSizesOf(*entry.component), entry.horizontal, entry.vertical});
    }
    return cells;
}
