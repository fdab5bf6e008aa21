/** @file fuzz_notes_split.cpp
 ** Fuzz target: cuts the input as OML text into its body and its notes-area blocks. **/
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "CLxArray.h"
#include "CLxConverter.h"
#include "FuzzSupport.h"
#include "LxPosixPlatform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LxUsePosixPlatform();
    FuzzSilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CLxArray footnotes;
    CLxArray sidebars;
    size_t body = CLxConverter::SplitNotes(text, footnotes, sidebars);
    if (body > size) abort();  // the body is a prefix of the text
    return 0;
}
