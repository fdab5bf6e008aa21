/** @file ImageRecList.h
 ** The images a book shows: one entry per distinct image path, converted into the book's PNG data.
 ***/
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "CompileLog.h"
#include "HdbFormat.h"

struct ImageEntry {
    std::string path;
    uint32_t width = 0;  // as the PNG header gives it; the record keeps the low 16 bits
    uint32_t height = 0;
    uint64_t firstUse = 0;  // text offset of the first tag naming it, for the log
    uint32_t offset = 0;    // of the converted data in the image-data buffer
    uint32_t size = 0;
};

class ImageRecList {
public:
    // The most PNG data one image record may hold.
    static constexpr size_t kMaxPngSize = kHdbMaxImageData;

    // Adds an image unless one with the same path (byte for byte) is listed; true if added.
    bool Add(const std::string& path, uint32_t width, uint32_t height, uint64_t firstUse);

    // Sorts the entries by path in byte order.
    void Sort();

    // Converts every image, in list order, into `data` (emptied first), setting each entry's
    // offset and size. Logs each failure; a conversion failure ends the loop. False on any error.
    bool Convert(std::vector<uint8_t>& data, CompileLog& log);

    const std::vector<ImageEntry>& Entries() const { return m_entries; }
    size_t Count() const { return m_entries.size(); }

    // The file name of `path`, without its folder.
    static std::string NameOf(const std::string& path);

private:
    std::vector<ImageEntry> m_entries;
    std::set<std::string> m_paths;
};
