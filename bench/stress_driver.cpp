/** @file stress_driver.cpp
 ** Runs one parser on one file for bench/stress_bench.py: the typed-object reader, or a rule list
 ** read from a file; or floods the keyed hash table with keys of one bucket. Prints how much came
 ** out, so the run can be checked by eye. **/
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CLxCoreTypeFactory.h"
#include "CLxFile.h"
#include "CLxGenericImporter.h"
#include "CLxHashTable.h"
#include "CLxMemStream.h"
#include "CLxRef.h"
#include "CMemBuffer.h"
#include "LxPosixPlatform.h"
#include "LxTypedObject.h"

namespace {

bool ReadFile(const char* path, std::vector<uint8_t>& bytes) {
    if (LxReadWholeFile(path, bytes) == 0) return true;
    std::fprintf(stderr, "stress_driver: cannot read %s\n", path);
    return false;
}

// Reads typed objects one after another until the stream ends or one fails.
int ReadTypedObjects(const char* path) {
    LxRegisterCoreTypes();
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) return 1;
    CMemBuffer buffer;
    if (!buffer.Append(bytes.data(), static_cast<uint32_t>(bytes.size()))) return 1;
    CLxMemStream stream(buffer, LxStreamMode::Reading);
    if (stream.Open() != kLxOk) return 1;
    int objects = 0;
    LxStatus status = kLxOk;
    while (!stream.AtEnd()) {
        CLxRef<CLxType> object;
        status = LxReadTypedObject(&stream, object);
        if (status != kLxOk) break;
        ++objects;
    }
    std::printf("%d objects, status %d\n", objects, static_cast<int>(status));
    return 0;
}

// Applies the rule text in `rulesPath` to the text in `path`.
int ApplyRules(const char* rulesPath, const char* path) {
    std::vector<uint8_t> rules;
    std::vector<uint8_t> bytes;
    if (!ReadFile(rulesPath, rules) || !ReadFile(path, bytes)) return 1;
    rules.push_back(0);
    std::string text(bytes.begin(), bytes.end());
    CLxGenericImporter importer(reinterpret_cast<const char*>(rules.data()));
    const size_t before = text.size();
    importer.ApplyRules(text);
    std::printf("%zu rules, %zu bytes in, %zu bytes out\n", importer.RuleCount(), before,
                text.size());
    return 0;
}

// Inserts `count` keys that all fall into one bucket of the table's final size, as names
// chosen for their CRC-32 could in a record read from a file; prints the insertion time.
int FloodHashTable(uint32_t count) {
    CLxHashTable probe;
    for (uint32_t i = 0; i < count; ++i) probe.Insert(i, nullptr);
    const uint32_t buckets = probe.BucketCount();
    if (static_cast<uint64_t>(buckets) * count > UINT32_MAX) {
        std::fprintf(stderr, "stress_driver: %u keys cannot all share a bucket\n", count);
        return 2;
    }
    CLxHashTable table;
    const auto start = std::chrono::steady_clock::now();
    for (uint32_t i = 1; i <= count; ++i) table.Insert(i * buckets, nullptr);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%u keys in bucket 0 of %u: %.3f s\n", count, buckets, took.count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    LxUsePosixPlatform();
    if (argc == 3 && std::strcmp(argv[1], "typed") == 0) return ReadTypedObjects(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "rules") == 0) return ApplyRules(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "hashflood") == 0) {
        return FloodHashTable(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    }
    std::fprintf(stderr,
                 "usage: folian_stress_driver typed FILE | rules RULES FILE | hashflood COUNT\n");
    return 2;
}
