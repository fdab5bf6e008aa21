/** @file DeviceFontMetrics.h
 ** Character widths and line heights of the handheld reader's fonts, shared by compiler and editor.
 ***/
#pragma once

#include <cstdint>
#include <string_view>

// The five width tables of the reader. Which one measures a character depends on the font and the
// style bits (see FaceForStyle).
enum class DeviceFace { Small, SmallBold, Large, LargeBold, Script };

// Geometry of the reader's text area, in pixels.
constexpr int kDeviceLineWidth = 158;
constexpr int kDevicePageHeight = 149;

// The 256 advance widths (pixels) of a face, indexed by the byte value of a character.
const int32_t* DeviceWidthTable(DeviceFace face);

inline int32_t DeviceCharWidth(DeviceFace face, uint8_t c) { return DeviceWidthTable(face)[c]; }

// The line height a character of this face imposes on its line.
int32_t DeviceLineHeight(DeviceFace face);

// The face that measures text in a given font (0 standard, 1 bold, 2 large) with the given
// style bits (bold-style 0x0080, subscript 0x0100, superscript 0x0200).
DeviceFace FaceForStyle(int font, uint16_t styleBits);

// The reader's fonts as the editor names them: "OvrelText9" and "NOvrelText9" (small, or small
// bold when bold), "OvrelText9B" (small bold), "OvrelText12" and "NOvrelText12" (large, or large
// bold), "OvrelText12B" (large bold), "OvrelSubscript6" (the sub- and superscript face), names
// compared case-sensitively. Their sizes are multiples of a nominal size, 9, 11 and 6 (the sizes
// at zoom 1); the multiple, rounded to the nearest whole number and at least 1, is the zoom.
// False, and nothing set, for a family that is not one of them.
bool DeviceFontOfFamily(std::u16string_view family, int32_t size, bool bold, DeviceFace* face,
                        int32_t* zoom);
