/** @file FolianMenus.cpp
 ** The menu and tool-bar tables of the document window. **/
#include "FolianMenus.h"

#include "CLxApplication.h"
#include "CLxLocalStringManager.h"
#include "FolianCommands.h"
#include "ILxEventSink.h"
#include "LxStringIds.h"

namespace {

using K = FolianMenuItem::Kind;
constexpr uint8_t kCtrl = kLxModControl;
constexpr uint8_t kShift = kLxModShift;
constexpr uint8_t kAlt = kLxModAlt;

// Key and modifiers default to 0 for items with no accelerator given.
FolianMenuItem Cmd(int32_t command, int32_t stringId, int32_t key = 0, uint8_t modifiers = 0) {
    return {K::Command, command, stringId, key, modifiers};
}
FolianMenuItem Sep() { return {K::Separator, 0, 0, 0, 0}; }
FolianMenuItem Sub(int32_t command, int32_t stringId) {
    return {K::Submenu, command, stringId, 0, 0};
}
FolianMenuItem SubEnd() { return {K::SubmenuEnd, 0, 0, 0, 0}; }

// Submenu and SubmenuEnd bracket the items that FolianBuildMenus nests under that submenu. The
// builder keeps only one open submenu, so nesting is one level deep; in the Book menu this puts
// the chapter and four heading commands under Create Heading.
const std::vector<FolianMenu> kMenus = {
    {kCmdFileMenu,
     kStrMenuFile,
     {Cmd(kCmdNew, kStrMenuNew, 'N', kCtrl),
      Cmd(kCmdOpen, kStrMenuOpen, 'O', kCtrl),
      Cmd(kCmdClose, kStrMenuClose),
      Cmd(kLxCmdCloseAll, kStrMenuCloseAll),
      Sep(),
      Cmd(kCmdSave, kStrMenuSave, 'S', kCtrl),
      Cmd(kCmdSaveAs, kStrMenuSaveAs, 'S', kCtrl | kShift),
      Cmd(kCmdMakeBook, kStrMenuMakeBook, 'M', kCtrl),
      Cmd(kCmdRevert, kStrMenuRevert),
      Sep(),
      {K::RecentFiles, kLxCmdRecentFiles, kStrMenuOpenRecent, 0, 0},
      // A desktop program ends from its File menu.
      Sep(),
      Cmd(kLxCmdQuit, kStrMenuQuit, 'Q', kCtrl)}},
    {kCmdEditMenu,
     kStrMenuEdit,
     {Cmd(kCmdUndo, kStrMenuUndo, 'Z', kCtrl), Cmd(kCmdRedo, kStrMenuRedo, 'Y', kCtrl), Sep(),
      Cmd(kCmdCut, kStrMenuCut, 'X', kCtrl), Cmd(kCmdCopy, kStrMenuCopy, 'C', kCtrl),
      Cmd(kCmdPaste, kStrMenuPaste, 'V', kCtrl), Cmd(kCmdDelete, kStrMenuDelete, kLxKeyDelete),
      Sep(), Cmd(kCmdSelectAll, kStrMenuSelectAll, 'A', kCtrl), Sep(),
      Cmd(kCmdEditObjects, kStrMenuEditObjects, 'O', kCtrl | kShift), Sep(),
      Cmd(kCmdPreferences, kStrMenuPreferences, 'G', kCtrl)}},
    {kCmdSearchMenu,
     kStrMenuSearch,
     {Cmd(kCmdFind, kStrMenuFind, 'F', kCtrl), Sep(),
      Cmd(kCmdFindNext, kStrMenuFindNext, kLxKeyF1 + 2),
      Cmd(kCmdFindPrevious, kStrMenuFindPrevious, kLxKeyF1 + 2, kShift),
      Cmd(kCmdFindSelectionNext, kStrMenuFindSelectionNext),
      Cmd(kCmdFindSelectionPrevious, kStrMenuFindSelectionPrevious),
      Cmd(kCmdEnterFindString, kStrMenuEnterFindString, 'E', kCtrl), Sep(),
      Cmd(kCmdReplaceSelection, kStrMenuReplaceSelection, 'H', kCtrl),
      Cmd(kCmdReplaceAndFindNext, kStrMenuReplaceFindNext, 'L', kCtrl),
      Cmd(kCmdReplaceAndFindPrevious, kStrMenuReplaceFindPrevious, 'P', kCtrl | kShift),
      Cmd(kCmdReplaceAll, kStrMenuReplaceAll, 'H', kCtrl | kShift)}},
    {kCmdViewMenu,
     kStrMenuView,
     {Cmd(kCmdZoom1, kStrMenuZoom1, '1', kCtrl | kShift),
      Cmd(kCmdZoom2, kStrMenuZoom2, '2', kCtrl | kShift),
      Cmd(kCmdZoom3, kStrMenuZoom3, '3', kCtrl | kShift),
      Cmd(kCmdZoom4, kStrMenuZoom4, '4', kCtrl | kShift), Sep(),
      Cmd(kCmdNormalFontSmall, kStrMenuNormalFontSmall),
      Cmd(kCmdNormalFontLarge, kStrMenuNormalFontLarge)}},
    {kCmdBookMenu,
     kStrMenuBook,
     {Cmd(kCmdEditBookInfo, kStrMenuEditBookInfo, 'I', kAlt | kShift),
      Sep(),
      Cmd(kCmdInsertCharacter, kStrMenuInsertCharacter, 'S', kAlt | kShift),
      Cmd(kCmdInsertExtendedCharacter, kStrMenuInsertExtendedCharacter, 'S', kCtrl | kAlt | kShift),
      Cmd(kCmdInsertTabStop, kStrMenuInsertTabStop, 'T', kAlt | kShift),
      Cmd(kCmdInsertComment, kStrMenuInsertComment, 'M', kAlt | kShift),
      Cmd(kCmdInsertRule, kStrMenuInsertRule, 'R', kAlt | kShift),
      Cmd(kCmdInsertPageBreak, kStrMenuInsertPageBreak, kLxKeyReturn, kShift),
      Cmd(kCmdInsertImage, kStrMenuInsertImage, 'G', kAlt | kShift),
      Cmd(kCmdInsertBookPlate, kStrMenuInsertBookPlate),
      Cmd(kCmdInsertSoftHyphen, kStrMenuInsertSoftHyphen, '-', kAlt | kShift),
      Sep(),
      Cmd(kCmdCreateAnchor, kStrMenuCreateAnchor, 'A', kAlt | kShift),
      Cmd(kCmdCreateLink, kStrMenuCreateLink, 'L', kAlt | kShift),
      Sep(),
      Sub(kCmdCreateHeadingMenu, kStrMenuCreateHeading),
      Cmd(kCmdCreateChapter, kStrMenuChapter, 'C', kAlt | kShift),
      Cmd(kCmdCreateHeading1, kStrMenuHeading1, '1', kAlt | kShift),
      Cmd(kCmdCreateHeading2, kStrMenuHeading2, '2', kAlt | kShift),
      Cmd(kCmdCreateHeading3, kStrMenuHeading3, '3', kAlt | kShift),
      Cmd(kCmdCreateHeading4, kStrMenuHeading4, '4', kAlt | kShift),
      SubEnd()}},
    {kCmdFontMenu,
     kStrMenuFont,
     {Cmd(kCmdFontNormal, kStrMenuFontNormal), Cmd(kCmdFontSmall, kStrMenuFontSmall),
      Cmd(kCmdFontLarge, kStrMenuFontLarge)}},
    {kCmdStyleMenu,
     kStrMenuStyle,
     {Cmd(kCmdStylePlain, kStrMenuPlain), Sep(), Cmd(kCmdStyleBold, kStrMenuBold, 'B', kCtrl),
      Cmd(kCmdStyleItalic, kStrMenuItalic, 'I', kCtrl),
      Cmd(kCmdStyleUnderline, kStrMenuUnderline, 'U', kCtrl),
      Cmd(kCmdStyleOverstrike, kStrMenuOverstrike), Cmd(kCmdStyleSmallCaps, kStrMenuSmallCaps),
      Sep(), Cmd(kCmdStyleSuperscript, kStrMenuSuperscript),
      Cmd(kCmdStyleSubscript, kStrMenuSubscript), Sep(), Cmd(kCmdStyleUppercase, kStrMenuUppercase),
      Cmd(kCmdStyleLowercase, kStrMenuLowercase), Cmd(kCmdStyleInitialCaps, kStrMenuInitialCaps)}},
    {kCmdParagraphMenu,
     kStrMenuParagraph,
     {Cmd(kCmdAlignLeft, kStrMenuAlignLeft, 'L', kCtrl | kShift),
      Cmd(kCmdAlignCenter, kStrMenuCenter, 'C', kCtrl | kShift),
      Cmd(kCmdAlignRight, kStrMenuAlignRight, 'R', kCtrl | kShift), Sep(),
      Cmd(kCmdNoIndent, kStrMenuNoIndent, '1', kCtrl),
      Cmd(kCmdBlockIndent, kStrMenuBlockIndent, '2', kCtrl),
      Cmd(kCmdBodyIndent, kStrMenuBodyIndent, '3', kCtrl),
      Cmd(kCmdFirstLineIndent, kStrMenuFirstLineIndent, '4', kCtrl)}},
    // The about box needs a place in the menus on this desktop.
    {kCmdHelpMenu, kStrMenuHelp, {Cmd(kCmdAbout, kStrMenuAbout)}},
};

// The three font, three alignment and four indent buttons here are the members of
// kExclusiveGroups.
const std::vector<FolianToolButton> kTools = {
    {6001, kCmdFontNormal, kStrMenuFontNormal},
    {6002, kCmdFontSmall, kStrMenuFontSmall},
    {6004, kCmdFontLarge, kStrMenuFontLarge},
    {0, 0, 0},
    {6003, kCmdStyleBold, kStrMenuBold},
    {6005, kCmdStyleItalic, kStrMenuItalic},
    {6006, kCmdStyleUnderline, kStrMenuUnderline},
    {6007, kCmdStyleOverstrike, kStrMenuOverstrike},
    {0, 0, 0},
    {6008, kCmdAlignLeft, kStrMenuAlignLeft},
    {6009, kCmdAlignCenter, kStrMenuCenter},
    {6010, kCmdAlignRight, kStrMenuAlignRight},
    {0, 0, 0},
    {6012, kCmdNoIndent, kStrMenuNoIndent},
    {6013, kCmdBlockIndent, kStrMenuBlockIndent},
    {6014, kCmdBodyIndent, kStrMenuBodyIndent},
    {6015, kCmdFirstLineIndent, kStrMenuFirstLineIndent},
};

// Commands of one group exclude one another; FolianToolbarGroupOf hands the whole group back for
// any member.
const std::vector<std::vector<int32_t>> kExclusiveGroups = {
    {kCmdFontNormal, kCmdFontSmall, kCmdFontLarge},
    {kCmdAlignLeft, kCmdAlignCenter, kCmdAlignRight},
    {kCmdNoIndent, kCmdBlockIndent, kCmdBodyIndent, kCmdFirstLineIndent},
};

// A null manager gives an empty string. The About text is formatted with the program name as its
// argument, and the cast is there because FormatString is called on a non-const manager.
CLxString Text(const CLxLocalStringManager* strings, int32_t id) {
    if (!strings) return CLxString();
    if (id == kStrMenuAbout) {
        const CLxString name(u"Folian");
        auto* manager = const_cast<CLxLocalStringManager*>(strings);
        const CLxString* text = manager->FormatString(uint32_t(id), &name);
        return text ? *text : CLxString();
    }
    const CLxString* text = strings->GetString(uint32_t(id));
    return text ? *text : CLxString();
}

// Every item built here is a plain command, with its accelerator copied as given in the table.
LxMenuItemDesc ItemOf(const CLxLocalStringManager* strings, const FolianMenuItem& item) {
    LxMenuItemDesc desc;
    desc.kind = LxMenuItemKind::Command;
    desc.text = Text(strings, item.stringId);
    desc.command = item.command;
    desc.accelKey = item.key;
    desc.accelModifiers = item.modifiers;
    return desc;
}

// Shows at most ten recent files, with commands kLxCmdRecentFirst to kLxCmdRecentFirst + 9. The
// separator and Clear item are added even when the list is empty or `recent` is null.
LxMenuItemDesc RecentSubmenu(const CLxLocalStringManager* strings, const ILxRecentFiles* recent,
                             int32_t stringId) {
    LxMenuItemDesc submenu;
    submenu.kind = LxMenuItemKind::Submenu;
    submenu.text = Text(strings, stringId);
    submenu.command = kLxCmdRecentFiles;
    const int32_t count = recent ? std::min(recent->Count(), 10) : 0;
    for (int32_t i = 0; i < count; ++i) {
        LxMenuItemDesc entry;
        entry.text = recent->NameAt(i);
        entry.command = kLxCmdRecentFirst + i;
        submenu.items.push_back(entry);
    }
    LxMenuItemDesc separator;
    separator.kind = LxMenuItemKind::Separator;
    submenu.items.push_back(separator);
    LxMenuItemDesc clear;
    clear.text = Text(strings, kStrMenuClearRecent);
    clear.command = kLxCmdClearRecent;
    submenu.items.push_back(clear);
    return submenu;
}

}  // namespace

