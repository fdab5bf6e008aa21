/** @file RecordCompressor.h
 ** Cuts text into chunks of at most 8192 bytes and compresses each into one zlib record. **/
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CompileLog.h"
#include "HdbFormat.h"

constexpr size_t kMaxChunkLength = kHdbMaxTextChunk;
constexpr size_t kMaxRecordLength = kHdbMaxCompressedRecord;

// Compressed records and their two lists. The caller puts the leading element 0 into both lists
// (it stands for the book header record or a note index record).
struct CompressedRecords {
    std::vector<uint8_t> data;    // the zlib streams, one after another
    std::vector<uint32_t> ends;   // cumulative uncompressed end offset of each chunk
    std::vector<uint32_t> sizes;  // compressed size of each record

    size_t RecordCount() const { return sizes.empty() ? 0 : sizes.size() - 1; }
};

class RecordCompressor {
public:
    RecordCompressor();
    ~RecordCompressor();
    RecordCompressor(const RecordCompressor&) = delete;
    RecordCompressor& operator=(const RecordCompressor&) = delete;

    // Cuts `text` into chunks and appends one record per chunk. `logBase` is added to text
    // offsets for the places of log entries. Returns false, having logged an error, when a chunk
    // does not compress into one record.
    bool Compress(const uint8_t* text, size_t length, CompressedRecords& out, CompileLog& log,
                  uint64_t logBase = 0);

    // The cumulative end offsets of the chunks `Compress` cuts `text` into, after a leading 0:
    // the `ends` list of its records, without compressing.
    static std::vector<uint32_t> ChunkEnds(const uint8_t* text, size_t length);

    // The length of the chunk that starts at `offset`.
    static size_t ChunkLength(const uint8_t* text, size_t length, size_t offset);

private:
    z_stream m_stream{};
    bool m_ready = false;
};
