/** @file LxObjectRegistry.cpp
 ** The process-wide object-kind and translator tables, and the clipboard ids of flavours. **/
#include "LxObjectRegistry.h"

#include <map>
#include <memory>
#include <vector>

#include "ILxScrapImp.h"
#include "LxPlatform.h"
#include "LxScrapFlavours.h"

namespace {

std::unique_ptr<std::vector<LxObjectKindEntry>>& KindTable() {
    static std::unique_ptr<std::vector<LxObjectKindEntry>> table;
    return table;
}

std::unique_ptr<std::vector<LxTranslatorEntry>>& TranslatorTable() {
    static std::unique_ptr<std::vector<LxTranslatorEntry>> table;
    return table;
}

std::map<uint32_t, uint32_t>& FlavourIds() {
    static std::map<uint32_t, uint32_t> ids;
    return ids;
}

// Removes the entry for `code` owned by `owner` from a table made on first use, freeing the
// table with its last entry.
template <class Entry, class Owner>
LxStatus RemoveEntry(std::unique_ptr<std::vector<Entry>>& table, uint32_t code, Owner* owner,
                     Owner* Entry::*field) {
    if (!table) return kLxRtNotRegistered;
    for (auto it = table->begin(); it != table->end(); ++it) {
        if (it->code != code) continue;
        if ((*it).*field != owner) return kLxRtAlreadyRegistered;
        table->erase(it);
        if (table->empty()) table.reset();
        return kLxOk;
    }
    return kLxRtNotRegistered;
}

}  // namespace

uint32_t LxRegisterFlavour(uint32_t code, const CLxString& name) {
    auto found = FlavourIds().find(code);
    if (found != FlavourIds().end()) return found->second;
    uint32_t id = 0;
    if (code == kLxFlavourText) {
        id = kLxScrapText;
    } else if (code == kLxFlavourUnicodeText) {
        id = kLxScrapUnicodeText;
    } else {
        const LxPlatformFactories& platform = LxInstalledPlatform();
        if (!platform.createScrap) return 0;  // a backend without a clipboard
        std::unique_ptr<ILxScrapImp> scrap = platform.createScrap();
        if (!scrap) return 0;
        id = scrap->RegisterFormat(name);
    }
    FlavourIds().emplace(code, id);
    return id;
}

uint32_t LxFlavourFormatId(uint32_t code) {
    auto found = FlavourIds().find(code);
    return found == FlavourIds().end() ? 0 : found->second;
}

LxStatus LxRegisterObjectKind(uint32_t code, const CLxString& name, RTObjectHandler* handler) {
    LxRegisterFlavour(code, name);
    auto& table = KindTable();
    if (!table) table = std::make_unique<std::vector<LxObjectKindEntry>>();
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
    if (!table || index < 0 || index >= int32_t(table->size())) return nullptr;
    return &(*table)[size_t(index)];
}

bool LxObjectKindTableExists() { return KindTable() != nullptr; }

LxStatus LxRegisterTranslator(uint32_t code, const CLxString& name,
                              RTFlavorTranslator* translator) {
    LxRegisterFlavour(code, name);
    auto& table = TranslatorTable();
    if (!table) table = std::make_unique<std::vector<LxTranslatorEntry>>();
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
