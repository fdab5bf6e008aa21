/** @file ImageSizeSource.cpp
 ** The picture-size source that reads PNG headers from the image folder. **/
#include "ImageSizeSource.h"

#include "CLxFile.h"

ImageSize PngFolderImageSource::SizeOf(const std::string& name) {
    const std::string path = LxJoinPath(m_folder, name);
    ImageSize size;
    size.exists = CLxFile(path).Exists();
    if (!size.exists) return size;
    uint32_t width = 0;
    uint32_t height = 0;
    size.status = ReadPngHeader(path, &width, &height);
    if (size.status == PngHeaderStatus::Ok) {
        size.width = width;
        size.height = height;
    }
    return size;
}
