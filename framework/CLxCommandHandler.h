/** @file CLxCommandHandler.h
 ** A handler that answers status (type 8) and execution (type 7) for its own set of command
 ** ids, so that each concern (file, edit, style, book commands) is one object in a chain. **/
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ILxMessageHandler.h"

class CLxCommand;

// Commands are rows of a table: an id (or a range of ids), how its status is answered, and
// what running it does. An id the table lacks is left to the next handler of the chain.
class CLxCommandHandler : public ILxMessageHandler {
public:
    // Sets the command's enabled, checked, marked or text; a row without one is always enabled.
    using Status = std::function<void(CLxCommand& command)>;
    using Action = std::function<void(CLxCommand& command)>;

    CLxCommandHandler() = default;
    ~CLxCommandHandler() override;
    CLxCommandHandler(const CLxCommandHandler&) = delete;
    CLxCommandHandler& operator=(const CLxCommandHandler&) = delete;

    // A row for one id, and for the ids first to last (the action reads command.id). A later
    // row for an id takes precedence over an earlier one.
    void Add(int32_t id, Action action, Status status = nullptr);
    void AddRange(int32_t first, int32_t last, Action action, Status status = nullptr);
    bool Knows(int32_t id) const;

    // Types 7 and 8 of a known id go to DoCommand and UpdateCommand; everything else is
    // left to the others (false).
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

protected:
    // Answers the status of a known id and returns true; false for an unknown one.
    virtual bool UpdateCommand(CLxCommand& command);
    // Runs a known id and returns true; false for an unknown one.
    virtual bool DoCommand(CLxCommand& command);

private:
    struct Row {
        int32_t first;
        int32_t last;
        Action action;
        Status status;
    };
    const Row* Find(int32_t id) const;

    std::vector<Row> m_rows;
};
