/** @file CBookInfoEditor.cpp
 ** The book-information command of a document view. **/
#include "CBookInfoEditor.h"

#include "CFolianInfoDialog.h"
#include "CFolianRichText.h"
#include "CLxCommand.h"
#include "CLxComponent.h"
#include "FolianCommands.h"

// The document view as the editor sees it.
class CBookInfoEditor::ViewDocument : public IFolianBookInfoDocument {
public:
    // Only a reference is held, so the view must outlive this adapter.
    explicit ViewDocument(CFolianRichText& view) : m_view(view) {}
    FolianBookInfo BookInfo() const override { return m_view.BookInfo(); }
    void ChangeBookInfo(const FolianBookInfo& info) override { m_view.SetBookInfo(info); }

private:
    CFolianRichText& m_view;
};

CBookInfoEditor::CBookInfoEditor(CLxComponent& view, IFolianBookInfoDocument& document)
    : m_view(view), m_document(document) {}

// m_ownDocument is declared before m_document, so it is built first and m_document binds to a live
// object.
CBookInfoEditor::CBookInfoEditor(CFolianRichText& view)
    : m_ownDocument(std::make_unique<ViewDocument>(view)),
      m_view(view),
      m_document(*m_ownDocument) {}

CBookInfoEditor* CBookInfoEditor::Install(CFolianRichText& view) {
    auto* editor = new CBookInfoEditor(view);
    view.AddHandler(editor, true);
    return editor;
}

// Destroys a dialog that is still open when the editor goes.
CBookInfoEditor::~CBookInfoEditor() { delete m_dialog; }

bool CBookInfoEditor::HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) {
    if (type == kLxMsgCommandStatus || type == kLxMsgCommand) {
        auto* command = dynamic_cast<CLxCommand*>(message);
        // Commands other than kCmdEditBookInfo return false so the rest of the chain can handle
        // them.
        if (!command || command->id != kCmdEditBookInfo) return false;
        if (type == kLxMsgCommandStatus) {
            command->enabled = m_dialog == nullptr;
            return true;
        }
        // Running the command again while a dialog is open is swallowed rather than opening a
        // second dialog.
        if (m_dialog) return true;
        m_dialog = new CFolianInfoDialog(m_document.BookInfo(), m_view.Window(), &m_view);
        m_dialog->Open();
        return true;
    }
    if (type == kFolianMsgInfoDialogDismissed) {
        auto* dismissed = dynamic_cast<CLxDialogDismissedMessage*>(message);
        if (!dismissed || !m_dialog) return false;
        CFolianInfoDialog* dialog = m_dialog;
        // m_dialog is cleared first, so OpenDialog reports null and the command is enabled again.
        // The result is copied before the dialog is deleted.
        m_dialog = nullptr;
        const FolianBookInfo edited = dialog->Result();
        delete dialog;
        // Only OK writes the edited copy back; any other dismissal drops it.
        if (dismissed->id == kLxDialogOk) m_document.ChangeBookInfo(edited);
        return true;
    }
    return false;
}
