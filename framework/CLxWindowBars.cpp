/** @file CLxWindowBars.cpp
 ** A window's menu bar and tool bar. **/
#include "CLxWindowBars.h"

#include "CLxWindow.h"
#include "LxCommandStatus.h"

CLxMenuHolder::CLxMenuHolder() : m_imp(ILxMenuBarImp::Create()) {}

CLxMenuHolder::~CLxMenuHolder() {
    // A bar that was never attached, or was detached, is not told again.
    if (m_attached) m_imp->Attach(nullptr);
}

void CLxMenuHolder::Attach(CLxWindow* window) {
    m_imp->Attach(window ? window->WindowImp() : nullptr);
    // Recorded so the destructor detaches only a bar that is still on a window.
    m_attached = window != nullptr;
}

void CLxMenuHolder::Build(std::vector<LxMenuDesc> menus) {
    // Stored before building, so the platform builds from the same vector Menus() returns.
    m_menus = std::move(menus);
    m_imp->Build(m_menus);
}

void CLxMenuHolder::UpdateStatus() { m_imp->UpdateStatus(); }

CLxToolbarHolder::CLxToolbarHolder(CLxWindow& window)
    : m_window(window), m_imp(ILxToolbarImp::Create(window.WindowImp())) {}

CLxToolbarHolder::~CLxToolbarHolder() = default;

void CLxToolbarHolder::AddButton(int32_t imageIndex, int32_t command, const CLxString& tooltip) {
    m_imp->AddButton(imageIndex, command, tooltip);
    // Remembered for UpdateStatus; a command added twice is queried twice, and separators add
    // nothing.
    m_commands.push_back(command);
}

void CLxToolbarHolder::AddSeparator() { m_imp->AddSeparator(); }

bool CLxToolbarHolder::Build(ILxImageImp* strip, const CLxColor& mask) {
    return m_imp->Build(strip, mask);
}

void CLxToolbarHolder::UpdateStatus() {
    CLxComponent* focused = m_window.FocusedComponent();
    // Without a focused component the query starts at the window itself.
    ILxMessageTarget& target = focused ? *static_cast<ILxMessageTarget*>(focused) : m_window;
    for (int32_t command : m_commands) {
        const LxCommandStatus status = LxQueryCommandStatus(target, command);
        // A query nobody handled gives a disabled, unpressed button, even if the command's fields
        // were set.
        m_imp->SetButtonState(command, status.ShownEnabled(), status.handled && status.checked);
    }
}
