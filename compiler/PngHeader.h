/** @file PngHeader.h
 ** Reads the size of a PNG image from the first bytes of its file. **/
#pragma once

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
// (only greyscale and palette images are accepted).
PngHeaderStatus ReadPngHeader(const std::string& path, uint16_t* width, uint16_t* height);

// The log text for a failed status; it holds one %s for the path.
const char* PngHeaderMessage(PngHeaderStatus status);
