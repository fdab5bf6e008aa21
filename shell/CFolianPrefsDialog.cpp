/** @file CFolianPrefsDialog.cpp
 ** The preferences dialog. **/
#include "CFolianPrefsDialog.h"

#include <memory>

#include "CFolianPrefsManager.h"
#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCommand.h"
#include "CLxDialogButtonLayout.h"
#include "CLxGridLayout.h"
#include "CLxLabel.h"
#include "CLxListbox.h"
#include "CLxPanel.h"
#include "FolianDialogSupport.h"
#include "LxLayoutConstraints.h"
#include "LxStringIds.h"

namespace {

// Entry i of this pop-up stands for zoom i + 1, so zoom 1 to 4 shows as items 0 to 3.
constexpr uint32_t kZoomItems[] = {kStrPrefsZoom1, kStrPrefsZoom2, kStrPrefsZoom3, kStrPrefsZoom4};
// Item 0 is the small size and item 1 the large one, matching the stored values 0 and 1 directly.
constexpr uint32_t kFontItems[] = {kStrPrefsSmall, kStrPrefsLarge};
// In the order of kFolianLanguageNames.
constexpr uint32_t kLanguageItems[] = {kStrPrefsLanguageSystem, kStrLanguageEnglish,
                                       kStrLanguageFrench,      kStrLanguageGerman,
                                       kStrLanguageItalian,     kStrLanguageSpanish};
// Dismiss uses the language pop-up's index straight into kFolianLanguageNames, so both arrays must
// stay the same length.
static_assert(sizeof(kLanguageItems) / sizeof(kLanguageItems[0]) == kFolianLanguageCount);
constexpr uint32_t kNoteColumns = 52;

// Adds one row to a two-column grid: a right-aligned label in the first cell and a pop-up of
// `items` in the second. It returns the pop-up, which has `selection` selected.
template <size_t N>
CLxPopup* AddRow(CLxContainer& grid, int32_t id, uint32_t label, const uint32_t (&items)[N],
                 int32_t selection) {
    grid.AddChild(new CLxLabel(0, &grid, FolianText(label)),
                  LxCellConstraint(kLxCellEnd, kLxCellCentre));
    auto* popup = new CLxPopup(id, &grid);
    for (uint32_t item : items) popup->AddItem(FolianText(item));
    popup->SetSelection(selection);
    // Widens the pop-up to 190 while keeping its own preferred height.
    popup->SetPreferredSize({190, popup->PreferredSize().height});
    grid.AddChild(popup, LxCellConstraint(kLxCellFill, kLxCellCentre));
    return popup;
}

}  // namespace

// The layout is the default-view group at the top, the language row and its note in the centre,
// and the buttons at the bottom.
CFolianPrefsDialog::CFolianPrefsDialog(CFolianPrefsManager& prefs, CLxWindow* ownerWindow,
                                       ILxMessageTarget* resultTarget)
    : CFolianDialog(DialogDesc({200, 100}), kFolianMsgPrefsDialogDismissed, ownerWindow,
                    resultTarget),
      m_prefs(prefs) {
    SetTitle(FolianText(kStrPrefsTitle));
    const LxInsets insets{4, 4, 4, 4};
    SetLayout(std::make_unique<CLxBorderLayout>(nullptr, nullptr, &insets));

    auto* group = new CLxGroupbox(0, this, FolianText(kStrPrefsDefaultView));
    group->SetLayout(std::make_unique<CLxGridLayout>(2));
    AddChild(group, LxSlotConstraint(kLxBorderNorth));
    // Zoom 2 selects item 1, because the pop-up is zero-based and zoom starts at 1.
    m_zoom = AddRow(*group, kIdZoom, kStrPrefsZoomLevel, kZoomItems, prefs.DefaultZoom() - 1);
    m_normalFont = AddRow(*group, kIdNormalFont, kStrPrefsNormalFontSize, kFontItems,
                          prefs.DefaultNormalFontSize());

    auto* language = new CLxPanel(0, this);
    language->SetLayout(std::make_unique<CLxBorderLayout>());
    AddChild(language, LxSlotConstraint(kLxBorderCentre));
    auto* languageRow = new CLxPanel(0, language);
    languageRow->SetLayout(std::make_unique<CLxGridLayout>(2));
    language->AddChild(languageRow, LxSlotConstraint(kLxBorderNorth));
    const int32_t languageIndex = FolianLanguageIndex(prefs.Language());
    // A stored language the dialog does not offer shows as following the system.
    m_shownLanguage = languageIndex < 0 ? 0 : languageIndex;
    // m_shownLanguage is kept so that Dismiss can tell whether the user changed the pop-up.
    m_language =
        AddRow(*languageRow, kIdLanguage, kStrPrefsLanguage, kLanguageItems, m_shownLanguage);
    m_note = new CLxLabel(kIdLanguageNote, language);
    // The note starts empty, wrapped at 52 columns over 2 lines. UpdateNote fills it before the
    // window is fitted.
    FolianSetWrappedLabel(*m_note, CLxString(), kNoteColumns, 2);
    language->AddChild(m_note, LxSlotConstraint(kLxBorderCentre));

    auto* buttons = new CLxPanel(0, this);
    buttons->SetLayout(std::make_unique<CLxDialogButtonLayout>());
    AddChild(buttons, LxSlotConstraint(kLxBorderSouth));
    m_cancel = new CLxButton(kLxDialogCancel, buttons, FolianText(kStrCancel));
    buttons->AddChild(m_cancel, LxSlotConstraint(1));
    m_ok = new CLxButton(kLxDialogOk, buttons, FolianText(kStrOK));
    m_ok->SetDefault(true);
    buttons->AddChild(m_ok, LxSlotConstraint(2));

    // Runs before FolianFitWindow, so the window is sized with any pending-language note already
    // showing.
    UpdateNote();
    FolianFitWindow(*this);
    SetInitialFocus(m_zoom);
}

