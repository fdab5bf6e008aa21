/** @file CLxGtkDragImp.cpp
 ** Drag data taken from GTK selections, and effects mapped to GTK's drag actions. **/
#include "CLxGtkDragImp.h"

#include "CLxGtkImageImp.h"
#include "ILxEventSink.h"
#include "ILxScrapImp.h"
#include "LxGtkFlavours.h"

namespace {

// Holds a drag's data as byte blobs keyed by flavour, plus a list of dropped file paths, and moves
// that data to and from GTK selections. As a source, Start builds a target list from the stored
// flavours, begins a GTK drag from a private invisible widget, and runs the main loop until
// drag-end; a DragRun on its stack is what the three signal handlers fill in. As a drop target,
// DropTargets lists the targets to accept, and TakeSelection stores each received selection as
// files or as flavours. Both text flavours share GTK's text targets under the info value
// kLxScrapUnicodeText and pass through UTF-8 in each direction. EffectsOf and ActionsOf translate
// only copy and move, ignoring other bits.
constexpr char kUriListTarget[] = "text/uri-list";

// Target-list info of the file list (flavour ids never reach it).
constexpr guint kUriListInfo = 0xFFFF0000;

}  // namespace

bool CLxGtkDragImp::Put(uint32_t format, const void* data, uint32_t size) {
    // A format is rejected when it has no MIME target, or when data is null but size is not zero;
    // null data with size 0 stores an empty flavour. Putting the same format again replaces its
    // bytes.
    if (LxGtkFlavourTarget(format).empty() || (data == nullptr && size != 0)) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_flavours[format].assign(bytes, bytes + size);
    return true;
}

std::string CLxGtkDragImp::FilePath(int32_t index) const {
    // An index outside 0..FileCount()-1 gives an empty path.
    if (index < 0 || index >= FileCount()) return std::string();
    return m_files[static_cast<size_t>(index)];
}

std::unique_ptr<ILxImageImp> CLxGtkDragImp::GetImage() const {
    auto it = m_flavours.find(kLxScrapImage);
    if (it == m_flavours.end()) return nullptr;
    auto image = std::make_unique<CLxGtkImageImp>();
    // The image flavour's bytes are decoded by CLxGtkImageImp::Load; bytes that do not decode give
    // null, as a missing flavour does.
    if (!image->Load(it->second.data(), it->second.size())) return nullptr;
    return image;
}

bool CLxGtkDragImp::Get(uint32_t format, CMemBuffer& data) const {
    auto it = m_flavours.find(format);
    // CMemBuffer::Append takes a 32-bit length, so a flavour larger than UINT32_MAX is refused
    // instead of being cut short.
    if (it == m_flavours.end() || it->second.size() > UINT32_MAX) return false;
    data.Clear();
    return data.Append(it->second.data(), static_cast<uint32_t>(it->second.size()));
}

namespace {

// One drag this program runs, from its start to its end.
struct DragRun {
    const CLxGtkDragImp* drag = nullptr;
    // ended stops Start's loop, and failed and action are read only after that; action is the
    // action GTK selected and can be none.
    bool ended = false;
    bool failed = false;
    GdkDragAction action = static_cast<GdkDragAction>(0);
};

// The drop target asks for one target of the dragged data: `info` is the flavour.
void OnDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint info, guint,
                   gpointer data) {
    // data is Start's DragRun on the stack; it outlives the handler because Start keeps iterating
    // until drag-end and destroys the source widget before returning.
    const CLxGtkDragImp& drag = *static_cast<DragRun*>(data)->drag;
    CMemBuffer bytes;
    // Start registers both text flavours under this one info value, so the Unicode flavour is
    // preferred and plain text is the fallback; the text is sent as UTF-8, and
    // gtk_selection_data_set_text converts it to the encoding the target asked for.
    if (info == kLxScrapUnicodeText) {
        const uint32_t flavour =
            drag.IsAvailable(kLxScrapUnicodeText) ? kLxScrapUnicodeText : kLxScrapText;
        if (!drag.Get(flavour, bytes)) return;
        const std::string utf8 = LxGtkTextToUtf8(
            flavour, std::vector<uint8_t>(bytes.Data(), bytes.Data() + bytes.Size()));
        gtk_selection_data_set_text(selection, utf8.data(), static_cast<gint>(utf8.size()));
        return;
    }
    // Every other target was registered with its flavour id as info, so the stored bytes are sent
    // unchanged, 8 bits per unit.
    if (!drag.Get(info, bytes)) return;
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8, bytes.Data(),
                           static_cast<gint>(bytes.Size()));
}

gboolean OnDragFailed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer data) {
    static_cast<DragRun*>(data)->failed = true;
    return TRUE;  // no animation back to the source
}

void OnDragEnd(GtkWidget*, GdkDragContext* context, gpointer data) {
    auto* run = static_cast<DragRun*>(data);
    run->ended = true;
    run->action = gdk_drag_context_get_selected_action(context);
}

// The mouse button held down now (1 to 3), 0 for none.
int HeldButton() {
    // Reads the pointer state against the root window; with no display, seat or pointer the answer
    // is 0. Button 1 wins over 2, and 2 over 3.
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr) return 0;
    GdkModifierType mask = static_cast<GdkModifierType>(0);
    gdk_device_get_state(pointer,
                         gdk_screen_get_root_window(gdk_display_get_default_screen(display)),
                         nullptr, &mask);
    if (mask & GDK_BUTTON1_MASK) return 1;
    if (mask & GDK_BUTTON2_MASK) return 2;
    if (mask & GDK_BUTTON3_MASK) return 3;
    return 0;
}

}  // namespace

