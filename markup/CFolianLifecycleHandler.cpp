/** @file CFolianLifecycleHandler.cpp
 ** The document's file commands, alert answers, close request and read steps. **/
#include "CFolianLifecycleHandler.h"

#include "CCloser.h"
#include "CFolianMarkupReader.h"
#include "CLxAlert.h"
#include "CLxCommand.h"
#include "CSaver.h"

namespace {

constexpr int32_t kCmdSave = 15;
constexpr int32_t kCmdSaveAs = 16;
constexpr int32_t kCmdRevert = 17;

}  // namespace

CFolianRichText::LifecycleHandler::LifecycleHandler(CFolianRichText& document)
    : m_document(document) {
    // The handlers keep a reference to the document, so every command acts on it.
    CFolianRichText& doc = m_document;
    // Nothing is saved or reverted while the file is still being read.
    Add(
        kCmdSave, [&doc](CLxCommand&) { (new CSaver(doc, doc))->Start(); },
        [&doc](CLxCommand& command) {
            // Saving is also enabled for a document without a file, so an untitled document can be
            // saved unchanged.
            command.enabled = !doc.IsLoading() && (doc.IsModified() || !doc.HasFile());
        });
    Add(
        kCmdSaveAs, [&doc](CLxCommand&) { (new CSaver(doc, doc, true))->Start(); },
        [&doc](CLxCommand& command) { command.enabled = !doc.IsLoading(); });
    // Revert asks even when nothing changed.
    Add(
        kCmdRevert, [&doc](CLxCommand&) { doc.AskRevert(); },
        [&doc](CLxCommand& command) { command.enabled = !doc.IsLoading() && doc.HasFile(); });
}

bool CFolianRichText::LifecycleHandler::HandleMessage(int16_t type, CLxMessage* message,
                                                      CLxMessageHandlerChain& rest) {
    switch (type) {
        case kFolianMsgReadStep:
            // Each read step reads for one idle slice more.
            m_document.ContinueReading(CFolianMarkupReader::kIdleSliceMs);
            return true;
        case kFolianMsgRevertAlert: {
            const CLxCommand* answer = LxCommandOf(kLxMsgCommand, message);
            // Only OK reverts; any other answer leaves the document as it is.
            if (answer && answer->id == kLxAlertOk) m_document.Open(true);
            return true;
        }
        case kFolianMsgSaveAlert:
            // The save alert is taken here and nothing more is done.
            return true;
        case kFolianMsgCloseRequest: {
            // Returning false passes the request on down the chain when nothing changed or closing
            // is already approved. Otherwise a CCloser asks first.
            if (!m_document.IsModified() || m_document.CloseApproved()) return false;
            (new CCloser(m_document, m_document.Window()))->Start();
            return true;
        }
        default:
            // Other messages go to the command handler, which runs the commands added above.
            return CLxCommandHandler::HandleMessage(type, message, rest);
    }
}
