/** @file CLxBorderLayout.cpp
 ** The border layout over a container's children. **/
#include "CLxBorderLayout.h"

#include "CLxContainer.h"

// Each null pointer keeps that part of the spacing at the default LxLayoutSpacing::From gives. The
// values stay in spacing units and are turned into pixels for each container only when a layout or
// size query runs.
CLxBorderLayout::CLxBorderLayout(const int32_t* horizontalGap, const int32_t* verticalGap,
                                 const LxInsets* insets)
    : m_spacing(LxLayoutSpacing::From(horizontalGap, verticalGap, insets)) {}

void CLxBorderLayout::AddComponent(CLxComponent* component, const int32_t* constraint) {
    // A null component or constraint, or a constraint outside 0 to kLxBorderSlotCount - 1, returns
    // before anything changes. For example, -1 or kLxBorderSlotCount is ignored, so that component
    // is never placed.
    if (component == nullptr || constraint == nullptr || *constraint < 0 ||
        *constraint >= kLxBorderSlotCount)
        return;
    RemoveComponent(component);  // a component moved to another slot leaves its old one
    m_slots[*constraint] = component;
}

void CLxBorderLayout::RemoveComponent(CLxComponent* component) {
    if (component == nullptr) return;
    // Every slot is scanned. Because AddComponent clears a component's old slot first, a component
    // sits in at most one slot, so at most one entry is cleared here.
    for (CLxComponent*& slot : m_slots) {
        if (slot == component) slot = nullptr;
    }
}

CLxComponent* CLxBorderLayout::SlotComponent(int32_t slot) const {
    // An unknown slot number gives null instead of indexing past the array.
    return slot >= 0 && slot < kLxBorderSlotCount ? m_slots[slot] : nullptr;
}

LxBorderChildren CLxBorderLayout::Children() const {
    // The children are indexed by slot. Empty slots keep the default-constructed entry.
    LxBorderChildren children;
    for (int slot = 0; slot < kLxBorderSlotCount; ++slot) {
        if (m_slots[slot] != nullptr) children[slot] = LxSizesOf(*m_slots[slot]);
    }
    return children;
}

void CLxBorderLayout::LayoutContainer(CLxContainer& container) {
    // All slot rectangles come from one placement call, using the children's sizes, the
    // container's size and the gaps and insets in pixels. Only occupied slots are then given
    // bounds.
    const auto bounds =
        LxBorderPlace(Children(), container.Size(), LxLayoutInsets(container, m_spacing.insets),
                      LxLayoutGapPixels(container, m_spacing));
    for (int slot = 0; slot < kLxBorderSlotCount; ++slot) {
        if (m_slots[slot] != nullptr) m_slots[slot]->SetBounds(bounds[slot]);
    }
}

LxSize CLxBorderLayout::MinimumSize(CLxContainer& container) {
    // The size queries build the same Children snapshot and pixel conversions as LayoutContainer,
    // so the sizes they report agree with what it places.
    return LxBorderMinimum(Children(), LxLayoutInsets(container, m_spacing.insets),
                           LxLayoutGapPixels(container, m_spacing));
}

LxSize CLxBorderLayout::PreferredSize(CLxContainer& container) {
    return LxBorderPreferred(Children(), LxLayoutInsets(container, m_spacing.insets),
                             LxLayoutGapPixels(container, m_spacing));
}

LxSize CLxBorderLayout::MaximumSize(CLxContainer& container) {
    return LxBorderMaximum(Children(), LxLayoutInsets(container, m_spacing.insets),
                           LxLayoutGapPixels(container, m_spacing));
}
