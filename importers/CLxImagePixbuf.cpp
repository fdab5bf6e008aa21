/** @file CLxImagePixbuf.cpp
 ** Decoding of JPEG, GIF and BMP pictures with gdk-pixbuf (no display needed). **/
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "CLxImage.h"

namespace {

// Owns a GObject reference.
template <typename T>
class GObjectRef {
public:
    explicit GObjectRef(T* object) : m_object(object) {}
    ~GObjectRef() {
        if (m_object) g_object_unref(m_object);
    }
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    T* Get() const { return m_object; }

private:
    T* m_object;
};

// Refuses a picture too large before its pixels are allocated: asking the loader for a 1 x 1
// picture makes it stop or scale down, and the flag rejects the result either way.
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer tooLarge) {
    if (!LxImageSizeAllowed(width > 0 ? static_cast<uint64_t>(width) : 0,
                            height > 0 ? static_cast<uint64_t>(height) : 0)) {
        *static_cast<bool*>(tooLarge) = true;
        gdk_pixbuf_loader_set_size(loader, 1, 1);
    }
}

}  // namespace

bool CLxImage::DecodeWithPixbuf(const uint8_t* data, size_t length, const char* type) {
    GError* error = nullptr;
    GObjectRef<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type(type, &error));
    if (loader.Get() == nullptr) {
        g_clear_error(&error);
        return false;
    }
    bool tooLarge = false;
    g_signal_connect(loader.Get(), "size-prepared", G_CALLBACK(OnSizePrepared), &tooLarge);
    const bool written = gdk_pixbuf_loader_write(loader.Get(), data, length, &error);
    g_clear_error(&error);
    // Closing is needed even after a failed write, to release the loader's state.
    const bool closed = gdk_pixbuf_loader_close(loader.Get(), &error);
    g_clear_error(&error);
    if (!written || !closed || tooLarge) return false;

    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.Get());  // owned by the loader
    if (pixbuf == nullptr || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
        return false;
    }
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (width <= 0 || height <= 0 || !LxImageSizeAllowed(width, height) ||
        channels != (alpha ? 4 : 3)) {
        return false;
    }
    const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    const guint8* source = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const guint8* row = source + stride * y;
        uint8_t* target = pixels.data() + static_cast<size_t>(width) * 3 * y;
        for (int x = 0; x < width; ++x, row += channels, target += 3) {
            const uint8_t a = alpha ? row[3] : 255;
            target[0] = LxOnWhite(row[0], a);
            target[1] = LxOnWhite(row[1], a);
            target[2] = LxOnWhite(row[2], a);
        }
    }
    return Assign(LxImageKind::TrueColour, static_cast<uint32_t>(width),
                  static_cast<uint32_t>(height), std::move(pixels));
}
