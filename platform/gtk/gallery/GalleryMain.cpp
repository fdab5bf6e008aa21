/** @file GalleryMain.cpp
 ** The GTK backend's gallery: one window with every control kind, a menu bar with
 ** accelerators, a tool bar and an alert, printing each event its sinks receive, one line
 ** each, so that a test driving it can check what arrived. **/
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "CLxGtkComponentImp.h"
#include "CLxGtkImageImp.h"
#include "CLxGtkWindowImp.h"
#include "GtkShared.h"
#include "ILxAlertImp.h"
#include "ILxApplicationImp.h"
#include "ILxComponentImp.h"
#include "ILxDragImp.h"
#include "ILxFontImp.h"
#include "ILxGraphicsContextImp.h"
#include "ILxImageImp.h"
#include "ILxMenuBarImp.h"
#include "ILxToolbarImp.h"
#include "ILxWindowImp.h"
#include "LxControlProperties.h"
#include "LxGtkPlatform.h"
#include "LxResources.h"

namespace {

// Command ids of the gallery's menus and controls.
enum : int32_t {
    // GallerySink's command handling matches the menu and control ids. The two timer ids arrive as
    // the type of plain events.
    kCmdAlert = 1,
    kCmdScreenshot = 2,
    kCmdQuit = 3,
    kCmdHello = 4,
    kCmdBadSizes = 7,
    kIdButton = 101,
    kIdTextField = 106,
    kIdAlertButton = 130,
    kTimerDoomed = 2001,
    kTimerApp = 2002,
};

// Where the Screenshot command saves its PNG: the first command-line argument, or "gallery.png"
// when none is given.
std::string g_screenshotPath;
ILxApplicationImp* g_application = nullptr;

// Flushes after every line, so a test reading the pipe sees each event when it happens rather than
// when the buffer fills.
void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

class GallerySink;
// Every control's sink in creation order, the group's inner button included. Command handling
// searches it by sink name.
std::vector<GallerySink*> g_sinks;
ILxWindowImp* g_window = nullptr;

// Prints every event one component, the application or the window receives, under its name.
// m_painted and m_sawOver keep paint and drag-over events to one line each.
class GallerySink : public ILxEventSink {
public:
    explicit GallerySink(std::string name) : m_name(std::move(name)) {}
    bool HandlePlatformEvent(LxPlatformEvent& event) override;
    // A message that was discarded without being delivered is only logged.
    void DiscardMessage(CLxMessage*) override { Line(m_name + " discarded"); }

