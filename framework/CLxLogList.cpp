/** @file CLxLogList.cpp
 ** The log window's list: drawing the rows, scrolling, selecting and opening an entry. **/
#include "CLxLogList.h"

#include <algorithm>

#include "CLxApplication.h"
#include "CLxGlobalVars.h"
#include "CLxMessage.h"
#include "CLxMessageHandlerChain.h"
#include "CLxShowFileLineMessage.h"
#include "ILxGraphicsContextImp.h"
#include "ILxSystemImp.h"
#include "LxSystemServices.h"
#include "LxUtf8.h"

namespace {
// Space left of the text.
constexpr int32_t kTextInset = 4;

// Counts the code points of a UTF-8 string by counting each byte that is not a continuation byte
// (10xxxxxx); "é", two bytes, counts as one.
int32_t CharacterCount(const std::string& utf8) {
    int32_t count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}
}  // namespace

// Mouse and keys of the list.
class CLxLogList::Handler : public ILxMessageHandler {
public:
    explicit Handler(CLxLogList& list) : m_list(list) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        // A refresh posted by Repaint carries no message, so it is tested before the null check
        // below; clearing the flag lets the next throttled Repaint post again.
        if (type == kRefreshType) {
            m_list.m_refreshPosted = false;
            m_list.Changed();
            return true;
        }
        if (!message) return false;
        if (type == kLxMsgMouse) {
            auto* mouse = static_cast<CLxMouseMessage*>(message);
            return m_list.HandleMouse(mouse->action, mouse->button, mouse->point);
        }
        if (type == kLxMsgKey) {
            auto* key = static_cast<CLxKeyboardMessage*>(message);
            return m_list.HandleKey(key->key, key->character);
        }
        return false;
    }

private:
    CLxLogList& m_list;
};

CLxColor CLxLogList::LevelColour(LxLogLevel level) {
    switch (level) {
        case LxLogLevel::Error:
            return CLxColor(0xC0, 0x00, 0x00);
        case LxLogLevel::Warning:
            return CLxColor(0x9A, 0x5B, 0x00);
        case LxLogLevel::Message:
            break;
    }
    // Message, like any value not matched above, falls through to black.
    return CLxColor(0x00, 0x00, 0x00);
}

CLxColor CLxLogList::DroppedColour() { return CLxColor(0x70, 0x70, 0x70); }

CLxLogList::CLxLogList(int32_t id, CLxContainer* parent) : CLxCustomControl(id, parent) {
    AddHandler(new Handler(*this), true);
}

CLxLogList::~CLxLogList() = default;

// The floor of 1 and the +2 keep every row at least 3 pixels high, so VisibleRows, RowAt and Draw
// never divide by zero, even with no platform control; a line height of 13 gives rows of 15.
int32_t CLxLogList::RowHeight() const {
    const int32_t height = Imp() ? Imp()->LineHeight() : 0;
    return std::max(height, 1) + 2;
}

// At least 1, even for a list shorter than a row: a 100-pixel list with 15-pixel rows shows 6.
int32_t CLxLogList::VisibleRows() const { return std::max(Size().height / RowHeight(), 1); }

// With 20 rows and 6 visible this is 14; when all rows fit it is 0.
int32_t CLxLogList::LastTopRow() const { return std::max(RowCount() - VisibleRows(), 0); }

bool CLxLogList::IsAtEnd() const { return m_top >= LastTopRow(); }

bool CLxLogList::Add(LxLogLevel level, const LxLogPlace* place, const char* text) {
    // Taken before the entry goes in, so a list that was at its end is moved to the new end below.
    const bool followEnd = IsAtEnd();
    const uint64_t droppedBefore = m_store.DroppedCount();
    if (!m_store.Add(level, place, text)) return false;
    // Rows dropped at the top move the others up; the selection follows its entry.
    const uint64_t droppedAfter = m_store.DroppedCount();
    if (droppedAfter != droppedBefore) {
        // Rows as entry numbers counted from the first entry ever added, and back.
        auto entryOf = [](int32_t row, uint64_t dropped) {
            return static_cast<int64_t>(dropped) + row - (dropped > 0 ? 1 : 0);
        };
        auto rowOf = [](int64_t entry, uint64_t dropped) {
            return static_cast<int32_t>(entry - static_cast<int64_t>(dropped) +
                                        (dropped > 0 ? 1 : 0));
        };
        // A selected notice row (row 0 once lines were dropped) stays row 0, as the notice is
        // still first.
        if (m_selected >= 0 && !(droppedBefore > 0 && m_selected == 0)) {
            const int64_t entry = entryOf(m_selected, droppedBefore);
            m_selected =
                entry < static_cast<int64_t>(droppedAfter) ? -1 : rowOf(entry, droppedAfter);
        }
        // A top row whose entry was dropped, or the old notice row (entry dropped - 1), falls back
        // to row 0.
        const int64_t topEntry = entryOf(m_top, droppedBefore);
        m_top = topEntry < static_cast<int64_t>(droppedAfter) ? 0 : rowOf(topEntry, droppedAfter);
    }
    // Only the newest row is measured, with the average character width, so the width is an
    // estimate that only grows until Clear.
    const std::string shown = m_store.Row(m_store.RowCount() - 1).ShownLine(kShownCharacters);
    if (Imp()) {
        m_contentWidth = std::max(m_contentWidth,
                                  kTextInset * 2 + Imp()->AverageCharsWidth(CharacterCount(shown)));
    }
    // Scrolling before Repaint lets the listener, when Repaint calls it, see the new top.
    if (followEnd) m_top = LastTopRow();
    Repaint();
    return true;
}

