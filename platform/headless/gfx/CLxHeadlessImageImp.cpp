/** @file CLxHeadlessImageImp.cpp
 ** Decoding pictures from memory with gdk-pixbuf into 0xAARRGGBB pixels. **/
#include "CLxHeadlessImageImp.h"

#include "LxPictureDecode.h"

// Clearing first means a failed decode leaves the image empty rather than holding the old picture.
bool CLxHeadlessImageImp::Load(const uint8_t* data, size_t length) {
    Clear();
    LxDecodedPicture picture;
    return LxDecodePicture(data, length, &picture) &&
           Assign(picture.size, std::move(picture.pixels));
}

// For example, a 3x2 size needs exactly 6 pixels. Any other count, or a size LxPictureSizeAllowed
// refuses, returns false with the image empty.
bool CLxHeadlessImageImp::Assign(const LxSize& size, std::vector<LxPixel> pixels) {
    Clear();
    if (!LxPictureSizeAllowed(size.width, size.height) ||
        pixels.size() != static_cast<size_t>(size.width) * size.height) {
        return false;
    }
    m_size = size;
    m_pixels = std::move(pixels);
    return true;
}

void CLxHeadlessImageImp::Clear() {
    m_size = {};
    m_pixels.clear();
}
