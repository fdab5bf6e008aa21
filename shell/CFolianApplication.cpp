/** @file CFolianApplication.cpp
 ** The editor's application: start-up and end, its commands, the command line, opening files. **/
#include "CFolianApplication.h"

#include "CFolianCommandLine.h"
#include "CFolianDialogCommands.h"
#include "CFolianFindWindow.h"
#include "CFolianInspectorWindow.h"
#include "CFolianPrefsManager.h"
#include "CFolianRichText.h"
#include "CFolianWindow.h"
#include "CLxAlert.h"
#include "CLxCommand.h"
#include "CLxCommandLine.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "CLxLocalStringManager.h"
#include "CLxLogWindow.h"
#include "CLxMessage.h"
#include "CLxMessageHandlerChain.h"
#include "CLxWindowList.h"
#include "CWindowController.h"
#include "FolianCommands.h"
#include "FolianMenus.h"
#include "FolianObjects.h"
#include "ILxFileDialogImp.h"
#include "LxLogWindowSinks.h"
#include "LxStringIds.h"
#include "LxUtf8.h"

#ifndef FOLIAN_VERSION
#define FOLIAN_VERSION "0.1"
#endif

namespace {

// How far each new window is moved from the front one.
constexpr int32_t kCascadeStep = 22;

// The type the answer of an alert nobody waits for travels under.
constexpr int16_t kMsgAlertAnswer = 1001;

// Looks up `id` in the shared string manager. The fallback text is returned when there is no
// manager or when the manager has no string for that id.
CLxString Localised(int32_t id, const char16_t* fallback) {
    CLxLocalStringManager* strings = CLxGlobalVars::Get().Strings();
    const CLxString* text = strings ? strings->GetString(uint32_t(id)) : nullptr;
    return text ? *text : CLxString(fallback);
}

// The application menu of a program without windows: the same description, kept for the
// platform's application-level bar.
class FolianApplicationMenu : public ILxApplicationMenu {
public:
    explicit FolianApplicationMenu(CLxApplication& application) : m_application(application) {}
    // Rebuilds the menu description from the current strings and the recent-files list, so it has
    // to run again whenever either changes.
    void Rebuild() override {
        m_menus = FolianBuildMenus(CLxGlobalVars::Get().Strings(), m_application.RecentFiles());
    }
    const std::vector<LxMenuDesc>& Menus() const { return m_menus; }

private:
    CLxApplication& m_application;
    std::vector<LxMenuDesc> m_menus;
};

}  // namespace

// New, Open, About and the first two menu titles.
class CFolianApplication::AppCommands : public CLxCommandHandler {
public:
    // The three menu titles are registered with no action. New and Open call back into the
    // application through a raw pointer captured by the lambdas.
    explicit AppCommands(CFolianApplication& application) {
        CFolianApplication* app = &application;
        Add(kCmdFileMenu, nullptr);
        Add(kCmdEditMenu, nullptr);
        Add(kCmdHelpMenu, nullptr);
        Add(kCmdNew, [app](CLxCommand&) { app->OpenEmpty(); });
        Add(kCmdOpen, [app](CLxCommand&) { app->AskForFile(); });
    }
};

CFolianApplication::CFolianApplication(void* instance)
    : CLxApplication(instance, CLxString(u"Folian"), CLxString(u"" FOLIAN_VERSION)) {}

// m_ending is set first. Any ShowDocument reached while the windows are deleted then hands null to
// the inspector and the find window, and those two are deleted right after. Log and object
// teardown runs only when Initialise ran, mirroring its steps. The preferences manager goes last.
CFolianApplication::~CFolianApplication() {
    m_ending = true;
    // Windows still open when the program ends go before what they use.
    for (CFolianWindow* window : DocumentWindows()) delete window;
    delete m_inspector;
    m_inspector = nullptr;
    delete m_findWindow;
    m_findWindow = nullptr;
    // The application is removed from the chain only when Initialise added it; m_inChain records
    // that.
    if (m_inChain) RemoveHandler(this);
    if (IsInitialised()) {
        CLxLogWindow::DeleteShared();
        LxRemoveLogWindowSinks();
        FolianUnregisterObjects();
    }
    m_prefsManager.reset();
}

CFolianApplication* CFolianApplication::Get() {
    return dynamic_cast<CFolianApplication*>(CLxGlobalVars::Get().Application());
}

