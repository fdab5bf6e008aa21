/** @file CFolianInfoDialog.h
 ** The book-information dialog: title (required), author, publisher, copyright and ISBN. **/
#pragma once

#include <cstdint>

#include "CLxModalDialog.h"
#include "FolianBookInfo.h"

class CLxButton;
class CLxLabel;
class CLxTextField;

// Message type of its dismissal (a CLxDialogDismissedMessage).
inline constexpr int16_t kFolianMsgInfoDialogDismissed = 120;

// OK is enabled only while the title is not empty. A field holding a character the
// handheld's character set lacks shows a warning line under the fields; the text itself is
// kept as typed. OK and Cancel copy the fields into Result() before dismissing.
class CFolianInfoDialog : public CLxModalDialog {
public:
    // Control ids (the fields report each change as their command).
    enum : int32_t {
        kIdTitle = 1001,
        kIdAuthor,
        kIdPublisher,
        kIdCopyright,
        kIdIsbn,
        kIdWarning,
    };

    CFolianInfoDialog(const FolianBookInfo& info, CLxWindow* ownerWindow,
                      ILxMessageTarget* resultTarget = nullptr);

    // The fields as they were when the dialog was dismissed (the initial values before).
    const FolianBookInfo& Result() const { return m_result; }
    // The fields as they are now.
    FolianBookInfo CurrentInfo() const;
    CLxTextField* Field(FolianBookInfoField field) const { return m_fields[int(field)]; }
    CLxButton* OkButton() const { return m_ok; }
    CLxButton* CancelButton() const { return m_cancel; }
    // The warning about characters outside the device set; empty text when there is none.
    CLxLabel* WarningLabel() const { return m_warning; }

    void Dismiss(int32_t resultCode, CLxType* result = nullptr, bool ownsResult = false) override;
    bool UpdateCommand(CLxCommand& command) override;
    bool DoCommand(CLxCommand& command) override;

protected:
    // Return does nothing while OK is disabled.
    bool DialogKey(int32_t key, uint8_t modifiers) override;

private:
    void FieldsChanged();

    FolianBookInfo m_result;
    CLxTextField* m_fields[kFolianBookInfoFieldCount] = {};
    CLxLabel* m_warning = nullptr;
    CLxButton* m_ok = nullptr;
    CLxButton* m_cancel = nullptr;
};
