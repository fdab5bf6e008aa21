/** @file fuzz_html_importer.cpp
 ** Fuzz target: imports the input as an HTML file without a folder. **/
#include <cstdint>

#include "CLxHTMLImporter.h"
#include "FuzzImporter.h"
#include "FuzzSupport.h"
#include "LxPosixPlatform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LxUsePosixPlatform();
    FuzzSilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLxHTMLImporter importer;
    FuzzConvert(importer, data, size);
    return 0;
}
