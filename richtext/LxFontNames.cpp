/** @file LxFontNames.cpp
 ** The font-name list, with a hash index so that looking a name up stays cheap. **/
#include "LxFontNames.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct NameTable {
    std::vector<CLxString> names;
    std::unordered_map<std::u16string, uint32_t> index;
};

NameTable& Table() {
    // Created on first use and never destroyed or shrunk.
    static NameTable table;
    return table;
}

}  // namespace

uint32_t LxFontNameIndex(const CLxString& name) {
    NameTable& table = Table();
    // The key is the exact UTF-16 units, so the lookup is case-sensitive.
    std::u16string key(name.Text(), name.Length());
    auto it = table.index.find(key);
    if (it != table.index.end()) return it->second;
    // The new index is the position at which the name is appended, which keeps `names` and `index`
    // in step.
    const auto index = static_cast<uint32_t>(table.names.size());
    table.names.push_back(name);
    table.index.emplace(std::move(key), index);
    return index;
}

CLxString LxFontNameAt(uint32_t index) {
    const NameTable& table = Table();
    // Any index the table has not handed out gives the fallback name.
    if (index >= table.names.size()) return CLxString(u"Times");
    return table.names[index];
}

uint32_t LxFontNameCount() { return static_cast<uint32_t>(Table().names.size()); }
