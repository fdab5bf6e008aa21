/** @file CFolianDialog.h
 ** The base of the shell's dialogs: a modal dialog that can delete itself after its dismissal. **/
#pragma once

#include "CLxModalDialog.h"

class CFolianDialog : public CLxModalDialog {
public:
    using CLxModalDialog::CLxModalDialog;

    // For a dialog whose owner need not read it (about, preferences, progress): the dismissal
    // is sent back to the dialog, which deletes itself once no delivery is on the stack.
    void DeleteOnDismissal();

    // Shows and activates the dialog and puts the focus on its first control (the focus can
    // only be given once the window is shown).
    void Open();

protected:
    void SetInitialFocus(CLxComponent* control) { m_initialFocus = control; }

private:
    class SelfDeleter;
    CLxComponent* m_initialFocus = nullptr;
};
