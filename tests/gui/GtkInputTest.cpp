/** @file GtkInputTest.cpp
 ** Context menus, mouse capture, cursors, the keys native controls keep, and immediate
 ** painting in the GTK backend, driven with real input on the display. **/
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>
#include <string>
#include <vector>

#include "CLxGtkComponentImp.h"
#include "GtkTestSupport.h"
#include "ILxContextMenuImp.h"
#include "ILxGraphicsContextImp.h"
#include "ILxMenuBarImp.h"
#include "ILxSystemImp.h"
#include "ILxWindowImp.h"
#include "LxControlProperties.h"

using namespace gtktest;

namespace {

// Converts a narrow literal into the CLxString that menu items, list rows and text properties
// take.
CLxString Text(const char* text) { return CLxString::FromNarrow(text); }

// Records mouse events and commands; hooks let a test act inside the handler, as a framework
// component does.
class InputSink : public ILxEventSink {
public:
    // Mouse events are stored before onMouse runs, so a hook already finds its event at the end of
    // mice. Mouse events answer takesMouse. Key events count as handled only when takesKey is set
    // and returns true. Commands are stored only for kLxMsgCommand. Every other event, paints
    // included, answers true.
    bool HandlePlatformEvent(LxPlatformEvent& event) override {
        if (event.kind == LxEventKind::Mouse) {
            mice.push_back(event.mouse);
            if (onMouse) onMouse(event.mouse);
            // Answering false is how a test acts out a framework handler that lets the event
            // bubble.
            return takesMouse;
        } else if (event.kind == LxEventKind::Key) {
            keys.push_back(event.key);
            // With no takesKey hook every key is reported unhandled, so the native control keeps
            // acting on it.
            return takesKey && takesKey(event.key);
        } else if (event.kind == LxEventKind::Command && event.type == kLxMsgCommand) {
            commands.push_back(event.command.id);
        } else if (event.kind == LxEventKind::Paint) {
            ++paints;
            // Each paint fills exactly the requested rectangle with the current paintColour, so
            // reading a screen pixel shows which colour the latest paint used there.
            event.context->SetPenColour(paintColour);
            event.context->FillRect(event.paintRect);
        }
        return true;
    }
    void DiscardMessage(CLxMessage*) override {}

    std::vector<LxMouseEvent> mice;
    std::vector<int32_t> commands;
    // Runs inside the handler, so calls that must happen during a mouse message (capture, context
    // menu) are made here.
    std::function<void(const LxMouseEvent&)> onMouse;
    // Whether a mouse message counts as handled; which key messages do (none without).
    bool takesMouse = true;
    std::vector<LxKeyEvent> keys;
    std::function<bool(const LxKeyEvent&)> takesKey;
    int paints = 0;
    CLxColor paintColour{0, 0, 0};
};

// A shown window at (0, 0) with components made in it, all detached at the end.
class GtkInputTest : public ::testing::Test {
protected:
    // The window stays hidden until ShowWindow, so a test can make components and set properties
    // first. Its events reach the fixture's windowSink.
    void SetUp() override {
        window = ILxWindowImp::Create(LxWindowDesc{}, &windowSink, nullptr);
        window->SetBounds({0, 0, 500, 400});
    }
    // Components are detached before the window that holds them. The short settle lets queued
    // events finish before the next test builds its own window.
    void TearDown() override {
        for (auto& imp : made) imp->Detach();
        made.clear();
        window->Detach();
        Settle(50);
    }
    // Components made here are children of the window itself. Nested ones are created by the test
    // and pushed into made, so TearDown still detaches them.
    ILxComponentImp& Make(int32_t kind, int32_t id, InputSink& sink, LxRect bounds) {
        made.push_back(ILxComponentImp::Create(kind, id, &sink, window.Get()));
        made.back()->SetBounds(bounds);
        return *made.back();
    }
    void ShowWindow() {
        window->Show(true);
        // Lets the show complete before the pointer is moved over the window.
        Settle();
        // The pointer over the window: without a window manager the keyboard follows it.
        Xdotool("mousemove --sync 480 380");
        Settle(100);
    }
    // Waits for xdotool to exit and ignores its errors, then settles so the input it produced has
    // been delivered before the test looks. It returns the full command text.
    static std::string Run(const std::string& xdotoolArguments) {
        std::string command = "xdotool " + xdotoolArguments;
        g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, nullptr, nullptr);
        Settle(100);
        return command;
    }

