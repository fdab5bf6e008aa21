/** @file CLxModalDialog.cpp
 ** Modal dialogs: the count of open ones, dismissal, and keys. **/
#include "CLxModalDialog.h"

#include "CLxApplication.h"
#include "CLxCommand.h"
#include "CLxGlobalVars.h"
#include "CLxMessage.h"
#include "LxControlProperties.h"

LxWindowDesc CLxModalDialog::DialogDesc(LxSize size) {
    LxWindowDesc desc;
    desc.className = kClassName;
    desc.initialSize = size;
    desc.modal = true;
    desc.resizable = false;
    return desc;
}

CLxModalDialog::CLxModalDialog(const LxWindowDesc& desc, int16_t dismissalType,
                               CLxWindow* ownerWindow, ILxMessageTarget* resultTarget)
    : CLxWindow(desc, ownerWindow), m_dismissalType(dismissalType), m_resultTarget(resultTarget) {
    // This pairs with LeaveModalDialog in the destructor, so the count holds for the dialog's
    // whole life.
    CLxGlobalVars::Get().EnterModalDialog();
    AddHandler(new StandardHandler(*this), true);
}

CLxModalDialog::~CLxModalDialog() {
    CLxGlobalVars& globals = CLxGlobalVars::Get();
    // The count drops before the application is told, so its menu update already sees the lower
    // count.
    globals.LeaveModalDialog();
    if (CLxApplication* application = globals.Application()) {
        application->SendMessage(kLxMsgMenusChanged, nullptr);
    }
}

void CLxModalDialog::Dismiss(int32_t resultCode, CLxType* result, bool ownsResult) {
    if (m_dismissed) {
        // No message is made on a repeated call, so an owned result is released here.
        if (ownsResult && result) result->Release();
        return;
    }
    m_dismissed = true;
    // The dialog is only hidden; deleting it is left to whoever handles the dismissal message.
    Show(false);
    ILxMessageTarget* target = m_resultTarget;
    // The fallback order is the result target, then the owner window, then the application.
    if (!target) target = OwnerWindow();
    if (!target) target = CLxGlobalVars::Get().Application();
    auto* message = new CLxDialogDismissedMessage(resultCode, result, ownsResult);
    if (target) {
        // The message is posted, not sent, because its handler deletes the dialog, and that must
        // not happen while Dismiss is still running.
        target->PostMessage(m_dismissalType, message);
    } else {
        // With no target the message cannot be delivered, so it is discarded here.
        delete message;
    }
}

bool CLxModalDialog::HandleKey(const CLxKeyboardMessage& key) {
    // Keys that arrive after dismissal are swallowed, so Return cannot dismiss the dialog twice.
    if (m_dismissed) return true;
    if (CLxComponent* focused = FocusedComponent(); focused && focused != this) {
        LxPropKeyOffer offer;
        offer.key = key.key;
        offer.modifiers = key.modifiers;
        // For example, a multi-line field that consumes Return makes this return false, so
        // dispatch goes on and the control gets the key. A field that does not consume it lets
        // Return reach DialogKey, which dismisses with Ok.
        if (focused->Imp() && focused->Imp()->Property(kLxPropOfferKey, &offer) && offer.consumed) {
            return false;  // the control's own key: let it have it
        }
    } else if (Hook() != 0) {
        // With no focused control and a nonzero hook, the key counts as used and DialogKey is
        // never called.
        return true;
    }
    return DialogKey(key.key, key.modifiers);
}

// The modifiers are ignored, so Shift+Return also dismisses the dialog with Ok.
bool CLxModalDialog::DialogKey(int32_t key, uint8_t) {
    switch (key) {
        case kLxKeyReturn:
            Dismiss(kLxDialogOk);
            return true;
        case kLxKeyEscape:
            Dismiss(kLxDialogCancel);
            return true;
        default:
            return false;
    }
}

bool CLxModalDialog::StandardHandler::HandleMessage(int16_t type, CLxMessage* message,
                                                    CLxMessageHandlerChain&) {
    switch (type) {
        case kLxMsgKey:
            // A key message without an object is left for the other handlers.
            return message && m_dialog.HandleKey(*static_cast<CLxKeyboardMessage*>(message));
        case kLxMsgCloseBox:
            m_dialog.Dismiss(kLxDialogCancel);
            return true;
        default:
            return false;
    }
}
