/** @file RecordCompressor.cpp
 ** Chunk cutting and zlib compression of text and note records. **/
#include "RecordCompressor.h"

#include <algorithm>

namespace {

// How far before the chunk's end the tag search looks; a tag starting earlier is left to the
// whitespace cut.
constexpr size_t kLookBack = 91;

bool IsWhiteSpace(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

RecordCompressor::RecordCompressor() {
    // m_ready stays false when zlib cannot set the stream up; the destructor then skips deflateEnd
    // and Compress refuses to run.
    m_ready = deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kHdbDeflateWindowBits,
                           kHdbDeflateMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
}

RecordCompressor::~RecordCompressor() {
    if (m_ready) deflateEnd(&m_stream);
}

size_t RecordCompressor::ChunkLength(const uint8_t* text, size_t length, size_t offset) {
    const size_t remaining = length - offset;
    if (remaining <= kMaxChunkLength) return remaining;

    const size_t end = offset + kMaxChunkLength;
    // Prefer to end the chunk before a tag that starts near its end on the same line, so the
    // tag is not split between records; a backslash that is the last byte does not count.
    if (text[end - 1] != '\\') {
        for (size_t back = 1; back <= kLookBack && end - back > offset; ++back) {
            const size_t p = end - back;
            if (text[p] == '\n' || text[p] == '\r') break;
            if (text[p] != '\\') continue;
            // Backing over the whole run of backslashes keeps an escape such as a doubled
            // backslash in one piece; a run reaching back to the chunk's start gives up the tag
            // cut. With offset 0, a backslash at 8180 after ordinary text gives a chunk of 8180
            // bytes.
            size_t cut = p;
            while (cut > offset && text[cut - 1] == '\\') --cut;
            if (cut > offset) return cut - offset;
            break;
        }
    }
    // Otherwise the chunk ends just after the last whitespace byte in the window, so a word is not
    // split: a last space at 8100 gives 8101 bytes.
    size_t chunk = kMaxChunkLength;
    while (chunk > 0 && !IsWhiteSpace(text[offset + chunk - 1])) --chunk;
    if (chunk > 0) return chunk;
    // Text with no place to cut keeps the whole chunk rather than making no progress, less a
    // final backslash that begins an escape or tag: an odd run of them at the end would split
    // "\\" or "\i" between two records.
    size_t run = 0;
    while (run < kMaxChunkLength && text[end - 1 - run] == '\\') ++run;
    // Three trailing backslashes (an odd run) give 8191 bytes, moving the last one into the next
    // chunk; two give the full 8192.
    return run % 2 == 1 ? kMaxChunkLength - 1 : kMaxChunkLength;
}

std::vector<uint32_t> RecordCompressor::ChunkEnds(const uint8_t* text, size_t length) {
    // Text of 10000 bytes cut at 8101 gives {0, 8101, 10000}.
    std::vector<uint32_t> ends{0};
    for (size_t offset = 0; offset < length;) {
        offset += ChunkLength(text, length, offset);
        ends.push_back(static_cast<uint32_t>(offset));
    }
    return ends;
}

size_t RecordCompressor::CompressChunk(const uint8_t* chunk, size_t length, uint8_t* out) {
    // Resetting makes each chunk an independent zlib stream, so a record decompresses on its own
    // whatever came before it.
    deflateReset(&m_stream);
    m_stream.next_in = const_cast<Bytef*>(chunk);
    m_stream.avail_in = static_cast<uInt>(length);
    m_stream.next_out = out;
    m_stream.avail_out = static_cast<uInt>(kMaxRecordLength);
    // Output is capped at one record; compressed data that does not fit leaves deflate short of
    // Z_STREAM_END, which reads as 0.
    if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END) return 0;
    return kMaxRecordLength - m_stream.avail_out;
}

namespace {
// Compress and AppendTo both log through these, so a batch reports failures in the same words as
// the single-threaded path.
void LogUnfit(CompileLog& log, uint64_t place, size_t record) {
    log.ErrorAt(place,
                "The text of record %zu does not compress into %zu bytes; the book cannot be "
                "made.",
                record, kMaxRecordLength);
}

void LogNotReady(CompileLog& log) { log.Error("The compressor could not be initialised."); }
}  // namespace

bool RecordCompressor::Compress(const uint8_t* text, size_t length, CompressedRecords& out,
                                CompileLog& log, uint64_t logBase) {
    if (!m_ready) {
        LogNotReady(log);
        return false;
    }
    size_t offset = 0;
    while (offset < length) {
        const size_t chunk = ChunkLength(text, length, offset);
        const size_t start = out.data.size();
        // Room for a full record is made in place, then trimmed to the compressed size; on failure
        // only the failing chunk's bytes are removed, and earlier records stay in `out`.
        out.data.resize(start + kMaxRecordLength);
        const size_t compressed = CompressChunk(text + offset, chunk, out.data.data() + start);
        if (compressed == 0) {
            out.data.resize(start);
            // With the caller's leading element in `sizes`, its size is the failing record's
            // number: the first chunk of fresh lists is record 1.
            LogUnfit(log, logBase + offset, out.sizes.size());
            return false;
        }
        out.data.resize(start + compressed);
        out.sizes.push_back(static_cast<uint32_t>(compressed));
        offset += chunk;
        out.ends.push_back(static_cast<uint32_t>(offset));
    }
    return true;
}

size_t RecordBatch::Add(const uint8_t* text, size_t length, uint64_t logBase) {
    // Only a pointer to the text is kept; chunks of all texts share one vector, each text owning a
    // contiguous range.
    Text entry{m_chunks.size(), 0, logBase};
    for (size_t offset = 0; offset < length;) {
        const size_t chunk = RecordCompressor::ChunkLength(text, length, offset);
        m_chunks.push_back(
            {text + offset, static_cast<uint32_t>(chunk), static_cast<uint32_t>(offset), {}});
        offset += chunk;
    }
    entry.chunkCount = m_chunks.size() - entry.firstChunk;
    m_texts.push_back(entry);
    return m_texts.size() - 1;
}

void RecordBatch::Work(LxWorkShare& share) {
    // Each thread builds its own compressor, so no z_stream is used by two threads.
    RecordCompressor compressor;
    if (!compressor.Ready()) {
        // The flag lets AppendTo tell chunks left uncompressed for want of a compressor from
        // chunks that did not fit.
        m_compressorFailed.store(true);
        return;
    }
    uint8_t scratch[kMaxRecordLength];
    for (size_t i = 0; share.Take(i);) {
        Chunk& chunk = m_chunks[i];
        const size_t size = compressor.CompressChunk(chunk.data, chunk.length, scratch);
        // A size of 0 leaves the record empty, which Fitted and AppendTo read as not fitting.
        chunk.record.assign(scratch, scratch + size);
    }
}

void RecordBatch::Start(unsigned threads) {
    m_share.Start(threads, m_chunks.size(), [this](LxWorkShare& share) { Work(share); });
}

void RecordBatch::Finish() { m_share.Finish(); }

bool RecordBatch::Fitted(size_t index) const {
    const Text& text = m_texts[index];
    // A text with no chunks (zero length) counts as fitted.
    for (size_t i = text.firstChunk; i < text.firstChunk + text.chunkCount; ++i) {
        if (m_chunks[i].record.empty()) return false;
    }
    return true;
}

bool RecordBatch::AppendTo(size_t index, CompressedRecords& out, CompileLog& log) {
    const Text& text = m_texts[index];
    for (size_t i = text.firstChunk; i < text.firstChunk + text.chunkCount; ++i) {
        Chunk& chunk = m_chunks[i];
        if (chunk.record.empty()) {
            // Not compressed at all when no thread had a compressor.
            if (m_compressorFailed.load()) {
                LogNotReady(log);
            } else {
                LogUnfit(log, text.logBase + chunk.offset, out.sizes.size());
            }
            return false;
        }
        out.data.insert(out.data.end(), chunk.record.begin(), chunk.record.end());
        out.sizes.push_back(static_cast<uint32_t>(chunk.record.size()));
        // The end offset is relative to the text, as in Compress.
        out.ends.push_back(chunk.offset + chunk.length);
        std::vector<uint8_t>().swap(chunk.record);  // each record is held once at a time
    }
    return true;
}

unsigned DefaultCompressionThreads() { return LxDefaultThreads(); }
