/** @file LxPlatformEvents.cpp
 ** From platform event records to framework messages. **/
#include "LxPlatformEvents.h"

#include "CLxCommand.h"
#include "CLxMessage.h"
#include "ILxMessageTarget.h"

namespace {

// Sends a command built from the record; a status query writes its answers back.
bool DeliverCommand(ILxMessageTarget& target, LxPlatformEvent& event, CLxCommand& command) {
    LxCommandEvent& record = event.command;
    // Status is cleared before the query, so the answers come only from handlers of this query.
    if (event.type == kLxMsgCommandStatus) command.ClearStatus();
    const bool handled = target.SendMessage(event.type, &command);
    // Answers are written back into the record for the platform to read after the call returns;
    // hasText tells no text apart from empty text.
    if (event.type == kLxMsgCommandStatus) {
        record.enabled = command.enabled;
        record.checked = command.checked;
        record.marked = command.marked;
        record.hasText = command.Text() != nullptr;
        record.text = command.Text() ? *command.Text() : CLxString();
    }
    return handled;
}

}  // namespace

bool LxDeliverPlatformEvent(ILxMessageTarget& target, LxPlatformEvent& event) {
    switch (event.kind) {
        case LxEventKind::Plain:
            // Plain events carry no message object.
            return target.SendMessage(event.type, nullptr);
        case LxEventKind::Mouse: {
            CLxMouseMessage message(event.mouse.action, event.mouse.button, event.mouse.point,
                                    event.mouse.modifiers);
            return target.SendMessage(event.type, &message);
        }
        case LxEventKind::Key: {
            CLxKeyboardMessage message(event.key.character, event.key.key, event.key.modifiers);
            return target.SendMessage(event.type, &message);
        }
        case LxEventKind::Command: {
            CLxCommand command(event.command.id);
            return DeliverCommand(target, event, command);
        }
        case LxEventKind::ListboxCommand: {
            CLxListboxCommand command(event.command.id, event.command.doubleClick,
                                      event.command.row);
            return DeliverCommand(target, event, command);
        }
        case LxEventKind::ScrollCommand: {
            CLxScrollbarCommand command(event.command.id, event.command.scrollAction,
                                        event.command.scrollPosition);
            return DeliverCommand(target, event, command);
        }
        case LxEventKind::Posted: {
            // Taking the message out of the record first leaves this function its only owner; it
            // is deleted after sending whether or not it was handled.
            CLxMessage* message = event.message;
            event.message = nullptr;
            const bool handled = target.SendMessage(event.type, message);
            delete message;
            return handled;
        }
        case LxEventKind::Quit: {
            CLxQuitMessage message;
            const bool handled = target.SendMessage(event.type, &message);
            // The handlers' answer is copied back into the record.
            event.mayQuit = message.mayQuit;
            return handled;
        }
        // Drag and paint events are not delivered and report false.
        case LxEventKind::Drag:
        case LxEventKind::Paint:
            break;
    }
    return false;
}
