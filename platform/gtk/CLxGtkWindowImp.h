/** @file CLxGtkWindowImp.h
 ** A top-level window of the GTK backend: a GtkWindow holding the menu bar, the tool bars and
 ** the client area (a GtkLayout) where the children are placed. **/
#pragma once

#include <string>
#include <vector>

#include "CLxGtkComponentImp.h"
#include "ILxWindowImp.h"

class CLxGtkMenuBarImp;

class CLxGtkWindowImp : public CLxGtkComponentImp, public ILxWindowImp {
public:
    CLxGtkWindowImp(const LxWindowDesc& desc, ILxEventSink* owner, CLxGtkWindowImp* ownerWindow);

    // Component slots that work on the frame.
    void Show(bool shown) override;
    void TakeFocus() override;
    bool HasFocus() const override;
    void SetBounds(const LxRect& bounds) override;
    LxPoint Location() const override;
    LxSize Size() const override;
    LxRect Bounds() const override { return OuterBounds(); }
    LxPoint ComponentToScreen(LxPoint point) const override;
    void SetMaximumSize(LxSize size) override;
    void SetMinimumSize(LxSize size) override;
    CLxGtkWindowImp* Window() override { return this; }

    bool IsShown() const override;
    CLxString Title() const override;
    void SetTitle(const CLxString& title) override;
    void BringToFront() override;
    void RestorePlacement(const LxWindowPlacement& placement) override;
    LxWindowPlacement Placement() const override;
    void SetFullScreen(bool fullScreen) override;
    bool IsFullScreen() const override { return m_fullScreen; }
    void PlaceRelative(int32_t mode) override;
    void MoveInsideWorkArea() override;
    void ShowPointer(bool shown) override;
    void ShowAndActivate() override;
    std::string BookInstallationFolder() const override;
    bool SetBookInstallationFolder(const std::string& folder) override;
    bool ChooseFolder(const CLxString& prompt, std::string* folder) override;
    bool FirstBook(const std::string& folder, LxBookFileEntry* entry) override;
    bool NextBook(LxBookFileEntry* entry) override;
    LxRect OuterBounds() const override;
    LxRect ClientBounds() const override;

    GtkWindow* NativeWindow() const { return m_widget != nullptr ? GTK_WINDOW(m_widget) : nullptr; }
    // Sends a command to the owner of the focused control, or to the window when none has it.
    void DeliverToFocus(LxPlatformEvent& event);
    // The menu bar attached (null when none) and the strip above the client area for bars.
    void AttachMenuBar(CLxGtkMenuBarImp* bar, GtkWidget* widget);
    CLxGtkMenuBarImp* MenuBar() const { return m_menuBar; }
    void AddToolbarWidget(GtkWidget* toolbar);

protected:
    ~CLxGtkWindowImp() override;

private:
    void ApplyGeometryHints();
    bool WindowManagerDoesFullScreen() const;
    // The maximum size, an unbounded side (-1) counted as 10000.
    LxSize LargestSize() const;
    GdkRectangle MonitorGeometry() const;
    LxSize ClampSize(LxSize size) const;
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure*, gpointer self);
    static void OnAllocated(GtkWidget*, GdkRectangle*, gpointer self);
    static gboolean OnFocusChange(GtkWidget*, GdkEventFocus* event, gpointer self);
    static gboolean OnWindowKey(GtkWidget*, GdkEventKey* event, gpointer self);

    GtkWidget* m_box = nullptr;      // menu bar, tool bars, client area, top to bottom
    GtkWidget* m_menuWidget = nullptr;
    CLxGtkMenuBarImp* m_menuBar = nullptr;
    bool m_fullScreen = false;
    bool m_ownFullScreen = false;  // full screen done without the window manager
    LxRect m_normalBounds;         // where the window was before full screen
    LxSize m_awaitedSize;          // the size the program asked last, not configured yet
    int m_awaitedConfigures = 0;   // configures still taken as stale before it comes
    LxSize m_reportedSize;         // the outer size when bounds were last reported laid out
    GdkRectangle m_reportedClient{0, 0, 0, 0};  // the client area's allocation then
    CLxGtkWindowImp* m_ownerWindow = nullptr;
    std::vector<LxBookFileEntry> m_books;  // FirstBook's listing, read by NextBook
    size_t m_nextBook = 0;
};
