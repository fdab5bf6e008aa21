/** @file CLxWindowList.cpp
 ** The application's list of open windows. **/
#include "CLxWindowList.h"

CLxListedWindow::~CLxListedWindow() {
    // A window destroyed while listed unlinks itself, so the list never holds a freed window.
    if (m_list) m_list->Remove(this);
}

CLxWindowList::~CLxWindowList() {
    CLxListedWindow* window = m_first;
    while (window) {
        CLxListedWindow* next = window->m_next;
        // Clearing m_list stops a window that outlives the list from calling Remove on it later.
        window->m_list = nullptr;
        window->m_next = nullptr;
        window->m_previous = nullptr;
        window = next;
    }
}

void CLxWindowList::Add(CLxListedWindow* window) {
    if (!window) return;
    // Re-adding moves a window to the end: with A, B, C, adding A gives B, C, A and the count
    // stays 3.
    if (window->m_list) window->m_list->Remove(window);
    window->m_list = this;
    window->m_previous = m_last;
    window->m_next = nullptr;
    if (m_last) {
        m_last->m_next = window;
    } else {
        m_first = window;
    }
    m_last = window;
    ++m_count;
}

void CLxWindowList::Remove(CLxListedWindow* window) {
    // The check keeps the count right when a window is removed twice or belongs to another list.
    if (!window || window->m_list != this) return;
    if (window->m_previous) {
        window->m_previous->m_next = window->m_next;
    } else {
        m_first = window->m_next;
    }
    if (window->m_next) {
        window->m_next->m_previous = window->m_previous;
    } else {
        m_last = window->m_previous;
    }
    window->m_list = nullptr;
    window->m_next = nullptr;
    window->m_previous = nullptr;
    --m_count;
}
