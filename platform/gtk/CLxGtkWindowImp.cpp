/** @file CLxGtkWindowImp.cpp
 ** GTK windows: frame, title, placement, size limits, full screen, activation, the close
 ** box, accelerators before the focused control, and the book-folder services. **/
#include "CLxGtkWindowImp.h"

#include <algorithm>

#include "CLxGtkMenus.h"
#include "GtkShared.h"
#include "IFileImp.h"
#include "IFileIterator.h"
#include "ILxAlertImp.h"
#include "ILxSystemImp.h"
#include "IPrefsImp.h"
#include "LxControlKeys.h"
#include "LxGtkPlatform.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace {

// Largest width or height a window is given; larger requests are cut to it.
constexpr int32_t kLargestWindowSide = 16384;

// What an unbounded side of a maximum size (-1) counts as.
constexpr int32_t kUnboundedSide = 10000;

// How many configures may pass before the size the program asked arrives.
constexpr int kStaleConfigures = 4;

// Installed by LxGtkSetBookTitleReader. While it is null, FirstBook keeps every .hdb file without
// reading its title.
LxGtkBookTitleReader g_bookTitleReader = nullptr;

// Creates a fresh system service on each call, so ClampSize, PlaceRelative and MoveInsideWorkArea
// see the current monitor layout.
LxRect WorkAreaNow() {
    std::unique_ptr<ILxSystemImp> system = ILxSystemImp::Create();
    return system->WorkArea();
}

}  // namespace

void LxGtkSetBookTitleReader(LxGtkBookTitleReader reader) { g_bookTitleReader = reader; }

// Builds toplevel, then vertical box, then child area. The child area is packed at the end so that
// the menu bar and toolbars, packed at the start, sit above it. Mouse input is read from the child
// area, and m_control is the toplevel itself.
CLxGtkWindowImp::CLxGtkWindowImp(const LxWindowDesc& desc, ILxEventSink* owner,
                                 CLxGtkWindowImp* ownerWindow)
    : CLxGtkComponentImp(kLxKindPanel, 0, owner, nullptr), m_ownerWindow(ownerWindow) {
    m_widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(m_widget);
    m_box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(m_widget), m_box);
    m_fixed = LxGtkNewChildArea();
    gtk_box_pack_end(GTK_BOX(m_box), m_fixed, TRUE, TRUE, 0);
    ConnectMouse(m_fixed);
    m_control = m_widget;
    g_object_set_data(G_OBJECT(m_widget), "folian-component", this);
    gtk_window_set_role(window, desc.className.c_str());
    gtk_window_set_resizable(window, desc.resizable);
    if (desc.floating) gtk_window_set_keep_above(window, TRUE);
    // The window becomes transient only when the owner already has a native window; otherwise it
    // is placed as an ordinary toplevel.
    if (ownerWindow != nullptr && ownerWindow->NativeWindow() != nullptr)
        gtk_window_set_transient_for(window, ownerWindow->NativeWindow());
    if (desc.modal) {
        // Blocks input to every other window of the program while it is shown.
        gtk_window_set_modal(window, TRUE);
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
    }
    // The first size is clamped to the work area and limits. m_bounds starts at origin 0,0 because
    // no position is asked for until SetBounds.
    LxSize size = ClampSize(desc.initialSize);
    m_bounds = {0, 0, size.width, size.height};
    gtk_window_set_default_size(window, size.width, size.height);
    // key-press-event runs its class handler last, so OnWindowKey sees each key before GtkWindow
    // forwards it to the focused widget.
    g_signal_connect(m_widget, "destroy", G_CALLBACK(OnDestroyed), this);
    g_signal_connect(m_widget, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(m_widget, "configure-event", G_CALLBACK(OnConfigure), this);
    g_signal_connect(m_widget, "size-allocate", G_CALLBACK(OnAllocated), this);
    g_signal_connect(m_widget, "focus-in-event", G_CALLBACK(OnFocusChange), this);
    g_signal_connect(m_widget, "focus-out-event", G_CALLBACK(OnFocusChange), this);
    g_signal_connect(m_widget, "key-press-event", G_CALLBACK(OnWindowKey), this);
    // Only the box and its children are shown. The toplevel stays hidden until Show(true).
    gtk_widget_show_all(m_box);
}

CLxGtkWindowImp::~CLxGtkWindowImp() = default;

