/** @file CLxApplication.h
 ** The application object: the root of the message road, the platform application, the run
 ** state, start-up and end, the window list and the quit protocol. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CLxCommandHandler.h"
#include "CLxMessageHandlerChain.h"
#include "CLxString.h"
#include "ILxEventSink.h"
#include "ILxMessageTarget.h"

class CLxClipboard;
class CLxCommandLine;
class CLxListedWindow;
class CLxLocalStringManager;
class CLxWindowList;
class ILxApplicationImp;
class ILxSystemImp;
class IPrefsImp;

enum class LxRunState : uint8_t {
    Initialising = 0,
    Running = 1,
    ClosingAll = 2,  // closing every window after type 27
    Quitting = 3,    // closing every window on the way out after type 13
    Ended = 4,
};

// The commands the application itself answers.
inline constexpr int32_t kLxCmdQuit = 2;
inline constexpr int32_t kLxCmdCloseAll = 14;
inline constexpr int32_t kLxCmdRecentFiles = 18;  // the recent-files submenu's title
inline constexpr int32_t kLxCmdRecentFirst = 19;  // recent file 0 ...
inline constexpr int32_t kLxCmdRecentLast = 28;   // ... to recent file 9
inline constexpr int32_t kLxCmdClearRecent = 29;
inline constexpr int32_t kLxCmdQuitAlt = 30;

// The application-level menu; the shell builds it, the application asks it to rebuild on 9.
class ILxApplicationMenu {
public:
    virtual ~ILxApplicationMenu() = default;
    virtual void Rebuild() = 0;
};

// The recent-files list as the application and the shell use it (CLxRecentFiles.h), the most
// recent first. Initialise loads it and the destructor saves it.
class ILxRecentFiles {
public:
    virtual ~ILxRecentFiles() = default;
    virtual int32_t Count() const = 0;
    virtual std::string PathAt(int32_t index) const = 0;
    // The name the menu shows.
    virtual CLxString NameAt(int32_t index) const = 0;
    virtual void RemoveAt(int32_t index) = 0;
    virtual void Clear() = 0;
    virtual void Load() = 0;
    virtual void Save() = 0;
    // A file just opened or saved goes to the top.
    virtual void Add(const std::string& path) = 0;
};

class CLxApplication : public ILxMessageTarget, public ILxEventSink {
public:
    // The application's own handler: the quit protocol, window closing and its commands.
    class StandardHandler : public CLxCommandHandler {
    public:
        explicit StandardHandler(CLxApplication& application);
        bool HandleMessage(int16_t type, CLxMessage* message,
                           CLxMessageHandlerChain& rest) override;

    protected:
        CLxApplication& m_application;
    };

    // Stores the names, creates the platform application and the chain with its standard
    // handler, and registers itself in CLxGlobalVars when no application is registered yet.
    CLxApplication(void* instance, const CLxString& name, const CLxString& secondName);
    // Deletes what the application owns; when it was initialised also saves and deletes the
    // process-wide objects it created, and when it is the registered application the
    // CLxGlobalVars record last of all.
    ~CLxApplication() override;
    CLxApplication(const CLxApplication&) = delete;
    CLxApplication& operator=(const CLxApplication&) = delete;

    // 1 to 4: the chain's, and posting through the platform's queue.
    void AddHandler(ILxMessageHandler* handler, bool owns) override;
    void RemoveHandler(ILxMessageHandler* handler) override;
    bool SendMessage(int16_t type, CLxMessage* message) override;
    void PostMessage(int16_t type, CLxMessage* message, int32_t hint = kLxPostHint) override;

    // 7 to 9.
    virtual const CLxString& Name() const { return m_name; }
    virtual const CLxString& SecondName() const { return m_secondName; }
    virtual uint32_t FileType() const;
    // 10: the type factories, the system object, the preferences, the localised strings, the
    // clipboard (unless one is registered) and the recent-files list (the one set before, or a
    // CLxRecentFiles over the preferences), loaded. A subclass that overrides it calls it first.
    virtual void Initialise();

    // Start-up after Initialise: sends 14, posts 17 with the command line, runs the loop with
    // the run state at 1, then sets the run state to 4 and sends 15. Returns the loop's code.
    int32_t Run(std::unique_ptr<CLxCommandLine> commandLine);
    // The same in its three steps.
    void Start(std::unique_ptr<CLxCommandLine> commandLine);
    int32_t RunLoop();
    void Finish();

    // The platform's events as messages to this application.
    bool HandlePlatformEvent(LxPlatformEvent& event) override;
    void DiscardMessage(CLxMessage* message) override;

    LxRunState RunState() const { return m_runState; }
    void SetRunState(LxRunState state) { m_runState = state; }
    bool IsInitialised() const { return m_initialised; }
    uint32_t CreatorCode() const { return m_creatorCode; }
    void* Instance() const { return m_instance; }

    ILxApplicationImp& Platform() const { return *m_platform; }
    CLxMessageHandlerChain& Chain() { return m_chain; }
    // Created on first use.
    CLxWindowList& Windows();
    int32_t WindowCount() const;
    // The first window of the list, or the last when the activated flag is set; null when
    // no window is open.
    CLxListedWindow* FrontWindow() const;
    bool ActivatedFlag() const { return m_activatedFlag; }
    void SetActivatedFlag(bool flag) { m_activatedFlag = flag; }

    ILxApplicationMenu* Menu() const { return m_menu.get(); }
    void SetMenu(std::unique_ptr<ILxApplicationMenu> menu);
    ILxRecentFiles* RecentFiles() const { return m_recentFiles.get(); }
    void SetRecentFiles(std::unique_ptr<ILxRecentFiles> recentFiles);

    // What Initialise created (null before).
    CLxLocalStringManager* Strings() const { return m_strings.get(); }
    // The preferences in use: the application's own, or those registered before Initialise.
    IPrefsImp* Preferences() const { return m_preferencesInUse; }
    ILxSystemImp* System() const { return m_system.get(); }
    // The clipboard Initialise created; null when it found one registered.
    CLxClipboard* OwnClipboard() const { return m_clipboard.get(); }

protected:
    // Asks to close the front window (type 26, posted); false when there is none.
    bool CloseFrontWindow();
    // Sends 9, so that the menus and everyone else rebuild.
    void RebuildMenus();

private:
    friend class StandardHandler;

    LxRunState m_runState = LxRunState::Initialising;
    std::unique_ptr<ILxApplicationMenu> m_menu;
    CLxString m_name;
    uint32_t m_creatorCode;
    std::unique_ptr<ILxApplicationImp> m_platform;
    std::unique_ptr<CLxWindowList> m_windows;
    CLxMessageHandlerChain m_chain;
    void* m_instance;
    bool m_activatedFlag = false;
    CLxString m_secondName;
    bool m_initialised = false;

    std::unique_ptr<ILxRecentFiles> m_recentFiles;
    std::unique_ptr<ILxSystemImp> m_system;
    std::unique_ptr<IPrefsImp> m_preferences;  // only when Initialise created them
    IPrefsImp* m_preferencesInUse = nullptr;
    std::unique_ptr<CLxLocalStringManager> m_strings;
    std::unique_ptr<CLxClipboard> m_clipboard;  // only when Initialise created it
};
