/** @file LxFontChoice.cpp
 ** Choosing a format's font. **/
#include "LxFontChoice.h"

#include <unordered_map>

#include "LxFontNames.h"

namespace {

// These are case bit 1 and mark bit 0, the only case and mark bits LxChooseFont reads.
constexpr uint32_t kHandheldCase = 0x2;
constexpr uint32_t kLinkMark = 0x1;

// The fonts of the formats seen lately: every measured run asks, so the name lookup and the
// cache's key are skipped for a format already seen with the same cache.
struct FormatKey {
    uint32_t font;
    int32_t size;
    uint32_t style;
    // The handheld bit stays at 0x2 and the link bit is moved to 0x100, so the two never overlap.
    // Other case and mark bits are left out, since they do not change the font.
    uint32_t rules;  // the case and mark bits that change the choice
    bool operator==(const FormatKey&) const = default;
};
struct FormatKeyHash {
    size_t operator()(const FormatKey& k) const {
        return (static_cast<size_t>(k.font) * 1000003u) ^ (static_cast<size_t>(k.size) << 16) ^
               (static_cast<size_t>(k.style) << 40) ^ (static_cast<size_t>(k.rules) << 48);
    }
};
struct FormatMemo {
    // When the shared cache's generation changes, the memo is cleared, so no font from an older
    // cache state is handed out.
    uint64_t generation = 0;
    std::unordered_map<FormatKey, CLxRef<CLxFont>, FormatKeyHash> fonts;
};

bool Is(const CLxString& name, const char16_t* other) {
    return name.Compare(CLxString(other)) == 0;
}

}  // namespace

LxFontRequest LxChooseFont(const CLxString& name, int32_t pointSize, uint32_t styleBits,
                           uint32_t caseBits, uint32_t markBits) {
    LxFontRequest request{name, pointSize, styleBits};
    // Example: another family at 10 points becomes 8, and 12 becomes 9 (12*80/100 truncated). For
    // the listed names, 22 becomes OvrelText9 at 2, and 18 becomes OvrelSubscript6 at 12.
    if (caseBits & kHandheldCase) {
        const bool deviceFamily = Is(name, u"NOvrelText9") || Is(name, u"OvrelText9") ||
                                  Is(name, u"NOvrelText12") || Is(name, u"OvrelText12");
        if (!deviceFamily) {
            request.size = pointSize * 80 / 100;
        } else if (pointSize % 11 == 0) {
            request.name = CLxString(u"OvrelText9");
            request.size = pointSize / 11;
        } else {
            request.name = CLxString(u"OvrelSubscript6");
            request.size = pointSize * 6 / 9;
        }
    }
    if (markBits & kLinkMark) request.style |= kLxFontUnderline;
    return request;
}

CLxRef<CLxFont> LxFontForFormat(uint32_t fontIndex, int32_t pointSize, uint32_t styleBits,
                                uint32_t caseBits, uint32_t markBits) {
    // One memo is shared by every call in the process.
    static FormatMemo memo;
    CLxFont::Cache& cache = CLxFont::Cache::Shared();
    if (memo.generation != CLxFont::Cache::Generation()) {
        memo.fonts.clear();
        memo.generation = CLxFont::Cache::Generation();
    }
    // The key holds the font index, not the name, so a hit skips both the name lookup and the
    // cache.
    const FormatKey key{fontIndex, pointSize, styleBits,
                        (caseBits & kHandheldCase) | ((markBits & kLinkMark) << 8)};
    auto it = memo.fonts.find(key);
    if (it != memo.fonts.end()) return it->second;
    const LxFontRequest request =
        LxChooseFont(LxFontNameAt(fontIndex), pointSize, styleBits, caseBits, markBits);
    // On a miss, the font is fetched from the shared cache and remembered under the key.
    CLxRef<CLxFont> font = cache.Get(request.name, request.size, request.style);
    memo.fonts.emplace(key, font);
    return font;
}