// Example: work area 1920x1040, request 3000x500, minimum 400x600 gives 1920x600. The minimum is
// applied after the work-area clamp, so it can exceed the screen. The maximum is applied last and
// wins when the two conflict; a maximum side of 0 or less is ignored.
LxSize CLxGtkWindowImp::ClampSize(LxSize size) const {
    // No window is larger than the screen's work area: a larger request (a placement saved on
    // a bigger screen, a bad value) would only make surfaces nobody sees.
    LxRect area = WorkAreaNow();
    // With no usable work area (width 0), only the 16384 limit applies.
    int32_t widest = area.width > 0 ? std::min(area.width, kLargestWindowSide) : kLargestWindowSide;
    int32_t tallest =
        area.height > 0 ? std::min(area.height, kLargestWindowSide) : kLargestWindowSide;
    LxSize result{std::clamp(size.width, 1, widest), std::clamp(size.height, 1, tallest)};
    if (m_minimum) {
        result.width = std::max(result.width, m_minimum->width);
        result.height = std::max(result.height, m_minimum->height);
    }
    if (m_maximum) {
        if (m_maximum->width > 0) result.width = std::min(result.width, m_maximum->width);
        if (m_maximum->height > 0) result.height = std::min(result.height, m_maximum->height);
    }
    return result;
}

// The wanted state is recorded even before a widget exists. Presenting also raises the window and
// asks for focus.
void CLxGtkWindowImp::Show(bool shown) {
    m_shown = shown;
    if (m_widget == nullptr) return;
    if (shown)
        gtk_window_present(NativeWindow());
    else
        gtk_widget_hide(m_widget);
}

void CLxGtkWindowImp::TakeFocus() {
    if (m_widget != nullptr) gtk_window_present(NativeWindow());
}

// True only when the window is active and no child holds the keyboard focus, so the window itself
// is the focus target.
bool CLxGtkWindowImp::HasFocus() const {
    return m_widget != nullptr && gtk_window_is_active(NativeWindow()) &&
           gtk_window_get_focus(NativeWindow()) == nullptr;
}

// Bounds are outer sizes with the frame included, but GTK resizes the client part, so the frame's
// current thickness is subtracted. Example: outer 810x630, GTK size 800x600 gives a 10x30 frame,
// so a request for 1000x700 resizes to 990x670. Before realization the frame counts as 0.
void CLxGtkWindowImp::SetBounds(const LxRect& bounds) {
    LxSize size = ClampSize({bounds.width, bounds.height});
    LxRect outer = OuterBounds();
    LxRect current = m_bounds;
    // The frame's share of the outer size, kept out of the size asked of GTK.
    int32_t frameWidth = 0, frameHeight = 0;
    if (m_widget != nullptr && gtk_widget_get_realized(m_widget)) {
        gint width = 0, height = 0;
        gtk_window_get_size(NativeWindow(), &width, &height);
        frameWidth = std::max(0, outer.width - width);
        frameHeight = std::max(0, outer.height - height);
    }
    m_bounds = {bounds.x, bounds.y, size.width, size.height};
    if (m_widget != nullptr) {
        // The awaited size and counter tell OnConfigure to skip limit corrections until this size
        // arrives or four configures have passed.
        m_awaitedSize = {std::max(1, size.width - frameWidth),
                         std::max(1, size.height - frameHeight)};
        m_awaitedConfigures = kStaleConfigures;
        gtk_window_move(NativeWindow(), bounds.x, bounds.y);
        gtk_window_resize(NativeWindow(), m_awaitedSize.width, m_awaitedSize.height);
    }
    // The event is sent at once, before GTK applies the move or resize. It is sent only when
    // m_bounds changed, so repeating the same bounds sends nothing.
    if (current != m_bounds) {
        LxPlatformEvent event;
        event.type = kLxMsgBoundsChanged;
        Deliver(event);
    }
}

// Frame extents include the window manager's decorations. Before realization, or while hidden, the
// last recorded m_bounds stands in.
LxRect CLxGtkWindowImp::OuterBounds() const {
    if (m_widget == nullptr) return m_bounds;
    GdkWindow* window = gtk_widget_get_window(m_widget);
    if (window == nullptr || !gtk_widget_get_visible(m_widget)) return m_bounds;
    GdkRectangle frame;
    gdk_window_get_frame_extents(window, &frame);
    return {frame.x, frame.y, frame.width, frame.height};
}