    InputSink windowSink;
    CLxRef<ILxWindowImp> window;
    std::vector<CLxRef<ILxComponentImp>> made;
};

// The presses and releases among a sink's mouse events, as "action x,y".
std::vector<std::string> Clicks(const InputSink& sink) {
    // Moves and drags are skipped. A click at (30, 20) gives "0 30,20" then "1 30,20", because the
    // press's action number comes first, as the expectations below assume.
    std::vector<std::string> clicks;
    for (const LxMouseEvent& mouse : sink.mice) {
        if (mouse.action != kLxMouseDown && mouse.action != kLxMouseUp) continue;
        clicks.push_back(std::to_string(mouse.action) + " " + std::to_string(mouse.point.x) + "," +
                         std::to_string(mouse.point.y));
    }
    return clicks;
}

GtkWidget* MenuItemLabelled(const char* label) {
    // Requiring the item to be mapped means only an item of a menu now on screen matches, not one
    // of a menu that was built but is hidden.
    return FindShown([label](GtkWidget* widget) {
        return GTK_IS_MENU_ITEM(widget) && gtk_widget_get_mapped(widget) &&
               std::strcmp(gtk_menu_item_get_label(GTK_MENU_ITEM(widget)), label) == 0;
    });
}

TEST_F(GtkInputTest, AContextMenuSendsTheChosenCommandAndEscapeCancels) {
    InputSink sink;
    ILxComponentImp& custom = Make(kLxKindCustom, 401, sink, {50, 50, 200, 150});
    std::unique_ptr<ILxContextMenuImp> menu = ILxContextMenuImp::Create();
    menu->AddItem(Text("Cut"), 31, true, false, false);
    menu->AddItem({}, 0, false, false, true);
    menu->AddItem(Text("Paste"), 33, true, true, false);
    std::vector<int32_t> chosen;
    // As a component does: the menu at the point of a secondary click.
    sink.onMouse = [&](const LxMouseEvent& mouse) {
        if (mouse.action == kLxMouseDown && mouse.button == kLxButtonSecondary)
            chosen.push_back(custom.ShowContextMenu(*menu, mouse.point));
    };
    ShowWindow();
    const struct {
        const char* name;
        const char* item;  // null: Escape
        int32_t expected;
    } cases[] = {{"paste", "Paste", 33}, {"escape", nullptr, 0}, {"cut", "Cut", 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = chosen.size();
        // The answer waits for the menu's "Cut" item to appear, then either presses Escape or
        // clicks the case's item.
        WhenShown answer([] { return MenuItemLabelled("Cut"); },
                         [&c](GtkWidget*) {
                             if (c.item == nullptr)
                                 Xdotool("key Escape");
                             else if (GtkWidget* item = MenuItemLabelled(c.item))
                                 ClickAt(ScreenCentre(item));
                         });
        // A point of its own for each case: xdotool waits for a move that must happen.
        LxPoint at = custom.ComponentToScreen({30 + 20 * static_cast<int32_t>(before), 40});
        Xdotool("mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) +
                " click 3");
        // Waits until ShowContextMenu has returned. Acted confirms that the menu was really shown
        // and answered, and did not just time out.
        ASSERT_TRUE(RunUntil([&] { return chosen.size() > before; }));
        EXPECT_TRUE(answer.Acted());
        EXPECT_EQ(c.expected, chosen.back());
    }
}

TEST_F(GtkInputTest, EachPressAndReleaseReachesOnlyTheComponentUnderThePointer) {
    // Nobody takes the mouse messages, as when a framework handler lets one bubble: the
    // framework bubbles it itself, so no other component may hear the same event again.
    InputSink panelSink, customSink, buttonSink;
    // The window's sink also declines, so any duplicate delivery up the parent chain would show up
    // as extra clicks.
    for (InputSink* sink : {&windowSink, &panelSink, &customSink, &buttonSink})
        sink->takesMouse = false;
    ILxComponentImp& panel = Make(kLxKindPanel, 410, panelSink, {20, 20, 400, 300});
    // Custom and button are children of the panel, so their screen points include the panel's
    // offset of (20, 20).
    made.push_back(ILxComponentImp::Create(kLxKindCustom, 411, &customSink, &panel));
    ILxComponentImp& custom = *made.back();
    custom.SetBounds({10, 10, 150, 100});
    made.push_back(ILxComponentImp::Create(kLxKindButton, 412, &buttonSink, &panel));
    ILxComponentImp& button = *made.back();
    button.SetBounds({200, 10, 120, 40});
    ShowWindow();
    // The window case uses (450, 350) in client coordinates. That lies right of the panel, which
    // ends at x 420, so only the window lies under it.
    const LxRect client = window->ClientBounds();
    const LxPoint windowOrigin = window->ComponentToScreen({client.x, client.y});
    const struct {
        const char* name;
        InputSink* sink;
        LxPoint screen;
        LxPoint point;  // where the component hears it
    } cases[] = {
        {"custom control", &customSink, custom.ComponentToScreen({30, 20}), {30, 20}},
        {"native button", &buttonSink, button.ComponentToScreen({60, 20}), {60, 20}},
        {"panel", &panelSink, panel.ComponentToScreen({100, 200}), {100, 200}},
        {"window", &windowSink, {windowOrigin.x + 450, windowOrigin.y + 350}, {450, 350}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before every case, so each case sees only the events of its own click.
        for (InputSink* sink : {&windowSink, &panelSink, &customSink, &buttonSink}) {
            sink->mice.clear();
            sink->commands.clear();
        }
        Run("mousemove --sync " + std::to_string(c.screen.x) + " " + std::to_string(c.screen.y) +
            " click 1");
        const std::string at = std::to_string(c.point.x) + "," + std::to_string(c.point.y);
        for (InputSink* sink : {&windowSink, &panelSink, &customSink, &buttonSink}) {
            // front() is only evaluated when the expectation fails, so it always has at least one
            // click to print.
            if (sink == c.sink)
                EXPECT_EQ((std::vector<std::string>{"0 " + at, "1 " + at}), Clicks(*sink));
            else
                EXPECT_TRUE(Clicks(*sink).empty()) << Clicks(*sink).front();
        }
        // The native button still acts on the click: one command.
        size_t commands = windowSink.commands.size() + panelSink.commands.size() +
                          customSink.commands.size() + buttonSink.commands.size();
        // Only the native button turns the click into a command. A custom control, the panel and
        // the window send none.
        EXPECT_EQ(c.sink == &buttonSink ? 1u : 0u, commands);
    }
}

TEST_F(GtkInputTest, CapturedMovesOutsideArriveAsDragsUntilTheRelease) {
    InputSink sink;
    ILxComponentImp& custom = Make(kLxKindCustom, 402, sink, {40, 40, 100, 80});
    sink.onMouse = [&](const LxMouseEvent& mouse) {
        // Capture starts in the press handler and ends in the release handler, as a component
        // would do it.
        if (mouse.action == kLxMouseDown) custom.CaptureMouse();
        if (mouse.action == kLxMouseUp) custom.ReleaseMouse();
    };
    ShowWindow();
    LxPoint origin = custom.ComponentToScreen({0, 0});
    // (50, 40) is inside the 100 by 80 control, so the press lands on it.
    Run("mousemove --sync " + std::to_string(origin.x + 50) + " " + std::to_string(origin.y + 40));
    // Cleared after the approach, so the first stored event must be the press.
    sink.mice.clear();
    Run("mousedown 1");
    // Outside the control, then outside the window, with the button held.
    Run("mousemove --sync 300 300");
    Run("mousemove --sync 700 600");
    Run("mouseup 1");
    // Counts everything up to and including the release, so the release is at index released - 1.
    size_t released = sink.mice.size();
    Run("mousemove --sync 320 320");  // not over the control: nothing reaches it now
    Run("mousemove --sync " + std::to_string(origin.x + 20) + " " + std::to_string(origin.y + 20));

    ASSERT_FALSE(sink.mice.empty());
    EXPECT_EQ(kLxMouseDown, sink.mice.front().action);
    bool sawOutsideWindow = false;
    // Every event between the press and the release must be a drag, even the ones outside the
    // control.
    for (size_t i = 1; i + 1 < released; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kLxMouseDrag, sink.mice[i].action);
        // Screen (700, 600) converted to control coordinates. It arrives only because the capture
        // keeps delivering moves beyond the window.
        if (sink.mice[i].point == LxPoint{700 - origin.x, 600 - origin.y}) sawOutsideWindow = true;
    }
    EXPECT_TRUE(sawOutsideWindow) << "the move outside the window did not arrive";
    EXPECT_EQ(kLxMouseUp, sink.mice[released - 1].action);
    // After the release only the final move, at x 20 over the control, may arrive, and it must
    // arrive as a plain move within the control's width of 100.
    ASSERT_GT(sink.mice.size(), released);
    for (size_t i = released; i < sink.mice.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kLxMouseMove, sink.mice[i].action);
        EXPECT_TRUE(sink.mice[i].point.x >= 0 && sink.mice[i].point.x < 100);
    }
}

