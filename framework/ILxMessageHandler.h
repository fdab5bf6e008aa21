/** @file ILxMessageHandler.h
 ** One handler in a target's chain. **/
#pragma once

#include <cstdint>

class CLxMessage;
class CLxMessageHandlerChain;

class ILxMessageHandler {
public:
    virtual ~ILxMessageHandler() = default;

    // Returns true when the message was handled, which ends its journey. `rest` stands for the
    // handlers not yet asked (and the parents beyond them): a handler that wants them to see
    // the message first calls rest.SendMessage(type, message).
    virtual bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) = 0;
};
