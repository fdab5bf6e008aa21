/** @file CLxApplication.cpp
 ** The application object: construction and Initialise, start-up and end, the platform's
 ** events, the window list and the standard handler's quit protocol and commands. **/
#include "CLxApplication.h"

#include "CLxClipboard.h"
#include "CLxCommand.h"
#include "CLxCommandLine.h"
#include "CLxCoreTypeFactory.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "CLxLocalStringManager.h"
#include "CLxMessage.h"
#include "CLxRecentFiles.h"
#include "CLxWindowList.h"
#include "ILxApplicationImp.h"
#include "ILxSystemImp.h"
#include "IPrefsImp.h"
#include "LxFourCC.h"
#include "LxPlatformEvents.h"

// Registers itself as the global application only when none is set yet; the destructor destroys
// the globals only for the registered one.
CLxApplication::CLxApplication(void* instance, const CLxString& name, const CLxString& secondName)
    : m_name(name),
      m_creatorCode(LxFourCC("LxEd")),
      m_platform(ILxApplicationImp::Create(this)),
      m_instance(instance),
      m_secondName(secondName) {
    LxInstallMessageDeleter();
    // True makes the chain the handler's owner.
    m_chain.AddHandler(new StandardHandler(*this), true);
    CLxGlobalVars& globals = CLxGlobalVars::Get();
    if (!globals.Application()) globals.SetApplication(this);
}

CLxApplication::~CLxApplication() {
    // Messages still queued come back through DiscardMessage while this object is whole.
    m_platform.reset();
    // The menu and the window list go before the services below are unregistered.
    m_menu.reset();
    m_windows.reset();
    CLxGlobalVars& globals = CLxGlobalVars::Get();
    // This is decided before anything is torn down, because CLxGlobalVars::Destroy at the end
    // depends on it.
    const bool registered = globals.Application() == this;
    // The services are torn down only if Initialise completed; otherwise only the recent-files
    // list is reset below.
    if (m_initialised) {
        // The recent files are saved while the preferences they were made on still exist.
        if (m_recentFiles) m_recentFiles->Save();
        if (m_clipboard) {
            // A global is cleared only while it still points at this object's own instance. One
            // set elsewhere, which Initialise then did not create, is left alone.
            if (globals.Clipboard() == m_clipboard.get()) globals.SetClipboard(nullptr);
            m_clipboard.reset();
        }
        if (m_strings) {
            // The strings are unloaded from the preferences in use, which may belong to someone
            // else.
            if (m_preferencesInUse) m_strings->Unload(*m_preferencesInUse);
            if (globals.Strings() == m_strings.get()) globals.SetStrings(nullptr);
            m_strings.reset();
        }
        if (m_preferences) {
            m_preferences->Save();
            if (globals.Preferences() == m_preferences.get()) globals.SetPreferences(nullptr);
            m_preferences.reset();
        }
        m_preferencesInUse = nullptr;
        if (globals.System() == m_system.get()) globals.SetSystem(nullptr);
        m_system.reset();
    }
    // Reset even without Initialise, because SetRecentFiles can supply a list at any time.
    m_recentFiles.reset();
    if (registered) {
        // The type registry (the factory list) goes with the record.
        CLxGlobalVars::Destroy();
    }
}

void CLxApplication::AddHandler(ILxMessageHandler* handler, bool owns) {
    m_chain.AddHandler(handler, owns);
}

void CLxApplication::RemoveHandler(ILxMessageHandler* handler) { m_chain.RemoveHandler(handler); }

bool CLxApplication::SendMessage(int16_t type, CLxMessage* message) {
    return m_chain.SendMessage(type, message);
}

void CLxApplication::PostMessage(int16_t type, CLxMessage* message, int32_t hint) {
    // Posted messages go through the platform queue and arrive later, unlike SendMessage, which
    // runs the chain at once.
    m_platform->Post(type, message, hint);
}

uint32_t CLxApplication::FileType() const { return LxFourCC("TEXT"); }

