/** @file CFolianObjectListView.h
 ** The inspector's object list: a drawn list that asks for the text of the rows it shows
 ** only, so that a document of any number of objects lists at once. **/
#pragma once

#include <cstdint>
#include <functional>

#include "CLxColor.h"
#include "CLxCustomControl.h"
#include "CLxString.h"

class CLxScrollbar;

class CFolianObjectListView : public CLxCustomControl {
public:
    // What the list shows: the number of rows, and each row's text and colour when drawn.
    struct Source {
        std::function<int32_t()> rowCount;
        std::function<CLxString(int32_t row)> rowText;
        std::function<CLxColor(int32_t row)> rowColour;
        // A row was chosen by a click or a key (-1: none).
        std::function<void(int32_t row)> chosen;
    };

    CFolianObjectListView(int32_t id, CLxContainer* parent, Source source);
    ~CFolianObjectListView() override;

    int32_t RowHeight() const;
    int32_t VisibleRows() const;
    int32_t TopRow() const { return m_top; }
    int32_t LastTopRow() const;
    void ScrollTo(int32_t topRow);
    // Scrolls as little as needed to show the row.
    void ScrollIntoView(int32_t row);
    int32_t SelectedRow() const { return m_selected; }
    // Shows the row as selected (no notice to the source).
    void SetSelectedRow(int32_t row);
    int32_t RowAt(LxPoint point) const;
    // The rows changed: the scroll position is kept inside them and the list repainted.
    void RowsChanged();
    // Rows whose text the last Draw asked for (what a paint costs).
    int32_t RowsDrawn() const { return m_rowsDrawn; }

    void Draw(ILxGraphicsContextImp& context, const LxRect& area) override;

    // Called after the rows or the scrolling changed, so that the window sets its scroll bar.
    void SetScrollListener(std::function<void()> listener) { m_listener = std::move(listener); }

private:
    class Handler;
    bool HandleMouse(int32_t action, int32_t button, LxPoint point);
    bool HandleKey(int32_t key);
    void Choose(int32_t row);
    int32_t Count() const;

    Source m_source;
    int32_t m_top = 0;
    int32_t m_selected = -1;
    int32_t m_rowsDrawn = 0;
    std::function<void()> m_listener;
};
