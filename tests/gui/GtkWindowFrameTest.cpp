/** @file GtkWindowFrameTest.cpp
 ** GTK windows on the display: full screen on and off, size limits kept when something else
 ** resizes the window, and the book-folder services (setting file and title reader). **/
#include <gtest/gtest.h>

// After gtest: Xlib's macros (None) would break its names.
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CLxGtkWindowImp.h"
#include "GtkTestSupport.h"
#include "ILxWindowImp.h"
#include "LxGtkPlatform.h"

using namespace gtktest;

namespace {

CLxString Text(const char* text) { return CLxString::FromNarrow(text); }

// Claims every platform event as handled and drops discarded messages, so the window under test
// has a receiver that never reacts.
class QuietSink : public ILxEventSink {
public:
    bool HandlePlatformEvent(LxPlatformEvent&) override { return true; }
    void DiscardMessage(CLxMessage*) override {}
};

// The X window id of a window imp's frame, for xdotool.
std::string XidOf(ILxWindowImp& window) {
    // Only the GTK imp has a native window. Any other imp, or one without a native GdkWindow yet,
    // gives an empty string, which the resize test asserts against.
    auto* gtkWindow = dynamic_cast<CLxGtkWindowImp*>(&window);
    if (gtkWindow == nullptr || gtkWindow->NativeWindow() == nullptr) return {};
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(gtkWindow->NativeWindow()));
    // Written as a decimal string, which both xdotool and std::stoul read back.
    return native != nullptr ? std::to_string(gdk_x11_window_get_xid(native)) : std::string();
}

class GtkWindowFrameTest : public ::testing::Test {
protected:
    // Each test starts from a shown 400×300 window at (100, 80), settled so that the window
    // manager has placed it before anything is measured.
    void SetUp() override {
        window = ILxWindowImp::Create(LxWindowDesc{}, &sink, nullptr);
        window->SetBounds({100, 80, 400, 300});
        window->Show(true);
        Settle();
    }
    void TearDown() override {
        // Settling after Detach lets the window's teardown events be handled before the next test
        // creates its own window.
        window->Detach();
        Settle(50);
    }

    QuietSink sink;
    CLxRef<ILxWindowImp> window;
};

TEST_F(GtkWindowFrameTest, FullScreenCoversTheScreenAndGivesTheWindowBack) {
    const LxRect normal = window->OuterBounds();
    window->SetMaximumSize({500, 400});  // set aside while the window covers the screen
    window->SetFullScreen(true);
    Settle(300);
    EXPECT_TRUE(window->IsFullScreen());
    // The whole 1024×768 screen is larger than the 500×400 maximum, so this shows the limit is not
    // in force while full screen.
    EXPECT_EQ((LxRect{0, 0, 1024, 768}), window->OuterBounds());
    window->SetFullScreen(false);
    Settle(300);
    EXPECT_FALSE(window->IsFullScreen());
    // Leaving full screen gives back exactly the earlier outer bounds; 400×300 still fits under
    // the 500×400 maximum once it applies again.
    EXPECT_EQ(normal, window->OuterBounds());
}