int32_t CLxGtkDragImp::Start() {
    // Reset first, so that every early return reports no effect.
    m_effect = kLxDropNone;
    // A drag follows a held mouse button and ends when it is released; without one held it
    // could never end, so nothing starts.
    const int button = HeldButton();
    if (button == 0 || m_flavours.empty() || m_allowed == kLxDropNone) return m_effect;
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    for (const auto& entry : m_flavours) {
        // Both text flavours map to GTK's standard text targets with one info value, which
        // OnDragDataGet handles.
        if (entry.first == kLxScrapText || entry.first == kLxScrapUnicodeText) {
            gtk_target_list_add_text_targets(targets, kLxScrapUnicodeText);
        } else {
            // Other flavours use their MIME target name, with the flavour id as info so that
            // OnDragDataGet can look the bytes up again.
            gtk_target_list_add(targets,
                                gdk_atom_intern(LxGtkFlavourTarget(entry.first).c_str(), FALSE), 0,
                                entry.first);
        }
    }
    // The drag's source is a widget of its own, so that any component can start one.
    GtkWidget* source = gtk_invisible_new();
    gtk_widget_realize(source);
    // The handlers get the address of this stack object, so the source that emits their signals
    // must be destroyed before Start returns.
    DragRun run;
    run.drag = this;
    g_signal_connect(source, "drag-data-get", G_CALLBACK(OnDragDataGet), &run);
    g_signal_connect(source, "drag-failed", G_CALLBACK(OnDragFailed), &run);
    g_signal_connect(source, "drag-end", G_CALLBACK(OnDragEnd), &run);
    // The current event is a copy that must be freed; passing it, with coordinates -1, lets GTK
    // start the drag from that event.
    GdkEvent* event = gtk_get_current_event();
    GdkDragContext* context = gtk_drag_begin_with_coordinates(source, targets, ActionsOf(m_allowed),
                                                              button, event, -1, -1);
    if (event != nullptr) gdk_event_free(event);
    gtk_target_list_unref(targets);
    if (context != nullptr) {
        while (!run.ended) gtk_main_iteration();
        // The effect is the selected action limited to the allowed effects: with only Copy allowed
        // and Move selected, the result is kLxDropNone.
        if (!run.failed) m_effect = EffectsOf(run.action) & m_allowed;
    }
    gtk_widget_destroy(source);
    return m_effect;
}

bool CLxGtkDragImp::TakeSelection(GtkSelectionData* selection) {
    const gint length = gtk_selection_data_get_length(selection);
    // A negative length means no data arrived for this target.
    if (length < 0) return false;
    gchar* name = gdk_atom_name(gtk_selection_data_get_target(selection));
    const std::string target = name != nullptr ? name : "";
    g_free(name);
    const guchar* data = gtk_selection_data_get_data(selection);
    const std::string bytes(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    // A URI list replaces the file list, and a list with no usable paths reports false.
    if (target == kUriListTarget) {
        m_files = LxGtkPathsOfUriList(bytes);
        return !m_files.empty();
    }
    const uint32_t flavour = LxGtkFlavourOfTarget(target);
    if (flavour == 0) return false;
    // gtk_selection_data_get_text converts any text target to UTF-8; both text flavours are stored
    // so that either one can be read back.
    if (flavour == kLxScrapUnicodeText) {
        gchar* text = reinterpret_cast<gchar*>(gtk_selection_data_get_text(selection));
        if (text == nullptr) return false;
        for (uint32_t textFlavour : {kLxScrapUnicodeText, kLxScrapText}) {
            m_flavours[textFlavour] = LxGtkTextFromUtf8(textFlavour, text);
        }
        g_free(text);
        return true;
    }
    // Any other registered target keeps its raw bytes under its flavour.
    m_flavours[flavour].assign(bytes.begin(), bytes.end());
    return true;
}

int32_t CLxGtkDragImp::EffectsOf(GdkDragAction actions) {
    // Only copy and move are carried over; for example, COPY | LINK gives kLxDropCopy.
    int32_t effects = kLxDropNone;
    if (actions & GDK_ACTION_COPY) effects |= kLxDropCopy;
    if (actions & GDK_ACTION_MOVE) effects |= kLxDropMove;
    return effects;
}

GdkDragAction CLxGtkDragImp::ActionsOf(int32_t effects) {
    int actions = 0;
    if (effects & kLxDropCopy) actions |= GDK_ACTION_COPY;
    if (effects & kLxDropMove) actions |= GDK_ACTION_MOVE;
    return static_cast<GdkDragAction>(actions);
}

GtkTargetList* CLxGtkDragImp::DropTargets() {
    // The file list comes first, then each named flavour, PNG images as the image flavour, and the
    // text targets last; each entry's info lets TakeSelection's caller tell the targets apart.
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add(list, gdk_atom_intern_static_string(kUriListTarget), 0, kUriListInfo);
    for (uint32_t flavour : LxGtkNamedFlavours()) {
        const std::string target = LxGtkFlavourTarget(flavour);
        gtk_target_list_add(list, gdk_atom_intern(target.c_str(), FALSE), 0, flavour);
    }
    gtk_target_list_add(list, gdk_atom_intern_static_string("image/png"), 0, kLxScrapImage);
    gtk_target_list_add_text_targets(list, kLxScrapUnicodeText);
    return list;
}
