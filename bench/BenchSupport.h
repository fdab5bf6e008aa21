/** @file BenchSupport.h
 ** What the benchmark drivers share: a fixed random generator, file writing, picture records,
 ** and the generate/import command line of the importer drivers. **/
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CLxArray.h"
#include "CLxData.h"
#include "CLxRecord.h"
#include "CLxString.h"
#include "CMemBuffer.h"

// A fixed linear congruential generator, so every run measures the same input.
struct BenchRandom {
    uint64_t state;
    explicit BenchRandom(uint64_t seed) : state(seed) {}
    uint32_t Next(uint32_t bound) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>((state >> 33) % bound);
    }
};

inline bool WriteBenchFile(const std::string& path, const void* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// Lists the picture records of an import on standard error and, given a folder, writes each one
// there. False when a picture could not be written.
inline bool WritePictureRecords(const CLxArray& images, const char* folder) {
    bool written = true;
    for (uint32_t i = 0; i < images.Count(); ++i) {
        const auto* record = static_cast<const CLxRecord*>(images.At(i));
        const auto* name = static_cast<const CLxString*>(record->Get(CLxString(u"name")));
        const auto* data = static_cast<const CLxData*>(record->Get(CLxString(u"data")));
        if (!folder) continue;
        std::fprintf(stderr, "image %s: %u bytes\n", name->Narrow(), data->Length());
        const std::string path = std::string(folder) + "/" + name->Narrow();
        if (!WriteBenchFile(path, data->Data(), data->Length())) written = false;
    }
    return written;
}

// The end of an importer driver's import: writes the OML to `out` and the pictures to
// `imageFolder` (if given) and prints the import time in seconds.
// 1 when the import failed (`result`) or something could not be written.
inline int FinishBenchImport(const char* out, const CMemBuffer& output, CLxArray& images,
                             const char* imageFolder, std::chrono::duration<double> took,
                             int result) {
    if (!WriteBenchFile(out, output.Data(), output.Size())) result = 1;
    if (!WritePictureRecords(images, imageFolder)) result = 1;
    std::printf("%.6f\n", took.count());
    return result;
}

// The importer drivers' command line: "generate OUT SIZE_MB" writes a generated document of
// that size, "import IN OUT [IMAGE_FOLDER]" imports one; anything else prints `usage`.
inline int BenchMain(int argc, char** argv, std::string (*generate)(size_t),
                     int (*import)(const char*, const char*, const char*), const char* usage) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "generate" && argc == 4) {
        const std::string text = generate(static_cast<size_t>(std::atof(argv[3]) * 1024 * 1024));
        return WriteBenchFile(argv[2], text.data(), text.size()) ? 0 : 1;
    }
    if (command == "import" && (argc == 4 || argc == 5)) {
        return import(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    }
    std::fputs(usage, stderr);
    return 2;
}
