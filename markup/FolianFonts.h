/** @file FolianFonts.h
 ** The device fonts the editor's text is set in, by kind, at a magnification. **/
#pragma once

#include <cstdint>

#include "CLxString.h"

enum class FolianFontKind : uint8_t { Normal, Small, Large, Subscript, Superscript };

struct FolianFontSpec {
    CLxString name;
    int32_t size;
    int32_t shift;  // the baseline shift: down for subscript, up for superscript
};

// The font of a kind at `magnification` (taken as 1 below 1); the normal font is the large
// one when `largeBase`.
FolianFontSpec FolianFontFor(FolianFontKind kind, int32_t magnification, bool largeBase);
// The kind of the font a run is in (Normal for any font the editor does not set).
FolianFontKind FolianFontKindOf(const CLxString& name, int32_t shift);
