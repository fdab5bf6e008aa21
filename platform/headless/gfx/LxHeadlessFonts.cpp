/** @file LxHeadlessFonts.cpp
 ** The headless backend's font rules: device width tables, and a fixed rule for other fonts. **/
#include "LxHeadlessFonts.h"

#include <algorithm>

#include "LxCharTable.h"

namespace {

struct DeviceFamily {
    const char16_t* name;
    DeviceFace plain;
    DeviceFace bold;
    int32_t nominalSize;
};

const DeviceFamily kDeviceFamilies[] = {
    {u"OvrelText9", DeviceFace::Small, DeviceFace::SmallBold, 9},
    {u"NOvrelText9", DeviceFace::Small, DeviceFace::SmallBold, 9},
    {u"OvrelText9B", DeviceFace::SmallBold, DeviceFace::SmallBold, 9},
    {u"OvrelText12", DeviceFace::Large, DeviceFace::LargeBold, 11},
    {u"NOvrelText12", DeviceFace::Large, DeviceFace::LargeBold, 11},
    {u"OvrelText12B", DeviceFace::LargeBold, DeviceFace::LargeBold, 11},
    {u"OvrelSubscript6", DeviceFace::Script, DeviceFace::Script, 6},
};

}  // namespace

LxHeadlessFace LxHeadlessFaceFor(const CLxString& family, int32_t size, uint32_t style) {
    LxHeadlessFace face;
    for (const DeviceFamily& device : kDeviceFamilies) {
        if (family.Compare(CLxString(device.name)) != 0) continue;
        face.device = true;
        face.face = (style & kLxFontBold) ? device.bold : device.plain;
        face.zoom = std::max<int32_t>(1, (size + device.nominalSize / 2) / device.nominalSize);
        return face;
    }
    face.size = std::max<int32_t>(1, size);
    return face;
}

LxHeadlessFace LxHeadlessFaceFor(const ILxFontImp& font) {
    return LxHeadlessFaceFor(font.Family(), font.Size(), font.Style());
}

int32_t LxHeadlessCharWidth(const LxHeadlessFace& face, char16_t unit) {
    if (!face.device) return (face.size * 6 + 5) / 10;
    uint8_t byte = '-';
    if (!LxUnicodeToByte(unit, 1, &byte)) byte = '-';
    return DeviceCharWidth(face.face, byte) * face.zoom;
}

LxFontMetrics LxHeadlessFontMetrics(const LxHeadlessFace& face) {
    LxFontMetrics metrics;
    if (face.device) {
        const int32_t lineHeight = DeviceLineHeight(face.face);
        metrics.descent = lineHeight / 5 * face.zoom;
        metrics.ascent = (lineHeight - lineHeight / 5) * face.zoom;
    } else {
        metrics.ascent = (face.size * 8 + 5) / 10;
        metrics.descent = face.size - metrics.ascent;
    }
    return metrics;
}
