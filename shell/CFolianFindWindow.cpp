/** @file CFolianFindWindow.cpp
 ** The find window: its fields, check boxes and buttons, the Search menu's commands run on the
 ** target document, the reports of a search, and its place and texts in the preferences. **/
#include "CFolianFindWindow.h"

#include <algorithm>

#include "CFolianRichText.h"
#include "CLxAlert.h"
#include "CLxApplication.h"
#include "CLxButton.h"
#include "CLxCheckbox.h"
#include "CLxCommand.h"
#include "CLxGlobalVars.h"
#include "CLxLabel.h"
#include "CLxLocalStringManager.h"
#include "CLxMessageHandlerChain.h"
#include "CLxPanel.h"
#include "CLxTextField.h"
#include "CWindowController.h"
#include "FolianCommands.h"
#include "ILxSystemImp.h"
#include "IPrefsImp.h"
#include "LxFind.h"
#include "LxStringIds.h"
#include "LxSystemServices.h"
#include "LxWindowPosition.h"

namespace {

// Used both for the window's initial size and for the bounds set in the constructor.
constexpr LxSize kFindWindowSize{500, 112};

// The localised string, or the English text when no table has it.
CLxString Localised(uint32_t number, const char16_t* english) {
    // Falls back to the English text both when there is no string manager and when the number is
    // missing.
    if (CLxLocalStringManager* strings = CLxGlobalVars::Get().Strings())
        if (const CLxString* text = strings->GetString(number)) return *text;
    return CLxString(english);
}

LxWindowDesc FindWindowDesc() {
    LxWindowDesc desc;
    desc.className = CFolianFindWindow::kClassName;
    desc.initialSize = kFindWindowSize;
    desc.floating = true;
    desc.resizable = false;
    return desc;
}

bool ReadBytePref(const IPrefsImp& prefs, const char* name, bool* value) {
    uint8_t byte = 0;
    // A failed read leaves *value untouched and returns false, so the caller keeps its default;
    // any non-zero byte reads as true.
    if (!prefs.GetPref(0, CLxString::FromNarrow(name), kLxPrefTagInteger, &byte, 1)) return false;
    *value = byte != 0;
    return true;
}

void WriteBytePref(IPrefsImp& prefs, const char* name, bool value) {
    const uint8_t byte = value ? 1 : 0;
    prefs.SetPref(0, CLxString::FromNarrow(name), kLxPrefTagInteger, &byte, 1);
}

// Statuses follow texts and options: every window updates its controls and menus.
void StatusesChanged(CLxWindow& window) {
    // With an application, every window hears that menus changed; without one only the given
    // window refreshes.
    if (CLxApplication* application = CLxGlobalVars::Get().Application())
        application->SendMessage(kLxMsgMenusChanged, nullptr);
    else
        window.UpdateStatus();
}

}  // namespace

// Answers the Search menu's commands in a document window's chain; the target is the find
// window's, the view of the most recently activated document window.
class CFolianFindWindow::SearchCommands : public ILxMessageHandler {
public:
    explicit SearchCommands(CFolianFindWindow& window) : m_window(window) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        CLxCommand* command = LxCommandOf(type, message);
        // Ids from kCmdFind through kCmdReplaceAll are taken as the Search menu's range; messages
        // carrying no command, or another id, go on down the chain.
        if (!command || command->id < kCmdFind || command->id > kCmdReplaceAll) return false;
        if (type == kLxMsgCommandStatus) {
            command->enabled = m_window.CommandEnabled(command->id);
            return true;
        }
        // Any non-status message with a Search command runs it; the message is consumed even if
        // RunCommand refuses it as disabled.
        m_window.RunCommand(command->id);
        return true;
    }

private:
    CFolianFindWindow& m_window;
};

// The close box (26) only hides the window: it lives as long as the application.
class CFolianFindWindowHider : public ILxMessageHandler {
public:
    explicit CFolianFindWindowHider(CFolianFindWindow& window) : m_window(window) {}
    bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
        if (type != kLxMsgCloseBox) return false;
        // HideFind also saves the position and the texts and options.
        m_window.HideFind();
        return true;
    }

private:
    CFolianFindWindow& m_window;
};

