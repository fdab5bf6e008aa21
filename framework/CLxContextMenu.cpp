/** @file CLxContextMenu.cpp
 ** Context menus: status of the items through the component's chain, then the platform menu. **/
#include "CLxContextMenu.h"

#include <memory>

#include "CLxCommand.h"
#include "CLxComponent.h"
#include "ILxContextMenuImp.h"

void CLxContextMenu::AddItem(const CLxString& text, int32_t command) {
    m_items.push_back({text, command, false});
}

void CLxContextMenu::AddSeparator() { m_items.push_back({CLxString(), 0, true}); }

// Returns 0 without showing anything when the component has no platform counterpart, the menu has
// no items, or the platform cannot make a menu.
int32_t CLxContextMenu::Show(CLxComponent& component, LxPoint point) const {
    ILxComponentImp* imp = component.Imp();
    if (imp == nullptr || m_items.empty()) return 0;
    std::unique_ptr<ILxContextMenuImp> menu = ILxContextMenuImp::Create();
    if (!menu) return 0;
    for (const Item& item : m_items) {
        if (item.separator) {
            // A separator goes to the platform as an empty, disabled, unchecked item with only its
            // separator flag set.
            menu->AddItem(CLxString(), 0, false, false, true);
            continue;
        }
        // A fresh status object per item keeps one item's answer (enabled, checked, text) from
        // carrying over into the next item.
        CLxCommand status(item.command);
        component.SendMessage(kLxMsgCommandStatus, &status);
        const CLxString& text = status.Text() ? *status.Text() : item.text;
        menu->AddItem(text, item.command, status.enabled, status.checked, false);
    }
    return imp->ShowContextMenu(*menu, point);
}
