/** @file CLxData.cpp
 ** The byte blob and its serialised body. **/
#include "CLxData.h"

#include <cstring>
#include <new>

#include "CLxStream.h"

// Holds an owned copy of a byte block and serialises it as a version, a 32-bit length and the raw
// bytes. The byte constructor, copying and ReadBody all allocate through SetBytes. SetBytes always
// allocates at least one byte, so an empty blob still has non-null data, which WriteBody requires.
CLxData::CLxData(const CLxData& other) : CLxType(other) {
    if (other.m_data) SetBytes(other.m_data.get(), other.m_length);
}

CLxData& CLxData::operator=(const CLxData& other) {
    if (this == &other) return *this;
    if (other.m_data) {
        SetBytes(other.m_data.get(), other.m_length);
    } else {
        m_data.reset();
        m_length = 0;
    }
    return *this;
}

bool CLxData::SetBytes(const void* bytes, uint32_t length) {
    uint8_t* block = new (std::nothrow) uint8_t[length == 0 ? 1 : length];
    if (!block) return false;
    if (length > 0) {
        if (bytes) {
            memcpy(block, bytes, length);
        } else {
            memset(block, 0, length);
        }
    }
    m_data.reset(block);
    m_length = length;
    return true;
}

LxStatus CLxData::WriteBody(CLxStream& stream) const {
    LxStatus status = WriteVersion(stream);
    if (status == kLxOk) status = stream.WriteU32(m_length);
    if (status != kLxOk) return status;
    if (!m_data) return kLxNullArgument;
    return m_length == 0 ? kLxOk : stream.WriteBytes(m_data.get(), m_length);
}

LxStatus CLxData::ReadBody(CLxStream& stream) {
    LxStatus status = ReadVersion(stream);
    uint32_t length = 0;
    if (status == kLxOk) status = stream.ReadU32(&length);
    // The length read is checked against what the stream holds before anything is allocated, so a
    // corrupt length fails here instead of requesting a huge block.
    if (status == kLxOk) status = stream.CheckAvailable(length);
    if (status != kLxOk) return status;
    m_data.reset();
    m_length = 0;
    // The blob is already emptied here, so an allocation failure leaves it empty and is reported
    // as end of stream.
    if (!SetBytes(nullptr, length)) return kLxEndOfStream;
    return length == 0 ? kLxOk : stream.ReadBytes(m_data.get(), length);
}
