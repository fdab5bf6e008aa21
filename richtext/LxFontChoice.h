/** @file LxFontChoice.h
 ** The font a character format is measured and drawn with: the handheld rules of the case bit,
 ** the link underline, and the font cache. **/
#pragma once

#include <cstdint>

#include "CLxFont.h"
#include "CLxString.h"

struct LxFontRequest {
    CLxString name;
    int32_t size = 0;
    uint32_t style = 0;
};

// The name, size and style bits a format with these fields asks the cache for: case bit 1
// (0x2) selects the handheld font rules, mark bit 0 (0x1, a link) adds underline.
LxFontRequest LxChooseFont(const CLxString& name, int32_t pointSize, uint32_t styleBits,
                           uint32_t caseBits, uint32_t markBits);

// The same, from the font field (an index into the font-name table), fetched from the shared
// cache.
CLxRef<CLxFont> LxFontForFormat(uint32_t fontIndex, int32_t pointSize, uint32_t styleBits,
                                uint32_t caseBits, uint32_t markBits);
