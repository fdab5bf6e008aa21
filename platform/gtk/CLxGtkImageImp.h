/** @file CLxGtkImageImp.h
 ** The GTK backend's image: pixels decoded by gdk-pixbuf, with a Cairo surface for drawing. **/
#pragma once

#include "LxPictureDecode.h"

#include <cairo.h>

#include <vector>

#include "ILxImageImp.h"

typedef struct _GdkPixbuf GdkPixbuf;

class CLxGtkImageImp : public ILxImageImp {
public:
    // Pictures wider or taller than this, or with more pixels than kMaxPixels, are refused.
    static constexpr int32_t kMaxSide = kLxMaxPictureSide;
    static constexpr int64_t kMaxPixels = kLxMaxPicturePixels;

    CLxGtkImageImp() = default;
    ~CLxGtkImageImp() override;
    CLxGtkImageImp(const CLxGtkImageImp&) = delete;
    CLxGtkImageImp& operator=(const CLxGtkImageImp&) = delete;

    LxSize Size() const override { return m_size; }
    // PNG, JPEG, GIF, BMP and whatever else the installed gdk-pixbuf loaders read.
    bool Load(const uint8_t* data, size_t length) override;
    const LxPixel* Pixels() const override { return m_pixels.empty() ? nullptr : m_pixels.data(); }

    // Sets the picture directly; false, leaving the image empty, when the pixels do not match
    // the size or the size is refused.
    bool Assign(const LxSize& size, std::vector<LxPixel> pixels);
    // Sets the picture to a copy of an 8-bit RGB pixbuf's; false, leaving the image empty, for
    // another kind or a refused size.
    bool AssignPixbuf(const GdkPixbuf* pixbuf);
    void Clear();

    // The picture as a premultiplied Cairo surface, made on first use and owned by the image;
    // null for an empty image.
    cairo_surface_t* Surface() const;
    // A new Cairo surface (the caller's) holding any backend's image; null for an empty one.
    static cairo_surface_t* SurfaceOf(const ILxImageImp& image);

private:
    LxSize m_size;
    std::vector<LxPixel> m_pixels;
    mutable cairo_surface_t* m_surface = nullptr;
};
