/** @file FolianDialogsDemo.cpp
 ** A small GTK program that shows the editor's small dialogs over a document view, for the GUI
 ** test to drive (tests/gui/dialogs_drive.sh). **/
#include <gdk/gdk.h>
#include <glib-unix.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "CBookInfoEditor.h"
#include "CFolianAboutBox.h"
#include "CFolianCharDialog.h"
#include "CFolianCharPicker.h"
#include "CFolianDialogCommands.h"
#include "CFolianInfoDialog.h"
#include "CFolianPrefsDialog.h"
#include "CFolianPrefsManager.h"
#include "CFolianProgressDialog.h"
#include "CFolianRichText.h"
#include "CLxApplication.h"
#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCommandLine.h"
#include "CLxGlobalVars.h"
#include "CLxGtkComponentImp.h"
#include "CLxListbox.h"
#include "CLxMessage.h"
#include "CLxTextField.h"
#include "CLxWindow.h"
#include "FolianCommands.h"
#include "ILxMessageHandler.h"
#include "LxGtkPlatform.h"
#include "LxLayoutConstraints.h"
#include "LxMessageTypes.h"
#include "LxUtf8.h"

namespace {

// Opens one of the editor's small dialogs over a document window, chosen by the first argument
// (info when none is given), and prints lines on standard output for an outside driver: screen
// points of controls to click, then what the dialogs leave behind. main builds the application,
// window, rich-text view and command handlers into g_demo, then polls every 50 ms until the
// window's GTK child area is mapped before calling OpenDialog. OpenDialog opens the dialog and
// schedules ReportDialog, which retries every 300 ms until the dialog exists and then prints
// "ready". DemoReporter prints book information, text and preferences as messages arrive, and
// SIGUSR1 saves a screen shot.
std::string Utf8(const CLxString& text) {
    return LxUtf16ToUtf8(std::u16string_view(text.Text(), text.Length()));
}

void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    // Flushed at once so a driver reading through a pipe sees each line when it is printed, not
    // when stdout's buffer fills.
    std::fflush(stdout);
}

// "at NAME x y": the middle of a control on the screen, for the driver to click.
void At(const char* name, CLxComponent* control) {
    const LxSize size = control->Size();
    // The point is the middle in the control's own coordinates, e.g. (40, 10) for an 80 by 20
    // button, converted to screen coordinates.
    const LxPoint point = control->ComponentToScreen({size.width / 2, size.height / 2});
    Line(std::string("at ") + name + " " + std::to_string(point.x) + " " + std::to_string(point.y));
}

// Shared state for GLib callbacks that get no user data; main fills every pointer before the loop
// runs.
struct Demo {
    CLxWindow* window = nullptr;
    CFolianRichText* view = nullptr;
    CFolianDialogCommands* commands = nullptr;
    CBookInfoEditor* editor = nullptr;
    // One of info, prefs, chars, extended, about or progress; any other value opens nothing, yet
    // ReportDialog still prints "ready" with it.
    std::string which;
};
Demo g_demo;
// The steps the progress demo's work has done.
int step = 0;

// Reports what the dialogs left behind: the book information and the view's text.
class DemoReporter : public ILxMessageHandler {
public:
    // Returns false for every message so the rest of the handler chain still sees it; the reporter
    // only watches.
    bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
        if (type == kFolianMsgCharDialogDismissed || type == kFolianMsgInfoDialogDismissed) {
            // Let the owner's handler run first; report on the next turn of the loop.
            g_idle_add(
                [](gpointer) -> gboolean {
                    const FolianBookInfo& info = g_demo.view->BookInfo();
                    Line("info title=" + Utf8(info.title) + "|author=" + Utf8(info.author) +
                         "|modified=" + (g_demo.view->IsModified() ? "1" : "0"));
                    // The view's text is UTF-16 with a separate length, so exactly TextLength
                    // units are converted.
                    Line("text " +
                         LxUtf16ToUtf8(std::u16string_view(
                             g_demo.view->Text(), static_cast<size_t>(g_demo.view->TextLength()))));
                    return G_SOURCE_REMOVE;
                },
                nullptr);
        }
        // A menus-changed message is the cue to read the preferences again; ReportPrefs itself
        // drops repeats.
        if (type == kLxMsgMenusChanged) ReportPrefs();
        return false;
    }

    // The preferences whenever they change (a dialog's end tells the application with 9).
    static void ReportPrefs() {
        CFolianPrefsManager* prefs = CFolianPrefsManager::Get();
        // Nothing is printed while no shared manager is set, as after main clears it.
        if (!prefs) return;
        // A function static, so all three DemoReporter instances share it: when several of them
        // see the same change, the line is printed once.
        static std::string last;
        const std::string line = "prefs zoom=" + std::to_string(prefs->DefaultZoom()) +
                                 " font=" + std::to_string(prefs->DefaultNormalFontSize()) +
                                 " language=" + Utf8(prefs->Language());
        if (line != last) Line(line);
        last = line;
    }
};

