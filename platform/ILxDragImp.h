/** @file ILxDragImp.h
 ** Drag and drop: the data of a drag this program starts, or of a drop it receives. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CMemBuffer.h"
#include "ILxImageImp.h"
#include "LxGeometry.h"

class ILxDragImp {
public:
    virtual ~ILxDragImp() = default;

    // 1 to 3: nothing.
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    // 4: the number of files dropped.
    virtual int32_t FileCount() const = 0;
    // 5.
    virtual bool IsAvailable(uint32_t format) const = 0;
    // 6, 7: nothing.
    virtual void Reserved6() {}
    virtual void Reserved7() {}
    // 8: adds or replaces the data of a format (the formats of ILxScrapImp).
    virtual bool Put(uint32_t format, const void* data, uint32_t size) = 0;
    // 9: the path of dropped file `index`, empty past the end.
    virtual std::string FilePath(int32_t index) const = 0;
    // 10: a dropped picture, null when there is none.
    virtual std::unique_ptr<ILxImageImp> GetImage() const = 0;
    // 11: replaces `data` with the format's bytes; false when it is not there.
    virtual bool Get(uint32_t format, CMemBuffer& data) const = 0;
    // 12 to 15: the effects the source allows (kLxDropCopy | kLxDropMove), the effect chosen,
    // and where the mouse is (screen coordinates).
    virtual int32_t AllowedEffects() const = 0;
    virtual void SetAllowedEffects(int32_t effects) = 0;
    virtual int32_t Effect() const = 0;
    virtual LxPoint Position() const = 0;
    // 16: starts dragging this data and returns when the drag ends, with the effect the
    // target chose (kLxDropNone when the drag was cancelled).
    virtual int32_t Start() = 0;

    // An empty drag, for a source to fill.
    static std::unique_ptr<ILxDragImp> Create();
};
