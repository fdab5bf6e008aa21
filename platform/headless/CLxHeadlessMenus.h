/** @file CLxHeadlessMenus.h
 ** Menus of the headless backend as records a test reads and activates: context menus, menu
 ** bars with their status and accelerators, and tool bars. **/
#pragma once

#include <vector>

#include "ILxContextMenuImp.h"
#include "ILxMenuBarImp.h"
#include "ILxToolbarImp.h"

class CLxHeadlessWindowImp;

// One item as shown: the text with its accelerator's name after a tab, and its state.
struct HeadlessMenuItem {
    bool separator = false;
    bool submenu = false;
    CLxString text;   // as shown
    CLxString label;  // as described
    int32_t command = 0;
    bool enabled = true;
    bool checked = false;
    bool marked = false;
    int32_t accelKey = 0;
    uint8_t accelModifiers = 0;
    std::vector<HeadlessMenuItem> items;  // a submenu's
};

struct HeadlessMenu {
    CLxString title;
    int32_t command = 0;
    bool enabled = true;
    std::vector<HeadlessMenuItem> items;
};

class CLxHeadlessContextMenuImp : public ILxContextMenuImp {
public:
    void AddItem(const CLxString& text, int32_t command, bool enabled, bool checked,
                 bool separator) override;
    bool UpdateItem(int32_t command, const CLxString& text, bool enabled, bool checked) override;
    void* NativeMenu() const override { return const_cast<CLxHeadlessContextMenuImp*>(this); }

    const std::vector<HeadlessMenuItem>& Items() const { return m_items; }

private:
    std::vector<HeadlessMenuItem> m_items;
};

class CLxHeadlessMenuBarImp : public ILxMenuBarImp {
public:
    CLxHeadlessMenuBarImp();
    ~CLxHeadlessMenuBarImp() override;

    void Build(const std::vector<LxMenuDesc>& menus) override;
    void UpdateStatus() override;
    void Attach(ILxWindowImp* window) override;
    const std::vector<LxAccelerator>& Accelerators() const override { return m_accelerators; }
    void SetModifierNames(const CLxString& control, const CLxString& shift,
                          const CLxString& alt) override;

    const std::vector<HeadlessMenu>& Menus() const { return m_menus; }
    CLxHeadlessWindowImp* Window() const { return m_window; }
    // The item sending `command` (searched through submenus), null when none does.
    const HeadlessMenuItem* Find(int32_t command) const;
    // The command of an accelerator code, 0 when the table has none.
    int32_t CommandForAccelerator(int32_t code) const;
    void ForgetWindow() { m_window = nullptr; }
    // "Ctrl+Shift+S": the accelerator's name in the menus.
    CLxString AcceleratorName(int32_t key, uint8_t modifiers) const;

private:
    void UpdateItems(std::vector<HeadlessMenuItem>& items);
    bool AskStatus(int32_t command, HeadlessMenuItem& shown, const CLxString& text,
                   int32_t accelKey, uint8_t accelModifiers);

    std::vector<LxMenuDesc> m_desc;
    std::vector<HeadlessMenu> m_menus;
    std::vector<LxAccelerator> m_accelerators;
    CLxHeadlessWindowImp* m_window = nullptr;
    CLxString m_control;
    CLxString m_shift;
    CLxString m_alt;
};

struct HeadlessToolButton {
    bool separator = false;
    int32_t imageIndex = 0;
    int32_t command = 0;
    CLxString tooltip;
    bool enabled = true;
    bool pressed = false;
};

class CLxHeadlessToolbarImp : public ILxToolbarImp {
public:
    explicit CLxHeadlessToolbarImp(CLxHeadlessWindowImp* window);
    ~CLxHeadlessToolbarImp() override;

    void AddButton(int32_t imageIndex, int32_t command, const CLxString& tooltip) override;
    void AddSeparator() override;
    bool SetButtonState(int32_t command, bool enabled, bool pressed) override;
    bool Build(ILxImageImp* strip, const CLxColor& mask) override;

    const std::vector<HeadlessToolButton>& Buttons() const { return m_buttons; }
    bool IsShown() const { return m_shown; }
    CLxHeadlessWindowImp* Window() const { return m_window; }
    void ForgetWindow() { m_window = nullptr; }

private:
    CLxHeadlessWindowImp* m_window;
    std::vector<HeadlessToolButton> m_buttons;
    bool m_shown = false;
};