// SIGUSR1: saves what the screen shows as shot-N.png in the folder given as the second argument,
// and says "shot N" when it is written.
gboolean TakeScreenshot(gpointer folder) {
    // Numbers the files shot-1.png, shot-2.png and so on; it rises before the save, so a failed
    // shot's number is skipped.
    static int count = 0;
    // Captures the whole root window, so dialogs shown in their own windows appear in the shot
    // too.
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root),
                                                 gdk_window_get_height(root));
    ++count;
    const std::string path =
        std::string(static_cast<const char*>(folder)) + "/shot-" + std::to_string(count) + ".png";
    if (shot && gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr)) {
        Line("shot " + std::to_string(count));
    } else {
        Line("shot failed");
    }
    if (shot) g_object_unref(shot);
    // Keeps the signal source installed so each later SIGUSR1 takes another shot.
    return G_SOURCE_CONTINUE;
}

// Prints the places of the open dialog's controls once it is on the screen.
gboolean ReportDialog(gpointer) {
    const std::string& which = g_demo.which;
    if (which == "info") {
        CFolianInfoDialog* dialog = g_demo.editor->OpenDialog();
        // The dialog may not exist yet 300 ms after OpenDialog; returning CONTINUE tries again on
        // the next 300 ms tick.
        if (!dialog) return G_SOURCE_CONTINUE;
        At("title", dialog->Field(FolianBookInfoField::Title));
        At("author", dialog->Field(FolianBookInfoField::Author));
        At("ok", dialog->OkButton());
        At("cancel", dialog->CancelButton());
    } else if (which == "chars" || which == "extended") {
        CFolianCharDialog* dialog = g_demo.commands->OpenCharDialog();
        if (!dialog) return G_SOURCE_CONTINUE;
        At("picker", dialog->Picker());
        // Cell 0's bounds are in picker coordinates; its middle is converted to the screen, and
        // its width and height are printed with one added to each.
        const LxRect cell = dialog->Picker()->CellBounds(0);
        const LxPoint first = dialog->Picker()->ComponentToScreen(
            {cell.x + cell.width / 2, cell.y + cell.height / 2});
        Line("cell " + std::to_string(first.x) + " " + std::to_string(first.y) + " " +
             std::to_string(cell.width + 1) + " " + std::to_string(cell.height + 1));
        At("insert", dialog->InsertButton());
        At("close", dialog->CloseButton());
    }
    // For prefs, about and progress nothing is listed here, since OpenDialog already printed their
    // controls.
    Line("ready " + which);
    return G_SOURCE_REMOVE;
}

