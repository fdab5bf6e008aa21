/** @file CLxGtkComponentImp.cpp
 ** GTK components: the widget of each kind, placement, focus, timers, mouse and key events,
 ** and the notifications each kind turns into commands. **/
#include "CLxGtkComponentImp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CLxGtkDragImp.h"
#include "CLxGtkImageImp.h"
#include "CLxGtkMenus.h"
#include "CLxGtkWindowImp.h"
#include "GtkShared.h"
#include "ILxGraphicsContextImp.h"
#include "LxGtkGraphics.h"
#include "LxControlKeys.h"
#include "LxGtkPlatform.h"
#include "LxPlatform.h"

namespace {

// Key under which each component stores itself on its widgets, on both m_widget and m_control.
// LxGtkComponentOf reads it while walking up from any widget, and Detach clears it so that a
// detached component is no longer found.
const char* const kComponentKey = "folian-component";

// Set while a component paints, so that a paint asked for meanwhile waits for the next frame.
struct PaintScope {
    // Construction and destruction move the shared counter up and down, so nesting works. Update
    // paints only while the counter is zero.
    PaintScope() { ++CLxGtkComponentImp::s_painting; }
    ~PaintScope() { --CLxGtkComponentImp::s_painting; }
};

// Each timer gets one of these, made with g_new in StartTimer. GLib frees it with g_free when the
// source is removed, so it lives exactly as long as the timeout. The id becomes the type of the
// delivered event.
struct TimerData {
    CLxGtkComponentImp* component;
    int32_t id;
};

}  // namespace

// Children areas are GtkLayouts: unlike GtkFixed they ask no room for their children, so the
// framework's bounds alone decide every size.
GtkWidget* LxGtkNewChildArea() { return gtk_layout_new(nullptr, nullptr); }

namespace {
// A child area (GtkLayout) does not pass a child's new place, size or visibility up to the
// window, so a control shown, moved or resized after the window was laid out kept its old
// allocation (or none) until the window itself was resized: the window is asked to allocate
// again.
void QueueWindowLayout(GtkWidget* widget) {
    // Only a visible toplevel is asked to lay out again. A widget not yet in a window, or in a
    // hidden one, is laid out when that window is shown.
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (top != nullptr && gtk_widget_is_toplevel(top) && gtk_widget_get_visible(top))
        gtk_widget_queue_resize(top);
}
}  // namespace

// fresh is true only for a widget's first placement, from PlaceInParent or the group box's frame.
// Every later call moves a child the layout already holds, because putting the same child twice is
// not allowed.
void LxGtkPlaceChild(GtkWidget* area, GtkWidget* child, int32_t x, int32_t y, bool fresh) {
    if (fresh)
        gtk_layout_put(GTK_LAYOUT(area), child, x, y);
    else
        gtk_layout_move(GTK_LAYOUT(area), child, x, y);
}

// Depth of paints in progress, shared by all components. It is raised by PaintScope in OnDraw and
// around the frame in PaintRegion.
int CLxGtkComponentImp::s_painting = 0;
// The one component holding the mouse capture, or null. IsPointerTarget sends every pointer event
// to it while it is set, and the destructor, ReleaseMouse and Detach clear it.
CLxGtkComponentImp* CLxGtkComponentImp::s_capture = nullptr;

// Inner widgets, such as the text view inside a scrolled window or the entry inside a combo box,
// carry no key of their own, so the walk goes up through the parents. The first widget marked with
// a component decides. It returns null once the top is passed with no mark found.
CLxGtkComponentImp* LxGtkComponentOf(GtkWidget* widget) {
    for (; widget != nullptr; widget = gtk_widget_get_parent(widget)) {
        auto* component =
            static_cast<CLxGtkComponentImp*>(g_object_get_data(G_OBJECT(widget), kComponentKey));
        if (component != nullptr) return component;
    }
    return nullptr;
}

// A component with no parent builds no widget and is placed nowhere here. Only children get a
// native widget at construction, placed at the current m_bounds.
CLxGtkComponentImp::CLxGtkComponentImp(int32_t kind, int32_t id, ILxEventSink* owner,
                                       CLxGtkComponentImp* parent)
    : m_kind(kind), m_id(id), m_owner(owner), m_parent(parent) {
    if (parent != nullptr) {
        BuildWidget();
        PlaceInParent();
    }
}

// Timers and the idle leave handler hold this raw pointer, so they are removed before the object
// goes. The input method's handlers are disconnected before its last reference is dropped, so that
// a late commit cannot reach a deleted component.
CLxGtkComponentImp::~CLxGtkComponentImp() {
    if (s_capture == this) s_capture = nullptr;
    StopAllTimers();
    EndDrag();
    if (m_im != nullptr) {
        g_signal_handlers_disconnect_by_data(m_im, this);
        g_object_unref(m_im);
        m_im = nullptr;
    }
    if (m_widget != nullptr) gtk_widget_destroy(m_widget);
    if (m_store != nullptr) g_object_unref(m_store);
    if (m_pending != nullptr) cairo_region_destroy(m_pending);
}

// Reference counted. Deliver holds a reference for the length of each delivery, so an owner that
// releases the component from inside a handler does not delete it under the running callback.
void CLxGtkComponentImp::Release() {
    if (--m_refCount == 0) delete this;
}

