/** @file ILxMessageTarget.h
 ** Anything messages are sent or posted to: the application, a window, a component, a
 ** handler chain. **/
#pragma once

#include <cstdint>

#include "LxMessageTypes.h"

class CLxMessage;
class ILxMessageHandler;

class ILxMessageTarget {
public:
    virtual ~ILxMessageTarget() = default;

    // 1: puts the handler in front of the others (the one added last is asked first); with
    // owns set the target deletes it when it is removed or the target goes.
    virtual void AddHandler(ILxMessageHandler* handler, bool owns) = 0;
    // 2: takes out the first entry holding the handler, deleting it if owned; a handler that
    // is not there is ignored.
    virtual void RemoveHandler(ILxMessageHandler* handler) = 0;
    // 3: dispatches now; the message stays the caller's.
    virtual bool SendMessage(int16_t type, CLxMessage* message) = 0;
    // 4: queues the pair for later delivery; `message` (null or a heap object) is deleted after
    // delivery, or when it can no longer be delivered.
    virtual void PostMessage(int16_t type, CLxMessage* message, int32_t hint = kLxPostHint) = 0;
    // 5: sends a CLxCommand with this id as type 7 and returns whether it ran.
    virtual bool SendCommand(int32_t id);
    // 6: posts a heap CLxCommand with this id as type 7.
    virtual void PostCommand(int32_t id, int32_t hint = kLxPostHint);
};