void CLxLogList::Clear() {
    m_store.Clear();
    m_top = 0;
    m_left = 0;
    m_selected = -1;
    m_contentWidth = 0;
    Changed();
    InvalidateAll();
}

// The list is always invalidated; only the scroll bar update and the forced flush are throttled.
// Within kRepaintInterval of the last forced paint, one refresh message is posted (m_refreshPosted
// keeps it to one) and the loop paints later; otherwise the listener runs and paints are flushed
// at once.
void CLxLogList::Repaint() {
    InvalidateAll();
    const uint64_t now = LxSystemServices().MillisecondsSinceStart();
    if (m_painted && now - m_lastPaint < kRepaintInterval) {
        // The scroll bars catch up when the loop runs again; setting them for every line
        // costs more than the line itself.
        if (!m_refreshPosted) {
            m_refreshPosted = true;
            PostMessage(kRefreshType, nullptr);
        }
        return;
    }
    m_painted = true;
    m_lastPaint = now;
    Changed();
    FlushPaints();
}

void CLxLogList::Changed() {
    if (m_listener) m_listener(m_listenerContext);
}

// Both offsets are clamped: 900 pixels of content in a 500-pixel list keep the left offset in
// 0..400. When neither changes nothing is invalidated or reported, so a scroll bar echoing the
// current position does nothing.
void CLxLogList::ScrollTo(int32_t topRow, int32_t leftOffset) {
    const int32_t top = std::clamp(topRow, 0, LastTopRow());
    const int32_t maxLeft = std::max(m_contentWidth - Size().width, 0);
    const int32_t left = std::clamp(leftOffset, 0, maxLeft);
    if (top == m_top && left == m_left) return;
    m_top = top;
    m_left = left;
    Changed();
    InvalidateAll();
}

void CLxLogList::ScrollToEnd() { ScrollTo(LastTopRow(), m_left); }

void CLxLogList::SelectRow(int32_t row) {
    // Any row outside 0..RowCount()-1 clears the selection, so Home or End on an empty list
    // selects nothing.
    const int32_t selected = row >= 0 && row < RowCount() ? row : -1;
    if (selected == m_selected) return;
    m_selected = selected;
    if (m_selected >= 0) {
        // Scrolled so that the selected row is shown.
        if (m_selected < m_top) {
            ScrollTo(m_selected, m_left);
        } else if (m_selected >= m_top + VisibleRows()) {
            ScrollTo(m_selected - VisibleRows() + 1, m_left);
        }
    }
    InvalidateAll();
}

// Negative y gives -1, as does any point below the last row.
int32_t CLxLogList::RowAt(LxPoint point) const {
    if (point.y < 0) return -1;
    const int32_t row = m_top + point.y / RowHeight();
    return row < RowCount() ? row : -1;
}

bool CLxLogList::OpenRow(int32_t row) {
    // False for no row, a row without a file (the dropped notice has none) or no application;
    // otherwise a new CLxShowFileLineMessage with the entry's file and line is posted.
    if (row < 0 || row >= RowCount()) return false;
    const CLxLogWindowEntry& entry = m_store.Row(static_cast<size_t>(row));
    if (!entry.HasFile()) return false;
    CLxApplication* application = CLxGlobalVars::Get().Application();
    if (!application) return false;
    application->PostMessage(kLxMsgShowFileLine,
                             new CLxShowFileLineMessage(entry.File(), entry.Line()));
    return true;
}

