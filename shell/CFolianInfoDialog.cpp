/** @file CFolianInfoDialog.cpp
 ** The book-information dialog. **/
#include "CFolianInfoDialog.h"

#include <memory>

#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCommand.h"
#include "CLxDialogButtonLayout.h"
#include "CLxGridLayout.h"
#include "CLxLabel.h"
#include "CLxPanel.h"
#include "CLxTextField.h"
#include "FolianDialogSupport.h"
#include "LxLayoutConstraints.h"
#include "LxStringIds.h"

namespace {

// The width, in columns, at which the explanation and the warning wrap.
constexpr uint32_t kTextColumns = 64;

// One text row: its control id, the string id of its label, and the book-info field it edits.
struct FieldRow {
    int32_t id;
    uint32_t label;
    FolianBookInfoField field;
};

// In the order the dialog shows them.
constexpr FieldRow kRows[] = {
    {CFolianInfoDialog::kIdTitle, kStrBookInfoTitleLabel, FolianBookInfoField::Title},
    {CFolianInfoDialog::kIdAuthor, kStrBookInfoAuthor, FolianBookInfoField::Author},
    {CFolianInfoDialog::kIdPublisher, kStrBookInfoPublisher, FolianBookInfoField::Publisher},
    {CFolianInfoDialog::kIdCopyright, kStrBookInfoCopyright, FolianBookInfoField::Rights},
    {CFolianInfoDialog::kIdIsbn, kStrBookInfoIsbn, FolianBookInfoField::Eisbn},
};

// A linear search of kRows. It identifies the five text fields, whose commands are always enabled
// and re-run the character check.
bool IsFieldId(int32_t id) {
    for (const FieldRow& row : kRows) {
        if (row.id == id) return true;
    }
    return false;
}

}  // namespace

CFolianInfoDialog::CFolianInfoDialog(const FolianBookInfo& info, CLxWindow* ownerWindow,
                                     ILxMessageTarget* resultTarget)
    : CFolianDialog(DialogDesc({200, 100}), kFolianMsgInfoDialogDismissed, ownerWindow,
                    resultTarget),
      m_result(info) {
    SetTitle(FolianText(kStrBookInfoTitle));
    const LxInsets insets{4, 4, 4, 4};
    SetLayout(std::make_unique<CLxBorderLayout>(nullptr, nullptr, &insets));

    // The explanation goes north, the field grid in the centre, and the warning and buttons south.
    auto* explanation = new CLxLabel(0, this);
    FolianSetWrappedLabel(*explanation, FolianText(kStrBookInfoExplanation), kTextColumns);
    AddChild(explanation, LxSlotConstraint(kLxBorderNorth));

    auto* grid = new CLxPanel(0, this);
    // The grid has three columns per row: label, text field, note.
    auto gridLayout = std::make_unique<CLxGridLayout>(3);
    gridLayout->SetStretch(-1, 1);
    grid->SetLayout(std::move(gridLayout));
    AddChild(grid, LxSlotConstraint(kLxBorderCentre));
    for (const FieldRow& row : kRows) {
        auto* label = new CLxLabel(0, grid, FolianText(row.label));
        grid->AddChild(label, LxCellConstraint(kLxCellEnd, kLxCellCentre));
        auto* field = new CLxTextField(row.id, grid, FolianBookInfoFieldText(info, row.field));
        // Each field gets a fixed width of 320 and keeps its own preferred height.
        field->SetPreferredSize({320, field->PreferredSize().height});
        grid->AddChild(field, LxCellConstraint(kLxCellFill, kLxCellCentre));
        // Indexed by the field's enum value rather than row order, so Field() and CurrentInfo find
        // each field by FolianBookInfoField.
        m_fields[static_cast<int>(row.field)] = field;
        // Only the title is marked; the other rows keep the third column empty.
        auto* note =
            new CLxLabel(0, grid,
                         row.field == FolianBookInfoField::Title ? FolianText(kStrBookInfoRequired)
                                                                 : CLxString());
        grid->AddChild(note, LxCellConstraint(kLxCellStart, kLxCellCentre));
    }

    auto* south = new CLxPanel(0, this);
    south->SetLayout(std::make_unique<CLxBorderLayout>());
    AddChild(south, LxSlotConstraint(kLxBorderSouth));
    m_warning = new CLxLabel(kIdWarning, south);
    // Wraps over at most 3 lines. It starts empty and is filled by FieldsChanged.
    FolianSetWrappedLabel(*m_warning, CLxString(), kTextColumns, 3);
    south->AddChild(m_warning, LxSlotConstraint(kLxBorderNorth));
    auto* buttons = new CLxPanel(0, south);
    buttons->SetLayout(std::make_unique<CLxDialogButtonLayout>());
    south->AddChild(buttons, LxSlotConstraint(kLxBorderSouth));
    // Cancel goes in slot 1 and OK in slot 2; OK is the default button.
    m_cancel = new CLxButton(kLxDialogCancel, buttons, FolianText(kStrCancel));
    buttons->AddChild(m_cancel, LxSlotConstraint(1));
    m_ok = new CLxButton(kLxDialogOk, buttons, FolianText(kStrOK));
    m_ok->SetDefault(true);
    buttons->AddChild(m_ok, LxSlotConstraint(2));

    FolianFitWindow(*this);
    // Checked once at construction, so a character missing from the device set in the initial info
    // is warned about before any edit.
    FieldsChanged();
    SetInitialFocus(m_fields[0]);
}

