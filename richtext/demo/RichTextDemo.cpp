/** @file RichTextDemo.cpp
 ** A small program that shows one rich-text component in a window on the GTK backend, with
 ** function keys that print its text, copy, paste, undo, redo and take a screenshot, so that a
 ** test driving it as a user would can check what each step did. **/
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <string>

#include "CLxApplication.h"
#include "CLxBorderLayout.h"
#include "CLxCommandLine.h"
#include "CLxGtkComponentImp.h"
#include "CLxMessage.h"
#include "CLxRichText.h"
#include "CLxWindow.h"
#include "GtkShared.h"
#include "ILxMessageHandler.h"
#include "LxGtkPlatform.h"
#include "LxLayoutConstraints.h"
#include "LxMessageTypes.h"
#include "LxRichTextHandler.h"

namespace {

constexpr int32_t kIdText = 101;

void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// The text as one line: paragraph ends as \r, tabs as \t, the rest in UTF-8.
std::string Shown(const CLxRichText& text) {
    std::string out;
    for (int32_t i = 0; i < text.TextLength(); ++i) {
        const char16_t unit = text.Text()[i];
        if (unit == u'\r') {
            out += "\\r";
        } else if (unit == u'\t') {
            out += "\\t";
        } else if (unit == u'\\') {
            out += "\\\\";
        } else {
            out += LxGtkUtf8(CLxString(std::u16string(1, unit).c_str()));
        }
    }
    return out;
}

// Reports each change of the selection.
class DemoText : public CLxRichText {
public:
    using CLxRichText::CLxRichText;
    void SelectionChanged() override {
        CLxRichText::SelectionChanged();
        int32_t start = 0;
        int32_t end = 0;
        GetSelection(&start, &end);
        Line("selection " + std::to_string(start) + " " + std::to_string(end));
    }
};

struct Demo {
    CLxWindow* window = nullptr;
    DemoText* text = nullptr;
    LxRichTextView view;
    std::string screenshotPath;
    int shots = 0;
};
Demo g_demo;

void TakeScreenshot() {
    auto* imp = dynamic_cast<CLxGtkComponentImp*>(g_demo.window->WindowImp());
    GdkWindow* window = imp != nullptr ? gtk_widget_get_window(imp->Widget()) : nullptr;
    if (window == nullptr) {
        Line("screenshot failed");
        return;
    }
    g_demo.window->PaintNowWithChildren();
    const std::string path = g_demo.screenshotPath + "-" + std::to_string(++g_demo.shots) + ".png";
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                   gdk_window_get_height(window));
    const bool saved =
        pixbuf != nullptr && gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
    if (pixbuf != nullptr) g_object_unref(pixbuf);
    Line(saved ? "screenshot " + path : "screenshot failed");
}

// The view follows the component's size: the text column is the component's width.
void FitView() {
    const LxSize size = g_demo.text->Size();
    if (size.width == g_demo.view.textWidth && size.height == g_demo.view.visible.height) return;
    g_demo.view.textWidth = size.width;
    g_demo.view.visible.width = size.width;
    g_demo.view.visible.height = size.height;
    g_demo.text->Relayout();
    g_demo.text->InvalidateAll();
}

// Function keys the rich text passes on reach the window: F1 prints the text, F2 copies, F3
// pastes, F4 undoes, F5 redoes, F6 takes a screenshot, F7 prints the selection, the scroll
// top and where the selection's end shows, F8 upper-cases the selection.
class DemoKeys : public ILxMessageHandler {
public:
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override {
        if (type == kLxMsgBoundsChanged) {
            const bool handled = rest.SendMessage(type, message);
            FitView();
            return handled;
        }
        if (type != kLxMsgKey || message == nullptr) return false;
        auto* key = static_cast<CLxKeyboardMessage*>(message);
        CLxRichText& text = *g_demo.text;
        switch (key->key) {
            case kLxKeyF1:
                Line("text \"" + Shown(text) + "\"");
                return true;
            case kLxKeyF1 + 1:
                Line("copy " + std::to_string(text.Copy()));
                return true;
            case kLxKeyF1 + 2:
                Line("paste " + std::to_string(text.Paste(nullptr)));
                return true;
            case kLxKeyF1 + 3:
                Line("undo " + std::to_string(text.Undo()));
                return true;
            case kLxKeyF1 + 4:
                Line("redo " + std::to_string(text.Redo()));
                return true;
            case kLxKeyF1 + 5:
                TakeScreenshot();
                return true;
            case kLxKeyF1 + 6: {
                int32_t start = 0;
                int32_t end = 0;
                text.GetSelection(&start, &end);
                // Where the selection's end shows in the component, for a test to point at.
                const LxPoint point = text.PointFromPosition(end);
                Line("at " + std::to_string(start) + " " + std::to_string(end) + " top " +
                     std::to_string(text.ScrollTop()) + " point " + std::to_string(point.x) + " " +
                     std::to_string(point.y - text.ScrollTop()));
                return true;
            }
            case kLxKeyF1 + 7:
                Line("case " + std::to_string(text.ChangeCase(1)));
                return true;
            default:
                return false;
        }
    }
};

CLxWindow* BuildWindow() {
    LxWindowDesc desc;
    desc.className = "FolianRichTextDemo";
    desc.initialSize = {360, 240};
    auto* window = new CLxWindow(desc);
    window->SetTitle(CLxString::FromNarrow("Folian Rich Text Demo"));
    window->SetLayout(std::make_unique<CLxBorderLayout>());
    g_demo.text = new DemoText(kIdText, window);
    window->AddChild(g_demo.text, LxSlotConstraint(kLxBorderCentre));
    g_demo.text->SetView(&g_demo.view);
    g_demo.text->SetOption(kLxRtOptMultiUndo, 1);
    window->AddHandler(new DemoKeys, true);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (!LxUseGtkPlatform(&argc, &argv)) return 1;
    g_demo.screenshotPath = argc > 1 ? argv[1] : "richtext-demo";
    int32_t code = 0;
    {
        CLxApplication application(nullptr, CLxString::FromNarrow("FolianRichTextDemo"),
                                   CLxString());
        application.Initialise();
        g_demo.window = BuildWindow();
        g_demo.window->LayoutWindow();
        FitView();
        g_demo.window->ShowAndActivate();
        g_timeout_add(
            20,
            [](gpointer) -> gboolean {
                auto* imp = dynamic_cast<CLxGtkComponentImp*>(g_demo.window->WindowImp());
                if (imp == nullptr || !gtk_widget_get_mapped(imp->ChildArea()))
                    return G_SOURCE_CONTINUE;
                g_demo.window->LayoutWindow();
                FitView();
                g_demo.text->TakeFocus();
                g_demo.text->StartTimer(0, 500, kLxMsgCaretBlink);
                const LxRect client = g_demo.window->ClientBounds();
                const LxRect bounds = g_demo.text->Bounds();
                Line("ready client " + std::to_string(client.x) + " " + std::to_string(client.y) +
                     " text " + std::to_string(bounds.x) + " " + std::to_string(bounds.y) + " " +
                     std::to_string(bounds.width) + " " + std::to_string(bounds.height));
                return G_SOURCE_REMOVE;
            },
            nullptr);
        code = application.Run(nullptr);
        Line("text at exit \"" + Shown(*g_demo.text) + "\"");
        Line("loop ended " + std::to_string(code));
    }
    return code;
}
