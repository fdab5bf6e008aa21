/** @file GtkDialogsTest.cpp
 ** Modal windows, alerts, the open, save and folder dialogs and the colour chooser of the GTK
 ** backend, answered with real clicks and keys on the display. **/
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "GtkTestSupport.h"
#include "ILxAlertImp.h"
#include "ILxComponentImp.h"
#include "ILxFileDialogImp.h"
#include "ILxSystemImp.h"
#include "ILxWindowImp.h"
#include "LxControlProperties.h"

using namespace gtktest;

namespace {

// Records the commands that reach it; `onCommand` runs after each.
class CommandSink : public ILxEventSink {
public:
    // Only command events are recorded. onCommand runs after the id is stored, so it already sees
    // the id in `commands`.
    bool HandlePlatformEvent(LxPlatformEvent& event) override {
        if (event.type == kLxMsgCommand) {
            commands.push_back(event.command.id);
            if (onCommand) onCommand(event.command.id);
        }
        return true;
    }
    void DiscardMessage(CLxMessage*) override {}

    std::vector<int32_t> commands;
    std::function<void(int32_t)> onCommand;
};

CLxString Text(const char* text) { return CLxString::FromNarrow(text); }

// Packs the colour as 0xRRGGBB. For example, (0x12, 0x34, 0x56) gives 0x123456, which makes
// colours easy to compare and print.
uint32_t Rgb(const CLxColor& colour) {
    return (uint32_t{colour.Red()} << 16) | (uint32_t{colour.Green()} << 8) | colour.Blue();
}

// The centre is converted from component to screen coordinates, which is what ClickAt needs.
LxPoint CentreOf(ILxComponentImp& component) {
    LxSize size = component.Size();
    return component.ComponentToScreen({size.width / 2, size.height / 2});
}

TEST(GtkModalTest, AModalWindowBlocksTheOthersUntilItsResultComesBack) {
    CommandSink mainSink, modalSink;
    CLxRef<ILxWindowImp> main = ILxWindowImp::Create(LxWindowDesc{}, &mainSink, nullptr);
    main->SetBounds({20, 20, 400, 300});
    CLxRef<ILxComponentImp> mainButton =
        ILxComponentImp::Create(kLxKindButton, 301, &mainSink, main.Get());
    mainButton->SetBounds({20, 20, 120, 40});
    main->Show(true);
    Settle();

    LxWindowDesc desc;
    desc.modal = true;
    // Passing `main` as the parent together with desc.modal makes the new window modal over
    // `main`.
    CLxRef<ILxWindowImp> modal = ILxWindowImp::Create(desc, &modalSink, main.Get());
    modal->SetBounds({500, 300, 300, 200});
    CLxRef<ILxComponentImp> done =
        ILxComponentImp::Create(kLxKindButton, 302, &modalSink, modal.Get());
    done->SetBounds({20, 20, 120, 40});
    modal->Show(true);
    Settle();

    // The modal loop as the framework runs it: until the window's own button ends it.
    int32_t result = 0;
    // Ending the nested gtk_main() from the modal window's own command mirrors how the framework
    // leaves a modal loop, and it records which button ended it.
    modalSink.onCommand = [&](int32_t id) {
        result = id;
        gtk_main_quit();
    };
    // This click happens while the modal window is up. It must not produce command 301, which is
    // checked once the loop ends.
    ClickAt(CentreOf(*mainButton));  // refused: the modal window is up
    // The lambdas capture nothing, so they convert to the plain function pointers that
    // g_timeout_add expects. The CLxRef `done` keeps the button alive while the timeout holds its
    // raw pointer.
    guint later = g_timeout_add(
        600,
        [](gpointer button) {
            ClickAt(CentreOf(*static_cast<ILxComponentImp*>(button)));
            return G_SOURCE_REMOVE;
        },
        done.Get());
    // An 8 second guard quits the loop if the click on `done` never arrives, and `result` then
    // stays 0 so the test fails instead of hanging.
    guint guard = g_timeout_add(
        8000,
        [](gpointer) {
            gtk_main_quit();
            return G_SOURCE_REMOVE;
        },
        nullptr);
    gtk_main();
    // Removing the guard keeps it from firing later and quitting a loop that it does not belong
    // to.
    g_source_remove(guard);
    (void)later;
    EXPECT_EQ(302, result);
    EXPECT_TRUE(mainSink.commands.empty()) << "the click on the blocked window was taken";

    // Once the modal window is gone, the same click reaches the window below.
    modal->Show(false);
    Settle();
    ClickAt(CentreOf(*mainButton));
    EXPECT_TRUE(RunUntil([&] { return !mainSink.commands.empty(); }));
    EXPECT_EQ((std::vector<int32_t>{301}), mainSink.commands);
    // Children are detached before their windows, and Settle(50) then lets the queued teardown
    // work run.
    done->Detach();
    modal->Detach();
    mainButton->Detach();
    main->Detach();
    Settle(50);
}

TEST(GtkAlertTest, EachButtonAndTheCloseBoxAnswer) {
    const struct {
        const char* name;
        LxAlertButtons buttons;
        const char* click;  // null: the close box
        LxAlertAnswer expected;
    } cases[] = {
        {"yes", LxAlertButtons::YesNoCancel, "_Yes", LxAlertAnswer::Yes},
        {"no", LxAlertButtons::YesNoCancel, "_No", LxAlertAnswer::No},
        {"cancel", LxAlertButtons::YesNoCancel, "_Cancel", LxAlertAnswer::Cancel},
        {"close box with three buttons", LxAlertButtons::YesNoCancel, nullptr,
         LxAlertAnswer::Cancel},
        {"ok of two", LxAlertButtons::OkCancel, "_OK", LxAlertAnswer::Ok},
        {"close box with ok and cancel", LxAlertButtons::OkCancel, nullptr, LxAlertAnswer::Cancel},
        {"close box with ok alone", LxAlertButtons::Ok, nullptr, LxAlertAnswer::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool clicked = false;
        // The lambda gets the message dialog once it is shown. Button labels carry GTK's mnemonic
        // underscores, such as "_Yes".
        WhenShown answer("GtkMessageDialog", [&](GtkWidget* dialog) {
            if (c.click == nullptr) {
                // What the window manager's close button does.
                gtk_window_close(GTK_WINDOW(dialog));
                clicked = true;
                return;
            }
            GtkWidget* button = FindButton(dialog, c.click);
            if (button == nullptr) {
                // Closing the dialog lets Run return. `clicked` stays false, so the expectation
                // below reports the missing button.
                gtk_window_close(GTK_WINDOW(dialog));  // let the test go on and fail
                return;
            }
            clicked = true;
            ClickAt(ScreenCentre(button));
        });
        LxAlertRequest request;
        request.title = Text("Question");
        request.text = Text("Save the changes?\n\nThey are lost otherwise.");
        request.buttons = c.buttons;
        request.icon = LxAlertIcon::Warning;
        LxAlertAnswer got = ILxAlertImp::Create()->Run(request);
        EXPECT_TRUE(clicked) << "the button was not found";
        EXPECT_EQ(c.expected, got);
    }
}

// A folder of its own with a few files, removed afterwards.
class GtkFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The XXXXXX is replaced to give a fresh folder, and GLib's string must be freed with
        // g_free once copied.
        char* made = g_dir_make_tmp("folian-dialogs-XXXXXX", nullptr);
        ASSERT_NE(nullptr, made);
        folder = made;
        g_free(made);
        for (const char* name : {"book.oml", "notes.txt"})
            g_file_set_contents((folder + "/" + name).c_str(), "x", 1, nullptr);
        g_mkdir((folder + "/Sub").c_str(), 0700);
    }
    void TearDown() override {
        std::string command = "rm -rf '" + folder + "'";
        g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, nullptr, nullptr);
    }
    // Runs the dialog while `keys` are typed into it (xdotool key and type arguments, each
    // run in turn); records the names of its filters.
    bool Run(LxFileDialogRequest request, const std::vector<std::string>& keys, std::string* path) {
        // `keys` is captured by value so the lambda holds its own copy of the steps. The filter
        // names are recorded before any typing starts.
        WhenShown typing("GtkFileChooserDialog", [this, keys](GtkWidget* dialog) {
            filters.clear();
            GSList* list = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog));
            for (GSList* it = list; it != nullptr; it = it->next)
                filters.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(it->data)));
            g_slist_free(list);
            std::string script;
            // The 0.3 s pause between steps gives the dialog time to react, for example to open
            // the location field before text arrives.
            for (const std::string& step : keys) script += "xdotool " + step + "; sleep 0.3; ";
            std::string command = "sh -c \"" + script + "\"";
            g_spawn_command_line_async(command.c_str(), nullptr);
        });
        request.folder = folder;
        // If the typed keys never finish the dialog, the guard closes it after 8000 ms so Run
        // still returns.
        CloseAfter guard("GtkFileChooserDialog", 8000);
        bool chosen = ILxFileDialogImp::Create()->Run(request, path);
        EXPECT_TRUE(typing.Acted());
        return chosen;
    }

    std::string folder;
    std::vector<std::string> filters;
};

