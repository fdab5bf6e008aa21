/** @file FolianMenus.h
 ** The document window's menu bar and tool bar as tables: ids, string numbers, accelerators,
 ** images. **/
#pragma once

#include <cstdint>
#include <vector>

#include "ILxMenuBarImp.h"

class CLxLocalStringManager;
class ILxRecentFiles;

// One item of a menu: a command with its text and accelerator, a separator, or a submenu
// whose items follow until its end marker.
struct FolianMenuItem {
    enum class Kind : uint8_t { Command, Separator, Submenu, SubmenuEnd, RecentFiles };
    Kind kind;
    int32_t command;
    int32_t stringId;
    int32_t key;  // an LxKey below 0x20, else the character; 0 for none
    uint8_t modifiers;
};

struct FolianMenu {
    int32_t command;
    int32_t stringId;
    std::vector<FolianMenuItem> items;
};

// The menus in their order.
const std::vector<FolianMenu>& FolianMenuTable();

// The menus with their texts from the string table; the "Open Recent" submenu lists `recent`
// (null for none) with "Clear Menu" after a separator.
std::vector<LxMenuDesc> FolianBuildMenus(const CLxLocalStringManager* strings,
                                         const ILxRecentFiles* recent);

// One tool-bar button (`image` is its resource number, 6001 and up; 0 for a separator).
struct FolianToolButton {
    int32_t image;
    int32_t command;
    int32_t stringId;  // its tooltip
};
const std::vector<FolianToolButton>& FolianToolbarTable();

// The buttons that form an exclusive group with `command` (itself included); empty when the
// button is an independent toggle.
std::vector<int32_t> FolianToolbarGroupOf(int32_t command);
