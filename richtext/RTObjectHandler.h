/** @file RTObjectHandler.h
 ** The extension points for embedded objects: a handler per object kind, and translators that
 ** turn pasted or dropped data into objects. **/
#pragma once

#include <cstdint>

#include "CMemBuffer.h"
#include "LxGeometry.h"
#include "LxRichTextTypes.h"

class CLxString;
class ILxGraphicsContextImp;
class ILxImageImp;
struct LxObjectRecord;

// Handles the objects of one kind: the engine calls only the operations the capability bits
// announce. The base class does nothing and reports success.
class RTObjectHandler {
public:
    static constexpr uint8_t kMeasures = 0x1;
    static constexpr uint8_t kDisposes = 0x2;
    static constexpr uint8_t kDraws = 0x4;
    static constexpr uint8_t kExports = 0x10;

    RTObjectHandler(uint32_t value, uint8_t capabilities)
        : m_value(value), m_capabilities(capabilities) {}
    virtual ~RTObjectHandler() = default;

    // 1: when an object record is created; a non-zero status cancels the insertion.
    virtual LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                   LxObjectRecord& object);
    // 2: when the object's U+FFFC leaves the text, before its data is freed.
    virtual void DisposeObject(LxObjectRecord& object);
    // 3: draws the object into its rectangle of the context.
    virtual void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                            const LxObjectRecord& object);
    // 4: not called by the engine.
    virtual bool Reserved4() { return false; }
    // 5: the object's kind and data for a flavour; -1708 declines.
    virtual LxStatus ExportObject(uint32_t flavour, uint32_t& kind, CMemBuffer& data,
                                  const LxObjectRecord& object);
    // 6: not called by the engine.
    virtual int32_t Reserved6() { return 0; }

    uint32_t Value() const { return m_value; }
    uint8_t Capabilities() const { return m_capabilities; }
    bool Can(uint8_t capability) const { return (m_capabilities & capability) != 0; }

private:
    uint32_t m_value;
    uint8_t m_capabilities;
};

// Turns data of a flavour into an object kind and its data; each operation returns true with
// `kind` and `data` filled, or false when it has nothing to offer.
class RTFlavorTranslator {
public:
    virtual ~RTFlavorTranslator() = default;
    // 0: a list of files (flavour 3).
    virtual bool FromFiles(const CLxString& paths, uint32_t& kind, CMemBuffer& data);
    // 1: an image (flavour 4).
    virtual bool FromImage(const ILxImageImp& image, uint32_t& kind, CMemBuffer& data);
    // 2: data in any other flavour.
    virtual bool FromData(uint32_t flavour, const CMemBuffer& in, uint32_t& kind, CMemBuffer& data);
};
