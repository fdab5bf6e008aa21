/** @file CLxAlert.h
 ** A native message box whose answer arrives as a message. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxString.h"
#include "ILxAlertImp.h"

class ILxMessageTarget;
class ILxWindowImp;

// The answers as they are posted: the id of a CLxCommand sent under the alert's message type.
inline constexpr int32_t kLxAlertOk = 1;  // OK or Yes
inline constexpr int32_t kLxAlertCancel = 2;
inline constexpr int32_t kLxAlertNo = 3;  // only with Yes, No and Cancel

// Made with new and then Run(), which shows the box, posts the answer and deletes the alert:
// its owner never has to. The box runs a nested event loop, so posted messages may be
// delivered while it is open.
class CLxAlert {
public:
    CLxAlert(const CLxString& title, int16_t answerType, const CLxString& message, LxAlertIcon icon,
             LxAlertButtons buttons, ILxMessageTarget* target);
    CLxAlert(const CLxAlert&) = delete;
    CLxAlert& operator=(const CLxAlert&) = delete;

    // Shown after the message, below a blank line.
    void SetDetail(const CLxString& detail) { m_detail = detail; }
    // The window the box belongs to; without one, the application's front window.
    void SetWindow(ILxWindowImp* window) { m_window = window; }

    // Shows the box and posts the answer to the target (dropped when there is none), then
    // deletes the alert.
    void Run();

    // The answer code of a pressed button: 1 for OK or Yes, 2 for Cancel, and for No 3 with
    // Yes, No and Cancel buttons, else 2.
    static int32_t AnswerCode(LxAlertAnswer answer, LxAlertButtons buttons);

    const CLxString& Title() const { return m_title; }
    const CLxString& Message() const { return m_message; }
    const CLxString& Detail() const { return m_detail; }
    LxAlertIcon Icon() const { return m_icon; }
    LxAlertButtons Buttons() const { return m_buttons; }
    int16_t AnswerType() const { return m_answerType; }

protected:
    // Only Run() deletes an alert.
    ~CLxAlert();

private:
    std::unique_ptr<ILxAlertImp> m_imp;
    LxAlertIcon m_icon;
    LxAlertButtons m_buttons;
    ILxWindowImp* m_window = nullptr;
    ILxMessageTarget* m_target;
    CLxString m_title;
    CLxString m_message;
    CLxString m_detail;
    int16_t m_answerType;
};
