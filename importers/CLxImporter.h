/** @file CLxImporter.h
 ** The abstract importer: turns a foreign document into OML bytes. **/
#pragma once

#include <memory>

#include "CMemBuffer.h"

class CLxFile;

class CLxImporter {
public:
    // Files larger than this cannot be held in one buffer with the NUL that import adds.
    static constexpr uint64_t kMaxImportSize = 0xFFFFFFFEu;

    virtual ~CLxImporter() = default;

    // Returns a new buffer owned by the caller, or null when memory runs out.
    virtual std::unique_ptr<CMemBuffer> convert(const CMemBuffer& input) = 0;

    // Reads the whole file, appends one NUL byte and converts that. Null when the file cannot be
    // read (or is too large for a buffer) or memory runs out.
    virtual std::unique_ptr<CMemBuffer> import(const CLxFile& file);
};
