/** @file FolianCommands.h
 ** The editor's command ids (menu items, tool-bar buttons and accelerators) and the file
 ** types it opens. **/
#pragma once

#include <cstddef>
#include <cstdint>

// Command ids as the menus send them (message 7) and ask their status (message 8). The
// framework's own commands (quit 2, Close All 14, the recent-files submenu 18 and its items 19
// to 29) are in framework/CLxApplication.h.
enum : int32_t {
    // File
    kCmdAbout = 9,
    kCmdFileMenu = 5,
    kCmdNew = 11,
    kCmdOpen = 12,
    kCmdClose = 13,
    kCmdSave = 15,
    kCmdSaveAs = 16,
    kCmdRevert = 17,
    kCmdMakeBook = 325,
    // Edit
    kCmdEditMenu = 6,
    kCmdUndo = 258,
    kCmdRedo = 259,
    kCmdCut = 260,
    kCmdCopy = 261,
    kCmdPaste = 262,
    kCmdDelete = 263,
    kCmdSelectAll = 264,
    kCmdPreferences = 265,
    kCmdEditObjects = 329,
    // Search
    kCmdSearchMenu = 331,
    kCmdFind = 332,
    kCmdFindNext = 333,
    kCmdFindPrevious = 334,
    kCmdFindSelectionNext = 335,
    kCmdFindSelectionPrevious = 336,
    kCmdEnterFindString = 337,
    kCmdReplaceSelection = 338,
    kCmdReplaceAndFindNext = 339,
    kCmdReplaceAndFindPrevious = 340,
    kCmdReplaceAll = 341,
    // View
    kCmdViewMenu = 342,
    kCmdZoom1 = 343,
    kCmdZoom2 = 344,
    kCmdZoom3 = 345,
    kCmdZoom4 = 346,
    kCmdNormalFontSmall = 347,
    kCmdNormalFontLarge = 348,
    // Book
    kCmdBookMenu = 269,
    kCmdEditBookInfo = 270,
    kCmdInsertCharacter = 271,
    kCmdInsertExtendedCharacter = 272,
    kCmdInsertTabStop = 273,
    kCmdInsertComment = 274,
    kCmdInsertRule = 275,
    kCmdInsertPageBreak = 276,
    kCmdInsertImage = 277,
    kCmdInsertBookPlate = 278,
    kCmdInsertSoftHyphen = 279,
    kCmdCreateAnchor = 280,
    kCmdCreateLink = 281,
    kCmdCreateHeadingMenu = 282,
    kCmdCreateChapter = 283,
    kCmdCreateHeading1 = 284,
    kCmdCreateHeading2 = 285,
    kCmdCreateHeading3 = 286,
    kCmdCreateHeading4 = 287,
    // Font
    kCmdFontMenu = 288,
    kCmdFontNormal = 289,
    kCmdFontSmall = 290,
    kCmdFontLarge = 291,
    // Style
    kCmdStyleMenu = 292,
    kCmdStylePlain = 293,
    kCmdStyleBold = 294,
    kCmdStyleItalic = 295,
    kCmdStyleUnderline = 296,
    kCmdStyleOverstrike = 297,
    kCmdStyleSmallCaps = 298,
    kCmdStyleSuperscript = 299,
    kCmdStyleSubscript = 300,
    kCmdStyleUppercase = 301,
    kCmdStyleLowercase = 302,
    kCmdStyleInitialCaps = 303,
    // Paragraph
    kCmdParagraphMenu = 304,
    kCmdAlignLeft = 305,
    kCmdAlignCenter = 306,
    kCmdAlignRight = 307,
    kCmdNoIndent = 308,
    kCmdBlockIndent = 309,
    kCmdBodyIndent = 310,
    kCmdFirstLineIndent = 311,
    // Help (the about box's place in the menus)
    kCmdHelpMenu = 312,
};

// The file endings the open dialog offers and a window accepts as drops, OML first; compared
// without regard to letter case.
inline constexpr const char* kFolianOpenExtensions[] = {".oml",  ".txt", ".rtf",
                                                        ".html", ".htm", ".opf"};
inline constexpr size_t kFolianOpenExtensionCount =
    sizeof(kFolianOpenExtensions) / sizeof(kFolianOpenExtensions[0]);

// Whether a path ends in one of kFolianOpenExtensions.
bool FolianHasOpenExtension(const char* path);
