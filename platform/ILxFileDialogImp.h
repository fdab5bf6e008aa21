/** @file ILxFileDialogImp.h
 ** The platform's open and save dialogs. **/
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CLxString.h"

class ILxWindowImp;

// One choice of the dialog's file-type list.
struct LxFileType {
    CLxString description;  // "OML Files"
    std::string extension;  // ".oml"
};

struct LxFileDialogRequest {
    bool save = false;
    CLxString title;
    std::string folder;             // where it opens, empty for the platform's choice
    std::string defaultName;        // save dialogs: the name proposed
    std::vector<LxFileType> types;  // the first is the one selected at first
    ILxWindowImp* owner = nullptr;
};

class ILxFileDialogImp {
public:
    virtual ~ILxFileDialogImp() = default;

    // 1: runs the dialog; true with the chosen path, false when the user cancelled.
    virtual bool Run(const LxFileDialogRequest& request, std::string* path) = 0;

    static std::unique_ptr<ILxFileDialogImp> Create();
};
