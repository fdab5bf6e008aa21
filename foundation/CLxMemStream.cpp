/** @file CLxMemStream.cpp
 ** The in-memory stream. **/
#include "CLxMemStream.h"

#include <algorithm>
#include <cstring>

#include "CMemBuffer.h"

// Adapts a caller-owned CMemBuffer to the stream interface. While writing, every write appends and
// the position is the buffer's size. While reading, a separate read position walks the buffer and
// never changes it.
LxStatus CLxMemStream::GetPosition(uint32_t* position) {
    if (!position) return kLxNullArgument;
    *position = Mode() == LxStreamMode::Writing ? m_buffer.Size() : m_readPosition;
    return kLxOk;
}

LxStatus CLxMemStream::SetPosition(uint32_t position) {
    position = std::min(position, m_buffer.Size());
    if (Mode() == LxStreamMode::Writing) {
        // A smaller position truncates the buffer, so the next write continues from that point; a
        // larger one is clamped to the size and changes nothing.
        m_buffer.SetSize(position);
    } else {
        m_readPosition = position;
    }
    return kLxOk;
}

LxStatus CLxMemStream::DoRead(void* destination, uint32_t count, uint32_t* done) {
    if (done) *done = 0;
    if (Mode() != LxStreamMode::Reading) return kLxWrongMode;
    if (!destination) return kLxNullArgument;
    uint32_t size = m_buffer.Size();
    if (m_readPosition >= size) return kLxEndOfStream;
    uint32_t copied = std::min(count, size - m_readPosition);
    if (copied > 0) memcpy(destination, m_buffer.Data() + m_readPosition, copied);
    m_readPosition += copied;
    if (done) *done = copied;
    // A short read still copies what remained and reports it through done. Example: with 10 bytes
    // left, a request for 16 copies 10, sets done to 10 and returns end of stream.
    return copied < count ? kLxEndOfStream : kLxOk;
}

LxStatus CLxMemStream::DoWrite(const void* source, uint32_t count) {
    if (Mode() != LxStreamMode::Writing) return kLxWrongMode;
    if (!source) return kLxNullArgument;
    return m_buffer.Append(source, count) ? kLxOk : kLxEndOfStream;
}

bool CLxMemStream::AtEnd() { return m_readPosition >= m_buffer.Size(); }

bool CLxMemStream::BytesLeft(uint32_t* count) {
    if (!count || Mode() != LxStreamMode::Reading) return false;
    uint32_t size = m_buffer.Size();
    *count = m_readPosition < size ? size - m_readPosition : 0;
    return true;
}
