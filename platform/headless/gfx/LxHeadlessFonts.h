/** @file LxHeadlessFonts.h
 ** How the headless backend measures fonts: the device fonts by the reader's width tables,
 ** every other font by one fixed rule. **/
#pragma once

#include <cstdint>

#include "CLxString.h"
#include "DeviceFontMetrics.h"
#include "ILxFontImp.h"

// The rules, chosen so that tests can compute every width by hand:
// - Device fonts: the families and zoom of DeviceFontOfFamily (compiler/DeviceFontMetrics.h),
//   the bold style bit choosing the bold face. A code unit is measured as its byte in the device
//   character set ("-" when it has none) in the face's width table, times the zoom. The line
//   height is the face's line height times the zoom: the descent is a fifth of the line height
//   (rounded down) times the zoom, the ascent the rest, the leading 0.
// - Any other font, at size s (at least 1), in pixels: every code unit is round(0.6 s) wide,
//   the ascent is round(0.8 s), the descent s minus the ascent, the leading 0. Style bits do not
//   change the widths.
struct LxHeadlessFace {
    bool device = false;
    DeviceFace face = DeviceFace::Small;  // device fonts
    int32_t zoom = 1;                     // device fonts
    int32_t size = 12;                    // other fonts: size in pixels
};

// The family and size a context measures with before a font is set.
inline constexpr char16_t kLxHeadlessDefaultFamily[] = u"Plain";
inline constexpr int32_t kLxHeadlessDefaultSize = 12;

LxHeadlessFace LxHeadlessFaceFor(const CLxString& family, int32_t size, uint32_t style);
LxHeadlessFace LxHeadlessFaceFor(const ILxFontImp& font);

int32_t LxHeadlessCharWidth(const LxHeadlessFace& face, char16_t unit);
LxFontMetrics LxHeadlessFontMetrics(const LxHeadlessFace& face);
