/** @file CLxGtkDialogs.h
 ** GTK alerts (message dialogs) and open and save dialogs (native file choosers). **/
#pragma once

#include "ILxAlertImp.h"
#include "ILxFileDialogImp.h"

class CLxGtkAlertImp : public ILxAlertImp {
public:
    LxAlertAnswer Run(const LxAlertRequest& request) override;
};

class CLxGtkFileDialogImp : public ILxFileDialogImp {
public:
    bool Run(const LxFileDialogRequest& request, std::string* path) override;
};