CFolianFindWindow::CFolianFindWindow()
    : CLxWindow(FindWindowDesc()), m_commandHandler(std::make_unique<SearchCommands>(*this)) {
    SetTitle(Localised(kStrFindWindowTitle, u"Find"));
    m_panel = new CLxPanel(kFindPanel, this);
    AddChild(m_panel);
    m_findLabel = new CLxLabel(kFindLabel, m_panel, Localised(kStrFindLabel, u"Find:"));
    m_panel->AddChild(m_findLabel);
    m_searchField = new CLxTextField(kFindSearchField, m_panel);
    m_panel->AddChild(m_searchField);
    m_replaceLabel = new CLxLabel(kFindLabel, m_panel, Localised(kStrReplaceLabel, u"Replace:"));
    m_panel->AddChild(m_replaceLabel);
    m_replaceField = new CLxTextField(kFindReplaceField, m_panel);
    m_panel->AddChild(m_replaceField);
    m_caseBox = new CLxCheckbox(kFindCaseSensitive, m_panel,
                                Localised(kStrCaseSensitive, u"Case Sensitive"));
    m_panel->AddChild(m_caseBox);
    m_wordBox =
        new CLxCheckbox(kFindEntireWord, m_panel, Localised(kStrEntireWord, u"Entire Word"));
    m_panel->AddChild(m_wordBox);
    m_regexBox = new CLxCheckbox(kFindRegex, m_panel, Localised(kStrRegex, u"Regex"));
    m_panel->AddChild(m_regexBox);
    m_findButton = new CLxButton(kFindButtonFind, m_panel, Localised(kStrFindButton, u"Find"));
    m_panel->AddChild(m_findButton);
    // The Find button is the window's default button.
    m_findButton->SetDefault(true);
    m_replaceButton =
        new CLxButton(kFindButtonReplace, m_panel, Localised(kStrReplaceButton, u"Replace"));
    m_panel->AddChild(m_replaceButton);
    m_replaceAllButton = new CLxButton(kFindButtonReplaceAll, m_panel,
                                       Localised(kStrReplaceAllButton, u"Replace All"));
    m_panel->AddChild(m_replaceAllButton);
    AddHandler(new CFolianFindWindowHider(*this), true);
    // A palette is not one of the windows that Close All and Quit close one by one, nor one
    // that keeps the program running when the last document has gone.
    if (List()) List()->Remove(this);
    // Starts at the origin with the fixed size; ReadPrefs may then move it to the saved place,
    // kept inside the work area.
    SetBounds({0, 0, kFindWindowSize.width, kFindWindowSize.height});
    ReadPrefs();
    // Follows ReadPrefs so the check boxes show the stored options.
    UpdateStatus();
}

CFolianFindWindow::~CFolianFindWindow() {
    // The position is saved only while shown; a hidden window had its place saved by HideFind. The
    // texts and options are always written.
    if (IsShown()) {
        if (IPrefsImp* prefs = CLxGlobalVars::Get().Preferences())
            LxSaveWindowPosition(*prefs, kPrefsPrefix, OuterBounds(), false);
    }
    WritePrefs();
}

void CFolianFindWindow::SetTarget(CFolianRichText* target, std::function<bool()> reading) {
    m_target = target;
    // The reading callback is kept only with a target; a null target drops it, so TargetReading is
    // false.
    m_reading = target ? std::move(reading) : std::function<bool()>();
    UpdateStatus();
}

bool CFolianFindWindow::TargetReading() const {
    // True while the view is loading or the callback reports reading; either makes the target not
    // editable for the replace commands.
    return m_target && (m_target->IsLoading() || (m_reading && m_reading()));
}

CLxString CFolianFindWindow::SearchText() const { return m_searchField->Text(); }
CLxString CFolianFindWindow::ReplaceText() const { return m_replaceField->Text(); }
void CFolianFindWindow::SetSearchText(const CLxString& text) { m_searchField->SetText(text); }
void CFolianFindWindow::SetReplaceText(const CLxString& text) { m_replaceField->SetText(text); }

uint32_t CFolianFindWindow::OptionBits() const {
    uint32_t bits = 0;
    if (m_caseSensitive) bits |= kLxFindCaseSensitive;
    // Regex and whole word never go together: with regex on, entire word is left out even if its
    // flag is set.
    if (m_regex)
        bits |= kLxFindRegex;
    else if (m_entireWord)
        bits |= kLxFindWholeWord;
    return bits;
}

void CFolianFindWindow::FillRequest(LxFindRequest& request) const {
    // The request is filled from the live fields each time, so an edit counts on the next command
    // with no commit step.
    request.options = OptionBits();
    request.pattern = SearchText();
    request.replacement = ReplaceText();
}

