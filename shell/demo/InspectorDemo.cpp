/** @file InspectorDemo.cpp
 ** A small GTK program that opens an OML file into a document and shows the object inspector
 ** on it, one kind filter after the other, saving a screenshot of the inspector for each, for
 ** the GUI test to check and a person to look at. **/
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "CFolianInspectorWindow.h"
#include "CFolianMarkupReader.h"
#include "CFolianObjectPanel.h"
#include "CFolianRichText.h"
#include "CLxApplication.h"
#include "CLxCommandLine.h"
#include "CLxContainer.h"
#include "CLxGtkComponentImp.h"
#include "CLxWindow.h"
#include "FolianObjectList.h"
#include "FolianObjects.h"
#include "GtkShared.h"
#include "LxGtkPlatform.h"
#include "LxUtf8.h"
#include "OmlHeader.h"

namespace {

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
        ++g_demo.filter;
    }
    ++g_demo.step;
    return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (!LxUseGtkPlatform(&argc, &argv)) return 1;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BOOK.oml SHOT-FOLDER\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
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
        while (reader.Run(CFolianMarkupReader::kFirstSliceMs)) {
        }
        window->SetBounds({20, 20, 200, 200});
        g_demo.inspector = new CFolianInspectorWindow();
        g_demo.inspector->SetBounds({240, 20, 380, 560});
        g_demo.inspector->SetDocument(document);
        const char* slash = std::strrchr(argv[1], '/');
        g_demo.inspector->SetDocumentName(CLxString::FromNarrow(slash ? slash + 1 : argv[1]));
        g_demo.inspector->ShowInspector();
        g_timeout_add(1000, Tick, nullptr);
        code = application.Run(nullptr);
        delete g_demo.inspector;
        FolianUnregisterObjects();
    }
    return code;
}
