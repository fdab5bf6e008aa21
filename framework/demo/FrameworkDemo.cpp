/** @file FrameworkDemo.cpp
 ** A small program built from the framework on the GTK backend: a window with a border layout
 ** holding a flow of buttons, a list, a label, a text field and a drawn canvas. It prints one
 ** line per framework message it sees, so that a test driving it can check what arrived. **/
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CLxApplication.h"
#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCommand.h"
#include "CLxCommandHandler.h"
#include "CLxCommandLine.h"
#include "CLxCustomControl.h"
#include "CLxFlowLayout.h"
#include "CLxGtkComponentImp.h"
#include "CLxLabel.h"
#include "CLxListbox.h"
#include "CLxMessage.h"
#include "CLxMessageHandlerChain.h"
#include "CLxPanel.h"
#include "CLxTextField.h"
#include "CLxWindow.h"
#include "GtkShared.h"
#include "ILxGraphicsContextImp.h"
#include "ILxMessageHandler.h"
#include "LxGtkPlatform.h"
#include "LxLayoutConstraints.h"
#include "LxMessageTypes.h"

namespace {

// Component and command ids.
enum : int32_t {
    // Each id names both a component and the commands it sends: the three toolbar buttons, the
    // list and the text field are built with these ids, and DemoCommands registers its handlers
    // under the same numbers.
    kIdHello = 101,
    kIdCount = 102,
    kIdShot = 103,
    kIdList = 104,
    kIdText = 105,
    kIdCanvas = 106,
    kIdLabel = 107,
    kIdToolbar = 108,
};

// Flushes after every line, because stdout is block-buffered when piped, so a test reading the
// output sees each message as it happens.
void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// Prints x, y, width and height separated by spaces: a rectangle at 10,20 sized 80 by 28 prints
// "10 20 80 28".
std::string RectText(const LxRect& rect) {
    return std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + " " + std::to_string(rect.height);
}

// The canvas: a pale field with a frame, a band of colours, and a square where it was last
// clicked.
class DemoCanvas : public CLxCustomControl {
public:
    DemoCanvas(int32_t id, CLxContainer* parent) : CLxCustomControl(id, parent) {}

    // Ignores the update rectangle and repaints the whole canvas. The order matters: the fill
    // first, then the band, then the frame so that nothing covers it, and the mark last so it lies
    // on top. The band squares sit at x 10, 50 and 90, each 30 wide with 10 pixels between them.
    void Draw(ILxGraphicsContextImp& context, const LxRect&) override {
        const LxSize size = Size();
        context.SetPenColour(CLxColor(255, 250, 220));
        context.FillRect({0, 0, size.width, size.height});
        const CLxColor band[] = {CLxColor(200, 40, 40), CLxColor(40, 160, 40),
                                 CLxColor(40, 40, 200)};
        for (int i = 0; i < 3; ++i) {
            context.SetPenColour(band[i]);
            context.FillRect({10 + i * 40, 10, 30, 30});
        }
        context.SetPenColour(CLxColor(0, 0, 128));
        context.FrameRect({0, 0, size.width, size.height});
        if (m_marked) {
            context.SetPenColour(CLxColor(230, 120, 0));
            // An 11 by 11 square centred on the click: a click at 100,60 fills from 95,55 through
            // 105,65.
            context.FillRect({m_mark.x - 5, m_mark.y - 5, 11, 11});
        }
        // Printed on the first paint only, so a test can wait for it without getting a line on
        // every repaint.
        if (!m_painted) Line("canvas paint");
        m_painted = true;
    }

    // Only one mark is kept, so a new click replaces the old one. The invalidation makes the next
    // Draw show the new square.
    void Mark(LxPoint point) {
        m_mark = point;
        m_marked = true;
        InvalidateAll();
    }

private:
    bool m_painted = false;
    bool m_marked = false;
    LxPoint m_mark;
};

// The canvas's own mouse handling: a press takes the keyboard focus and marks the point.
class CanvasMouse : public ILxMessageHandler {
public:
    explicit CanvasMouse(DemoCanvas& canvas) : m_canvas(canvas) {}
    // Anything other than a press returns false, so moves, releases and other messages go on down
    // the chain.
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        if (type != kLxMsgMouse || message == nullptr) return false;
        auto* mouse = static_cast<CLxMouseMessage*>(message);
        if (mouse->action != kLxMouseDown) return false;
        Line("canvas mouse down " + std::to_string(mouse->point.x) + " " +
             std::to_string(mouse->point.y));
        m_canvas.TakeFocus();
        m_canvas.Mark(mouse->point);
        return true;
    }

private:
    DemoCanvas& m_canvas;
};