TEST_F(GtkInputTest, TheFrameworkHearsTheKeysAFocusedFieldDoesNotKeepFirst) {
    InputSink fieldSink;
    ILxComponentImp& field = Make(kLxKindTextField, 415, fieldSink, {10, 10, 200, 30});
    // A handler that takes "q", as a dialog takes Return: the field never sees it.
    fieldSink.takesKey = [](const LxKeyEvent& key) { return key.character == u'q'; };
    ShowWindow();
    field.TakeFocus();
    // a and b go in, q is taken, and Left moves the caret between them. Escape changes nothing,
    // and x lands there, giving "axb".
    Run("type --delay 30 abq");
    Run("key Left Escape");
    Run("type --delay 30 x");
    CLxString text;
    field.Property(kLxPropGetText, &text);
    EXPECT_EQ("axb", std::string(text.Narrow())) << "q was taken, Left moved the caret in the field";
    std::vector<std::string> heard;
    for (const LxKeyEvent& key : fieldSink.keys) {
        heard.push_back(key.key != kLxKeyNone ? "key " + std::to_string(key.key)
                                              : "char " + std::to_string(int{key.character}));
    }
    // Escape's press carries its character: no character message follows it.
    const std::vector<std::string> expected = {"char 97", "char 98", "char 113", "key 1",
                                               "char 120"};
    EXPECT_EQ(expected, heard) << "Left stays with the field; the rest reach the framework";
}

