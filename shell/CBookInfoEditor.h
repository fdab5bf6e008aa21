/** @file CBookInfoEditor.h
 ** The book-information command (270) of a document view: edits a copy of the document's book
 ** information in the dialog and copies it back on OK. **/
#pragma once

#include <cstdint>
#include <functional>

#include "FolianBookInfo.h"
#include "ILxMessageHandler.h"

class CFolianInfoDialog;
class CLxComponent;
class CLxWindow;

// What the editor needs of the document it edits the information of.
class IFolianBookInfoDocument {
public:
    virtual ~IFolianBookInfoDocument() = default;
    virtual FolianBookInfo BookInfo() const = 0;
    // Stores the information, sets the modified state and notifies the view's listeners with
    // change code 9.
    virtual void ChangeBookInfo(const FolianBookInfo& info) = 0;
};

// Change code of the listeners' notification after the book information changed.
inline constexpr int32_t kFolianChangeBookInfo = 9;

// Installed on the document view (owned by its chain). Command 270 is enabled while no
// book-information dialog of this editor is open; running it opens one for a copy of the
// information, owned by `owner`'s window. The dismissal comes back to this handler: OK with
// information that differs copies it back; Cancel, or OK with nothing changed, changes nothing.
class CBookInfoEditor : public ILxMessageHandler {
public:
    // `view` is where the handler is installed (the dismissal is sent to it); `document`
    // must outlive the handler.
    CBookInfoEditor(CLxComponent& view, IFolianBookInfoDocument& document);
    ~CBookInfoEditor() override;

    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

    // The dialog while it is open, null otherwise.
    CFolianInfoDialog* OpenDialog() const { return m_dialog; }

private:
    CLxComponent& m_view;
    IFolianBookInfoDocument& m_document;
    CFolianInfoDialog* m_dialog = nullptr;
};
