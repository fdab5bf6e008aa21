/** @file CFolianLifecycleHandler.h
 ** The document view's handler of its file commands and lifecycle messages. **/
#pragma once

#include "CFolianRichText.h"
#include "CLxCommandHandler.h"

// Save (15), Save As (16) and Revert (17) with their status; the answer of the "Revert" alert
// (68, OK reads the file again) and of the "Save" alert (61, nothing more to do); the close
// request (72) that starts the close prompt of a modified document; the read-step timer (77).
class CFolianRichText::LifecycleHandler : public CLxCommandHandler {
public:
    explicit LifecycleHandler(CFolianRichText& document);

    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

private:
    CFolianRichText& m_document;
};