void CFolianFindWindow::SetRegex(bool on) {
    m_regex = on;
    // Turning regex on forces case-sensitive and clears entire word; turning it off leaves both as
    // they are.
    if (on) {
        m_caseSensitive = true;
        m_entireWord = false;
    }
}

void CFolianFindWindow::ShowFind() {
    if (!IsShown()) {
        // A hidden window is placed at its saved position, kept inside the work area, before it is
        // shown.
        LxRect bounds = OuterBounds();
        if (IPrefsImp* prefs = CLxGlobalVars::Get().Preferences())
            LxLoadWindowPosition(*prefs, kPrefsPrefix, &bounds);
        SetBounds(LxKeepInsideWorkArea(bounds, LxSystemServices().WorkArea()));
        Show(true);
        // A window made hidden at start-up had no client area to lay its controls out in.
        DoLayout();
    } else {
        // An already shown window is only brought to the front.
        CWindowController::Shared().BringToFront(this);
    }
    m_searchField->TakeFocus();
    // Both paths end with the whole search text selected, from 0 to its length, so typing replaces
    // it.
    m_searchField->SetSelection(0, int32_t(m_searchField->Text().Length()));
}

void CFolianFindWindow::HideFind() {
    // The position is saved only while shown; the texts and options are written either way.
    if (IsShown()) {
        if (IPrefsImp* prefs = CLxGlobalVars::Get().Preferences())
            LxSaveWindowPosition(*prefs, kPrefsPrefix, OuterBounds(), false);
        Show(false);
    }
    WritePrefs();
}

void CFolianFindWindow::ReadPrefs() {
    IPrefsImp* prefs = CLxGlobalVars::Get().Preferences();
    if (!prefs) return;
    CLxString text;
    // A missing key leaves the field or flag at its current value.
    if (LxGetStringPref(*prefs, "Find.LastFind", &text)) m_searchField->SetText(text);
    text.Clear();
    if (LxGetStringPref(*prefs, "Find.LastReplace", &text)) m_replaceField->SetText(text);
    ReadBytePref(*prefs, "Find.CaseSensitive", &m_caseSensitive);
    ReadBytePref(*prefs, "Find.EntireWord", &m_entireWord);
    bool regex = false;
    // Regex goes through SetRegex, so a stored true forces case-sensitive on and entire word off,
    // overriding the two reads above.
    if (ReadBytePref(*prefs, "Find.Regex", &regex) && regex) SetRegex(true);
    LxRect bounds = OuterBounds();
    // The bounds change only when a saved position exists.
    if (LxLoadWindowPosition(*prefs, kPrefsPrefix, &bounds))
        SetBounds(LxKeepInsideWorkArea(bounds, LxSystemServices().WorkArea()));
}

void CFolianFindWindow::WritePrefs() const {
    IPrefsImp* prefs = CLxGlobalVars::Get().Preferences();
    if (!prefs) return;
    // All five values are written each time, whatever changed.
    LxSetStringPref(*prefs, "Find.LastFind", SearchText());
    LxSetStringPref(*prefs, "Find.LastReplace", ReplaceText());
    WriteBytePref(*prefs, "Find.CaseSensitive", m_caseSensitive);
    WriteBytePref(*prefs, "Find.EntireWord", m_entireWord);
    WriteBytePref(*prefs, "Find.Regex", m_regex);
}

// Two rows of a label and a field, the check boxes below them, the buttons down the right.
void CFolianFindWindow::DoLayout() {
    const LxRect client = ClientBounds();
    m_panel->SetBounds({0, 0, client.width, client.height});
    constexpr int32_t kMargin = 8;
    constexpr int32_t kLabelWidth = 64;
    constexpr int32_t kRowHeight = 26;
    constexpr int32_t kButtonWidth = 112;
    const int32_t fieldX = kMargin + kLabelWidth;
    // The buttons sit at the right edge but never closer than 40 to the field start, so fields
    // keep at least 32 pixels; a client 500 wide gives buttons at 380 and fields 300 wide.
    const int32_t buttonX = std::max(fieldX + 40, client.width - kMargin - kButtonWidth);
    const int32_t fieldWidth = buttonX - kMargin - fieldX;
    // Rows start at 8, 42 and 76, each 26 high, leaving 8 between rows.
    const int32_t row[3] = {kMargin, 2 * kMargin + kRowHeight, 3 * kMargin + 2 * kRowHeight};
    m_findLabel->SetBounds({kMargin, row[0] + 4, kLabelWidth, kRowHeight - 4});
    m_searchField->SetBounds({fieldX, row[0], fieldWidth, kRowHeight});
    m_replaceLabel->SetBounds({kMargin, row[1] + 4, kLabelWidth, kRowHeight - 4});
    m_replaceField->SetBounds({fieldX, row[1], fieldWidth, kRowHeight});
    m_caseBox->SetBounds({kMargin, row[2], 136, kRowHeight});
    m_wordBox->SetBounds({kMargin + 140, row[2], 120, kRowHeight});
    // The regex box runs from 272 to 8 short of the buttons, 100 wide for a 500-wide client, and
    // never below 0.
    m_regexBox->SetBounds(
        {kMargin + 264, row[2], std::max(0, buttonX - kMargin - 272), kRowHeight});
    m_findButton->SetBounds({buttonX, row[0], kButtonWidth, kRowHeight});
    m_replaceButton->SetBounds({buttonX, row[1], kButtonWidth, kRowHeight});
    m_replaceAllButton->SetBounds({buttonX, row[2], kButtonWidth, kRowHeight});
}

