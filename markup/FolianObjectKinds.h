/** @file FolianObjectKinds.h
 ** The ten kinds of document objects embedded in the editor's text: their codes, names,
 ** capability flags, and the data block each one carries. **/
#pragma once

#include <cstdint>

#include "CLxRef.h"
#include "CLxString.h"
#include "CMemBuffer.h"
#include "LxFourCC.h"
#include "LxStatus.h"

class CFolianImageEntry;
class CFolianSidebarEntry;
class CLxType;

// Four-character kind codes, as the rich-text engine stores them.
inline constexpr uint32_t kFolianAnchor = LxFourCC("Anch");
inline constexpr uint32_t kFolianBookPlate = LxFourCC("Info");
inline constexpr uint32_t kFolianComment = LxFourCC("Cmnt");
inline constexpr uint32_t kFolianHeading = LxFourCC("Head");
inline constexpr uint32_t kFolianHyphen = LxFourCC("Hyph");
inline constexpr uint32_t kFolianImage = LxFourCC("Imag");
inline constexpr uint32_t kFolianLink = LxFourCC("Link");
inline constexpr uint32_t kFolianRule = LxFourCC("Rule");
inline constexpr uint32_t kFolianSidebar = LxFourCC("Sdbr");
inline constexpr uint32_t kFolianTab = LxFourCC("Tab ");

// Handler capability bytes: measure, dispose, draw and export; or measure and draw only.
inline constexpr uint8_t kFolianLiveValueFlags = 0x17;
inline constexpr uint8_t kFolianPlainFlags = 0x05;

// One row per kind, in registration order.
struct FolianKindInfo {
    uint32_t code;
    const char* registrationName;  // also the clipboard flavour's name
    uint8_t flags;
};
inline constexpr int kFolianKindCount = 10;
extern const FolianKindInfo kFolianKinds[kFolianKindCount];
// The row of `code`, or null for a kind that is not one of ours.
const FolianKindInfo* FolianFindKind(uint32_t code);

// Status of a translator asked for something it cannot turn into an object.
inline constexpr LxStatus kFolianNotTranslatable = 62;

// --- Data blocks. Each kind's data is one typed object (or nothing), written into a fresh
// buffer by the Make functions and read back by the Read functions; a block of the wrong type
// gives 54. ---

// 'Anch' (name), 'Cmnt' (text), 'Link' (target as written, "#name"): a typed string.
LxStatus FolianMakeStringData(const CLxString& text, CMemBuffer& data);
LxStatus FolianReadStringData(const CMemBuffer& data, CLxString& text);

// 'Rule' (width) and 'Tab ' (position): a percent as a 4-byte big-endian typed blob.
LxStatus FolianMakePercentData(uint32_t percent, CMemBuffer& data);
LxStatus FolianReadPercentData(const CMemBuffer& data, uint32_t& percent);

// 'Head': a level from 0 to 4 and an optional title, as a typed array holding the level (a
// 4-byte big-endian blob) and, when there is a title, the title as a string. Heading data
// that is empty reads as level 0 without a title.
struct FolianHeadingValue {
    int32_t level = 0;
    bool hasTitle = false;
    CLxString title;
};
LxStatus FolianMakeHeadingData(const FolianHeadingValue& heading, CMemBuffer& data);
LxStatus FolianReadHeadingData(const CMemBuffer& data, FolianHeadingValue& heading);

// 'Imag' carries a CFolianImageEntry (CFolianImageEntry.h) and 'Sdbr' a CFolianSidebarEntry
// without its body (CFolianSidebarEntry.h); 'Info' and 'Hyph' carry no data.
LxStatus FolianMakeEntryData(const CLxType& entry, CMemBuffer& data);
// The entry an object's data holds; null when the data is absent, empty, unreadable or of
// another type.
CLxRef<CFolianImageEntry> FolianReadImageData(const CMemBuffer* data);
CLxRef<CFolianSidebarEntry> FolianReadSidebarData(const CMemBuffer* data);

// The 32-bit hash of a name (the CRC-32 of its UTF-16 code units, CLxString::Hash), and of a
// link target: the target without its leading '#'.
uint32_t FolianNameHash(const CLxString& name);
uint32_t FolianLinkTargetHash(const CLxString& target);

// Percent arguments above 100 are taken as 100.
inline constexpr uint32_t kFolianMaxPercent = 100;
