/** @file CLxBorderLayout.h
 ** The border layout: north and south rows across the top and bottom, west and east columns
 ** between them, and the centre taking what is left. **/
#pragma once

#include <array>
#include <cstdint>

#include "ILxLayout.h"
#include "LxLayoutSupport.h"

// One component per slot; the constraint is the slot (LxBorderSlot). Adding to an occupied
// slot replaces its component, which stays in the container but is no longer placed. A null
// or unknown constraint leaves the component out of the layout.
class CLxBorderLayout : public ILxLayout {
public:
    // Gaps and insets in spacing units; null keeps the default (gaps 2, no insets).
    explicit CLxBorderLayout(const int32_t* horizontalGap = nullptr,
                             const int32_t* verticalGap = nullptr,
                             const LxInsets* insets = nullptr);

    void AddComponent(CLxComponent* component, const int32_t* constraint) override;
    void RemoveComponent(CLxComponent* component) override;
    void LayoutContainer(CLxContainer& container) override;
    LxSize MinimumSize(CLxContainer& container) override;
    LxSize PreferredSize(CLxContainer& container) override;
    LxSize MaximumSize(CLxContainer& container) override;

    // The component in a slot, null when it is empty or the slot unknown.
    CLxComponent* SlotComponent(int32_t slot) const;

private:
    LxBorderChildren Children() const;

    LxLayoutSpacing m_spacing;
    std::array<CLxComponent*, kLxBorderSlotCount> m_slots{};
};
