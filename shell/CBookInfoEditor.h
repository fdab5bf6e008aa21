/** @file CBookInfoEditor.h
 ** The book-information command (270) of a document view: edits a copy of the document's book
 ** information in the dialog and copies it back on OK. **/
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "FolianBookInfo.h"
#include "FolianDocumentMessages.h"
#include "ILxMessageHandler.h"

class CFolianInfoDialog;
class CFolianRichText;
class CLxComponent;
class CLxWindow;

// What the editor needs of the document it edits the information of.
class IFolianBookInfoDocument {
public:
    virtual ~IFolianBookInfoDocument() = default;
    virtual FolianBookInfo BookInfo() const = 0;
    // Stores the information, sets the modified state and notifies the view's listeners with
    // change code 9 (kFolianChangeBookInfoEdited).
    virtual void ChangeBookInfo(const FolianBookInfo& info) = 0;
};

// Installed on the document view (owned by its chain). Command 270 is enabled while no
// book-information dialog of this editor is open; running it opens one for a copy of the
// information, owned by `owner`'s window. The dismissal comes back to this handler: OK copies the
// information back (ChangeBookInfo); any other dismissal changes nothing.
class CBookInfoEditor : public ILxMessageHandler {
public:
    // `view` is where the handler is installed (the dismissal is sent to it); `document`
    // must outlive the handler.
    CBookInfoEditor(CLxComponent& view, IFolianBookInfoDocument& document);
    // The editor of a document view: its book information, SetBookInfo on OK.
    explicit CBookInfoEditor(CFolianRichText& view);
    ~CBookInfoEditor() override;

    // Makes the editor of `view` and puts it into the view's chain (owned by the chain).
    static CBookInfoEditor* Install(CFolianRichText& view);

    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

    // The dialog while it is open, null otherwise.
    CFolianInfoDialog* OpenDialog() const { return m_dialog; }

private:
    class ViewDocument;
    std::unique_ptr<IFolianBookInfoDocument> m_ownDocument;
    CLxComponent& m_view;
    IFolianBookInfoDocument& m_document;
    CFolianInfoDialog* m_dialog = nullptr;
};