// Idempotent: once m_owner is null it returns at once, and every native callback that checks
// m_owner becomes a no-op. Posts, timers, drag and capture are cleared first, while the owner is
// still known to LxGtkDiscardPosts.
void CLxGtkComponentImp::Detach() {
    if (m_owner == nullptr) return;
    LxGtkDiscardPosts(this, m_owner);
    StopAllTimers();
    EndDrag();
    ReleaseMouse();
    m_owner = nullptr;
    if (m_im != nullptr) {
        g_signal_handlers_disconnect_by_data(m_im, this);
        gtk_im_context_set_client_window(m_im, nullptr);
        g_object_unref(m_im);
        m_im = nullptr;
    }
    if (m_widget != nullptr) {
        // With the key removed, events on these widgets no longer map to this component while GTK
        // tears them down.
        g_object_set_data(G_OBJECT(m_widget), kComponentKey, nullptr);
        if (m_control != nullptr) g_object_set_data(G_OBJECT(m_control), kComponentKey, nullptr);
        GtkWidget* widget = m_widget;
        // The pointers are cleared before the destroy, so any code reached during destruction
        // already sees a component with no widget. OnDestroyed clears them again harmlessly.
        m_widget = m_control = m_fixed = m_mouseWidget = nullptr;
        gtk_widget_destroy(widget);
    }
}

// m_widget is the outer widget placed in the parent, m_control the one that holds the data and
// takes focus, and m_fixed the child area, for kinds that contain children. Kinds that set no
// m_control get m_widget for it at the end.
void CLxGtkComponentImp::BuildWidget() {
    switch (m_kind) {
        case kLxKindButton:
            m_widget = gtk_button_new_with_label("");
            g_signal_connect(m_widget, "clicked", G_CALLBACK(OnClicked), this);
            break;
        case kLxKindImageButton:
            // No label: the image-button style's small padding keeps it inside its 30 x 30.
            m_widget = gtk_button_new();
            gtk_style_context_add_class(gtk_widget_get_style_context(m_widget), "image-button");
            g_signal_connect(m_widget, "clicked", G_CALLBACK(OnClicked), this);
            break;
        case kLxKindCheckbox:
            m_widget = gtk_check_button_new_with_label("");
            g_signal_connect(m_widget, "clicked", G_CALLBACK(OnClicked), this);
            break;
        case kLxKindRadioButton: {
            // Joins the group of the radio button made last in the same parent.
            GtkRadioButton* group = nullptr;
            // Scans the parent's child area in its child order and keeps the last radio button
            // found. For example, a second radio button in a panel joins the first's group. With
            // none, a null group starts a new one.
            if (m_parent->m_fixed != nullptr) {
                GList* children = gtk_container_get_children(GTK_CONTAINER(m_parent->m_fixed));
                for (GList* it = children; it != nullptr; it = it->next)
                    if (GTK_IS_RADIO_BUTTON(it->data)) group = GTK_RADIO_BUTTON(it->data);
                g_list_free(children);
            }
            m_widget = gtk_radio_button_new_with_label_from_widget(group, "");
            g_signal_connect(m_widget, "clicked", G_CALLBACK(OnClicked), this);
            break;
        }
        case kLxKindLabel:
            m_widget = gtk_label_new("");
            // Left aligned, as labels are laid out from their left edge.
            gtk_label_set_xalign(GTK_LABEL(m_widget), 0.0f);
            break;
        case kLxKindTextField:
            m_widget = gtk_entry_new();
            g_signal_connect(m_widget, "changed", G_CALLBACK(OnChanged), this);
            break;
        case kLxKindMultilineTextField: {
            // The scrolled window is what gets placed and sized. The text view inside is the
            // control, and its buffer, not the view, emits "changed".
            m_widget = gtk_scrolled_window_new(nullptr, nullptr);
            m_control = gtk_text_view_new();
            gtk_container_add(GTK_CONTAINER(m_widget), m_control);
            g_signal_connect(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_control)), "changed",
                             G_CALLBACK(OnChanged), this);
            break;
        }
        case kLxKindListbox:
        case kLxKindMultiListbox: {
            // One string column. A row's index in the store is the row number sent in list
            // commands.
            m_store = gtk_list_store_new(1, G_TYPE_STRING);
            m_widget = gtk_scrolled_window_new(nullptr, nullptr);
            m_control = gtk_tree_view_new_with_model(GTK_TREE_MODEL(m_store));
            // No header and a single untitled column, so the view shows only the list of strings.
            gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(m_control), FALSE);
            gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(m_control), -1, "",
                                                        gtk_cell_renderer_text_new(), "text", 0,
                                                        nullptr);
            gtk_container_add(GTK_CONTAINER(m_widget), m_control);
            g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_control)), "changed",
                             G_CALLBACK(OnSelectionChanged), this);
            g_signal_connect(m_control, "row-activated", G_CALLBACK(OnRowActivated), this);
            // A press is reported before the list acts on it.
            ConnectMouse(m_control);
            // The list takes the focus before its selection changes, so that the change
            // reaches the list's owner as the focused component.
            g_signal_connect(m_control, "button-press-event", G_CALLBACK(OnListButton), this);
            break;
        }
        case kLxKindProgressBar:
            m_widget = gtk_progress_bar_new();
            break;
        case kLxKindScrollbar:
        case kLxKindSlider: {
            // Value 0 in the range 0 to 100, with step 1, page step 10 and page size 0. The
            // framework sets the real range through properties.
            GtkAdjustment* adjustment = gtk_adjustment_new(0, 0, 100, 1, 10, 0);
            if (m_kind == kLxKindScrollbar) {
                // The orientation starts vertical; SetBounds switches it from the bounds' shape.
                m_widget = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, adjustment);
            } else {
                m_widget = gtk_scale_new(GTK_ORIENTATION_HORIZONTAL, adjustment);
                // Only the track and thumb are drawn, with no number beside it.
                gtk_scale_set_draw_value(GTK_SCALE(m_widget), FALSE);
            }
            g_signal_connect(m_widget, "value-changed", G_CALLBACK(OnValueChanged), this);
            break;
        }
        case kLxKindGroupBox:
            // The frame is the bottom child of the box's own area, so that the children are
            // placed in the box's coordinates, inside the insets the framework keeps free.
            m_widget = LxGtkNewChildArea();
            m_fixed = m_widget;
            m_control = gtk_frame_new("");
            LxGtkPlaceChild(m_fixed, m_control, 0, 0, true);
            break;
        case kLxKindPopup:
        case kLxKindCombo2:
            m_widget = gtk_combo_box_text_new();
            g_signal_connect(m_widget, "changed", G_CALLBACK(OnChanged), this);
            break;
        case kLxKindCombo:
            m_widget = gtk_combo_box_text_new_with_entry();
            // The entry asks for no width of its own, so the box fits the bounds it is given.
            gtk_entry_set_width_chars(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_widget))), 1);
            g_signal_connect(m_widget, "changed", G_CALLBACK(OnChanged), this);
            break;
        case kLxKindCustom:
            m_widget = gtk_drawing_area_new();
            // It can take focus, so a press on it focuses it in OnButton and keys reach OnKey.
            gtk_widget_set_can_focus(m_widget, TRUE);
            g_signal_connect(m_widget, "draw", G_CALLBACK(OnDraw), this);
            ConnectMouse(m_widget);
            g_signal_connect(m_widget, "key-press-event", G_CALLBACK(OnKey), this);
            // The input method needs its client window, set on realize, and focus events to
            // compose text. Its commits arrive through OnCommit.
            m_im = gtk_im_multicontext_new();
            g_signal_connect(m_im, "commit", G_CALLBACK(OnCommit), this);
            g_signal_connect(m_widget, "realize", G_CALLBACK(OnRealizeIm), this);
            g_signal_connect(m_widget, "focus-in-event", G_CALLBACK(OnFocusIm), this);
            g_signal_connect(m_widget, "focus-out-event", G_CALLBACK(OnFocusIm), this);
            break;
        default:  // panels and the unused kinds: a plain container
            // Plain containers report the pointer on the area itself, so events on empty parts of
            // a panel reach it.
            m_widget = LxGtkNewChildArea();
            m_fixed = m_widget;
            ConnectMouse(m_widget);
            break;
    }
    if (m_control == nullptr) m_control = m_widget;
    // Native controls report the pointer too, as they act on it; a group box through its area.
    if (m_mouseWidget == nullptr) ConnectMouse(m_kind == kLxKindGroupBox ? m_widget : m_control);
    // The parent's destruction takes this widget with it.
    g_signal_connect(m_widget, "destroy", G_CALLBACK(OnDestroyed), this);
    g_object_set_data(G_OBJECT(m_widget), kComponentKey, this);
    g_object_set_data(G_OBJECT(m_control), kComponentKey, this);
}

