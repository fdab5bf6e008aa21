/** @file CLxCardLayout.cpp
 ** The card layout over a container's children. **/
#include "CLxCardLayout.h"

#include "CLxContainer.h"

CLxCardLayout::CLxCardLayout(const LxInsets* insets) {
    if (insets != nullptr) m_insets = *insets;
}

void CLxCardLayout::AddComponent(CLxComponent* component, const int32_t* constraint) {
    if (component == nullptr) return;
    // The size before and after LxHoldCell is how a new card is told from one already held. A held
    // card leaves the count unchanged, and its visibility is not touched.
    const size_t before = m_cards.size();
    LxHoldCell(m_cards, component, constraint);
    if (m_cards.size() == before) return;  // already held: moved last, visibility kept
    // m_shown is set only here and in ShowCard. So after every card is removed, the next card
    // added becomes the shown one.
    if (m_cards.size() == 1) {
        m_shown = component;
        component->Show(true);
    } else {
        component->Show(false);
    }
}

void CLxCardLayout::RemoveComponent(CLxComponent* component) {
    if (!LxForget(m_cards, component)) return;
    // The pointer is cleared so ShownCard never returns a component the layout no longer holds. No
    // other card is shown in its place.
    if (component == m_shown) m_shown = nullptr;
}

bool CLxCardLayout::ShowCard(CLxComponent* card) {
    bool held = false;
    // Membership is checked before any visibility changes, so a component the layout does not hold
    // leaves every card as it was.
    for (const LxHeldComponent& entry : m_cards) held = held || entry.component == card;
    if (!held) return false;
    for (const LxHeldComponent& entry : m_cards) {
        if (entry.component != card) entry.component->Show(false);
    }
    card->Show(true);
    m_shown = card;
    return true;
}

CLxComponent* CLxCardLayout::CardAt(int32_t index) const {
    // CardCount is the vector size as int32_t. Negative indexes and indexes at or past it give
    // null.
    if (index < 0 || index >= CardCount()) return nullptr;
    return m_cards[index].component;
}

void CLxCardLayout::LayoutContainer(CLxContainer& container) {
    const auto bounds =
        LxCardPlace(LxCellsOf(m_cards), container.Size(), LxLayoutInsets(container, m_insets));
    // Every card, hidden ones included, is given bounds, so a card that ShowCard reveals already
    // has its place.
    for (size_t i = 0; i < m_cards.size(); ++i) m_cards[i].component->SetBounds(bounds[i]);
}

LxSize CLxCardLayout::MinimumSize(CLxContainer& container) {
    return LxCardMinimum(LxCellsOf(m_cards), LxLayoutInsets(container, m_insets));
}

LxSize CLxCardLayout::PreferredSize(CLxContainer& container) {
    return LxCardPreferred(LxCellsOf(m_cards), LxLayoutInsets(container, m_insets));
}

LxSize CLxCardLayout::MaximumSize(CLxContainer&) { return {kLxUnbounded, kLxUnbounded}; }