bool CFolianFindWindow::UpdateCommand(CLxCommand& command) {
    switch (command.id) {
        // Both labels share kFindLabel, so one case covers them.
        case kFindPanel:
        case kFindLabel:
        case kFindSearchField:
        case kFindReplaceField:
            command.enabled = true;
            return true;
        case kFindButtonFind:
        case kFindButtonReplaceAll:
            // Find and Replace All are enabled with any target even with empty search text;
            // RunCommand still checks CommandEnabled, so a click then does nothing.
            command.enabled = m_target != nullptr;
            return true;
        case kFindButtonReplace:
            command.enabled = CommandEnabled(kCmdReplaceSelection);
            return true;
        case kFindCaseSensitive:
            command.enabled = true;
            command.checked = m_caseSensitive;
            return true;
        case kFindEntireWord:
            // Entire Word is greyed while regex is on, matching OptionBits leaving it out.
            command.enabled = !m_regex;
            command.checked = m_entireWord;
            return true;
        case kFindRegex:
            command.enabled = true;
            command.checked = m_regex;
            return true;
        default:
            return CLxWindow::UpdateCommand(command);
    }
}

bool CFolianFindWindow::DoCommand(CLxCommand& command) {
    switch (command.id) {
        case kFindPanel:
        case kFindLabel:
            return true;
        case kFindSearchField:
        case kFindReplaceField:
            // The texts decide what the Search commands may do.
            StatusesChanged(*this);
            return true;
        case kFindButtonFind:
            RunCommand(kCmdFindNext);
            return true;
        case kFindButtonReplace:
            RunCommand(kCmdReplaceSelection);
            return true;
        case kFindButtonReplaceAll:
            RunCommand(kCmdReplaceAll);
            return true;
        case kFindCaseSensitive:
            m_caseSensitive = !m_caseSensitive;
            StatusesChanged(*this);
            return true;
        case kFindEntireWord:
            // A click while regex is on leaves the flag as it is but still refreshes.
            if (!m_regex) m_entireWord = !m_entireWord;
            StatusesChanged(*this);
            return true;
        case kFindRegex:
            SetRegex(!m_regex);
            StatusesChanged(*this);
            return true;
        default:
            return CLxWindow::DoCommand(command);
    }
}

bool CFolianFindWindow::CommandEnabled(int32_t id) const {
    // Find only shows the window, so it needs no target.
    if (id == kCmdFind) return true;
    if (!m_target) return false;
    int32_t start = 0;
    int32_t end = 0;
    m_target->GetSelection(&start, &end);
    // The selection is read before the switch; editable means not loading or reading and not
    // read-only.
    const bool editable = !TargetReading() && !(m_target->Options() & kLxRtOptReadOnly);
    switch (id) {
        case kCmdFindNext:
        case kCmdFindPrevious:
            // Find Next and Previous need only search text, so they work in read-only or loading
            // views too.
            return !SearchText().IsEmpty();
        case kCmdFindSelectionNext:
        case kCmdFindSelectionPrevious:
        case kCmdEnterFindString:
            // Taking the selection as the search text needs a non-empty selection, start < end.
            return start < end;
        case kCmdReplaceSelection:
        case kCmdReplaceAndFindNext:
        case kCmdReplaceAndFindPrevious:
            // Replace needs an editable view, a selection and search text.
            return editable && start < end && !SearchText().IsEmpty();
        case kCmdReplaceAll:
            return editable && !SearchText().IsEmpty();
        default:
            return false;
    }
}

