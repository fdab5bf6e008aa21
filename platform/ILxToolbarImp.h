/** @file ILxToolbarImp.h
 ** The platform side of a window's tool bar: image buttons that send commands. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxColor.h"
#include "CLxString.h"

class ILxImageImp;
class ILxWindowImp;

class ILxToolbarImp {
public:
    virtual ~ILxToolbarImp() = default;

    // 1: a button showing image `imageIndex` of the strip, sending `command` when pressed.
    virtual void AddButton(int32_t imageIndex, int32_t command, const CLxString& tooltip) = 0;
    // 2.
    virtual void AddSeparator() = 0;
    // 3: false when no button sends `command`.
    virtual bool SetButtonState(int32_t command, bool enabled, bool pressed) = 0;
    // 4: creates the bar above the window's client area from a strip of square images (`mask`
    // is their background, drawn transparent) and shows it. The strip may be null.
    virtual bool Build(ILxImageImp* strip, const CLxColor& mask) = 0;

    // A tool bar for `window`; its commands reach the window's focused component.
    static std::unique_ptr<ILxToolbarImp> Create(ILxWindowImp* window);
};
