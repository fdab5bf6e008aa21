/** @file ImageFixtures.h
 ** Small pictures in PNG, JPEG, BMP and GIF made in memory for the converter's tests. **/
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <string>
#include <vector>

// A picture of `width` x `height` RGB (or RGBA) pixels encoded by gdk-pixbuf as `type` ("png",
// "jpeg" or "bmp"); empty on failure.
inline std::vector<uint8_t> EncodeWithPixbuf(const std::vector<uint8_t>& pixels, int width,
                                             int height, bool alpha, const char* type) {
    const int channels = alpha ? 4 : 3;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(pixels.data(), GDK_COLORSPACE_RGB, alpha, 8, width,
                                                 height, width * channels, nullptr, nullptr);
    gchar* buffer = nullptr;
    gsize size = 0;
    std::vector<uint8_t> out;
    if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, nullptr, nullptr)) {
        out.assign(buffer, buffer + size);
        g_free(buffer);
    }
    g_object_unref(pixbuf);
    return out;
}

// A colourful RGB gradient, so that colour reduction has work to do.
inline std::vector<uint8_t> GradientPixels(int width, int height) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<uint8_t>(x * 255 / (width - 1)));
            pixels.push_back(static_cast<uint8_t>(y * 255 / (height - 1)));
            pixels.push_back(static_cast<uint8_t>((x + y) * 127 / (width + height - 2)));
        }
    }
    return pixels;
}

// A 2 x 1 GIF: a red pixel and a blue one (written by hand: header, two-colour table, LZW).
inline std::vector<uint8_t> TwoPixelGif() {
    return {'G',  'I', 'F',  '8',  '9', 'a', 2, 0, 1,    0,
            0x80, 0,   0,    0xFF, 0,   0,   0, 0, 0xFF,     // red, blue
            0x2C, 0,   0,    0,    0,   2,   0, 1, 0,    0,  // image descriptor
            2,    2,   0x44, 0x0A, 0,                        // LZW: clear, 0, 1, end
            0x3B};
}
