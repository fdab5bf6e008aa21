/** @file ModalDialogTest.cpp
 ** Modal dialogs: Quit disabled while one exists, where the dismissal goes, keys and the close
 ** box, and a dialog opened from inside another's dismissal. **/
#include "CLxData.h"
#include "CLxModalDialog.h"
#include "CLxTextField.h"
#include "WindowsFixture.h"

namespace {

// Message type given to every dialog these tests make, so handlers can tell a dismissal apart; the
// recorder's entries such as "70 2" begin with this value.
constexpr int16_t kDismissed = 70;

// Makes a 300 by 200 dialog and shows it at once; `owner` and `target` may be null, and `type` is
// the message type its dismissal is posted with. The tests expect each new dialog to add one to
// the modal dialog count until it is deleted, and the caller must delete it.
CLxModalDialog* NewDialog(CLxWindow* owner = nullptr, ILxMessageTarget* target = nullptr,
                          int16_t type = kDismissed) {
    auto* dialog = new CLxModalDialog(CLxModalDialog::DialogDesc({300, 200}), type, owner, target);
    dialog->Show(true);
    return dialog;
}

TEST_F(WindowsTest, QuitIsDisabledWhileAnyModalDialogExists) {
    // The recorder logs only menus-changed messages, so each "9" entry below stands for one such
    // message sent to the application.
    app->AddHandler(new TypeRecorder({kLxMsgMenusChanged}, log), true);
    EXPECT_TRUE(QuitEnabled());
    CLxModalDialog* first = NewDialog();
    EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 1);
    EXPECT_FALSE(QuitEnabled());
    CLxModalDialog* second = NewDialog();
    EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 2);
    first->Dismiss(kLxDialogOk);
    // Dismissing only hides the dialog; the modal dialog count, and with it the disabled Quit,
    // drops only on deletion.
    EXPECT_FALSE(QuitEnabled()) << "a dismissed dialog still exists until it is deleted";
    log.clear();
    delete first;
    // The second dialog still exists, so Quit stays disabled even though the deletion was
    // reported.
    EXPECT_FALSE(QuitEnabled());
    EXPECT_EQ(log, (std::vector<std::string>{"9"})) << "the deletion tells the application";
    log.clear();
    delete second;
    EXPECT_TRUE(QuitEnabled());
    EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"9"}));
    // Quit itself, not only its status, is refused meanwhile.
    CLxModalDialog* third = NewDialog();
    // SendCommand returns false because the command is refused, not just shown as disabled.
    EXPECT_FALSE(app->SendCommand(kLxCmdQuit));
    delete third;
    // Runs whatever the dismissals and deletions posted, so nothing is left queued when the test
    // ends.
    driver.RunPending();
}

