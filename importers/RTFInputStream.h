/** @file RTFInputStream.h
 ** The RTF reader's byte source. **/
#pragma once

#include <cstdint>

class RTFInputStream {
public:
    virtual ~RTFInputStream() = default;
    // The next byte; false at the end of the input.
    virtual bool ReadByte(uint8_t* byte) = 0;
    // Steps back over the byte read last, so that it is read again. Only one byte is ever put
    // back between two reads.
    virtual void PutBack(uint8_t byte) = 0;
    // Bytes read so far.
    virtual uint32_t Position() const = 0;
};
