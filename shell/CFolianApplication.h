/** @file CFolianApplication.h
 ** The editor's application object: its singletons, opening files and the command line. **/
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CLxApplication.h"
#include "ILxMessageHandler.h"

class CFolianFindWindow;
class CFolianInspectorWindow;
class CFolianPrefsManager;
class CFolianWindow;
class CLxLogWindow;
class CLxWindow;

// Asks itself first: it adds itself, not owned, to its own chain after the standard handler.
// Answers New (11), Open (12) and About (9), and the messages 16 (open an empty window when
// none is open), 17 (the command line) and 18 (open a file, or ask for one).
class CFolianApplication : public CLxApplication, public ILxMessageHandler {
public:
    static constexpr const char* kName = "Folian";

    explicit CFolianApplication(void* instance = nullptr);
    // Deletes the shell's singletons, then the framework's objects go.
    ~CFolianApplication() override;

    // The framework's start-up, then the preferences manager, the document object types, the
    // log sinks, the find window and the inspector, the application menu, itself in its chain.
    void Initialise() override;

    // The registered application when it is a CFolianApplication, else null.
    static CFolianApplication* Get();

    // The singletons; null before Initialise. The about box and the character pickers are the
    // dialogs' own, made on first use.
    CFolianPrefsManager* PrefsManager() const { return m_prefsManager.get(); }
    CFolianFindWindow* FindWindow() const { return m_findWindow; }
    CFolianInspectorWindow* Inspector() const { return m_inspector; }
    CLxLogWindow* LogWindow() const;

    // Opening, as message 18 does: an open file's window comes to the front; an unknown type
    // shows the "Open" alert; an untouched untitled window alone on screen is replaced. The
    // window that shows the file afterwards, or null.
    CFolianWindow* OpenFile(const std::string& path);
    // A new empty window (New, and 16 with no window open).
    CFolianWindow* OpenEmpty();
    // The open-file dialog with the editor's types; the answer comes back as 18.
    void AskForFile();
    // The document window showing `path`, or null.
    CFolianWindow* FindWindowFor(const std::string& path) const;
    // The document windows in the window list's order.
    std::vector<CFolianWindow*> DocumentWindows() const;

    // The front document window is the current one; null when none is open.
    CFolianWindow* FrontDocumentWindow() const;

    // A document window became the active one: it becomes the inspector's and the find
    // window's document.
    void DocumentActivated(CFolianWindow* window);
    // A document window is about to close: the next one becomes their document.
    void DocumentClosing(CFolianWindow* window);

    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

private:
    class AppCommands;
    friend class AppCommands;

    void PlaceNewWindow(CFolianWindow& window);
    // `window`'s document becomes the inspector's and the find window's (null: none).
    void ShowDocument(CFolianWindow* window);

    std::unique_ptr<CFolianPrefsManager> m_prefsManager;
    CFolianInspectorWindow* m_inspector = nullptr;
    // Off the window list (Close All and Quit leave it alone), so the application owns it.
    CFolianFindWindow* m_findWindow = nullptr;
    AppCommands* m_commands = nullptr;  // owned by the chain
    bool m_inChain = false;
    bool m_ending = false;  // the destructor runs
};