// The order of preference is result target, then owner window, then application; each case removes
// one more of them, and exactly one receiver must log the dismissal.
TEST_F(WindowsTest, DismissalGoesToTheResultTargetOrTheOwnerOrTheApplication) {
    struct Case {
        const char* name;
        bool withTarget;
        bool withOwner;
        const char* receiver;
    };
    const Case cases[] = {
        {"result target", true, true, "target"},
        {"owner window without a result target", false, true, "owner"},
        {"application without either", false, false, "application"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        // Makes a handler that logs "<who> <id>" only for a dismissal of type kDismissed and
        // returns false for anything else, so other messages go on down the chain.
        auto record = [&seen](const char* who) {
            return new FunctionHandler([&seen, who](int16_t type, CLxMessage* message) {
                auto* dismissed = dynamic_cast<CLxDialogDismissedMessage*>(message);
                if (type != kDismissed || !dismissed) return false;
                seen.push_back(std::string(who) + " " + std::to_string(dismissed->id));
                return true;
            });
        };
        LxWindowDesc desc;
        desc.className = "Owner";
        auto* owner = new CLxWindow(desc);
        owner->Show(true);
        owner->AddHandler(record("owner"), true);
        // The target is never shown; it only receives the posted result.
        auto* target = new CLxWindow(desc);
        target->AddHandler(record("target"), true);
        FunctionHandler* appHandler = record("application");
        app->AddHandler(appHandler, true);
        CLxModalDialog* dialog =
            NewDialog(c.withOwner ? owner : nullptr, c.withTarget ? target : nullptr);
        EXPECT_TRUE(dialog->IsShown());
        dialog->Dismiss(7);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_TRUE(seen.empty()) << "posted, not sent";
        driver.RunPending();
        EXPECT_EQ(seen, (std::vector<std::string>{std::string(c.receiver) + " 7"}));
        // A second Dismiss on a dismissed dialog must post nothing: `seen` keeps its single entry.
        dialog->Dismiss(8);
        driver.RunPending();
        EXPECT_EQ(seen.size(), 1u) << "a dialog is dismissed once";
        delete dialog;
        delete target;
        delete owner;
        // The application outlives the loop, so its handler is removed here; otherwise the next
        // pass would also record with this pass's `seen`.
        app->RemoveHandler(appHandler);
    }
}

TEST_F(WindowsTest, TheDismissalCarriesTheResultAndReleasesItWhenItOwnsIt) {
    auto* data = new CLxData();
    // This extra reference keeps `data` alive after the message drops its own, so the count can be
    // checked at 113.
    data->AddRef();  // ours, to see the message's go
    CLxType* received = nullptr;
    app->AddHandler(new FunctionHandler([&](int16_t type, CLxMessage* message) {
                        auto* dismissed = dynamic_cast<CLxDialogDismissedMessage*>(message);
                        if (type != kDismissed || !dismissed) return false;
                        received = dismissed->Result();
                        EXPECT_TRUE(dismissed->OwnsResult());
                        return true;
                    }),
                    true);
    CLxModalDialog* dialog = NewDialog();
    // The third argument hands the message ownership of `data`, which is why the handler sees
    // OwnsResult() true.
    dialog->Dismiss(kLxDialogOk, data, true);
    driver.RunPending();
    EXPECT_EQ(received, data);
    EXPECT_EQ(data->RefCount(), 1u) << "the message released its reference";
    data->Release();
    delete dialog;
}

TEST_F(WindowsTest, KeysGoToTheFocusedControlFirstThenReturnAndEscapeEndTheDialog) {
    struct Case {
        const char* name;
        bool multilineField;
        int32_t key;
        std::vector<std::string> dismissals;
    };
    // The multi-line field keeps Return for itself and produces no dismissal, but Escape still
    // reaches the dialog. Escape yields the same entry as the close box, while Return with no
    // focused control yields a different result; Home ends nothing.
    const Case cases[] = {
        {"Return without a focused control", false, kLxKeyReturn, {"70 1"}},
        {"Escape", false, kLxKeyEscape, {"70 2"}},
        {"Return kept by a multi-line field", true, kLxKeyReturn, {}},
        {"Escape from a multi-line field", true, kLxKeyEscape, {"70 2"}},
        {"another key", false, kLxKeyHome, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto* recorder = new TypeRecorder({kDismissed}, log);
        app->AddHandler(recorder, true);
        CLxModalDialog* dialog = NewDialog();
        dialog->SetBounds({100, 100, 300, 200});
        if (c.multilineField) {
            // The field is given the dialog as parent and then added as its child. Taking focus
            // makes it the first to see the pressed key.
            auto* field = new CLxMultilineTextField(40, dialog);
            dialog->AddChild(field);
            field->SetBounds({10, 10, 200, 100});
            field->TakeFocus();
            ASSERT_TRUE(field->HasFocus());
        }
        ASSERT_TRUE(driver.PressKey(c.key));
        driver.RunPending();
        EXPECT_EQ(log, c.dismissals);
        // IsDismissed must agree with the log: true exactly when a dismissal was posted.
        EXPECT_EQ(dialog->IsDismissed(), !c.dismissals.empty());
        delete dialog;
        app->RemoveHandler(recorder);
    }
}

// The close box hides the dialog at once and posts the same result as Escape, but the dialog keeps
// counting as modal until it is deleted.
TEST_F(WindowsTest, TheCloseBoxDismissesTheDialogAsCancel) {
    app->AddHandler(new TypeRecorder({kDismissed}, log), true);
    CLxModalDialog* dialog = NewDialog();
    driver.CloseBox(dialog->WindowImp());
    EXPECT_FALSE(dialog->IsShown());
    driver.RunPending();
    EXPECT_EQ(log, (std::vector<std::string>{"70 2"}));
    EXPECT_EQ(CLxGlobalVars::Get().ModalDialogCount(), 1) << "the dialog waits for its deletion";
    delete dialog;
}

TEST_F(WindowsTest, ADialogOpenedFromInsideAnotherDismissalKeepsQuitDisabled) {
    struct Case {
        const char* name;
        bool deleteFirst;
    };
    // Inside the first dialog's dismissal handler the second dialog is either made after deleting
    // the first or made before it. Quit must stay disabled in both orders.
    const Case cases[] = {{"the old dialog deleted first", true},
                          {"the new dialog opened first", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxModalDialog* first = NewDialog();
        CLxModalDialog* second = nullptr;
        std::vector<int32_t> countsSeen;
        auto* handler = new FunctionHandler([&](int16_t type, CLxMessage* message) {
            auto* dismissed = dynamic_cast<CLxDialogDismissedMessage*>(message);
            if (type != kDismissed || !dismissed) return false;
            // Id 1 comes from `first->Dismiss(1)`; any other id here is the second dialog's
            // dismissal.
            if (dismissed->id == 1) {
                if (c.deleteFirst) delete first;
                second = NewDialog();
                if (!c.deleteFirst) delete first;
                // Cleared so the pointer to the deleted dialog is not used again in this pass.
                first = nullptr;
            } else {
                delete second;
                second = nullptr;
            }
            countsSeen.push_back(CLxGlobalVars::Get().ModalDialogCount());
            return true;
        });
        app->AddHandler(handler, true);
        first->Dismiss(1);
        driver.RunPending();
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(second->IsShown());
        EXPECT_FALSE(QuitEnabled());
        second->Dismiss(2);
        driver.RunPending();
        EXPECT_EQ(second, nullptr);
        // Worked counts: deleting first gives 1 to 0, and the new dialog brings it to 1. Opening
        // first gives 1 to 2, and the deletion brings it to 1. Either way the handler records 1,
        // then 0 after the second dialog is deleted.
        EXPECT_EQ(countsSeen, (std::vector<int32_t>{1, 0}));
        EXPECT_TRUE(QuitEnabled());
        app->RemoveHandler(handler);
    }
}

}  // namespace