LxPoint CLxGtkWindowImp::Location() const {
    LxRect outer = OuterBounds();
    return {outer.x, outer.y};
}

LxSize CLxGtkWindowImp::Size() const {
    LxRect outer = OuterBounds();
    return {outer.width, outer.height};
}

// Returns the child area's offset from the frame's top-left, which is the frame border plus the
// menu bar and toolbars. Example: frame at (100,100), window origin (105,130), child area 28
// pixels down gives (5,58). Before realization, width is the outer width and height is the outer
// height minus that offset.
LxRect CLxGtkWindowImp::ClientBounds() const {
    LxRect outer = OuterBounds();
    if (m_widget == nullptr || m_fixed == nullptr) return {0, 0, outer.width, outer.height};
    GdkWindow* window = gtk_widget_get_window(m_widget);
    gint originX = 0, originY = 0;
    if (window != nullptr && gtk_widget_get_visible(m_widget))
        gdk_window_get_origin(window, &originX, &originY);
    else
        originX = outer.x, originY = outer.y;
    gint x = 0, y = 0;
    gtk_widget_translate_coordinates(m_fixed, m_widget, 0, 0, &x, &y);
    GtkAllocation allocation;
    gtk_widget_get_allocation(m_fixed, &allocation);
    int32_t width = gtk_widget_get_realized(m_fixed) ? allocation.width : outer.width;
    int32_t height = gtk_widget_get_realized(m_fixed) ? allocation.height : outer.height - y;
    return {originX - outer.x + x, originY - outer.y + y, width, height};
}

// Adds the frame origin, not the client origin, so the point is taken as relative to the frame's
// corner.
LxPoint CLxGtkWindowImp::ComponentToScreen(LxPoint point) const {
    LxRect outer = OuterBounds();
    return {point.x + outer.x, point.y + outer.y};
}

// While the window covers a monitor by itself, its hints stay cleared; SetFullScreen reapplies
// them on leaving. The maximum is never below the minimum: a maximum of 300 with a minimum of 400
// gives 400. An unset minimum leaves its fields at 0.
void CLxGtkWindowImp::ApplyGeometryHints() {
    if (m_widget == nullptr || m_ownFullScreen) return;
    GdkGeometry geometry{};
    int hints = 0;
    if (m_minimum) {
        geometry.min_width = std::max(1, m_minimum->width);
        geometry.min_height = std::max(1, m_minimum->height);
        hints |= GDK_HINT_MIN_SIZE;
    }
    if (m_maximum) {
        // An unbounded side (-1) counts as 10000.
        LxSize largest = LargestSize();
        geometry.max_width = std::max(geometry.min_width, largest.width);
        geometry.max_height = std::max(geometry.min_height, largest.height);
        hints |= GDK_HINT_MAX_SIZE;
    }
    gtk_window_set_geometry_hints(NativeWindow(), nullptr, &geometry,
                                  static_cast<GdkWindowHints>(hints));
}

// Example: a maximum of {-1, 500} gives {10000, 500}, and a maximum side of 20000 is cut to 10000.
LxSize CLxGtkWindowImp::LargestSize() const {
    LxSize largest{kUnboundedSide, kUnboundedSide};
    if (m_maximum && m_maximum->width > 0)
        largest.width = std::min(m_maximum->width, largest.width);
    if (m_maximum && m_maximum->height > 0)
        largest.height = std::min(m_maximum->height, largest.height);
    return largest;
}

// Only the hints change here; the current size is not touched. Later sizes from outside are
// corrected by OnConfigure.
void CLxGtkWindowImp::SetMaximumSize(LxSize size) {
    m_maximum = size;
    ApplyGeometryHints();
}

void CLxGtkWindowImp::SetMinimumSize(LxSize size) {
    m_minimum = size;
    ApplyGeometryHints();
}

bool CLxGtkWindowImp::IsShown() const {
    return m_widget != nullptr && gtk_widget_get_visible(m_widget);
}

CLxString CLxGtkWindowImp::Title() const {
    if (m_widget == nullptr) return {};
    return LxGtkString(gtk_window_get_title(NativeWindow()));
}

void CLxGtkWindowImp::SetTitle(const CLxString& title) {
    if (m_widget != nullptr) gtk_window_set_title(NativeWindow(), LxGtkUtf8(title).c_str());
}