// The command lambdas and the timeout callback capture nothing, so they reach the window, label
// and text field through this global. BuildWindow sets label and text, and a command that uses
// them can only arrive after that.
struct Demo {
    CLxWindow* window = nullptr;
    CLxLabel* label = nullptr;
    CLxTextField* text = nullptr;
    int32_t count = 0;
    std::string screenshotPath;
};
Demo g_demo;

// Where a component sits in the window's client area.
LxRect InWindow(const CLxComponent& component) {
    // Bounds are relative to the parent, so the location of each enclosing container up to the
    // window is added. A button at 90,4 inside a panel located at 0,10 comes out at 90,14.
    LxRect bounds = component.Bounds();
    for (CLxContainer* parent = component.Parent(); parent != nullptr && parent != g_demo.window;
         parent = parent->Parent()) {
        const LxPoint at = parent->Location();
        bounds = bounds.Offset(at.x, at.y);
    }
    return bounds;
}

// A parentId of 0 means a direct child of the window. The buttons are found inside the toolbar
// panel instead. An entry whose component is not found prints nothing.
void PrintPlacement() {
    const struct {
        const char* name;
        int32_t id;
        int32_t parentId;
    } placed[] = {
        {"hello", kIdHello, kIdToolbar}, {"count", kIdCount, kIdToolbar},
        {"shot", kIdShot, kIdToolbar},   {"list", kIdList, 0},
        {"label", kIdLabel, 0},          {"text", kIdText, 0},
        {"canvas", kIdCanvas, 0},
    };
    for (const auto& entry : placed) {
        CLxContainer* parent = g_demo.window;
        if (entry.parentId != 0)
            parent = static_cast<CLxContainer*>(parent->FindChild(entry.parentId));
        CLxComponent* component = parent ? parent->FindChild(entry.id) : nullptr;
        if (component != nullptr)
            Line(std::string("placed ") + entry.name + " " + RectText(InWindow(*component)));
    }
}

// Captures the window's GdkWindow from 0,0 at its full width and height. A missing window, an
// empty pixbuf and a failed save all print "screenshot failed". The pixbuf is released whether or
// not the save worked.
void TakeScreenshot() {
    auto* imp = dynamic_cast<CLxGtkComponentImp*>(g_demo.window->WindowImp());
    GdkWindow* window = imp != nullptr ? gtk_widget_get_window(imp->Widget()) : nullptr;
    if (window == nullptr) {
        Line("screenshot failed");
        return;
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                   gdk_window_get_height(window));
    const bool saved = pixbuf != nullptr && gdk_pixbuf_save(pixbuf, g_demo.screenshotPath.c_str(),
                                                            "png", nullptr, nullptr);
    if (pixbuf != nullptr) g_object_unref(pixbuf);
    Line(saved ? "screenshot " + g_demo.screenshotPath : "screenshot failed");
}

