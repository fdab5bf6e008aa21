/** @file CSaver.cpp
 ** Saving a document: its file, or one chosen in the save dialog. **/
#include "CSaver.h"

#include <string>

#include "CFolianRichText.h"
#include "CLxFile.h"
#include "CLxWindow.h"
#include "FolianDocumentTexts.h"
#include "ILxFileDialogImp.h"
#include "LxImporterRegistry.h"

namespace {

// The name proposed for a document saved to a new file: its name with ".oml" in place of its
// ending ("story.rtf" becomes "story.oml").
std::string ProposedName(const CFolianRichText& document) {
    const CLxString name = document.Name();
    std::string utf8(name.Narrow());
    if (document.HasFile()) {
        utf8 = document.File()->Name();
        const size_t dot = utf8.rfind('.');
        if (dot != std::string::npos && dot > 0) utf8.resize(dot);
    }
    return utf8 + ".oml";
}

}  // namespace

CSaver::CSaver(CFolianRichText& document, ILxMessageTarget& owner, bool saveAs)
    : CFolianState(owner), m_document(document), m_saveAs(saveAs) {}

void CSaver::Start() {
    std::string path;
    // An imported file (RTF, HTML, ...) is never overwritten with OML: its document is saved
    // to a file the user names, as an untitled one is.
    const bool ask = m_saveAs || !m_document.HasFile() ||
                     LxInputTypeOf(m_document.File()->Path()) != LxInputType::Oml;
    if (!ask) {
        path = m_document.File()->Path();
    } else {
        LxFileDialogRequest request;
        request.save = true;
        request.title = FolianDocumentText(kStrSaveAsTitle);
        request.defaultName = ProposedName(m_document);
        if (m_document.HasFile()) request.folder = m_document.File()->Parent();
        request.types.push_back({FolianDocumentText(kStrFilterOml), ".oml"});
        if (CLxWindow* window = m_document.Window()) request.owner = window->WindowImp();
        std::unique_ptr<ILxFileDialogImp> dialog = ILxFileDialogImp::Create();
        if (!dialog || !dialog->Run(request, &path) || path.empty()) {
            Finish(false);
            return;
        }
    }
    Finish(m_document.Save(path) == 0);
}

bool CSaver::HandleMessage(int16_t, CLxMessage*, CLxMessageHandlerChain&) { return false; }
