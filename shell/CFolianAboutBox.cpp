/** @file CFolianAboutBox.cpp
 ** The about box and the program's version. **/
#include "CFolianAboutBox.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "CLxApplication.h"
#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCommand.h"
#include "CLxDialogButtonLayout.h"
#include "CLxGlobalVars.h"
#include "CLxGridLayout.h"
#include "CLxLabel.h"
#include "CLxPanel.h"
#include "FolianDialogSupport.h"
#include "LxCalendar.h"
#include "LxLayoutConstraints.h"
#include "LxStringIds.h"

#ifndef FOLIAN_VERSION
#error "the build defines FOLIAN_VERSION"
#endif

// Returns the FOLIAN_VERSION text the build must define; without it the file fails to compile.
const char* FolianVersionString() { return FOLIAN_VERSION; }

// The compiler's build date of this file, in the "Mmm dd yyyy" form the parser below expects.
const char* FolianBuildDate() { return __DATE__; }

// The compiler's "Mmm dd yyyy" as a date, so that it is written like the program's other dates.
bool FolianParseBuildDate(const char* text, LxDate* date) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The form is fixed at 11 characters: the month at 0 to 2, the day at 4 (space-padded below
    // ten, which atoi skips) and the year at 7. Any other length gives false, and the caller then
    // shows the raw text.
    if (std::strlen(text) != 11) return false;
    for (int month = 0; month < 12; ++month) {
        if (std::strncmp(text, kMonths[month], 3) != 0) continue;
        const int day = std::atoi(text + 4);
        const int year = std::atoi(text + 7);
        // Only the day's range and a positive year are checked. The month is the matched table
        // index plus one, so "Jan" gives 1 and "Dec" gives 12. A text whose first three letters
        // match no month falls through to the false below.
        if (day < 1 || day > 31 || year < 1) return false;
        *date = LxDate{static_cast<uint16_t>(year), static_cast<uint8_t>(month + 1),
                       static_cast<uint8_t>(day)};
        return true;
    }
    return false;
}

CFolianAboutBox::CFolianAboutBox(CLxWindow* ownerWindow)
    : CFolianDialog(DialogDesc({200, 100}), kFolianMsgAboutDismissed, ownerWindow) {
    SetTitle(FolianText(kStrAboutBoxTitle));
    const LxInsets insets{6, 6, 4, 6};
    SetLayout(std::make_unique<CLxBorderLayout>(nullptr, nullptr, &insets));

    auto* texts = new CLxPanel(0, this);
    auto grid = std::make_unique<CLxGridLayout>(1);
    grid->SetGridAlignment(2, 2);
    texts->SetLayout(std::move(grid));
    AddChild(texts, LxSlotConstraint(kLxBorderCentre));
    CLxApplication* application = CLxGlobalVars::Get().Application();
    // Falls back to the plain name "Folian" when no application is registered.
    m_name = new CLxLabel(kIdName, texts,
                          application ? application->Name() : CLxString::FromNarrow("Folian"));
    texts->AddChild(m_name, LxCellConstraint(kLxCellCentre, kLxCellCentre));
    m_version =
        new CLxLabel(kIdVersion, texts,
                     FolianFormat(kStrAboutVersion, CLxString::FromNarrow(FolianVersionString())));
    texts->AddChild(m_version, LxCellConstraint(kLxCellCentre, kLxCellCentre));
    LxDate built;
    // A parsed date is written in the program's own date format; otherwise the compiler's text is
    // shown as it is.
    const CLxString date = FolianParseBuildDate(FolianBuildDate(), &built)
                               ? LxFormatDate(built)
                               : CLxString::FromNarrow(FolianBuildDate());
    m_date = new CLxLabel(kIdBuildDate, texts, FolianFormat(kStrAboutBuildDate, date));
    texts->AddChild(m_date, LxCellConstraint(kLxCellCentre, kLxCellCentre));

    auto* buttons = new CLxPanel(0, this);
    buttons->SetLayout(std::make_unique<CLxDialogButtonLayout>());
    AddChild(buttons, LxSlotConstraint(kLxBorderSouth));
    m_ok = new CLxButton(kLxDialogOk, buttons, FolianText(kStrOK));
    m_ok->SetDefault(true);
    buttons->AddChild(m_ok, LxSlotConstraint(2));

    // When the whole box would be narrower than 280 pixels, the text panel is widened to 280 and
    // keeps its height. This must happen before FolianFitWindow, so that the window is fitted to
    // the widened panel.
    const LxSize wanted = PreferredSize();
    if (wanted.width < 280) texts->SetPreferredSize({280, texts->PreferredSize().height});
    FolianFitWindow(*this);
}

bool CFolianAboutBox::UpdateCommand(CLxCommand& command) {
    // OK is enabled at all times; every other command goes to the dialog base.
    if (command.id == kLxDialogOk) {
        command.enabled = true;
        return true;
    }
    return CFolianDialog::UpdateCommand(command);
}

bool CFolianAboutBox::DoCommand(CLxCommand& command) {
    if (command.id == kLxDialogOk) {
        Dismiss(kLxDialogOk);
        return true;
    }
    return CFolianDialog::DoCommand(command);
}

CFolianAboutBox* FolianShowAboutBox(CLxWindow* ownerWindow) {
    auto* box = new CFolianAboutBox(ownerWindow);
    // Deletion on dismissal is set before the box opens. The returned pointer is therefore invalid
    // once the box has been closed.
    box->DeleteOnDismissal();
    box->Open();
    return box;
}
