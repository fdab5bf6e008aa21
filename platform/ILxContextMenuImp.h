/** @file ILxContextMenuImp.h
 ** The platform side of a pop-up menu shown on a secondary click. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxString.h"

class ILxContextMenuImp {
public:
    virtual ~ILxContextMenuImp() = default;

    // 1: appends an item, or a separator when `separator` is set (the other values unused).
    virtual void AddItem(const CLxString& text, int32_t command, bool enabled, bool checked,
                         bool separator) = 0;
    // 2: the item showing `command` takes a new text and state; false when none shows it.
    virtual bool UpdateItem(int32_t command, const CLxString& text, bool enabled, bool checked) = 0;
    // 3.
    virtual void* NativeMenu() const = 0;

    static std::unique_ptr<ILxContextMenuImp> Create();
};
