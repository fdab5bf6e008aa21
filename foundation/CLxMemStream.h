/** @file CLxMemStream.h
 ** A stream that reads from or appends to a memory buffer it does not own. **/
#pragma once

#include "CLxStream.h"

class CMemBuffer;

class CLxMemStream : public CLxStream {
public:
    // The buffer must outlive the stream.
    CLxMemStream(CMemBuffer& buffer, LxStreamMode mode) : CLxStream(mode), m_buffer(buffer) {}

    LxStatus DoOpen() override { return kLxOk; }
    LxStatus DoClose() override { return kLxOk; }
    // Writing: the buffer's size; reading: the read position.
    LxStatus GetPosition(uint32_t* position) override;
    // Clamped to the buffer's size. Writing cuts the buffer; reading moves the read position.
    LxStatus SetPosition(uint32_t position) override;
    LxStatus DoRead(void* destination, uint32_t count, uint32_t* done) override;
    // Appends to the buffer; 53 when the buffer cannot grow.
    LxStatus DoWrite(const void* source, uint32_t count) override;
    bool AtEnd() override;
    bool BytesLeft(uint32_t* count) override;

private:
    CMemBuffer& m_buffer;
    uint32_t m_readPosition = 0;
};