// The demo's commands, one handler on the window's chain.
class DemoCommands : public CLxCommandHandler {
public:
    // Each Add ties one command id to a lambda that logs it. Count, Shot and Text also act on the
    // shared demo state.
    DemoCommands() {
        Add(kIdHello, [](CLxCommand& command) { Line("command " + std::to_string(command.id)); });
        // The counter is raised before the line and the label are written. On the third click this
        // prints "command 102 count 3" and the label reads "Clicks: 3".
        Add(kIdCount, [](CLxCommand& command) {
            ++g_demo.count;
            Line("command " + std::to_string(command.id) + " count " +
                 std::to_string(g_demo.count));
            g_demo.label->SetText(
                CLxString::FromNarrow(("Clicks: " + std::to_string(g_demo.count)).c_str()));
        });
        Add(kIdShot, [](CLxCommand& command) {
            Line("command " + std::to_string(command.id));
            TakeScreenshot();
        });
        Add(kIdList, [](CLxCommand& command) {
            // Only list commands carry a row and a double-click flag. Any other command under this
            // id is ignored.
            auto* list = dynamic_cast<CLxListboxCommand*>(&command);
            if (list == nullptr) return;
            Line("list " + std::to_string(list->id) + " row " + std::to_string(list->row) +
                 " double " + std::to_string(list->doubleClick));
        });
        Add(kIdText, [](CLxCommand& command) {
            // The field's text is converted to UTF-8 for printing, and it is read when the command
            // arrives, not kept.
            Line("text " + std::to_string(command.id) + " \"" + LxGtkUtf8(g_demo.text->Text()) +
                 "\"");
        });
    }
};

// Prints every message that reaches the window's chain before the rest of the chain sees it;
// a bounds change is printed after the layout, with where each control went.
class WindowLog : public ILxMessageHandler {
public:
    // A bounds change is the only case passed on to the rest of the chain here. Every other case
    // returns false, so the message continues unchanged.
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override {
        switch (type) {
            case kLxMsgBoundsChanged: {
                // The rest of the chain runs first, so the size and placements printed below are
                // the ones after the layout has responded.
                const bool handled = rest.SendMessage(type, message);
                const LxRect outer = g_demo.window->OuterBounds();
                const LxSize client = g_demo.window->Size();
                Line("window bounds outer " + std::to_string(outer.width) + " " +
                     std::to_string(outer.height) + " client " + std::to_string(client.width) +
                     " " + std::to_string(client.height));
                PrintPlacement();
                return handled;
            }
            case kLxMsgMouse: {
                auto* mouse = static_cast<CLxMouseMessage*>(message);
                // Moves are dropped before printing. Presses, releases and other actions print
                // their action number.
                if (mouse->action == kLxMouseMove) return false;  // too many to be useful
                Line("window mouse " + std::to_string(mouse->action));
                return false;
            }
            case kLxMsgKey: {
                auto* key = static_cast<CLxKeyboardMessage*>(message);
                Line("window key " + std::to_string(key->key) + " char " +
                     std::to_string(static_cast<int>(key->character)));
                return false;
            }
            case kLxMsgCommand:
            case kLxMsgCommandStatus:
                // LxCommandOf can give null, and then nothing is printed, but the message still
                // goes on.
                if (auto* command = LxCommandOf(type, message)) {
                    Line("window " + std::string(type == kLxMsgCommand ? "command " : "status ") +
                         std::to_string(command->id));
                }
                return false;
            case kLxMsgCloseBox:
                Line("window close box");
                return false;
            default:
                Line("window message " + std::to_string(type));
                return false;
        }
    }
};

// Prints what reaches the application's chain.
class ApplicationLog : public ILxMessageHandler {
public:
    // Always returns false, so the application's own handling still runs. Commands and status
    // queries are left out of the log, and every other unlisted type prints its number.
    bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
        switch (type) {
            case kLxMsgAppStart:
                Line("application start");
                break;
            case kLxMsgAppEnd:
                Line("application end");
                break;
            case kLxMsgQuit:
                Line("application quit asked");
                break;
            case kLxMsgWindowClosed:
                Line("application window closed");
                break;
            case kLxMsgCommandStatus:
            case kLxMsgCommand:
                break;
            default:
                Line("application message " + std::to_string(type));
                break;
        }
        return false;
    }
};

// The default slot of -1 is used for the toolbar's flow-layout children, which take no border
// slot. The child is returned with its own type so the caller can go on configuring it.
template <typename T>
T* Place(CLxContainer* parent, T* child, int32_t slot = -1) {
    parent->AddChild(child, LxSlotConstraint(slot));
    return child;
}