const std::vector<FolianMenu>& FolianMenuTable() { return kMenus; }
const std::vector<FolianToolButton>& FolianToolbarTable() { return kTools; }

// Returns a copy of the first group that contains the command, or an empty list.
std::vector<int32_t> FolianToolbarGroupOf(int32_t command) {
    for (const auto& group : kExclusiveGroups)
        for (int32_t id : group)
            if (id == command) return group;
    return {};
}

std::vector<LxMenuDesc> FolianBuildMenus(const CLxLocalStringManager* strings,
                                         const ILxRecentFiles* recent) {
    std::vector<LxMenuDesc> menus;
    for (const FolianMenu& menu : kMenus) {
        LxMenuDesc desc;
        desc.title = Text(strings, menu.stringId);
        desc.command = menu.command;
        // While `submenu` is set, items go into that submenu. The pointer into desc.items stays
        // valid because desc.items only grows in the Submenu case, which re-points it at once.
        LxMenuItemDesc* submenu = nullptr;
        for (const FolianMenuItem& item : menu.items) {
            std::vector<LxMenuItemDesc>& into = submenu ? submenu->items : desc.items;
            switch (item.kind) {
                case K::Command:
                    into.push_back(ItemOf(strings, item));
                    break;
                case K::Separator: {
                    LxMenuItemDesc separator;
                    separator.kind = LxMenuItemKind::Separator;
                    into.push_back(separator);
                    break;
                }
                // A Submenu always goes at the menu's top level, even when another submenu is
                // still open.
                case K::Submenu: {
                    LxMenuItemDesc sub;
                    sub.kind = LxMenuItemKind::Submenu;
                    sub.text = Text(strings, item.stringId);
                    sub.command = item.command;
                    desc.items.push_back(sub);
                    submenu = &desc.items.back();
                    break;
                }
                // A menu that ends without SubmenuEnd is harmless, because `submenu` is reset for
                // each menu.
                case K::SubmenuEnd:
                    submenu = nullptr;
                    break;
                case K::RecentFiles:
                    into.push_back(RecentSubmenu(strings, recent, item.stringId));
                    break;
            }
        }
        menus.push_back(std::move(desc));
    }
    return menus;
}
