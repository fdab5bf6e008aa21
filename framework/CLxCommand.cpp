/** @file CLxCommand.cpp
 ** Commands and the result a dismissed dialog carries. **/
#include "CLxCommand.h"

#include "CLxType.h"

// The text is copied deeply, so each command owns its own optional text. The copy holds null when
// the source has none.
CLxCommand::CLxCommand(const CLxCommand& other)
    : CLxMessage(other),
      id(other.id),
      enabled(other.enabled),
      checked(other.checked),
      marked(other.marked),
      m_text(other.m_text ? std::make_unique<CLxString>(*other.m_text) : nullptr) {}

CLxCommand& CLxCommand::operator=(const CLxCommand& other) {
    // Assigning a command to itself returns at once, so its text is not needlessly copied.
    if (this == &other) return *this;
    CLxMessage::operator=(other);
    id = other.id;
    enabled = other.enabled;
    checked = other.checked;
    marked = other.marked;
    m_text = other.m_text ? std::make_unique<CLxString>(*other.m_text) : nullptr;
    return *this;
}

CLxCommand::~CLxCommand() = default;

void CLxCommand::SetText(const CLxString& text) { m_text = std::make_unique<CLxString>(text); }

// Every status field, text included, goes back to false or absent, so a handler answering a reused
// command starts from nothing.
void CLxCommand::ClearStatus() {
    enabled = false;
    checked = false;
    marked = false;
    m_text.reset();
}

CLxDialogDismissedMessage::~CLxDialogDismissedMessage() {
    // The result is released only when this message owns it and it is not null.
    if (m_ownsResult && m_result) m_result->Release();
}

CLxCommand* LxCommandOf(int16_t type, CLxMessage* message) {
    // Only the command and command-status types qualify. The message's class is then checked as
    // well, so a different message sent under a command type gives null instead of a wrong cast.
    if (type != kLxMsgCommand && type != kLxMsgCommandStatus) return nullptr;
    if (!message || message->GetType() != kLxMessageClassCommand) return nullptr;
    return static_cast<CLxCommand*>(message);
}
