/** @file CLxGtkComponentImp.h
 ** A component of the GTK backend: one GTK widget per component, placed at absolute
 ** positions inside its parent's child area (a GtkLayout). **/
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <optional>

#include "ILxComponentImp.h"
#include "LxControlProperties.h"

class CLxGtkDragImp;
class CLxGtkWindowImp;

class CLxGtkComponentImp : public virtual ILxComponentImp {
public:
    // `parent` null only for a window's own surface (the window class builds its widgets).
    CLxGtkComponentImp(int32_t kind, int32_t id, ILxEventSink* owner, CLxGtkComponentImp* parent);

    void AddRef() override { ++m_refCount; }
    void Release() override;
    void Detach() override;

    void SizeWishesChanged() override {}
    void Show(bool shown) override;
    bool IsEnabled() const override { return m_enabled; }
    void Enable(bool enabled) override;
    void TakeFocus() override;
    bool HasFocus() const override;
    LxInsets Insets() const override;
    LxPoint Location() const override { return {m_bounds.x, m_bounds.y}; }
    void SetLocation(LxPoint location) override;
    LxSize Size() const override { return {m_bounds.width, m_bounds.height}; }
    void SetSize(LxSize size) override;
    LxRect Bounds() const override { return m_bounds; }
    void SetBounds(const LxRect& bounds) override;
    LxSize MinimumSize() const override;
    LxSize PreferredSize() const override;
    LxSize MaximumSize() const override;
    LxPoint ScreenToComponent(LxPoint point) const override;
    LxPoint ComponentToScreen(LxPoint point) const override;
    void Invalidate(const LxRect& rect) override;
    void PaintNow() override;
    void Update() override;
    int32_t ShowContextMenu(ILxContextMenuImp& menu, LxPoint point) override;
    void SetDropTarget(bool accept) override;
    std::unique_ptr<ILxGraphicsContextImp> CreateOffscreenContext() override;
    bool CopyImageInto(ILxImageImp& image) override;
    void Post(int16_t type, CLxMessage* message) override;
    bool Property(int32_t code, void* value) override;
    void RefreshCursor(int32_t cursorId) override;
    void StartTimer(int32_t flag, int32_t milliseconds, int32_t id) override;
    void StopTimer(int32_t id) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    int32_t LineHeight() const override;
    int32_t AverageCharsWidth(int32_t count) const override;
    ILxEventSink* Owner() const override { return m_owner; }
    void SetMaximumSize(LxSize size) override { m_maximum = size; }
    void SetPreferredSize(LxSize size) override { m_preferred = size; }
    void SetMinimumSize(LxSize size) override { m_minimum = size; }

    // For the other GTK objects.
    int32_t Kind() const { return m_kind; }
    int32_t Id() const { return m_id; }
    GtkWidget* Widget() const { return m_widget; }
    // Where children are placed (null for a kind that has none).
    GtkWidget* ChildArea() const { return m_fixed; }
    // The window this component is in (itself for a window).
    virtual CLxGtkWindowImp* Window();
    // Sends an event to the owner; false when detached or not handled.
    bool Deliver(LxPlatformEvent& event);
    // A key press as the key message and the typed character's message; true when a handler
    // took either.
    bool DeliverKey(const LxKeyEvent& key);
    // A posted message: delivered, or discarded when the owner has gone.
    bool DeliverPosted(LxPlatformEvent& event);
    // How deep paints are nested right now (a paint inside a paint is queued, not done).
    static int s_painting;
    // The component holding the mouse capture, if any.
    static CLxGtkComponentImp* s_capture;

