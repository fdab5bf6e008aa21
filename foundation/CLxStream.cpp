/** @file CLxStream.cpp
 ** The checked, mode-aware operations every stream shares. **/
#include "CLxStream.h"

// Every checked read and write passes through here first. A closed stream gives kLxNotOpen before
// the mode is looked at, so a closed writing stream asked to read reports not-open rather than
// wrong mode.
LxStatus CLxStream::CheckState(LxStreamMode needed) const {
    if (!m_open) return kLxNotOpen;
    if (m_mode != needed) return kLxWrongMode;
    return kLxOk;
}

LxStatus CLxStream::Open() {
    if (m_open) return kLxAlreadyOpen;
    // The stream is marked open only after DoOpen and GetPosition both succeed. The saved mark is
    // the position right after DoOpen.
    LxStatus status = DoOpen();
    if (status != kLxOk) return status;
    uint32_t position = 0;
    status = GetPosition(&position);
    if (status != kLxOk) return status;
    m_savedPosition = position;
    m_open = true;
    return kLxOk;
}

LxStatus CLxStream::Close() {
    if (!m_open) return kLxNotOpen;
    LxStatus status = DoClose();
    // The stream counts as closed whatever DoClose returns.
    m_open = false;
    return status;
}

LxStatus CLxStream::WriteU32(uint32_t value) {
    // Most significant byte first: 0x01020304 is written as 01 02 03 04.
    uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                        static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return WriteBytes(bytes, 4);
}

LxStatus CLxStream::WriteByte(uint8_t value) { return WriteBytes(&value, 1); }

LxStatus CLxStream::WriteBytes(const void* source, uint32_t count) {
    LxStatus status = CheckState(LxStreamMode::Writing);
    if (status != kLxOk) return status;
    if (!source) return kLxNullArgument;
    return DoWrite(source, count);
}

LxStatus CLxStream::ReadU32(uint32_t* value) {
    LxStatus status = CheckState(LxStreamMode::Reading);
    if (status != kLxOk) return status;
    if (!value) return kLxNullArgument;
    uint8_t bytes[4] = {0, 0, 0, 0};
    status = ReadBytes(bytes, 4);
    if (status != kLxOk) return status;
    *value = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
             static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    return kLxOk;
}

LxStatus CLxStream::ReadBytes(void* destination, uint32_t count) {
    LxStatus status = CheckState(LxStreamMode::Reading);
    if (status != kLxOk) return status;
    if (!destination) return kLxNullArgument;
    // No count of bytes copied is asked for, so a short read shows only in the returned status.
    return DoRead(destination, count, nullptr);
}

LxStatus CLxStream::CheckAvailable(uint64_t count) {
    uint32_t left = 0;
    // When the stream cannot tell how much is left, any count passes. The 64-bit count lets
    // callers pass a doubled 32-bit length without it wrapping.
    if (BytesLeft(&left) && count > left) return kLxEndOfStream;
    return kLxOk;
}
