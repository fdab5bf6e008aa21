/** @file CLxGtkMenus.cpp
 ** GTK menu bars with their accelerators and status updates, tool bars from an image strip,
 ** and context menus. **/
#include "CLxGtkMenus.h"

#include <algorithm>

#include "CLxGtkWindowImp.h"
#include "GtkShared.h"
#include "ILxImageImp.h"

namespace {

// Framework menu text marks its mnemonic with '&'; GTK with '_'.
std::string MnemonicText(const CLxString& text) {
    // Single '&' becomes GTK's '_', "&&" becomes a literal '&', and a literal '_' is doubled so
    // GTK does not take it as a mnemonic. For example, "Save && _Exit &Now" becomes "Save & __Exit
    // _Now". Walking the UTF-8 bytes one at a time works because multibyte UTF-8 never contains
    // the ASCII '&' or '_'.
    std::string utf8 = LxGtkUtf8(text);
    std::string result;
    for (size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        if (c == '_') {
            result += "__";
        } else if (c == '&') {
            if (i + 1 < utf8.size() && utf8[i + 1] == '&') {
                result += '&';
                ++i;
            } else {
                result += '_';
            }
        } else {
            result += c;
        }
    }
    return result;
}

// Returns null for keys not listed, which makes AcceleratorName fall back to the key code as one
// character.
const char* KeyName(int32_t key) {
    switch (key) {
        case kLxKeyEscape: return "Esc";
        case kLxKeyPageUp: return "PgUp";
        case kLxKeyPageDown: return "PgDn";
        case kLxKeyHome: return "Home";
        case kLxKeyEnd: return "End";
        case kLxKeyDelete: return "Del";
        case kLxKeyBackspace: return "Backspace";
        case kLxKeyTab: return "Tab";
        case kLxKeyReturn: return "Enter";
        case kLxKeyClear: return "Clear";
        case kLxKeyUp: return "Up";
        case kLxKeyDown: return "Down";
        case kLxKeyLeft: return "Left";
        case kLxKeyRight: return "Right";
        case kLxKeySpace: return "Space";
        default: return nullptr;
    }
}

// A menu item showing `text` with `accel` at its right edge.
GtkWidget* NewMenuItem(const CLxString& text, const CLxString& accel) {
    // The label is packed to expand, which pushes the accelerator text to the right end. The
    // accelerator is only shown as text; key handling uses the m_accelerators table.
    GtkWidget* item = gtk_menu_item_new();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 24);
    GtkWidget* label = gtk_label_new_with_mnemonic(MnemonicText(text).c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_box_pack_start(GTK_BOX(box), label, TRUE, TRUE, 0);
    if (!accel.IsEmpty()) {
        GtkWidget* accelLabel = gtk_label_new(LxGtkUtf8(accel).c_str());
        gtk_style_context_add_class(gtk_widget_get_style_context(accelLabel), "accelerator");
        gtk_box_pack_end(GTK_BOX(box), accelLabel, FALSE, FALSE, 0);
    }
    gtk_container_add(GTK_CONTAINER(item), box);
    return item;
}

void SetItemText(GtkWidget* item, const CLxString& text, bool checked) {
    // This expects the box layout that NewMenuItem builds, whose first child is the mnemonic
    // label.
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(item));
    if (box == nullptr) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(box));
    if (children != nullptr) {
        // A checked item is shown with a check mark in front of its text.
        std::string shown = (checked ? std::string("\u2713 ") : std::string()) + MnemonicText(text);
        gtk_label_set_text_with_mnemonic(GTK_LABEL(children->data), shown.c_str());
    }
    g_list_free(children);
}

}  // namespace

// Sinking the floating reference makes the bar owned here, so it outlives being added to or
// removed from a window; the destructor drops that reference.
CLxGtkMenuBarImp::CLxGtkMenuBarImp() : m_bar(gtk_menu_bar_new()) { g_object_ref_sink(m_bar); }

