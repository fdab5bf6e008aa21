/** @file CFolianInsertCommands.cpp
 ** The Book menu's insert and create commands of one document. **/
#include "CFolianInsertCommands.h"

#include "CFolianInsertObjectDialog.h"
#include "CFolianObjectPanel.h"
#include "CFolianRichText.h"
#include "CLxCommand.h"
#include "CLxWindow.h"
#include "FolianCommands.h"
#include "FolianObjectKinds.h"
#include "FolianObjects.h"
#include "FolianTextMarks.h"
#include "LxRichTextTypes.h"

namespace {

// The commands that ask for values, and the kind of object each makes.
struct DialogCommand {
    int32_t id;
    uint32_t kind;
};
constexpr DialogCommand kDialogCommands[] = {
    {kCmdInsertTabStop, kFolianTab},   {kCmdInsertComment, kFolianComment},
    {kCmdInsertRule, kFolianRule},     {kCmdInsertImage, kFolianImage},
    {kCmdCreateAnchor, kFolianAnchor}, {kCmdCreateLink, kFolianLink},
};

bool IsParagraphEnd(char16_t unit) { return unit == 13 || unit == 10 || unit == 12; }

// A chapter or heading at the selection: the heading object goes before the selected text,
// which becomes its title; with no selection, the paragraph around the caret does.
LxStatus CreateHeading(CFolianRichText& document, int32_t level) {
    int32_t start = 0, end = 0;
    document.GetSelection(&start, &end);
    if (start == end) {
        const char16_t* text = document.Text();
        while (start > 0 && !IsParagraphEnd(text[start - 1])) --start;
        while (end < document.TextLength() && !IsParagraphEnd(text[end])) ++end;
    }
    document.SetSelection(start, start);
    LxStatus status = FolianInsertHeading(document, level, nullptr);
    if (status != kLxOk) return status;
    status = FolianMarkRun(document, start + 1, end + 1, FolianRunMark::ChapterTitle);
    document.SetSelection(end + 1, end + 1);
    return status;
}

}  // namespace

CFolianInsertCommands::CFolianInsertCommands(CFolianRichText& document, CLxWindow* owner)
    : m_document(document), m_owner(owner) {
    auto editable = [this](CLxCommand& command) {
        command.enabled = !m_dialog && !(m_document.Options() & kLxRtOptReadOnly);
    };
    for (const DialogCommand& entry : kDialogCommands) {
        const uint32_t kind = entry.kind;
        Add(
            entry.id, [this, kind](CLxCommand&) { OpenInsertDialog(kind); }, editable);
    }
    // A link needs an anchor to point to.
    Add(
        kCmdCreateLink, [this](CLxCommand&) { OpenInsertDialog(kFolianLink); },
        [this, editable](CLxCommand& command) {
            editable(command);
            command.enabled = command.enabled && m_document.Anchors().Size() > 0;
        });
    Add(
        kCmdInsertPageBreak,
        [this](CLxCommand&) {
            const char16_t pageBreak = 12;
            m_document.Insert(-1, -1, &pageBreak, 1);
        },
        editable);
    Add(
        kCmdInsertBookPlate, [this](CLxCommand&) { FolianInsertBookPlate(m_document); }, editable);
    Add(
        kCmdInsertSoftHyphen, [this](CLxCommand&) { FolianInsertSoftHyphen(m_document); },
        editable);
    Add(
        kCmdCreateHeadingMenu, [](CLxCommand&) {}, editable);
    AddRange(
        kCmdCreateChapter, kCmdCreateHeading4,
        [this](CLxCommand& command) { CreateHeading(m_document, command.id - kCmdCreateChapter); },
        editable);
}

CFolianInsertCommands::~CFolianInsertCommands() { CloseDialog(); }

void CFolianInsertCommands::OpenInsertDialog(uint32_t kind) {
    if (m_dialog) return;
    m_dialog =
        new CFolianInsertObjectDialog(kind, m_document, kDialogDismissedType, m_owner, nullptr);
    m_dialog->Show(true);
}

void CFolianInsertCommands::CloseDialog() {
    delete m_dialog;
    m_dialog = nullptr;
}

bool CFolianInsertCommands::ConfirmDialog() {
    if (!m_dialog || !m_dialog->Confirm()) return false;
    m_dialog->Dismiss(kLxDialogOk);
    CloseDialog();
    return true;
}

void CFolianInsertCommands::CancelDialog() {
    if (!m_dialog) return;
    m_dialog->Dismiss(kLxDialogCancel);
    CloseDialog();
}

bool CFolianInsertCommands::HandleMessage(int16_t type, CLxMessage* message,
                                          CLxMessageHandlerChain& rest) {
    if (type == kDialogDismissedType) {
        // The dialog inserted its object before it was dismissed; what is left is to delete it.
        if (m_dialog && m_dialog->IsDismissed()) CloseDialog();
        return true;
    }
    return CLxCommandHandler::HandleMessage(type, message, rest);
}
