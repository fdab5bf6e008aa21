/** @file CLxDialogButtonLayout.cpp
 ** The dialog-button layout over a container's children. **/
#include "CLxDialogButtonLayout.h"

#include "CLxContainer.h"

// The gap fills only the horizontal gap of the spacing; no vertical gap is passed because the
// buttons sit in a single row.
CLxDialogButtonLayout::CLxDialogButtonLayout(const LxInsets* insets, const int32_t* gap)
    : m_spacing(LxLayoutSpacing::From(gap, nullptr, insets)) {}

void CLxDialogButtonLayout::AddComponent(CLxComponent* component, const int32_t* constraint) {
    // A null component, or a constraint outside 0 to kLxDialogButtonSlots - 1, returns before any
    // slot changes, so the component is never placed.
    if (component == nullptr || constraint == nullptr || *constraint < 0 ||
        *constraint >= kLxDialogButtonSlots)
        return;
    RemoveComponent(component);  // a button moved to another slot leaves its old one
    // Because the remove above runs first, a button holds at most one slot: adding it to slot 2
    // and then to slot 0 leaves slot 2 empty.
    m_slots[*constraint] = component;
}

void CLxDialogButtonLayout::RemoveComponent(CLxComponent* component) {
    if (component == nullptr) return;
    for (CLxComponent*& slot : m_slots) {
        if (slot == component) slot = nullptr;
    }
}

CLxComponent* CLxDialogButtonLayout::SlotComponent(int32_t slot) const {
    return slot >= 0 && slot < kLxDialogButtonSlots ? m_slots[slot] : nullptr;
}

// Only filled slots report a size, and they are asked again on every call; empty slots keep the
// default entry of LxDialogButtons.
LxDialogButtons CLxDialogButtonLayout::Buttons() const {
    LxDialogButtons buttons;
    for (int slot = 0; slot < kLxDialogButtonSlots; ++slot) {
        if (m_slots[slot] != nullptr) buttons[slot] = m_slots[slot]->PreferredSize();
    }
    return buttons;
}

void CLxDialogButtonLayout::LayoutContainer(CLxContainer& container) {
    // The gap is turned from spacing units into pixels by the container, so the same layout
    // follows the container's own units.
    const auto bounds = LxDialogButtonPlace(Buttons(), container.Size(),
                                            LxLayoutInsets(container, m_spacing.insets),
                                            container.SpacingUnits(m_spacing.horizontalGap));
    for (int slot = 0; slot < kLxDialogButtonSlots; ++slot) {
        // Bounds computed for empty slots are ignored.
        if (m_slots[slot] != nullptr) m_slots[slot]->SetBounds(bounds[slot]);
    }
}

// Reporting the preferred size as the minimum makes a container ask for at least the full row of
// buttons.
LxSize CLxDialogButtonLayout::MinimumSize(CLxContainer& container) {
    return PreferredSize(container);
}

LxSize CLxDialogButtonLayout::PreferredSize(CLxContainer& container) {
    return LxDialogButtonPreferred(Buttons(), LxLayoutInsets(container, m_spacing.insets),
                                   container.SpacingUnits(m_spacing.horizontalGap));
}

LxSize CLxDialogButtonLayout::MaximumSize(CLxContainer& container) {
    // The row may be stretched wider, but it never grows taller than the buttons need.
    return {kLxUnbounded, PreferredSize(container).height};
}
