/** @file RecordCompressor.cpp
 ** Chunk cutting and zlib compression of text and note records. **/
#include "RecordCompressor.h"

namespace {

constexpr size_t kLookBack = 91;

bool IsWhiteSpace(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

RecordCompressor::RecordCompressor() {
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
            size_t cut = p;
            while (cut > offset && text[cut - 1] == '\\') --cut;
            if (cut > offset) return cut - offset;
            break;
        }
    }
    size_t chunk = kMaxChunkLength;
    while (chunk > 0 && !IsWhiteSpace(text[offset + chunk - 1])) --chunk;
    if (chunk > 0) return chunk;
    // Text with no place to cut keeps the whole chunk rather than making no progress, less a
    // final backslash that begins an escape or tag: an odd run of them at the end would split
    // "\\" or "\i" between two records.
    size_t run = 0;
    while (run < kMaxChunkLength && text[end - 1 - run] == '\\') ++run;
    return run % 2 == 1 ? kMaxChunkLength - 1 : kMaxChunkLength;
}

std::vector<uint32_t> RecordCompressor::ChunkEnds(const uint8_t* text, size_t length) {
    std::vector<uint32_t> ends{0};
    for (size_t offset = 0; offset < length;) {
        offset += ChunkLength(text, length, offset);
        ends.push_back(static_cast<uint32_t>(offset));
    }
    return ends;
}

bool RecordCompressor::Compress(const uint8_t* text, size_t length, CompressedRecords& out,
                                CompileLog& log, uint64_t logBase) {
    if (!m_ready) {
        log.Error("The compressor could not be initialised.");
        return false;
    }
    size_t offset = 0;
    while (offset < length) {
        const size_t chunk = ChunkLength(text, length, offset);
        const size_t start = out.data.size();
        out.data.resize(start + kMaxRecordLength);

        deflateReset(&m_stream);
        m_stream.next_in = const_cast<Bytef*>(text + offset);
        m_stream.avail_in = static_cast<uInt>(chunk);
        m_stream.next_out = out.data.data() + start;
        m_stream.avail_out = static_cast<uInt>(kMaxRecordLength);
        const int status = deflate(&m_stream, Z_FINISH);
        if (status != Z_STREAM_END) {
            out.data.resize(start);
            log.ErrorAt(logBase + offset,
                        "The text of record %zu does not compress into %zu bytes; the book "
                        "cannot be made.",
                        out.sizes.size(), kMaxRecordLength);
            return false;
        }
        const size_t compressed = kMaxRecordLength - m_stream.avail_out;
        out.data.resize(start + compressed);
        out.sizes.push_back(static_cast<uint32_t>(compressed));
        offset += chunk;
        out.ends.push_back(static_cast<uint32_t>(offset));
    }
    return true;
}
