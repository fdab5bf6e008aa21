/** @file CFolianDialogCommands.h
 ** The commands that open the small dialogs: About (9) and Preferences (265) for the
 ** application's chain, Insert Character (271, 272) for a document window's chain. **/
#pragma once

#include "CLxCommandHandler.h"

class CFolianCharDialog;
class CLxRichText;
class CLxWindow;

// About and Preferences, always enabled (Preferences only while a preferences manager
// exists). Add it to the application's chain.
class CFolianAppDialogCommands : public CLxCommandHandler {
public:
    CFolianAppDialogCommands();
};

// Insert Character (271) and Insert Extended Character (272) of one document window: enabled
// while the view is editable and no character dialog of the window is open; each opens its
// dialog over the window, inserting into `view`. Add it to the window's chain (owned); it
// closes an open character dialog when it is deleted with the window.
class CFolianDialogCommands : public CLxCommandHandler {
public:
    CFolianDialogCommands(CLxWindow& window, CLxRichText& view);
    ~CFolianDialogCommands() override;

    CFolianCharDialog* OpenCharDialog() const { return m_charDialog; }
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

private:
    void OpenChars(bool extended);

    CLxWindow& m_window;
    CLxRichText& m_view;
    CFolianCharDialog* m_charDialog = nullptr;
};
