/** @file CSaver.h
 ** Saving a document as a command object: to its file, or to one the user chooses. **/
#pragma once

#include "CFolianState.h"

class CFolianRichText;

// Saves `document` and reports to `owner` with 75 when the file was written, 76 when the user
// cancelled the save dialog or the save failed (the document then showed its "Save" alert).
// A document without a file, or a Save As, asks for the file in the platform's save dialog.
//
//     (new CSaver(document, owner))->Start();   // the pointer is dead once Start returns
class CSaver : public CFolianState {
public:
    CSaver(CFolianRichText& document, ILxMessageTarget& owner, bool saveAs = false);

    // Runs the save (the dialog is modal) and finishes.
    void Start();

    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

private:
    CFolianRichText& m_document;
    bool m_saveAs;
};
