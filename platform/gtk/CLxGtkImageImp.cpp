/** @file CLxGtkImageImp.cpp
 ** Decoding pictures from memory with gdk-pixbuf, and handing them to Cairo. **/
#include "CLxGtkImageImp.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace {

bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= CLxGtkImageImp::kMaxSide &&
           height <= CLxGtkImageImp::kMaxSide && width * height <= CLxGtkImageImp::kMaxPixels;
}

// Refuses a picture too large before its pixels are allocated: asking the loader for 1 x 1
// makes it stop or scale down, and the flag rejects the result either way.
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer tooLarge) {
    if (!SizeAllowed(width, height)) {
        *static_cast<bool*>(tooLarge) = true;
        gdk_pixbuf_loader_set_size(loader, 1, 1);
    }
}

}  // namespace

CLxGtkImageImp::~CLxGtkImageImp() { Clear(); }

bool CLxGtkImageImp::Load(const uint8_t* data, size_t length) {
    Clear();
    if (data == nullptr || length == 0) return false;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    bool tooLarge = false;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &tooLarge);
    GError* error = nullptr;
    const bool written = gdk_pixbuf_loader_write(loader, data, length, &error);
    g_clear_error(&error);
    // Closing is needed even after a failed write, to release the loader's state.
    const bool closed = gdk_pixbuf_loader_close(loader, &error);
    g_clear_error(&error);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);  // owned by the loader
    const bool ok = written && closed && !tooLarge && pixbuf != nullptr && AssignPixbuf(pixbuf);
    g_object_unref(loader);
    return ok;
}

bool CLxGtkImageImp::AssignPixbuf(const GdkPixbuf* pixbuf) {
    Clear();
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
        return false;
    }
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (!SizeAllowed(width, height) || channels != (alpha ? 4 : 3)) return false;
    const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    const guint8* source = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<LxPixel> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const guint8* p = source + stride * y;
        for (int x = 0; x < width; ++x, p += channels) {
            const uint32_t a = alpha ? p[3] : 255;
            pixels[static_cast<size_t>(y) * width + x] =
                (a << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        }
    }
    return Assign({width, height}, std::move(pixels));
}

bool CLxGtkImageImp::Assign(const LxSize& size, std::vector<LxPixel> pixels) {
    Clear();
    if (!SizeAllowed(size.width, size.height) ||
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
    if (m_surface != nullptr) cairo_surface_destroy(m_surface);
    m_surface = nullptr;
}

cairo_surface_t* CLxGtkImageImp::Surface() const {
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
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < size.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
        for (int32_t x = 0; x < size.width; ++x) {
            const LxPixel p = pixels[static_cast<size_t>(y) * size.width + x];
            const uint32_t a = p >> 24;
            const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiply((p >> 16) & 0xFF) << 16) |
                     (premultiply((p >> 8) & 0xFF) << 8) | premultiply(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}
