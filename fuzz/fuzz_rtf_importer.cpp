/** @file fuzz_rtf_importer.cpp
 ** Fuzz target: imports the input as an RTF document. **/
#include <cstdint>

#include "CLxRTFImporter.h"
#include "FuzzImporter.h"
#include "FuzzSupport.h"
#include "LxPosixPlatform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LxUsePosixPlatform();
    FuzzSilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLxRTFImporter importer;
    FuzzConvert(importer, data, size);
    return 0;
}