// The layout is set on each container before its children are added. The border layout places the
// toolbar north, the list west, the label east, the text field south and the canvas in the centre.
CLxWindow* BuildWindow() {
    LxWindowDesc desc;
    desc.className = "FolianFrameworkDemo";
    desc.initialSize = {480, 320};
    auto* window = new CLxWindow(desc);
    window->SetTitle(CLxString::FromNarrow("Folian Framework Demo"));
    window->SetLayout(std::make_unique<CLxBorderLayout>());

    auto* toolbar = Place(window, new CLxPanel(kIdToolbar, window), kLxBorderNorth);
    toolbar->SetLayout(std::make_unique<CLxFlowLayout>(kLxFlowLeft));
    // Three buttons of the same preferred size, 80 by 28, flow left to right in this order.
    for (const auto& [id, title] :
         {std::pair{kIdHello, "Hello"}, std::pair{kIdCount, "Count"}, std::pair{kIdShot, "Shot"}}) {
        auto* button = Place(toolbar, new CLxButton(id, toolbar, CLxString::FromNarrow(title)));
        button->SetPreferredSize({80, 28});
    }

    auto* list = Place(window, new CLxListbox(kIdList, window), kLxBorderWest);
    for (const char* row : {"Alpha", "Beta", "Gamma", "Delta"})
        list->AddItem(CLxString::FromNarrow(row));
    list->SetPreferredSize({110, 100});

    g_demo.label = Place(window, new CLxLabel(kIdLabel, window, CLxString::FromNarrow("Clicks: 0")),
                         kLxBorderEast);
    g_demo.label->SetPreferredSize({90, 20});

    g_demo.text = Place(window, new CLxTextField(kIdText, window), kLxBorderSouth);
    g_demo.text->SetPreferredSize({200, 30});

    auto* canvas = Place(window, new DemoCanvas(kIdCanvas, window), kLxBorderCentre);
    // The mouse handler is attached to the canvas itself, so it sees the canvas's presses.
    canvas->AddHandler(new CanvasMouse(*canvas), true);

    window->AddHandler(new DemoCommands, true);
    window->AddHandler(new WindowLog, true);
    return window;
}

}  // namespace

// LxUseGtkPlatform takes argc and argv by address, so it may change them before argv[1] is read as
// the screenshot path.
int main(int argc, char** argv) {
    if (!LxUseGtkPlatform(&argc, &argv)) return 1;
    g_demo.screenshotPath = argc > 1 ? argv[1] : "framework-demo.png";
    int32_t code = 0;
    {
        // The inner block ends the application's life before main returns, after "loop ended" has
        // been printed.
        CLxApplication application(nullptr, CLxString::FromNarrow("FolianFrameworkDemo"),
                                   CLxString());
        application.Initialise();
        // The log handler is added after Initialise. Whatever the application sends before this
        // point is not printed.
        application.AddHandler(new ApplicationLog, true);
        g_demo.window = BuildWindow();
        // Laid out before it is shown, so that no control appears without a size.
        g_demo.window->LayoutWindow();
        g_demo.window->ShowAndActivate();
        // "ready" once the window is on the screen and laid out, with the client area's place
        // in the window, so that a test knows where to click.
        g_timeout_add(
            20,
            [](gpointer) -> gboolean {
                // Returning G_SOURCE_CONTINUE polls again every 20 ms until the child area is
                // mapped. After that the source removes itself, so "ready" is printed once.
                auto* imp = dynamic_cast<CLxGtkComponentImp*>(g_demo.window->WindowImp());
                if (imp == nullptr || !gtk_widget_get_mapped(imp->ChildArea()))
                    return G_SOURCE_CONTINUE;
                // The client bounds are read before the second layout. The layout runs again now
                // that the window is mapped, so the placements printed here are the ones on the
                // screen.
                const LxRect client = g_demo.window->ClientBounds();
                g_demo.window->LayoutWindow();
                PrintPlacement();
                Line("ready client " + std::to_string(client.x) + " " + std::to_string(client.y));
                return G_SOURCE_REMOVE;
            },
            nullptr);
        // Run blocks until the event loop ends, and its result becomes main's exit code.
        code = application.Run(nullptr);
        Line("loop ended " + std::to_string(code));
    }
    return code;
}
