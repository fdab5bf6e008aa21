/** @file CLxStream.h
 ** The abstract byte stream that typed objects are written to and read from. **/
#pragma once

#include <cstdint>

#include "LxStatus.h"

enum class LxStreamMode : uint32_t { Reading = 0, Writing = 1 };

// A stream is opened before use and is either a reading or a writing stream. Integers are
// written most significant byte first.
class CLxStream {
public:
    explicit CLxStream(LxStreamMode mode) : m_mode(mode) {}
    CLxStream(const CLxStream&) = delete;
    CLxStream& operator=(const CLxStream&) = delete;

    virtual LxStatus DoOpen() = 0;
    virtual LxStatus DoClose() = 0;
    virtual LxStatus GetPosition(uint32_t* position) = 0;
    virtual LxStatus SetPosition(uint32_t position) = 0;
    // Copies up to `count` bytes; `done` (may be null) receives the number copied.
    virtual LxStatus DoRead(void* destination, uint32_t count, uint32_t* done) = 0;
    virtual LxStatus DoWrite(const void* source, uint32_t count) = 0;
    virtual ~CLxStream() = default;
    virtual bool AtEnd() = 0;
    // The number of bytes left to read, when the stream knows it. Readers check lengths found
    // in the data against it before allocating.
    virtual bool BytesLeft(uint32_t* count) {
        (void)count;
        return false;
    }

    LxStatus Open();
    LxStatus Close();
    LxStatus WriteU32(uint32_t value);
    LxStatus WriteByte(uint8_t value);
    LxStatus WriteBytes(const void* source, uint32_t count);
    LxStatus ReadU32(uint32_t* value);
    LxStatus ReadBytes(void* destination, uint32_t count);

    // 53 when the stream knows that fewer than `count` bytes are left to read.
    LxStatus CheckAvailable(uint64_t count);

    bool IsOpen() const { return m_open; }
    LxStreamMode Mode() const { return m_mode; }
    // A mark readers return to; set by Open() to the position at that time.
    uint32_t SavedPosition() const { return m_savedPosition; }
    void SetSavedPosition(uint32_t position) { m_savedPosition = position; }

private:
    LxStatus CheckState(LxStreamMode needed) const;

    bool m_open = false;
    uint32_t m_savedPosition = 0;
    LxStreamMode m_mode;
};