CLxGtkMenuBarImp::~CLxGtkMenuBarImp() {
    // The window is only detached while it still shows this bar.
    if (m_window != nullptr && m_window->MenuBar() == this) m_window->AttachMenuBar(nullptr, nullptr);
    g_object_unref(m_bar);
}

CLxString CLxGtkMenuBarImp::AcceleratorName(int32_t key, uint8_t modifiers) const {
    // Key 0 means no accelerator, giving an empty name. Modifiers come in the order control,
    // shift, alt: with the names "Ctrl" and "Shift", F5 with both gives "Ctrl+Shift+F5". An
    // unnamed key is shown as one UTF-16 unit, so 'S' shows as "S".
    if (key == 0) return {};
    CLxString name;
    CLxString plus = CLxString::FromNarrow("+");
    if (modifiers & kLxModControl) { name.Append(m_control); name.Append(plus); }
    if (modifiers & kLxModShift) { name.Append(m_shift); name.Append(plus); }
    if (modifiers & kLxModAlt) { name.Append(m_alt); name.Append(plus); }
    if (key >= kLxKeyF1 && key <= kLxKeyF12) {
        CLxString f;
        f.Format(u"F%d", key - kLxKeyF1 + 1);
        name.Append(f);
    } else if (const char* keyName = KeyName(key)) {
        name.Append(CLxString::FromNarrow(keyName));
    } else {
        char16_t unit = static_cast<char16_t>(key);
        name.Append(&unit, 1);
    }
    return name;
}

// Submenus are built recursively. Each menu's "show" signal refreshes every item's status first.
// Submenu titles are recorded too, so they get status updates, but only leaf items are connected
// to "activate". Only Command items with a key go into the accelerator table.
GtkWidget* CLxGtkMenuBarImp::BuildItems(const std::vector<LxMenuItemDesc>& items) {
    GtkWidget* menu = gtk_menu_new();
    g_signal_connect(menu, "show", G_CALLBACK(OnShow), this);
    for (const LxMenuItemDesc& desc : items) {
        GtkWidget* widget = nullptr;
        if (desc.kind == LxMenuItemKind::Separator) {
            widget = gtk_separator_menu_item_new();
        } else {
            CLxString accel = AcceleratorName(desc.accelKey, desc.accelModifiers);
            widget = NewMenuItem(desc.text, accel);
            // The record is pushed before the recursion, so a submenu's title comes before its
            // children in m_items.
            m_items.push_back({widget, desc.command, desc.text, accel});
            if (desc.kind == LxMenuItemKind::Submenu)
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), BuildItems(desc.items));
            else
                g_signal_connect(widget, "activate", G_CALLBACK(OnActivate), this);
            if (desc.kind == LxMenuItemKind::Command && desc.accelKey != 0)
                m_accelerators.push_back(
                    {LxAcceleratorCode(desc.accelKey, desc.accelModifiers), desc.command});
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
    }
    return menu;
}

// Destroying the old title items also destroys their submenus. The item and accelerator records
// are cleared next so that no destroyed widget is referenced afterwards.
void CLxGtkMenuBarImp::Build(const std::vector<LxMenuDesc>& menus) {
    GList* old = gtk_container_get_children(GTK_CONTAINER(m_bar));
    for (GList* it = old; it != nullptr; it = it->next) gtk_widget_destroy(GTK_WIDGET(it->data));
    g_list_free(old);
    m_items.clear();
    m_accelerators.clear();
    for (const LxMenuDesc& desc : menus) {
        GtkWidget* title = gtk_menu_item_new_with_mnemonic(MnemonicText(desc.title).c_str());
        // The widget is named "menu-" followed by the command, so it can be looked up by name.
        gtk_widget_set_name(title, ("menu-" + std::to_string(desc.command)).c_str());
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), BuildItems(desc.items));
        gtk_menu_shell_append(GTK_MENU_SHELL(m_bar), title);
    }
    // Newly made widgets stay hidden until they are shown.
    gtk_widget_show_all(m_bar);
}

