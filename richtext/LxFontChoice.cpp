/** @file LxFontChoice.cpp
 ** Choosing a format's font. **/
#include "LxFontChoice.h"

#include "LxFontNames.h"

namespace {

constexpr uint32_t kHandheldCase = 0x2;
constexpr uint32_t kLinkMark = 0x1;

bool Is(const CLxString& name, const char16_t* other) {
    return name.Compare(CLxString(other)) == 0;
}

}  // namespace

LxFontRequest LxChooseFont(const CLxString& name, int32_t pointSize, uint32_t styleBits,
                           uint32_t caseBits, uint32_t markBits) {
    LxFontRequest request{name, pointSize, styleBits};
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
    const LxFontRequest request = LxChooseFont(LxFontNameAt(fontIndex), pointSize,
                                               styleBits, caseBits, markBits);
    return CLxFont::Cache::Shared().Get(request.name, request.size, request.style);
}
