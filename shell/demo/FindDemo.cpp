/** @file FindDemo.cpp
 ** A small GTK program for the find window's GUI test: one document window showing a file's
 ** text in a document view, and the find window on it. Its menus give Find... (Ctrl+F) and
 ** Undo (Ctrl+Z); the
 ** program prints the document's selection and text after each change, and saves a screenshot
 ** of the screen on SIGUSR1. **/
#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "CFolianFindWindow.h"
#include "CFolianRichText.h"
#include "CLxApplication.h"
#include "CLxCommand.h"
#include "CLxCommandLine.h"
#include "CLxGlobalVars.h"
#include "CLxMessage.h"
#include "CLxMessageHandlerChain.h"
#include "CLxWindow.h"
#include "CLxWindowBars.h"
#include "FolianCommands.h"
#include "ILxMessageHandler.h"
#include "LxGtkPlatform.h"
#include "LxUtf8.h"

namespace {

void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// The view, reporting its selection and text.
class DemoView : public CFolianRichText {
public:
    using CFolianRichText::CFolianRichText;
    void SelectionChanged() override {
        CFolianRichText::SelectionChanged();
        int32_t start = 0;
        int32_t end = 0;
        GetSelection(&start, &end);
        Line("selection " + std::to_string(start) + " " + std::to_string(end));
    }
    void TextChanged(int32_t position, int32_t lengthChange) override {
        CFolianRichText::TextChanged(position, lengthChange);
        m_changed = true;
    }
    // One "text" line per batch of changes, after the edit is whole.
    void ReportText() {
        if (!m_changed) return;
        m_changed = false;
        std::u16string units(Text(), size_t(TextLength()));
        for (char16_t& unit : units)
            if (unit == u'\r') unit = u'|';
        Line("text " + LxUtf16ToUtf8(units));
    }

private:
    bool m_changed = false;
};

struct Demo {
    CLxWindow* window = nullptr;
    DemoView* view = nullptr;
    LxRichTextView layout;
    std::unique_ptr<CFolianFindWindow> find;
    std::string shotPrefix;
    int shots = 0;
};
Demo g_demo;

// Undo (the demo's Edit menu); the Search menu's commands are the find window's handler's.
class DemoCommands : public ILxMessageHandler {
public:
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        CLxCommand* command = LxCommandOf(type, message);
        if (!command || command->id != kCmdUndo) return false;
        if (type == kLxMsgCommandStatus) {
            command->enabled = true;
            return true;
        }
        Line(g_demo.view->Undo() == kLxOk ? "undo" : "undo failed");
        g_demo.view->InvalidateAll();
        // The find window's buttons follow the selection Undo brought back.
        if (CLxApplication* application = CLxGlobalVars::Get().Application())
            application->SendMessage(kLxMsgMenusChanged, nullptr);
        return true;
    }
};

LxMenuItemDesc Item(const char* text, int32_t command, int32_t key = 0) {
    LxMenuItemDesc item;
    item.text = CLxString::FromNarrow(text);
    item.command = command;
    item.accelKey = key;
    item.accelModifiers = key ? kLxModControl : 0;
    return item;
}

// An Edit menu with Undo (Ctrl+Z) and a Search menu with the find commands (Ctrl+F, Ctrl+G).
std::unique_ptr<CLxMenuHolder> DemoMenus() {
    LxMenuDesc edit;
    edit.title = CLxString::FromNarrow("Edit");
    edit.command = kCmdEditMenu;
    edit.items = {Item("Undo", kCmdUndo, 'Z')};
    LxMenuDesc search;
    search.title = CLxString::FromNarrow("Search");
    search.command = kCmdSearchMenu;
    search.items = {Item("Find...", kCmdFind, 'F'), Item("Find Next", kCmdFindNext, 'G'),
                    Item("Replace All", kCmdReplaceAll)};
    auto menus = std::make_unique<CLxMenuHolder>();
    menus->Build({edit, search});
    return menus;
}

gboolean TakeScreenshot(gpointer) {
    const std::string path = g_demo.shotPrefix + std::to_string(++g_demo.shots) + ".png";
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root),
                                                 gdk_window_get_height(root));
    const bool saved = shot && gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr);
    if (shot) g_object_unref(shot);
    Line(saved ? "screenshot " + path : "screenshot failed");
    return G_SOURCE_CONTINUE;
}

}  // namespace

// usage: folian-find-demo FILE SHOT-PREFIX
int main(int argc, char** argv) {
    if (!LxUseGtkPlatform(&argc, &argv)) return 1;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE SHOT-PREFIX\n", argv[0]);
        return 2;
    }
    g_demo.shotPrefix = argv[2];
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const CLxString file(bytes.data(), uint32_t(bytes.size()), 1);
    std::u16string units(file.Text(), file.Length());
    for (char16_t& unit : units)
        if (unit == u'\n') unit = u'\r';

    int32_t code = 0;
    {
        CLxApplication application(nullptr, CLxString::FromNarrow("FolianFindDemo"), CLxString());
        application.Initialise();
        LxWindowDesc desc;
        desc.className = "FolianFindDemo";
        desc.initialSize = {560, 360};
        g_demo.window = new CLxWindow(desc);
        g_demo.window->SetTitle(CLxString::FromNarrow("Find Demo Document"));
        g_demo.view = new DemoView(1000, g_demo.window);
        g_demo.window->AddChild(g_demo.view);
        g_demo.view->SetOption(kLxRtOptMultiUndo, 1);
        g_demo.view->Insert(0, 0, units.data(), int32_t(units.size()));
        g_demo.view->SetSelection(0, 0);
        g_demo.view->SetBounds({0, 0, 560, 360});
        g_demo.layout.textWidth = 520;
        g_demo.layout.visible = {0, 0, 560, 360};
        g_demo.view->SetView(&g_demo.layout);
        g_demo.view->Relayout();
        g_demo.window->AddHandler(new DemoCommands, true);
        g_demo.window->SetMenus(DemoMenus());

        g_demo.find = std::make_unique<CFolianFindWindow>();
        g_demo.find->SetBounds({590, 40, 500, 112});
        g_demo.find->SetTarget(g_demo.view);
        g_demo.window->AddHandler(&g_demo.find->CommandHandler(), false);
        g_demo.window->SetBounds({20, 40, 560, 360});
        g_demo.window->ShowAndActivate();
        g_demo.view->TakeFocus();

        g_unix_signal_add(SIGUSR1, TakeScreenshot, nullptr);
        // The text after every batch of changes, once the loop is idle.
        g_timeout_add(
            50,
            [](gpointer) -> gboolean {
                g_demo.view->ReportText();
                return G_SOURCE_CONTINUE;
            },
            nullptr);
        g_timeout_add(
            300,
            [](gpointer) -> gboolean {
                Line("ready");
                return G_SOURCE_REMOVE;
            },
            nullptr);
        code = application.Run(nullptr);
        g_demo.window->RemoveHandler(&g_demo.find->CommandHandler());
        g_demo.find.reset();
    }
    return code;
}
