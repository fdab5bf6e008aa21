/** @file PngHeader.h
 ** Reads the size of a PNG image from the first bytes of its file. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class PngHeaderStatus {
    Ok,
    OpenFailed,
    ReadFailed,
    Empty,
    BadSignature,
    NoHeader,
    BadColorType
};

// Reads the first 26 bytes of `path`: signature, image header, width, height and colour type
// (only greyscale and palette images are accepted). The size is the header's full 32-bit one;
// layout uses its low 16 bits.
PngHeaderStatus ReadPngHeader(const std::string& path, uint32_t* width, uint32_t* height);
// The same checks of a PNG held in memory (its first bytes; a shorter one counts as padded
// with zeros).
PngHeaderStatus CheckPngHeader(const uint8_t* bytes, size_t size, uint32_t* width,
                               uint32_t* height);

// The log text for a failed status; it holds one %s for the path.
const char* PngHeaderMessage(PngHeaderStatus status);
