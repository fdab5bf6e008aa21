/** @file CFolianProgressDialog.cpp
 ** The progress dialog and the stepping of the work it shows. **/
#include "CFolianProgressDialog.h"

#include <memory>

#include "CLxApplication.h"
#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCommand.h"
#include "CLxDialogButtonLayout.h"
#include "CLxGlobalVars.h"
#include "CLxLabel.h"
#include "CLxPanel.h"
#include "CLxProgressbar.h"
#include "FolianDialogSupport.h"
#include "LxLayoutConstraints.h"
#include "LxStringIds.h"

namespace {

// This is the wrap width of the message label. The bar is 7 pixels per column, so it is 350 wide.
constexpr uint32_t kMessageColumns = 50;

CLxString ApplicationName() {
    CLxApplication* application = CLxGlobalVars::Get().Application();
    // If there is no application object, the title falls back to "Folian".
    return application ? application->Name() : CLxString::FromNarrow("Folian");
}

}  // namespace

// Runs one step for each step message the dialog posts to itself.
class CFolianProgressDialog::StepHandler : public ILxMessageHandler {
public:
    explicit StepHandler(CFolianProgressDialog& dialog) : m_dialog(dialog) {}
    // The close box and step messages are consumed. Any other message returns false and passes on.
    bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
        if (type == kLxMsgCloseBox) {
            // The close box stops work that can stop, and is ignored by work that cannot.
            m_dialog.Cancel();
            return true;
        }
        if (type != kFolianMsgProgressStep) return false;
        m_dialog.RunOneStep();
        return true;
    }

private:
    CFolianProgressDialog& m_dialog;
};

CFolianProgressDialog::CFolianProgressDialog(const CLxString& message, bool cancellable,
                                             CLxWindow* ownerWindow, ILxMessageTarget* resultTarget)
    : CFolianDialog(DialogDesc({200, 100}), kFolianMsgProgressDismissed, ownerWindow, resultTarget),
      m_cancellable(cancellable) {
    SetTitle(ApplicationName());
    const LxInsets insets{4, 4, 4, 4};
    SetLayout(std::make_unique<CLxBorderLayout>(nullptr, nullptr, &insets));
    m_message = new CLxLabel(kIdMessage, this);
    FolianSetWrappedLabel(*m_message, message, kMessageColumns, 2);
    AddChild(m_message, LxSlotConstraint(kLxBorderNorth));
    m_bar = new CLxProgressbar(kIdBar, this);
    m_bar->SetRange(0, 100);
    m_bar->SetValue(0);
    m_bar->SetPreferredSize({kMessageColumns * 7, 20});
    AddChild(m_bar, LxSlotConstraint(kLxBorderCentre));
    auto* buttons = new CLxPanel(0, this);
    buttons->SetLayout(std::make_unique<CLxDialogButtonLayout>());
    AddChild(buttons, LxSlotConstraint(kLxBorderSouth));
    m_cancel = new CLxButton(kLxDialogCancel, buttons, FolianText(kStrCancel));
    buttons->AddChild(m_cancel, LxSlotConstraint(2));
    m_cancel->Show(cancellable);
    AddHandler(new StepHandler(*this), true);
    FolianFitWindow(*this);
}

CFolianProgressDialog::~CFolianProgressDialog() = default;

void CFolianProgressDialog::SetMessage(const CLxString& message) {
    FolianSetWrappedLabel(*m_message, message, kMessageColumns, 2);
}

void CFolianProgressDialog::SetRange(int32_t minimum, int32_t maximum) {
    // A reversed range collapses to its minimum, so (10, 3) becomes 10 to 10.
    if (maximum < minimum) maximum = minimum;
    m_bar->SetRange(minimum, maximum);
}

void CFolianProgressDialog::SetValue(int32_t value) {
    int32_t minimum = 0;
    int32_t maximum = 0;
    m_bar->GetRange(&minimum, &maximum);
    // The value is clamped to the bar's range. With 0 to 100, 150 shows as 100 and -5 as 0.
    m_bar->SetValue(value < minimum ? minimum : value > maximum ? maximum : value);
}

void CFolianProgressDialog::Finish() {
    // Both the work and End can call Finish, and the flag makes every call after the first do
    // nothing.
    if (m_finished) return;
    m_finished = true;
    Dismiss(m_cancelled ? kLxDialogCancel : kLxDialogOk);
}

// The first step runs from the message loop on a posted message, not inside this call.
void CFolianProgressDialog::RunSteps(Step step, Done done) {
    m_step = std::move(step);
    m_done = std::move(done);
    PostMessage(kFolianMsgProgressStep, nullptr);
}

void CFolianProgressDialog::RunOneStep() {
    if (m_finished || !m_step) return;
    // A cancellation during a step is seen after that step returns. The next message is then not
    // posted, and the work ends.
    if (!m_cancelled && m_step(*this)) {
        if (!m_cancelled) {
            PostMessage(kFolianMsgProgressStep, nullptr);
            return;
        }
    }
    End();
}

void CFolianProgressDialog::End() {
    // Clearing m_step makes any later step message do nothing.
    m_step = nullptr;
    // `done` and the cancelled flag are taken into locals before Finish dismisses the dialog, so
    // the callback runs with them afterwards.
    Done done = std::move(m_done);
    m_done = nullptr;
    const bool cancelled = m_cancelled;
    Finish();
    if (done) done(cancelled);
}

void CFolianProgressDialog::Cancel() {
    // This does nothing for work that cannot stop, or a second time, or after finishing.
    if (!m_cancellable || m_cancelled || m_finished) return;
    m_cancelled = true;
    m_cancel->Enable(false);
    // Stepped work ends at its next step message; other work sees Cancelled() and calls
    // Finish itself.
}

bool CFolianProgressDialog::UpdateCommand(CLxCommand& command) {
    if (command.id == kLxDialogCancel) {
        command.enabled = m_cancellable && !m_cancelled && !m_finished;
        return true;
    }
    return CFolianDialog::UpdateCommand(command);
}

bool CFolianProgressDialog::DoCommand(CLxCommand& command) {
    if (command.id == kLxDialogCancel) {
        Cancel();
        return true;
    }
    return CFolianDialog::DoCommand(command);
}

// Return is consumed so that it does not act as a default button. Other keys return false.
bool CFolianProgressDialog::DialogKey(int32_t key, uint8_t) {
    if (key == kLxKeyEscape) {
        Cancel();
        return true;
    }
    return key == kLxKeyReturn;
}
