/** @file CLxAlert.cpp
 ** Showing an alert and posting its answer. **/
#include "CLxAlert.h"

#include "CLxApplication.h"
#include "CLxCommand.h"
#include "CLxGlobalVars.h"
#include "CLxWindow.h"
#include "CLxWindowList.h"
#include "ILxMessageTarget.h"

namespace {
// The window an alert belongs to when none was given: the front window of the stack that is
// not a floating one (the window the user works in), else the application's front window.
ILxWindowImp* FrontWindowImp() {
    auto* window = dynamic_cast<CLxWindow*>(CWindowController::Shared().FrontRegularWindow());
    if (!window) {
        if (CLxApplication* application = CLxGlobalVars::Get().Application()) {
            window = dynamic_cast<CLxWindow*>(application->FrontWindow());
        }
    }
    return window ? window->WindowImp() : nullptr;
}
}  // namespace

CLxAlert::CLxAlert(const CLxString& title, int16_t answerType, const CLxString& message,
                   LxAlertIcon icon, LxAlertButtons buttons, ILxMessageTarget* target)
    : m_imp(ILxAlertImp::Create()),
      m_icon(icon),
      m_buttons(buttons),
      m_target(target),
      m_title(title),
      m_message(message),
      m_answerType(answerType) {}

CLxAlert::~CLxAlert() = default;

int32_t CLxAlert::AnswerCode(LxAlertAnswer answer, LxAlertButtons buttons) {
    switch (answer) {
        case LxAlertAnswer::Ok:
        case LxAlertAnswer::Yes:
            return kLxAlertOk;
        case LxAlertAnswer::No:
            return buttons == LxAlertButtons::YesNoCancel ? kLxAlertNo : kLxAlertCancel;
        case LxAlertAnswer::Cancel:
            break;
    }
    return kLxAlertCancel;
}

void CLxAlert::Run() {
    LxAlertRequest request;
    request.title = m_title;
    if (request.title.IsEmpty()) {
        if (CLxApplication* application = CLxGlobalVars::Get().Application()) {
            request.title = application->Name();
        }
    }
    request.text = m_message;
    if (!m_detail.IsEmpty()) {
        request.text.Append(CLxString(u"\n\n"));
        request.text.Append(m_detail);
    }
    request.buttons = m_buttons;
    request.icon = m_icon;
    request.owner = m_window ? m_window : FrontWindowImp();
    const LxAlertAnswer answer = m_imp->Run(request);
    if (m_target) {
        m_target->PostMessage(m_answerType, new CLxCommand(AnswerCode(answer, m_buttons)));
    }
    delete this;
}