// Order matters: the strings need the system and the preferences, and the recent files need the
// preferences in use.
void CLxApplication::Initialise() {
    m_runState = LxRunState::Initialising;
    LxRegisterCoreTypes();
    CLxGlobalVars& globals = CLxGlobalVars::Get();
    m_system = ILxSystemImp::Create();
    globals.SetSystem(m_system.get());
    if (!globals.Preferences()) {
        m_preferences = IPrefsImp::Create(m_name);
        globals.SetPreferences(m_preferences.get());
    }
    // Either the preferences made just above or ones registered earlier.
    m_preferencesInUse = globals.Preferences();
    m_strings = std::make_unique<CLxLocalStringManager>();
    m_strings->Load(*m_preferencesInUse, *m_system);
    globals.SetStrings(m_strings.get());
    if (!globals.Clipboard()) {
        m_clipboard = CLxClipboard::Create();
        globals.SetClipboard(m_clipboard.get());
    }
    // A list supplied through SetRecentFiles before Initialise is kept and only loaded.
    if (!m_recentFiles) m_recentFiles = std::make_unique<CLxRecentFiles>(*m_preferencesInUse);
    m_recentFiles->Load();
    m_initialised = true;
}

int32_t CLxApplication::Run(std::unique_ptr<CLxCommandLine> commandLine) {
    Start(std::move(commandLine));
    const int32_t code = RunLoop();
    Finish();
    return code;
}

void CLxApplication::Start(std::unique_ptr<CLxCommandLine> commandLine) {
    // AppStart is handled at once. The command line is posted, so it arrives only once the loop
    // runs.
    SendMessage(kLxMsgAppStart, nullptr);
    PostMessage(kLxMsgCommandLine, new CLxCommandLineMessage(std::move(commandLine)));
}

int32_t CLxApplication::RunLoop() {
    m_runState = LxRunState::Running;
    return m_platform->Run();
}

void CLxApplication::Finish() {
    m_runState = LxRunState::Ended;
    SendMessage(kLxMsgAppEnd, nullptr);
}

bool CLxApplication::HandlePlatformEvent(LxPlatformEvent& event) {
    return LxDeliverPlatformEvent(*this, event);
}

void CLxApplication::DiscardMessage(CLxMessage* message) { delete message; }

CLxWindowList& CLxApplication::Windows() {
    // The list is made on first use here; WindowCount and FrontWindow never create it.
    if (!m_windows) m_windows = std::make_unique<CLxWindowList>(this);
    return *m_windows;
}

int32_t CLxApplication::WindowCount() const { return m_windows ? m_windows->Count() : 0; }

CLxListedWindow* CLxApplication::FrontWindow() const {
    return m_windows ? m_windows->Front(m_activatedFlag) : nullptr;
}

void CLxApplication::SetMenu(std::unique_ptr<ILxApplicationMenu> menu) { m_menu = std::move(menu); }

void CLxApplication::SetRecentFiles(std::unique_ptr<ILxRecentFiles> recentFiles) {
    m_recentFiles = std::move(recentFiles);
}

// True only when a window exists. The close itself is posted, and the window may still refuse it.
bool CLxApplication::CloseFrontWindow() {
    CLxListedWindow* front = FrontWindow();
    if (!front) return false;
    front->WindowTarget().PostMessage(kLxMsgCloseBox, nullptr, kLxPostHint);
    return true;
}

void CLxApplication::RebuildMenus() { SendMessage(kLxMsgMenusChanged, nullptr); }

// The standard handler.

namespace {

// 0 when there is no recent-files list.
int32_t RecentCount(const CLxApplication& application) {
    return application.RecentFiles() ? application.RecentFiles()->Count() : 0;
}

}  // namespace