// Only the last widget passed here becomes m_mouseWidget. IsPointerTarget ignores events that
// arrive on any other widget this component connected.
void CLxGtkComponentImp::ConnectMouse(GtkWidget* widget) {
    gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_POINTER_MOTION_MASK | GDK_KEY_PRESS_MASK);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(widget, "button-release-event", G_CALLBACK(OnButton), this);
    g_signal_connect(widget, "motion-notify-event", G_CALLBACK(OnMotion), this);
    m_mouseWidget = widget;
}

// Stops an event being reported twice. GTK lets button and motion events travel from a child's
// widget up to its parents' widgets, but only the component that owns the widget under the pointer
// accepts it. While a capture is set, only the capturing component accepts.
bool CLxGtkComponentImp::IsPointerTarget(GtkWidget* widget, GdkEvent* event) const {
    if (widget != m_mouseWidget || m_owner == nullptr) return false;
    if (s_capture != nullptr) return s_capture == this;
    GtkWidget* under = gtk_get_event_widget(event);
    return under != nullptr && LxGtkComponentOf(under) == this;
}

// Uses the root coordinates, so that a captured pointer outside the widget still maps correctly.
// For example, a window origin of (100, 200), a windowless widget allocated at (10, 20) and a root
// point of (135.7, 250.2) floor to (135, 250) and give (25, 30).
LxPoint CLxGtkComponentImp::PointerPoint(double rootX, double rootY) const {
    // A window's mouse messages are in its client area's coordinates.
    GtkWidget* widget = const_cast<CLxGtkComponentImp*>(this)->Window() == this ? m_fixed : m_widget;
    GdkWindow* window = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    gint x = 0, y = 0;
    if (window != nullptr) gdk_window_get_origin(window, &x, &y);
    if (widget != nullptr && !gtk_widget_get_has_window(widget)) {
        GtkAllocation allocation;
        gtk_widget_get_allocation(widget, &allocation);
        x += allocation.x;
        y += allocation.y;
    }
    return {static_cast<int32_t>(std::floor(rootX)) - x, static_cast<int32_t>(std::floor(rootY)) - y};
}