    std::string m_name;
    // The component whose events this sink receives. It is null for the application and window
    // sinks, and reset when the doomed control destroys itself.
    CLxRef<ILxComponentImp> imp;
    bool m_painted = false;
    bool m_sawOver = false;
};

// Reads a control's text through the property channel and converts it to UTF-8 for printing.
std::string TextOf(ILxComponentImp& imp) {
    CLxString text;
    imp.Property(kLxPropGetText, &text);
    return LxGtkUtf8(text);
}

// Saves the window's whole GDK window as a PNG at g_screenshotPath. Prints "screenshot failed"
// when there is no GDK window yet, for example before the widget is realized, or when the pixbuf
// cannot be read or saved.
void TakeScreenshot() {
    auto* gtkWindow = dynamic_cast<CLxGtkComponentImp*>(g_window);
    GdkWindow* window = gtkWindow != nullptr ? gtk_widget_get_window(gtkWindow->Widget()) : nullptr;
    if (window == nullptr) {
        Line("screenshot failed");
        return;
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                   gdk_window_get_height(window));
    bool saved = pixbuf != nullptr &&
                 gdk_pixbuf_save(pixbuf, g_screenshotPath.c_str(), "png", nullptr, nullptr);
    // The pixbuf is released whether or not saving worked.
    if (pixbuf != nullptr) g_object_unref(pixbuf);
    Line(saved ? "screenshot " + g_screenshotPath : "screenshot failed");
}

// A component whose first timer tick destroys it, from inside the tick.
GallerySink* g_doomed = nullptr;

// Logs each event by kind. Key events are left unhandled; every other kind is marked handled.
// Command events fall out of the switch to the code below, where the command's action runs.
bool GallerySink::HandlePlatformEvent(LxPlatformEvent& event) {
    switch (event.kind) {
        case LxEventKind::Plain:
            // The doomed control detaches and drops its own reference inside its own tick. Nothing
            // may touch imp after Reset, so the handler returns at once.
            if (event.type == kTimerDoomed && this == g_doomed) {
                Line(m_name + " tick " + std::to_string(event.type) + ", destroying");
                imp->Detach();
                imp.Reset();
                return true;
            }
            if (event.type == kTimerApp) {
                Line(m_name + " tick " + std::to_string(event.type));
                // The timer is stopped on its first tick, so the application timer logs exactly
                // one line.
                g_application->StopTimer(kTimerApp);
                return true;
            }
            if (event.type == kLxMsgBoundsChanged) return true;  // too many to log
            Line(m_name + " event " + std::to_string(event.type));
            return true;
        case LxEventKind::Mouse:
            Line(m_name + " mouse action " + std::to_string(event.mouse.action) + " button " +
                 std::to_string(event.mouse.button));
            return true;
        case LxEventKind::Key:
            Line(m_name + " key " + std::to_string(event.key.key) + " char " +
                 std::to_string(event.key.character));
            return false;  // only logged: a native control still acts on the key
        case LxEventKind::Posted:
            Line(m_name + " posted " + std::to_string(event.type));
            return true;
        case LxEventKind::Quit:
            // Setting mayQuit lets the quit go ahead.
            event.mayQuit = true;
            Line(m_name + " quit asked");
            return true;
        case LxEventKind::Paint: {
            // A light fill, a frame, and a line of text in a device font.
            ILxGraphicsContextImp& context = *event.context;
            // The application and window sinks have no imp, so they paint with an empty size.
            LxSize size = imp ? imp->Size() : LxSize{};
            context.SetPenColour(CLxColor(255, 255, 224));
            context.FillRect({0, 0, size.width, size.height});
            context.SetPenColour(CLxColor(0, 0, 128));
            context.FrameRect({0, 0, size.width, size.height});
            std::unique_ptr<ILxFontImp> font =
                ILxFontImp::Create(CLxString::FromNarrow("OvrelText9"), 18, 0);
            context.SetFont(font.get());
            const char16_t text[] = u"Device text";
            // 11 is the length of "Device text" in UTF-16 units, not counting the terminator.
            context.DrawText({8, 40}, text, 11);
            // The font is destroyed at the end of this block, so it is taken off the context
            // first.
            context.SetFont(nullptr);
            if (!m_painted) Line(m_name + " paint");
            m_painted = true;
            return true;
        }
        case LxEventKind::ListboxCommand:
            Line(m_name + " list " + std::to_string(event.command.id) + " row " +
                 std::to_string(event.command.row) + " double " +
                 std::to_string(event.command.doubleClick));
            return true;
        case LxEventKind::ScrollCommand:
            Line(m_name + " scroll " + std::to_string(event.command.id) + " position " +
                 std::to_string(event.command.scrollPosition));
            return true;
        case LxEventKind::Drag: {
            ILxDragImp& drag = *event.drag;
            // Answering enter and over with a copy effect lets the drop go through. The effect is
            // set even when the over line is not printed.
            if (event.type == kLxMsgDragEnter || event.type == kLxMsgDragOver)
                event.dropEffect = kLxDropCopy;
            if (event.type == kLxMsgDragOver && m_sawOver) return true;  // one line is enough
            m_sawOver = m_sawOver || event.type == kLxMsgDragOver;
            std::string line = m_name + " drag " + std::to_string(event.type) + " files " +
                               std::to_string(drag.FileCount());
            // Only the first file's path is printed.
            if (drag.FileCount() > 0) line += " " + drag.FilePath(0);
            Line(line);
            return true;
        }
        case LxEventKind::Command:
            break;
    }
    int32_t id = event.command.id;
    // Status queries enable every command and print nothing, so only real commands reach the log.
    if (event.type == kLxMsgCommandStatus) {
        event.command.enabled = true;
        return true;
    }
    // When the command's id is the text field's, the "text" sink's current text is appended,
    // giving for example: text command 106 text "abc".
    std::string line = m_name + " command " + std::to_string(id);
    // Text controls report their text with the command, read back through the channel.
    for (GallerySink* sink : g_sinks)
        if (sink->imp && id == kIdTextField && sink->m_name == "text")
            line += " text \"" + TextOf(*sink->imp) + "\"";
    Line(line);
    // The File menu's Alert item and the Alert button open the same OK/Cancel alert, owned by the
    // window.
    if (id == kCmdAlert || id == kIdAlertButton) {
        std::unique_ptr<ILxAlertImp> alert = ILxAlertImp::Create();
        LxAlertRequest request;
        request.title = CLxString::FromNarrow("Gallery");
        request.text = CLxString::FromNarrow("An alert from the gallery.\n\nPress a button.");
        request.buttons = LxAlertButtons::OkCancel;
        request.owner = g_window;
        // Run blocks until a button is pressed. The answer is printed as its numeric value.
        LxAlertAnswer answer = alert->Run(request);
        Line("alert answer " + std::to_string(static_cast<int>(answer)));
    } else if (id == kCmdScreenshot) {
        TakeScreenshot();
        // What the custom control shows, copied through its component: its size, and the
        // pixel under the text's frame colour at the top left corner.
        for (GallerySink* sink : g_sinks) {
            if (sink->m_name != "custom") continue;
            std::unique_ptr<ILxImageImp> image = ILxImageImp::Create();
            if (!sink->imp->CopyImageInto(*image)) {
                Line("custom copy failed");
                continue;
            }
            LxSize size = image->Size();
            char corner[16];
            // Prints the first pixel as eight hex digits. An empty image prints 00000000 instead
            // of reading a pixel it does not have.
            std::snprintf(corner, sizeof corner, "%08X", size.width > 0 ? image->Pixels()[0] : 0u);
            Line("custom copy " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                 " corner " + corner);
        }
    } else if (id == kCmdBadSizes) {
        // Sizes no window can have: each is printed as the window took it, then undone.
        LxRect before = g_window->OuterBounds();
        // The outer bounds were saved beforehand so the window can be restored afterwards. The two
        // rectangles are one with negative values and one far larger than any screen, and the
        // printed width and height show what the window actually took.
        for (LxRect asked : {LxRect{-50, -50, -10, -20}, LxRect{0, 0, 2000000000, 2000000000}}) {
            g_window->SetBounds(asked);
            // What the X server made of it: GTK resizes on its next frame, so let a few
            // frames pass.
            gint64 until = g_get_monotonic_time() + 300000;
            // 300000 microseconds is 0.3 seconds on the monotonic clock. Until then the loop syncs
            // with the display and drains pending GTK events every 5 ms.
            while (g_get_monotonic_time() < until) {
                gdk_display_sync(gdk_display_get_default());
                while (gtk_events_pending()) gtk_main_iteration();
                g_usleep(5000);
            }
            LxRect got = g_window->Bounds();
            Line("bounds " + std::to_string(got.width) + " " + std::to_string(got.height));
        }
        g_window->SetBounds(before);
    } else if (id == kCmdQuit) {
        // Quit first asks the application sink, which this class answers yes.
        g_application->Quit(0);
    }
    return true;
}

// One control of the gallery: its framework kind, its command id, the sink name used to find it
// later, its bounds in the client area, and its initial text.
struct GalleryControl {
    int32_t kind;
    int32_t id;
    const char* name;
    LxRect bounds;
    const char* text;
};

// Laid out by hand: the test clicks at these places.
const GalleryControl kControls[] = {
    {kLxKindButton, kIdButton, "button", {10, 10, 110, 30}, "Press"},
    {kLxKindCheckbox, 102, "checkbox", {130, 10, 110, 30}, "Check"},
    {kLxKindRadioButton, 103, "radio1", {250, 10, 80, 30}, "One"},
    {kLxKindRadioButton, 104, "radio2", {340, 10, 80, 30}, "Two"},
    {kLxKindLabel, 105, "label", {430, 10, 150, 30}, "A label"},
    {kLxKindTextField, kIdTextField, "text", {10, 50, 200, 30}, ""},
    {kLxKindPopup, 115, "popup", {220, 50, 110, 30}, ""},
    {kLxKindCombo, 120, "combo", {340, 50, 120, 30}, ""},
    {kLxKindCombo2, 121, "combo2", {470, 50, 110, 30}, ""},
    {kLxKindListbox, 108, "list", {10, 90, 140, 90}, ""},
    {kLxKindMultiListbox, 109, "multilist", {160, 90, 140, 90}, ""},
    {kLxKindMultilineTextField, 122, "multiline", {310, 90, 270, 90}, ""},
    {kLxKindProgressBar, 111, "progress", {10, 190, 200, 20}, ""},
    {kLxKindScrollbar, 112, "scrollbar", {220, 190, 200, 16}, ""},
    {kLxKindSlider, 118, "slider", {430, 185, 150, 30}, ""},
    {kLxKindGroupBox, 114, "group", {10, 220, 200, 100}, "Group"},
    {kLxKindCustom, 117, "custom", {220, 225, 200, 95}, ""},
    {kLxKindPanel, 119, "panel", {430, 225, 150, 40}, ""},
    {kLxKindImageButton, 124, "imagebutton", {430, 275, 30, 30}, ""},
    {kLxKindButton, kIdAlertButton, "alertbutton", {470, 275, 110, 30}, "Alert"},
};

// One tool bar entry: a cell of the image strip, the command it sends, and its tooltip.
struct GalleryTool {
    int32_t image;  // cell of the strip, -1 for a separator
    int32_t command;
    const char* tip;
};

// The editor's tool bar, with its commands.
const GalleryTool kTools[] = {
    {0, 289, "Normal"},
    {1, 290, "Small"},
    {3, 291, "Large"},
    {-1, 0, ""},
    {2, 294, "Bold"},
    {4, 295, "Italic"},
    {5, 296, "Underline"},
    {6, 297, "Overstrike"},
    {-1, 0, ""},
    {7, 305, "Align Left"},
    {8, 306, "Center"},
    {9, 307, "Align Right"},
    {-1, 0, ""},
    {11, 308, "No Indent"},
    {12, 309, "Block Indent"},
    {13, 310, "Body Indent"},
    {14, 311, "First Line Indent"},
};

// Builds a menu item from text, command, and accelerator key and modifiers. All other fields keep
// their defaults.
LxMenuItemDesc Item(const char* text, int32_t command, int32_t key, uint8_t modifiers) {
    LxMenuItemDesc item;
    item.text = CLxString::FromNarrow(text);
    item.command = command;
    item.accelKey = key;
    item.accelModifiers = modifiers;
    return item;
}

// drag-data-get handler. Whatever target is asked for, it answers with a one-entry URI list naming
// a single file, so the drop target receives that file's path.
void OfferDroppedFile(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint,
                      gpointer) {
    const gchar* uris[] = {"file:///tmp/folian%20drop.txt", nullptr};
    gtk_selection_data_set_uris(data, const_cast<gchar**>(uris));
}

}  // namespace

