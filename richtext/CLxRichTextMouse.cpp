/** @file CLxRichTextMouse.cpp
 ** Mouse input of the rich-text component: clicks, double and triple clicks, Shift-clicks and
 ** selecting by dragging with the button down. **/
#include <algorithm>
#include <cstdlib>

#include "CLxContextMenu.h"
#include "CLxRichText.h"
#include "ILxEventSink.h"
#include "ILxSystemImp.h"
#include "LxCharTable.h"
#include "LxRichTextHandler.h"

namespace {

// The flags sit in the bits above the low byte of the class-and-flags value, so they are shifted
// down by 8 before the word-boundary flag is tested.
bool WordBoundaryBit(char16_t unit) {
    return ((LxCharClassAndFlags(unit) >> 8) & kLxFlagWordBoundary) != 0;
}

}  // namespace

// Widens position to the longest stretch of units whose word-boundary bit matches that of the unit
// at position. For example, in "ab cd", if the letters and the space differ in that bit, position
// 1 gives [0,2) and position 2 gives [2,3).
void CLxRichText::WordAround(int32_t position, int32_t* start, int32_t* end) const {
    const int32_t length = TextLength();
    position = std::clamp(position, 0, length);
    if (length == 0) {
        *start = *end = 0;
        return;
    }
    // At the text end the last unit decides, so a double click after the last word still selects
    // that word.
    const int32_t at = position == length ? length - 1 : position;
    const bool bit = WordBoundaryBit(Text()[at]);
    int32_t from = at;
    int32_t to = at + 1;
    while (from > 0 && WordBoundaryBit(Text()[from - 1]) == bit) --from;
    while (to < length && WordBoundaryBit(Text()[to]) == bit) ++to;
    *start = from;
    *end = to;
}

// Selects from the click's unit to the pointer's unit. m_clickCount 0 (single click) uses the bare
// position, 1 (double) a word and 2 or more a paragraph. Going backwards selects from the anchor
// unit's end to the pointer unit's start. For example, after a double click in [4,9), dragging
// into word [0,3) gives SetSelection(9, 0).
void CLxRichText::ExtendSelectionTo(const LxPoint& point) {
    // The unit a click or drag selects by: the caret, a word or a paragraph.
    auto unitAround = [this](int32_t position, int32_t* from, int32_t* to) {
        if (m_clickCount == 1) {
            WordAround(position, from, to);
        } else if (m_clickCount >= 2) {
            *from = ParagraphStart(position);
            *to = ParagraphEnd(position);
        } else {
            *from = *to = position;
        }
    };
    int32_t side = 0;
    // The point is in component coordinates, so the margin and scroll are removed before hit
    // testing.
    const int32_t position = PositionFromPoint(TextPointFromComponent(point), &side);
    int32_t anchorFrom = 0, anchorTo = 0, from = 0, to = 0;
    unitAround(m_clickPosition, &anchorFrom, &anchorTo);
    unitAround(position, &from, &to);
    if (position < m_clickPosition)
        SetSelection(anchorTo, from);
    else
        SetSelection(anchorFrom, to);
}

