/** @file CFolianDialog.cpp
 ** Dialogs that delete themselves after their dismissal. **/
#include "CFolianDialog.h"

#include "ILxMessageHandler.h"

class CFolianDialog::SelfDeleter : public ILxMessageHandler {
public:
    explicit SelfDeleter(CFolianDialog& dialog) : m_dialog(dialog) {}
    bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
        // Acts only on the dialog's own dismissal type once the dialog reports it is dismissed;
        // the deletion is deferred through AfterDelivery so the dialog is not destroyed
        // mid-delivery.
        if (type != m_dialog.DismissalType() || !m_dialog.IsDismissed()) return false;
        AfterDelivery(&m_dialog, [](CLxComponent* dialog) { delete dialog; });
        return true;
    }

private:
    CFolianDialog& m_dialog;
};

void CFolianDialog::DeleteOnDismissal() {
    // The dismissal is aimed at the dialog itself so the SelfDeleter in its own chain sees it.
    SetResultTarget(this);
    AddHandler(new SelfDeleter(*this), true);
}

void CFolianDialog::Open() {
    ShowAndActivate();
    // The focus is given only after the window is shown.
    if (m_initialFocus) m_initialFocus->TakeFocus();
}
