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
    // The bytes not yet read, when they lie in memory in one piece, so that a long run of them
    // can be taken without a call per byte; `count` gets their number. Null when the source
    // cannot show them.
    virtual const uint8_t* Ahead(uint32_t* count) {
        *count = 0;
        return nullptr;
    }
    // Counts `count` of the bytes shown by Ahead as read.
    virtual void Skip(uint32_t count) { static_cast<void>(count); }
};
