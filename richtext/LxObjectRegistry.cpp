/** @file LxObjectRegistry.cpp
 ** The process-wide object-kind and translator tables, and their flavours on the clipboard. **/
#include "LxObjectRegistry.h"

#include <memory>
#include <vector>

#include "CLxClipboard.h"

namespace {

// Null until the first registration creates the vector, and reset to null when RemoveEntry erases
// its last entry; LxObjectKindTableExists tells these two states apart.
std::unique_ptr<std::vector<LxObjectKindEntry>>& KindTable() {
    static std::unique_ptr<std::vector<LxObjectKindEntry>> table;
    return table;
}

// Same lifetime as the kind table: made by the first LxRegisterTranslator and freed with its last
// entry.
std::unique_ptr<std::vector<LxTranslatorEntry>>& TranslatorTable() {
    static std::unique_ptr<std::vector<LxTranslatorEntry>> table;
    return table;
}

// Removes the entry for `code` owned by `owner` from a table made on first use, freeing the
// table with its last entry.
template <class Entry, class Owner>
LxStatus RemoveEntry(std::unique_ptr<std::vector<Entry>>& table, uint32_t code, Owner* owner,
                     Owner* Entry::*field) {
    // No table means nothing was registered, or the last entry is already gone, so the code is
    // unknown.
    if (!table) return kLxRtNotRegistered;
    for (auto it = table->begin(); it != table->end(); ++it) {
        if (it->code != code) continue;
        // Registration never adds a second entry for a code, so the first match is the only one; a
        // different owner leaves it in place.
        if ((*it).*field != owner) return kLxRtAlreadyRegistered;
        table->erase(it);
        // Freeing the emptied vector makes the TableExists functions report false again, and the
        // next registration makes a fresh one.
        if (table->empty()) table.reset();
        return kLxOk;
    }
    return kLxRtNotRegistered;
}

}  // namespace

uint32_t LxRegisterFlavour(uint32_t code, const CLxString& name) {
    return CLxClipboard::Get().RegisterFlavour(code, name);
}

uint32_t LxFlavourFormatId(uint32_t code) { return CLxClipboard::Get().FormatOf(code); }

LxStatus LxRegisterObjectKind(uint32_t code, const CLxString& name, RTObjectHandler* handler) {
    // The flavour is registered before the table check and its result is ignored, so this succeeds
    // even when no clipboard backend is installed.
    LxRegisterFlavour(code, name);
    auto& table = KindTable();
    if (!table) table = std::make_unique<std::vector<LxObjectKindEntry>>();
    // A code already present keeps its first handler and still returns kLxOk, so the caller cannot
    // tell that its handler was not stored.
    if (LxFindObjectKind(code)) return kLxOk;
    table->push_back({code, handler, 0});
    return kLxOk;
}

LxStatus LxUnregisterObjectKind(uint32_t code, RTObjectHandler* handler) {
    return RemoveEntry(KindTable(), code, handler, &LxObjectKindEntry::handler);
}

const LxObjectKindEntry* LxFindObjectKind(uint32_t code) {
    const auto& table = KindTable();
    if (!table) return nullptr;
    for (const LxObjectKindEntry& entry : *table)
        if (entry.code == code) return &entry;
    return nullptr;
}

const LxObjectKindEntry* LxObjectKindAt(int32_t index) {
    const auto& table = KindTable();
    // The pointer points into the vector: a later registration may reallocate it, and a removal
    // shifts every later entry down one index.
    if (!table || index < 0 || index >= int32_t(table->size())) return nullptr;
    return &(*table)[size_t(index)];
}

bool LxObjectKindTableExists() { return KindTable() != nullptr; }

LxStatus LxRegisterTranslator(uint32_t code, const CLxString& name,
                              RTFlavorTranslator* translator) {
    LxRegisterFlavour(code, name);
    auto& table = TranslatorTable();
    if (!table) table = std::make_unique<std::vector<LxTranslatorEntry>>();
    // As for object kinds, a duplicate code keeps its first translator and still reports kLxOk.
    if (LxFindTranslator(code)) return kLxOk;
    table->push_back({code, translator});
    return kLxOk;
}

LxStatus LxUnregisterTranslator(uint32_t code, RTFlavorTranslator* translator) {
    return RemoveEntry(TranslatorTable(), code, translator, &LxTranslatorEntry::translator);
}

const LxTranslatorEntry* LxFindTranslator(uint32_t code) {
    const auto& table = TranslatorTable();
    if (!table) return nullptr;
    for (const LxTranslatorEntry& entry : *table)
        if (entry.code == code) return &entry;
    return nullptr;
}

const LxTranslatorEntry* LxTranslatorAt(int32_t index) {
    const auto& table = TranslatorTable();
    if (!table || index < 0 || index >= int32_t(table->size())) return nullptr;
    return &(*table)[size_t(index)];
}

bool LxTranslatorTableExists() { return TranslatorTable() != nullptr; }