// Does nothing without a parent child area or a widget. The size request comes from m_bounds, and
// the widget is shown only if Show(true) was recorded.
void CLxGtkComponentImp::PlaceInParent() {
    GtkWidget* area = m_parent != nullptr ? m_parent->m_fixed : nullptr;
    if (area == nullptr || m_widget == nullptr) return;
    LxGtkPlaceChild(area, m_widget, m_bounds.x, m_bounds.y, true);
    gtk_widget_set_size_request(m_widget, m_bounds.width, m_bounds.height);
    if (m_shown) gtk_widget_show_all(m_widget);
}

// Walks up the parent chain. In this definition a component with no parent yields null.
CLxGtkWindowImp* CLxGtkComponentImp::Window() {
    return m_parent != nullptr ? m_parent->Window() : nullptr;
}

// The reference taken here keeps the component alive until the owner's handler returns, even if
// the handler drops the last other reference. The result is the owner's handled flag.
bool CLxGtkComponentImp::Deliver(LxPlatformEvent& event) {
    if (m_owner == nullptr) return false;
    CLxRef<CLxGtkComponentImp> keep = CLxRef<CLxGtkComponentImp>::Retain(this);
    return m_owner->HandlePlatformEvent(event);
}

// Reports only whether the event could go out: it is true for any attached component, whatever the
// owner answered.
bool CLxGtkComponentImp::DeliverPosted(LxPlatformEvent& event) {
    if (m_owner == nullptr) return false;
    Deliver(event);
    return true;
}

// Nothing is sent while m_quiet is set or after Detach. Commands go to the window's focus delivery
// when there is a window, otherwise straight to the owner.
void CLxGtkComponentImp::SendCommand(LxEventKind kind, int32_t doubleClick, int32_t row,
                                     int32_t scrollAction, int32_t scrollPosition) {
    if (m_quiet || m_owner == nullptr) return;
    LxPlatformEvent event;
    event.type = kLxMsgCommand;
    event.kind = kind;
    event.command.id = m_id;
    event.command.doubleClick = doubleClick;
    event.command.row = row;
    event.command.scrollAction = scrollAction;
    event.command.scrollPosition = scrollPosition;
    CLxGtkWindowImp* window = Window();
    if (window != nullptr)
        window->DeliverToFocus(event);
    else
        Deliver(event);
}

// m_shown is recorded even without a widget, so PlaceInParent later honours it.
void CLxGtkComponentImp::Show(bool shown) {
    m_shown = shown;
    if (m_widget == nullptr) return;
    if (shown)
        gtk_widget_show_all(m_widget);
    else
        gtk_widget_hide(m_widget);
    QueueWindowLayout(m_widget);
}

void CLxGtkComponentImp::Enable(bool enabled) {
    m_enabled = enabled;
    if (m_widget == nullptr) return;
    // Focus is checked before the widget becomes insensitive, because an insensitive widget loses
    // it. Focus is then moved on to the next widget, so the window does not keep a focus on a
    // disabled control.
    bool hadFocus = !enabled && HasFocus();
    gtk_widget_set_sensitive(m_widget, enabled);
    if (hadFocus) {
        GtkWidget* top = gtk_widget_get_toplevel(m_widget);
        if (GTK_IS_WINDOW(top)) gtk_widget_child_focus(top, GTK_DIR_TAB_FORWARD);
    }
}

void CLxGtkComponentImp::TakeFocus() {
    if (m_control != nullptr) gtk_widget_grab_focus(m_control);
}

// Both tests must hold: the control must be its window's focus widget, and that window must hold
// the keyboard focus.
bool CLxGtkComponentImp::HasFocus() const {
    return m_control != nullptr && gtk_widget_is_focus(m_control) &&
           gtk_widget_has_focus(m_control);
}

LxInsets CLxGtkComponentImp::Insets() const {
    // A group box keeps room free for its frame and label, so children placed inside stay within
    // the border. Other kinds have no insets.
    if (m_kind == kLxKindGroupBox) return {20, 10, 10, 10};
    return {};
}

void CLxGtkComponentImp::SetLocation(LxPoint location) {
    SetBounds({location.x, location.y, m_bounds.width, m_bounds.height});
}

void CLxGtkComponentImp::SetSize(LxSize size) {
    SetBounds({m_bounds.x, m_bounds.y, size.width, size.height});
}

// Width and height are held to 0 through 32767, so -5 becomes 0 and 40000 becomes 32767. The
// position is taken as given. The bounds-changed event is delivered even when there is no widget
// or parent area to move.
void CLxGtkComponentImp::SetBounds(const LxRect& bounds) {
    m_bounds = bounds;
    m_bounds.width = std::clamp(bounds.width, 0, 32767);
    m_bounds.height = std::clamp(bounds.height, 0, 32767);
    if (m_widget != nullptr && m_parent != nullptr && m_parent->m_fixed != nullptr) {
        // A scrollbar follows its shape: 200 x 16 becomes horizontal, while 16 x 200 or a square
        // becomes vertical.
        if (m_kind == kLxKindScrollbar)
            gtk_orientable_set_orientation(GTK_ORIENTABLE(m_widget),
                                           m_bounds.width > m_bounds.height
                                               ? GTK_ORIENTATION_HORIZONTAL
                                               : GTK_ORIENTATION_VERTICAL);
        LxGtkPlaceChild(m_parent->m_fixed, m_widget, m_bounds.x, m_bounds.y, false);
        gtk_widget_set_size_request(m_widget, m_bounds.width, m_bounds.height);
        if (m_kind == kLxKindGroupBox)
            gtk_widget_set_size_request(m_control, m_bounds.width, m_bounds.height);
        QueueWindowLayout(m_widget);
    }
    LxPlatformEvent event;
    event.type = kLxMsgBoundsChanged;
    Deliver(event);
}

