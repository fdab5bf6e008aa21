/** @file ILxMessageTarget.cpp
 ** Sending and posting a command by its id. **/
#include "ILxMessageTarget.h"

#include <new>

#include "CLxCommand.h"

bool ILxMessageTarget::SendCommand(int32_t id) {
    CLxCommand command(id);
    return SendMessage(kLxMsgCommand, &command);
}

void ILxMessageTarget::PostCommand(int32_t id, int32_t hint) {
    // Without memory the command is simply not posted.
    auto* command = new (std::nothrow) CLxCommand(id);
    if (command) PostMessage(kLxMsgCommand, command, hint);
}
