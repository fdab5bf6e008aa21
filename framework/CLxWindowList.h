/** @file CLxWindowList.h
 ** The application's list of open windows, and the small base a window implements to be in it. **/
#pragma once

#include <cstdint>

class CLxApplication;
class CLxWindowList;
class ILxMessageTarget;

// What the list needs of a window: the target the application posts close requests (26) to.
// The list does not own its windows; a window leaves the list when it is destroyed.
class CLxListedWindow {
public:
    CLxListedWindow() = default;
    virtual ~CLxListedWindow();
    CLxListedWindow(const CLxListedWindow&) = delete;
    CLxListedWindow& operator=(const CLxListedWindow&) = delete;

    virtual ILxMessageTarget& WindowTarget() = 0;

    // The list holding this window (null when none), and its neighbours there.
    CLxWindowList* List() const { return m_list; }
    CLxListedWindow* NextWindow() const { return m_next; }
    CLxListedWindow* PreviousWindow() const { return m_previous; }

private:
    friend class CLxWindowList;
    CLxWindowList* m_list = nullptr;
    CLxListedWindow* m_next = nullptr;
    CLxListedWindow* m_previous = nullptr;
};

class CLxWindowList {
public:
    explicit CLxWindowList(CLxApplication* application) : m_application(application) {}
    // Windows still listed are let go, not deleted.
    ~CLxWindowList();
    CLxWindowList(const CLxWindowList&) = delete;
    CLxWindowList& operator=(const CLxWindowList&) = delete;

    // Appends the window, taking it out of any list it was in first.
    void Add(CLxListedWindow* window);
    // Takes the window out; a window that is not listed here is ignored.
    void Remove(CLxListedWindow* window);

    CLxApplication* Application() const { return m_application; }
    int32_t Count() const { return m_count; }
    CLxListedWindow* First() const { return m_first; }
    CLxListedWindow* Last() const { return m_last; }
    // The window counted as the front one: the first, or the last when `activatedFlag` is set.
    CLxListedWindow* Front(bool activatedFlag) const { return activatedFlag ? m_last : m_first; }

private:
    CLxApplication* m_application;
    int32_t m_count = 0;
    CLxListedWindow* m_first = nullptr;
    CLxListedWindow* m_last = nullptr;
};
