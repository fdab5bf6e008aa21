/** @file CCloser.cpp
 ** The close prompt of a modified document and what its answers do. **/
#include "CCloser.h"

#include "CFolianRichText.h"
#include "CLxAlert.h"
#include "CLxCommand.h"
#include "CLxWindow.h"
#include "CSaver.h"
#include "FolianDocumentTexts.h"
#include "LxMessageTypes.h"

CCloser::CCloser(CFolianRichText& document, CLxWindow* window)
    : CFolianState(document), m_document(document), m_window(window) {}

// Shows a Yes/No/Cancel warning naming the document; the answer comes back as a
// kFolianMsgCloseAlert message, handled in HandleMessage.
void CCloser::Start() {
    const CLxString name = m_document.Name();
    auto* alert = new CLxAlert(FolianDocumentText(kStrCloseAlertTitle), kFolianMsgCloseAlert,
                               FolianDocumentText(kStrSaveChangesQuestion, &name),
                               LxAlertIcon::Warning, LxAlertButtons::YesNoCancel, &m_document);
    // Without a window the alert is run without being attached to one.
    if (m_window) alert->SetWindow(m_window->WindowImp());
    alert->Run();
}

bool CCloser::HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) {
    switch (type) {
        case kFolianMsgCloseAlert: {
            const CLxCommand* answer = LxCommandOf(kLxMsgCommand, message);
            // A message carrying no command counts as Cancel.
            const int32_t code = answer ? answer->id : kLxAlertCancel;
            // Yes starts a save, and the close waits for its outcome.
            if (code == kLxAlertOk) {
                // The saver reports 75 or 76 to the document, which this handler hears.
                m_saving = true;
                (new CSaver(m_document, m_document))->Start();
            } else if (code == kLxAlertNo) {
                Close();
            } else {
                Cancel();
            }
            return true;
        }
        case kFolianMsgStateDone:
            // These outcomes are acted on only while a save this closer started is running;
            // otherwise false leaves the message to other handlers.
            if (!m_saving) return false;
            Close();
            return true;
        case kFolianMsgStateCancelled:
            if (!m_saving) return false;
            Cancel();
            return true;
        default:
            return false;
    }
}

// Approves the close on the document before the window is asked to close, then finishes the state
// as successful.
void CCloser::Close() {
    m_document.ApproveClose();
    if (m_window) m_window->PostMessage(kLxMsgCloseBox, nullptr);
    Finish(true);
}

void CCloser::Cancel() {
    // Tells the window that closing was called off, then finishes the state as failed.
    if (m_window) m_window->SendMessage(kLxMsgCloseCancelled, nullptr);
    Finish(false);
}