TEST_F(GtkInputTest, ACustomControlHearsKeysAsOnTheHeadlessBackend) {
    InputSink sink;
    ILxComponentImp& custom = Make(kLxKindCustom, 416, sink, {10, 10, 200, 100});
    ShowWindow();
    custom.TakeFocus();
    Settle(50);
    // In the expected list, Tab and Return each appear twice, as press and character. Control+q
    // carries modifier bits 2, and Escape carries character 27.
    Run("key Tab Return ctrl+q e Escape");
    std::vector<std::string> heard;
    for (const LxKeyEvent& key : sink.keys) {
        heard.push_back("key " + std::to_string(key.key) + " char " +
                        std::to_string(int{key.character}) + " m" +
                        std::to_string(int{key.modifiers}));
    }
    // Tab and Return: the press, then the character with the same key; Control with a letter:
    // its character with the modifier; a letter through the input method: its character.
    // (Dead keys are typed into the rich-text demo, tests/gui/richtext_demo_drive.sh.)
    const std::vector<std::string> expected = {
        "key 8 char 9 m0",   "key 8 char 9 m0",   "key 9 char 13 m0", "key 9 char 13 m0",
        "key 0 char 113 m2", "key 0 char 101 m0", "key 1 char 27 m0",
    };
    EXPECT_EQ(expected, heard);
}

