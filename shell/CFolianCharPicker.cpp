/** @file CFolianCharPicker.cpp
 ** The character grid of the insert-character dialogs. **/
#include "CFolianCharPicker.h"

#include <algorithm>

#include "CLxMessage.h"
#include "ILxGraphicsContextImp.h"
#include "ILxMessageHandler.h"
#include "LxRichTextDraw.h"

namespace {

// Fixed colours of the grid: the white cell background, the black glyph ink and the grey one-pixel
// lines between cells.
const CLxColor kBackground{255, 255, 255};
const CLxColor kInk{0, 0, 0};
const CLxColor kGridLine{160, 160, 160};

}  // namespace

// Each channel is the integer mean of the selection colour and the background, a paler tint of the
// selection; channels 0 and 255 give (0 + 255) / 2 = 127. The sum is taken as int, so it cannot
// wrap.
CLxColor CFolianCharPicker::SelectedCellColour() {
    auto mid = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b) / 2); };
    return CLxColor{mid(kLxSelectionColour.Red(), kBackground.Red()),
                    mid(kLxSelectionColour.Green(), kBackground.Green()),
                    mid(kLxSelectionColour.Blue(), kBackground.Blue())};
}

class CFolianCharPicker::Handler : public ILxMessageHandler {
public:
    explicit Handler(CFolianCharPicker& picker) : m_picker(picker) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        if (type == kLxMsgMouse && message) {
            auto* mouse = static_cast<CLxMouseMessage*>(message);
            // Only a primary-button press is consumed; releases, moves and other buttons go on
            // down the chain.
            if (mouse->action != kLxMouseDown || mouse->button != kLxButtonPrimary) return false;
            m_picker.TakeFocus();
            const int32_t cell = m_picker.CellAt(mouse->point);
            // A press past the last record still takes the focus and is consumed, but leaves the
            // selection as it is.
            if (cell >= 0) m_picker.Select(cell);
            return true;
        }
        if (type == kLxMsgKey && message) {
            auto* key = static_cast<CLxKeyboardMessage*>(message);
            const int32_t count = static_cast<int32_t>(m_picker.Table().records.size());
            const int32_t columns = m_picker.Table().columns;
            const int32_t current = m_picker.Selection();
            // Moves work on the flat index: with no selection every arrow picks cell 0, Left and
            // Right cross row ends, Up and Down move by a row; with 16 columns Up from 20 gives 4,
            // Up from 3 gives -13.
            int32_t next = current;
            switch (key->key) {
                case kLxKeyLeft:
                    next = current < 0 ? 0 : current - 1;
                    break;
                case kLxKeyRight:
                    next = current < 0 ? 0 : current + 1;
                    break;
                case kLxKeyUp:
                    next = current < 0 ? 0 : current - columns;
                    break;
                case kLxKeyDown:
                    next = current < 0 ? 0 : current + columns;
                    break;
                case kLxKeyHome:
                    next = 0;
                    break;
                case kLxKeyEnd:
                    next = count - 1;
                    break;
                default:
                    return false;
            }
            // A target outside the table is dropped but the key is still consumed; on an empty
            // table Home gives 0 and End gives -1, and both are dropped.
            if (next >= 0 && next < count) m_picker.Select(next);
            return true;
        }
        return false;
    }

private:
    CFolianCharPicker& m_picker;
};

CFolianCharPicker::CFolianCharPicker(const FolianCharTable& table, CLxContainer* parent)
    : CLxCustomControl(0, parent), m_table(table) {
    m_font = CLxFont::Cache::Shared().Get(CLxString(u"OvrelText9"), 18, 0);
    // Cell size is fixed once, here: each record's glyph is measured in a 1x1 offscreen context.
    // Without a context or font both measures stay 0 and cells are 4 by 4.
    int32_t widest = 0;
    int32_t lineHeight = 0;
    if (auto context = ILxGraphicsContextImp::CreateOffscreen({1, 1}); context && m_font) {
        context->SetFont(&m_font->Imp());
        for (const FolianCharRecord& record : m_table.records) {
            widest = std::max(widest, context->MeasureText(&record.character, 1).width);
        }
        lineHeight = context->FontMetrics().LineHeight();
    }
    // Draw puts the text 2 pixels below the cell top and centres it across; a widest glyph of 12
    // and a line height of 20 give 16 by 24 cells.
    m_cell = {widest + 4, lineHeight + 4};
    AddHandler(new Handler(*this), true);
}

