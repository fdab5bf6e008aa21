/** @file fuzz_colour_reduction.cpp
 ** Fuzz target: reduces a picture whose size and row stride come from the input's first bytes. **/
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "LxColourReduction.h"
#include "LxPosixPlatform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LxUsePosixPlatform();
    FuzzSilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    // Width and height 0..255 each; the stride adds 0..3 padding bytes to a row.
    uint32_t width = data[0];
    uint32_t height = data[1];
    size_t rowBytes = size_t{width} * 3 + (data[2] & 3);
    data += 3;
    size -= 3;
    if (height > 0 && rowBytes > 0 && size / rowBytes < height) height = size / rowBytes;
    LxColourReduction result;
    bool ok = LxReduceColours(data, width, height, rowBytes, result);
    if (ok) {
        if (result.palette.size() > 256) abort();
        if (result.indices.size() != size_t{width} * height) abort();
        for (uint8_t index : result.indices) {
            if (index >= result.palette.size()) abort();
        }
    }
    return 0;
}