TEST_F(GtkInputTest, CursorsByIdPerComponentAndTheWaitCursorOnTheWindows) {
    InputSink sink;
    ILxComponentImp& custom = Make(kLxKindCustom, 403, sink, {10, 10, 100, 100});
    ShowWindow();
    // The cast to the concrete GTK class reaches the widget. The GdkWindow exists only once the
    // window is shown, hence the check.
    GdkWindow* own = gtk_widget_get_window(dynamic_cast<CLxGtkComponentImp&>(custom).Widget());
    ASSERT_NE(nullptr, own);
    const struct {
        const char* name;
        int32_t id;
        GdkCursorType expected;
    } cases[] = {
        {"arrow", 0, GDK_LEFT_PTR},
        {"text", 1, GDK_XTERM},
        {"wait", 2, GDK_WATCH},
        {"unlisted", 3, GDK_LEFT_PTR},
        {"left-right", 4, GDK_SB_H_DOUBLE_ARROW},
        {"up-down", 5, GDK_SB_V_DOUBLE_ARROW},
        {"diagonal", 6, GDK_BOTTOM_RIGHT_CORNER},
        {"hand", 7, GDK_HAND2},
        {"out of range", 99, GDK_LEFT_PTR},
    };
    // Ids 3 and 99 fall back to the arrow, just like id 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        custom.RefreshCursor(c.id);
        GdkCursor* cursor = gdk_window_get_cursor(own);
        ASSERT_NE(nullptr, cursor);
        EXPECT_EQ(c.expected, gdk_cursor_get_cursor_type(cursor));
    }
    // The system cursor is checked on the toplevel's GdkWindow, not on the component's own window.
    std::unique_ptr<ILxSystemImp> system = ILxSystemImp::Create();
    system->SetCursor(static_cast<int32_t>(LxCursor::Wait));
    GdkWindow* frame = gtk_widget_get_window(
        GTK_WIDGET(gtk_widget_get_toplevel(dynamic_cast<CLxGtkComponentImp&>(custom).Widget())));
    ASSERT_NE(nullptr, gdk_window_get_cursor(frame));
    EXPECT_EQ(GDK_WATCH, gdk_cursor_get_cursor_type(gdk_window_get_cursor(frame)));
}

TEST_F(GtkInputTest, NativeControlsKeepTheirKeysAndAcceleratorsComeFirst) {
    InputSink fieldSink, listSink;
    ILxComponentImp& field = Make(kLxKindTextField, 404, fieldSink, {10, 10, 200, 30});
    // A second field below the first, so Down would have somewhere to take the focus if the field
    // let it go.
    ILxComponentImp& other = Make(kLxKindTextField, 405, fieldSink, {10, 60, 200, 30});
    ILxComponentImp& list = Make(kLxKindListbox, 406, listSink, {10, 110, 200, 100});
    (void)other;
    std::unique_ptr<ILxMenuBarImp> bar = ILxMenuBarImp::Create();
    LxMenuItemDesc selectAll;
    selectAll.text = Text("Select All");
    selectAll.command = 77;
    selectAll.accelKey = 'A';
    selectAll.accelModifiers = kLxModControl;
    // Control+A on the Edit menu sends command 77.
    bar->Build({LxMenuDesc{Text("Edit"), 70, {selectAll}}});
    bar->Attach(window.Get());
    CLxString text = Text("hello world");
    field.Property(kLxPropSetText, &text);
    for (const char* row : {"a", "b", "c"}) {
        CLxString item = Text(row);
        list.Property(kLxPropAddItem, &item);
    }
    ShowWindow();
    field.TakeFocus();
    LxPropTextRange caret{0, 0};
    // The caret starts at 0. Commands from setup are dropped so that only the accelerator's
    // command can be counted.
    field.Property(kLxPropSetTextSelection, &caret);
    fieldSink.commands.clear();

    LxPropTextRange got;
    Run("key End");
    field.Property(kLxPropGetTextSelection, &got);
    // 11 is the length of "hello world", so End went to the field and not to the window.
    EXPECT_EQ(11, got.start);
    Run("key Home");
    field.Property(kLxPropGetTextSelection, &got);
    EXPECT_EQ(0, got.start);
    Run("key Down");  // a single-line field has nothing below: the focus stays anyway
    EXPECT_TRUE(field.HasFocus());
    Run("key ctrl+a");  // the accelerator, not the field's own select-all
    // The command arrives and the selection stays collapsed, so the field never ran its own
    // select-all.
    EXPECT_EQ((std::vector<int32_t>{77}), fieldSink.commands);
    field.Property(kLxPropGetTextSelection, &got);
    EXPECT_EQ(got.start, got.end);

    list.TakeFocus();
    int32_t row = 0, selected = -1;
    // With three rows starting from row 0, Down gives row 1 and End gives row 2, the last row.
    list.Property(kLxPropSetSelection, &row);
    Run("key Down");
    list.Property(kLxPropGetSelection, &selected);
    EXPECT_EQ(1, selected);
    Run("key End");
    list.Property(kLxPropGetSelection, &selected);
    EXPECT_EQ(2, selected);
    Run("key Up");
    EXPECT_TRUE(list.HasFocus());

    // What a dialog offers the focused control first.
    const struct {
        const char* name;
        ILxComponentImp* control;
        int32_t key;
        bool consumed;
    } offers[] = {
        {"field left", &field, kLxKeyLeft, true},
        {"field end", &field, kLxKeyEnd, true},
        {"field up", &field, kLxKeyUp, false},
        {"field return", &field, kLxKeyReturn, false},
        {"field escape", &field, kLxKeyEscape, false},
        {"list down", &list, kLxKeyDown, true},
        {"list home", &list, kLxKeyHome, true},
        {"list return", &list, kLxKeyReturn, false},
    };
    for (const auto& c : offers) {
        SCOPED_TRACE(c.name);
        // consumed starts false and is set by the control. A true return only means that the
        // property is supported.
        LxPropKeyOffer offer{c.key, 0, false};
        ASSERT_TRUE(c.control->Property(kLxPropOfferKey, &offer));
        EXPECT_EQ(c.consumed, offer.consumed);
    }
    // Detaches the menu bar while the window still exists, before TearDown detaches the window.
    bar->Attach(nullptr);
}

