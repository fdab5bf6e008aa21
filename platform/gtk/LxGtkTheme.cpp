/** @file LxGtkTheme.cpp
 ** Themed control parts drawn through GTK's style context. **/
#include <gtk/gtk.h>

#include "CLxGtkGraphicsContextImp.h"

namespace {

// The widget type and style class whose look a part takes.
struct PartStyle {
    // Called when a part is drawn, so the widget type at the root of the style path is looked up
    // only then.
    GType (*type)();
    const char* node;
    const char* styleClass;
};

// Maps each theme part to the widget type, CSS node name and style class that GTK themes style it
// by. A value outside the listed parts gets the push button's look.
PartStyle StyleOf(LxThemePart part) {
    switch (part) {
        case LxThemePart::PushButton:
            return {gtk_button_get_type, "button", GTK_STYLE_CLASS_BUTTON};
        case LxThemePart::CheckBox:
            return {gtk_check_button_get_type, "check", GTK_STYLE_CLASS_CHECK};
        case LxThemePart::RadioButton:
            return {gtk_radio_button_get_type, "radio", GTK_STYLE_CLASS_RADIO};
        case LxThemePart::GroupBox:
            return {gtk_frame_get_type, "frame", GTK_STYLE_CLASS_FRAME};
        case LxThemePart::TextField:
            return {gtk_entry_get_type, "entry", GTK_STYLE_CLASS_ENTRY};
        case LxThemePart::ListBox:
            return {gtk_tree_view_get_type, "treeview", GTK_STYLE_CLASS_VIEW};
        case LxThemePart::ScrollBar:
            return {gtk_scrollbar_get_type, "scrollbar", GTK_STYLE_CLASS_SCROLLBAR};
        case LxThemePart::ProgressBar:
            return {gtk_progress_bar_get_type, "progressbar", GTK_STYLE_CLASS_TROUGH};
        case LxThemePart::Slider:
            return {gtk_scale_get_type, "scale", GTK_STYLE_CLASS_SCALE};
    }
    return {gtk_button_get_type, "button", GTK_STYLE_CLASS_BUTTON};
}

// Turns each frame-state bit into its own GTK state flag, and bits set together combine: a
// pressed, hot part gets both ACTIVE and PRELIGHT. kLxFrameDefault is not handled here;
// LxGtkDrawThemedPart adds it as a style class.
GtkStateFlags FlagsOf(uint32_t state) {
    int flags = GTK_STATE_FLAG_NORMAL;
    if (state & kLxFramePressed) flags |= GTK_STATE_FLAG_ACTIVE;
    if (state & kLxFrameDisabled) flags |= GTK_STATE_FLAG_INSENSITIVE;
    if (state & kLxFrameChecked) flags |= GTK_STATE_FLAG_CHECKED;
    if (state & kLxFrameHot) flags |= GTK_STATE_FLAG_PRELIGHT;
    return static_cast<GtkStateFlags>(flags);
}

}  // namespace

bool LxGtkDrawThemedPart(cairo_t* cr, GtkWidget* widget, LxThemePart part, uint32_t state,
                         const LxRect& rect) {
    // Without an open display there is no theme to draw with: the caller draws plain frames.
    GdkScreen* screen =
        widget != nullptr ? gtk_widget_get_screen(widget) : gdk_screen_get_default();
    if (screen == nullptr) return false;
    const PartStyle style = StyleOf(part);
    // A one-element widget path lets the theme match the part without building a real widget. Its
    // object name makes CSS node selectors such as "button" apply.
    GtkWidgetPath* path = gtk_widget_path_new();
    gtk_widget_path_append_type(path, style.type());
    gtk_widget_path_iter_set_object_name(path, -1, style.node);
    GtkStyleContext* context = gtk_style_context_new();
    gtk_style_context_set_path(context, path);
    // The context needs the screen to find the theme's style providers.
    gtk_style_context_set_screen(context, screen);
    gtk_style_context_add_class(context, style.styleClass);
    if (state & kLxFrameDefault) gtk_style_context_add_class(context, GTK_STYLE_CLASS_DEFAULT);
    gtk_style_context_set_state(context, FlagsOf(state));
    const double x = rect.x;
    const double y = rect.y;
    const double w = rect.width;
    const double h = rect.height;
    // Check boxes and radio buttons draw their indicator mark over the background. The other parts
    // draw a background and a frame only.
    switch (part) {
        case LxThemePart::CheckBox:
            gtk_render_background(context, cr, x, y, w, h);
            gtk_render_check(context, cr, x, y, w, h);
            break;
        case LxThemePart::RadioButton:
            gtk_render_background(context, cr, x, y, w, h);
            gtk_render_option(context, cr, x, y, w, h);
            break;
        case LxThemePart::ScrollBar:
        case LxThemePart::ProgressBar:
        case LxThemePart::Slider:
            gtk_render_background(context, cr, x, y, w, h);
            gtk_render_frame(context, cr, x, y, w, h);
            break;
        default:
            gtk_render_background(context, cr, x, y, w, h);
            gtk_render_frame(context, cr, x, y, w, h);
            break;
    }
    // The context and the path are both created in this call and released before it returns.
    // Nothing is kept between calls.
    g_object_unref(context);
    gtk_widget_path_unref(path);
    return true;
}
