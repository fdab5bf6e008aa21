/** @file colour_bench.cpp
 ** Benchmark driver for colour reduction: makes a photo-like PNG and turns PNGs into palette PNGs.
 ***/
#include <png.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "LxColourReduction.h"
#include "LxPosixPlatform.h"

namespace {

// Rows are packed with no padding: row y starts at y * width * 3. ReadRgb relies on this when it
// passes a row stride of 0 to libpng, and CommandConvert when it passes width * 3 to the reducer.
struct Rgb {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;  // red, green, blue per pixel, rows packed
};

// Reads with libpng's two-step simplified API. The first call reads only the header; the second
// decodes into the buffer sized between them. On failure it prints libpng's message and returns
// false, and `picture` may then already hold the header's size.
bool ReadRgb(const char* path, Rgb& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "colour_bench: %s: %s\n", path, image.message);
        return false;
    }
    // Asking for 8-bit RGB makes libpng convert grey, palette or alpha files to three bytes per
    // pixel. It must be set before PNG_IMAGE_SIZE, whose result depends on the format's channel
    // count.
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "colour_bench: %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

// A row stride of 0 means packed rows. `colourMap` is read only for colour-map formats, so plain
// RGB passes nullptr.
bool WriteImage(const char* path, png_image& image, const void* pixels, const void* colourMap) {
    if (!png_image_write_to_file(&image, path, 0, pixels, 0, colourMap)) {
        std::fprintf(stderr, "colour_bench: %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

// A fixed linear congruential generator, so every run measures the same picture.
struct Random {
    // The seed is fixed, so each run draws the same sequence and makes the same picture.
    uint64_t state = 20240917;
    int Next(int bound) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 31 bits of the state and reduces them modulo `bound`, giving 0 to bound -
        // 1. `bound` must be at least 1.
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(bound));
    }
};

// Smooth fields like the light and shapes of a photograph, in integer arithmetic so that every
// machine makes the same picture: a sky-to-ground gradient, a dozen soft coloured blobs, and
// noise of up to +-10 per channel.
Rgb Generate(uint32_t side) {
    // A disc that adds a signed offset to each channel, strongest at its centre.
    struct Blob {
        int x, y, radius, red, green, blue;
    };
    Random random;
    std::vector<Blob> blobs;
    for (int i = 0; i < 12; ++i) {
        const int s = static_cast<int>(side);
        // The radius runs from side/8 to side/8 + side/3 - 1; for side 2000 that is 250 to 915.
        // Each colour offset is Next(161) - 80, so it lies in -80..80.
        blobs.push_back({random.Next(s), random.Next(s), s / 8 + random.Next(s / 3),
                         random.Next(161) - 80, random.Next(161) - 80, random.Next(161) - 80});
    }
    Rgb picture;
    picture.width = side;
    picture.height = side;
    picture.pixels.resize(size_t{side} * side * 3);
    uint8_t* out = picture.pixels.data();
    for (uint32_t y = 0; y < side; ++y) {
        for (uint32_t x = 0; x < side; ++x) {
            // `down` and `across` run from 0 to 254. At the top-left the base colour is (60, 110,
            // 220). At the bottom-right, with both at 254, it is (250, 194, 30).
            const int down = static_cast<int>(y * 255 / side);
            const int across = static_cast<int>(x * 255 / side);
            int channel[3] = {60 + down / 2 + across / 4, 110 + down / 3, 220 - down * 3 / 4};
            for (const Blob& b : blobs) {
                const int64_t dx = static_cast<int64_t>(x) - b.x;
                const int64_t dy = static_cast<int64_t>(y) - b.y;
                // These values are 64-bit because `b.red * fall` can pass 32 bits: an offset of 80
                // times a squared radius near 84 million is about 6.7 billion.
                const int64_t r2 = int64_t{b.radius} * b.radius;
                const int64_t d2 = dx * dx + dy * dy;
                if (d2 >= r2) continue;
                // The offset falls off with squared distance. For radius 10, d2 = 36 and an offset
                // of 80: fall = 64, so 80 * 64 / 100 = 51 is added.
                const int64_t fall = r2 - d2;  // 1 at the centre, 0 at the rim, scaled by r2
                channel[0] += static_cast<int>(b.red * fall / r2);
                channel[1] += static_cast<int>(b.green * fall / r2);
                channel[2] += static_cast<int>(b.blue * fall / r2);
            }
            for (int c = 0; c < 3; ++c) {
                // Noise is drawn after all the blob draws, one value per channel in pixel order,
                // and the sum is clamped to 0..255. Reordering any Next call changes the picture.
                const int v = channel[c] + random.Next(21) - 10;
                *out++ = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
            }
        }
    }
    return picture;
}

// libpng needs the structure zeroed and its version set before a write.
int CommandGenerate(const char* path, uint32_t side) {
    const Rgb picture = Generate(side);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    return WriteImage(path, image, picture.pixels.data(), nullptr) ? 0 : 1;
}

// Decodes, reduces and encodes as a palette PNG; prints the time of the reduction alone.
int CommandConvert(const char* in, const char* out) {
    Rgb picture;
    if (!ReadRgb(in, picture)) return 1;
    // The clock starts after decoding and is read before encoding, so only LxReduceColours is
    // timed.
    const auto start = std::chrono::steady_clock::now();
    LxColourReduction reduced;
    if (!LxReduceColours(picture.pixels.data(), picture.width, picture.height,
                         size_t{picture.width} * 3, reduced)) {
        std::fprintf(stderr, "colour_bench: %s: cannot reduce\n", in);
        return 1;
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    // In this format each pixel is one byte that indexes `map`. `map` is built as packed
    // red-green-blue triplets, one per palette entry, matching colormap_entries.
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(reduced.palette.size());
    std::vector<uint8_t> map;
    for (const LxPaletteColour& c : reduced.palette)
        map.insert(map.end(), {c.red, c.green, c.blue});
    if (!WriteImage(out, image, reduced.indices.data(), map.data())) return 1;
    std::printf("%.3f\n", seconds.count());
    return 0;
}

// Peak signal-to-noise ratio of a converted picture against its original, in decibels.
int CommandPsnr(const char* original, const char* converted) {
    // Both files are read as RGB, so a palette PNG is expanded through its colour map before the
    // comparison.
    Rgb a, b;
    if (!ReadRgb(original, a) || !ReadRgb(converted, b)) return 1;
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "colour_bench: the pictures differ in size\n");
        return 1;
    }
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const double d = a.pixels[i] - b.pixels[i];
        sum += d * d;
    }
    // The divisor falls back to 1 for an empty picture. Identical pictures have zero error, and 99
    // is printed in place of an infinite ratio. For mse 25 the result is 10 * log10(65025 / 25),
    // about 34.15 dB.
    const double mse = sum / static_cast<double>(a.pixels.size() ? a.pixels.size() : 1);
    std::printf("%.2f\n", mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    LxUsePosixPlatform();
    if (argc >= 3 && std::strcmp(argv[1], "generate") == 0) {
        // SIDE defaults to 2000. A value that is not a number parses as 0 and is caught by the
        // range check.
        const long side = argc >= 4 ? std::strtol(argv[3], nullptr, 10) : 2000;
        if (side < 1 || side > 20000) {
            std::fprintf(stderr, "colour_bench: side must be 1 to 20000\n");
            return 2;
        }
        return CommandGenerate(argv[2], static_cast<uint32_t>(side));
    }
    // Both commands take exactly two paths. A wrong command line returns 2, as a bad SIDE does.
    if (argc == 4 && std::strcmp(argv[1], "convert") == 0) return CommandConvert(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "psnr") == 0) return CommandPsnr(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: folian_colour_bench generate OUT.png [SIDE]\n"
                 "       folian_colour_bench convert IN.png OUT.png\n"
                 "       folian_colour_bench psnr ORIGINAL.png CONVERTED.png\n");
    return 2;
}
