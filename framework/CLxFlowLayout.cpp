/** @file CLxFlowLayout.cpp
 ** The flow layout over a container's children. **/
#include "CLxFlowLayout.h"

#include "CLxContainer.h"

// The alignment is stored as given and is not checked against LxFlowAlignment.
CLxFlowLayout::CLxFlowLayout(int32_t alignment, const int32_t* horizontalGap,
                             const int32_t* verticalGap, const LxInsets* insets)
    : m_alignment(alignment),
      m_spacing(LxLayoutSpacing::From(horizontalGap, verticalGap, insets)) {}

void CLxFlowLayout::AddComponent(CLxComponent* component, const int32_t*) {
    // The constraint is ignored, and null is always passed in its place.
    LxHoldCell(m_items, component, nullptr);
}

void CLxFlowLayout::RemoveComponent(CLxComponent* component) { LxForget(m_items, component); }

// Sizes are collected in the order the items were added, and asked afresh on every layout and size
// query, so the i-th bound from LxFlowPlace belongs to m_items[i].
std::vector<LxSize> CLxFlowLayout::Preferred() const {
    std::vector<LxSize> preferred;
    preferred.reserve(m_items.size());
    for (const LxHeldComponent& item : m_items) {
        preferred.push_back(item.component->PreferredSize());
    }
    return preferred;
}

void CLxFlowLayout::LayoutContainer(CLxContainer& container) {
    // Insets and gaps are turned into pixels through the container each time, so a change of its
    // spacing units shows at the next layout.
    const auto bounds = LxFlowPlace(Preferred(), m_alignment, container.Size(),
                                    LxLayoutInsets(container, m_spacing.insets),
                                    LxLayoutGapPixels(container, m_spacing));
    // This relies on LxFlowPlace returning one bound for each preferred size, in the same order.
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i].component->SetBounds(bounds[i]);
}

LxSize CLxFlowLayout::MinimumSize(CLxContainer& container) {
    return LxFlowMinimum(LxLayoutInsets(container, m_spacing.insets));
}

LxSize CLxFlowLayout::PreferredSize(CLxContainer& container) {
    // The preferred size is computed from the children's current preferred sizes, with the gaps
    // between them.
    return LxFlowPreferred(Preferred(), LxLayoutInsets(container, m_spacing.insets),
                           LxLayoutGapPixels(container, m_spacing));
}

LxSize CLxFlowLayout::MaximumSize(CLxContainer&) { return {kLxUnbounded, kLxUnbounded}; }