// The colour of a pixel of the screen.
uint32_t ScreenPixel(LxPoint at) {
    // Reads one pixel of the root window at a screen point and packs it as 0xRRGGBB. A failed
    // capture returns 0, which looks the same as a black pixel.
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, at.x, at.y, 1, 1);
    if (pixbuf == nullptr) return 0;
    const guchar* p = gdk_pixbuf_read_pixels(pixbuf);
    uint32_t rgb = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    g_object_unref(pixbuf);
    return rgb;
}

TEST_F(GtkInputTest, PaintNowDrawsBeforeItReturns) {
    InputSink sink;
    ILxComponentImp& custom = Make(kLxKindCustom, 407, sink, {20, 20, 120, 90});
    // Red is painted while the window is shown, which the first pixel check confirms.
    sink.paintColour = CLxColor(0xFF, 0, 0);
    ShowWindow();
    LxPoint middle = custom.ComponentToScreen({60, 45});
    ASSERT_EQ(0xFF0000u, ScreenPixel(middle));
    // No turn of the loop between the change and the look at the screen.
    const CLxColor colours[] = {CLxColor(0, 0xFF, 0), CLxColor(0, 0, 0xFF)};
    for (const CLxColor& colour : colours) {
        sink.paintColour = colour;
        int before = sink.paints;
        // The pixel is read straight after the call with no settle, so PaintNow must call the sink
        // and put the pixels on screen before it returns.
        custom.PaintNow();
        EXPECT_GT(sink.paints, before);
        EXPECT_EQ((uint32_t{colour.Red()} << 16) | (uint32_t{colour.Green()} << 8) | colour.Blue(),
                  ScreenPixel(middle));
    }
    // Update paints what was invalidated, and nothing when nothing was.
    sink.paintColour = CLxColor(0xFF, 0xFF, 0);
    // The rectangle spans x 50 to 70 and y 40 to 50, which covers the middle point (60, 45). One
    // Update paints it yellow, and a second Update, with nothing left invalid, adds no paint.
    custom.Invalidate({50, 40, 20, 10});
    int before = sink.paints;
    custom.Update();
    EXPECT_EQ(before + 1, sink.paints);
    EXPECT_EQ(0xFFFF00u, ScreenPixel(middle));
    custom.Update();
    EXPECT_EQ(before + 1, sink.paints);
}

}  // namespace
