/** @file CLxRichTextMouse.cpp
 ** Mouse input of the rich-text component: clicks, double and triple clicks, Shift-clicks and
 ** selecting by dragging with the button down. **/
#include <algorithm>
#include <cstdlib>

#include "CLxRichText.h"
#include "ILxEventSink.h"
#include "ILxSystemImp.h"
#include "LxCharTable.h"

namespace {

// Within this many pixels of the press point the pointer has not moved yet.
constexpr int32_t kClickSlop = 3;

bool WordBoundaryBit(char16_t unit) {
    return ((LxCharClassAndFlags(unit) >> 8) & kLxFlagWordBoundary) != 0;
}

}  // namespace

void CLxRichText::WordAround(int32_t position, int32_t* start, int32_t* end) const {
    const int32_t length = TextLength();
    position = std::clamp(position, 0, length);
    if (length == 0) {
        *start = *end = 0;
        return;
    }
    const int32_t at = position == length ? length - 1 : position;
    const bool bit = WordBoundaryBit(Text()[at]);
    int32_t from = at;
    int32_t to = at + 1;
    while (from > 0 && WordBoundaryBit(Text()[from - 1]) == bit) --from;
    while (to < length && WordBoundaryBit(Text()[to]) == bit) ++to;
    *start = from;
    *end = to;
}

bool CLxRichText::HandleMouse(int32_t action, int32_t button, const LxPoint& point,
                              uint8_t modifiers) {
    int32_t side = 0;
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
    switch (action) {
        case kLxMouseDown: {
            if (button != kLxButtonPrimary) {
                if (button != kLxButtonSecondary) return false;
                const int32_t position = PositionFromPoint(point, &side);
                if (position < m_selStart || position >= m_selEnd) {
                    SetSelection(position, position);
                    SelectionChanged();
                }
                return true;
            }
            m_anchorStart = m_selStart;
            m_anchorEnd = m_selEnd;
            const int32_t position = PositionFromPoint(point, &side);
            const std::unique_ptr<ILxSystemImp> system = ILxSystemImp::Create();
            const uint64_t now = system->MillisecondsSinceStart();
            const bool repeat = m_lastClickPosition == position &&
                                now - m_lastClickTime <= uint64_t(system->DoubleClickTime());
            m_clickCount = repeat ? m_clickCount + 1 : 0;
            m_lastClickTime = now;
            m_lastClickPosition = position;
            m_clickPosition = position;
            m_clickedInSelection = false;
            if (modifiers & kLxModShift) {
                const int32_t anchor = (m_state & kLxRtStateBackwards) ? m_selEnd : m_selStart;
                m_clickCount = 0;
                m_clickPosition = anchor;
                SetSelection(anchor, position);
            } else if (m_clickCount == 0 && m_selStart != m_selEnd && position >= m_selStart &&
                       position < m_selEnd) {
                m_clickedInSelection = true;  // perhaps the start of a drag
            } else {
                int32_t from = 0, to = 0;
                unitAround(position, &from, &to);
                SetSelection(from, to);
            }
            m_pressPoint = point;
            m_moved = false;
            m_state |= kLxRtStateTracking;
            CaptureMouse();
            return true;
        }
        case kLxMouseDrag: {
            if (!(m_state & kLxRtStateTracking)) return false;
            if (!m_moved && std::abs(point.x - m_pressPoint.x) <= kClickSlop &&
                std::abs(point.y - m_pressPoint.y) <= kClickSlop)
                return true;
            m_moved = true;
            // Dragging a selection away belongs to drag and drop; it does not select.
            if (m_clickedInSelection) return true;
            const int32_t position = PositionFromPoint(point, &side);
            int32_t anchorFrom = 0, anchorTo = 0, from = 0, to = 0;
            unitAround(m_clickPosition, &anchorFrom, &anchorTo);
            unitAround(position, &from, &to);
            if (position < m_clickPosition)
                SetSelection(anchorTo, from);
            else
                SetSelection(anchorFrom, to);
            return true;
        }
        case kLxMouseUp: {
            if (!(m_state & kLxRtStateTracking)) return button == kLxButtonSecondary;
            m_state &= ~kLxRtStateTracking;
            ReleaseMouse();
            if (m_clickedInSelection && !m_moved) SetSelection(m_clickPosition, m_clickPosition);
            m_clickedInSelection = false;
            if (m_selStart != m_anchorStart || m_selEnd != m_anchorEnd) SelectionChanged();
            return true;
        }
        default:
            return false;
    }
}