LxFileDialogRequest OpenRequest() {
    LxFileDialogRequest request;
    request.title = Text("Open a Book");
    request.types = {{Text("OML Files"), ".oml"}, {Text("Text Files"), ".txt"}};
    return request;
}

TEST_F(GtkFileDialogTest, OpenTakesATypedPathAndHasOneFilterPerType) {
    std::string path;
    ASSERT_TRUE(
        Run(OpenRequest(), {"key ctrl+l", "type --delay 60 'notes.txt'", "key Return"}, &path));
    EXPECT_EQ(folder + "/notes.txt", path);
    // One filter per request type, in the order the types were given.
    EXPECT_EQ((std::vector<std::string>{"OML Files", "Text Files"}), filters);
}

TEST_F(GtkFileDialogTest, EscapeCancels) {
    std::string path = "unchanged";
    EXPECT_FALSE(Run(OpenRequest(), {"key Escape"}, &path));
    // On cancel, `path` is left as it was, so the caller's value survives.
    EXPECT_EQ("unchanged", path);
}

TEST_F(GtkFileDialogTest, SaveProposesTheNameAndTakesAnother) {
    LxFileDialogRequest request = OpenRequest();
    request.save = true;
    request.defaultName = "Untitled.oml";
    std::string path;
    // The proposed name is selected in the name field: typing replaces it.
    ASSERT_TRUE(Run(request, {"key ctrl+a", "type --delay 20 'fresh.oml'", "key Return"}, &path));
    EXPECT_EQ(folder + "/fresh.oml", path);
}

