/** @file CLxDialogButtonLayout.h
 ** The dialog-button layout: up to three buttons of one size in a row at the right edge. **/
#pragma once

#include <array>
#include <cstdint>

#include "ILxLayout.h"
#include "LxLayoutSupport.h"

// The constraint is the slot, 0, 1 or 2 (rightmost); adding to an occupied slot replaces its
// button, which stays in the container but is no longer placed. A null or unknown constraint
// leaves the component out of the layout.
class CLxDialogButtonLayout : public ILxLayout {
public:
    // Insets and gap in spacing units; null keeps the default (no insets, gap 2).
    explicit CLxDialogButtonLayout(const LxInsets* insets = nullptr, const int32_t* gap = nullptr);

    void AddComponent(CLxComponent* component, const int32_t* constraint) override;
    void RemoveComponent(CLxComponent* component) override;
    void LayoutContainer(CLxContainer& container) override;
    // The preferred size.
    LxSize MinimumSize(CLxContainer& container) override;
    LxSize PreferredSize(CLxContainer& container) override;
    // The preferred size with unbounded width.
    LxSize MaximumSize(CLxContainer& container) override;

    CLxComponent* SlotComponent(int32_t slot) const;

private:
    LxDialogButtons Buttons() const;

    LxLayoutSpacing m_spacing;  // the gap is the horizontal one
    std::array<CLxComponent*, kLxDialogButtonSlots> m_slots{};
};