TEST_F(GtkWindowFrameTest, AResizeFromOutsideKeepsTheSizeLimits) {
    window->SetMinimumSize({200, 150});
    window->SetMaximumSize({500, -1});  // unbounded height, as the editor's windows have
    Settle();
    std::string xid = XidOf(*window);
    ASSERT_FALSE(xid.empty());
    // What a window manager reads: the limits as the window's size hints, the unbounded
    // height as 10000.
    XSizeHints hints{};
    long supplied = 0;
    // Reads the hints the way a window manager does, straight from the X server; the supplied
    // out-parameter is required by the call but not checked.
    ASSERT_TRUE(
        XGetWMNormalHints(gdk_x11_get_default_xdisplay(), std::stoul(xid), &hints, &supplied));
    ASSERT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
    EXPECT_EQ(200, hints.min_width);
    EXPECT_EQ(150, hints.min_height);
    EXPECT_EQ(500, hints.max_width);
    EXPECT_EQ(10000, hints.max_height);
    // Each forced size must come back clamped, with the width held to 200–500 and the height at
    // least 150. 50×40 rises to 200×150, 900×600 keeps its height (there is no height limit) but
    // narrows to 500, and 300×250 stays as it is.
    const struct {
        const char* name;
        int width, height;
        LxSize expected;
    } cases[] = {
        {"too small", 50, 40, {200, 150}},
        {"too wide", 900, 600, {500, 600}},
        {"inside", 300, 250, {300, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // xdotool resizes the X window directly, as a window manager ignoring the hints would.
        std::string command = "xdotool windowsize " + xid + " " + std::to_string(c.width) + " " +
                              std::to_string(c.height);
        // Run synchronously, so the X window has really been resized before settling starts.
        g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, nullptr, nullptr);
        // Gives the configure event time to arrive and the window time to push its size back
        // inside the limits.
        Settle(300);
        LxRect outer = window->OuterBounds();
        EXPECT_EQ(c.expected, (LxSize{outer.width, outer.height}));
    }
}

// Reads "Title of NAME" from a file holding "book NAME"; anything else cannot be read.
bool ReadTitle(const std::string& path, CLxString* title) {
    gchar* contents = nullptr;
    // Unreadable paths, a directory among them, give false.
    if (!g_file_get_contents(path.c_str(), &contents, nullptr, nullptr)) return false;
    std::string text = contents;
    g_free(contents);
    // rfind from position 0 is a prefix test. "book Beta" gives "Title of Beta", and "garbage" is
    // refused.
    if (text.rfind("book ", 0) != 0) return false;
    *title = Text(("Title of " + text.substr(5)).c_str());
    return true;
}

TEST_F(GtkWindowFrameTest, TheBookFolderSettingAndTheBookListing) {
    // A fresh folder with a random suffix, so that runs never share files; it is deleted at the
    // end.
    char* made = g_dir_make_tmp("folian-books-XXXXXX", nullptr);
    ASSERT_NE(nullptr, made);
    const std::string home = made;
    g_free(made);
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // The old value is copied, because the string getenv returned may not survive the setenv that
    // follows.
    const std::string keptConfig = oldConfig != nullptr ? oldConfig : "";
    // With XDG_CONFIG_HOME pointed into the temporary folder, the setting file below is written
    // there and not into the user's real configuration.
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);

    // Unset, it is the current folder.
    gchar* current = g_get_current_dir();
    EXPECT_EQ(std::string(current), window->BookInstallationFolder());
    g_free(current);
    const std::string books = home + "/Books";
    g_mkdir(books.c_str(), 0700);
    ASSERT_TRUE(window->SetBookInstallationFolder(books));
    EXPECT_EQ(books, window->BookInstallationFolder());
    gchar* setup = nullptr;
    // The setting is persisted to a file under the redirected configuration folder, which must
    // name the key and hold the folder's path.
    ASSERT_TRUE(g_file_get_contents((home + "/config/Corvane/Setup.conf").c_str(), &setup, nullptr,
                                    nullptr));
    EXPECT_NE(nullptr, std::strstr(setup, "BookInstallationDirectory"));
    EXPECT_NE(nullptr, std::strstr(setup, books.c_str()));
    g_free(setup);

    const struct {
        const char* name;
        const char* contents;
    } files[] = {
        {"b.hdb", "book Beta"},        {"a.hdb", "book Alpha"}, {"broken.hdb", "garbage"},
        {"notes.txt", "book Not One"}, {"C.HDB", "book Gamma"},
    };
    // The files cover three readable lower-case .hdb books, an .hdb whose title cannot be read, a
    // non-.hdb file and an upper-case .HDB name; a folder ending in .hdb is added next.
    for (const auto& f : files)
        g_file_set_contents((books + "/" + f.name).c_str(), f.contents, -1, nullptr);
    g_mkdir((books + "/folder.hdb").c_str(), 0700);

    // The reader is set for the whole process, which is why it is reset to nullptr before the
    // second listing.
    LxGtkSetBookTitleReader(ReadTitle);
    std::vector<std::string> alerts;
    // The listing raises a modal message dialog for the unreadable book. This records the dialog's
    // title and text, then clicks OK so that its loop ends and FirstBook/NextBook can carry on.
    WhenShown answer("GtkMessageDialog", [&alerts](GtkWidget* dialog) {
        alerts.push_back(gtk_window_get_title(GTK_WINDOW(dialog)));
        GValue text = G_VALUE_INIT;
        g_value_init(&text, G_TYPE_STRING);
        g_object_get_property(G_OBJECT(dialog), "text", &text);
        alerts.push_back(g_value_get_string(&text));
        g_value_unset(&text);
        if (GtkWidget* ok = FindButton(dialog, "_OK")) ClickAt(ScreenCentre(ok));
    });
    std::vector<std::string> listed;
    LxBookFileEntry entry;
    for (bool more = window->FirstBook(books, &entry); more; more = window->NextBook(&entry))
        listed.push_back(entry.name + " " + entry.title.Narrow());
    // broken.hdb is dropped after its alert, notes.txt and the folder are never listed, and C.HDB
    // is matched despite its case. "C.HDB" sorts before the lower-case names, as byte order puts
    // upper case first.
    EXPECT_EQ((std::vector<std::string>{"C.HDB Title of Gamma", "a.hdb Title of Alpha",
                                        "b.hdb Title of Beta"}),
              listed);
    // There is exactly one alert, for broken.hdb.
    EXPECT_EQ((std::vector<std::string>{"File Error", "Unable to read file title."}), alerts);

    // Without a reader every book file is listed, with no title.
    LxGtkSetBookTitleReader(nullptr);
    listed.clear();
    for (bool more = window->FirstBook(books, &entry); more; more = window->NextBook(&entry))
        listed.push_back(entry.name + " " + entry.title.Narrow());
    // With no reader, broken.hdb is listed with an empty title, while the folder and the .txt file
    // are still left out.
    EXPECT_EQ((std::vector<std::string>{"C.HDB ", "a.hdb ", "b.hdb ", "broken.hdb "}), listed);
    // A folder that does not exist lists nothing.
    EXPECT_FALSE(window->FirstBook(books + "/missing", &entry));

    if (oldConfig != nullptr)
        setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::string command = "rm -rf '" + home + "'";
    // Deletes the temporary folder with the settings and books made in it.
    g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, nullptr, nullptr);
}

}  // namespace