// Does nothing for a hidden window, unlike Show(true).
void CLxGtkWindowImp::BringToFront() {
    if (m_widget != nullptr && IsShown()) gtk_window_present(NativeWindow());
}

// Bounds go first so that unmaximizing falls back to them.
void CLxGtkWindowImp::RestorePlacement(const LxWindowPlacement& placement) {
    SetBounds(placement.bounds);
    if (m_widget == nullptr) return;
    if (placement.maximized)
        gtk_window_maximize(NativeWindow());
    else
        gtk_window_unmaximize(NativeWindow());
}

// Reports the frame extents, so while maximized the bounds are the maximized extents.
LxWindowPlacement CLxGtkWindowImp::Placement() const {
    LxWindowPlacement placement;
    placement.bounds = OuterBounds();
    placement.maximized = m_widget != nullptr && gtk_window_is_maximized(NativeWindow());
    return placement;
}

// The outer bounds are saved before going full screen, and a call for the current state does
// nothing. When the window manager cannot do full screen, the window does it itself and
// m_ownFullScreen marks that for the way back.
void CLxGtkWindowImp::SetFullScreen(bool fullScreen) {
    if (m_widget == nullptr || fullScreen == m_fullScreen) return;
    GtkWindow* window = NativeWindow();
    if (fullScreen) {
        m_normalBounds = OuterBounds();
        m_fullScreen = true;
        gtk_window_fullscreen(window);
        if (!WindowManagerDoesFullScreen()) {
            // No window manager to ask: the window itself drops its frame and covers the
            // monitor it is on, its size limits set aside meanwhile.
            m_ownFullScreen = true;
            GdkRectangle screen = MonitorGeometry();
            // The hints are cleared because a maximum size would stop the resize to the monitor's
            // size.
            gtk_window_set_geometry_hints(window, nullptr, nullptr, static_cast<GdkWindowHints>(0));
            gtk_window_set_decorated(window, FALSE);
            gtk_window_move(window, screen.x, screen.y);
            gtk_window_resize(window, screen.width, screen.height);
        }
    } else {
        m_fullScreen = false;
        gtk_window_unfullscreen(window);
        if (m_ownFullScreen) {
            m_ownFullScreen = false;
            gtk_window_set_decorated(window, TRUE);
            ApplyGeometryHints();
            // Decorations and hints are restored before SetBounds, so that the frame measurement
            // and limits apply to the saved bounds.
            SetBounds(m_normalBounds);
        }
    }
}

// Only on an X11 screen is the window manager asked about _NET_WM_STATE_FULLSCREEN. Other backends
// are taken to support full screen.
bool CLxGtkWindowImp::WindowManagerDoesFullScreen() const {
#ifdef GDK_WINDOWING_X11
    GdkScreen* screen = gtk_widget_get_screen(m_widget);
    if (GDK_IS_X11_SCREEN(screen))
        return gdk_x11_screen_supports_net_wm_hint(
            screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"));
#endif
    return true;
}

// Uses the monitor holding the window, else the primary monitor, else the first monitor. With
// none, it returns 1x1 at the origin.
GdkRectangle CLxGtkWindowImp::MonitorGeometry() const {
    GdkRectangle geometry{0, 0, 1, 1};
    GdkDisplay* display = gtk_widget_get_display(m_widget);
    GdkWindow* window = gtk_widget_get_window(m_widget);
    GdkMonitor* monitor = window != nullptr ? gdk_display_get_monitor_at_window(display, window)
                                            : gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor != nullptr) gdk_monitor_get_geometry(monitor, &geometry);
    return geometry;
}

// Centres horizontally over the owner, or over the work area when there is no owner. Vertically it
// centres, or places a third down for kLxPlaceThirdDown. A height under 5 counts as 300, for the
// vertical position only. Example: owner at y=100 with height 900 and window height 300 gives
// y=300 a third down, or y=400 centred.
void CLxGtkWindowImp::PlaceRelative(int32_t mode) {
    LxRect area = WorkAreaNow();
    LxRect over = m_ownerWindow != nullptr ? m_ownerWindow->OuterBounds() : area;
    LxRect outer = OuterBounds();
    int32_t height = outer.height < 5 ? 300 : outer.height;
    int32_t x = over.x + (over.width - outer.width) / 2;
    int32_t y = mode == kLxPlaceThirdDown ? over.y + (over.height - height) / 3
                                          : over.y + (over.height - height) / 2;
    // The window stays where it is if the spot is negative or less than 20 pixels from the work
    // area's right or bottom edge.
    if (x < 0 || y < 0 || x > area.x + area.width - 20 || y > area.y + area.height - 20) return;
    SetBounds({x, y, outer.width, outer.height});
}

