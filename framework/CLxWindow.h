/** @file CLxWindow.h
 ** A top-level container with a native frame: title, placement, showing and activation, and
 ** the close protocol with the application's window list. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CLxContainer.h"
#include "CLxString.h"
#include "CLxWindowList.h"
#include "CWindowController.h"
#include "ILxWindowImp.h"

class CLxApplication;
class CLxMenuHolder;
class CLxToolbarHolder;

// A window has no container: its chain bubbles to the application's (the one registered in
// CLxGlobalVars, which must outlive its windows). It registers itself in the application's
// window list when made and leaves it when deleted. Whenever the application sees type 9 the
// window updates the status of its controls. The close box (type 26) or the Close command (13)
// hides and deletes the window and then reports type 28 to its owner, the application; a
// refused close (type 29) is passed on to the owner too. Made hidden; Show or ShowAndActivate
// shows it.
class CLxWindow : public CLxContainer, public CLxListedWindow, public ILxStackWindow {
public:
    // `desc.className` names the native window class; `ownerWindow` is the window a dialog
    // belongs to (null for a document or a tool window).
    explicit CLxWindow(const LxWindowDesc& desc, CLxWindow* ownerWindow = nullptr);
    // Leaves the window list; deletes the children and the chain.
    ~CLxWindow() override;

    // The target the application sends the close requests to: the window itself.
    ILxMessageTarget& WindowTarget() override;

    bool CanBePlaced() const override;
    CLxWindow* Window() override;
    // Windows are not laid out by a parent, so the change has nobody to tell.
    void SizeWishesChanged() override;
    void Show(bool shown) override;
    // The client area's size: what the layout fills and what Draw covers. Bounds, SetBounds
    // and SetSize work on the outer frame on the screen.
    LxSize Size() const override;
    LxSize Extent() const override;

    // Close (13) is always enabled; running it sends 26 to the window.
    bool UpdateCommand(CLxCommand& command) override;
    bool DoCommand(CLxCommand& command) override;

    // 81: places the children in the client area through the layout.
    virtual void LayoutWindow();

    // Not numbered: the native frame.
    ILxWindowImp* WindowImp() const { return m_windowImp.Get(); }
    bool IsShown() const;
    CLxString Title() const;
    void SetTitle(const CLxString& title);
    void ShowAndActivate();
    void BringToFront();
    // Outer bounds on the screen, and the client area in the window's own coordinates.
    LxRect OuterBounds() const;
    LxRect ClientBounds() const;
    CLxWindow* OwnerWindow() const { return m_ownerWindow; }
    // The application the window belongs to, null when none was registered.
    CLxApplication* Application() const { return m_application; }

    // Closes the window as the close box does: hides it, deletes it, and reports 28 to the
    // owner. While a message is being delivered the deletion waits until the outermost
    // delivery has returned, so that no chain on the stack is freed under it. Nothing of the
    // window may be used after the deletion; a second call before it does nothing.
    void Close();
    bool IsClosing() const { return m_closing; }

    // The menus and the tool bar, owned; null until set. Their status follows the window's
    // (type 9). Setting menus attaches them to the window.
    CLxMenuHolder* Menus() const { return m_menus.get(); }
    void SetMenus(std::unique_ptr<CLxMenuHolder> menus);
    CLxToolbarHolder* Toolbar() const { return m_toolbar.get(); }
    void SetToolbar(std::unique_ptr<CLxToolbarHolder> toolbar);
    // Shows the status of the menus' and the tool bar's commands.
    void UpdateBarsStatus();
    // The controls' status, then the menus' and the tool bar's.
    void UpdateStatus() override;

    // The window in the window stack (CWindowController): showing pushes it there, hiding takes
    // it out and activates the next window; deleting only takes it out.
    bool IsFloatingWindow() const override { return m_floating; }
    bool IsWindowShown() const override { return IsShown(); }
    void ActivateWindow() override;
    void RaiseWindow() override;
    void HideWindow() override;
    void RebuildMenus() override;

    // Window commands (13 Close) and the close protocol (26, 28 to the owner, 29 passed on),
    // status of the controls on a menu change (9), the work area on a display change (12).
    class StandardHandler : public ILxMessageHandler {
    public:
        explicit StandardHandler(CLxWindow& window) : m_window(window) {}
        bool HandleMessage(int16_t type, CLxMessage* message,
                           CLxMessageHandlerChain& rest) override;

    protected:
        CLxWindow& m_window;
    };

private:
    class MenuChangeHandler;

    CLxRef<ILxWindowImp> m_windowImp;
    CLxWindow* m_ownerWindow;
    CLxApplication* m_application = nullptr;
    MenuChangeHandler* m_menuChangeHandler = nullptr;  // owned by the application's chain
    bool m_closing = false;
    bool m_floating = false;
    std::unique_ptr<CLxMenuHolder> m_menus;
    std::unique_ptr<CLxToolbarHolder> m_toolbar;
};
