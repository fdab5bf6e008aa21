/** @file FuzzImporter.h
 ** Runs an importer over fuzz input the way import() runs it over a file. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxImporter.h"
#include "CMemBuffer.h"

// Converts the input with one NUL appended, as import() does with a file's bytes.
inline void FuzzConvert(CLxImporter& importer, const uint8_t* data, size_t size) {
    CMemBuffer input;
    const uint8_t nul = 0;
    if (!input.Append(data, static_cast<uint32_t>(size)) || !input.Append(&nul, 1)) return;
    std::unique_ptr<CMemBuffer> oml = importer.convert(input);
}