CLxApplication::StandardHandler::StandardHandler(CLxApplication& application)
    : m_application(application) {
    CLxApplication* app = &application;
    // Status callbacks only set `enabled`; here both quit commands are greyed while a modal dialog
    // is open.
    const Status noModalDialog = [](CLxCommand& command) {
        command.enabled = CLxGlobalVars::Get().ModalDialogCount() == 0;
    };
    // Quit asks the platform, which sends 13 back here and ends the loop only when granted.
    const Action quit = [app](CLxCommand&) { app->Platform().Quit(0); };
    Add(kLxCmdQuit, quit, noModalDialog);
    Add(kLxCmdQuitAlt, quit, noModalDialog);
    Add(
        kLxCmdCloseAll, [app](CLxCommand&) { app->SendMessage(kLxMsgCloseAll, nullptr); },
        [app](CLxCommand& command) { command.enabled = app->WindowCount() > 0; });
    const Status haveRecent = [app](CLxCommand& command) {
        command.enabled = RecentCount(*app) > 0;
    };
    // The submenu entry has a status but no action.
    Add(kLxCmdRecentFiles, nullptr, haveRecent);
    // A command's offset from kLxCmdRecentFirst is the list index, so kLxCmdRecentFirst + 2 opens
    // the third path. Ids beyond the list's count do nothing.
    AddRange(kLxCmdRecentFirst, kLxCmdRecentLast, [app](CLxCommand& command) {
        ILxRecentFiles* recent = app->RecentFiles();
        const int32_t index = command.id - kLxCmdRecentFirst;
        if (!recent || index >= recent->Count()) return;
        auto file = std::make_unique<CLxFile>(recent->PathAt(index));
        if (file->Exists()) {
            // The message lives on this stack frame, so it is sent, not posted.
            CLxFileMessage message(std::move(file));
            app->SendMessage(kLxMsgOpenFile, &message);
        } else {
            // A file that no longer exists is dropped from the list rather than opened.
            recent->RemoveAt(index);
        }
    });
    Add(
        kLxCmdClearRecent,
        [app](CLxCommand&) {
            if (app->RecentFiles()) app->RecentFiles()->Clear();
            // The menus are rebuilt so that the emptied list shows.
            app->SendMessage(kLxMsgMenusChanged, nullptr);
        },
        haveRecent);
}

bool CLxApplication::StandardHandler::HandleMessage(int16_t type, CLxMessage* message,
                                                    CLxMessageHandlerChain& rest) {
    CLxApplication& app = m_application;
    switch (type) {
        case kLxMsgCommand:
        case kLxMsgCommandStatus:
            // Commands go to the table that the constructor filled with Add and AddRange.
            return CLxCommandHandler::HandleMessage(type, message, rest);
        case kLxMsgMenusChanged:
            if (app.m_menu) app.m_menu->Rebuild();
            // Returns false so that other handlers in the chain see the change as well.
            return false;
        // With a window open, mayQuit stays unset and the quit waits. Each close then sends
        // WindowClosed, which closes the next window, and after the last one the platform is asked
        // to quit again. With two windows, A closes, then B, then Quit runs with none left and
        // grants it.
        case kLxMsgQuit: {
            app.m_runState = LxRunState::Quitting;
            app.RebuildMenus();
            if (app.CloseFrontWindow()) return true;
            // Only a CLxQuitMessage carries mayQuit, and GetType checks for it before the cast.
            if (message && message->GetType() == kLxMessageClassQuit) {
                static_cast<CLxQuitMessage*>(message)->mayQuit = true;
            }
            return true;
        }
        case kLxMsgQuitIfNoWindow:
            if (app.WindowCount() == 0) app.m_platform->Quit(0);
            return true;
        case kLxMsgCloseAll:
            // Windows close one at a time: each WindowClosed below closes the next while this
            // state lasts.
            app.m_runState = LxRunState::ClosingAll;
            app.CloseFrontWindow();
            return true;
        case kLxMsgWindowClosed:
            // Once no window is left, the application quits whatever the state, so closing the
            // last window always ends the run.
            if (app.FrontWindow()) {
                if (app.m_runState == LxRunState::ClosingAll ||
                    app.m_runState == LxRunState::Quitting) {
                    app.CloseFrontWindow();
                }
            } else {
                app.m_runState = LxRunState::Quitting;
                app.m_platform->Quit(0);
            }
            return true;
        case kLxMsgCloseCancelled:
            // Back to Running, which stops the chain of closes started by Quit or CloseAll.
            app.m_runState = LxRunState::Running;
            app.RebuildMenus();
            return true;
        default:
            // Any other type returns false, which passes it on down the chain.
            return false;
    }
}
