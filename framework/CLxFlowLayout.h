/** @file CLxFlowLayout.h
 ** The flow layout: children at their preferred sizes in rows, left to right, a new row when
 ** the next one does not fit. **/
#pragma once

#include <cstdint>
#include <vector>

#include "ILxLayout.h"
#include "LxLayoutSupport.h"

// No constraint. Items are placed in the order added; rows are aligned by LxFlowAlignment.
class CLxFlowLayout : public ILxLayout {
public:
    // Gaps and insets in spacing units; null keeps the default (gaps 2, no insets).
    explicit CLxFlowLayout(int32_t alignment = kLxFlowLeft, const int32_t* horizontalGap = nullptr,
                           const int32_t* verticalGap = nullptr, const LxInsets* insets = nullptr);

    void AddComponent(CLxComponent* component, const int32_t* constraint) override;
    void RemoveComponent(CLxComponent* component) override;
    void LayoutContainer(CLxContainer& container) override;
    // The insets alone.
    LxSize MinimumSize(CLxContainer& container) override;
    // All items on one row.
    LxSize PreferredSize(CLxContainer& container) override;
    // Unbounded both ways.
    LxSize MaximumSize(CLxContainer& container) override;

    int32_t Alignment() const { return m_alignment; }
    void SetAlignment(int32_t alignment) { m_alignment = alignment; }
    int32_t ItemCount() const { return static_cast<int32_t>(m_items.size()); }

private:
    std::vector<LxSize> Preferred() const;

    int32_t m_alignment;
    LxLayoutSpacing m_spacing;
    std::vector<LxHeldComponent> m_items;
};