int32_t CFolianCharPicker::Rows() const {
    const int32_t count = static_cast<int32_t>(m_table.records.size());
    // Rounds up so a partly filled last row counts: 33 records in 16 columns give (33 + 15) / 16 =
    // 3 rows. Columns must be positive.
    return (count + m_table.columns - 1) / m_table.columns;
}

void CFolianCharPicker::Select(int32_t index) {
    // Only -1 and valid indexes are taken; anything else, or the current index again, returns with
    // no repaint and no command.
    if (index < -1 || index >= static_cast<int32_t>(m_table.records.size())) return;
    if (index == m_selection) return;
    if (m_selection >= 0) Invalidate(CellBounds(m_selection));
    m_selection = index;
    if (m_selection >= 0) Invalidate(CellBounds(m_selection));
    // Sent after m_selection is set, so a receiver reading Selection() sees the new index.
    SendCommand(kFolianCmdCharSelected);
}

int32_t CFolianCharPicker::CellAt(LxPoint point) const {
    // Cells repeat every width + 1 pixels after the outer line at 0, so a point on the line right
    // of or below a cell maps to that cell; with 16-pixel cells x = 1 to 17 is column 0.
    if (point.x < 1 || point.y < 1 || m_cell.width <= 0 || m_cell.height <= 0) return -1;
    const int32_t column = (point.x - 1) / (m_cell.width + 1);
    const int32_t row = (point.y - 1) / (m_cell.height + 1);
    if (column >= m_table.columns || row >= Rows()) return -1;
    const int32_t index = row * m_table.columns + column;
    // The last row may be partly filled, so a place past the final record gives -1.
    return index < static_cast<int32_t>(m_table.records.size()) ? index : -1;
}

LxRect CFolianCharPicker::CellBounds(int32_t index) const {
    // Inverse of CellAt, with no range check; with 16 columns and 16 by 24 cells, index 17 is
    // column 1, row 1, at x = 18, y = 26.
    const int32_t column = index % m_table.columns;
    const int32_t row = index / m_table.columns;
    return {1 + column * (m_cell.width + 1), 1 + row * (m_cell.height + 1), m_cell.width,
            m_cell.height};
}

LxSize CFolianCharPicker::PreferredSize() {
    // Each cell plus its line, and one closing line: 16 columns of 16-pixel cells give 16 * 17 + 1
    // = 273.
    return {m_table.columns * (m_cell.width + 1) + 1, Rows() * (m_cell.height + 1) + 1};
}

LxSize CFolianCharPicker::MinimumSize() { return PreferredSize(); }

void CFolianCharPicker::Draw(ILxGraphicsContextImp& context, const LxRect& area) {
    const LxSize size = Size();
    context.SetPenColour(kBackground);
    context.FillRect(area);
    // Grid lines stop at the smaller of the grid and the control, less one for the last pixel.
    const LxSize grid = PreferredSize();
    context.SetPenColour(kGridLine);
    for (int32_t column = 0; column <= m_table.columns; ++column) {
        const int32_t x = column * (m_cell.width + 1);
        context.DrawLine({x, 0}, {x, std::min(grid.height, size.height) - 1});
    }
    for (int32_t row = 0; row <= Rows(); ++row) {
        const int32_t y = row * (m_cell.height + 1);
        context.DrawLine({0, y}, {std::min(grid.width, size.width) - 1, y});
    }
    if (m_font) context.SetFont(&m_font->Imp());
    const int32_t ascent = context.FontMetrics().ascent;
    // Every record is drawn whatever `area` is; only the background fill is limited to it.
    for (int32_t i = 0; i < static_cast<int32_t>(m_table.records.size()); ++i) {
        const LxRect cell = CellBounds(i);
        if (i == m_selection) {
            context.SetPenColour(SelectedCellColour());
            context.FillRect(cell);
        }
        const char16_t character = m_table.records[static_cast<size_t>(i)].character;
        const int32_t width = context.MeasureText(&character, 1).width;
        context.SetPenColour(kInk);
        // The glyph is centred across the cell, baseline 2 pixels below the cell top plus the
        // ascent, matching the padding set in the constructor.
        context.DrawText({cell.x + (cell.width - width) / 2, cell.y + 2 + ascent}, &character, 1);
    }
}
