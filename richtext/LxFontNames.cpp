/** @file LxFontNames.cpp
 ** The process-wide font-name table. **/
#include "LxFontNames.h"

#include <vector>

namespace {

std::vector<CLxString>& Names() {
    static std::vector<CLxString> names;
    return names;
}

}  // namespace

uint32_t LxFontNameIndex(const CLxString& name) {
    std::vector<CLxString>& names = Names();
    for (uint32_t i = 0; i < names.size(); ++i)
        if (names[i].Compare(name) == 0) return i;
    names.push_back(name);
    return uint32_t(names.size() - 1);
}

CLxString LxFontNameAt(uint32_t index) {
    const std::vector<CLxString>& names = Names();
    if (index >= names.size()) return CLxString(u"Times");
    return names[index];
}

uint32_t LxFontNameCount() { return uint32_t(Names().size()); }