// A minimum of 0 x 0 when none was set.
LxSize CLxGtkComponentImp::MinimumSize() const { return m_minimum.value_or(LxSize{0, 0}); }

// -1 x -1 when no maximum was set.
LxSize CLxGtkComponentImp::MaximumSize() const { return m_maximum.value_or(LxSize{-1, -1}); }

// An explicit preferred size wins. Otherwise the size request that placement set is lifted for the
// measurement and put back afterwards, so the answer is GTK's natural size and not the current
// bounds.
LxSize CLxGtkComponentImp::PreferredSize() const {
    if (m_preferred) return *m_preferred;
    if (m_widget == nullptr) return {};
    // The natural size without the size request the placement put on it.
    // A group box is measured by its frame.
    GtkWidget* measured = m_kind == kLxKindGroupBox ? m_control : m_widget;
    gint width = 0, height = 0;
    gtk_widget_get_size_request(measured, &width, &height);
    gtk_widget_set_size_request(measured, -1, -1);
    GtkRequisition natural;
    gtk_widget_get_preferred_size(measured, nullptr, &natural);
    gtk_widget_set_size_request(measured, width, height);
    // An image button always reports 30 x 30, whatever was measured.
    if (m_kind == kLxKindImageButton) return {30, 30};
    return {natural.width, natural.height};
}

// With no widget, or a widget not yet realized, the point comes back unchanged. A windowless
// widget adds its allocation inside the parent's GdkWindow to that window's screen origin.
LxPoint CLxGtkComponentImp::ComponentToScreen(LxPoint point) const {
    if (m_widget == nullptr) return point;
    GdkWindow* window = gtk_widget_get_window(m_widget);
    if (window == nullptr) return point;
    GtkAllocation allocation;
    gtk_widget_get_allocation(m_widget, &allocation);
    gint x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    if (!gtk_widget_get_has_window(m_widget)) {
        x += allocation.x;
        y += allocation.y;
    }
    return {point.x + x, point.y + y};
}

// The inverse of ComponentToScreen, through the screen position of the component's (0, 0).
LxPoint CLxGtkComponentImp::ScreenToComponent(LxPoint point) const {
    LxPoint origin = ComponentToScreen({0, 0});
    return {point.x - origin.x, point.y - origin.y};
}

// Empty or negative rectangles are ignored. The rest accumulate in m_pending for Update, and a
// normal draw is queued as well.
void CLxGtkComponentImp::Invalidate(const LxRect& rect) {
    if (m_widget == nullptr || rect.width <= 0 || rect.height <= 0) return;
    cairo_rectangle_int_t area{rect.x, rect.y, rect.width, rect.height};
    if (m_pending == nullptr)
        m_pending = cairo_region_create_rectangle(&area);
    else
        cairo_region_union_rectangle(m_pending, &area);
    gtk_widget_queue_draw_area(m_widget, rect.x, rect.y, rect.width, rect.height);
}

// Marks the whole allocation dirty and paints at once instead of waiting for the frame clock.
void CLxGtkComponentImp::PaintNow() {
    if (m_widget == nullptr) return;
    Invalidate({0, 0, gtk_widget_get_allocated_width(m_widget),
                gtk_widget_get_allocated_height(m_widget)});
    Update();
}

// m_pending is taken and cleared before painting, so an Invalidate made during the paint starts a
// new region. Inside a paint the region is dropped here, and the draw Invalidate queued still
// paints it.
void CLxGtkComponentImp::Update() {
    if (m_pending == nullptr) return;
    cairo_region_t* pending = m_pending;
    m_pending = nullptr;
    // A paint asked for from inside a paint is left to the frame clock.
    if (m_widget != nullptr && s_painting == 0) PaintRegion(pending);
    cairo_region_destroy(pending);
}

void CLxGtkComponentImp::PaintRegion(const cairo_region_t* area) {
    GtkWidget* top = gtk_widget_get_toplevel(m_widget);
    GdkWindow* native = GTK_IS_WINDOW(top) ? gtk_widget_get_window(top) : nullptr;
    if (native == nullptr || !gtk_widget_is_drawable(m_widget)) return;
    gint x = 0, y = 0;
    // This fails when the widget is not in the toplevel's hierarchy or has no allocation; then
    // nothing is painted.
    if (!gtk_widget_translate_coordinates(m_widget, top, 0, 0, &x, &y)) return;
    // The area in the window's coordinates, inside the component.
    cairo_region_t* region = cairo_region_copy(area);
    cairo_region_translate(region, x, y);
    // Clips the area to the component inside the window. For example, an area of (0, 0, 50, 50) on
    // a 30 x 30 widget at (10, 20) gives (10, 20, 30, 30).
    cairo_rectangle_int_t whole{x, y, gtk_widget_get_allocated_width(m_widget),
                                gtk_widget_get_allocated_height(m_widget)};
    cairo_region_intersect_rectangle(region, &whole);
    if (!cairo_region_is_empty(region)) {
        // Draws the window's widgets over the area at once, as a frame of its own; the draw
        // queued by Invalidate still comes and paints the same again.
        ++s_painting;
        GdkDrawingContext* context = gdk_window_begin_draw_frame(native, region);
        cairo_t* cr = gdk_drawing_context_get_cairo_context(context);
        gtk_widget_draw(top, cr);
        gdk_window_end_draw_frame(native, context);
        --s_painting;
        // Flushes the display, so the frame reaches the screen before the caller continues.
        gdk_display_flush(gdk_window_get_display(native));
    }
    cairo_region_destroy(region);
}

