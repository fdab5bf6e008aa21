/** @file GtkShared.cpp
 ** Text conversion, the posted-message queue and key translation of the GTK backend. **/
#include "GtkShared.h"

#include <deque>

#include "CLxGtkComponentImp.h"

// Converts exactly Length() UTF-16 units, and the result's length comes from `written`, not from a
// NUL search. If glib rejects the input (for example an unpaired surrogate), it returns null and
// the result is empty.
std::string LxGtkUtf8(const CLxString& text) {
    glong written = 0;
    gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.Text()),
                                  static_cast<glong>(text.Length()), nullptr, &written, nullptr);
    if (utf8 == nullptr) return {};
    std::string result(utf8, static_cast<size_t>(written));
    g_free(utf8);
    return result;
}

// The -1 length makes glib read up to the terminating NUL. `written` counts UTF-16 units, so a
// character above U+FFFF adds two to the length.
CLxString LxGtkString(const char* utf8) {
    if (utf8 == nullptr) return {};
    glong written = 0;
    gunichar2* units = g_utf8_to_utf16(utf8, -1, nullptr, &written, nullptr);
    if (units == nullptr) return {};
    CLxString result(reinterpret_cast<const char16_t*>(units), static_cast<uint32_t>(written));
    g_free(units);
    return result;
}

