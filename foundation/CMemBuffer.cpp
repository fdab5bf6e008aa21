/** @file CMemBuffer.cpp
 ** The growable byte buffer and its serialised body. **/
#include "CMemBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "CLxStream.h"

// Capacity 0 falls back to 256 and growth 0 to doubling, so Reserve's doubling loop always starts
// above zero.
CMemBuffer::CMemBuffer(uint32_t capacity, uint32_t growth)
    : m_capacity(capacity == 0 ? kDefaultCapacity : capacity),
      m_growth(growth == 0 ? kDoubling : growth) {
    m_data.reset(new uint8_t[m_capacity]);
}

CMemBuffer::CMemBuffer(const CMemBuffer& other)
    : CLxType(other),
      m_size(other.m_size),
      m_capacity(other.m_capacity),
      m_growth(other.m_growth),
      m_elementSize(other.m_elementSize) {
    // The copy gets the same capacity, but only the m_size used bytes are copied; the rest of the
    // block is left uninitialised.
    m_data.reset(new uint8_t[m_capacity]);
    if (m_size > 0) memcpy(m_data.get(), other.m_data.get(), m_size);
}

CMemBuffer& CMemBuffer::operator=(const CMemBuffer& other) {
    if (this == &other) return *this;
    m_size = 0;
    if (Reserve(other.m_size)) {
        if (other.m_size > 0) memcpy(m_data.get(), other.m_data.get(), other.m_size);
        m_size = other.m_size;
    }
    m_growth = other.m_growth;
    m_elementSize = other.m_elementSize;
    return *this;
}

void* CMemBuffer::ElementAt(uint32_t index) {
    if (index >= ElementCount()) return nullptr;
    return m_data.get() + static_cast<size_t>(index) * m_elementSize;
}

const void* CMemBuffer::ElementAt(uint32_t index) const {
    if (index >= ElementCount()) return nullptr;
    return m_data.get() + static_cast<size_t>(index) * m_elementSize;
}

// Example: with capacity 256 and 600 bytes required, doubling gives 512 and then 1024; with growth
// 100 the steps are (600 - 256 + 99) / 100 = 4, giving 656.
bool CMemBuffer::Reserve(uint64_t required) {
    if (required <= m_capacity) return true;
    if (required > UINT32_MAX) return false;
    uint64_t capacity = m_capacity;
    if (m_growth == kDoubling) {
        while (capacity < required) capacity *= 2;
    } else {
        uint64_t steps = (required - capacity + m_growth - 1) / m_growth;
        capacity += steps * m_growth;
    }
    // Doubling can pass 4 GB - 1 (3 GB doubles to 6 GB), so it is capped; required is at most
    // UINT32_MAX here, so the cap still covers it.
    capacity = std::min<uint64_t>(capacity, UINT32_MAX);
    // The nothrow form turns exhaustion into a false return, leaving the old block, size and
    // capacity as they were.
    uint8_t* block = new (std::nothrow) uint8_t[capacity];
    if (!block) return false;
    if (m_size > 0) memcpy(block, m_data.get(), m_size);
    m_data.reset(block);
    m_capacity = static_cast<uint32_t>(capacity);
    return true;
}

bool CMemBuffer::EnsureCapacity(uint32_t bytes) { return Reserve(bytes); }

bool CMemBuffer::Append(const void* bytes, uint32_t count) {
    return Replace(m_size, m_size, bytes, count);
}

bool CMemBuffer::Append(const CMemBuffer& other) {
    return Replace(m_size, m_size, other.m_data.get(), other.m_size);
}

bool CMemBuffer::AppendElement(const void* element) {
    return Replace(m_size, m_size, element, m_elementSize);
}

bool CMemBuffer::InsertElement(uint32_t index, const void* element) {
    return InsertElements(index, element, 1);
}

bool CMemBuffer::InsertElements(uint32_t index, const void* elements, uint32_t count) {
    // The index is clamped to the element count, so a larger one appends; 64-bit products catch a
    // byte count beyond 32 bits.
    uint64_t offset = static_cast<uint64_t>(std::min(index, ElementCount())) * m_elementSize;
    uint64_t bytes = static_cast<uint64_t>(count) * m_elementSize;
    if (bytes > UINT32_MAX) return false;
    return Replace(static_cast<uint32_t>(offset), static_cast<uint32_t>(offset), elements,
                   static_cast<uint32_t>(bytes));
}

