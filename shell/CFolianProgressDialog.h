/** @file CFolianProgressDialog.h
 ** The progress dialog of long operations (Make Book, Replace All): a message, a progress bar
 ** and, for work that can stop, a Cancel button. **/
#pragma once

#include <cstdint>
#include <functional>

#include "CLxModalDialog.h"

class CLxButton;
class CLxLabel;
class CLxProgressbar;

inline constexpr int16_t kFolianMsgProgressDismissed = 122;
// Posted to the dialog to run the next step of the work it drives.
inline constexpr int16_t kFolianMsgProgressStep = 123;

// What an operation sees of its progress display. The operation sets the message, range and
// value as it goes, asks Cancelled() between its steps and stops when it answers true, and
// calls Finish() when it is over (stopped or not).
class IFolianProgress {
public:
    virtual ~IFolianProgress() = default;
    virtual void SetMessage(const CLxString& message) = 0;
    virtual void SetRange(int32_t minimum, int32_t maximum) = 0;
    virtual void SetValue(int32_t value) = 0;
    virtual bool Cancelled() const = 0;
    virtual void Finish() = 0;
};

// Titled with the application's name. The program has one thread, so Cancel can only be
// pressed between steps of the work: RunSteps drives work cut into steps, one step per posted
// message, so that the loop shows the progress and takes the user's clicks in between. The
// dialog closes itself (deleting itself) after Finish, or after the steps are done; the
// dismissal result is kLxDialogOk for work that ran to its end and kLxDialogCancel for
// work that was stopped.
class CFolianProgressDialog : public CLxModalDialog, public IFolianProgress {
public:
    enum : int32_t { kIdMessage = 1201, kIdBar };

    // `cancellable`: whether the work can stop (Cancel is shown and enabled).
    CFolianProgressDialog(const CLxString& message, bool cancellable,
                          CLxWindow* ownerWindow = nullptr,
                          ILxMessageTarget* resultTarget = nullptr);
    ~CFolianProgressDialog() override;

    // IFolianProgress.
    void SetMessage(const CLxString& message) override;
    void SetRange(int32_t minimum, int32_t maximum) override;
    void SetValue(int32_t value) override;
    bool Cancelled() const override { return m_cancelled; }
    void Finish() override;

    // Runs `step` once per posted message until it returns false (the work is done) or the
    // user cancels; then calls `done` with whether the work was cancelled and closes the
    // dialog. A step may call SetMessage, SetRange and SetValue.
    using Step = std::function<bool(IFolianProgress& progress)>;
    using Done = std::function<void(bool cancelled)>;
    void RunSteps(Step step, Done done = nullptr);

    CLxLabel* MessageLabel() const { return m_message; }
    CLxProgressbar* Bar() const { return m_bar; }
    CLxButton* CancelButton() const { return m_cancel; }
    bool IsCancellable() const { return m_cancellable; }

    bool UpdateCommand(CLxCommand& command) override;
    bool DoCommand(CLxCommand& command) override;

protected:
    // Escape cancels work that can stop; Return does nothing.
    bool DialogKey(int32_t key, uint8_t modifiers) override;

private:
    class StepHandler;
    void Cancel();
    void RunOneStep();
    void End();

    CLxLabel* m_message = nullptr;
    CLxProgressbar* m_bar = nullptr;
    CLxButton* m_cancel = nullptr;
    bool m_cancellable;
    bool m_cancelled = false;
    bool m_finished = false;
    Step m_step;
    Done m_done;
};