// Only a GTK menu can run here. Otherwise, or without a widget, the result is 0.
int32_t CLxGtkComponentImp::ShowContextMenu(ILxContextMenuImp& menu, LxPoint point) {
    auto* gtkMenu = dynamic_cast<CLxGtkContextMenuImp*>(&menu);
    if (gtkMenu == nullptr || m_widget == nullptr) return 0;
    return gtkMenu->Run(m_widget, point.x, point.y);
}

// Sized from the bounds but at least 1 x 1, so a zero-size component still gets a context. The
// result is null when the platform installed no offscreen factory.
std::unique_ptr<ILxGraphicsContextImp> CLxGtkComponentImp::CreateOffscreenContext() {
    const LxPlatformFactories& factories = LxInstalledPlatform();
    if (factories.createOffscreenContext == nullptr) return nullptr;
    return factories.createOffscreenContext(
        {std::max(1, m_bounds.width), std::max(1, m_bounds.height)});
}

// Reads the widget's pixels back from its GdkWindow. It fails when the image is not a GTK image or
// the widget is not mapped or has no area.
bool CLxGtkComponentImp::CopyImageInto(ILxImageImp& image) {
    auto* gtkImage = dynamic_cast<CLxGtkImageImp*>(&image);
    GdkWindow* window = m_widget != nullptr ? gtk_widget_get_window(m_widget) : nullptr;
    if (gtkImage == nullptr || window == nullptr || !gtk_widget_get_mapped(m_widget)) return false;
    GtkAllocation allocation;
    gtk_widget_get_allocation(m_widget, &allocation);
    // A widget without a window of its own is at its allocation inside its parent's.
    int x = gtk_widget_get_has_window(m_widget) ? 0 : allocation.x;
    int y = gtk_widget_get_has_window(m_widget) ? 0 : allocation.y;
    if (allocation.width <= 0 || allocation.height <= 0) return false;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, x, y, allocation.width, allocation.height);
    if (pixbuf == nullptr) return false;
    int width = gdk_pixbuf_get_width(pixbuf);
    int height = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<LxPixel> pixels(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const guchar* p = data + row * stride + column * channels;
            LxPixel alpha = channels == 4 ? p[3] : 255;
            // Packs each pixel as alpha, red, green, blue from the high byte down. For example,
            // bytes 10, 20, 30 with no alpha channel give 0xFF0A141E.
            pixels[static_cast<size_t>(row) * width + column] =
                (alpha << 24) | (static_cast<LxPixel>(p[0]) << 16) |
                (static_cast<LxPixel>(p[1]) << 8) | p[2];
        }
    }
    g_object_unref(pixbuf);
    return gtkImage->Assign({width, height}, std::move(pixels));
}

// Dropped after Detach; pending posts for the owner are discarded there too.
void CLxGtkComponentImp::Post(int16_t type, CLxMessage* message) {
    if (m_owner == nullptr) return;
    LxGtkPost(this, m_owner, type, message);
}

void CLxGtkComponentImp::RefreshCursor(int32_t cursorId) {
    if (m_widget == nullptr) return;
    GdkWindow* window = gtk_widget_get_window(m_widget);
    if (window == nullptr) return;
    // The cursor is set on the widget's GdkWindow, which holds its own reference, so the local one
    // is released.
    GdkCursor* cursor = LxGtkCursor(gdk_window_get_display(window), cursorId);
    gdk_window_set_cursor(window, cursor);
    if (cursor != nullptr) g_object_unref(cursor);
}

// Repeats until StopTimer or StopAllTimers removes the source. The id is cut to 16 bits as the
// event type.
gboolean CLxGtkComponentImp::OnTimer(gpointer data) {
    auto* timer = static_cast<TimerData*>(data);
    LxPlatformEvent event;
    event.type = static_cast<int16_t>(timer->id);
    timer->component->Deliver(event);
    return G_SOURCE_CONTINUE;
}

// The first argument is ignored. A running timer with the same id is replaced, and intervals below
// 1 ms become 1 ms, so 0 fires every millisecond.
void CLxGtkComponentImp::StartTimer(int32_t, int32_t milliseconds, int32_t id) {
    if (m_owner == nullptr) return;
    StopTimer(id);
    auto* data = g_new(TimerData, 1);
    data->component = this;
    data->id = id;
    m_timers[id] = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(std::max(milliseconds, 1)),
                                      OnTimer, data, g_free);
}

// Removing the source also frees its TimerData through g_free.
void CLxGtkComponentImp::StopTimer(int32_t id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    g_source_remove(it->second);
    m_timers.erase(it);
}

// Each source is removed, so no TimerData outlives its component.
void CLxGtkComponentImp::StopAllTimers() {
    for (auto& [id, source] : m_timers) g_source_remove(source);
    m_timers.clear();
}

