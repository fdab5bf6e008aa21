/** @file CFolianCharPicker.h
 ** The grid of characters of an insert-character dialog, drawn in the handheld's font. **/
#pragma once

#include <cstdint>

#include "CLxCustomControl.h"
#include "CLxFont.h"
#include "CLxRef.h"
#include "FolianCharTables.h"

// Command sent by the picker when a cell is selected (its index is Selection()).
inline constexpr int32_t kFolianCmdCharSelected = 365;
// Command of the Insert button.
inline constexpr int32_t kFolianCmdCharInsert = 366;

// Cells are the widest glyph of the table plus 4 wide and the font's line height plus 4
// high, separated by one-pixel grid lines; rows = records / columns, rounded up. A click
// selects a cell (and a double click inserts it); the arrow keys move the selection.
class CFolianCharPicker : public CLxCustomControl {
public:
    CFolianCharPicker(const FolianCharTable& table, CLxContainer* parent);

    const FolianCharTable& Table() const { return m_table; }
    int32_t Rows() const;
    LxSize CellSize() const { return m_cell; }
    // -1 when none is selected.
    int32_t Selection() const { return m_selection; }
    // Selects a cell (or none with -1) and sends kFolianCmdCharSelected when it changed.
    void Select(int32_t index);
    // The cell under a point of the picker, -1 outside every cell.
    int32_t CellAt(LxPoint point) const;
    LxRect CellBounds(int32_t index) const;

    LxSize PreferredSize() override;
    LxSize MinimumSize() override;
    void Draw(ILxGraphicsContextImp& context, const LxRect& area) override;

    // Mouse presses and keys of the picker.
    class Handler;

private:
    void SendCommand(int32_t id);

    const FolianCharTable& m_table;
    CLxRef<CLxFont> m_font;
    LxSize m_cell{};
    int32_t m_selection = -1;
};
