/** @file RTFMemBufferInputStream.h
 ** An RTF byte source over a memory buffer holding the whole document. **/
#pragma once

#include <algorithm>
#include <cstdint>

#include "RTFInputStream.h"

class CMemBuffer;

// Reads the buffer in place; the buffer must outlive the stream and stay unchanged.
class RTFMemBufferInputStream : public RTFInputStream {
public:
    explicit RTFMemBufferInputStream(const CMemBuffer& buffer);
    RTFMemBufferInputStream(const uint8_t* bytes, uint32_t size) : m_bytes(bytes), m_size(size) {}

    bool ReadByte(uint8_t* byte) override {
        if (m_position >= m_size) return false;
        *byte = m_bytes[m_position++];
        return true;
    }
    void PutBack(uint8_t) override {
        if (m_position > 0) --m_position;
    }
    uint32_t Position() const override { return m_position; }
    const uint8_t* Ahead(uint32_t* count) override {
        *count = m_size - m_position;
        return m_bytes + m_position;
    }
    void Skip(uint32_t count) override { m_position += std::min(count, m_size - m_position); }

private:
    const uint8_t* m_bytes;
    uint32_t m_size;
    uint32_t m_position = 0;
};
