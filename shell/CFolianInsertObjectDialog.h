/** @file CFolianInsertObjectDialog.h
 ** The dialog of the Book menu's insert and create commands: one object panel, titled with
 ** the panel's insert title, with OK and Cancel. **/
#pragma once

#include <cstdint>

#include "CLxModalDialog.h"

class CFolianObjectPanel;
class CFolianRichText;
class CLxButton;
class CLxLabel;

class CFolianInsertObjectDialog : public CLxModalDialog {
public:
    // Button ids (commands only the dialog answers).
    static constexpr int32_t kOkId = 3001;
    static constexpr int32_t kCancelId = 3002;

    // A dialog for objects of `kind` (one of the panels' kinds) to go into `document` at its
    // selection. The panel starts with its defaults (or the document's values it offers, such
    // as the anchors a link can point to). Its end is posted as `dismissalType`.
    CFolianInsertObjectDialog(uint32_t kind, CFolianRichText& document, int16_t dismissalType,
                              CLxWindow* ownerWindow, ILxMessageTarget* resultTarget);
    ~CFolianInsertObjectDialog() override;

    CFolianObjectPanel* Panel() const { return m_panel; }
    CFolianRichText& Document() const { return m_document; }
    uint32_t Kind() const { return m_kind; }
    CLxButton* OkButton() const { return m_ok; }
    CLxButton* CancelButton() const { return m_cancel; }

    // Checks the panel's fields and inserts the object at the selection as one undoable step;
    // on failure shows why in the dialog's message line and returns false (the dialog stays).
    bool Confirm();
    // The message line: why the last Confirm failed, or empty.
    CLxString Problem() const;

    // Inserts the object the panel's fields make into `document` (fields checked first).
    // Objects go in at the start of the selection without replacing it; a link takes the
    // selected text as its text (or, with no selection, the anchor's name) in the link colour.
    static LxStatus InsertFromPanel(CFolianRichText& document, CFolianObjectPanel& panel);

protected:
    // Return confirms (dismissing with OK only when the insertion succeeded), Escape cancels.
    bool DialogKey(int32_t key, uint8_t modifiers) override;

private:
    class Handler;

    uint32_t m_kind;
    CFolianRichText& m_document;
    CFolianObjectPanel* m_panel = nullptr;
    Handler* m_handler = nullptr;  // owned by the chain
    CLxLabel* m_problem = nullptr;
    CLxButton* m_ok = nullptr;
    CLxButton* m_cancel = nullptr;
};
