/** @file CFolianInsertCommands.h
 ** The Book menu's insert and create commands (273 to 287) of one document, each handled by
 ** inserting an object at the selection, directly or through the insert dialog. **/
#pragma once

#include <cstdint>

#include "CLxCommandHandler.h"

class CFolianInsertObjectDialog;
class CFolianRichText;
class CLxWindow;

// A document window adds one to its chain (owned). Commands that need values open
// CFolianInsertObjectDialog with the kind's panel (Tab Stop, Comment, Horizontal Rule, Image,
// Anchor, Link); the others insert at once (Page Break, Book Plate, Soft Hyphen, Chapter and
// Heading 1 to 4, whose title is the selected text). All are enabled while the document is
// editable; Create Link also needs an anchor to point to.
class CFolianInsertCommands : public CLxCommandHandler {
public:
    // `owner` is the window the dialog belongs to (null: none).
    CFolianInsertCommands(CFolianRichText& document, CLxWindow* owner);
    ~CFolianInsertCommands() override;

    // The dialog a command opened and that has not been answered yet, or null.
    CFolianInsertObjectDialog* OpenDialog() const { return m_dialog; }

    // Answers the dialog: OK checks its panel and inserts the object (false, the dialog
    // staying open, when the check fails); Cancel closes it.
    bool ConfirmDialog();
    void CancelDialog();

    // The dialog's end arrives as this message type at the handler.
    static constexpr int16_t kDialogDismissedType = 1280;

    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

private:
    void OpenInsertDialog(uint32_t kind);
    void CloseDialog();

    CFolianRichText& m_document;
    CLxWindow* m_owner;
    CFolianInsertObjectDialog* m_dialog = nullptr;
};
