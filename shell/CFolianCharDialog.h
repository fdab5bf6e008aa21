/** @file CFolianCharDialog.h
 ** The Insert Character and Insert Extended Character dialogs. **/
#pragma once

#include <cstdint>

#include "CLxModalDialog.h"

class CFolianCharPicker;
class CLxButton;
class CLxLabel;
class CLxRichText;

inline constexpr int16_t kFolianMsgCharDialogDismissed = 124;

// The picker, the selected character's description, a note line and the buttons Insert (366,
// enabled while a cell is selected), and Close (2). In the normal dialog the note warns about
// a character that is not recommended; the extended dialog's note is fixed. Insert puts the
// character at the view's selection, replacing it, and leaves the dialog open.
class CFolianCharDialog : public CLxModalDialog {
public:
    enum : int32_t { kIdDescription = 1301, kIdNote };

    // `view` receives the characters; it must outlive the dialog (the window owning both
    // closes the dialog first).
    CFolianCharDialog(bool extended, CLxRichText& view, CLxWindow* ownerWindow = nullptr,
                      ILxMessageTarget* resultTarget = nullptr);

    bool IsExtended() const { return m_extended; }
    CFolianCharPicker* Picker() const { return m_picker; }
    CLxLabel* Description() const { return m_description; }
    CLxLabel* Note() const { return m_note; }
    CLxButton* InsertButton() const { return m_insert; }
    CLxButton* CloseButton() const { return m_close; }

    bool UpdateCommand(CLxCommand& command) override;
    bool DoCommand(CLxCommand& command) override;

protected:
    // Return inserts the selected character; Escape closes.
    bool DialogKey(int32_t key, uint8_t modifiers) override;

private:
    void SelectionChanged();
    void InsertSelected();

    bool m_extended;
    CLxRichText& m_view;
    CFolianCharPicker* m_picker = nullptr;
    CLxLabel* m_description = nullptr;
    CLxLabel* m_note = nullptr;
    CLxButton* m_insert = nullptr;
    CLxButton* m_close = nullptr;
};
