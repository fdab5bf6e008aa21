/** @file CLxLogList.h
 ** The log window's list: one line of text per entry, coloured by its level, scrolled by the
 ** window's scroll bars, with a selected entry that can be opened at its file and line. **/
#pragma once

#include <cstdint>

#include "CLxColor.h"
#include "CLxCustomControl.h"
#include "CLxLogStore.h"

class CLxLogList : public CLxCustomControl {
public:
    // Characters of a line that are drawn; the rest of a longer line is cut.
    static constexpr size_t kShownCharacters = 1000;
    // Text colours of the levels.
    static CLxColor LevelColour(LxLogLevel level);
    static CLxColor DroppedColour();

    CLxLogList(int32_t id, CLxContainer* parent);
    ~CLxLogList() override;

    CLxLogStore& Store() { return m_store; }
    const CLxLogStore& Store() const { return m_store; }

    // Adds an entry of a log sink and repaints (at once at most every kRepaintInterval
    // milliseconds, else when the loop next paints; the scroll bars follow at the same pace).
    // A list scrolled to its end stays at the end.
    // False for an entry that was not kept (a repeat).
    bool Add(LxLogLevel level, const LxLogPlace* place, const char* text);
    // Forgets every line.
    void Clear();

    // Rows and scrolling. The first shown row and the left edge's offset in pixels.
    int32_t RowCount() const { return static_cast<int32_t>(m_store.RowCount()); }
    int32_t RowHeight() const;
    int32_t VisibleRows() const;
    int32_t TopRow() const { return m_top; }
    int32_t LeftOffset() const { return m_left; }
    // The top row that shows the last row at the bottom (0 when all rows fit).
    int32_t LastTopRow() const;
    // Width the widest line shown so far needs, for the horizontal scroll bar.
    int32_t ContentWidth() const { return m_contentWidth; }
    void ScrollTo(int32_t topRow, int32_t leftOffset);
    void ScrollToEnd();
    // -1 for none.
    int32_t SelectedRow() const { return m_selected; }
    void SelectRow(int32_t row);
    // The row under a point of the list, -1 below the last.
    int32_t RowAt(LxPoint point) const;

    // Posts the request to show the file and line of the row to the application; false when
    // the row has no file.
    bool OpenRow(int32_t row);

    // Draws the rows that fall into `area`.
    void Draw(ILxGraphicsContextImp& context, const LxRect& area) override;

    // Called after the rows or the scrolling changed, so that the window sets its scroll bars.
    void SetScrollListener(void (*listener)(void* context), void* context) {
        m_listener = listener;
        m_listenerContext = context;
    }

    static constexpr uint64_t kRepaintInterval = 50;
    // Posted by the list to itself: the scroll bars catch up with the lines added meanwhile.
    static constexpr int16_t kRefreshType = 91;

private:
    class Handler;
    void Changed();
    void Repaint();
    bool IsAtEnd() const;
    bool HandleMouse(int32_t action, int32_t button, LxPoint point);
    bool HandleKey(int32_t key, char16_t character);

    CLxLogStore m_store;
    int32_t m_top = 0;
    int32_t m_left = 0;
    int32_t m_selected = -1;
    int32_t m_contentWidth = 0;
    uint64_t m_lastPaint = 0;
    bool m_painted = false;
    bool m_refreshPosted = false;
    // The last primary press, for telling a double click.
    uint64_t m_lastClickTime = 0;
    int32_t m_lastClickRow = -1;
    bool m_clickPending = false;
    // Return arrives as a key press and again as its character: the second is swallowed.
    bool m_returnTaken = false;
    void (*m_listener)(void*) = nullptr;
    void* m_listenerContext = nullptr;
};
