/** @file LxPictureDecode.h
 ** Pictures decoded from memory into 0xAARRGGBB pixels with gdk-pixbuf, for every backend's
 ** image imp. **/
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ILxImageImp.h"
#include "LxGeometry.h"

// Pictures wider or taller than this, or with more pixels than kLxMaxPicturePixels, are
// refused: before their pixels are allocated when they come from memory.
inline constexpr int32_t kLxMaxPictureSide = 0xFFFF;
inline constexpr int64_t kLxMaxPicturePixels = int64_t{1} << 26;

// Whether a picture of this size is taken.
constexpr bool LxPictureSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kLxMaxPictureSide && height <= kLxMaxPictureSide &&
           width * height <= kLxMaxPicturePixels;
}

struct LxDecodedPicture {
    LxSize size;
    std::vector<LxPixel> pixels;  // row by row, alpha not premultiplied
};

// PNG, JPEG, GIF, BMP and what else gdk-pixbuf reads. False, and `out` left alone, for data
// that is not a picture, is damaged, or is too large.
bool LxDecodePicture(const uint8_t* data, size_t length, LxDecodedPicture* out);

// The pixels of an 8-bit RGB pixbuf with or without alpha; false for any other, or one too large.
bool LxPixelsOfPixbuf(const GdkPixbuf* pixbuf, LxDecodedPicture* out);
