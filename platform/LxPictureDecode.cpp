/** @file LxPictureDecode.cpp
 ** Decoding pictures from memory with gdk-pixbuf into 0xAARRGGBB pixels. **/
#include "LxPictureDecode.h"

namespace {

// Refuses a picture too large before its pixels are allocated: asking the loader for 1 x 1
// makes it stop or scale down, and the flag rejects the result either way.
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer tooLarge) {
    if (!LxPictureSizeAllowed(width, height)) {
        *static_cast<bool*>(tooLarge) = true;
        gdk_pixbuf_loader_set_size(loader, 1, 1);
    }
}

}  // namespace

bool LxDecodePicture(const uint8_t* data, size_t length, LxDecodedPicture* out) {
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
    const bool ok =
        written && closed && !tooLarge && pixbuf != nullptr && LxPixelsOfPixbuf(pixbuf, out);
    g_object_unref(loader);
    return ok;
}

bool LxPixelsOfPixbuf(const GdkPixbuf* pixbuf, LxDecodedPicture* out) {
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
        return false;
    }
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (!LxPictureSizeAllowed(width, height) || channels != (alpha ? 4 : 3)) return false;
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
    out->size = {width, height};
    out->pixels = std::move(pixels);
    return true;
}
