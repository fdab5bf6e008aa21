/** @file CLxGtkSystemImp.cpp
 ** The display's system services on GDK. **/
#include "CLxGtkSystemImp.h"

#include <gtk/gtk.h>

#include "GtkShared.h"
#include "LxGtkPlatform.h"

// Maps a framework cursor id to a GDK cursor type, with the left pointer for any id not listed.
// With no display it returns null; otherwise the caller owns a new cursor reference and must unref
// it, as SetCursor does.
GdkCursor* LxGtkCursor(GdkDisplay* display, int32_t cursorId) {
    // The cursor theme's shapes by their classic X names, so that the shape shown can be read
    // back (gdk_cursor_get_cursor_type).
    GdkCursorType type = GDK_LEFT_PTR;
    switch (static_cast<LxCursor>(cursorId)) {
        case LxCursor::Text: type = GDK_XTERM; break;
        case LxCursor::Wait: type = GDK_WATCH; break;
        case LxCursor::ResizeLeftRight: type = GDK_SB_H_DOUBLE_ARROW; break;
        case LxCursor::ResizeUpDown: type = GDK_SB_V_DOUBLE_ARROW; break;
        case LxCursor::ResizeDiagonal: type = GDK_BOTTOM_RIGHT_CORNER; break;
        case LxCursor::Hand: type = GDK_HAND2; break;
        default: break;
    }
    return display != nullptr ? gdk_cursor_new_for_display(display, type) : nullptr;
}

// Uses the primary monitor, then the first monitor, and falls back to the POSIX base class's work
// area when there is no display or no monitor. The result is the area GDK reports, which leaves
// out space that desktop panels reserve.
LxRect CLxGtkSystemImp::WorkArea() const {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
    if (monitor == nullptr && display != nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr) return CLxPosixSystemImp::WorkArea();
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return {area.x, area.y, area.width, area.height};
}

void CLxGtkSystemImp::SetCursor(int32_t cursorId) {
    // The cursor of the window under the pointer: the toplevel windows of this program.
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return;
    // One cursor object is shared by every toplevel. gdk_window_set_cursor keeps its own
    // reference, so the local reference is released after the loop.
    GdkCursor* cursor = LxGtkCursor(display, cursorId);
    // The list is new but its widgets are not referenced, so only the list itself is freed with
    // g_list_free.
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* it = toplevels; it != nullptr; it = it->next) {
        GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(it->data));
        // Unrealized or hidden toplevels are skipped and keep whatever cursor they had.
        if (window != nullptr && gtk_widget_get_visible(GTK_WIDGET(it->data)))
            gdk_window_set_cursor(window, cursor);
    }
    g_list_free(toplevels);
    if (cursor != nullptr) g_object_unref(cursor);
}

void CLxGtkSystemImp::Beep() {
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_beep(display);
}

// Runs a modal colour chooser seeded with the current colour. On OK the colour is overwritten; on
// cancel or close it stays as it was, and the return value says which.
bool CLxGtkSystemImp::ChooseColour(CLxColor& colour) {
    GtkWidget* dialog = gtk_color_chooser_dialog_new(nullptr, nullptr);
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
    // Channels scale from 0..255 to 0..1; red 128 becomes about 0.502. Alpha is fixed at 1 since
    // the chooser is opaque-only.
    GdkRGBA start{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &start);
    bool chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (chosen) {
        GdkRGBA rgba;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
        // Adding 0.5 before truncation rounds to the nearest byte. For example, 0.502 * 255 =
        // 128.01 becomes 128, and a channel of 0.9999 * 255 = 254.97 becomes 255 instead of
        // truncating to 254.
        colour = CLxColor(static_cast<uint8_t>(rgba.red * 255 + 0.5),
                          static_cast<uint8_t>(rgba.green * 255 + 0.5),
                          static_cast<uint8_t>(rgba.blue * 255 + 0.5));
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

// Returns the default seat's pointer in screen coordinates, or (0, 0) when there is no display,
// seat or pointer.
LxPoint CLxGtkSystemImp::MousePosition() const {
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr) return {};
    gint x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    return {x, y};
}

CLxColor CLxGtkSystemImp::SystemColour(int32_t colourId) const {
    // The theme names no colours by these ids; the classic table stays, with the text colours
    // (menu, window and button text, grey text) taken from the theme.
    GtkStateFlags state = GTK_STATE_FLAG_NORMAL;
    // Ids 7, 8 and 18 read the theme's normal text colour and 17 its insensitive colour. Every
    // other id goes to the base class's table.
    switch (colourId) {
        case 7: case 8: case 18: break;
        case 17: state = GTK_STATE_FLAG_INSENSITIVE; break;
        default: return CLxPosixSystemImp::SystemColour(colourId);
    }
    // A label that is never shown serves as a probe for the theme's text colour. g_object_ref_sink
    // takes over its floating reference, so the single unref below destroys it.
    GtkWidget* probe = gtk_label_new("");
    g_object_ref_sink(probe);
    GdkRGBA rgba;
    GtkStyleContext* style = gtk_widget_get_style_context(probe);
    // The context's state is set to the same state that is then queried, so the colour read
    // matches that state.
    gtk_style_context_set_state(style, state);
    gtk_style_context_get_color(style, state, &rgba);
    g_object_unref(probe);
    return CLxColor(static_cast<uint8_t>(rgba.red * 255 + 0.5),
                    static_cast<uint8_t>(rgba.green * 255 + 0.5),
                    static_cast<uint8_t>(rgba.blue * 255 + 0.5));
}
