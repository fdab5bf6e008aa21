/** @file ImageSizeSource.h
 ** Where the layout gets the size of a named picture: an interface, and the PNG-folder source. **/
#pragma once

#include <cstdint>
#include <string>

#include "PngHeader.h"

// What the layout needs to know of one picture.
struct ImageSize {
    bool exists = false;
    PngHeaderStatus status = PngHeaderStatus::OpenFailed;  // meaningful when it exists
    uint32_t width = 16;                                   // the header's full size, when Ok
    uint32_t height = 16;
};

// Answers the size of a picture by its plain file name (no folder part). The compile reads PNG
// headers from the image folder; the editor answers from its document's pictures.
class IImageSizeSource {
public:
    virtual ~IImageSizeSource() = default;
    virtual ImageSize SizeOf(const std::string& name) = 0;
};

// Reads the header of each picture from a folder, every time it is asked (callers cache).
class PngFolderImageSource : public IImageSizeSource {
public:
    explicit PngFolderImageSource(std::string folder) : m_folder(std::move(folder)) {}
    ImageSize SizeOf(const std::string& name) override;

private:
    std::string m_folder;
};
