/** @file CLxContextMenu.h
 ** The pop-up menu of a component: its items, their status asked through the component's
 ** chain, and showing it through the platform. **/
#pragma once

#include <cstdint>
#include <vector>

#include "CLxString.h"
#include "LxGeometry.h"

class CLxComponent;

// Owned by its component (CLxComponent::SetContextMenu) and shown on a secondary button press
// or through CLxComponent::ShowContextMenu. Before it is shown each item's command is sent as a
// status query (type 8) through the component's chain: an item nobody answers, or that is
// answered disabled, is shown disabled; a replacement text given in the answer is shown
// instead of the item's own.
class CLxContextMenu {
public:
    CLxContextMenu() = default;

    void AddItem(const CLxString& text, int32_t command);
    void AddSeparator();
    size_t ItemCount() const { return m_items.size(); }

    // Shows the menu at `point` of `component` and returns the command chosen, 0 when the menu
    // was dismissed or the choice was disabled. Sends nothing itself.
    int32_t Show(CLxComponent& component, LxPoint point) const;

private:
    struct Item {
        CLxString text;
        int32_t command = 0;
        bool separator = false;
    };
    std::vector<Item> m_items;
};
