/** @file CLxRichTextScroll.cpp
 ** Scrolling of the rich-text component: the visible top, keeping the caret in view, the
 ** auto-scroll of a drag-selection beyond the view, and component points in text coordinates. **/
#include <algorithm>

#include "CLxRichText.h"
#include "LxLineLayout.h"
#include "LxRichTextHandler.h"

namespace {

// Auto-scroll: a tick every 50 ms moves the view by the pointer's distance beyond the edge, at
// most this far.
constexpr int32_t kAutoScrollInterval = 50;
constexpr int32_t kAutoScrollStep = 60;

}  // namespace

void CLxRichText::ScrollTo(int32_t top) {
    if (!m_view) return;
    const int32_t highest = std::max(0, m_view->documentHeight - m_view->visible.height);
    top = std::clamp(top, 0, highest);
    if (top == m_view->visible.y) return;
    m_view->visible.y = top;
    if (!(m_options & kLxRtOptNoRedraw)) InvalidateAll();
    if (m_scrollListener) m_scrollListener();
}

void CLxRichText::ScrollSelectionIntoView() {
    if (!m_view || m_lineCount < 1 || m_view->visible.height <= 0) return;
    if (m_options & kLxRtOptSuspendLayout) return;
    const int32_t caret = (m_state & kLxRtStateBackwards) ? m_selStart : m_selEnd;
    const LxPoint at = PointFromPosition(caret);
    const auto* records = reinterpret_cast<const LxLineRecord*>(m_lines.Data());
    int32_t height = 0;
    if (at.y >= records[m_lineCount].top) {
        // The empty line after a final paragraph end.
        height = std::max(0, m_view->documentHeight - at.y);
    } else {
        const int32_t line = LineFromPosition(caret);
        height = LineHeight(line, line + 1);
    }
    const int32_t top = m_view->visible.y;
    if (at.y < top) {
        ScrollTo(at.y);
    } else if (at.y + height > top + m_view->visible.height) {
        // A line taller than the view shows its top.
        ScrollTo(std::min(at.y, at.y + height - m_view->visible.height));
    }
}

void CLxRichText::NoteDocumentHeight() {
    if (!m_view || m_view->documentHeight == m_shownDocumentHeight) return;
    m_shownDocumentHeight = m_view->documentHeight;
    // A shorter document may leave the visible top past its end.
    const int32_t top = m_view->visible.y;
    ScrollTo(top);
    if (m_view->visible.y == top && m_scrollListener) m_scrollListener();
}

LxPoint CLxRichText::TextPointFromComponent(const LxPoint& point) const {
    if (!m_view) return point;
    const int32_t width = Bounds().width;
    const int32_t column = std::min(m_view->textWidth, width);
    return {point.x - (width - column) / 2, point.y + m_view->visible.y};
}

void CLxRichText::AutoScrollTick() {
    if (!(m_state & kLxRtStateTracking) || !m_view) {
        StopAutoScroll();
        return;
    }
    const int32_t height = m_view->visible.height;
    int32_t dy = 0;
    if (m_pointer.y < 0)
        dy = std::max(m_pointer.y, -kAutoScrollStep);
    else if (m_pointer.y >= height)
        dy = std::min(m_pointer.y - height + 1, kAutoScrollStep);
    if (dy == 0) {
        StopAutoScroll();
        return;
    }
    const int32_t before = m_view->visible.y;
    ScrollTo(before + dy);
    if (m_view->visible.y != before) Scrolled();
    ExtendSelectionTo(m_pointer);
}

void CLxRichText::StopAutoScroll() {
    if (!m_autoScrolling) return;
    m_autoScrolling = false;
    StopTimer(kLxMsgAutoScroll);
}
