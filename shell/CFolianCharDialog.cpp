/** @file CFolianCharDialog.cpp
 ** The Insert Character and Insert Extended Character dialogs. **/
#include "CFolianCharDialog.h"

#include <memory>

#include "CFolianCharPicker.h"
#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCommand.h"
#include "CLxDialogButtonLayout.h"
#include "CLxLabel.h"
#include "CLxPanel.h"
#include "CLxRichText.h"
#include "FolianDialogSupport.h"
#include "LxLayoutConstraints.h"
#include "LxStringIds.h"

namespace {

// Number of wrapped lines the note label is given, both for the extended note and the "not
// recommended" warning.
constexpr uint32_t kNoteLines = 3;

}  // namespace

// The text width is derived from the picker grid at seven pixels a character: a grid 280 pixels
// wide gives 40 columns. The description always has one line. The extended dialog gets a fixed
// note; the normal dialog's note starts empty and is filled by SelectionChanged.
CFolianCharDialog::CFolianCharDialog(bool extended, CLxRichText& view, CLxWindow* ownerWindow,
                                     ILxMessageTarget* resultTarget)
    : CFolianDialog(DialogDesc({200, 100}), kFolianMsgCharDialogDismissed, ownerWindow,
                    resultTarget),
      m_extended(extended),
      m_view(view) {
    SetTitle(FolianText(extended ? kStrCharDialogExtendedTitle : kStrCharDialogTitle));
    const LxInsets insets{4, 4, 4, 4};
    SetLayout(std::make_unique<CLxBorderLayout>(nullptr, nullptr, &insets));

    m_picker =
        new CFolianCharPicker(extended ? FolianExtendedCharTable() : FolianNormalCharTable(), this);
    AddChild(m_picker, LxSlotConstraint(kLxBorderNorth));
    // Text as wide as the grid, at seven pixels a character.
    const auto columns = static_cast<uint32_t>(m_picker->PreferredSize().width / 7);

    auto* texts = new CLxPanel(0, this);
    texts->SetLayout(std::make_unique<CLxBorderLayout>());
    AddChild(texts, LxSlotConstraint(kLxBorderCentre));
    m_description = new CLxLabel(kIdDescription, texts);
    FolianSetWrappedLabel(*m_description, CLxString(), columns, 1);
    texts->AddChild(m_description, LxSlotConstraint(kLxBorderNorth));
    m_note = new CLxLabel(kIdNote, texts);
    FolianSetWrappedLabel(*m_note, extended ? FolianText(kStrCharExtendedNote) : CLxString(),
                          columns, kNoteLines);
    texts->AddChild(m_note, LxSlotConstraint(kLxBorderCentre));

    auto* buttons = new CLxPanel(0, this);
    buttons->SetLayout(std::make_unique<CLxDialogButtonLayout>());
    AddChild(buttons, LxSlotConstraint(kLxBorderSouth));
    m_close = new CLxButton(kLxDialogCancel, buttons, FolianText(kStrClose));
    buttons->AddChild(m_close, LxSlotConstraint(1));
    m_insert = new CLxButton(kFolianCmdCharInsert, buttons, FolianText(kStrInsert));
    m_insert->SetDefault(true);
    buttons->AddChild(m_insert, LxSlotConstraint(2));

    FolianFitWindow(*this);
    SetInitialFocus(m_picker);
    UpdateStatus();
}

// Insert is enabled only while the picker has a selection, meaning an index of 0 or more; -1 and
// below mean none.
bool CFolianCharDialog::UpdateCommand(CLxCommand& command) {
    switch (command.id) {
        case kFolianCmdCharInsert:
            command.enabled = m_picker->Selection() >= 0;
            return true;
        case kFolianCmdCharSelected:
        case kLxDialogCancel:
            command.enabled = true;
            return true;
        default:
            return CFolianDialog::UpdateCommand(command);
    }
}

// Close dismisses the dialog without inserting. Insert types the character and leaves the dialog
// open.
bool CFolianCharDialog::DoCommand(CLxCommand& command) {
    switch (command.id) {
        case kFolianCmdCharInsert:
            InsertSelected();
            return true;
        case kFolianCmdCharSelected:
            SelectionChanged();
            return true;
        case kLxDialogCancel:
            Dismiss(kLxDialogCancel);
            return true;
        default:
            return CFolianDialog::DoCommand(command);
    }
}

bool CFolianCharDialog::DialogKey(int32_t key, uint8_t modifiers) {
    if (key == kLxKeyReturn) {
        // Return ends the choice: the selected character goes in and the dialog closes. (A
        // Return key may arrive twice, as the key and as its character; the dismissed dialog
        // takes no second one.)
        if (m_picker->Selection() < 0) return true;
        InsertSelected();
        Dismiss(kLxDialogOk);
        return true;
    }
    return CFolianDialog::DialogKey(key, modifiers);
}

// The columns are worked out exactly as in the constructor, so the labels wrap the same way. With
// no selection the description empties and `recommended` stays true, which clears the normal
// dialog's warning. The extended dialog's note never changes here.
void CFolianCharDialog::SelectionChanged() {
    const int32_t index = m_picker->Selection();
    const uint32_t columns = static_cast<uint32_t>(m_picker->PreferredSize().width / 7);
    CLxString description;
    bool recommended = true;
    if (index >= 0) {
        const FolianCharRecord& record = m_picker->Table().records[static_cast<size_t>(index)];
        description = CLxString::FromNarrow(record.description);
        recommended = record.recommended != 0;
    }
    FolianSetWrappedLabel(*m_description, description, columns, 1);
    if (!m_extended) {
        FolianSetWrappedLabel(*m_note,
                              recommended ? CLxString() : FolianText(kStrCharNotRecommended),
                              columns, kNoteLines);
    }
    UpdateStatus();
}

// Sends the selected record's character to the view as if it had been typed; does nothing when
// nothing is selected.
void CFolianCharDialog::InsertSelected() {
    const int32_t index = m_picker->Selection();
    if (index < 0) return;
    m_view.TypeCharacter(m_picker->Table().records[static_cast<size_t>(index)].character);
}