int main(int argc, char** argv) {
    // The platform must be installed before any framework object is created. Without a display the
    // gallery exits with 1.
    if (!LxUseGtkPlatform(&argc, &argv)) return 1;
    g_screenshotPath = argc > 1 ? argv[1] : "gallery.png";

    GallerySink appSink("app");
    std::unique_ptr<ILxApplicationImp> application = ILxApplicationImp::Create(&appSink);
    // Global so that sinks can stop the application timer and quit the loop.
    g_application = application.get();

    GallerySink windowSink("window");
    LxWindowDesc desc;
    desc.className = "FolianGallery";
    desc.initialSize = {600, 420};
    CLxRef<ILxWindowImp> window = ILxWindowImp::Create(desc, &windowSink, nullptr);
    g_window = window.Get();
    window->SetTitle(CLxString::FromNarrow("Folian Gallery"));
    window->SetBounds({0, 0, 600, 420});

    std::unique_ptr<ILxMenuBarImp> menuBar = ILxMenuBarImp::Create();
    LxMenuDesc file;
    file.title = CLxString::FromNarrow("&File");
    // 900 and 901 are the menus' own command ids, separate from their items' ids.
    file.command = 900;
    file.items.push_back(Item("&Alert...", kCmdAlert, 'A', kLxModControl | kLxModShift));
    file.items.push_back(Item("&Screenshot", kCmdScreenshot, 'P', kLxModControl));
    LxMenuItemDesc separator;
    separator.kind = LxMenuItemKind::Separator;
    file.items.push_back(separator);
    file.items.push_back(Item("&Quit", kCmdQuit, 'Q', kLxModControl));
    LxMenuDesc edit;
    edit.title = CLxString::FromNarrow("&Edit");
    edit.command = 901;
    edit.items.push_back(Item("&Hello", kCmdHello, kLxKeyF1 + 4, kLxModShift));
    edit.items.push_back(Item("&Bad sizes", kCmdBadSizes, 'B', kLxModControl));
    // Both menus are built in order, then the bar is attached to the window.
    menuBar->Build({file, edit});
    menuBar->Attach(window.Get());

    // The editor's tool bar: its images from the program's strip, the one drawn for the
    // screen's pixels per point, on their magenta mask.
    std::unique_ptr<ILxToolbarImp> toolbar = ILxToolbarImp::Create(window.Get());
    // Separators take no image cell. Buttons name strip cells by index, and the index need not
    // follow tool order: Large uses cell 3, Bold cell 2.
    for (const GalleryTool& tool : kTools) {
        if (tool.image < 0)
            toolbar->AddSeparator();
        else
            toolbar->AddButton(tool.image, tool.command, CLxString::FromNarrow(tool.tip));
    }
    // The window's scale factor picks the 2x strip when the screen has more than one device pixel
    // per point.
    int scale = gtk_widget_get_scale_factor(
        GTK_WIDGET(dynamic_cast<CLxGtkWindowImp*>(window.Get())->NativeWindow()));
    std::span<const uint8_t> png =
        LxResource(scale > 1 ? kLxResourceToolbarStrip2x : kLxResourceToolbarStrip);
    CLxGtkImageImp strip;
    // A strip that fails to load is logged, but the tool bar is still built with it.
    if (!strip.Load(png.data(), png.size())) Line("toolbar strip unreadable");
    toolbar->Build(&strip, CLxColor(255, 0, 255));

    // Owns the sinks. g_sinks holds raw pointers to the same objects, so these must live until
    // main returns.
    std::vector<std::unique_ptr<GallerySink>> sinks;
    ILxComponentImp* group = nullptr;
    for (const GalleryControl& control : kControls) {
        auto sink = std::make_unique<GallerySink>(control.name);
        sink->imp = ILxComponentImp::Create(control.kind, control.id, sink.get(), window.Get());
        sink->imp->SetBounds(control.bounds);
        CLxString text = CLxString::FromNarrow(control.text);
        sink->imp->Property(kLxPropSetText, &text);
        // Remembered as the parent of the inner button created below.
        if (control.kind == kLxKindGroupBox) group = sink->imp.Get();
        g_sinks.push_back(sink.get());
        sinks.push_back(std::move(sink));
    }
    // A drag source offering a file, as a file manager would; the custom control takes drops.
    GtkWidget* source = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(source), gtk_label_new("Drag me"));
    GtkTargetEntry uriTarget{const_cast<gchar*>("text/uri-list"), 0, 0};
    gtk_drag_source_set(source, GDK_BUTTON1_MASK, &uriTarget, 1, GDK_ACTION_COPY);
    g_signal_connect(source, "drag-data-get", G_CALLBACK(OfferDroppedFile), nullptr);
    gtk_widget_set_size_request(source, 120, 30);
    // Placed directly in the window's child area at 220,330, below the custom control. It is a
    // plain GTK widget with no framework component.
    LxGtkPlaceChild(dynamic_cast<CLxGtkComponentImp*>(window.Get())->ChildArea(), source, 220, 330,
                    true);
    gtk_widget_show_all(source);
    // Only the custom control is made a drop target.
    for (GallerySink* sink : g_sinks)
        if (sink->m_name == "custom") sink->imp->SetDropTarget(true);

    // A button inside the group box, placed inside its insets.
    auto inner = std::make_unique<GallerySink>("groupbutton");
    inner->imp = ILxComponentImp::Create(kLxKindButton, 125, inner.get(), group);
    // The inner button's origin comes from the group's insets, so it sits within the frame rather
    // than over it.
    LxInsets insets = group->Insets();
    inner->imp->SetBounds({insets.left, insets.top, 120, 30});
    CLxString innerText = CLxString::FromNarrow("Inside");
    inner->imp->Property(kLxPropSetText, &innerText);
    // Listed in g_sinks but owned by inner, which also lives until main returns.
    g_sinks.push_back(inner.get());

    // Every control gets three items, the range 0 to 100 and the value 40, whatever its kind. The
    // results of these property calls are not checked.
    for (GallerySink* sink : g_sinks) {
        ILxComponentImp& imp = *sink->imp;
        for (const char* row : {"Alpha", "Beta", "Gamma"}) {
            CLxString rowText = CLxString::FromNarrow(row);
            imp.Property(kLxPropAddItem, &rowText);
        }
        LxPropRange range{0, 100};
        imp.Property(kLxPropSetRange, &range);
        int32_t value = 40;
        imp.Property(kLxPropSetValue, &value);
        // The pop-ups show their chosen row.
        if (sink->m_name == "popup" || sink->m_name == "combo" || sink->m_name == "combo2") {
            // Row 1 is the second item, "Beta".
            int32_t chosen = 1;
            imp.Property(kLxPropSetSelection, &chosen);
        }
    }

    // A control destroyed by its own timer's first tick, and an application timer.
    auto doomed = std::make_unique<GallerySink>("doomed");
    doomed->imp = ILxComponentImp::Create(kLxKindCustom, 126, doomed.get(), window.Get());
    // 5 by 5 pixels at the bottom right corner of the 600 by 420 window.
    doomed->imp->SetBounds({590, 400, 5, 5});
    // Ticks every 10 ms, and its first tick destroys it in HandlePlatformEvent.
    doomed->imp->StartTimer(1, 10, kTimerDoomed);
    g_doomed = doomed.get();
    // A 20 ms application timer, stopped on its first tick.
    application->StartTimer(1, 20, kTimerApp);

    // Posted messages arrive in the order posted, the application's and a component's mixed.
    application->Post(1001, nullptr, 0);
    // sinks[0] is the button, the first entry of kControls.
    sinks[0]->imp->Post(1002, nullptr);
    application->Post(1003, nullptr, 0);

    window->ShowAndActivate();
    // "ready" once the client area is on the screen, with its place in the window, so that
    // a test knows where to click.
    g_timeout_add(20, [](gpointer) -> gboolean {
        // Returns G_SOURCE_CONTINUE every 20 ms until the client area has a height and the child
        // area is mapped. It then prints the client origin once and removes itself.
        LxRect client = g_window->ClientBounds();
        auto* gtkWindow = dynamic_cast<CLxGtkComponentImp*>(g_window);
        if (client.height <= 0 || !gtk_widget_get_mapped(gtkWindow->ChildArea()))
            return G_SOURCE_CONTINUE;
        Line("ready client " + std::to_string(client.x) + " " + std::to_string(client.y));
        return G_SOURCE_REMOVE;
    }, nullptr);
    // Runs until the Quit command ends the loop. Its code is printed and becomes the process's
    // exit code.
    int32_t code = application->Run();
    Line("loop ended " + std::to_string(code));
    // Every component in g_sinks is detached, then the window, before main's locals and their
    // sinks are destroyed.
    for (GallerySink* sink : g_sinks) sink->imp->Detach();
    window->Detach();
    return code;
}
