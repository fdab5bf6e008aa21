/** @file RecordCompressor.h
 ** Cuts text into chunks of at most 8192 bytes and compresses each into one zlib record. **/
#pragma once

#include <zlib.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CompileLog.h"
#include "HdbFormat.h"
#include "LxWorkShare.h"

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

    // Compresses one chunk into `out` (at most kMaxRecordLength bytes, which it must hold) and
    // returns the compressed size, or 0 when the chunk does not fit into one record.
    size_t CompressChunk(const uint8_t* chunk, size_t length, uint8_t* out);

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

    bool Ready() const { return m_ready; }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

// Several texts cut into chunks and compressed at once, the chunks shared out among a few
// threads. Each chunk is its own zlib stream, so the records are the same bytes whatever the
// number of threads; all logging waits for `AppendTo`, on the caller's thread, in text order.
class RecordBatch {
public:
    // Adds a text; its bytes must stay as they are until `Run` has returned. Returns its index.
    size_t Add(const uint8_t* text, size_t length, uint64_t logBase = 0);

    RecordBatch() = default;
    ~RecordBatch() { Finish(); }
    RecordBatch(const RecordBatch&) = delete;
    RecordBatch& operator=(const RecordBatch&) = delete;

    // Compresses every chunk added, on up to `threads` threads (the calling thread is one of
    // them; 1 or 0 compresses on it alone). All threads have ended when it returns.
    void Run(unsigned threads) {
        Start(threads);
        Finish();
    }

    // `Run` in two halves, for a caller with other work meanwhile: `Start` sets up to
    // `threads` - 1 threads compressing, `Finish` compresses what is left on the calling thread
    // and waits for them. No text may be added, and no byte of one changed, in between.
    void Start(unsigned threads);
    void Finish();

    // Whether every chunk of text `index` fitted into a record (after `Finish`).
    bool Fitted(size_t index) const;

    // Appends the records of text `index` to `out`, as `RecordCompressor::Compress` would,
    // logging the same error and returning false at the first chunk that does not fit.
    bool AppendTo(size_t index, CompressedRecords& out, CompileLog& log);

private:
    struct Chunk {
        const uint8_t* data;
        uint32_t length;
        uint32_t offset;              // in its text, for the place of a log entry
        std::vector<uint8_t> record;  // empty when it did not fit (or the compressor failed)
    };
    struct Text {
        size_t firstChunk;
        size_t chunkCount;
        uint64_t logBase;
    };

    void Work(LxWorkShare& share);

    std::vector<Chunk> m_chunks;
    LxWorkShare m_share;
    std::vector<Text> m_texts;
    std::atomic<bool> m_compressorFailed{false};
};

// The number of compression threads a compile uses when not told: one per processor, at most 8.
unsigned DefaultCompressionThreads();
