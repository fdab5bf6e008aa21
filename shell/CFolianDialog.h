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

private:
    class SelfDeleter;
};
