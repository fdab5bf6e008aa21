/** @file CFolianObjectListView.cpp
 ** Drawing, scrolling and choosing the rows of the inspector's object list. **/
#include "CFolianObjectListView.h"

#include <algorithm>

#include "CLxMessage.h"
#include "CLxMessageHandlerChain.h"
#include "ILxGraphicsContextImp.h"
#include "LxMessageTypes.h"

namespace {
// Left margin of each row's text, in pixels.
constexpr int32_t kTextInset = 4;
const CLxColor kSelectedFill(0xC8, 0xDC, 0xF8);
}  // namespace

// Passes primary mouse and key messages to the list. A null message is refused, and the result is
// whatever the list reports as handled.
class CFolianObjectListView::Handler : public ILxMessageHandler {
public:
    explicit Handler(CFolianObjectListView& list) : m_list(list) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        if (!message) return false;
        if (type == kLxMsgMouse) {
            auto* mouse = static_cast<CLxMouseMessage*>(message);
            return m_list.HandleMouse(mouse->action, mouse->button, mouse->point);
        }
        if (type == kLxMsgKey)
            return m_list.HandleKey(static_cast<CLxKeyboardMessage*>(message)->key);
        return false;
    }

private:
    CFolianObjectListView& m_list;
};

CFolianObjectListView::CFolianObjectListView(int32_t id, CLxContainer* parent, Source source)
    : CLxCustomControl(id, parent), m_source(std::move(source)) {
    SetAcceptsFocus(true);
    AddHandler(new Handler(*this), true);
}

CFolianObjectListView::~CFolianObjectListView() = default;

// Without a rowCount callback the list is empty; a negative count is treated as 0.
int32_t CFolianObjectListView::Count() const {
    return m_source.rowCount ? std::max(m_source.rowCount(), 0) : 0;
}

// The line height, at least 1, plus 2 pixels. Example: a 14-pixel line gives 16-pixel rows; with
// no Imp the rows are 3 pixels high.
int32_t CFolianObjectListView::RowHeight() const {
    const int32_t height = Imp() ? Imp()->LineHeight() : 0;
    return std::max(height, 1) + 2;
}

// At least one row, even when the control is shorter than a row.
int32_t CFolianObjectListView::VisibleRows() const {
    return std::max(Size().height / RowHeight(), 1);
}

// Example: 30 rows with 10 visible gives 20; with fewer rows than fit, it gives 0.
int32_t CFolianObjectListView::LastTopRow() const { return std::max(Count() - VisibleRows(), 0); }

// The top row is clamped to 0..LastTopRow; an unchanged top causes no redraw and no listener call.
void CFolianObjectListView::ScrollTo(int32_t topRow) {
    const int32_t top = std::clamp(topRow, 0, LastTopRow());
    if (top == m_top) return;
    m_top = top;
    InvalidateAll();
    if (m_listener) m_listener();
}

// Scrolls as little as possible. Example: top 5 with 10 visible and row 20 gives top 11, so row 20
// is the last visible row. A negative row does nothing.
void CFolianObjectListView::ScrollIntoView(int32_t row) {
    if (row < 0) return;
    if (row < m_top)
        ScrollTo(row);
    else if (row >= m_top + VisibleRows())
        ScrollTo(row - VisibleRows() + 1);
}

// Any row out of range becomes -1, which scrolls nothing.
void CFolianObjectListView::SetSelectedRow(int32_t row) {
    m_selected = row >= 0 && row < Count() ? row : -1;
    ScrollIntoView(m_selected);
    InvalidateAll();
}

// The sum is taken in 64 bits before the comparison. A point above the list, or below its last
// row, gives -1, so a click there clears the selection.
int32_t CFolianObjectListView::RowAt(LxPoint point) const {
    if (point.y < 0) return -1;
    const int64_t row = int64_t{m_top} + point.y / RowHeight();
    return row < Count() ? static_cast<int32_t>(row) : -1;
}

// Drops a selection past the new end and re-clamps the top row, then tells the listener, since the
// scroll range may have changed.
void CFolianObjectListView::RowsChanged() {
    if (m_selected >= Count()) m_selected = -1;
    m_top = std::clamp(m_top, 0, LastTopRow());
    InvalidateAll();
    if (m_listener) m_listener();
}

// The callback receives the row after validation, so a click on no row passes -1.
void CFolianObjectListView::Choose(int32_t row) {
    SetSelectedRow(row);
    if (m_source.chosen) m_source.chosen(m_selected);
}

// Only a primary-button press chooses a row; it also takes focus and is consumed.
bool CFolianObjectListView::HandleMouse(int32_t action, int32_t button, LxPoint point) {
    if (button != kLxButtonPrimary || action != kLxMouseDown) return false;
    TakeFocus();
    Choose(RowAt(point));
    return true;
}

// With no rows the key is left to others. With nothing selected, Up goes to the last row and Down
// to the top visible row. A page is one less than the visible rows, at least 1: with 10 visible
// rows, Page Down moves 9.
bool CFolianObjectListView::HandleKey(int32_t key) {
    const int32_t count = Count();
    if (count == 0) return false;
    const int32_t page = std::max(VisibleRows() - 1, 1);
    const int32_t current = m_selected;
    switch (key) {
        case kLxKeyUp:
            Choose(current < 0 ? count - 1 : std::max(current - 1, 0));
            return true;
        case kLxKeyDown:
            Choose(current < 0 ? m_top : std::min(current + 1, count - 1));
            return true;
        case kLxKeyPageUp:
            Choose(std::max((current < 0 ? m_top : current) - page, 0));
            return true;
        case kLxKeyPageDown:
            Choose(std::min((current < 0 ? m_top : current) + page, count - 1));
            return true;
        case kLxKeyHome:
            Choose(0);
            return true;
        case kLxKeyEnd:
            Choose(count - 1);
            return true;
        default:
            return false;
    }
}

// Fills the damaged area white and draws only the rows it crosses. The baseline centres the text
// line in the row: a 16-pixel row, 14-pixel line and ascent 11 give a baseline of 12. m_rowsDrawn
// counts the rows drawn in this pass.
void CFolianObjectListView::Draw(ILxGraphicsContextImp& context, const LxRect& area) {
    const LxSize size = Size();
    context.SetPenColour(CLxColor(0xFF, 0xFF, 0xFF));
    context.FillRect(area);
    const int32_t rowHeight = RowHeight();
    const LxFontMetrics metrics = context.FontMetrics();
    const int32_t baseline = std::max((rowHeight - metrics.LineHeight()) / 2, 0) + metrics.ascent;
    const int32_t first = m_top + std::max(area.y, 0) / rowHeight;
    // The last row is capped at Count() - 1, so an empty list draws no rows.
    const int32_t last = std::min(m_top + (area.Bottom() - 1) / rowHeight, Count() - 1);
    m_rowsDrawn = 0;
    for (int32_t row = first; row <= last; ++row) {
        const int32_t y = (row - m_top) * rowHeight;
        const LxRect rowRect{0, y, size.width, rowHeight};
        if (row == m_selected) {
            context.SetPenColour(kSelectedFill);
            context.FillRect(rowRect);
        }
        context.SetPenColour(m_source.rowColour ? m_source.rowColour(row) : CLxColor(0, 0, 0));
        const CLxString text = m_source.rowText ? m_source.rowText(row) : CLxString();
        ++m_rowsDrawn;
        context.DrawTextClipped({kTextInset, y + baseline}, text.Text(), text.Length(), rowRect);
    }
}