// The framework must start first, because the preferences manager is built from its Preferences().
// The dialog commands and AppCommands are added as owned by the chain. The application itself is
// added as not owned, since the destructor removes it. Menus are told to refresh once everything
// is in place.
void CFolianApplication::Initialise() {
    CLxApplication::Initialise();
    m_prefsManager = std::make_unique<CFolianPrefsManager>(Preferences());
    CFolianPrefsManager::SetShared(m_prefsManager.get());
    FolianRegisterObjects();
    LxInstallLogWindowSinks();
    m_findWindow = new CFolianFindWindow();
    m_inspector = new CFolianInspectorWindow();
    auto menu = std::make_unique<FolianApplicationMenu>(*this);
    menu->Rebuild();
    SetMenu(std::move(menu));
    AddHandler(new CFolianAppDialogCommands(), true);
    m_commands = new AppCommands(*this);
    AddHandler(m_commands, true);
    AddHandler(this, false);
    m_inChain = true;
    SendMessage(kLxMsgMenusChanged, nullptr);
}

CLxLogWindow* CFolianApplication::LogWindow() const { return CLxLogWindow::Existing(); }

// Walks the framework's window list in its order and keeps only document windows. The const_cast
// is there because Windows() is reached only through a non-const object.
std::vector<CFolianWindow*> CFolianApplication::DocumentWindows() const {
    std::vector<CFolianWindow*> windows;
    if (WindowCount() == 0) return windows;
    auto& self = const_cast<CFolianApplication&>(*this);
    for (CLxListedWindow* w = self.Windows().First(); w; w = w->NextWindow())
        if (auto* document = dynamic_cast<CFolianWindow*>(w)) windows.push_back(document);
    return windows;
}

// The first document window in the window controller's stack wins. When the stack holds none, the
// first document window in list order is used instead.
CFolianWindow* CFolianApplication::FrontDocumentWindow() const {
    for (const auto& entry : CWindowController::Shared().Stack())
        if (auto* document = dynamic_cast<CFolianWindow*>(entry.window)) return document;
    const std::vector<CFolianWindow*> windows = DocumentWindows();
    return windows.empty() ? nullptr : windows.front();
}

// Windows that are closing are skipped, so opening a path whose window is closing makes a new
// window.
CFolianWindow* CFolianApplication::FindWindowFor(const std::string& path) const {
    for (CFolianWindow* window : DocumentWindows())
        if (!window->IsClosing() && window->Shows(path)) return window;
    return nullptr;
}

// Nothing moves when there is no front document or the new window is itself the front one.
// Otherwise the new window is offset by kCascadeStep: a front window at (100, 50) puts the new one
// at (122, 72). It is then pulled back inside the work area if that pushed it off.
void CFolianApplication::PlaceNewWindow(CFolianWindow& window) {
    // A new window goes a little below and right of the front document, so that both show.
    CFolianWindow* front = FrontDocumentWindow();
    if (!front || front == &window) return;
    const LxRect previous = front->OuterBounds();
    window.SetLocation({previous.x + kCascadeStep, previous.y + kCascadeStep});
    if (window.WindowImp()) window.WindowImp()->MoveInsideWorkArea();
}

CFolianWindow* CFolianApplication::OpenEmpty() {
    auto* window = new CFolianWindow(*this, std::string());
    PlaceNewWindow(*window);
    window->ShowAndActivate();
    return window;
}

CFolianWindow* CFolianApplication::OpenFile(const std::string& path) {
    if (CFolianWindow* open = FindWindowFor(path)) {
        open->ShowAndActivate();
        return open;
    }
    // A type OpenFile does not accept shows an ownerless error alert. Its answer goes out under
    // kMsgAlertAnswer, which nothing waits for, and no window is made.
    if (!FolianHasOpenExtension(path.c_str())) {
        auto* alert = new CLxAlert(Localised(kStrOpenTitle, u"Open"), kMsgAlertAnswer,
                                   Localised(kStrUnknownFileType, u"Unknown file type."),
                                   LxAlertIcon::Error, LxAlertButtons::Ok, nullptr);
        alert->Run();
        return nullptr;
    }
    CFolianWindow* replaced = nullptr;
    std::vector<CFolianWindow*> windows;
    for (CFolianWindow* window : DocumentWindows())
        if (!window->IsClosing()) windows.push_back(window);
    // The untitled window is replaced only when it is the sole window not already closing and is
    // untouched. The new window then takes over its outer bounds instead of being cascaded.
    if (windows.size() == 1 && windows.front()->IsUntouchedUntitled()) replaced = windows.front();
    const LxRect bounds = replaced ? replaced->OuterBounds() : LxRect{};
    auto* window = new CFolianWindow(*this, path, replaced ? &bounds : nullptr);
    if (!replaced) PlaceNewWindow(*window);
    window->ShowAndActivate();
    // The replaced window is asked to close by a posted close-box message, and only after the new
    // window is shown.
    if (replaced) replaced->PostMessage(kLxMsgCloseBox, nullptr);
    // Only paths that exist on disk enter the recent-files list. The menu refresh that follows
    // picks up that change.
    if (RecentFiles() && CLxFile(path).Exists()) RecentFiles()->Add(path);
    SendMessage(kLxMsgMenusChanged, nullptr);
    return window;
}

