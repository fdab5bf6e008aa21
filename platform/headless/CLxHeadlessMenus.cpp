/** @file CLxHeadlessMenus.cpp
 ** Headless context menus, menu bars (status queries, accelerator names) and tool bars. **/
#include "CLxHeadlessMenus.h"

#include <algorithm>

#include "CLxHeadlessWindowImp.h"

// Only the first three flags matter for a real item. A separator ignores the text, command and
// flags and keeps the defaults (command 0, enabled, unchecked), so UpdateItem never matches it,
// even when a command was passed with it.
void CLxHeadlessContextMenuImp::AddItem(const CLxString& text, int32_t command, bool enabled,
                                        bool checked, bool separator) {
    HeadlessMenuItem item;
    item.separator = separator;
    if (!separator) {
        item.text = text;
        item.command = command;
        item.enabled = enabled;
        item.checked = checked;
    }
    m_items.push_back(item);
}

// Changes only the first non-separator item with this command, so a later duplicate is never
// updated. Returns false and leaves the menu as it was when no item sends the command.
bool CLxHeadlessContextMenuImp::UpdateItem(int32_t command, const CLxString& text, bool enabled,
                                           bool checked) {
    for (HeadlessMenuItem& item : m_items) {
        if (!item.separator && item.command == command) {
            item.text = text;
            item.enabled = enabled;
            item.checked = checked;
            return true;
        }
    }
    return false;
}

namespace {

// Copies a description recursively into the shown form. Text and label both start as the described
// text; label keeps it so that each status update rebuilds text from it. Enabled and checked stay
// at their defaults until UpdateStatus asks the focused control.
HeadlessMenuItem ShownItem(const LxMenuItemDesc& desc) {
    HeadlessMenuItem item;
    item.separator = desc.kind == LxMenuItemKind::Separator;
    item.submenu = desc.kind == LxMenuItemKind::Submenu;
    item.text = desc.text;
    item.label = desc.text;
    item.command = desc.command;
    item.accelKey = desc.accelKey;
    item.accelModifiers = desc.accelModifiers;
    for (const LxMenuItemDesc& sub : desc.items) item.items.push_back(ShownItem(sub));
    return item;
}

// Walks depth first in menu order and adds only Command items with a nonzero key. Because
// CommandForAccelerator returns the first match, the key of an earlier item wins over a later
// duplicate.
void CollectAccelerators(const std::vector<LxMenuItemDesc>& items,
                         std::vector<LxAccelerator>& table) {
    for (const LxMenuItemDesc& item : items) {
        if (item.kind == LxMenuItemKind::Command && item.accelKey != 0)
            table.push_back({LxAcceleratorCode(item.accelKey, item.accelModifiers), item.command});
        CollectAccelerators(item.items, table);
    }
}

// Checks each item before its submenu and returns the first match. A separator is never returned,
// but its children are still searched.
const HeadlessMenuItem* FindIn(const std::vector<HeadlessMenuItem>& items, int32_t command) {
    for (const HeadlessMenuItem& item : items) {
        if (!item.separator && item.command == command) return &item;
        if (const HeadlessMenuItem* found = FindIn(item.items, command)) return found;
    }
    return nullptr;
}

// Names for keys that have no printable character. Null for any other key, so AcceleratorName
// falls back to the key code as a character.
const char16_t* KeyName(int32_t key) {
    switch (key) {
        case kLxKeyEscape:
            return u"Esc";
        case kLxKeyPageUp:
            return u"PgUp";
        case kLxKeyPageDown:
            return u"PgDn";
        case kLxKeyHome:
            return u"Home";
        case kLxKeyEnd:
            return u"End";
        case kLxKeyDelete:
            return u"Del";
        case kLxKeyBackspace:
            return u"Backspace";
        case kLxKeyTab:
            return u"Tab";
        case kLxKeyReturn:
            return u"Enter";
        case kLxKeyClear:
            return u"Clear";
        case kLxKeyUp:
            return u"Up";
        case kLxKeyDown:
            return u"Down";
        case kLxKeyLeft:
            return u"Left";
        case kLxKeyRight:
            return u"Right";
        case kLxKeySpace:
            return u"Space";
        default:
            return nullptr;
    }
}

}  // namespace