TEST_F(GtkFileDialogTest, TheFolderChooserTakesATypedFolder) {
    // The window has no sink because the test only needs it as the parent of the folder chooser.
    CLxRef<ILxWindowImp> window = ILxWindowImp::Create(LxWindowDesc{}, nullptr, nullptr);
    std::string chosen = folder;  // where the chooser opens
    WhenShown typing("GtkFileChooserDialog", [](GtkWidget*) {
        // The location field, and a name in the folder the chooser opened in.
        std::string command =
            "sh -c \"xdotool key ctrl+l; sleep 0.4; xdotool type --delay 60 "
            "'Sub/'; sleep 0.4; xdotool key Return\"";
        g_spawn_command_line_async(command.c_str(), nullptr);
    });
    CloseAfter guard("GtkFileChooserDialog", 8000);
    // 'Sub/' is relative to the folder the chooser opened in, which is the value passed in
    // `chosen`.
    ASSERT_TRUE(window->ChooseFolder(Text("Where are the books?"), &chosen));
    EXPECT_EQ(folder + "/Sub", chosen);
    window->Detach();
}

TEST(GtkColourChooserTest, EscapeKeepsTheColourAndAChosenSwatchComesBack) {
    std::unique_ptr<ILxSystemImp> system = ILxSystemImp::Create();
    const CLxColor start(0x12, 0x34, 0x56);
    CLxColor colour = start;
    {
        // The cancel watcher lives only in this block, so it is gone before the second chooser
        // opens.
        WhenShown cancel("GtkColorChooserDialog", [](GtkWidget*) { Xdotool("key Escape"); });
        // Escape answers false and leaves the colour as it was, 0x123456.
        EXPECT_FALSE(system->ChooseColour(colour));
        EXPECT_EQ(Rgb(start), Rgb(colour));
    }
    GdkRGBA shown{};
    WhenShown choose("GtkColorChooserDialog", [&shown](GtkWidget* dialog) {
        // A swatch of the palette other than the selected one, then the dialog's Select.
        GtkWidget* swatch = FindWidget(dialog, [](GtkWidget* widget) {
            return std::string(G_OBJECT_TYPE_NAME(widget)) == "GtkColorSwatch" &&
                   gtk_widget_get_mapped(widget) &&
                   !(gtk_widget_get_state_flags(widget) & GTK_STATE_FLAG_SELECTED);
        });
        GtkWidget* select = FindButton(dialog, "_Select");
        if (swatch == nullptr || select == nullptr) {
            Xdotool("key Escape");
            return;
        }
        LxPoint at = ScreenCentre(swatch);
        LxPoint button = ScreenCentre(select);
        // The response handler reads the chooser's colour while the dialog still exists. The unary
        // + turns the captureless lambda into a function pointer for G_CALLBACK.
        g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint, gpointer out) {
                             gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(d),
                                                        static_cast<GdkRGBA*>(out));
                         }),
                         &shown);
        std::string command =
            "sh -c \"xdotool mousemove --sync " + std::to_string(at.x) + " " +
            std::to_string(at.y) + " click 1; sleep 0.3; xdotool mousemove --sync " +
            std::to_string(button.x) + " " + std::to_string(button.y) + " click 1\"";
        g_spawn_command_line_async(command.c_str(), nullptr);
    });
    ASSERT_TRUE(system->ChooseColour(colour));
    EXPECT_NE(Rgb(start), Rgb(colour));
    // Channels are scaled from 0..1 and rounded to the nearest integer, so 0.5 becomes 128. The
    // chosen colour must match what the dialog showed.
    EXPECT_EQ(Rgb(CLxColor(static_cast<uint8_t>(shown.red * 255 + 0.5),
                           static_cast<uint8_t>(shown.green * 255 + 0.5),
                           static_cast<uint8_t>(shown.blue * 255 + 0.5))),
              Rgb(colour));
}

}  // namespace