bool CLxRichText::HandleMouse(int32_t action, int32_t button, const LxPoint& point,
                              uint8_t modifiers) {
    int32_t side = 0;
    switch (action) {
        case kLxMouseDown: {
            const int32_t position = PositionFromPoint(TextPointFromComponent(point), &side);
            // The secondary button moves the caret only when the press lands outside the
            // selection, so a menu can act on the current selection. With an empty selection,
            // position >= m_selEnd holds whenever position is not before it. Any other button is
            // left unhandled.
            if (button != kLxButtonPrimary) {
                if (button != kLxButtonSecondary) return false;
                if (position < m_selStart || position >= m_selEnd) {
                    SetSelection(position, position);
                    SelectionChanged();
                }
                m_contextPress = true;
                return true;
            }
            // The selection at the press is kept, so that the drag and release report
            // SelectionChanged only when the selection really differs.
            m_anchorStart = m_selStart;
            m_anchorEnd = m_selEnd;
            const std::unique_ptr<ILxSystemImp> system = ILxSystemImp::Create();
            const uint64_t now = system->MillisecondsSinceStart();
            // A repeat needs the same position within the double-click time. The count then runs
            // 0, 1, 2, and beyond 2 it keeps selecting paragraphs.
            const bool repeat = m_lastClickPosition == position &&
                                now - m_lastClickTime <= uint64_t(system->DoubleClickTime());
            m_clickCount = repeat ? m_clickCount + 1 : 0;
            m_lastClickTime = now;
            m_lastClickPosition = position;
            m_clickPosition = position;
            m_clickedInSelection = false;
            // The caret follows the pointer while tracking: the auto-scroll moves the view.
            m_state |= kLxRtStateTracking;
            // Shift extends from the selection's fixed end, which is m_selEnd when the selection
            // runs backwards. The click position becomes that anchor, so later drags extend from
            // it by single positions.
            if (modifiers & kLxModShift) {
                const int32_t anchor = (m_state & kLxRtStateBackwards) ? m_selEnd : m_selStart;
                m_clickCount = 0;
                m_clickPosition = anchor;
                SetSelection(anchor, position);
            } else if (m_clickCount == 0 && m_selStart != m_selEnd && position >= m_selStart &&
                       position < m_selEnd) {
                m_clickedInSelection = true;  // perhaps the start of a drag
            } else {
                ExtendSelectionTo(point);
            }
            m_pressPoint = point;
            m_moved = false;
            CaptureMouse();
            return true;
        }
        case kLxMouseDrag: {
            if (!(m_state & kLxRtStateTracking)) return false;
            // Small movements inside the click square are ignored until the pointer first leaves
            // it, and after that every drag counts.
            if (!m_moved && WithinClickSquare(m_pressPoint, point)) return true;
            m_moved = true;
            // m_clickedInSelection stays set, so the release that follows DragSelection is still
            // reported as handled.
            if (m_clickedInSelection) {
                // Out of the click square from inside the selection: the selection is dragged.
                // The drag runs to its end here, and the button's release goes to it.
                m_state &= ~kLxRtStateTracking;
                StopAutoScroll();
                ReleaseMouse();
                DragSelection();
                if (m_selStart != m_anchorStart || m_selEnd != m_anchorEnd) SelectionChanged();
                return true;
            }
            m_pointer = point;
            ExtendSelectionTo(point);
            // The pointer is outside when it is above the view or at or below its bottom edge. The
            // timer starts only once per stay outside, and coming back in stops it.
            const bool outside = m_view && (point.y < 0 || point.y >= m_view->visible.height);
            if (outside && !m_autoScrolling) {
                m_autoScrolling = true;
                StartTimer(0, 50, kLxMsgAutoScroll);
            } else if (!outside) {
                StopAutoScroll();
            }
            return true;
        }
        case kLxMouseUp: {
            // Only a release that follows a secondary press taken by this component opens the
            // menu, and a command of 0 sends nothing.
            if (button == kLxButtonSecondary && m_contextPress) {
                m_contextPress = false;
                if (CLxContextMenu* menu = ContextMenuAt(point)) {
                    const int32_t command = menu->Show(*this, point);
                    if (command != 0) SendCommand(command);
                }
                return true;
            }
            // Tracking is already off here, either after a selection drag or after a press this
            // component never took.
            if (!(m_state & kLxRtStateTracking)) {
                // The release that ends a drag of the selection started here.
                const bool dragged = m_clickedInSelection;
                m_clickedInSelection = false;
                return dragged || button == kLxButtonSecondary;
            }
            m_state &= ~kLxRtStateTracking;
            StopAutoScroll();
            ReleaseMouse();
            // A click inside the selection that never moved collapses it to a caret at the click.
            if (m_clickedInSelection && !m_moved) SetSelection(m_clickPosition, m_clickPosition);
            m_clickedInSelection = false;
            if (m_selStart != m_anchorStart || m_selEnd != m_anchorEnd) SelectionChanged();
            return true;
        }
        default:
            return false;
    }
}
