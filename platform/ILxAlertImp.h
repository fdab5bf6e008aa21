/** @file ILxAlertImp.h
 ** The platform's modal message box. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxString.h"

class ILxWindowImp;

enum class LxAlertIcon : int32_t { Information = 0, Warning = 1, Error = 2 };
enum class LxAlertButtons : int32_t { Ok = 0, OkCancel = 1, YesNoCancel = 2 };
// The button pressed. Closing the box counts as Cancel, or as Ok when Ok is the only button.
enum class LxAlertAnswer : int32_t { Ok = 1, Cancel = 2, No = 3, Yes = 4 };

struct LxAlertRequest {
    CLxString title;
    CLxString text;  // the message, with the detail text after a blank line when there is one
    LxAlertButtons buttons = LxAlertButtons::Ok;
    LxAlertIcon icon = LxAlertIcon::Information;
    ILxWindowImp* owner = nullptr;  // the window it belongs to, may be null
};

class ILxAlertImp {
public:
    virtual ~ILxAlertImp() = default;

    // 1: shows the box modally and returns the button pressed.
    virtual LxAlertAnswer Run(const LxAlertRequest& request) = 0;

    static std::unique_ptr<ILxAlertImp> Create();
};
