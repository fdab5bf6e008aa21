/** @file CLxWindowFrame.cpp
 ** What a window adds to its frame: its menus and tool bar, and its place in the window stack. **/
#include "CLxWindow.h"
#include "CLxWindowBars.h"

void CLxWindow::SetMenus(std::unique_ptr<CLxMenuHolder> menus) {
    if (m_menus) m_menus->Attach(nullptr);
    m_menus = std::move(menus);
    if (m_menus) m_menus->Attach(this);
}

void CLxWindow::SetToolbar(std::unique_ptr<CLxToolbarHolder> toolbar) {
    m_toolbar = std::move(toolbar);
}

void CLxWindow::UpdateBarsStatus() {
    if (m_menus) m_menus->UpdateStatus();
    if (m_toolbar) m_toolbar->UpdateStatus();
}

void CLxWindow::ActivateWindow() {
    if (m_windowImp) m_windowImp->ShowAndActivate();
}

void CLxWindow::RaiseWindow() {
    if (m_windowImp) m_windowImp->BringToFront();
}

void CLxWindow::HideWindow() {
    if (m_windowImp) m_windowImp->Show(false);
}

void CLxWindow::RebuildMenus() { SendMessage(kLxMsgMenusChanged, nullptr); }

void CLxWindow::UpdateStatus() {
    CLxContainer::UpdateStatus();
    UpdateBarsStatus();
}
