/** @file CFolianWindow.h
 ** The editor's document window: menus, tool bar, gutter, document view and scroll bar, its
 ** own layout, zoom and normal font size. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CLxRichText.h"
#include "CLxWindow.h"

class CFolianApplication;
class CFolianRichText;
class CLxComponent;
class CLxCustomControl;
class CLxFileDropper;
class CLxScrollbar;
class ILxMessageHandler;

// One window shows one document. Commands are answered by small handlers, one per concern,
// in the window's chain (view, window) and the document view's chain (style, paragraph).
class CFolianWindow : public CLxWindow {
public:
    static constexpr const char* kClassName = "Ovrel Folian Window";
    static constexpr int32_t kGutterId = 350;
    static constexpr int32_t kViewId = 351;
    static constexpr int32_t kScrollbarId = 352;
    // The handheld's screen: 160 pixels wide, 148 high, times the zoom.
    static constexpr int32_t kScreenWidth = 160;
    static constexpr int32_t kScreenHeight = 148;
    // At zoom 1 the document column is counted this wide for the minimum size.
    static constexpr int32_t kZoom1MinimumColumn = 317;
    static constexpr int32_t kMaxZoom = 4;

    // An untitled window when `path` is empty. `bounds` places it (a replaced window's outer
    // bounds); null for the default place.
    CFolianWindow(CFolianApplication& application, const std::string& path,
                  const LxRect* bounds = nullptr);
    ~CFolianWindow() override;

    CFolianRichText* DocumentView() const { return m_view; }
    CLxCustomControl* Gutter() const { return m_gutter; }
    CLxScrollbar* ScrollBar() const { return m_scrollbar; }

    // The file the window was opened for (empty when untitled).
    std::string FilePath() const;
    bool IsUntitled() const { return FilePath().empty(); }
    // Untitled, empty and unchanged: the window an opened file replaces.
    bool IsUntouchedUntitled() const;
    // Whether this window shows `path` (the same file, however named).
    bool Shows(const std::string& path) const;

    // 1 to 4. Setting it resizes the window to its new minimum width.
    int32_t Zoom() const { return m_zoom; }
    void SetZoom(int32_t zoom);
    // The document's normal font: small or large.
    bool LargeNormalFont() const;
    void SetLargeNormalFont(bool large);

    // The title: the document's name, with a mark when it has unsaved changes.
    void UpdateTitle();
    CLxString DocumentName() const;
    // Whether the document changed since it was opened or saved.
    bool IsModified() const;

    // The document's top line, in pixels from the document's start.
    int32_t ScrollPosition() const { return m_viewState.visible.y; }
    // Scrolls the document so that `y` is its top line (kept within the document).
    void ScrollTo(int32_t y);

    // Handlers others give the window for its document (the find window's commands, the insert
    // commands), asked before the window's own; not owned. Removed again by the same pointer.
    void AddDocumentHandler(ILxMessageHandler* handler);
    void RemoveDocumentHandler(ILxMessageHandler* handler);

    // The window's own layout (no layout manager) and its minimum and maximum sizes.
    void LayoutWindow() override;
    void DoLayout() override;
    LxSize MinimumSize() override;
    LxSize MaximumSize() override;
    // On every menu change: the recent-files submenu, the title, the scroll range, the view's
    // state, then the controls' and bars' status.
    void UpdateStatus() override;
    // Shows the document's state in the title, menus and tool bar once the loop is free.
    void RequestRefresh();

    // The minimum width for a zoom, with the gutter's and scroll bar's preferred widths.
    static int32_t MinimumWidthFor(int32_t zoom, int32_t gutterWidth, int32_t scrollbarWidth,
                                   int32_t platformId);

private:
    class WindowHandler;
    class ViewCommands;
    class StyleCommands;
    class ParagraphCommands;
    class ViewWatcher;
    class SearchForwarder;

    void BuildMenus();
    void RefreshRecentMenu();
    void BuildToolbar();
    void ApplySizeLimits();
    void UpdateScrollRange();

    CFolianApplication& m_application;
    CLxScrollbar* m_scrollbar = nullptr;
    CFolianRichText* m_view = nullptr;
    CLxCustomControl* m_gutter = nullptr;
    CLxComponent* m_fill = nullptr;  // right of the columns
    int32_t m_zoom = 1;
    bool m_layoutPosted = false;
    bool m_refreshPosted = false;
    int32_t m_gutterWidth = 0;
    int32_t m_barWidth = 0;
    CLxFileDropper* m_dropper = nullptr;
    LxRichTextView m_viewState;
    int32_t m_listenerKey = 0;
    int32_t m_menuRecentCount = -1;
    std::string m_menuRecentFirst;
};