// Clamps the origin into the work area. When the window is larger than the area, the outer max
// keeps its top-left visible. Example: area 0..1920, window at x=1800 with width 400 gives x=1520.
void CLxGtkWindowImp::MoveInsideWorkArea() {
    LxRect area = WorkAreaNow();
    LxRect outer = OuterBounds();
    int32_t x = std::max(area.x, std::min(outer.x, area.x + area.width - outer.width));
    int32_t y = std::max(area.y, std::min(outer.y, area.y + area.height - outer.height));
    if (x != outer.x || y != outer.y) SetBounds({x, y, outer.width, outer.height});
}

// Works only once the window is realized. Setting a null cursor restores the inherited pointer.
void CLxGtkWindowImp::ShowPointer(bool shown) {
    if (m_widget == nullptr) return;
    GdkWindow* window = gtk_widget_get_window(m_widget);
    if (window == nullptr) return;
    GdkCursor* cursor =
        shown ? nullptr : gdk_cursor_new_for_display(gdk_window_get_display(window), GDK_BLANK_CURSOR);
    gdk_window_set_cursor(window, cursor);
    if (cursor != nullptr) g_object_unref(cursor);
}

void CLxGtkWindowImp::ShowAndActivate() { Show(true); }

std::string CLxGtkWindowImp::BookInstallationFolder() const {
    std::unique_ptr<IPrefsImp> prefs = IPrefsImp::Create(CLxString::FromNarrow("Folian"));
    return LxGtkUtf8(prefs->BookInstallationFolder());
}

// True only when the preference setter returns 0.
bool CLxGtkWindowImp::SetBookInstallationFolder(const std::string& folder) {
    std::unique_ptr<IPrefsImp> prefs = IPrefsImp::Create(CLxString::FromNarrow("Folian"));
    return prefs->SetBookInstallationFolder(LxGtkString(folder.c_str())) == 0;
}

bool CLxGtkWindowImp::ChooseFolder(const CLxString& prompt, std::string* folder) {
    return LxGtkChooseFolder(NativeWindow(), prompt, folder);
}

// Restarts enumeration. It keeps files, not folders, whose names end in .hdb in any case (e.g.
// "A.HDB"), sorts them bytewise, and reads each title. It returns the first book via NextBook, and
// false when listing fails or no book is left.
bool CLxGtkWindowImp::FirstBook(const std::string& folder, LxBookFileEntry* entry) {
    m_books.clear();
    m_nextBook = 0;
    std::unique_ptr<IFileIterator> iterator;
    if (IFileImp::Create(folder)->List(iterator) != 0 || !iterator) return false;
    std::vector<std::string> names;
    std::string name;
    bool isDirectory = false;
    while (iterator->Next(name, isDirectory)) {
        if (!isDirectory && name.size() >= 4 &&
            g_ascii_strcasecmp(name.c_str() + name.size() - 4, ".hdb") == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& file : names) {
        LxBookFileEntry book;
        book.name = file;
        // Each unreadable file brings up a modal alert during the loop, and the loop then skips
        // that file.
        if (g_bookTitleReader != nullptr && !g_bookTitleReader(folder + "/" + file, &book.title)) {
            // The file is left out, and the user is told once for it.
            LxAlertRequest request;
            request.title = CLxString(u"File Error");
            request.text = CLxString(u"Unable to read file title.");
            request.buttons = LxAlertButtons::Ok;
            request.icon = LxAlertIcon::Error;
            request.owner = this;
            ILxAlertImp::Create()->Run(request);
            continue;
        }
        m_books.push_back(std::move(book));
    }
    return NextBook(entry);
}

// Walks the list FirstBook built. Past the end it returns false and leaves entry untouched.
bool CLxGtkWindowImp::NextBook(LxBookFileEntry* entry) {
    if (m_nextBook >= m_books.size()) return false;
    *entry = m_books[m_nextBook++];
    return true;
}

// Sends the event to the component of the focused widget when that component has an owner;
// otherwise the window handles it.
void CLxGtkWindowImp::DeliverToFocus(LxPlatformEvent& event) {
    GtkWidget* focus = m_widget != nullptr ? gtk_window_get_focus(NativeWindow()) : nullptr;
    CLxGtkComponentImp* component = focus != nullptr ? LxGtkComponentOf(focus) : nullptr;
    if (component != nullptr && component->Owner() != nullptr)
        component->Deliver(event);
    else
        Deliver(event);
}

// Replaces any earlier menu widget, and a null widget just removes it. Moving the new widget to
// position 0 keeps it above toolbars added before it. Attaching the same widget again only updates
// m_menuBar.
void CLxGtkWindowImp::AttachMenuBar(CLxGtkMenuBarImp* bar, GtkWidget* widget) {
    if (m_menuWidget != nullptr && m_menuWidget != widget)
        gtk_container_remove(GTK_CONTAINER(m_box), m_menuWidget);
    m_menuBar = bar;
    if (widget != nullptr && m_menuWidget != widget) {
        gtk_box_pack_start(GTK_BOX(m_box), widget, FALSE, FALSE, 0);
        gtk_box_reorder_child(GTK_BOX(m_box), widget, 0);
        gtk_widget_show_all(widget);
    }
    m_menuWidget = widget;
}

// Toolbars are packed at the start in the order they are added, below any menu bar.
void CLxGtkWindowImp::AddToolbarWidget(GtkWidget* toolbar) {
    gtk_box_pack_start(GTK_BOX(m_box), toolbar, FALSE, FALSE, 0);
    gtk_widget_show_all(toolbar);
}

// Returning TRUE stops GTK's default handler, which would destroy the window.
gboolean CLxGtkWindowImp::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
    LxPlatformEvent event;
    event.type = kLxMsgCloseBox;
    static_cast<CLxGtkWindowImp*>(self)->Deliver(event);
    return TRUE;  // the owner closes the window itself when it agrees
}

