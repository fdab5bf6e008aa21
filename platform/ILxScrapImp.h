/** @file ILxScrapImp.h
 ** The platform's clipboard: data in several formats, private formats registered by name. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxString.h"
#include "CMemBuffer.h"
#include "ILxImageImp.h"

// Formats every backend knows; others are registered by name (slot 12).
inline constexpr uint32_t kLxScrapText = 1;          // 8-bit text in the device set
inline constexpr uint32_t kLxScrapUnicodeText = 13;  // UTF-16 text
inline constexpr uint32_t kLxScrapImage = 2;         // a picture

class ILxScrapImp {
public:
    virtual ~ILxScrapImp() = default;

    // 1, 2: opened around each use; false when another program holds it.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // 3: removes every format (and makes this program the owner).
    virtual void Empty() = 0;
    // 4.
    virtual void* NativeHandle() const = 0;
    // 5.
    virtual bool IsAvailable(uint32_t format) const = 0;
    // 6, 7: nothing.
    virtual void Reserved6() {}
    virtual void Reserved7() {}
    // 8: adds or replaces the data of a format.
    virtual bool Put(uint32_t format, const void* data, uint32_t size) = 0;
    // 9: nothing.
    virtual void Reserved9() {}
    // 10: the picture on the clipboard, null when there is none.
    virtual std::unique_ptr<ILxImageImp> GetImage() const = 0;
    // 11: replaces `data` with the format's bytes; false when it is not there.
    virtual bool Get(uint32_t format, CMemBuffer& data) const = 0;
    // 12: the id of a named format; the same name always gives the same id.
    virtual uint32_t RegisterFormat(const CLxString& name) = 0;

    static std::unique_ptr<ILxScrapImp> Create();
};
