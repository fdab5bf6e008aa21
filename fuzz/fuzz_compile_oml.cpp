/** @file fuzz_compile_oml.cpp
 ** Fuzz target: compiles the input as an OML book with a one-picture image folder, and checks
 ** that the layout run alone finds the same page tables. **/
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BookCompiler.h"
#include "FuzzSupport.h"
#include "LxPosixPlatform.h"
#include "Pagination.h"

namespace {

// A 2 x 2 greyscale PNG, the one picture the book's image folder holds.
const uint8_t kTinyPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                            0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02,
                            0x08, 0x00, 0x00, 0x00, 0x00, 0x57, 0xdd, 0x52, 0xf8, 0x00, 0x00, 0x00,
                            0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x68, 0x70, 0x60, 0xf8,
                            0xaf, 0x00, 0x00, 0x05, 0xa4, 0x01, 0xe0, 0x0a, 0xeb, 0x23, 0xf2, 0x00,
                            0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::string g_folder;

// Removes the scratch folder when the fuzzer exits.
void RemoveScratchFolder() {
    unlink((g_folder + "/book_img/tiny.png").c_str());
    rmdir((g_folder + "/book_img").c_str());
    unlink((g_folder + "/book.oml").c_str());
    unlink((g_folder + "/book.hdb").c_str());
    rmdir(g_folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LxUsePosixPlatform();
    FuzzSilenceLog();
    g_folder = FuzzMakeScratchFolder();
    if (g_folder.empty() || mkdir((g_folder + "/book_img").c_str(), 0700) != 0 ||
        !FuzzWriteFile(g_folder + "/book_img/tiny.png", kTinyPng, sizeof kTinyPng)) {
        fprintf(stderr, "cannot prepare the scratch folder\n");
        abort();
    }
    atexit(RemoveScratchFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> text(data, data + size);
    CompileOptions options;
    options.inputPath = g_folder + "/book.oml";
    options.outputPath = g_folder + "/book.hdb";
    options.info.title = "Fuzz";
    const CompileResult compiled = CompileBook(text, options);
    unlink(options.outputPath.c_str());
    // The layout run alone must find the very page tables the compile wrote.
    PaginationOptions layout;
    layout.inputPath = options.inputPath;
    const PaginationResult paginated = PaginateBook(text, layout);
    if (compiled.written && (paginated.smallPages != compiled.smallPages ||
                             paginated.largePages != compiled.largePages)) {
        abort();
    }
    return 0;
}
