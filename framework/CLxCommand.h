/** @file CLxCommand.h
 ** Commands (types 7 and 8) and their list-box, scroll-bar and dismissed-dialog variants. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxMessage.h"
#include "CLxString.h"

class CLxType;

// Sent as 8 the handlers answer its status (enabled, checked, marked, a replacement text);
// sent as 7 it runs, but only when the status query on the same road set enabled.
class CLxCommand : public CLxMessage {
public:
    explicit CLxCommand(int32_t id = 0) : CLxMessage(kLxMessageClassCommand), id(id) {}
    CLxCommand(const CLxCommand& other);
    CLxCommand& operator=(const CLxCommand& other);
    ~CLxCommand() override;

    // The text shown instead of the menu item's own; null when none was given.
    const CLxString* Text() const { return m_text.get(); }
    void SetText(const CLxString& text);
    void ClearText() { m_text.reset(); }
    // Clears enabled, checked, marked and the text, as before a status query.
    void ClearStatus();

    int32_t id;
    bool enabled = false;
    bool checked = false;
    bool marked = false;

private:
    std::unique_ptr<CLxString> m_text;
};

// A list box's change of selection (doubleClick 0) or double click (1).
class CLxListboxCommand : public CLxCommand {
public:
    CLxListboxCommand(int32_t id, int32_t doubleClick, int32_t row)
        : CLxCommand(id), doubleClick(doubleClick), row(row) {}
    int32_t doubleClick;
    int32_t row;
};

// A scroll bar's or slider's notification: the action and the resulting position.
class CLxScrollbarCommand : public CLxCommand {
public:
    CLxScrollbarCommand(int32_t id, int32_t action, int32_t position)
        : CLxCommand(id), action(action), position(position) {}
    int32_t action;
    int32_t position;
};

// A modal dialog's end, carrying what it produced. The result is released with the message
// only when the message owns it.
class CLxDialogDismissedMessage : public CLxCommand {
public:
    CLxDialogDismissedMessage(int32_t id, CLxType* result, bool ownsResult)
        : CLxCommand(id), m_result(result), m_ownsResult(ownsResult) {}
    ~CLxDialogDismissedMessage() override;
    CLxDialogDismissedMessage(const CLxDialogDismissedMessage&) = delete;
    CLxDialogDismissedMessage& operator=(const CLxDialogDismissedMessage&) = delete;

    CLxType* Result() const { return m_result; }
    bool OwnsResult() const { return m_ownsResult; }

private:
    CLxType* m_result;
    bool m_ownsResult;
};

// The command a message of type 7 or 8 carries; null for any other type or no message.
CLxCommand* LxCommandOf(int16_t type, CLxMessage* message);
