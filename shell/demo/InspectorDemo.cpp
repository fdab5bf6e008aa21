/** @file InspectorDemo.cpp
 ** A small GTK program that opens an OML file into a document and shows the object inspector
 ** on it, one kind filter after the other, saving a screenshot of the inspector for each, for
 ** the GUI test to check and a person to look at. **/
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "CFolianInsertCommands.h"
#include "CFolianInsertObjectDialog.h"
#include "CFolianInspectorWindow.h"
#include "CFolianMarkupReader.h"
#include "CFolianObjectPanel.h"
#include "CFolianRichText.h"
#include "CLxApplication.h"
#include "CLxButton.h"
#include "CLxCommandLine.h"
#include "CLxContainer.h"
#include "CLxGtkComponentImp.h"
#include "CLxWindow.h"
#include "CLxWindowBars.h"
#include "FolianCommands.h"
#include "FolianObjectList.h"
#include "FolianObjects.h"
#include "GtkShared.h"
#include "ILxMenuBarImp.h"
#include "LxGtkPlatform.h"
#include "LxUtf8.h"
#include "OmlHeader.h"

namespace {

// Reads an OML book into a rich-text document and shows the object inspector on it, in one of two
// modes. By default a one-second Tick cycles through every kind filter: on one tick it selects the
// filter and its first row, on the next it saves the inspector as inspector-N.png and prints the
// header and rows, and after the last filter it quits. With --drive as the third argument, the
// document window gets a Book menu of insert commands, and Watch polls every 300 ms, printing the
// inspector's rows and the insert dialog's state when they change. Demo holds the shot folder, the
// inspector and Tick's filter and step counters.
struct Demo {
    std::string shots;
    CFolianInspectorWindow* inspector = nullptr;
    int32_t filter = 0;
    int step = 0;
};
Demo g_demo;

void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

std::string Utf8(const CLxString& text) {
    return LxUtf16ToUtf8(std::u16string_view(text.Text(), text.Length()));
}

// Captures only this window's GDK window at its current size; returns false when it has no GTK
// implementation, no GDK window yet, or the save fails.
bool Shoot(CLxWindow& window, const std::string& path) {
    auto* imp = dynamic_cast<CLxGtkComponentImp*>(window.WindowImp());
    GdkWindow* gdkWindow = imp != nullptr ? gtk_widget_get_window(imp->Widget()) : nullptr;
    if (gdkWindow == nullptr) return false;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, gdk_window_get_width(gdkWindow),
                                                   gdk_window_get_height(gdkWindow));
    const bool saved =
        pixbuf != nullptr && gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
    if (pixbuf != nullptr) g_object_unref(pixbuf);
    return saved;
}

// One filter per two ticks: choose it and its first row, then shoot once it was painted.
gboolean Tick(gpointer) {
    CFolianInspectorWindow& inspector = *g_demo.inspector;
    // Even steps set a filter up and odd steps shoot it, so each filter gets a full second to
    // paint; with three filters, steps 1, 3 and 5 shoot filters 0, 1 and 2, and step 6 quits.
    if (g_demo.step % 2 == 0) {
        if (g_demo.filter >= kFolianFilterCount) {
            Line("done");
            // Quitting closes the document window; the inspector lets go of its document first.
            inspector.SetDocument(nullptr);
            if (CLxApplication* application = inspector.Application())
                application->SendCommand(kLxCmdQuit);
            return G_SOURCE_REMOVE;
        }
        inspector.SetFilter(g_demo.filter);
        // Row -1 selects nothing when the filter leaves no rows.
        inspector.SelectRow(inspector.RowCount() > 0 ? 0 : -1);
    } else {
        const std::string path =
            g_demo.shots + "/inspector-" + std::to_string(g_demo.filter) + ".png";
        Line("shot " + std::to_string(g_demo.filter) + " rows " +
             std::to_string(inspector.RowCount()) + " " +
             (Shoot(inspector, path) ? path : "failed"));
        Line("header " + Utf8(inspector.HeaderText()));
        for (int32_t row = 0; row < inspector.RowCount(); ++row)
            Line("row " + Utf8(inspector.RowText(row)));
        // The filter moves on only after its shot, so the next even step sets up the following
        // one.
        ++g_demo.filter;
    }
    ++g_demo.step;
    return G_SOURCE_CONTINUE;
}

CFolianInsertCommands* g_commands = nullptr;

// The middle of a component in its window's client area, as "x y".
std::string Middle(CLxComponent& component) {
    // Starts from the component's bounds in its parent and adds each ancestor's x and y up to, not
    // including, the window's own container; e.g. a 60 by 20 button at (10, 5) in a panel at (100,
    // 40) gives "140 55".
    LxRect b = component.Bounds();
    int32_t x = b.x + b.width / 2, y = b.y + b.height / 2;
    for (CLxContainer* c = component.Parent(); c && c != static_cast<CLxContainer*>(c->Window());
         c = c->Parent()) {
        x += c->Bounds().x;
        y += c->Bounds().y;
    }
    return std::to_string(x) + " " + std::to_string(y);
}

CLxComponent* FindId(CLxContainer& container, int32_t id) {
    // Depth first in child order: a child is checked, then searched inside if it is a container,
    // before its later siblings; the first match wins and null means no component has the id.
    for (CLxComponent* c = container.FirstChild(); c; c = container.NextChild(c)) {
        if (c->Id() == id) return c;
        if (c->IsContainer())
            if (CLxComponent* found = FindId(*static_cast<CLxContainer*>(c), id)) return found;
    }
    return nullptr;
}

