/** @file LxRichTextHandler.h
 ** The rich-text component's message handler: mouse, keyboard, commands, the caret
 ** blink and the auto-scroll tick. **/
#pragma once

#include "ILxMessageHandler.h"

class CLxRichText;

inline constexpr int16_t kLxMsgCaretBlink = 37;
inline constexpr int16_t kLxMsgAutoScroll = 38;
inline constexpr int32_t kLxCommandSelectAll = 264;

// Added to every component's chain at construction; messages it does not answer pass on.
class LxRichTextHandler : public ILxMessageHandler {
public:
    explicit LxRichTextHandler(CLxRichText& text) : m_text(text) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

private:
    CLxRichText& m_text;
};
