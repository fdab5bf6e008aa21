/** @file CLxGridLayout.cpp
 ** The grid layout over a container's children. **/
#include "CLxGridLayout.h"

#include "CLxContainer.h"

CLxGridLayout::CLxGridLayout(int32_t columns, const int32_t* horizontalGap,
                             const int32_t* verticalGap, const LxInsets* insets)
    : m_spacing(LxLayoutSpacing::From(horizontalGap, verticalGap, insets)) {
    // Only the column count is set here; every other grid setting keeps the default of
    // LxGridSettings until a setter changes it.
    m_grid.columns = columns;
}

void CLxGridLayout::AddComponent(CLxComponent* component, const int32_t* constraint) {
    // The constraint, null included, is handed on to LxHoldCell and kept with the cell.
    LxHoldCell(m_cells, component, constraint);
}

void CLxGridLayout::RemoveComponent(CLxComponent* component) { LxForget(m_cells, component); }

void CLxGridLayout::SetGridAlignment(int32_t horizontal, int32_t vertical) {
    // Stored without checks; the new values take effect at the next layout.
    m_grid.horizontal = horizontal;
    m_grid.vertical = vertical;
}

void CLxGridLayout::SetStretch(int32_t row, int32_t column) {
    m_grid.stretchRow = row;
    m_grid.stretchColumn = column;
}

// Only a copy receives the pixel gaps for this container, so m_grid never holds pixels and the
// gaps follow the container's current spacing units.
LxGridSettings CLxGridLayout::Settings(const CLxContainer& container) const {
    LxGridSettings grid = m_grid;
    grid.gaps = LxLayoutGapPixels(container, m_spacing);
    return grid;
}

void CLxGridLayout::LayoutContainer(CLxContainer& container) {
    const auto bounds = LxGridPlace(LxCellsOf(m_cells), Settings(container), container.Size(),
                                    LxLayoutInsets(container, m_spacing.insets));
    // Cells receive bounds in the order they were added, matching the order LxCellsOf gives to
    // LxGridPlace.
    for (size_t i = 0; i < m_cells.size(); ++i) m_cells[i].component->SetBounds(bounds[i]);
}

// Reporting the preferred size as the minimum makes a container ask for at least the whole grid.
LxSize CLxGridLayout::MinimumSize(CLxContainer& container) { return PreferredSize(container); }

LxSize CLxGridLayout::PreferredSize(CLxContainer& container) {
    return LxGridPreferred(LxCellsOf(m_cells), Settings(container),
                           LxLayoutInsets(container, m_spacing.insets));
}

LxSize CLxGridLayout::MaximumSize(CLxContainer&) { return {kLxUnbounded, kLxUnbounded}; }
