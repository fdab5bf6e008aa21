/** @file CLxModalDialog.h
 ** A window that blocks the rest of the program while it exists, and reports its result as a
 ** message when it is dismissed. **/
#pragma once

#include <cstdint>

#include "CLxWindow.h"

class CLxKeyboardMessage;
class CLxType;

// Result codes of the common ends of a dialog (others are the dialog's own).
inline constexpr int32_t kLxDialogOk = 1;
inline constexpr int32_t kLxDialogCancel = 2;

// From construction to deletion the dialog counts as an open modal dialog (CLxGlobalVars), which
// disables Quit. Dismissing it hides it and posts a CLxDialogDismissedMessage to the result
// target, or the owner window, or the application, under the dialog's dismissal type; whoever
// handles that message deletes the dialog (which may open another dialog first).
class CLxModalDialog : public CLxWindow {
public:
    // The native window class of dialogs.
    static constexpr const char* kClassName = "VKD Framework Dialog";
    // A description of a dialog of this size: the dialog class, modal, not resizable.
    static LxWindowDesc DialogDesc(LxSize size);

    CLxModalDialog(const LxWindowDesc& desc, int16_t dismissalType, CLxWindow* ownerWindow,
                   ILxMessageTarget* resultTarget = nullptr);
    // Lowers the count of modal dialogs and tells the application (type 9), so that Quit
    // is enabled again when this was the last one.
    ~CLxModalDialog() override;

    // 83: hides the dialog and posts the result. `result` goes with the message, which deletes
    // it when `ownsResult` is set. Only the first call of a dialog's life does anything.
    virtual void Dismiss(int32_t resultCode, CLxType* result = nullptr, bool ownsResult = false);
    // 85, 86.
    ILxMessageTarget* ResultTarget() const { return m_resultTarget; }
    void SetResultTarget(ILxMessageTarget* target) { m_resultTarget = target; }
    int16_t DismissalType() const { return m_dismissalType; }
    bool IsDismissed() const { return m_dismissed; }

    // 87: a key that reached the dialog. It is first offered to the focused control, which may
    // keep it (a multi-line field keeps Return); when no control has the focus the container
    // hook is asked. Otherwise DialogKey decides. True when the key was used.
    virtual bool HandleKey(const CLxKeyboardMessage& key);

    // Keys (5) to HandleKey; the close box (26) dismisses the dialog as Cancel.
    class StandardHandler : public ILxMessageHandler {
    public:
        explicit StandardHandler(CLxModalDialog& dialog) : m_dialog(dialog) {}
        bool HandleMessage(int16_t type, CLxMessage* message,
                           CLxMessageHandlerChain& rest) override;

    protected:
        CLxModalDialog& m_dialog;
    };

protected:
    // A key no control kept: Return dismisses the dialog with kLxDialogOk, Escape with
    // kLxDialogCancel. Dialogs that check their fields first override it.
    virtual bool DialogKey(int32_t key, uint8_t modifiers);

private:
    int16_t m_dismissalType;
    ILxMessageTarget* m_resultTarget;
    bool m_dismissed = false;
};
