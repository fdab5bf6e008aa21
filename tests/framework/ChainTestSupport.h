/** @file ChainTestSupport.h
 ** Helpers of the message-routing tests: messages that count their deletions and handlers
 ** that write what reaches them into a shared log. **/
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CLxCommand.h"
#include "CLxMessage.h"
#include "CLxMessageHandlerChain.h"
#include "ILxMessageHandler.h"

// A message that says its name and counts how many of its kind were deleted.
class CountedMessage : public CLxMessage {
public:
    explicit CountedMessage(std::string name) : name(std::move(name)) {}
    ~CountedMessage() override { ++deleted; }
    std::string name;
    static inline int deleted = 0;
};

// Writes "<name> <type>" for each message it is offered, and answers as told: `handles` for
// every type but 8; for a status query (8) `enables` sets enabled and answers handled. `then`
// runs inside HandleMessage, after the log line.
class LogHandler : public ILxMessageHandler {
public:
    LogHandler(std::string name, std::vector<std::string>& log, bool handles = false)
        : name(std::move(name)), handles(handles), m_log(log) {}
    ~LogHandler() override { ++deleted; }

    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override {
        m_log.push_back(name + " " + std::to_string(type));
        if (then) then(rest);
        if (type == kLxMsgCommandStatus) {
            CLxCommand* command = LxCommandOf(type, message);
            if (enables && command) command->enabled = true;
            return enables;
        }
        return handles;
    }

    std::string name;
    bool handles;
    bool enables = false;
    std::function<void(CLxMessageHandlerChain& rest)> then;
    static inline int deleted = 0;

private:
    std::vector<std::string>& m_log;
};