gboolean CLxGtkWindowImp::OnConfigure(GtkWidget*, GdkEventConfigure* native, gpointer self) {
    auto* window = static_cast<CLxGtkWindowImp*>(self);
    // A size from outside (a window manager that ignores the hints, another client) is put
    // back within the limits.
    // Configures that come before the size the program asked last are stale: not corrected.
    if (window->m_awaitedConfigures > 0) {
        bool arrived = native->width == window->m_awaitedSize.width &&
                       native->height == window->m_awaitedSize.height;
        // Example: awaiting 990x670, configures of 800x600 and then 990x670 take the counter from
        // 4 to 3 to 0. Four mismatches in a row also end the wait.
        window->m_awaitedConfigures = arrived ? 0 : window->m_awaitedConfigures - 1;
    } else if (!window->m_fullScreen && (window->m_minimum || window->m_maximum)) {
        LxSize size{native->width, native->height};
        LxSize limited = size;
        if (window->m_minimum) {
            limited.width = std::max(limited.width, window->m_minimum->width);
            limited.height = std::max(limited.height, window->m_minimum->height);
        }
        if (window->m_maximum) {
            LxSize largest = window->LargestSize();
            limited.width = std::min(limited.width, largest.width);
            limited.height = std::min(limited.height, largest.height);
        }
        // The resize brings another configure, which then passes unchanged.
        if (limited != size)
            gtk_window_resize(window->NativeWindow(), limited.width, limited.height);
    }
    // A move is reported now; a new size once GTK has given the client area its share of it
    // (OnAllocated), so that the children are laid out for the size they will have.
    LxRect outer = window->OuterBounds();
    // A pure move is reported here, because the size equals the one OnAllocated last reported. A
    // size change waits for OnAllocated.
    if (outer != window->m_bounds) {
        window->m_bounds = outer;
        if (outer.width == window->m_reportedSize.width &&
            outer.height == window->m_reportedSize.height) {
            LxPlatformEvent event;
            event.type = kLxMsgBoundsChanged;
            window->Deliver(event);
        }
    }
    // FALSE lets GTK go on with its own configure handling.
    return FALSE;
}

