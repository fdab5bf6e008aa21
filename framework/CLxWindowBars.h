/** @file CLxWindowBars.h
 ** A window's menu bar and tool bar, as the window owns them: the platform bars with what they
 ** were built from, and the status of their commands. **/
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CLxColor.h"
#include "ILxMenuBarImp.h"
#include "ILxToolbarImp.h"

class CLxWindow;
class ILxImageImp;

// The menus of one window. Their items' status is asked by the platform bar from the window's
// focused component (so the command road decides), whenever the window's menus change.
class CLxMenuHolder {
public:
    CLxMenuHolder();
    // Detaches the bar from its window.
    ~CLxMenuHolder();
    CLxMenuHolder(const CLxMenuHolder&) = delete;
    CLxMenuHolder& operator=(const CLxMenuHolder&) = delete;

    // Replaces the menus (and the accelerators they carry).
    void Build(std::vector<LxMenuDesc> menus);
    const std::vector<LxMenuDesc>& Menus() const { return m_menus; }
    // Asks and shows the status of every item.
    void UpdateStatus();
    ILxMenuBarImp& Imp() { return *m_imp; }

private:
    friend class CLxWindow;
    void Attach(CLxWindow* window);

    std::unique_ptr<ILxMenuBarImp> m_imp;
    std::vector<LxMenuDesc> m_menus;
    bool m_attached = false;
};

// The tool bar of one window: image buttons that send commands, each enabled and pressed as
// its command's status says (enabled, checked).
class CLxToolbarHolder {
public:
    explicit CLxToolbarHolder(CLxWindow& window);
    ~CLxToolbarHolder();
    CLxToolbarHolder(const CLxToolbarHolder&) = delete;
    CLxToolbarHolder& operator=(const CLxToolbarHolder&) = delete;

    void AddButton(int32_t imageIndex, int32_t command, const CLxString& tooltip);
    void AddSeparator();
    // Makes the bar from a strip of square images (null for none) whose background is `mask`.
    bool Build(ILxImageImp* strip, const CLxColor& mask);
    // Asks each button's command's status from the window's focused component.
    void UpdateStatus();
    const std::vector<int32_t>& Commands() const { return m_commands; }
    ILxToolbarImp& Imp() { return *m_imp; }

private:
    CLxWindow& m_window;
    std::unique_ptr<ILxToolbarImp> m_imp;
    std::vector<int32_t> m_commands;
};
