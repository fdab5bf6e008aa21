/** @file CLxGtkMenus.h
 ** GTK menu bars (built from the menu description, with status updates and accelerators),
 ** tool bars and context menus. **/
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "ILxContextMenuImp.h"
#include "ILxMenuBarImp.h"
#include "ILxToolbarImp.h"

class CLxGtkWindowImp;

class CLxGtkMenuBarImp : public ILxMenuBarImp {
public:
    CLxGtkMenuBarImp();
    ~CLxGtkMenuBarImp() override;

    void Build(const std::vector<LxMenuDesc>& menus) override;
    void UpdateStatus() override;
    void Attach(ILxWindowImp* window) override;
    const std::vector<LxAccelerator>& Accelerators() const override { return m_accelerators; }
    void SetModifierNames(const CLxString& control, const CLxString& shift,
                          const CLxString& alt) override;

    // The item that sends `command`, for tests and status updates (null when none).
    GtkWidget* ItemFor(int32_t command) const;
    void SendCommand(int32_t command);

private:
    struct Item {
        GtkWidget* widget = nullptr;
        int32_t command = 0;
        CLxString text;
        CLxString accelName;  // "Ctrl+N", shown after the text
    };
    GtkWidget* BuildItems(const std::vector<LxMenuItemDesc>& items);
    CLxString AcceleratorName(int32_t key, uint8_t modifiers) const;
    static void OnActivate(GtkMenuItem* item, gpointer self);
    static void OnShow(GtkWidget*, gpointer self);

    GtkWidget* m_bar;  // our reference keeps it while no window holds it
    std::vector<Item> m_items;
    std::vector<LxAccelerator> m_accelerators;
    CLxGtkWindowImp* m_window = nullptr;
    CLxString m_control = CLxString::FromNarrow("Ctrl");
    CLxString m_shift = CLxString::FromNarrow("Shift");
    CLxString m_alt = CLxString::FromNarrow("Alt");
};

class CLxGtkToolbarImp : public ILxToolbarImp {
public:
    explicit CLxGtkToolbarImp(CLxGtkWindowImp* window) : m_window(window) {}

    void AddButton(int32_t imageIndex, int32_t command, const CLxString& tooltip) override;
    void AddSeparator() override;
    bool SetButtonState(int32_t command, bool enabled, bool pressed) override;
    bool Build(ILxImageImp* strip, const CLxColor& mask) override;

private:
    struct Button {
        int32_t imageIndex = -1;  // -1 for a separator
        int32_t command = 0;
        CLxString tooltip;
        GtkToolItem* item = nullptr;
    };
    static void OnClicked(GtkToolButton* button, gpointer self);

    CLxGtkWindowImp* m_window;
    std::vector<Button> m_buttons;
    GtkWidget* m_toolbar = nullptr;
};

class CLxGtkContextMenuImp : public ILxContextMenuImp {
public:
    void AddItem(const CLxString& text, int32_t command, bool enabled, bool checked,
                 bool separator) override;
    bool UpdateItem(int32_t command, const CLxString& text, bool enabled, bool checked) override;
    void* NativeMenu() const override { return nullptr; }

    // Shows the menu at a point of `widget` and waits; the chosen command, 0 for none.
    int32_t Run(GtkWidget* widget, int32_t x, int32_t y);

private:
    struct Entry {
        CLxString text;
        int32_t command = 0;
        bool enabled = true;
        bool checked = false;
        bool separator = false;
    };
    std::vector<Entry> m_entries;
};
