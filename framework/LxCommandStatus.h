/** @file LxCommandStatus.h
 ** Asking a command's status as menus and tool bars show it, and the localised modifier
 ** names of menu accelerators. **/
#pragma once

#include <cstdint>

#include "CLxString.h"

class CLxLocalStringManager;
class ILxMenuBarImp;
class ILxMessageTarget;

// How an item that sends a command is shown. A query no handler answered leaves the item
// disabled, whatever the fields say.
struct LxCommandStatus {
    bool handled = false;
    bool enabled = false;
    bool checked = false;
    bool marked = false;
    bool hasText = false;
    CLxString text;  // replaces the item's own text when hasText

    bool ShownEnabled() const { return handled && enabled; }
};

// Sends the command as a status query (type 8), with enabled, checked, marked and the text
// cleared, to `target` (the focused component, or the application).
LxCommandStatus LxQueryCommandStatus(ILxMessageTarget& target, int32_t id);

// Gives the menu bar the words for Control, Shift and Alt from the string table (entries 168,
// 169 and 170); a table without them leaves the bar's own words.
void LxApplyModifierNames(ILxMenuBarImp& bar, const CLxLocalStringManager& strings);