void CLxGtkWindowImp::OnAllocated(GtkWidget*, GdkRectangle*, gpointer self) {
    // Runs after the window has allocated its children: bounds changed (24) goes out once per
    // change of the outer size or of the client area's allocation.
    auto* window = static_cast<CLxGtkWindowImp*>(self);
    if (window->m_fixed == nullptr || !gtk_widget_get_realized(window->m_widget)) return;
    GtkAllocation client;
    gtk_widget_get_allocation(window->m_fixed, &client);
    LxRect outer = window->OuterBounds();
    LxSize size{outer.width, outer.height};
    const GdkRectangle& last = window->m_reportedClient;
    // Allocations that change neither the outer size nor the client area send nothing.
    if (size == window->m_reportedSize && client.x == last.x && client.y == last.y &&
        client.width == last.width && client.height == last.height)
        return;
    window->m_reportedSize = size;
    window->m_reportedClient = client;
    window->m_bounds = outer;
    LxPlatformEvent event;
    event.type = kLxMsgBoundsChanged;
    window->Deliver(event);
}

// The toplevel gaining or losing focus becomes activated or deactivated. FALSE lets GTK still
// update its focus state.
gboolean CLxGtkWindowImp::OnFocusChange(GtkWidget*, GdkEventFocus* native, gpointer self) {
    LxPlatformEvent event;
    event.type = native->in ? kLxMsgActivated : kLxMsgDeactivated;
    static_cast<CLxGtkWindowImp*>(self)->Deliver(event);
    return FALSE;
}

namespace {

// Whether a key moves inside a control (caret, selection, rows) rather than between controls.
bool IsNavigationKey(int32_t key) {
    switch (key) {
        case kLxKeyUp:
        case kLxKeyDown:
        case kLxKeyLeft:
        case kLxKeyRight:
        case kLxKeyHome:
        case kLxKeyEnd:
        case kLxKeyPageUp:
        case kLxKeyPageDown:
            return true;
        default:
            return false;
    }
}

// Controls that use the navigation keys themselves: text fields, lists, custom controls.
bool KeepsNavigationKeys(GtkWidget* focus) {
    // Drawing areas count here with entries, text views and tree views.
    return focus != nullptr && (GTK_IS_ENTRY(focus) || GTK_IS_TEXT_VIEW(focus) ||
                                GTK_IS_TREE_VIEW(focus) || GTK_IS_DRAWING_AREA(focus));
}

}  // namespace

// Order: menu accelerators first, then the framework's handler, then navigation keys kept in the
// focused control, and last GTK's own handling.
gboolean CLxGtkWindowImp::OnWindowKey(GtkWidget*, GdkEventKey* native, gpointer self) {
    auto* window = static_cast<CLxGtkWindowImp*>(self);
    LxKeyEvent key = LxGtkKeyEvent(native);
    // The accelerator table comes first, whatever has the focus.
    if (window->m_menuBar != nullptr) {
        // The first accelerator with an equal code wins, and the key is consumed.
        int32_t code = LxAcceleratorCode(LxGtkAcceleratorKey(key), key.modifiers);
        for (const LxAccelerator& accelerator : window->m_menuBar->Accelerators()) {
            if (accelerator.code != code) continue;
            LxPlatformEvent event;
            event.type = kLxMsgCommand;
            event.kind = LxEventKind::Command;
            event.command.id = accelerator.command;
            window->DeliverToFocus(event);
            return TRUE;
        }
    }
    // The framework hears the key next, at the focused component or at the window when none
    // has the focus, unless the focused native control keeps it (LxControlKeepsKey); only
    // when no handler took it does the native control see it. Custom controls hear their
    // keys themselves (CLxGtkComponentImp::OnKey).
    GtkWidget* focus = gtk_window_get_focus(window->NativeWindow());
    // With no focus, the window is the target. A focused widget that has no component skips the
    // framework step.
    CLxGtkComponentImp* target = focus != nullptr ? LxGtkComponentOf(focus) : window;
    // Custom controls are skipped because they hear their keys themselves.
    if (target != nullptr && target->Kind() != kLxKindCustom && target->Owner() != nullptr &&
        !LxControlKeepsKey(target->Kind(), key.key) && target->DeliverKey(key))
        return TRUE;
    // A navigation key stays with the control that has the focus: the control acts on it or
    // not, but GTK never moves the focus to a neighbour with it.
    if (IsNavigationKey(key.key) && KeepsNavigationKeys(focus)) {
        // The key goes to the focused widget and its parents only. TRUE stops GtkWindow's own
        // bindings, which would move the focus.
        gtk_window_propagate_key_event(window->NativeWindow(), native);
        return TRUE;
    }
    // FALSE leaves the key to GTK: the focused widget, then the window's bindings such as Tab and
    // mnemonics.
    return FALSE;
}