bool CMemBuffer::InsertBytes(uint32_t offset, const void* bytes, uint32_t count) {
    return Replace(offset, offset, bytes, count);
}

bool CMemBuffer::Replace(uint32_t start, uint32_t end, const void* bytes, uint32_t count) {
    start = std::min(start, m_size);
    end = std::clamp(end, start, m_size);
    // Example: size 10 and Replace(2, 5, p, 1) give 10 - 3 + 1 = 8 and a tail of 5 bytes, moved
    // from offset 5 to offset 3.
    uint64_t newSize = static_cast<uint64_t>(m_size) - (end - start) + count;
    if (newSize > UINT32_MAX) return false;

    // The new bytes may lie inside this buffer, whose block growing would free.
    std::vector<uint8_t> own;
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    const uint8_t* block = m_data.get();
    // The copy is made before Reserve, which may replace m_data; Append(*this) is one such case.
    if (source && count > 0 && source < block + m_capacity && source + count > block) {
        own.assign(source, source + count);
        source = own.data();
    }
    if (!Reserve(newSize)) return false;

    uint8_t* data = m_data.get();
    uint32_t tail = m_size - end;
    if (tail > 0) memmove(data + start + count, data + end, tail);
    if (count > 0) {
        if (source) {
            memcpy(data + start, source, count);
        } else {
            // Null bytes zero-fill; SetSize relies on this for its new bytes.
            memset(data + start, 0, count);
        }
    }
    m_size = static_cast<uint32_t>(newSize);
    return true;
}

void CMemBuffer::RemoveElement(uint32_t index) {
    if (index >= ElementCount()) return;
    uint32_t start = index * m_elementSize;
    // Count 0 with null bytes just closes the gap; start plus the element size cannot pass m_size,
    // since index is below ElementCount.
    Replace(start, start + m_elementSize, nullptr, 0);
}

bool CMemBuffer::SetElementCount(uint32_t count) {
    uint64_t bytes = static_cast<uint64_t>(count) * m_elementSize;
    if (bytes > UINT32_MAX) return false;
    return SetSize(static_cast<uint32_t>(bytes));
}

bool CMemBuffer::SetSize(uint32_t size) {
    if (size <= m_size) {
        // Shrinking only lowers the size: capacity and block stay, and a later growth zero-fills
        // those bytes again through Replace.
        m_size = size;
        return true;
    }
    return Replace(m_size, m_size, nullptr, size - m_size);
}

// Body order: version, element size, byte size, then the bytes.
LxStatus CMemBuffer::WriteBody(CLxStream& stream) const {
    LxStatus status = WriteVersion(stream);
    if (status == kLxOk) status = stream.WriteU32(m_elementSize);
    if (status == kLxOk) status = stream.WriteU32(m_size);
    if (status == kLxOk) status = stream.WriteBytes(m_data.get(), m_size);
    return status;
}

LxStatus CMemBuffer::ReadBody(CLxStream& stream) {
    LxStatus status = ReadVersion(stream);
    uint32_t elementSize = 0;
    uint32_t size = 0;
    if (status == kLxOk) status = stream.ReadU32(&elementSize);
    if (status == kLxOk) status = stream.ReadU32(&size);
    if (status != kLxOk) return status;
    // An element size of 0 is refused as malformed rather than taken as 1; every check comes
    // before Clear, so such failures leave the buffer unchanged.
    if (elementSize == 0) return kLxMalformed;
    status = stream.CheckAvailable(size);
    if (status != kLxOk) return status;
    Clear();
    SetElementSize(elementSize);
    if (!SetSize(size)) return kLxEndOfStream;
    // SetSize has zero-filled the bytes; ReadBytes then overwrites them, and size 0 skips the
    // read.
    return size == 0 ? kLxOk : stream.ReadBytes(m_data.get(), size);
}
