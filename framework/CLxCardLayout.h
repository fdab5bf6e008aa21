/** @file CLxCardLayout.h
 ** The card layout: every card fills the container, and one at a time is shown. **/
#pragma once

#include <cstdint>
#include <vector>

#include "ILxLayout.h"
#include "LxLayoutSupport.h"

// The constraint is two integers, the card's horizontal and vertical cell alignment
// (LxCellAlignment; null: fill both). The first card added to a layout holding none is shown,
// every later one is hidden as it is added; a card added again moves last with its new
// alignments and keeps its visibility. Removing the shown card shows no other.
class CLxCardLayout : public ILxLayout {
public:
    // Insets in spacing units; null keeps none.
    explicit CLxCardLayout(const LxInsets* insets = nullptr);

    void AddComponent(CLxComponent* component, const int32_t* constraint) override;
    void RemoveComponent(CLxComponent* component) override;
    void LayoutContainer(CLxContainer& container) override;
    LxSize MinimumSize(CLxContainer& container) override;
    LxSize PreferredSize(CLxContainer& container) override;
    // Unbounded both ways.
    LxSize MaximumSize(CLxContainer& container) override;

    // Shows `card` and hides every other card; false, changing nothing, for a component the
    // layout does not hold.
    bool ShowCard(CLxComponent* card);
    CLxComponent* ShownCard() const { return m_shown; }
    int32_t CardCount() const { return static_cast<int32_t>(m_cards.size()); }
    // In the order added; null past the end.
    CLxComponent* CardAt(int32_t index) const;

private:
    LxInsets m_insets;
    std::vector<LxHeldComponent> m_cards;
    CLxComponent* m_shown = nullptr;
};
