/** @file PngConverter.h
 ** Decodes a PNG image file and encodes it again into memory, as stored in a book's image record.
 ***/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class PngConvertStatus {
    Ok,
    Unreadable,    // no PNG, damaged or cut short
    BadColorType,  // neither greyscale nor palette
    TooLarge,      // the encoded image would exceed the size limit
    Unknown,       // the PNG library failed otherwise
};

// The size of a converted image.
struct PngImageSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Decodes the PNG file at `path` (read through the file layer) and appends its encoding, with the
// same width, height, colour type and palette, to `out`. At most `maxSize` bytes are appended;
// a 16-bit greyscale image becomes an 8-bit one, and an interlaced one is written progressive.
// On failure `out` is left as it was.
PngConvertStatus ConvertPng(const std::string& path, size_t maxSize, std::vector<uint8_t>& out,
                            PngImageSize* size);