// These names are used until SetModifierNames replaces them.
CLxHeadlessMenuBarImp::CLxHeadlessMenuBarImp()
    : m_control(u"Ctrl"), m_shift(u"Shift"), m_alt(u"Alt") {}

// Attach(nullptr) clears the window's menuBar when it still points here, so the window is not left
// holding this destroyed bar.
CLxHeadlessMenuBarImp::~CLxHeadlessMenuBarImp() { Attach(nullptr); }

// Replaces everything from an earlier Build, so pointers returned by Find become invalid. The
// stored description is kept as given, and every item starts enabled and unchecked until
// UpdateStatus.
void CLxHeadlessMenuBarImp::Build(const std::vector<LxMenuDesc>& menus) {
    m_desc = menus;
    m_menus.clear();
    m_accelerators.clear();
    for (const LxMenuDesc& desc : menus) {
        HeadlessMenu menu;
        menu.title = desc.title;
        menu.command = desc.command;
        for (const LxMenuItemDesc& item : desc.items) menu.items.push_back(ShownItem(item));
        m_menus.push_back(menu);
        CollectAccelerators(desc.items, m_accelerators);
    }
}

void CLxHeadlessMenuBarImp::SetModifierNames(const CLxString& control, const CLxString& shift,
                                             const CLxString& alt) {
    m_control = control;
    m_shift = shift;
    m_alt = alt;
}

// Modifiers always come in the order Ctrl, Shift, Alt, each followed by '+'. For example,
// Control|Shift with kLxKeyF1+2 gives 2+1=3, so the name is "Ctrl+Shift+F3".
CLxString CLxHeadlessMenuBarImp::AcceleratorName(int32_t key, uint8_t modifiers) const {
    CLxString name;
    const char16_t plus = u'+';
    if (modifiers & kLxModControl) name.Append(m_control), name.Append(&plus, 1);
    if (modifiers & kLxModShift) name.Append(m_shift), name.Append(&plus, 1);
    if (modifiers & kLxModAlt) name.Append(m_alt), name.Append(&plus, 1);
    if (key >= kLxKeyF1 && key <= kLxKeyF12) {
        CLxString f;
        f.Format(u"F%d", key - kLxKeyF1 + 1);
        name.Append(f);
    } else if (const char16_t* text = KeyName(key)) {
        name.Append(CLxString(text));
    } else {
        // Any other key is taken as one UTF-16 unit. For example, 'S' with Control gives "Ctrl+S".
        const char16_t unit = static_cast<char16_t>(key);
        name.Append(&unit, 1);
    }
    return name;
}

// Sends a status query to the focused control of the attached window. With no window, or when
// nothing handles it, the item shows disabled, unchecked, unmarked and with the described text.
// Otherwise the handler's flags apply, and its text only when hasText is set. The accelerator name
// follows a tab, as in "Save\tCtrl+S".
bool CLxHeadlessMenuBarImp::AskStatus(int32_t command, HeadlessMenuItem& shown,
                                      const CLxString& text, int32_t accelKey,
                                      uint8_t accelModifiers) {
    LxPlatformEvent event;
    event.type = kLxMsgCommandStatus;
    event.kind = LxEventKind::Command;
    event.command.id = command;
    const bool handled = m_window && m_window->DeliverToFocus(event);
    shown.enabled = handled && event.command.enabled;
    shown.checked = handled && event.command.checked;
    shown.marked = handled && event.command.marked;
    shown.text = handled && event.command.hasText ? event.command.text : text;
    if (accelKey != 0) {
        const char16_t tab = u'\t';
        shown.text.Append(&tab, 1);
        shown.text.Append(AcceleratorName(accelKey, accelModifiers));
    }
    return handled;
}

