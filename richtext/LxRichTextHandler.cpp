/** @file LxRichTextHandler.cpp
 ** Routes the messages the rich-text component answers to its input operations. **/
#include "LxRichTextHandler.h"

#include "CLxCommand.h"
#include "CLxMessage.h"
#include "CLxRichText.h"

// Returns true when the message was answered and false to let the chain pass it on; the rest of
// the chain is not called from here.
bool LxRichTextHandler::HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) {
    switch (type) {
        case kLxMsgMouse: {
            // The message class is checked before the static_cast, so a missing or different
            // payload is passed on rather than misread.
            if (!message || message->GetType() != kLxMessageClassMouse) return false;
            auto* mouse = static_cast<CLxMouseMessage*>(message);
            return m_text.HandleMouse(mouse->action, mouse->button, mouse->point, mouse->modifiers);
        }
        case kLxMsgKey: {
            if (!message || message->GetType() != kLxMessageClassKeyboard) return false;
            auto* key = static_cast<CLxKeyboardMessage*>(message);
            return m_text.HandleKey(key->character, key->key, key->modifiers);
        }
        case kLxMsgCommand:
        case kLxMsgCommandStatus: {
            if (!message || message->GetType() != kLxMessageClassCommand) return false;
            auto* command = static_cast<CLxCommand*>(message);
            // Only Select All is answered; any other command goes on down the chain.
            if (command->id != kLxCommandSelectAll) return false;
            // A status query only marks the command enabled, and the selection changes only when
            // the command itself arrives.
            if (type == kLxMsgCommandStatus) {
                command->enabled = true;
                return true;
            }
            m_text.SelectAll();
            return true;
        }
        // Timer messages carry no payload and are always answered.
        case kLxMsgCaretBlink:
            m_text.BlinkCaret();
            return true;
        case kLxMsgAutoScroll:
            m_text.AutoScrollTick();
            return true;
        default:
            return false;
    }
}