FolianBookInfo CFolianInfoDialog::CurrentInfo() const {
    // Built from the text fields alone, starting from a default FolianBookInfo.
    FolianBookInfo info;
    for (const FieldRow& row : kRows) {
        FolianBookInfoFieldText(info, row.field) = m_fields[static_cast<int>(row.field)]->Text();
    }
    return info;
}

void CFolianInfoDialog::Dismiss(int32_t resultCode, CLxType* result, bool ownsResult) {
    // Only the first dismissal captures the fields. A later Dismiss keeps that result.
    if (!IsDismissed()) m_result = CurrentInfo();
    CFolianDialog::Dismiss(resultCode, result, ownsResult);
}

bool CFolianInfoDialog::UpdateCommand(CLxCommand& command) {
    if (command.id == kLxDialogOk) {
        // OK follows m_fields[0]; Return is held back by the same test in DialogKey.
        command.enabled = !m_fields[0]->Text().IsEmpty();
        return true;
    }
    if (command.id == kLxDialogCancel || IsFieldId(command.id)) {
        command.enabled = true;
        return true;
    }
    return CFolianDialog::UpdateCommand(command);
}

bool CFolianInfoDialog::DoCommand(CLxCommand& command) {
    if (command.id == kLxDialogOk || command.id == kLxDialogCancel) {
        // The command id itself is passed on as the result code.
        Dismiss(command.id);
        return true;
    }
    if (IsFieldId(command.id)) {
        FieldsChanged();
        return true;
    }
    return CFolianDialog::DoCommand(command);
}

bool CFolianInfoDialog::DialogKey(int32_t key, uint8_t modifiers) {
    // Returning true swallows Return while m_fields[0] is empty, so the base class never acts on
    // it.
    if (key == kLxKeyReturn && m_fields[0]->Text().IsEmpty()) return true;
    return CFolianDialog::DialogKey(key, modifiers);
}

// Scans the fields in dialog order. The first field holding a character the device set lacks gives
// the warning, naming that one character, and later fields are not checked. An index below 0 means
// every character of the field is in the device set.
void CFolianInfoDialog::FieldsChanged() {
    CLxString warning;
    for (const FieldRow& row : kRows) {
        const CLxString text = m_fields[static_cast<int>(row.field)]->Text();
        const int32_t index = FolianFirstNonDeviceCharacter(text);
        if (index < 0) continue;
        uint32_t length = 1;
        // A surrogate pair is one character.
        const char16_t unit = text.At(static_cast<uint32_t>(index));
        // A high surrogate (0xD800–0xDBFF) followed by another unit is shown as two units. For
        // example, U+1F600 is D83D DE00, giving length 2. A lone high surrogate at the end of the
        // text stays one unit.
        if (unit >= 0xD800 && unit < 0xDC00 && static_cast<uint32_t>(index) + 1 < text.Length()) {
            length = 2;
        }
        warning = FolianFormat(kStrBookInfoCharWarning, CLxString(text.Text() + index, length));
        break;
    }
    // An empty warning clears the label once every field is representable.
    FolianSetWrappedLabel(*m_warning, warning, kTextColumns, 3);
    UpdateStatus();
}
