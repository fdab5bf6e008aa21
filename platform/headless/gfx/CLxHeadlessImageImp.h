/** @file CLxHeadlessImageImp.h
 ** The headless backend's image: pixels in memory, decoded by gdk-pixbuf. **/
#pragma once

#include "LxPictureDecode.h"

#include <vector>

#include "ILxImageImp.h"

class CLxHeadlessImageImp : public ILxImageImp {
public:
    // Pictures wider or taller than this, or with more pixels than kMaxPixels, are refused.
    static constexpr int32_t kMaxSide = kLxMaxPictureSide;
    static constexpr int64_t kMaxPixels = kLxMaxPicturePixels;

    LxSize Size() const override { return m_size; }
    // PNG, JPEG, GIF, BMP and whatever else the installed gdk-pixbuf loaders read.
    bool Load(const uint8_t* data, size_t length) override;
    const LxPixel* Pixels() const override { return m_pixels.empty() ? nullptr : m_pixels.data(); }

    // Sets the picture directly (a snapshot of a surface, a test's picture); false, leaving
    // the image empty, when the pixels do not match the size or the size is refused.
    bool Assign(const LxSize& size, std::vector<LxPixel> pixels);
    void Clear();

private:
    LxSize m_size;
    std::vector<LxPixel> m_pixels;
};