// For each item, the focus is asked through a status event, and its answer is read back from the
// event's fields. The item is sensitive only when enabled was reported. The reported text replaces
// the label, and when none is reported the item's original text is restored.
void CLxGtkMenuBarImp::UpdateStatus() {
    if (m_window == nullptr) return;
    for (Item& item : m_items) {
        LxPlatformEvent event;
        event.type = kLxMsgCommandStatus;
        event.kind = LxEventKind::Command;
        event.command.id = item.command;
        m_window->DeliverToFocus(event);
        bool answered = event.command.enabled || event.command.checked || event.command.hasText;
        gtk_widget_set_sensitive(item.widget, answered && event.command.enabled);
        SetItemText(item.widget, event.command.hasText ? event.command.text : item.text,
                    event.command.checked);
    }
}

// A window that is not a GTK window casts to null, which leaves the bar detached. The previous
// window is detached only if it still shows this bar.
void CLxGtkMenuBarImp::Attach(ILxWindowImp* window) {
    auto* gtkWindow = dynamic_cast<CLxGtkWindowImp*>(window);
    if (m_window != nullptr && m_window != gtkWindow && m_window->MenuBar() == this)
        m_window->AttachMenuBar(nullptr, nullptr);
    m_window = gtkWindow;
    if (m_window != nullptr) m_window->AttachMenuBar(this, m_bar);
}

void CLxGtkMenuBarImp::SetModifierNames(const CLxString& control, const CLxString& shift,
                                        const CLxString& alt) {
    m_control = control;
    m_shift = shift;
    m_alt = alt;
}

// This is a linear search that returns the first item with the command, or null.
GtkWidget* CLxGtkMenuBarImp::ItemFor(int32_t command) const {
    for (const Item& item : m_items)
        if (item.command == command) return item.widget;
    return nullptr;
}

void CLxGtkMenuBarImp::SendCommand(int32_t command) {
    if (m_window == nullptr) return;
    LxPlatformEvent event;
    event.type = kLxMsgCommand;
    event.kind = LxEventKind::Command;
    event.command.id = command;
    m_window->DeliverToFocus(event);
}

// The activated widget is mapped back to its command by searching the item records.
void CLxGtkMenuBarImp::OnActivate(GtkMenuItem* widget, gpointer self) {
    auto* bar = static_cast<CLxGtkMenuBarImp*>(self);
    for (const Item& item : bar->m_items) {
        if (item.widget == GTK_WIDGET(widget)) {
            bar->SendCommand(item.command);
            return;
        }
    }
}

void CLxGtkMenuBarImp::OnShow(GtkWidget*, gpointer self) {
    static_cast<CLxGtkMenuBarImp*>(self)->UpdateStatus();
}

// Tool bars.

void CLxGtkToolbarImp::AddButton(int32_t imageIndex, int32_t command, const CLxString& tooltip) {
    // This only records the button; its widget is made by Build.
    m_buttons.push_back({imageIndex, command, tooltip, nullptr});
}

// An image index of -1 marks a separator.
void CLxGtkToolbarImp::AddSeparator() { m_buttons.push_back({-1, 0, {}, nullptr}); }

// This returns true when any non-separator button has the command, even if its widget has not been
// built yet. While a toggle button's state is set, OnClicked is blocked so the change does not
// send a command.
bool CLxGtkToolbarImp::SetButtonState(int32_t command, bool enabled, bool pressed) {
    bool found = false;
    for (Button& button : m_buttons) {
        if (button.imageIndex < 0 || button.command != command) continue;
        found = true;
        if (button.item == nullptr) continue;
        gtk_widget_set_sensitive(GTK_WIDGET(button.item), enabled);
        if (GTK_IS_TOGGLE_TOOL_BUTTON(button.item)) {
            g_signal_handlers_block_by_func(button.item, reinterpret_cast<gpointer>(OnClicked), this);
            gtk_toggle_tool_button_set_active(GTK_TOGGLE_TOOL_BUTTON(button.item), pressed);
            g_signal_handlers_unblock_by_func(button.item, reinterpret_cast<gpointer>(OnClicked), this);
        }
    }
    return found;
}

