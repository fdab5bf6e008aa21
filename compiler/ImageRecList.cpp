/** @file ImageRecList.cpp
 ** Collecting, sorting and converting the images of a book. **/
#include "ImageRecList.h"

#include <algorithm>

#include "PngConverter.h"

// Paths are compared byte for byte through m_paths, so a repeated path returns false and the entry
// keeps the width, height and firstUse of its first Add; that first use is the place every later
// error for the image is logged at.
bool ImageRecList::Add(const std::string& path, uint32_t width, uint32_t height,
                       uint64_t firstUse) {
    if (!m_paths.insert(path).second) return false;
    ImageEntry entry;
    entry.path = path;
    entry.width = width;
    entry.height = height;
    entry.firstUse = firstUse;
    m_entries.push_back(std::move(entry));
    return true;
}

// Sort reorders only m_entries, and an Add after it appends at the end, so the list is in path
// order only if Sort runs after the last Add.
void ImageRecList::Sort() {
    // std::string compares its bytes as unsigned char: byte order.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const ImageEntry& a, const ImageEntry& b) { return a.path < b.path; });
}

// Only '/' separates folders: "a/b/c.png" gives "c.png", a path without '/' is returned whole, and
// "a/" gives an empty name.
std::string ImageRecList::NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Offsets count from the start of the emptied buffer: if the first image converts to 100 bytes, it
// gets offset 0 and size 100, and the next one starts at offset 100.
bool ImageRecList::Convert(std::vector<uint8_t>& data, CompileLog& log) {
    data.clear();
    bool ok = true;
    for (ImageEntry& e : m_entries) {
        e.offset = static_cast<uint32_t>(data.size());
        // A skipped or failed entry keeps size 0 and the offset where the next image's data will
        // begin.
        e.size = 0;
        const char* path = e.path.c_str();
        // A record holds 16-bit sizes: a larger image cannot be stored at its size.
        if (e.width > 0xFFFF || e.height > 0xFFFF) {
            log.ErrorAt(e.firstUse, "Image \"%s\" is too large", path);
            ok = false;
            continue;
        }
        PngImageSize size;
        switch (ConvertPng(e.path, kMaxPngSize, data, &size)) {
            case PngConvertStatus::Ok:
                // The converted bytes are whatever `data` grew by, and the stored width and height
                // become those ConvertPng reports.
                e.size = static_cast<uint32_t>(data.size() - e.offset);
                e.width = size.width;
                e.height = size.height;
                break;
            case PngConvertStatus::TooLarge:
                // Nothing of it was kept; the other images are still checked.
                log.ErrorAt(e.firstUse, "Image \"%s\" is too large", path);
                ok = false;
                break;
            // Unlike a too-large image, these failures return at once, and entries after this one
            // keep the offset and size they had before the call.
            case PngConvertStatus::Unreadable:
                log.ErrorAt(e.firstUse, "Could not read the file \"%s\"", path);
                return false;
            case PngConvertStatus::BadColorType:
                log.ErrorAt(e.firstUse,
                            "The file \"%s\" must be an 8-bit color image or a grayscale image.",
                            path);
                return false;
            case PngConvertStatus::Unknown:
                log.ErrorAt(e.firstUse, "An unknown error occurred reading the file \"%s\"", path);
                return false;
        }
    }
    // False here means only size errors were found; each other entry holds its data.
    return ok;
}
