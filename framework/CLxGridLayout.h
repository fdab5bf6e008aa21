/** @file CLxGridLayout.h
 ** The grid layout: cells filled row by row, each column as wide as its widest child and each
 ** row as high as its highest, with one row and column that may take the spare space. **/
#pragma once

#include <cstdint>
#include <vector>

#include "ILxLayout.h"
#include "LxLayoutSupport.h"

// The constraint is two integers, the cell's horizontal and vertical cell alignment
// (LxCellAlignment; null: fill both).
class CLxGridLayout : public ILxLayout {
public:
    // `columns` columns (rows follow from the count); gaps and insets in spacing units, null
    // keeping the default (gaps 2, no insets). The grid starts at the top left, no row or
    // column stretches.
    explicit CLxGridLayout(int32_t columns, const int32_t* horizontalGap = nullptr,
                           const int32_t* verticalGap = nullptr, const LxInsets* insets = nullptr);

    void AddComponent(CLxComponent* component, const int32_t* constraint) override;
    void RemoveComponent(CLxComponent* component) override;
    void LayoutContainer(CLxContainer& container) override;
    // The preferred size.
    LxSize MinimumSize(CLxContainer& container) override;
    LxSize PreferredSize(CLxContainer& container) override;
    // Unbounded both ways.
    LxSize MaximumSize(CLxContainer& container) override;

    // Rows, when above 0, decide the shape and the columns follow from the count.
    void SetRows(int32_t rows) { m_grid.rows = rows; }
    void SetColumns(int32_t columns) { m_grid.columns = columns; }
    // Where the grid sits in spare space: 1 start, 2 centre, 3 end.
    void SetGridAlignment(int32_t horizontal, int32_t vertical);
    // The row and the column that take the spare space (-1: none).
    void SetStretch(int32_t row, int32_t column);
    int32_t CellCount() const { return static_cast<int32_t>(m_cells.size()); }

private:
    LxGridSettings Settings(const CLxContainer& container) const;

    LxLayoutSpacing m_spacing;
    LxGridSettings m_grid;  // its gaps are filled in from the spacing when used
    std::vector<LxHeldComponent> m_cells;
};
