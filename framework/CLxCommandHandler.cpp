/** @file CLxCommandHandler.cpp
 ** Command handlers as tables of rows. **/
#include "CLxCommandHandler.h"

#include "CLxCommand.h"

// A single id is stored as the range id..id, so Find treats it exactly like a range row.
CLxCommandHandler::~CLxCommandHandler() = default;

void CLxCommandHandler::Add(int32_t id, Action action, Status status) {
    AddRange(id, id, std::move(action), std::move(status));
}

void CLxCommandHandler::AddRange(int32_t first, int32_t last, Action action, Status status) {
    // An inverted range adds no row, so none of its ids becomes known.
    if (last < first) return;
    m_rows.push_back(Row{first, last, std::move(action), std::move(status)});
}

const CLxCommandHandler::Row* CLxCommandHandler::Find(int32_t id) const {
    // The search runs from the newest row back, so a later row shadows earlier ones. With rows 100
    // to 199 and then 150, id 150 takes the second row and id 151 the first.
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) {
        if (id >= row->first && id <= row->last) return &*row;
    }
    return nullptr;
}

bool CLxCommandHandler::Knows(int32_t id) const { return Find(id) != nullptr; }

bool CLxCommandHandler::HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) {
    CLxCommand* command = LxCommandOf(type, message);
    if (!command) return false;
    // LxCommandOf is null for every type but 7 and 8, so anything that is not a status query here
    // is type 7.
    return type == kLxMsgCommandStatus ? UpdateCommand(*command) : DoCommand(*command);
}

bool CLxCommandHandler::UpdateCommand(CLxCommand& command) {
    const Row* row = Find(command.id);
    if (!row) return false;
    if (row->status) {
        row->status(command);
    } else {
        command.enabled = true;
    }
    return true;
}

bool CLxCommandHandler::DoCommand(CLxCommand& command) {
    const Row* row = Find(command.id);
    if (!row) return false;
    // The row is copied: the action may add rows, or remove this handler from its chain.
    const Action action = row->action;
    // A row without an action still returns true, so the command counts as handled and no later
    // handler of the chain gets it.
    if (action) action(command);
    return true;
}