// A second call while already captured does nothing. The seat grab is attempted only for a mapped
// widget with a window, and only a successful grab is recorded in m_grabSeat, so ReleaseMouse
// ungrabs only what was grabbed.
void CLxGtkComponentImp::CaptureMouse() {
    if (m_widget == nullptr || m_captured) return;
    m_captured = true;
    s_capture = this;
    // The pointer is grabbed for the component's window, so that every move, even outside
    // the program's windows, arrives here in its coordinates until the release.
    gtk_grab_add(m_widget);
    GdkWindow* window = gtk_widget_get_window(m_widget);
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(m_widget));
    if (window != nullptr && seat != nullptr && gtk_widget_get_mapped(m_widget) &&
        gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr, nullptr,
                      nullptr, nullptr) == GDK_GRAB_SUCCESS)
        m_grabSeat = seat;
}

// Ungrabs the seat before removing the GTK grab, and clears s_capture only if it still points
// here.
void CLxGtkComponentImp::ReleaseMouse() {
    if (!m_captured) return;
    m_captured = false;
    if (s_capture == this) s_capture = nullptr;
    if (m_grabSeat != nullptr) gdk_seat_ungrab(m_grabSeat);
    m_grabSeat = nullptr;
    if (m_widget != nullptr) gtk_grab_remove(m_widget);
}

// Measures "Xg" to cover both ascender and descender. Without a widget it answers 16.
int32_t CLxGtkComponentImp::LineHeight() const {
    if (m_widget == nullptr) return 16;
    PangoLayout* layout = gtk_widget_create_pango_layout(m_widget, "Xg");
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return height;
}

