/** @file CFolianInsertObjectDialog.cpp
 ** The insert dialog: one object panel, OK and Cancel, and the insertion of the object. **/
#include "CFolianInsertObjectDialog.h"

#include <algorithm>
#include <vector>

#include "CFolianObjectPanel.h"
#include "CFolianRichText.h"
#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCommand.h"
#include "CLxCommandHandler.h"
#include "CLxFlowLayout.h"
#include "CLxGridLayout.h"
#include "CLxLabel.h"
#include "CLxPanel.h"
#include "FolianObjectKinds.h"
#include "FolianPanelLayout.h"
#include "FolianTextMarks.h"
#include "LxLayoutConstraints.h"
#include "LxLayoutGeometry.h"

namespace {
CLxString Narrow(const char* text) { return CLxString::FromNarrow(text); }
}  // namespace

// Sits in the dialog's own chain and answers the two button commands.
class CFolianInsertObjectDialog::Handler : public CLxCommandHandler {
public:
    // The panel sees every message first, so its own controls can claim it; only messages it
    // leaves go on to the OK and Cancel commands and the rest of the chain.
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override {
        if (m_dialog.m_panel->PanelMessage(type, message)) return true;
        return CLxCommandHandler::HandleMessage(type, message, rest);
    }

    explicit Handler(CFolianInsertObjectDialog& dialog) : m_dialog(dialog) {
        // OK dismisses only after a successful Confirm; on failure the dialog stays open with its
        // message line set.
        Add(kOkId, [&dialog](CLxCommand&) {
            if (dialog.Confirm()) dialog.Dismiss(kLxDialogOk);
        });
        Add(kCancelId, [&dialog](CLxCommand&) { dialog.Dismiss(kLxDialogCancel); });
    }

private:
    CFolianInsertObjectDialog& m_dialog;
};

// Builds a border layout with the kind's panel in the centre and, in the south, a column holding
// the message line above a right-flowing row of Cancel then OK, with OK as the default button. The
// handler is added only after the panel exists, because every message it sees goes to the panel
// first. The defaults are loaded before the final layout, so the tree is sized with the panel's
// starting values.
CFolianInsertObjectDialog::CFolianInsertObjectDialog(uint32_t kind, CFolianRichText& document,
                                                     int16_t dismissalType, CLxWindow* ownerWindow,
                                                     ILxMessageTarget* resultTarget)
    : CLxModalDialog(DialogDesc({360, 320}), dismissalType, ownerWindow, resultTarget),
      m_kind(kind),
      m_document(document) {
    SetLayout(std::make_unique<CLxBorderLayout>());
    m_panel = CFolianObjectPanel::Create(kind, this);
    AddChild(m_panel, LxSlotConstraint(kLxBorderCentre));
    auto* bottom = new CLxPanel(0, this);
    FolianColumnLayout(*bottom);
    m_problem = new CLxLabel(0, bottom);
    FolianAddToColumn(*bottom, m_problem);
    auto* buttons = new CLxPanel(0, bottom);
    buttons->SetLayout(std::make_unique<CLxFlowLayout>(kLxFlowRight));
    m_cancel = new CLxButton(kCancelId, buttons, Narrow("Cancel"));
    buttons->AddChild(m_cancel);
    m_ok = new CLxButton(kOkId, buttons, Narrow("OK"));
    m_ok->SetDefault(true);
    buttons->AddChild(m_ok);
    FolianAddToColumn(*bottom, buttons);
    AddChild(bottom, LxSlotConstraint(kLxBorderSouth));
    m_handler = new Handler(*this);
    AddHandler(m_handler, true);
    SetTitle(m_panel->InsertTitle());
    m_panel->LoadDefaults(document);
    FolianLayoutTree(*this);
}

CFolianInsertObjectDialog::~CFolianInsertObjectDialog() {
    // The base window's destructor still delivers messages; the handler uses this dialog's
    // panel, which goes with it.
    RemoveHandler(m_handler);
}

CLxString CFolianInsertObjectDialog::Problem() const { return m_problem->Text(); }

// The selection is collapsed to its start before inserting, so the object goes in ahead of the
// selected text instead of replacing it; on failure the original selection is put back. Example:
// with 10..15 selected, the object lands at 10 and the old text moves to 11..16, which is why a
// link marks start + 1 to end + 1.
LxStatus CFolianInsertObjectDialog::InsertFromPanel(CFolianRichText& document,
                                                    CFolianObjectPanel& panel) {
    CLxString problem;
    // Callable without Confirm, so the fields are checked here too; a refusal returns
    // kFieldsRefused with nothing changed.
    if (!panel.CheckFields(problem)) return CFolianObjectPanel::kFieldsRefused;
    int32_t start = 0, end = 0;
    document.GetSelection(&start, &end);
    document.SetSelection(start, start);
    const LxStatus status = panel.InsertNewObject(document);
    if (status != kLxOk) {
        document.SetSelection(start, end);
        return status;
    }
    if (panel.Kind() != kFolianLink) return kLxOk;
    // The link's text follows its object: the selected text, or the anchor's name.
    if (end > start) return FolianMarkRun(document, start + 1, end + 1, FolianRunMark::Link);
    // With nothing selected, the link's target supplies the text: "#intro" gives "intro", inserted
    // just after the link object. If the data cannot be read, the link still counts as inserted,
    // with no text.
    CMemBuffer data;
    CLxString target;
    if (panel.MakeData(data) != kLxOk || FolianReadStringData(data, target) != kLxOk) return kLxOk;
    const CLxString name =
        target.At(0) == u'#' ? CLxString(target.Text() + 1, target.Length() - 1) : target;
    return FolianInsertMarkedText(document, start + 1, name, FolianRunMark::Link);
}

// Two failures are reported differently: the panel's own reason when the check fails, or a general
// message when the insertion fails. Layout is redone because the message line changes height;
// success clears the line.
bool CFolianInsertObjectDialog::Confirm() {
    CLxString problem;
    if (!m_panel->CheckFields(problem)) {
        m_problem->SetText(problem);
        FolianLayoutTree(*this);
        return false;
    }
    if (InsertFromPanel(m_document, *m_panel) != kLxOk) {
        m_problem->SetText(Narrow("The object could not be inserted."));
        FolianLayoutTree(*this);
        return false;
    }
    m_problem->SetText(CLxString());
    return true;
}

// Return behaves like OK and is always consumed, even when Confirm fails, so it never reaches the
// base dialog; other keys go to the base.
bool CFolianInsertObjectDialog::DialogKey(int32_t key, uint8_t modifiers) {
    if (key == kLxKeyReturn) {
        if (Confirm()) Dismiss(kLxDialogOk);
        return true;
    }
    return CLxModalDialog::DialogKey(key, modifiers);
}