// Skips separators together with their children. Each item's text is rebuilt from its label, so
// repeated updates do not stack accelerator names. An item is asked before its submenu's items.
void CLxHeadlessMenuBarImp::UpdateItems(std::vector<HeadlessMenuItem>& items) {
    for (HeadlessMenuItem& item : items) {
        if (item.separator) continue;
        AskStatus(item.command, item, item.label, item.accelKey, item.accelModifiers);
        UpdateItems(item.items);
    }
}

// The title is asked with its own command and no accelerator, and only its enabled flag is kept.
// The scratch item is then discarded.
void CLxHeadlessMenuBarImp::UpdateStatus() {
    for (HeadlessMenu& menu : m_menus) {
        HeadlessMenuItem title;
        AskStatus(menu.command, title, menu.title, 0, 0);
        menu.enabled = title.enabled;
        UpdateItems(menu.items);
    }
}

// The old window's link is cleared only if it still names this bar, since another bar may have
// attached since. A window that is not a headless one casts to null and leaves the bar detached.
void CLxHeadlessMenuBarImp::Attach(ILxWindowImp* window) {
    if (m_window && m_window->menuBar == this) m_window->menuBar = nullptr;
    m_window = dynamic_cast<CLxHeadlessWindowImp*>(window);
    if (m_window) m_window->menuBar = this;
}

// Searches menus in order and returns the first match. The pointer points into m_menus and is
// valid only until the next Build.
const HeadlessMenuItem* CLxHeadlessMenuBarImp::Find(int32_t command) const {
    for (const HeadlessMenu& menu : m_menus) {
        if (const HeadlessMenuItem* found = FindIn(menu.items, command)) return found;
    }
    return nullptr;
}

// A linear scan where the first entry wins. Because 0 means "none", an accelerator for command 0
// cannot be told apart from a missing one.
int32_t CLxHeadlessMenuBarImp::CommandForAccelerator(int32_t code) const {
    for (const LxAccelerator& accelerator : m_accelerators) {
        if (accelerator.code == code) return accelerator.command;
    }
    return 0;
}

// Registers itself in the window's list as it is constructed. With a null window it stays
// unregistered and Build fails.
CLxHeadlessToolbarImp::CLxHeadlessToolbarImp(CLxHeadlessWindowImp* window) : m_window(window) {
    if (m_window) m_window->toolbars.push_back(this);
}

// Removes every occurrence of this bar from the window's list, unless ForgetWindow has already
// cleared the pointer.
CLxHeadlessToolbarImp::~CLxHeadlessToolbarImp() {
    if (m_window) {
        auto& bars = m_window->toolbars;
        bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    }
}

// New buttons start enabled and not pressed.
void CLxHeadlessToolbarImp::AddButton(int32_t imageIndex, int32_t command,
                                      const CLxString& tooltip) {
    HeadlessToolButton button;
    button.imageIndex = imageIndex;
    button.command = command;
    button.tooltip = tooltip;
    m_buttons.push_back(button);
}

void CLxHeadlessToolbarImp::AddSeparator() {
    HeadlessToolButton separator;
    separator.separator = true;
    m_buttons.push_back(separator);
}

// Unlike the context menu's UpdateItem, this updates every button with the command. It returns
// true if any button matched.
bool CLxHeadlessToolbarImp::SetButtonState(int32_t command, bool enabled, bool pressed) {
    bool found = false;
    for (HeadlessToolButton& button : m_buttons) {
        if (!button.separator && button.command == command) {
            button.enabled = enabled;
            button.pressed = pressed;
            found = true;
        }
    }
    return found;
}

// The image strip and mask are not used. Building only marks the bar as shown, and fails without a
// window.
bool CLxHeadlessToolbarImp::Build(ILxImageImp*, const CLxColor&) {
    if (m_window == nullptr) return false;
    m_shown = true;
    return true;
}