void CFolianPrefsDialog::Dismiss(int32_t resultCode, CLxType* result, bool ownsResult) {
    // The IsDismissed guard keeps a repeated dismissal from storing the values a second time.
    // Cancel stores nothing.
    if (!IsDismissed() && resultCode == kLxDialogOk) {
        // Adds back the 1 taken off for the pop-up. A selection of -1 gives zoom 0, which
        // SetDefaultZoom refuses.
        m_prefs.SetDefaultZoom(m_zoom->Selection() + 1);
        m_prefs.SetDefaultNormalFontSize(m_normalFont->Selection());
        const int32_t language = m_language->Selection();
        // If the pop-up still shows what it opened with, the stored language is left alone. A
        // stored name the dialog does not list was shown as "**", and this keeps it from being
        // overwritten with "**".
        if (language >= 0 && language < kFolianLanguageCount && language != m_shownLanguage) {
            m_prefs.SetLanguage(CLxString::FromNarrow(kFolianLanguageNames[language]));
        }
        // SetLanguage has already written the language. Save writes the zoom and font size and
        // saves the store.
        m_prefs.Save();
    }
    CFolianDialog::Dismiss(resultCode, result, ownsResult);
}

bool CFolianPrefsDialog::UpdateCommand(CLxCommand& command) {
    // The dialog's own controls are always enabled. Every other command is left to the base
    // dialog.
    switch (command.id) {
        case kLxDialogOk:
        case kLxDialogCancel:
        case kIdZoom:
        case kIdNormalFont:
        case kIdLanguage:
            command.enabled = true;
            return true;
        default:
            return CFolianDialog::UpdateCommand(command);
    }
}

bool CFolianPrefsDialog::DoCommand(CLxCommand& command) {
    switch (command.id) {
        case kLxDialogOk:
        case kLxDialogCancel:
            // The command id doubles as the result code, so Dismiss sees kLxDialogOk or
            // kLxDialogCancel.
            Dismiss(command.id);
            return true;
        case kIdLanguage:
            UpdateNote();
            return true;
        case kIdZoom:
        // Nothing to do on change, because these pop-ups are only read when OK is pressed.
        case kIdNormalFont:
            return true;
        default:
            return CFolianDialog::DoCommand(command);
    }
}

void CFolianPrefsDialog::UpdateNote() {
    const int32_t chosen = m_language->Selection();
    // The comparison is against the start-up language, not the stored one. A name outside the
    // dialog's list counts as index 0, the "**" entry.
    int32_t inUse = FolianLanguageIndex(m_prefs.StartLanguage());
    if (inUse < 0) inUse = 0;
    // The note stays while the choice differs from the language the strings were loaded in,
    // including a change made in an earlier visit of the dialog during this run.
    const bool pending = chosen >= 0 && chosen != inUse;
    FolianSetWrappedLabel(*m_note, pending ? FolianText(kStrPrefsLanguageNextStart) : CLxString(),
                          kNoteColumns, 2);
}

// It needs the shared manager and returns null without one. DeleteOnDismissal is set before Open.
CFolianPrefsDialog* FolianOpenPrefsDialog(CLxWindow* ownerWindow) {
    CFolianPrefsManager* prefs = CFolianPrefsManager::Get();
    if (!prefs) return nullptr;
    auto* dialog = new CFolianPrefsDialog(*prefs, ownerWindow);
    dialog->DeleteOnDismissal();
    dialog->Open();
    return dialog;
}
