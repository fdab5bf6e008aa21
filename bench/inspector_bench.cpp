/** @file inspector_bench.cpp
 ** The object inspector on a document of many objects (100,000 by default): the time of each
 ** thing a user does with it, and how many rows a paint of the list asks text for. **/
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "CFolianInspectorWindow.h"
#include "CFolianObjectListView.h"
#include "CFolianObjectPanel.h"
#include "CFolianRichText.h"
#include "CLxCoreTypeFactory.h"
#include "CLxMessage.h"
#include "CLxTextField.h"
#include "CLxWindow.h"
#include "FolianObjects.h"
#include "ILxGraphicsContextImp.h"
#include "LxHeadlessPlatform.h"

namespace {

// Runs `step` once and returns its wall-clock time on the steady clock, including everything the
// step triggers.
double Milliseconds(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

CLxString Narrow(const std::string& text) { return CLxString::FromNarrow(text.c_str()); }

// Words, then one object of each of five kinds in turn: an anchor, a link to the anchor before
// it, a comment, a rule and a tab.
void Build(CFolianRichText& document, int count) {
    // The array holds 11 characters plus a terminator; only the 11 are inserted.
    const char16_t words[] = u"Some words ";
    for (int i = 0; i < count; ++i) {
        document.Insert(-1, -1, words, 11);
        // The kinds cycle with i % 5. A link at i targets the anchor named "a" + (i - 1), which
        // case 0 made on the previous pass; for example, i = 6 links to "#a5". Rules and tabs take
        // i % 101, which is 0..100.
        switch (i % 5) {
            case 0:
                FolianInsertAnchor(document, Narrow("a" + std::to_string(i)));
                break;
            case 1:
                FolianInsertLink(document, Narrow("#a" + std::to_string(i - 1)));
                break;
            case 2:
                FolianInsertComment(document, Narrow("Comment number " + std::to_string(i)));
                break;
            case 3:
                FolianInsertRule(document, uint32_t(i % 101));
                break;
            default:
                FolianInsertTab(document, uint32_t(i % 101));
                break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // atoi turns a non-numeric argument into 0, which builds no objects.
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    LxUseHeadlessPlatform();
    LxInstallMessageDeleter();
    LxRegisterCoreTypes();
    FolianRegisterObjects();
    CLxHeadlessDriver driver;
    LxWindowDesc desc;
    desc.className = "Inspector Bench";
    auto* window = new CLxWindow(desc);
    auto* document = new CFolianRichText(1, window);
    window->AddChild(document);
    // The document keeps a pointer to this local view. It stays valid because the window, and the
    // document with it, is deleted before main returns.
    LxRichTextView view;
    view.textWidth = 160;
    document->SetView(&view);

    std::printf("objects: %d\n", count);
    std::printf("%-44s %10s\n", "step", "ms");
    auto report = [](const char* step, double ms) { std::printf("%-44s %10.2f\n", step, ms); };
    // Building is timed apart so the later steps measure only the inspector.
    report("build the document (not the inspector)",
           Milliseconds([&] { Build(*document, count); }));

    auto* inspector = new CFolianInspectorWindow();
    inspector->SetBounds({0, 0, 340, 600});
    inspector->Show(true);
    CFolianObjectListView* list = inspector->ListView();
    report("show the document's objects (SetDocument)",
           Milliseconds([&] { inspector->SetDocument(document); }));
    // Each new paint's context replaces the previous one, which is then released.
    std::unique_ptr<ILxGraphicsContextImp> painted;
    report("paint the list", Milliseconds([&] { painted = driver.Paint(list->Imp()); }));
    // The two counts below can be compared to see how many of the listed rows the paint made text
    // for.
    std::printf("%-44s %10d\n", "  rows whose text the paint made", list->RowsDrawn());
    std::printf("%-44s %10d\n", "  rows listed", inspector->RowCount());
    report("scroll to the last row and paint", Milliseconds([&] {
               list->ScrollTo(inspector->RowCount());
               painted = driver.Paint(list->Imp());
           }));
    report("select the last row",
           Milliseconds([&] { inspector->SelectRow(inspector->RowCount() - 1); }));
    report("refresh after an edit (menu change 9)", Milliseconds([&] { inspector->Refresh(); }));
    report("filter: Links only", Milliseconds([&] { inspector->SetFilter(1); }));
    report("filter: All Objects", Milliseconds([&] { inspector->SetFilter(0); }));
    // dynamic_cast yields null unless the selected row's panel is a comment panel. In that case
    // the text is left as it was before Apply runs.
    inspector->SetFilter(4);
    inspector->SelectRow(inspector->RowCount() / 2);
    auto* panel = dynamic_cast<CFolianCommentPanel*>(inspector->CurrentPanel());
    if (panel) panel->TextField()->SetText(CLxString(u"Changed in the middle"));
    bool applied = false;
    report("apply a comment's edit in the middle",
           Milliseconds([&] { applied = inspector->Apply(); }));
    std::printf("%-44s %10s\n", "  applied", applied ? "yes" : "no");
    report("remove the selected comment", Milliseconds([&] { inspector->Remove(); }));

    // The inspector is deleted before the window that owns the document it was shown.
    delete inspector;
    delete window;
    FolianUnregisterObjects();
    // The exit status is 1 when Apply reported failure, so a script can detect it.
    return applied ? 0 : 1;
}
