/** @file BenchSupport.h
 ** What the benchmark drivers share: a fixed random generator, file writing, picture records. **/
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "CLxArray.h"
#include "CLxData.h"
#include "CLxRecord.h"
#include "CLxString.h"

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
