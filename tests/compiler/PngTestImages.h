/** @file PngTestImages.h
 ** Test helpers: small PNG images made and read back with libpng, and ways to damage them. **/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestImage {
    uint32_t width = 1;
    uint32_t height = 1;
    int bitDepth = 8;
    int colorType = 0;  // 0 greyscale, 2 RGB, 3 palette
    bool interlaced = false;
    std::vector<uint8_t> samples;  // one per pixel (per channel for RGB), row by row
    std::vector<uint8_t> palette;  // r, g, b per entry
};

// A width x height image whose samples follow a simple pattern (or noise, which does not
// compress), within the range of `bitDepth`.
TestImage PatternImage(uint32_t width, uint32_t height, int bitDepth, int colorType,
                       bool noise = false);

// The image encoded as PNG (best compression).
std::string EncodePng(const TestImage& image);

// Decodes PNG bytes; false if libpng cannot. Samples come back one per pixel, unpacked.
bool DecodePng(const std::string& png, TestImage& out);

// A small PNG file whose header claims any size: signature, image header, a palette for palette
// images, a little image data (far less than the size needs) and the end chunk, CRCs valid.
std::string ClaimedSizePng(uint32_t width, uint32_t height, int bitDepth, int colorType);
