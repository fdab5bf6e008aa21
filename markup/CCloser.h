/** @file CCloser.h
 ** Closing a modified document: the close prompt, the save it may start, and the close. **/
#pragma once

#include "CFolianState.h"

class CFolianRichText;
class CLxWindow;

// Lives in the document view's chain while the user is asked "Save changes to NAME?". Yes
// starts a CSaver and closes `window` (message 26) once the save has succeeded; No closes at
// once; Cancel, or a save that failed or was cancelled, keeps the window open and sends 29
// (closing cancelled) to it.
class CCloser : public CFolianState {
public:
    CCloser(CFolianRichText& document, CLxWindow* window);

    // Shows the close prompt; its answer arrives as message 62.
    void Start();

    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

private:
    void Close();
    void Cancel();

    CFolianRichText& m_document;
    CLxWindow* m_window;
    bool m_saving = false;
};
