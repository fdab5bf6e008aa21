/** @file CWindowController.h
 ** The stack of shown windows, front first, with floating windows kept above the others. **/
#pragma once

#include <cstddef>
#include <vector>

// A window as the stack sees it. CLxWindow is one; tests use their own.
class ILxStackWindow {
public:
    // Copied into the stack entry when the window is pushed.
    virtual bool IsFloatingWindow() const = 0;
    virtual bool IsWindowShown() const = 0;
    // Shows the window when hidden, brings it to the front and activates it. The platform
    // tells the window (type 21) and the one that was active (22).
    virtual void ActivateWindow() = 0;
    // Brings the window to the front without activating it.
    virtual void RaiseWindow() = 0;
    // Hides the window; the platform tells it when it was the active one (22).
    virtual void HideWindow() = 0;
    // Rebuilds the menus of the window (and what else shows the status of commands).
    virtual void RebuildMenus() = 0;

protected:
    ~ILxStackWindow() = default;
};

class CWindowController {
public:
    struct WindowStackObject {
        ILxStackWindow* window = nullptr;
        bool floating = false;
    };

    // The stack of the program's windows.
    static CWindowController& Shared();

    // Puts the window at the front, or, when it is not floating while floating windows are at
    // the front, just below them; shows and activates it, and rebuilds the front window's menus.
    void BringToFront(ILxStackWindow* window);
    // Takes the window out of the stack. When it was at the front the new front window is
    // activated; the window itself is hidden when shown.
    void Remove(ILxStackWindow* window);
    // Takes the window out of the stack without asking anything of it or of the others: for a
    // window being destroyed, which must hear of nothing any more.
    void Forget(ILxStackWindow* window);

    // The front window, null when the stack is empty.
    ILxStackWindow* FrontWindow() const;
    // The front non-floating window: where document commands go. Null when none.
    ILxStackWindow* FrontRegularWindow() const;
    bool IsTopFloating() const;
    bool Contains(const ILxStackWindow* window) const;
    // Front first.
    const std::vector<WindowStackObject>& Stack() const { return m_stack; }

private:
    long IndexOf(const ILxStackWindow* window) const;

    std::vector<WindowStackObject> m_stack;  // front first
};
