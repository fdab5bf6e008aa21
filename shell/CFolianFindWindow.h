/** @file CFolianFindWindow.h
 ** The find window: one floating window, shared by every document window, holding the search
 ** text, the replacement text and the search options, and the Search menu's commands. **/
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "CLxString.h"
#include "CLxWindow.h"
#include "ILxMessageHandler.h"

class CFolianRichText;
class CLxButton;
class CLxCheckbox;
class CLxCommand;
class CLxLabel;
class CLxPanel;
class CLxTextField;
struct LxFindRequest;

// Component ids of the window (they are also its command ids).
enum : int32_t {
    kFindPanel = 385,
    kFindLabel = 386,
    kFindButtonFind = 387,
    kFindButtonReplace = 388,
    kFindButtonReplaceAll = 389,
    kFindSearchField = 390,
    kFindReplaceField = 391,
    kFindCaseSensitive = 392,
    kFindEntireWord = 393,
    kFindRegex = 394,
};

// Made once by the application at start-up (hidden) and kept until the application goes. It
// works on one target document at a time, the view of the most recently activated document
// window; the shell calls SetTarget when a document window is activated and SetTarget(nullptr)
// when the target's window goes away.
//
// Every document window adds CommandHandler() to its chain, not owned: it answers the status
// (type 8) and runs (type 7) the Search menu's commands 332 to 341 on the target.
class CFolianFindWindow : public CLxWindow {
public:
    static constexpr const char* kClassName = "CFolianFindWindow";
    // Where its place and last texts are kept in the preferences.
    static constexpr const char* kPrefsPrefix = "Find";

    // Reads the last texts, options and place from the application's preferences (when there
    // are any). The window starts hidden.
    CFolianFindWindow();
    ~CFolianFindWindow() override;

    // The document the window's buttons and the Search commands act on; null: none. `reading`,
    // when given, says whether the document is still being read: while it is, searches look at
    // the text read so far and replacements are refused.
    void SetTarget(CFolianRichText* target, std::function<bool()> reading = {});
    CFolianRichText* Target() const { return m_target; }

    // The handler of the Search menu's commands (332 to 341) that document windows chain.
    ILxMessageHandler& CommandHandler() { return *m_commandHandler; }

    // Command 332: shows the window, brings it to the front, focuses the search field and
    // selects its text.
    void ShowFind();
    // Hides the window and writes its texts, options and place to the preferences (message
    // 26, the close box, hides it the same way).
    void HideFind();

    // The texts and options, as the fields and check boxes hold them.
    CLxString SearchText() const;
    CLxString ReplaceText() const;
    void SetSearchText(const CLxString& text);
    void SetReplaceText(const CLxString& text);
    bool CaseSensitive() const { return m_caseSensitive; }
    bool EntireWord() const { return m_entireWord; }
    bool Regex() const { return m_regex; }
    // The option bits passed to the search (0x04 case, 0x08 entire word, 0x10 regex); entire
    // word only without regex.
    uint32_t OptionBits() const;

    // The Search menu commands, as the handler runs them; each answers whether it ran.
    bool CommandEnabled(int32_t id) const;
    bool RunCommand(int32_t id);

    // The last Replace All's count, and the last message shown for a failed search (empty
    // when the last search did not fail that way); for the shell's status and for tests.
    int32_t LastReplaceCount() const { return m_lastReplaceCount; }
    const CLxString& LastError() const { return m_lastError; }

    void DoLayout() override;
    bool UpdateCommand(CLxCommand& command) override;
    bool DoCommand(CLxCommand& command) override;

    CLxTextField& SearchField() { return *m_searchField; }
    CLxTextField& ReplaceField() { return *m_replaceField; }
    CLxCheckbox& CaseBox() { return *m_caseBox; }
    CLxCheckbox& WordBox() { return *m_wordBox; }
    CLxCheckbox& RegexBox() { return *m_regexBox; }
    CLxButton& FindButton() { return *m_findButton; }
    CLxButton& ReplaceButton() { return *m_replaceButton; }
    CLxButton& ReplaceAllButton() { return *m_replaceAllButton; }

private:
    class SearchCommands;

    bool TargetReading() const;
    void FillRequest(LxFindRequest& request) const;
    // Reports a failed search: a beep when nothing matched, an alert for a bad pattern.
    void ReportStatus(int32_t status);
    void ReadPrefs();
    void WritePrefs() const;
    void SetRegex(bool on);

    CFolianRichText* m_target = nullptr;
    std::function<bool()> m_reading;
    std::unique_ptr<ILxMessageHandler> m_commandHandler;
    bool m_caseSensitive = false;
    bool m_entireWord = false;
    bool m_regex = false;
    int32_t m_lastReplaceCount = 0;
    CLxString m_lastError;

    CLxPanel* m_panel = nullptr;
    CLxLabel* m_findLabel = nullptr;
    CLxLabel* m_replaceLabel = nullptr;
    CLxTextField* m_searchField = nullptr;
    CLxTextField* m_replaceField = nullptr;
    CLxCheckbox* m_caseBox = nullptr;
    CLxCheckbox* m_wordBox = nullptr;
    CLxCheckbox* m_regexBox = nullptr;
    CLxButton* m_findButton = nullptr;
    CLxButton* m_replaceButton = nullptr;
    CLxButton* m_replaceAllButton = nullptr;
};