void CFolianFindWindow::ReportStatus(int32_t status) {
    // Success is silent and not-found only beeps; any other status shows the target's last find
    // error, or beeps when it is empty.
    if (status == kLxOk) return;
    if (status == kLxFindNotFound) {
        LxSystemServices().Beep();
        return;
    }
    m_lastError = m_target ? m_target->LastFindError() : CLxString();
    if (m_lastError.IsEmpty()) {
        LxSystemServices().Beep();
        return;
    }
    auto* alert = new CLxAlert(Localised(kStrFindWindowTitle, u"Find"), 0, m_lastError,
                               LxAlertIcon::Warning, LxAlertButtons::Ok, nullptr);
    alert->Run();
}

bool CFolianFindWindow::RunCommand(int32_t id) {
    // A refused command does nothing and returns false; m_lastError is cleared only for commands
    // that run.
    if (!CommandEnabled(id)) return false;
    m_lastError.Clear();
    if (id == kCmdFind) {
        ShowFind();
        return true;
    }
    // Safe to take the target here: every id other than kCmdFind is disabled without one, and
    // kCmdFind returned above.
    CFolianRichText& target = *m_target;
    CLxWindow* documentWindow = target.Window();
    LxFindRequest request;
    switch (id) {
        case kCmdFindNext:
        case kCmdFindPrevious: {
            // The document window comes to the front before the search.
            if (documentWindow) CWindowController::Shared().BringToFront(documentWindow);
            FillRequest(request);
            ReportStatus(id == kCmdFindNext ? target.FindNext(request)
                                            : target.FindPrevious(request));
            return true;
        }
        case kCmdFindSelectionNext:
        case kCmdFindSelectionPrevious:
            // The selection first becomes the search text, which makes it non-empty, then the find
            // runs through its own enabled check.
            RunCommand(kCmdEnterFindString);
            return RunCommand(id == kCmdFindSelectionNext ? kCmdFindNext : kCmdFindPrevious);
        case kCmdEnterFindString: {
            CLxString selected;
            target.GetSelectedText(selected);
            SetSearchText(selected);
            StatusesChanged(*this);
            return true;
        }
        case kCmdReplaceSelection: {
            FillRequest(request);
            ReportStatus(target.ReplaceCurrent(request));
            StatusesChanged(*this);
            return true;
        }
        case kCmdReplaceAndFindNext:
        case kCmdReplaceAndFindPrevious:
            // The replace result is not checked; the following find runs under its own enabled
            // check either way.
            RunCommand(kCmdReplaceSelection);
            return RunCommand(id == kCmdReplaceAndFindNext ? kCmdFindNext : kCmdFindPrevious);
        case kCmdReplaceAll: {
            if (documentWindow) CWindowController::Shared().BringToFront(documentWindow);
            FillRequest(request);
            int32_t count = 0;
            // The view is busy until every replacement is made.
            LxSystemServices().SetCursor(int32_t(LxCursor::Wait));
            const int32_t status = target.ReplaceAll(request, &count);
            LxSystemServices().SetCursor(target.EffectiveCursor());
            // The count is kept even when the status is an error.
            m_lastReplaceCount = count;
            // An ok status with zero replacements goes to ReportStatus, which returns silently for
            // ok.
            if (status == kLxOk && count > 0) {
                CLxString message;
                if (count == 1) {
                    message = Localised(kStrReplacedOne, u"Replaced 1 occurrence.");
                } else {
                    CLxString number;
                    // The count is formatted as decimal for the localised template; with no
                    // manager or template the English text is built, so 3 gives "Replaced 3
                    // occurrences."
                    number.Format(u"%d", count);
                    const CLxString* formatted = nullptr;
                    if (CLxLocalStringManager* strings = CLxGlobalVars::Get().Strings())
                        formatted = strings->FormatString(kStrReplacedMany, &number);
                    if (formatted) {
                        message = *formatted;
                    } else {
                        message = CLxString(u"Replaced ");
                        message.Append(number);
                        message.Append(CLxString(u" occurrences."));
                    }
                }
                auto* alert =
                    new CLxAlert(Localised(kStrReplaceAllTitle, u"Replace All"), 0, message,
                                 LxAlertIcon::Information, LxAlertButtons::Ok, nullptr);
                alert->Run();
            } else {
                ReportStatus(status);
            }
            // The document changed, so every window's statuses refresh.
            StatusesChanged(*this);
            return true;
        }
        default:
            return false;
    }
}
