/** @file ILxFontImp.h
 ** The platform's font: the native font made for a family name, a size and style bits. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxString.h"

// Style bits of a font request, as in a character format's style bits.
inline constexpr uint32_t kLxFontBold = 0x01;
inline constexpr uint32_t kLxFontItalic = 0x02;
inline constexpr uint32_t kLxFontUnderline = 0x04;
inline constexpr uint32_t kLxFontStrikethrough = 0x08;

// Vertical metrics of a font in pixels; a line of it is ascent + descent + leading high.
struct LxFontMetrics {
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t leading = 0;

    int32_t LineHeight() const { return ascent + descent + leading; }
    friend bool operator==(const LxFontMetrics&, const LxFontMetrics&) = default;
};

// One native font. The font cache (`CLxFont`) owns it and shares it by its own reference count;
// a graphics context only borrows it while it is set. Measuring goes through the graphics
// context (ILxGraphicsContextImp.h), which knows the surface the text lands on.
class ILxFontImp {
public:
    // 0: releases the native font.
    virtual ~ILxFontImp() = default;

    // 1: the request this font was made for: family name as asked, size in points (the
    // device fonts take their zoom from it) and kLxFont... style bits.
    virtual const CLxString& Family() const = 0;
    virtual int32_t Size() const = 0;
    virtual uint32_t Style() const = 0;

    // The native font for a request, from the factory the program installed (LxPlatform.h).
    static std::unique_ptr<ILxFontImp> Create(const CLxString& family, int32_t size,
                                              uint32_t style);
};