void CFolianApplication::AskForFile() {
    struct Type {
        int32_t stringId;
        const char16_t* fallback;
        const char* extension;
    };
    // HTML appears twice so that both ".html" and ".htm" are offered under the same label.
    static const Type kTypes[] = {
        {kStrFilterOml, u"OML Files", ".oml"},   {kStrFilterText, u"Text Files", ".txt"},
        {kStrFilterRtf, u"RTF Files", ".rtf"},   {kStrFilterHtml, u"HTML Files", ".html"},
        {kStrFilterHtml, u"HTML Files", ".htm"}, {kStrFilterPackage, u"Package Files", ".opf"},
    };
    LxFileDialogRequest request;
    request.title = Localised(kStrOpenTitle, u"Open");
    for (const Type& type : kTypes)
        request.types.push_back({Localised(type.stringId, type.fallback), type.extension});
    if (CFolianWindow* front = FrontDocumentWindow()) request.owner = front->WindowImp();
    std::unique_ptr<ILxFileDialogImp> dialog = ILxFileDialogImp::Create();
    std::string path;
    // Nothing happens when no dialog can be made, the dialog is cancelled or the path is empty. A
    // chosen path is posted back as an open-file message, which HandleMessage passes to OpenFile.
    if (!dialog || !dialog->Run(request, &path) || path.empty()) return;
    PostMessage(kLxMsgOpenFile, new CLxFileMessage(std::make_unique<CLxFile>(path)));
}

// While the destructor runs, every window is treated as null, so no document reaches the inspector
// or the find window during teardown. The find window then re-evaluates its menus for the new
// target.
void CFolianApplication::ShowDocument(CFolianWindow* window) {
    if (m_ending) window = nullptr;
    CFolianRichText* view = window ? window->DocumentView() : nullptr;
    if (m_inspector) {
        m_inspector->SetDocument(view);
        m_inspector->SetDocumentName(window ? window->DocumentName() : CLxString());
    }
    CFolianFindWindow* find = m_findWindow;
    if (find) {
        find->SetTarget(view);
        find->SendMessage(kLxMsgMenusChanged, nullptr);
    }
}

void CFolianApplication::DocumentActivated(CFolianWindow* window) { ShowDocument(window); }

// The next document is the first other window in list order that is not itself closing, not the
// front one. When there is none, null clears both panels.
void CFolianApplication::DocumentClosing(CFolianWindow* window) {
    CFolianWindow* next = nullptr;
    for (CFolianWindow* other : DocumentWindows())
        if (other != window && !other->IsClosing()) {
            next = other;
            break;
        }
    ShowDocument(next);
}

// Returns true for the three message types it handles and false for the rest, so other types
// continue down the chain.
bool CFolianApplication::HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) {
    switch (type) {
        case kLxMsgOpenEmpty:
            if (DocumentWindows().empty()) OpenEmpty();
            return true;
        case kLxMsgCommandLine: {
            auto* line = dynamic_cast<CLxCommandLineMessage*>(message);
            if (line && line->CommandLine()) CFolianCommandLine::Run(*line->CommandLine(), *this);
            return true;
        }
        case kLxMsgOpenFile: {
            auto* file = dynamic_cast<CLxFileMessage*>(message);
            // An open-file message that carries no file falls back to asking for one.
            if (file && file->File())
                OpenFile(file->File()->Path());
            else
                AskForFile();
            return true;
        }
        default:
            return false;
    }
}