namespace {

// The retained reference keeps the component alive while its post waits in the queue. The message
// pointer is handed either to the delivered event or to the sink's DiscardMessage.
struct GtkPost {
    CLxRef<CLxGtkComponentImp> component;  // null for the application
    ILxEventSink* sink = nullptr;
    int16_t type = 0;
    CLxMessage* message = nullptr;
};

// A function-local static is built on first use, so posting during start-up does not depend on
// static initialisation order.
std::deque<GtkPost>& Posts() {
    static std::deque<GtkPost> posts;
    return posts;
}

// The id of the idle source draining the queue, or 0 when none is installed. LxGtkPost installs a
// source only at 0, so at most one drains at a time.
guint g_drainSource = 0;

// Delivers one message per call so that GTK's own events interleave with a long queue.
gboolean DrainOne(gpointer) {
    std::deque<GtkPost>& posts = Posts();
    if (posts.empty()) {
        g_drainSource = 0;
        return G_SOURCE_REMOVE;
    }
    // The post is moved out and popped before delivery, so a handler that posts or discards
    // changes a queue that no longer holds it.
    GtkPost post = std::move(posts.front());
    posts.pop_front();
    LxPlatformEvent event;
    event.type = post.type;
    event.kind = LxEventKind::Posted;
    event.message = post.message;
    if (post.component) {
        // A component's posts are discarded when it detaches, so its owner is still there.
        post.component->DeliverPosted(event);
    } else if (post.sink != nullptr) {
        post.sink->HandlePlatformEvent(event);
    }
    // Checked again after delivery, because the handler may have posted more messages or discarded
    // the rest.
    if (posts.empty()) {
        g_drainSource = 0;
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

void LxGtkPost(CLxGtkComponentImp* component, ILxEventSink* sink, int16_t type,
               CLxMessage* message) {
    // Posts are appended at the back and DrainOne takes them from the front, so delivery is first
    // in, first out.
    Posts().push_back({CLxRef<CLxGtkComponentImp>::Retain(component), sink, type, message});
    if (g_drainSource == 0) g_drainSource = g_idle_add(DrainOne, nullptr);
}

void LxGtkDiscardPosts(CLxGtkComponentImp* component, ILxEventSink* sink) {
    std::deque<GtkPost>& posts = Posts();
    std::deque<GtkPost> kept;
    std::deque<GtkPost> dropped;
    // With a component, a post matches on the component alone, whatever its sink. With a null
    // component, only application posts (null component) for that same sink match. An emptied
    // queue leaves the idle source installed, and DrainOne then removes it on its next run.
    for (GtkPost& post : posts) {
        bool mine = component != nullptr ? post.component.Get() == component
                                         : (!post.component && post.sink == sink);
        (mine ? dropped : kept).push_back(std::move(post));
    }
    posts.swap(kept);
    // Dropped messages are discarded only after the swap, so a DiscardMessage that posts again
    // finds the queue already consistent.
    for (GtkPost& post : dropped)
        if (sink != nullptr) sink->DiscardMessage(post.message);
}

// Only Shift, Control and Mod1 (Alt) are carried; any other modifier bit is ignored.
uint8_t LxGtkModifiers(guint state) {
    uint8_t modifiers = 0;
    if (state & GDK_SHIFT_MASK) modifiers |= kLxModShift;
    if (state & GDK_CONTROL_MASK) modifiers |= kLxModControl;
    if (state & GDK_MOD1_MASK) modifiers |= kLxModAlt;
    return modifiers;
}

namespace {

// Keypad keys give the same codes as the main keys. GDK reports Shift+Tab as ISO_Left_Tab, which
// here is a plain Tab.
int32_t KeyCodeOf(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Escape: return kLxKeyEscape;
        case GDK_KEY_Page_Up: case GDK_KEY_KP_Page_Up: return kLxKeyPageUp;
        case GDK_KEY_Page_Down: case GDK_KEY_KP_Page_Down: return kLxKeyPageDown;
        case GDK_KEY_Home: case GDK_KEY_KP_Home: return kLxKeyHome;
        case GDK_KEY_End: case GDK_KEY_KP_End: return kLxKeyEnd;
        case GDK_KEY_Delete: case GDK_KEY_KP_Delete: return kLxKeyDelete;
        case GDK_KEY_BackSpace: return kLxKeyBackspace;
        case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: return kLxKeyTab;
        case GDK_KEY_Return: case GDK_KEY_KP_Enter: return kLxKeyReturn;
        case GDK_KEY_Clear: return kLxKeyClear;
        case GDK_KEY_Up: case GDK_KEY_KP_Up: return kLxKeyUp;
        case GDK_KEY_Down: case GDK_KEY_KP_Down: return kLxKeyDown;
        case GDK_KEY_Left: case GDK_KEY_KP_Left: return kLxKeyLeft;
        case GDK_KEY_Right: case GDK_KEY_KP_Right: return kLxKeyRight;
        case GDK_KEY_space: return kLxKeySpace;
        default: break;
    }
    // GDK's F1 to F12 keyvals are consecutive, so F5 gives kLxKeyF1 + 4.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
        return kLxKeyF1 + static_cast<int32_t>(keyval - GDK_KEY_F1);
    return kLxKeyNone;
}

}  // namespace

LxKeyEvent LxGtkKeyEvent(const GdkEventKey* event) {
    LxKeyEvent key;
    key.modifiers = LxGtkModifiers(event->state);
    key.key = KeyCodeOf(event->keyval);
    gunichar unit = gdk_keyval_to_unicode(event->keyval);
    // Zero means the keyval has no character. Characters above U+FFFF do not fit one char16_t and
    // leave the character as the event default.
    if (unit > 0 && unit < 0x10000) key.character = static_cast<char16_t>(unit);
    // Shift+Tab is a Tab like any other, with its platform code.
    if (key.key == kLxKeyTab) key.character = u'\t';
    if (key.key == kLxKeyReturn) key.character = u'\r';
    return key;
}

// Named keys other than Space return their code. Otherwise letters are folded to upper case, so
// Ctrl+a gives 'A' (65), and Space gives ' '. A key with neither code nor character gives 0.
int32_t LxGtkAcceleratorKey(const LxKeyEvent& key) {
    if (key.key != kLxKeyNone && key.key != kLxKeySpace) return key.key;
    char16_t c = key.character;
    if (c >= u'a' && c <= u'z') return c - u'a' + u'A';
    return c;
}
