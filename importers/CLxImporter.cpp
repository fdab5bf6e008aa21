/** @file CLxImporter.cpp
 ** Reading a file for an importer. **/
#include "CLxImporter.h"

#include <cstdint>
#include <vector>

#include "CLxFile.h"

std::unique_ptr<CMemBuffer> CLxImporter::import(const CLxFile& file) {
    std::vector<uint8_t> bytes;
    // The file is read whole, up to kMaxImportSize, and any nonzero result means failure. A NUL
    // byte is then appended, so `convert` receives the file's size plus one byte.
    if (LxReadWholeFile(file.Path(), bytes, kMaxImportSize) != 0) return nullptr;
    CMemBuffer input(static_cast<uint32_t>(bytes.size()) + 1);
    const uint8_t nul = 0;
    if (!input.Append(bytes.data(), static_cast<uint32_t>(bytes.size())) ||
        !input.Append(&nul, 1)) {
        return nullptr;
    }
    return convert(input);
}
