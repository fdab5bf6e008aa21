/** @file LxObjectRegistry.h
 ** The process-wide tables of object kinds and flavour translators of the rich-text engine. **/
#pragma once

#include <cstdint>

#include "LxRichTextTypes.h"

class CLxString;
class RTFlavorTranslator;
class RTObjectHandler;

// Each table is created by its first registration and freed when its last entry goes. A code
// already present keeps its first entry.
struct LxObjectKindEntry {
    uint32_t code;
    RTObjectHandler* handler;
    uint32_t reserved;
};
struct LxTranslatorEntry {
    uint32_t code;
    RTFlavorTranslator* translator;
};

// Registers `name` as a clipboard flavour (when a clipboard is installed) and adds the entry.
LxStatus LxRegisterObjectKind(uint32_t code, const CLxString& name, RTObjectHandler* handler);
// -9478 for an unknown code, -1717 for a code registered with another handler.
LxStatus LxUnregisterObjectKind(uint32_t code, RTObjectHandler* handler);
// The entry for `code`, or null.
const LxObjectKindEntry* LxFindObjectKind(uint32_t code);
// Entries in registration order; null past the last.
const LxObjectKindEntry* LxObjectKindAt(int32_t index);
// Whether the table exists at all (it is freed with its last entry).
bool LxObjectKindTableExists();

LxStatus LxRegisterTranslator(uint32_t code, const CLxString& name, RTFlavorTranslator* translator);
LxStatus LxUnregisterTranslator(uint32_t code, RTFlavorTranslator* translator);
const LxTranslatorEntry* LxFindTranslator(uint32_t code);
const LxTranslatorEntry* LxTranslatorAt(int32_t index);
bool LxTranslatorTableExists();

// The platform format of a flavour code registered with the clipboard in use (CLxClipboard::Get)
// here or by a CLxRichText; 0 when the code was never registered there.
uint32_t LxFlavourFormatId(uint32_t code);
// Registers `code` under `name` with the clipboard in use; a code keeps its first name. Without
// a clipboard backend nothing can be put or read, and 0 is returned.
uint32_t LxRegisterFlavour(uint32_t code, const CLxString& name);