// Width of count average characters from the 52 letters, rounded up. A 390-pixel string and a
// count of 10 give (3900 + 51) / 52 = 75. The 64-bit product keeps large counts from overflowing.
int32_t CLxGtkComponentImp::AverageCharsWidth(int32_t count) const {
    if (m_widget == nullptr || count <= 0) return 0;
    PangoLayout* layout = gtk_widget_create_pango_layout(
        m_widget, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return static_cast<int32_t>((static_cast<int64_t>(width) * count + 51) / 52);
}

// Native notifications.

void CLxGtkComponentImp::OnDestroyed(GtkWidget*, gpointer self) {
    // Runs when GTK destroys the widget, for example with its parent. Later calls then see no
    // widget and return early.
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    component->m_widget = component->m_control = component->m_fixed = nullptr;
    component->m_mouseWidget = nullptr;
}

void CLxGtkComponentImp::OnClicked(GtkWidget*, gpointer self) {
    static_cast<CLxGtkComponentImp*>(self)->SendCommand(LxEventKind::Command);
}

void CLxGtkComponentImp::OnChanged(gpointer, gpointer self) {
    static_cast<CLxGtkComponentImp*>(self)->SendCommand(LxEventKind::Command);
}

// The selected row comes from the listbox property, and stays -1 when the property reports none.
void CLxGtkComponentImp::OnSelectionChanged(GtkTreeSelection*, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    int32_t row = -1;
    component->Property(kLxPropGetSelection, &row);
    component->SendCommand(LxEventKind::ListboxCommand, 0, row);
}

gboolean CLxGtkComponentImp::OnListButton(GtkWidget* widget, GdkEventButton* native,
                                          gpointer self) {
    // Focus is taken on every press, before the selection changes, as the comment in BuildWidget
    // requires.
    gtk_widget_grab_focus(widget);
    // Returning FALSE lets the tree view still handle the press and select the row.
    if (native->type != GDK_2BUTTON_PRESS || native->button != 1) return FALSE;
    // A double click on a row: the flag 1, then the flag 0, for that row.
    GtkTreePath* path = nullptr;
    if (!gtk_tree_view_get_path_at_pos(GTK_TREE_VIEW(widget), static_cast<gint>(native->x),
                                       static_cast<gint>(native->y), &path, nullptr, nullptr,
                                       nullptr))
        return FALSE;
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    // The list is flat, so the first index is the row number.
    int32_t row = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    component->SendCommand(LxEventKind::ListboxCommand, 1, row);
    component->SendCommand(LxEventKind::ListboxCommand, 0, row);
    return FALSE;
}

// A mouse double click makes GTK emit row-activated too. It is skipped here because OnListButton
// already reported it, so only a key press, or no current event at all, is reported.
void CLxGtkComponentImp::OnRowActivated(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*,
                                        gpointer self) {
    // Double clicks were reported by OnListButton; this is Return on a row.
    GdkEvent* current = gtk_get_current_event();
    bool fromMouse = current != nullptr && current->type != GDK_KEY_PRESS;
    if (current != nullptr) gdk_event_free(current);
    if (fromMouse) return;
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    int32_t row = gtk_tree_path_get_indices(path)[0];
    component->SendCommand(LxEventKind::ListboxCommand, 1, row);
    component->SendCommand(LxEventKind::ListboxCommand, 0, row);
}

void CLxGtkComponentImp::OnValueChanged(GtkRange* range, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    // The adjustment's value is truncated to an integer and cached in m_value.
    auto position = static_cast<int32_t>(gtk_range_get_value(range));
    component->m_value = position;
    // Action 5: the thumb was moved to a position.
    component->SendCommand(LxEventKind::ScrollCommand, 0, -1, 5, position);
}

// Each pointer event becomes one mouse message, to the component under the pointer or holding
// the capture; the framework bubbles it from there. The program's own surfaces stop GTK's
// propagation there; native controls let the event go on to act on it.
gboolean CLxGtkComponentImp::OnButton(GtkWidget* widget, GdkEventButton* native, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    // Double and triple press events are ignored, so a double click reaches the owner only as its
    // single presses and releases.
    if (native->type != GDK_BUTTON_PRESS && native->type != GDK_BUTTON_RELEASE) return FALSE;
    // Only the primary and secondary buttons (1 and 3) become mouse messages.
    if (native->button != 1 && native->button != 3) return FALSE;
    if (!component->IsPointerTarget(widget, reinterpret_cast<GdkEvent*>(native))) return FALSE;
    bool down = native->type == GDK_BUTTON_PRESS;
    bool own = component->IsOwnSurface();
    // Only the program's own surfaces take focus on a press. Native controls focus themselves as
    // GTK handles the event.
    if (down && own && gtk_widget_get_can_focus(widget)) gtk_widget_grab_focus(widget);
    LxPlatformEvent event;
    event.type = kLxMsgMouse;
    event.kind = LxEventKind::Mouse;
    event.mouse.action = down ? kLxMouseDown : kLxMouseUp;
    event.mouse.button = native->button == 1 ? kLxButtonPrimary : kLxButtonSecondary;
    event.mouse.point = component->PointerPoint(native->x_root, native->y_root);
    event.mouse.modifiers = LxGtkModifiers(native->state);
    component->Deliver(event);
    // TRUE stops GTK's propagation for own surfaces; native controls get FALSE and act on the
    // press.
    return own;
}

gboolean CLxGtkComponentImp::OnMotion(GtkWidget* widget, GdkEventMotion* native, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    if (!component->IsPointerTarget(widget, reinterpret_cast<GdkEvent*>(native))) return FALSE;
    LxPlatformEvent event;
    event.type = kLxMsgMouse;
    event.kind = LxEventKind::Mouse;
    // While this component holds the capture, every move is reported as a drag.
    event.mouse.action = component->m_captured ? kLxMouseDrag : kLxMouseMove;
    event.mouse.point = component->PointerPoint(native->x_root, native->y_root);
    event.mouse.modifiers = LxGtkModifiers(native->state);
    component->Deliver(event);
    return component->IsOwnSurface();
}

gboolean CLxGtkComponentImp::OnKey(GtkWidget*, GdkEventKey* native, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    // Keys with a framework code skip the input method and go straight to DeliverKey.
    const LxKeyEvent key = LxGtkKeyEvent(native);
    // Keys without a framework code go through the input method first: a dead key or a
    // compose sequence is taken there and its character comes through the commit.
    if (component->m_im != nullptr && key.key == kLxKeyNone &&
        gtk_im_context_filter_keypress(component->m_im, native))
        return TRUE;
    return component->DeliverKey(key);
}

// Each unit of the converted text is sent with no key code and no modifiers, so a composed
// character arrives as a plain typed character.
void CLxGtkComponentImp::OnCommit(GtkIMContext*, gchar* text, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    const CLxString units = LxGtkString(text);
    // Each committed character is typed as one character message.
    for (uint32_t i = 0; i < units.Length(); ++i) {
        LxPlatformEvent event;
        event.type = kLxMsgKey;
        event.kind = LxEventKind::Key;
        event.key = {units.Text()[i], kLxKeyNone, 0};
        component->Deliver(event);
    }
}

// The input method needs the widget's GdkWindow, which exists only after realize.
void CLxGtkComponentImp::OnRealizeIm(GtkWidget* widget, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    if (component->m_im != nullptr)
        gtk_im_context_set_client_window(component->m_im, gtk_widget_get_window(widget));
}

// Returning FALSE lets GTK's own focus handling still run.
gboolean CLxGtkComponentImp::OnFocusIm(GtkWidget*, GdkEventFocus* event, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    if (component->m_im == nullptr) return FALSE;
    if (event->in)
        gtk_im_context_focus_in(component->m_im);
    else
        gtk_im_context_focus_out(component->m_im);
    return FALSE;
}

// The key message goes out only for keys with a framework code. The result is true if either the
// key or the character message was handled.
bool CLxGtkComponentImp::DeliverKey(const LxKeyEvent& key) {
    LxPlatformEvent event;
    event.type = kLxMsgKey;
    event.kind = LxEventKind::Key;
    bool handled = false;
    if (key.key != kLxKeyNone) {
        event.key = {key.character, key.key, key.modifiers};
        handled = Deliver(event);
    }
    // The typed character follows as its own message, as on every backend.
    LxKeyEvent typed;
    if (LxCharacterAfterKey(key, &typed)) {
        LxPlatformEvent character;
        character.type = kLxMsgKey;
        character.kind = LxEventKind::Key;
        character.key = typed;
        handled = Deliver(character) || handled;
    }
    return handled;
}

// The paint rectangle is the cairo clip, or the whole allocation when there is no clip. The scope
// marks the paint in progress, and TRUE ends GTK's drawing of this area.
gboolean CLxGtkComponentImp::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    if (component->m_owner == nullptr) return FALSE;
    PaintScope scope;
    std::unique_ptr<ILxGraphicsContextImp> context = LxCreateGtkDrawContext(
        cr, {gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)},
        widget);
    if (!context) return FALSE;
    GdkRectangle clip;
    if (!gdk_cairo_get_clip_rectangle(cr, &clip)) {
        clip = {0, 0, gtk_widget_get_allocated_width(widget),
                gtk_widget_get_allocated_height(widget)};
    }
    LxPlatformEvent event;
    event.kind = LxEventKind::Paint;
    event.context = context.get();
    event.paintRect = {clip.x, clip.y, clip.width, clip.height};
    component->Deliver(event);
    return TRUE;
}
