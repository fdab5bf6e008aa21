/** @file FolianFonts.cpp
 ** The device fonts the editor's text is set in. **/
#include "FolianFonts.h"

#include <cstring>

namespace {

constexpr const char* kNormalSmallFont = "NOvrelText9";
constexpr const char* kNormalLargeFont = "NOvrelText12";
constexpr const char* kSmallFont = "OvrelText9";
constexpr const char* kLargeFont = "OvrelText12";
constexpr const char* kSubscriptFont = "OvrelSubscript6";

CLxString Narrow(const char* text) { return CLxString(text, uint32_t(std::strlen(text)), 1); }

}  // namespace

FolianFontSpec FolianFontFor(FolianFontKind kind, int32_t magnification, bool largeBase) {
    // Magnifications of zero or below count as 1, so no size drops to zero. At magnification 2 the
    // subscript font is 12 high with its baseline 2 down.
    const int32_t u = magnification < 1 ? 1 : magnification;
    switch (kind) {
        case FolianFontKind::Small:
            return {Narrow(kSmallFont), 9 * u, 0};
        case FolianFontKind::Large:
            return {Narrow(kLargeFont), 11 * u, 0};
        // Subscript and superscript share one font and size and differ only in the sign of the
        // shift, which FolianFontKindOf reads back.
        case FolianFontKind::Subscript:
            return {Narrow(kSubscriptFont), 6 * u, -u};
        case FolianFontKind::Superscript:
            return {Narrow(kSubscriptFont), 6 * u, 3 * u};
        case FolianFontKind::Normal:
        default:
            return {Narrow(largeBase ? kNormalLargeFont : kNormalSmallFont),
                    largeBase ? 11 * u : 9 * u, 0};
    }
}

FolianFontKind FolianFontKindOf(const CLxString& name, int32_t shift) {
    if (name.Compare(Narrow(kSmallFont)) == 0) return FolianFontKind::Small;
    if (name.Compare(Narrow(kLargeFont)) == 0) return FolianFontKind::Large;
    // The shift decides between the two kinds that share the subscript font; a shift of 0 reads
    // back as Superscript.
    if (name.Compare(Narrow(kSubscriptFont)) == 0)
        return shift < 0 ? FolianFontKind::Subscript : FolianFontKind::Superscript;
    // Both normal fonts, and any name the editor does not set, fall through to Normal.
    return FolianFontKind::Normal;
}
