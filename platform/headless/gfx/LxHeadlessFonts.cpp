/** @file LxHeadlessFonts.cpp
 ** The headless backend's font rules: device width tables, and a fixed rule for other fonts. **/
#include "LxHeadlessFonts.h"

#include <algorithm>

#include "LxCharTable.h"

// Turns a font request into a face to measure with. A family the device tables know becomes a
// device face and zoom, and bold picks the bold face. Any other family keeps its size, raised to
// at least 1, so a size of 0 measures as 1. Widths and metrics then depend on that face alone.
LxHeadlessFace LxHeadlessFaceFor(const CLxString& family, int32_t size, uint32_t style) {
    LxHeadlessFace face;
    if (DeviceFontOfFamily(std::u16string_view(family.Text(), family.Length()), size,
                           (style & kLxFontBold) != 0, &face.face, &face.zoom)) {
        face.device = true;
        return face;
    }
    face.size = std::max<int32_t>(1, size);
    return face;
}

LxHeadlessFace LxHeadlessFaceFor(const ILxFontImp& font) {
    return LxHeadlessFaceFor(font.Family(), font.Size(), font.Style());
}

int32_t LxHeadlessCharWidth(const LxHeadlessFace& face, char16_t unit) {
    // Integer round(0.6 s): size 12 gives (72+5)/10 = 7.
    if (!face.device) return (face.size * 6 + 5) / 10;
    uint8_t byte = '-';
    if (!LxUnicodeToByte(unit, 1, &byte)) byte = '-';
    return DeviceCharWidth(face.face, byte) * face.zoom;
}

LxFontMetrics LxHeadlessFontMetrics(const LxHeadlessFace& face) {
    LxFontMetrics metrics;
    if (face.device) {
        const int32_t lineHeight = DeviceLineHeight(face.face);
        // Line height 13 gives descent 13/5 = 2 and ascent 11, each then times the zoom.
        metrics.descent = lineHeight / 5 * face.zoom;
        metrics.ascent = (lineHeight - lineHeight / 5) * face.zoom;
    } else {
        // Size 12 gives ascent (96+5)/10 = 10 and descent 2.
        metrics.ascent = (face.size * 8 + 5) / 10;
        metrics.descent = face.size - metrics.ascent;
    }
    return metrics;
}
