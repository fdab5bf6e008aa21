/** @file LxCommandStatus.cpp
 ** Command status for menus and tool bars, and the accelerators' modifier names. **/
#include "LxCommandStatus.h"

#include "CLxCommand.h"
#include "CLxLocalStringManager.h"
#include "ILxMenuBarImp.h"
#include "ILxMessageTarget.h"
#include "LxStringIds.h"

LxCommandStatus LxQueryCommandStatus(ILxMessageTarget& target, int32_t id) {
    CLxCommand command(id);
    // Status fields start cleared, so values no handler sets read as false.
    command.ClearStatus();
    LxCommandStatus status;
    // The fields are copied even when unhandled; ShownEnabled ignores them then.
    status.handled = target.SendMessage(kLxMsgCommandStatus, &command);
    status.enabled = command.enabled;
    status.checked = command.checked;
    status.marked = command.marked;
    // Only a handler that set a text gives one; otherwise hasText stays false and the item keeps
    // its own text.
    if (const CLxString* text = command.Text()) {
        status.hasText = true;
        status.text = *text;
    }
    return status;
}

void LxApplyModifierNames(ILxMenuBarImp& bar, const CLxLocalStringManager& strings) {
    const CLxString* control = strings.GetString(kStrKeyCtrl);
    const CLxString* shift = strings.GetString(kStrKeyShift);
    const CLxString* alt = strings.GetString(kStrKeyAlt);
    // All three names are needed; a table with only some of them changes nothing.
    if (!control || !shift || !alt) return;
    bar.SetModifierNames(*control, *shift, *alt);
}