void OpenDialog() {
    const std::string& which = g_demo.which;
    g_demo.view->TakeFocus();
    if (which == "info") {
        g_demo.view->SendCommand(kCmdEditBookInfo);
    } else if (which == "prefs") {
        // Prefs, about and progress hand their dialog back at once, so their controls are printed
        // here; info and the character dialogs open through commands and are found later by
        // ReportDialog.
        CFolianPrefsDialog* dialog = FolianOpenPrefsDialog(g_demo.window);
        At("zoom", dialog->ZoomPopup());
        At("font", dialog->NormalFontPopup());
        At("language", dialog->LanguagePopup());
        At("ok", dialog->OkButton());
    } else if (which == "chars") {
        g_demo.window->SendCommand(kCmdInsertCharacter);
    } else if (which == "extended") {
        g_demo.window->SendCommand(kCmdInsertExtendedCharacter);
    } else if (which == "about") {
        At("ok", FolianShowAboutBox(g_demo.window)->OkButton());
    } else if (which == "progress") {
        auto* progress =
            new CFolianProgressDialog(CLxString(u"Replacing all matches..."), true, g_demo.window);
        // Heap-allocated and set to delete itself on dismissal; the pointer is not kept after this
        // function.
        progress->DeleteOnDismissal();
        progress->Open();
        At("cancel", progress->CancelButton());
        progress->RunSteps(
            [](IFolianProgress& p) {
                // The range is set on the first call only; step then runs 1 to 1000 and the
                // callback returns false at 1000, so an uncancelled run ends with "progress done
                // after 1000 steps".
                if (step == 0) p.SetRange(0, 1000);
                p.SetValue(++step);
                // Each step stands for a slice of real work.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return step < 1000;
            },
            [](bool cancelled) {
                Line(std::string(cancelled ? "progress cancelled" : "progress done") + " after " +
                     std::to_string(step) + " steps");
            });
    }
    g_timeout_add(300, ReportDialog, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (!LxUseGtkPlatform(&argc, &argv)) return 1;
    // With no arguments the info dialog opens and shots go to the current folder.
    g_demo.which = argc > 1 ? argv[1] : "info";
    // Static so the string outlives the signal source whose user data points into it.
    static std::string shots = argc > 2 ? argv[2] : ".";
    g_unix_signal_add(SIGUSR1, TakeScreenshot, shots.data());
    {
        CLxApplication application(nullptr, CLxString(u"Folian"), CLxString(u"Ovrel"));
        application.Initialise();
        // Lives only in this block; it is cleared from the shared slot before the block ends.
        CFolianPrefsManager prefs(CLxGlobalVars::Get().Preferences());
        CFolianPrefsManager::SetShared(&prefs);
        application.AddHandler(new CFolianAppDialogCommands, true);
        application.AddHandler(new DemoReporter, true);

        LxWindowDesc desc;
        desc.className = "FolianDialogsDemo";
        desc.initialSize = {640, 480};
        g_demo.window = new CLxWindow(desc);
        g_demo.window->SetTitle(CLxString(u"Folian Dialogs Demo"));
        g_demo.window->SetLayout(std::make_unique<CLxBorderLayout>());
        g_demo.view = new CFolianRichText(100, g_demo.window);
        g_demo.window->AddChild(g_demo.view, LxSlotConstraint(kLxBorderCentre));
        g_demo.editor = CBookInfoEditor::Install(*g_demo.view);
        g_demo.commands = new CFolianDialogCommands(*g_demo.window, *g_demo.view);
        g_demo.window->AddHandler(g_demo.commands, true);
        // A reporter on the application, the window and the view, so a message sent to any of them
        // reaches one.
        g_demo.window->AddHandler(new DemoReporter, true);
        g_demo.view->AddHandler(new DemoReporter, true);
        g_demo.window->LayoutWindow();
        g_demo.window->ShowAndActivate();
        // The dialog opens once the document window is on the screen.
        g_timeout_add(
            50,
            [](gpointer) -> gboolean {
                auto* imp = dynamic_cast<CLxGtkComponentImp*>(g_demo.window->WindowImp());
                // The implementation can be missing or unmapped while GTK is still showing the
                // window; returning CONTINUE tries again 50 ms later.
                if (imp == nullptr || !gtk_widget_get_mapped(imp->ChildArea()))
                    return G_SOURCE_CONTINUE;
                OpenDialog();
                return G_SOURCE_REMOVE;
            },
            nullptr);
        application.Run(nullptr);
        // Cleared before prefs goes out of scope so the shared pointer does not outlive the
        // object.
        CFolianPrefsManager::SetShared(nullptr);
    }
    return 0;
}