bool CLxLogList::HandleMouse(int32_t action, int32_t button, LxPoint point) {
    // Only primary presses count; releases and other buttons are left unhandled. Any press also
    // ends a pending Return swallow.
    if (button != kLxButtonPrimary || action != kLxMouseDown) return false;
    m_returnTaken = false;
    const int32_t row = RowAt(point);
    const uint64_t now = LxSystemServices().MillisecondsSinceStart();
    // A second press on the same row within the system's double-click time opens it; clearing
    // m_clickPending makes a third press start a new click. A press below the last row gives -1,
    // which deselects and, doubled, opens nothing.
    const bool doubleClick =
        m_clickPending && row == m_lastClickRow &&
        now - m_lastClickTime <= uint64_t(LxSystemServices().DoubleClickTime());
    SelectRow(row);
    if (doubleClick) {
        m_clickPending = false;
        OpenRow(row);
        return true;
    }
    m_clickPending = true;
    m_lastClickRow = row;
    m_lastClickTime = now;
    return true;
}

bool CLxLogList::HandleKey(int32_t key, char16_t character) {
    // The character that follows a Return press (as key 9, or as key 0 with character 9 or 13).
    const bool returnCharacter =
        key == kLxKeyReturn || (key == kLxKeyNone && (character == 9 || character == u'\r'));
    // A Return press sets m_returnTaken so that the one Return event following it is swallowed;
    // any other key clears the flag.
    if (m_returnTaken && returnCharacter) {
        m_returnTaken = false;
        return true;
    }
    m_returnTaken = false;
    // Paging moves one row less than a screen so one row stays in view: 6 visible rows page by 5.
    const int32_t page = std::max(VisibleRows() - 1, 1);
    const int32_t current = m_selected;
    switch (key) {
        case kLxKeyReturn:
            m_returnTaken = true;
            OpenRow(m_selected);
            return true;
        case kLxKeyUp:
            // With no selection Up starts at the last row and Down at the top shown row; on an
            // empty list both end at an invalid row, so nothing is selected.
            SelectRow(current < 0 ? RowCount() - 1 : std::max(current - 1, 0));
            return true;
        case kLxKeyDown:
            SelectRow(current < 0 ? m_top : std::min(current + 1, RowCount() - 1));
            return true;
        case kLxKeyPageUp:
            SelectRow(std::max((current < 0 ? m_top : current) - page, 0));
            return true;
        case kLxKeyPageDown:
            SelectRow(std::min((current < 0 ? m_top : current) + page, RowCount() - 1));
            return true;
        case kLxKeyHome:
            SelectRow(0);
            return true;
        case kLxKeyEnd:
            SelectRow(RowCount() - 1);
            return true;
        default:
            return false;
    }
}

void CLxLogList::Draw(ILxGraphicsContextImp& context, const LxRect& area) {
    const LxSize size = Size();
    context.SetPenColour(CLxColor(0xFF, 0xFF, 0xFF));
    context.FillRect(area);
    const int32_t rowHeight = RowHeight();
    const LxFontMetrics metrics = context.FontMetrics();
    // Centres the font's line in the row: a 15-pixel row, a 13-pixel line and ascent 10 put the
    // baseline at 1 + 10 = 11.
    const int32_t baseline = std::max((rowHeight - metrics.LineHeight()) / 2, 0) + metrics.ascent;
    // Only rows meeting `area` are drawn: y 30 to 60 with 15-pixel rows gives m_top+2 to m_top+3,
    // and last is clamped to the final row, so an empty list draws just the white fill.
    const int32_t first = m_top + std::max(area.y, 0) / rowHeight;
    const int32_t last = std::min(m_top + (area.Bottom() - 1) / rowHeight, RowCount() - 1);
    for (int32_t row = first; row <= last; ++row) {
        const int32_t y = (row - m_top) * rowHeight;
        const LxRect rowRect{0, y, size.width, rowHeight};
        if (row == m_selected) {
            context.SetPenColour(CLxColor(0xC8, 0xDC, 0xF8));
            context.FillRect(rowRect);
        }
        const CLxLogWindowEntry& entry = m_store.Row(static_cast<size_t>(row));
        context.SetPenColour(m_store.IsDroppedRow(static_cast<size_t>(row))
                                 ? DroppedColour()
                                 : LevelColour(entry.Level()));
        const std::u16string text = LxUtf8ToUtf16(entry.ShownLine(kShownCharacters));
        // Subtracting m_left scrolls the text sideways; clipping to the row keeps a long line
        // inside it.
        context.DrawTextClipped({kTextInset - m_left, y + baseline}, text.data(),
                                static_cast<uint32_t>(text.size()), rowRect);
    }
}