// Prints the inspector's rows whenever they change, and where the open dialog's buttons are.
gboolean Watch(gpointer) {
    // These statics keep what was last printed between polls, so only changes are printed.
    static std::string last;
    static CFolianInsertObjectDialog* shown = nullptr;
    // Comparing with shown notices both a newly opened dialog and one that has gone; on opening,
    // the OK button and, for an image panel, the choose-file button are printed once.
    if (g_commands && g_commands->OpenDialog() != shown) {
        shown = g_commands->OpenDialog();
        if (shown) {
            std::string line = "dialog ok " + Middle(*shown->OkButton());
            if (auto* image = dynamic_cast<CFolianImagePanel*>(shown->Panel()))
                if (CLxComponent* choose = FindId(*image, CFolianImagePanel::kChooseFileId))
                    line += " choose " + Middle(*choose);
            Line(line);
        }
    }
    if (shown) {
        static std::string state;
        std::string now =
            "dialog ok " + Middle(*shown->OkButton()) + " problem " + Utf8(shown->Problem());
        if (auto* image = dynamic_cast<CFolianImagePanel*>(shown->Panel()))
            now += " | " + Utf8(image->NameText()) + " | " + Utf8(image->SizeText());
        // Each change reprints the line and overwrites insert-dialog.png with the dialog's new
        // look.
        if (now != state) {
            Line(state = now);
            Shoot(*shown, g_demo.shots + "/insert-dialog.png");
        }
    }
    CFolianInspectorWindow& inspector = *g_demo.inspector;
    // Refreshed before the rows are read so they match the document's current objects.
    inspector.Refresh();
    std::string rows;
    for (int32_t row = 0; row < inspector.RowCount(); ++row)
        rows += "row " + Utf8(inspector.RowText(row)) + "\n";
    if (rows != last) {
        last = rows;
        Line("rows " + std::to_string(inspector.RowCount()));
        // The rows follow their count, one per line.
        std::printf("%s", rows.c_str());
        std::fflush(stdout);
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (!LxUseGtkPlatform(&argc, &argv)) return 1;
    // Exits with 2 when the book or the shot folder is not given.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BOOK.oml SHOT-FOLDER\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    // An unreadable file leaves body empty, which is still handed to the reader.
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    g_demo.shots = argv[2];
    int32_t code = 0;
    {
        CLxApplication application(nullptr, CLxString::FromNarrow("FolianInspectorDemo"),
                                   CLxString());
        application.Initialise();
        FolianRegisterObjects();
        LxWindowDesc desc;
        desc.className = "Inspector Demo Document";
        auto* window = new CLxWindow(desc);
        auto* document = new CFolianRichText(1, window);
        window->AddChild(document);
        LxRichTextView view;
        view.textWidth = 160;
        document->SetView(&view);
        OmlBookInfo info;
        LxMarkupReadSettings settings;
        settings.bookInfo = &info;
        settings.fileName = argv[1];
        CFolianMarkupReader reader(*document, body, settings);
        // Run is called with the first slice length until it returns false, so the whole book is
        // read before anything is shown.
        while (reader.Run(CFolianMarkupReader::kFirstSliceMs)) {
        }
        window->SetBounds({20, 20, 200, 200});
        g_demo.inspector = new CFolianInspectorWindow();
        g_demo.inspector->SetBounds({240, 20, 380, 560});
        g_demo.inspector->SetDocument(document);
        const char* slash = std::strrchr(argv[1], '/');
        // Only the part after the last slash is shown, so "books/a.oml" becomes "a.oml".
        g_demo.inspector->SetDocumentName(CLxString::FromNarrow(slash ? slash + 1 : argv[1]));
        g_demo.inspector->ShowInspector();
        if (argc > 3 && std::strcmp(argv[3], "--drive") == 0) {
            // Driven from outside: the Book menu's insert commands on the document window, and
            // the inspector's rows printed whenever they change.
            window->SetTitle(CLxString::FromNarrow("book.oml"));
            LxMenuDesc book;
            book.title = CLxString::FromNarrow("Book");
            book.command = kCmdBookMenu;
            // Every item gets Alt+Shift with its letter as accelerator.
            const auto item = [](const char* text, int32_t command, int32_t key) {
                LxMenuItemDesc entry;
                entry.text = CLxString::FromNarrow(text);
                entry.command = command;
                entry.accelKey = key;
                entry.accelModifiers = kLxModAlt | kLxModShift;
                return entry;
            };
            book.items.push_back(item("Insert Image...", kCmdInsertImage, 'G'));
            book.items.push_back(item("Create Anchor...", kCmdCreateAnchor, 'A'));
            book.items.push_back(item("Create Link...", kCmdCreateLink, 'L'));
            auto menus = std::make_unique<CLxMenuHolder>();
            menus->Build({book});
            window->SetMenus(std::move(menus));
            // Set only in drive mode; Watch checks it for null before use.
            g_commands = new CFolianInsertCommands(*document, window);
            window->AddHandler(g_commands, true);
            window->SetBounds({20, 20, 200, 300});
            window->ShowAndActivate();
            g_timeout_add(300, Watch, nullptr);
        } else {
            g_timeout_add(1000, Tick, nullptr);
        }
        code = application.Run(nullptr);
        // Deleted here after the loop ends, before the object kinds are unregistered.
        delete g_demo.inspector;
        FolianUnregisterObjects();
    }
    return code;
}
