/** @file CLxGtkImageImp.cpp
 ** Decoding pictures from memory with gdk-pixbuf, and handing them to Cairo. **/
#include "CLxGtkImageImp.h"

#include "LxPictureDecode.h"

CLxGtkImageImp::~CLxGtkImageImp() { Clear(); }

// Load clears the image first, so a failed decode leaves it empty with no stale surface; on
// success the decoded pixels go through Assign's own size and count checks.
bool CLxGtkImageImp::Load(const uint8_t* data, size_t length) {
    Clear();
    LxDecodedPicture picture;
    return LxDecodePicture(data, length, &picture) &&
           Assign(picture.size, std::move(picture.pixels));
}

bool CLxGtkImageImp::AssignPixbuf(const GdkPixbuf* pixbuf) {
    Clear();
    LxDecodedPicture picture;
    return LxPixelsOfPixbuf(pixbuf, &picture) && Assign(picture.size, std::move(picture.pixels));
}

// Assign clears first, so any refusal leaves the image empty. The pixel count must equal width
// times height exactly: a 3 by 2 picture needs exactly 6 pixels.
bool CLxGtkImageImp::Assign(const LxSize& size, std::vector<LxPixel> pixels) {
    Clear();
    if (!LxPictureSizeAllowed(size.width, size.height) ||
        pixels.size() != static_cast<size_t>(size.width) * size.height) {
        return false;
    }
    m_size = size;
    m_pixels = std::move(pixels);
    return true;
}

void CLxGtkImageImp::Clear() {
    m_size = {};
    m_pixels.clear();
    // The cached surface was made from the old pixels, so it is destroyed here and Surface()
    // builds a new one on its next call.
    if (m_surface != nullptr) cairo_surface_destroy(m_surface);
    m_surface = nullptr;
}

cairo_surface_t* CLxGtkImageImp::Surface() const {
    // The surface is made lazily on first use and cached in the mutable field until Clear.
    if (m_surface == nullptr) m_surface = SurfaceOf(*this);
    return m_surface;
}

cairo_surface_t* CLxGtkImageImp::SurfaceOf(const ILxImageImp& image) {
    const LxSize size = image.Size();
    const LxPixel* pixels = image.Pixels();
    if (pixels == nullptr || size.width <= 0 || size.height <= 0) return nullptr;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo needs a flush before its data is written directly and mark_dirty afterwards so it
    // rereads the changed pixels. Rows are addressed through the stride because they may be padded
    // beyond width times four bytes.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < size.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
        for (int32_t x = 0; x < size.width; ++x) {
            const LxPixel p = pixels[static_cast<size_t>(y) * size.width + x];
            const uint32_t a = p >> 24;
            // Each colour channel is premultiplied by alpha with rounding: channel 200 at alpha
            // 128 gives (200 * 128 + 127) / 255 = 100.
            const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiply((p >> 16) & 0xFF) << 16) |
                     (premultiply((p >> 8) & 0xFF) << 8) | premultiply(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}
