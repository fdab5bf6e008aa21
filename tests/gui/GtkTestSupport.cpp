/** @file GtkTestSupport.cpp
 ** Settling, widget lookup and xdotool input for the GTK GUI tests. **/
#include "GtkTestSupport.h"

#include <cstring>

namespace gtktest {

// Keeps looping for the whole span even when nothing is pending. Each pass flushes requests to the
// X server with a display sync, handles every pending GTK event and then sleeps 5 ms. The default
// 200 ms therefore makes about forty passes, so events that arrive late, such as configure and
// redraw events, are still handled.
void Settle(int milliseconds) {
    gint64 until = g_get_monotonic_time() + milliseconds * 1000;
    while (g_get_monotonic_time() < until) {
        gdk_display_sync(gdk_display_get_default());
        while (g_main_context_pending(nullptr)) gtk_main_iteration();
        g_usleep(5000);
    }
}

bool RunUntil(const std::function<bool()>& done) {
    // g_get_monotonic_time counts microseconds, so 5000000 is the five-second deadline.
    gint64 until = g_get_monotonic_time() + 5000000;
    while (!done() && g_get_monotonic_time() < until) {
        while (g_main_context_pending(nullptr)) gtk_main_iteration();
        g_usleep(5000);
    }
    // done is asked once more after the loop, so a condition that turned true on the last pass
    // still counts. The result is false only if the condition still fails at the deadline.
    return done();
}

// Only mapped windows count, and the GType name must match exactly, so a subclass with its own
// type name is not found under its parent's name.
GtkWidget* ShownToplevel(const char* typeName) {
    GtkWidget* found = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* it = toplevels; it != nullptr && found == nullptr; it = it->next) {
        auto* widget = GTK_WIDGET(it->data);
        if (gtk_widget_get_mapped(widget) && std::strcmp(G_OBJECT_TYPE_NAME(widget), typeName) == 0)
            found = widget;
    }
    // Only the list's cells are freed here; the windows themselves are left as they are.
    g_list_free(toplevels);
    return found;
}

// Searches depth first and tests each widget before its children, so the first match in forall's
// order wins. A null root gives null.
GtkWidget* FindWidget(GtkWidget* root, const std::function<bool(GtkWidget*)>& match) {
    if (root == nullptr) return nullptr;
    if (match(root)) return root;
    if (!GTK_IS_CONTAINER(root)) return nullptr;
    GtkWidget* found = nullptr;
    // Internal children too (a dialog's action area).
    GList* children = nullptr;
    // The children are gathered into a list before anything is searched, because a forall callback
    // cannot stop early and the loop below stops at the first match.
    gtk_container_forall(
        GTK_CONTAINER(root),
        [](GtkWidget* child, gpointer list) {
            *static_cast<GList**>(list) = g_list_append(*static_cast<GList**>(list), child);
        },
        &children);
    for (GList* it = children; it != nullptr && found == nullptr; it = it->next)
        found = FindWidget(GTK_WIDGET(it->data), match);
    g_list_free(children);
    return found;
}

// Mapped toplevels are searched in list order and unmapped ones are skipped whole, so a hidden
// dialog's widgets are never returned.
GtkWidget* FindShown(const std::function<bool(GtkWidget*)>& match) {
    GtkWidget* found = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* it = toplevels; it != nullptr && found == nullptr; it = it->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(it->data)))
            found = FindWidget(GTK_WIDGET(it->data), match);
    g_list_free(toplevels);
    return found;
}

GtkWidget* FindButton(GtkWidget* root, const char* label) {
    return FindWidget(root, [label](GtkWidget* widget) {
        // Unmapped buttons are skipped, so a hidden button with the same label is not picked.
        if (!GTK_IS_BUTTON(widget) || !gtk_widget_get_mapped(widget)) return false;
        const char* text = gtk_button_get_label(GTK_BUTTON(widget));
        // The label is compared byte for byte, mnemonic underscore included: "_OK" matches a
        // button labelled "_OK", but "OK" would not.
        return text != nullptr && std::strcmp(text, label) == 0;
    });
}

// Adds the widget's offset inside its toplevel, the toplevel's origin on the screen and half the
// widget's allocation. For example, an 80×30 button at (10, 20) in a window whose origin is (100,
// 200) gives (150, 235).
LxPoint ScreenCentre(GtkWidget* widget) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    gint x = 0, y = 0, originX = 0, originY = 0;
    gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
    return {originX + x + gtk_widget_get_allocated_width(widget) / 2,
            originY + y + gtk_widget_get_allocated_height(widget) / 2};
}

void Xdotool(const std::string& arguments) {
    std::string command = "xdotool " + arguments;
    // Returns at once, so the input may reach the display only after the caller has moved on;
    // callers settle or poll afterwards.
    g_spawn_command_line_async(command.c_str(), nullptr);
}

void ClickAt(LxPoint screen) {
    // --sync makes xdotool wait until the pointer has reached the point before it clicks, so the
    // click lands on the widget that was measured.
    Xdotool("mousemove --sync " + std::to_string(screen.x) + " " + std::to_string(screen.y) +
            " click 1");
}

// The type name is copied into a std::string inside the lambda, so the finder does not depend on
// the caller's char pointer outliving the constructor.
WhenShown::WhenShown(const char* typeName, std::function<void(GtkWidget*)> act)
    : WhenShown([type = std::string(typeName)] { return ShownToplevel(type.c_str()); },
                std::move(act)) {}

WhenShown::WhenShown(std::function<GtkWidget*()> find, std::function<void(GtkWidget*)> act)
    : m_find(std::move(find)), m_act(std::move(act)) {
    // The timer runs on the default main context every 50 ms, so it fires inside whatever loop is
    // running, a dialog's included. It holds `this`, so the object must stay where it is until it
    // acts or is destroyed.
    m_source = g_timeout_add(50, Poll, this);
}

WhenShown::~WhenShown() {
    // Removing the source keeps Poll from running on a destroyed object. m_source is zero once
    // Poll has acted, so a source that has already finished is not removed again.
    if (m_source != 0) g_source_remove(m_source);
}

gboolean WhenShown::Poll(gpointer data) {
    auto* self = static_cast<WhenShown*>(data);
    GtkWidget* shown = self->m_find();
    // Two polls after it appears, so that it has its size and the input focus.
    if (shown == nullptr || ++self->m_polls < 3) return G_SOURCE_CONTINUE;
    // Cleared before act, because returning G_SOURCE_REMOVE ends the source and the destructor
    // must not remove it a second time.
    self->m_source = 0;
    self->m_acted = true;
    self->m_act(shown);
    return G_SOURCE_REMOVE;
}

CloseAfter::CloseAfter(const char* typeName, int milliseconds) : m_type(typeName) {
    // A one-shot timer: Close returns G_SOURCE_REMOVE, so it fires at most once.
    m_source = g_timeout_add(static_cast<guint>(milliseconds), Close, this);
}

CloseAfter::~CloseAfter() {
    if (m_source != 0) g_source_remove(m_source);
}

gboolean CloseAfter::Close(gpointer data) {
    auto* self = static_cast<CloseAfter*>(data);
    self->m_source = 0;
    // Acts only if a window of that type is still shown. gtk_window_close asks the window to close
    // as a window manager's close request would, which ends a running dialog.
    if (GtkWidget* left = ShownToplevel(self->m_type.c_str())) gtk_window_close(GTK_WINDOW(left));
    return G_SOURCE_REMOVE;
}

}  // namespace gtktest