namespace {

// Image `index` of a strip of square images, with the mask colour made transparent.
GdkPixbuf* StripImage(ILxImageImp* strip, int32_t index, const CLxColor& mask) {
    // The strip is a row of squares whose side is the strip's height. Image `index` takes columns
    // index * side up to (index + 1) * side - 1: with height 16, index 2 uses columns 32 to 47 and
    // needs a width of at least 48.
    if (strip == nullptr) return nullptr;
    LxSize size = strip->Size();
    int32_t side = size.height;
    if (side <= 0 || (index + 1) * side > size.width) return nullptr;
    const LxPixel* pixels = strip->Pixels();
    if (pixels == nullptr) return nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, side, side);
    guchar* out = gdk_pixbuf_get_pixels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    // The mask is compared on RGB only, whatever the alpha. A matching pixel gets alpha 0, and
    // every other pixel keeps its own alpha in the RGBA output.
    uint32_t maskRgb = (static_cast<uint32_t>(mask.Red()) << 16) |
                       (static_cast<uint32_t>(mask.Green()) << 8) | mask.Blue();
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            uint32_t argb = pixels[static_cast<size_t>(y) * size.width + index * side + x];
            guchar* p = out + y * stride + x * 4;
            p[0] = static_cast<guchar>(argb >> 16);
            p[1] = static_cast<guchar>(argb >> 8);
            p[2] = static_cast<guchar>(argb);
            p[3] = (argb & 0xFFFFFF) == maskRgb ? 0 : static_cast<guchar>(argb >> 24);
        }
    }
    return pixbuf;
}

}  // namespace

// The tool bar widget is made once. Later calls only make widgets for buttons added since,
// appending them at the end. A failed strip image still gives a button, with no icon.
bool CLxGtkToolbarImp::Build(ILxImageImp* strip, const CLxColor& mask) {
    if (m_window == nullptr) return false;
    if (m_toolbar == nullptr) {
        m_toolbar = gtk_toolbar_new();
        gtk_toolbar_set_style(GTK_TOOLBAR(m_toolbar), GTK_TOOLBAR_ICONS);
        m_window->AddToolbarWidget(m_toolbar);
    }
    for (Button& button : m_buttons) {
        if (button.item != nullptr) continue;
        if (button.imageIndex < 0) {
            button.item = gtk_separator_tool_item_new();
        } else {
            GtkWidget* icon = nullptr;
            if (GdkPixbuf* pixbuf = StripImage(strip, button.imageIndex, mask)) {
                // The strip is in the screen's pixels: on a screen of two pixels a point, a
                // 32-pixel image takes 16 points, each pixel shown as it is.
                int scale = gtk_widget_get_scale_factor(GTK_WIDGET(m_window->NativeWindow()));
                cairo_surface_t* surface =
                    gdk_cairo_surface_create_from_pixbuf(pixbuf, scale, nullptr);
                icon = gtk_image_new_from_surface(surface);
                cairo_surface_destroy(surface);
                g_object_unref(pixbuf);
            }
            std::string tip = LxGtkUtf8(button.tooltip);
            button.item = gtk_tool_button_new(icon, tip.c_str());
            gtk_tool_item_set_tooltip_text(button.item, tip.c_str());
            gtk_widget_set_name(GTK_WIDGET(button.item),
                                ("tool-" + std::to_string(button.command)).c_str());
            // The command is stored on the widget as data, where OnClicked reads it back.
            g_object_set_data(G_OBJECT(button.item), "folian-command",
                              GINT_TO_POINTER(button.command));
            g_signal_connect(button.item, "clicked", G_CALLBACK(OnClicked), this);
        }
        gtk_toolbar_insert(GTK_TOOLBAR(m_toolbar), button.item, -1);
    }
    gtk_widget_show_all(m_toolbar);
    return true;
}

