/** @file CLxFont.cpp
 ** Making the rich text's fonts and sharing them through the cache. **/
#include "CLxFont.h"

namespace {

// An empty prefix matches any name; a name shorter than the prefix never matches.
bool StartsWith(const CLxString& name, const char16_t* prefix) {
    for (uint32_t i = 0; prefix[i] != 0; ++i) {
        if (i >= name.Length() || name.Text()[i] != prefix[i]) return false;
    }
    return true;
}

bool Is(const CLxString& name, const char16_t* other) {
    return name.Compare(CLxString(other)) == 0;
}

// Counts the shared caches created so far; read through Cache::Generation.
uint64_t g_generation = 0;

std::unique_ptr<CLxFont::Cache>& SharedCache() {
    static std::unique_ptr<CLxFont::Cache> cache;
    return cache;
}

}  // namespace

CLxString CLxFont::PlatformFamily(const CLxString& name, uint32_t style, uint32_t* platformStyle) {
    *platformStyle = style;
    // Only bold requests for the four exact device names change: for "NOvrelText12" in bold, the
    // family becomes "OvrelText12B" and the bold bit is cleared, since that face is already bold.
    if (!(style & kLxFontBold)) return name;
    const char16_t* bold = nullptr;
    if (Is(name, u"OvrelText9") || Is(name, u"NOvrelText9")) bold = u"OvrelText9B";
    if (Is(name, u"OvrelText12") || Is(name, u"NOvrelText12")) bold = u"OvrelText12B";
    if (!bold) return name;
    *platformStyle = style & ~kLxFontBold;
    return CLxString(bold);
}

CLxFont::CLxFont(const CLxString& family, int32_t size, uint32_t style)
    : m_family(family), m_size(size), m_style(style) {
    uint32_t platformStyle = 0;
    const CLxString platformFamily = PlatformFamily(family, style, &platformStyle);
    m_imp = ILxFontImp::Create(platformFamily, size, platformStyle);
    // The kind flags come from the requested family, not the platform one; the prefix "OvrelText"
    // also covers the bold faces' names.
    m_symbol = StartsWith(family, u"Tessaly");
    m_device = StartsWith(family, u"NOvrelText") || StartsWith(family, u"OvrelText") ||
               StartsWith(family, u"OvrelSubscript") || StartsWith(family, u"Ovrel vArod");
}

CLxRef<CLxFont> CLxFont::Create(const CLxString& name, int32_t size, uint32_t style) {
    // The new font starts with a count of one, which Adopt takes over without adding another.
    return CLxRef<CLxFont>::Adopt(new CLxFont(name, size, style));
}

CLxFont::Cache& CLxFont::Cache::Shared() {
    if (!SharedCache()) Initialise();
    return *SharedCache();
}

// A call while a cache exists does nothing, so the generation moves only when a new cache is made,
// for example after Terminate.
void CLxFont::Cache::Initialise() {
    if (SharedCache()) return;
    SharedCache() = std::make_unique<Cache>();
    ++g_generation;
}

uint64_t CLxFont::Cache::Generation() { return g_generation; }

void CLxFont::Cache::Terminate() { SharedCache().reset(); }

CLxRef<CLxFont> CLxFont::Cache::Get(const CLxString& name, int32_t size, uint32_t style) {
    // Clamping and truncating before building the key make Get("X", 2, 0) and Get("X", 3, 0) share
    // one size-4 font. Names longer than 255 units share an entry with their first 255 units.
    if (size < kMinimumSize) size = kMinimumSize;
    const uint32_t length = name.Length() < kMaxNameLength ? name.Length() : kMaxNameLength;
    Key key{std::u16string(name.Text(), length), size, style};
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    // The font is made from the truncated name, so its Family matches its key.
    CLxRef<CLxFont> font = Create(CLxString(key.name.data(), length), size, style);
    m_fonts.emplace(std::move(key), font);
    return font;
}
