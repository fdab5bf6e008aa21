/** @file PngHeader.cpp
 ** PNG signature and image-header checks. **/
#include "PngHeader.h"

#include <cstring>

#include "CLxFile.h"

PngHeaderStatus ReadPngHeader(const std::string& path, uint32_t* width, uint32_t* height) {
    CLxFile file(path);
    if (file.Open(LxFileMode::Read) != 0) return PngHeaderStatus::OpenFailed;
    // Twenty-six bytes hold the 8-byte PNG signature, the first chunk's 4-byte length and 4-byte
    // type, then the image header's width, height, bit depth and colour type, so byte 25 is the
    // colour type.
    uint8_t header[26] = {};
    uint64_t done = 0;
    const LxFileStatus status = file.Read(header, sizeof header, &done);
    // The file is closed before the status is looked at, so a failed read leaves it closed too.
    file.Close();
    if (status != 0) return PngHeaderStatus::ReadFailed;
    // A short file is checked as if padded with zeros, as the header buffer is.
    return CheckPngHeader(header, done == 0 ? 0 : sizeof header, width, height);
}

PngHeaderStatus CheckPngHeader(const uint8_t* bytes, size_t size, uint32_t* width,
                               uint32_t* height) {
    static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (size == 0) return PngHeaderStatus::Empty;
    uint8_t header[26] = {};
    // Copying into a zeroed 26-byte buffer keeps every fixed offset below inside it whatever
    // `size` is; a 10-byte input with a good signature reads zeros as the chunk type and fails as
    // NoHeader.
    memcpy(header, bytes, size < sizeof header ? size : sizeof header);
    if (memcmp(header, kSignature, sizeof kSignature) != 0) return PngHeaderStatus::BadSignature;
    if (memcmp(header + 12, "IHDR", 4) != 0) return PngHeaderStatus::NoHeader;
    if (header[25] != 0 && header[25] != 3) return PngHeaderStatus::BadColorType;
    // PNG stores integers big-endian: bytes 00 00 01 40 at offset 16 give a width of 320.
    const auto u32 = [&](int at) {
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
               (uint32_t{header[at + 2]} << 8) | header[at + 3];
    };
    *width = u32(16);
    *height = u32(20);
    return PngHeaderStatus::Ok;
}

// Ok, and any value outside the enum, give an empty string.
const char* PngHeaderMessage(PngHeaderStatus status) {
    switch (status) {
        case PngHeaderStatus::Ok:
            return "";
        case PngHeaderStatus::OpenFailed:
            return "Failed to open PNG file %s\n";
        case PngHeaderStatus::ReadFailed:
            return "Failed to read PNG file %s\n";
        case PngHeaderStatus::Empty:
            return "PNG file %s appears to be empty\n";
        case PngHeaderStatus::BadSignature:
            return "Bad PNG signature for %s";
        case PngHeaderStatus::NoHeader:
            return "Couldn't find PNG header for %s";
        case PngHeaderStatus::BadColorType:
            return "Unrecognized PNG color type for %s";
    }
    return "";
}
