/** @file CFolianDialogCommands.cpp
 ** The commands that open the small dialogs. **/
#include "CFolianDialogCommands.h"

#include "CFolianAboutBox.h"
#include "CFolianCharDialog.h"
#include "CFolianPrefsDialog.h"
#include "CFolianPrefsManager.h"
#include "CLxCommand.h"
#include "CLxRichText.h"
#include "CLxWindow.h"
#include "FolianCommands.h"
#include "LxRichTextTypes.h"

CFolianAppDialogCommands::CFolianAppDialogCommands() {
    // About has no status function; Preferences is enabled only while a preferences manager
    // exists.
    Add(kCmdAbout, [](CLxCommand&) { FolianShowAboutBox(); });
    Add(
        kCmdPreferences, [](CLxCommand&) { FolianOpenPrefsDialog(); },
        [](CLxCommand& command) { command.enabled = CFolianPrefsManager::Get() != nullptr; });
}

CFolianDialogCommands::CFolianDialogCommands(CLxWindow& window, CLxRichText& view)
    : m_window(window), m_view(view) {
    auto status = [this](CLxCommand& command) {
        // Shared by both commands: disabled while this window's character dialog is open or the
        // view is read-only, so a window has at most one such dialog.
        command.enabled = m_charDialog == nullptr && (m_view.Options() & kLxRtOptReadOnly) == 0;
    };
    Add(
        kCmdInsertCharacter, [this](CLxCommand&) { OpenChars(false); }, status);
    Add(
        kCmdInsertExtendedCharacter, [this](CLxCommand&) { OpenChars(true); }, status);
}

// A dialog still open when the handler goes is deleted with it.
CFolianDialogCommands::~CFolianDialogCommands() { delete m_charDialog; }

void CFolianDialogCommands::OpenChars(bool extended) {
    // Guards against a second dialog even if the command is run without its status being checked.
    if (m_charDialog) return;
    m_charDialog = new CFolianCharDialog(extended, m_view, &m_window);
    m_charDialog->Open();
}

bool CFolianDialogCommands::HandleMessage(int16_t type, CLxMessage* message,
                                          CLxMessageHandlerChain& rest) {
    if (type == kFolianMsgCharDialogDismissed && m_charDialog) {
        // The pointer is cleared before the delete, so the commands re-enable and the destructor
        // cannot delete the dialog twice; other messages go to the base command handling.
        CFolianCharDialog* dialog = m_charDialog;
        m_charDialog = nullptr;
        delete dialog;
        return true;
    }
    return CLxCommandHandler::HandleMessage(type, message, rest);
}
