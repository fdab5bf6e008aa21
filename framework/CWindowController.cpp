/** @file CWindowController.cpp
 ** The window stack: bringing to front, removing, and the front window. **/
#include "CWindowController.h"

CWindowController& CWindowController::Shared() {
    static CWindowController controller;
    return controller;
}

long CWindowController::IndexOf(const ILxStackWindow* window) const {
    for (size_t i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i].window == window) return static_cast<long>(i);
    }
    return -1;
}

bool CWindowController::Contains(const ILxStackWindow* window) const {
    return IndexOf(window) >= 0;
}

void CWindowController::BringToFront(ILxStackWindow* window) {
    if (!window) return;
    if (!m_stack.empty() && m_stack.front().window == window && window->IsWindowShown()) return;
    const long index = IndexOf(window);
    const WindowStackObject entry{window, window->IsFloatingWindow()};
    if (!entry.floating && !m_stack.empty() && m_stack.front().floating) {
        size_t below = 0;
        while (below < m_stack.size() && m_stack[below].floating) ++below;
        // Already the first window under the floating ones: nothing moves.
        if (index == static_cast<long>(below) && window->IsWindowShown()) return;
        if (index >= 0) {
            m_stack.erase(m_stack.begin() + index);
            if (index < static_cast<long>(below)) --below;
        }
        m_stack.insert(m_stack.begin() + static_cast<long>(below), entry);
        // The window is shown and active, the floating ones stay above it. The stack is
        // complete before any window hears of it, so a window that reacts by bringing another
        // one to the front finds it in order.
        std::vector<ILxStackWindow*> floating;
        for (size_t i = below; i-- > 0;) floating.push_back(m_stack[i].window);
        window->ActivateWindow();
        for (ILxStackWindow* above : floating) {
            if (Contains(above)) above->RaiseWindow();
        }
        return;
    }
    if (index >= 0) m_stack.erase(m_stack.begin() + index);
    m_stack.insert(m_stack.begin(), entry);
    window->ActivateWindow();
    if (ILxStackWindow* front = FrontWindow()) front->RebuildMenus();
}

void CWindowController::Remove(ILxStackWindow* window) {
    const long index = IndexOf(window);
    if (index < 0) return;
    m_stack.erase(m_stack.begin() + index);
    if (index == 0 && !m_stack.empty()) {
        ILxStackWindow* front = m_stack.front().window;
        front->ActivateWindow();
        front->RebuildMenus();
    }
    if (window->IsWindowShown()) window->HideWindow();
}

void CWindowController::Forget(ILxStackWindow* window) {
    const long index = IndexOf(window);
    if (index >= 0) m_stack.erase(m_stack.begin() + index);
}

ILxStackWindow* CWindowController::FrontWindow() const {
    return m_stack.empty() ? nullptr : m_stack.front().window;
}

ILxStackWindow* CWindowController::FrontRegularWindow() const {
    for (const WindowStackObject& entry : m_stack) {
        if (!entry.floating) return entry.window;
    }
    return nullptr;
}

bool CWindowController::IsTopFloating() const {
    return !m_stack.empty() && m_stack.front().floating;
}
