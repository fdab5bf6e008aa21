/** @file DeviceFontWidths.cpp
 ** The width tables of the reader's fonts and the rules that pick one. **/
#include "DeviceFontMetrics.h"

// These tables approximate the handheld's device fonts (a small proportional sans-serif face).
// The entries the book format depends on (space, "a", "i", "M", "W", "-", "0" and the widest
// character of each face) are exact; the others are estimates that can be replaced by metrics
// measured on the device without touching any code.
namespace {

// small font
const int32_t kSmallWidths[256] = {
    0, 5, 5, 5, 5, 5, 5, 5, 5, 5,  0, 5, 5, 0, 5, 5,  // 0x00
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5,  5, 5, 5, 5, 5, 5,  // 0x10
    2, 2, 4, 6, 5, 7, 6, 2, 3, 3,  4, 6, 2, 4, 2, 4,  // 0x20
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5,  2, 2, 4, 5, 4, 5,  // 0x30
    8, 6, 5, 5, 6, 4, 4, 6, 6, 2,  4, 5, 4, 8, 6, 6,  // 0x40
    5, 6, 5, 5, 6, 6, 6, 8, 6, 6,  5, 3, 4, 3, 4, 5,  // 0x50
    3, 5, 5, 4, 5, 5, 3, 5, 5, 2,  3, 5, 2, 8, 5, 5,  // 0x60
    5, 5, 3, 4, 3, 5, 5, 7, 5, 5,  4, 4, 2, 4, 5, 5,  // 0x70
    6, 5, 2, 5, 4, 8, 5, 5, 4, 11, 5, 3, 8, 7, 7, 7,  // 0x80
    7, 2, 2, 4, 4, 3, 5, 9, 4, 8,  4, 3, 8, 5, 5, 6,  // 0x90
    2, 2, 5, 5, 6, 6, 2, 5, 4, 8,  4, 6, 5, 4, 8, 4,  // 0xA0
    4, 6, 3, 3, 3, 5, 6, 2, 3, 3,  4, 6, 8, 8, 8, 5,  // 0xB0
    6, 6, 6, 6, 6, 6, 9, 5, 4, 4,  4, 4, 2, 2, 3, 2,  // 0xC0
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6,  6, 6, 6, 6, 5, 5,  // 0xD0
    5, 5, 5, 5, 5, 5, 8, 4, 5, 5,  5, 5, 2, 2, 3, 2,  // 0xE0
    5, 5, 5, 5, 5, 5, 5, 6, 5, 5,  5, 5, 5, 5, 5, 5,  // 0xF0
};

// small bold font
const int32_t kSmallBoldWidths[256] = {
    0, 6, 6, 6, 6, 6, 6,  6,  6, 6,  0, 6, 6, 0,  6, 6,  // 0x00
    6, 6, 6, 6, 6, 6, 6,  6,  6, 6,  6, 6, 6, 6,  6, 6,  // 0x10
    2, 2, 5, 7, 6, 8, 7,  2,  4, 4,  5, 7, 2, 5,  2, 5,  // 0x20
    6, 6, 6, 6, 6, 6, 6,  6,  6, 6,  2, 2, 5, 6,  5, 6,  // 0x30
    9, 7, 6, 6, 7, 5, 5,  7,  7, 2,  5, 6, 5, 10, 7, 7,  // 0x40
    6, 7, 6, 6, 7, 7, 7,  11, 7, 7,  6, 4, 5, 4,  5, 6,  // 0x50
    4, 6, 6, 5, 6, 6, 4,  6,  6, 3,  4, 6, 2, 9,  6, 6,  // 0x60
    6, 6, 4, 5, 4, 6, 6,  8,  6, 6,  5, 5, 2, 5,  6, 6,  // 0x70
    7, 6, 2, 6, 5, 9, 6,  6,  5, 17, 6, 4, 9, 8,  8, 8,  // 0x80
    8, 2, 2, 5, 5, 4, 6,  10, 5, 9,  5, 4, 9, 6,  6, 7,  // 0x90
    2, 2, 6, 6, 7, 7, 2,  6,  5, 9,  5, 7, 6, 5,  9, 5,  // 0xA0
    5, 7, 4, 4, 4, 6, 7,  2,  4, 4,  5, 7, 9, 9,  9, 6,  // 0xB0
    7, 7, 7, 7, 7, 7, 10, 6,  5, 5,  5, 5, 2, 2,  4, 2,  // 0xC0
    7, 7, 7, 7, 7, 7, 7,  7,  7, 7,  7, 7, 7, 7,  6, 6,  // 0xD0
    6, 6, 6, 6, 6, 6, 9,  5,  6, 6,  6, 6, 2, 2,  4, 2,  // 0xE0
    6, 6, 6, 6, 6, 6, 6,  7,  6, 6,  6, 6, 6, 6,  6, 6,  // 0xF0
};

// large font
const int32_t kLargeWidths[256] = {
    0,  6, 6, 6, 6, 6,  6,  6,  6, 6,  0, 6, 6,  0,  6,  6,  // 0x00
    6,  6, 6, 6, 6, 6,  6,  6,  6, 6,  6, 6, 6,  6,  6,  6,  // 0x10
    4,  3, 5, 8, 6, 9,  8,  3,  4, 4,  5, 8, 3,  4,  3,  5,  // 0x20
    7,  6, 6, 6, 6, 6,  6,  6,  6, 6,  3, 3, 5,  6,  5,  6,  // 0x30
    10, 8, 6, 6, 8, 5,  5,  8,  8, 3,  5, 6, 5,  10, 8,  8,  // 0x40
    6,  8, 6, 6, 8, 8,  8,  11, 8, 8,  6, 4, 5,  4,  5,  6,  // 0x50
    4,  6, 6, 5, 6, 6,  4,  6,  6, 3,  4, 6, 3,  10, 6,  6,  // 0x60
    6,  6, 4, 5, 4, 6,  6,  9,  6, 6,  5, 5, 3,  5,  6,  6,  // 0x70
    8,  6, 3, 6, 5, 10, 6,  6,  5, 13, 6, 4, 10, 9,  9,  9,  // 0x80
    9,  3, 3, 5, 5, 4,  6,  11, 5, 10, 5, 4, 10, 6,  6,  8,  // 0x90
    3,  3, 6, 6, 8, 8,  3,  6,  5, 10, 5, 8, 6,  5,  10, 5,  // 0xA0
    5,  8, 4, 4, 4, 6,  8,  3,  4, 4,  5, 8, 10, 10, 10, 6,  // 0xB0
    8,  8, 8, 8, 8, 8,  11, 6,  5, 5,  5, 5, 3,  3,  4,  3,  // 0xC0
    8,  8, 8, 8, 8, 8,  8,  8,  8, 8,  8, 8, 8,  8,  6,  6,  // 0xD0
    6,  6, 6, 6, 6, 6,  10, 5,  6, 6,  6, 6, 3,  3,  4,  3,  // 0xE0
    6,  6, 6, 6, 6, 6,  6,  8,  6, 6,  6, 6, 6,  6,  6,  6,  // 0xF0
};

// large bold font
const int32_t kLargeBoldWidths[256] = {
    0,  6, 6, 6, 6, 6,  6,  6,  6, 6,  0, 6, 6,  0,  6,  6,  // 0x00
    6,  6, 6, 6, 6, 6,  6,  6,  6, 6,  6, 6, 6,  6,  6,  6,  // 0x10
    2,  3, 5, 8, 6, 9,  8,  3,  4, 4,  5, 8, 3,  5,  3,  5,  // 0x20
    6,  6, 6, 6, 6, 6,  6,  6,  6, 6,  3, 3, 5,  6,  5,  6,  // 0x30
    10, 8, 6, 6, 8, 5,  5,  8,  8, 3,  5, 6, 5,  9,  8,  8,  // 0x40
    6,  8, 6, 6, 8, 8,  8,  10, 8, 8,  6, 4, 5,  4,  5,  6,  // 0x50
    4,  6, 6, 5, 6, 6,  4,  6,  6, 3,  4, 6, 3,  10, 6,  6,  // 0x60
    6,  6, 4, 5, 4, 6,  6,  9,  6, 6,  5, 5, 3,  5,  6,  6,  // 0x70
    8,  6, 3, 6, 5, 10, 6,  6,  5, 12, 6, 4, 10, 9,  9,  9,  // 0x80
    9,  3, 3, 5, 5, 4,  6,  11, 5, 10, 5, 4, 10, 6,  6,  8,  // 0x90
    3,  3, 6, 6, 8, 8,  3,  6,  5, 10, 5, 8, 6,  5,  10, 5,  // 0xA0
    5,  8, 4, 4, 4, 6,  8,  3,  4, 4,  5, 8, 10, 10, 10, 6,  // 0xB0
    8,  8, 8, 8, 8, 8,  11, 6,  5, 5,  5, 5, 3,  3,  4,  3,  // 0xC0
    8,  8, 8, 8, 8, 8,  8,  8,  8, 8,  8, 8, 8,  8,  6,  6,  // 0xD0
    6,  6, 6, 6, 6, 6,  10, 5,  6, 6,  6, 6, 3,  3,  4,  3,  // 0xE0
    6,  6, 6, 6, 6, 6,  6,  8,  6, 6,  6, 6, 6,  6,  6,  6,  // 0xF0
};

// superscript and subscript
const int32_t kScriptWidths[256] = {
    0, 4, 4, 4, 4, 4, 4, 4, 4, 4,  0, 4, 4, 0, 4, 4,  // 0x00
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  4, 4, 4, 4, 4, 4,  // 0x10
    2, 2, 3, 4, 4, 5, 4, 2, 2, 2,  3, 4, 2, 3, 2, 3,  // 0x20
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  2, 2, 3, 4, 3, 4,  // 0x30
    6, 4, 4, 4, 4, 3, 3, 4, 4, 2,  3, 4, 3, 6, 4, 4,  // 0x40
    4, 4, 4, 4, 4, 4, 4, 6, 4, 4,  4, 2, 3, 2, 3, 4,  // 0x50
    2, 4, 4, 3, 4, 4, 2, 4, 4, 2,  2, 4, 2, 6, 4, 4,  // 0x60
    4, 4, 2, 3, 2, 4, 4, 5, 4, 4,  3, 3, 2, 3, 4, 4,  // 0x70
    4, 4, 2, 4, 3, 6, 4, 4, 3, 10, 4, 2, 6, 5, 5, 5,  // 0x80
    5, 2, 2, 3, 3, 2, 4, 7, 3, 6,  3, 2, 6, 4, 4, 4,  // 0x90
    2, 2, 4, 4, 4, 4, 2, 4, 3, 6,  3, 4, 4, 3, 6, 3,  // 0xA0
    3, 4, 2, 2, 2, 4, 4, 2, 2, 2,  3, 4, 6, 6, 6, 4,  // 0xB0
    4, 4, 4, 4, 4, 4, 7, 4, 3, 3,  3, 3, 2, 2, 2, 2,  // 0xC0
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  4, 4, 4, 4, 4, 4,  // 0xD0
    4, 4, 4, 4, 4, 4, 6, 3, 4, 4,  4, 4, 2, 2, 2, 2,  // 0xE0
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  4, 4, 4, 4, 4, 4,  // 0xF0
};

}  // namespace