    // A command about this control (a button press, a text change) to the window's focus.
    void SendCommand(LxEventKind kind, int32_t doubleClick = 0, int32_t row = -1,
                     int32_t scrollAction = 0, int32_t scrollPosition = 0);

protected:
    ~CLxGtkComponentImp() override;
    // Builds the widget of the kind; m_widget is what is placed, m_control what acts.
    void BuildWidget();
    // Reports the pointer events that reach `widget` as this component's mouse messages.
    void ConnectMouse(GtkWidget* widget);
    // Whether this component answers a pointer event itself: it holds the capture, or it is the
    // innermost component under the pointer and `widget` is where it hears such events. Other
    // handlers on the event's way up leave it alone, so that one native event makes one message.
    bool IsPointerTarget(GtkWidget* widget, GdkEvent* event) const;
    // A point of the screen in this component's coordinates (a window's: its client area's).
    LxPoint PointerPoint(double rootX, double rootY) const;
    // Whether the component is one of the program's own surfaces (panels, windows, group boxes,
    // custom controls) rather than a native control that acts on the pointer itself.
    bool IsOwnSurface() const { return m_fixed != nullptr || m_kind == kLxKindCustom; }
    void StopAllTimers();
    void PlaceInParent();
    int32_t Clamp(int32_t value) const;
    bool IsTextField() const { return m_kind == kLxKindTextField || m_kind == kLxKindMultilineTextField; }
    bool IsList() const { return m_kind == kLxKindListbox || m_kind == kLxKindMultiListbox; }
    bool IsCombo() const {
        return m_kind == kLxKindPopup || m_kind == kLxKindCombo || m_kind == kLxKindCombo2;
    }
    bool TextProperty(int32_t code, void* value);
    bool ListProperty(int32_t code, void* value);
    bool ValueProperty(int32_t code, void* value);

    static void OnDestroyed(GtkWidget*, gpointer self);
    static void OnClicked(GtkWidget*, gpointer self);
    static void OnChanged(gpointer, gpointer self);
    static void OnSelectionChanged(GtkTreeSelection*, gpointer self);
    static gboolean OnListButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static void OnRowActivated(GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer self);
    static void OnValueChanged(GtkRange*, gpointer self);
    static gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
    // The input method of a custom control: composed characters and dead keys arrive through
    // its commit as typed characters.
    static void OnCommit(GtkIMContext*, gchar* text, gpointer self);
    static void OnRealizeIm(GtkWidget* widget, gpointer self);
    static gboolean OnFocusIm(GtkWidget*, GdkEventFocus* event, gpointer self);
    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static gboolean OnTimer(gpointer data);
    // Drop target: the data is fetched on the first motion, then enter (31), over (33), leave
    // (32) or drop (34) reach the owner with the drag record.
    static gboolean OnDragMotion(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer self);
    static void OnDragLeave(GtkWidget*, GdkDragContext*, guint time, gpointer self);
    static gboolean OnDragDrop(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer self);
    static void OnDragData(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData* data,
                           guint info, guint time, gpointer self);
    int32_t SendDrag(int16_t type);
    // Draws the window's widgets over `area` (component coordinates) at once.
    void PaintRegion(const cairo_region_t* area);
    void EndDrag();

    int32_t m_refCount = 1;
    int32_t m_kind;
    int32_t m_id;
    ILxEventSink* m_owner;
    CLxGtkComponentImp* m_parent;
    GtkWidget* m_widget = nullptr;   // placed in the parent (owned by GTK once placed)
    GtkWidget* m_control = nullptr;  // the widget that acts (a tree view inside its scroller)
    GtkWidget* m_fixed = nullptr;    // where children go
    GtkWidget* m_mouseWidget = nullptr;  // where the component hears pointer events
    GtkListStore* m_store = nullptr; // list boxes' rows
    LxRect m_bounds{0, 0, 50, 50};
    bool m_enabled = true;
    bool m_shown = true;
    bool m_quiet = false;  // set while the program changes a control, so no command is sent
    bool m_captured = false;
    GdkSeat* m_grabSeat = nullptr;        // the seat grabbed for the capture, if any
    cairo_region_t* m_pending = nullptr;  // invalidated and not painted yet
    std::optional<LxSize> m_minimum;
    std::optional<LxSize> m_preferred;
    std::optional<LxSize> m_maximum;
    CLxString m_text;  // text of kinds that do not show it
    LxPropRange m_range{0, 100};
    int32_t m_value = 0;
    int32_t m_default = 0;
    int32_t m_mode = 0;
    int32_t m_limit = 0;
    std::map<int32_t, guint> m_timers;  // timer id -> GLib source
    bool m_dropTarget = false;
    std::unique_ptr<CLxGtkDragImp> m_drop;  // the drag over this component, if any
    bool m_dropEntered = false;             // 31 was sent for it
    GtkIMContext* m_im = nullptr;           // custom controls' input method
    bool m_dropped = false;                 // the drop came
    int m_dropPending = 0;                  // targets of the drag still to arrive before enter
    guint m_leaveSource = 0;                // the leave waiting to see whether a drop follows
};
