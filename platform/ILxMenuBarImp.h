/** @file ILxMenuBarImp.h
 ** The platform side of a window's menu bar, built from the framework's menu description,
 ** with its status update and accelerator table. **/
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CLxString.h"

class ILxWindowImp;

// An accelerator key: below 0x20 a framework key code (LxKey), from 0x20 on a character,
// letters in upper case. Packed with the modifiers into an accelerator code.
inline constexpr int32_t kLxAccelControl = 0x100;
inline constexpr int32_t kLxAccelShift = 0x200;
inline constexpr int32_t kLxAccelAlt = 0x400;

// `modifiers` are the framework's bits (kLxModShift, kLxModControl, kLxModAlt).
int32_t LxAcceleratorCode(int32_t key, uint8_t modifiers);

enum class LxMenuItemKind { Command, Separator, Submenu };

struct LxMenuItemDesc {
    LxMenuItemKind kind = LxMenuItemKind::Command;
    CLxString text;
    int32_t command = 0;   // also a submenu's id, whose status is asked like an item's
    int32_t accelKey = 0;  // 0 for none
    uint8_t accelModifiers = 0;
    std::vector<LxMenuItemDesc> items;  // a submenu's items
};

struct LxMenuDesc {
    CLxString title;
    int32_t command = 0;  // the menu title's id
    std::vector<LxMenuItemDesc> items;
};

struct LxAccelerator {
    int32_t code = 0;  // LxAcceleratorCode
    int32_t command = 0;
};

class ILxMenuBarImp {
public:
    virtual ~ILxMenuBarImp() = default;

    // 1: nothing.
    virtual void Reserved1() {}
    // 2: replaces the native menus with these, and the accelerator table with theirs.
    virtual void Build(const std::vector<LxMenuDesc>& menus) = 0;
    // 3 to 5: nothing.
    virtual void Reserved3() {}
    virtual void Reserved4() {}
    virtual void Reserved5() {}
    // 6: asks the status of every item (type 8 to the focused component of the window the bar
    // is attached to) and shows the answers: an unanswered item is disabled; a replacement
    // text is shown with the accelerator's name after a tab.
    virtual void UpdateStatus() = 0;
    // 7: attaches the bar to a window (null detaches it) and redraws it.
    virtual void Attach(ILxWindowImp* window) = 0;
    // 8.
    virtual const std::vector<LxAccelerator>& Accelerators() const = 0;
    // The words for the modifiers in accelerator names ("Ctrl", "Shift", "Alt" until set).
    virtual void SetModifierNames(const CLxString& control, const CLxString& shift,
                                  const CLxString& alt) = 0;

    static std::unique_ptr<ILxMenuBarImp> Create();
};