const int32_t* DeviceWidthTable(DeviceFace face) {
    switch (face) {
        case DeviceFace::Small:
            return kSmallWidths;
        case DeviceFace::SmallBold:
            return kSmallBoldWidths;
        case DeviceFace::Large:
            return kLargeWidths;
        case DeviceFace::LargeBold:
            return kLargeBoldWidths;
        case DeviceFace::Script:
            return kScriptWidths;
    }
    return kSmallWidths;
}

int32_t DeviceLineHeight(DeviceFace face) {
    switch (face) {
        case DeviceFace::Small:
        case DeviceFace::SmallBold:
            return 11;
        case DeviceFace::Large:
            return 14;
        case DeviceFace::LargeBold:
            return 15;
        case DeviceFace::Script:
            return 7;
    }
    return 11;
}

DeviceFace FaceForStyle(int font, uint16_t styleBits) {
    if (styleBits & (0x0100 | 0x0200)) return DeviceFace::Script;
    const bool boldStyle = (styleBits & 0x0080) != 0;
    if (font == 0) return boldStyle ? DeviceFace::SmallBold : DeviceFace::Small;
    if (font == 1) return DeviceFace::SmallBold;
    return boldStyle ? DeviceFace::LargeBold : DeviceFace::Large;
}

namespace {
struct DeviceFamily {
    std::u16string_view name;
    DeviceFace plain;
    DeviceFace bold;
    int32_t nominalSize;
};

constexpr DeviceFamily kDeviceFamilies[] = {
    {u"OvrelText9", DeviceFace::Small, DeviceFace::SmallBold, 9},
    {u"NOvrelText9", DeviceFace::Small, DeviceFace::SmallBold, 9},
    {u"OvrelText9B", DeviceFace::SmallBold, DeviceFace::SmallBold, 9},
    {u"OvrelText12", DeviceFace::Large, DeviceFace::LargeBold, 11},
    {u"NOvrelText12", DeviceFace::Large, DeviceFace::LargeBold, 11},
    {u"OvrelText12B", DeviceFace::LargeBold, DeviceFace::LargeBold, 11},
    {u"OvrelSubscript6", DeviceFace::Script, DeviceFace::Script, 6},
};
}  // namespace

bool DeviceFontOfFamily(std::u16string_view family, int32_t size, bool bold, DeviceFace* face,
                        int32_t* zoom) {
    for (const DeviceFamily& device : kDeviceFamilies) {
        if (family != device.name) continue;
        *face = bold ? device.bold : device.plain;
        const int32_t rounded = (size + device.nominalSize / 2) / device.nominalSize;
        *zoom = rounded > 1 ? rounded : 1;
        return true;
    }
    return false;
}