// The command comes from the data Build attached to the button, not from the button records.
void CLxGtkToolbarImp::OnClicked(GtkToolButton* button, gpointer self) {
    auto* bar = static_cast<CLxGtkToolbarImp*>(self);
    LxPlatformEvent event;
    event.type = kLxMsgCommand;
    event.kind = LxEventKind::Command;
    event.command.id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "folian-command"));
    if (bar->m_window != nullptr) bar->m_window->DeliverToFocus(event);
}

// Context menus.

void CLxGtkContextMenuImp::AddItem(const CLxString& text, int32_t command, bool enabled,
                                   bool checked, bool separator) {
    // A separator keeps Entry's default fields; any other entry is filled in full with its
    // separator flag false.
    Entry entry;
    entry.separator = separator;
    if (!separator) entry = {text, command, enabled, checked, false};
    m_entries.push_back(entry);
}

// This changes the first non-separator entry with the command. Because Run builds new widgets
// every time, the change appears at the next Run.
bool CLxGtkContextMenuImp::UpdateItem(int32_t command, const CLxString& text, bool enabled,
                                      bool checked) {
    for (Entry& entry : m_entries) {
        if (!entry.separator && entry.command == command) {
            entry.text = text;
            entry.enabled = enabled;
            entry.checked = checked;
            return true;
        }
    }
    return false;
}

namespace {

// Shared by Run and its callbacks on Run's stack; a chosen value of 0 means nothing was picked.
struct MenuRun {
    GMainLoop* loop = nullptr;
    int32_t chosen = 0;
};

void OnContextActivate(GtkMenuItem* item, gpointer data) {
    static_cast<MenuRun*>(data)->chosen =
        GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "folian-command"));
}

void OnContextDone(GtkMenuShell*, gpointer data) {
    // "activate" comes before "deactivate"'s idle; quit once GTK has finished with the menu.
    g_idle_add([](gpointer run) -> gboolean {
        g_main_loop_quit(static_cast<MenuRun*>(run)->loop);
        return G_SOURCE_REMOVE;
    }, data);
}

}  // namespace

// The menu is built anew from the entries and popped up at a 1 by 1 rectangle at (x, y) in the
// widget's window. A nested main loop then runs until the deactivate idle quits it. The menu is
// destroyed before `run` goes out of scope, and the chosen command, or 0, is returned.
int32_t CLxGtkContextMenuImp::Run(GtkWidget* widget, int32_t x, int32_t y) {
    // Without a realized window there is nothing to pop up over, so 0 is returned.
    if (widget == nullptr || gtk_widget_get_window(widget) == nullptr) return 0;
    MenuRun run;
    GtkWidget* menu = gtk_menu_new();
    for (const Entry& entry : m_entries) {
        GtkWidget* item = nullptr;
        if (entry.separator) {
            item = gtk_separator_menu_item_new();
        } else {
            // Every entry is a check item, so its checked state can be shown.
            item = gtk_check_menu_item_new_with_mnemonic(MnemonicText(entry.text).c_str());
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), entry.checked);
            gtk_widget_set_sensitive(item, entry.enabled);
            g_object_set_data(G_OBJECT(item), "folian-command", GINT_TO_POINTER(entry.command));
            g_signal_connect(item, "activate", G_CALLBACK(OnContextActivate), &run);
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    }
    gtk_widget_show_all(menu);
    // The loop must exist before the menu can be deactivated, because the idle callback quits it
    // through `run`.
    run.loop = g_main_loop_new(nullptr, FALSE);
    g_signal_connect(menu, "deactivate", G_CALLBACK(OnContextDone), &run);
    GdkRectangle at{x, y, 1, 1};
    gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(widget), &at,
                           GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
    g_main_loop_run(run.loop);
    g_main_loop_unref(run.loop);
    gtk_widget_destroy(menu);
    return run.chosen;
}
