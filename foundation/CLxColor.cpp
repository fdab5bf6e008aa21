/** @file CLxColor.cpp
 ** The RGB colour and its serialised body. **/
#include "CLxColor.h"

#include "CLxStream.h"

LxStatus CLxColor::WriteBody(CLxStream& stream) const {
    LxStatus status = WriteVersion(stream);
    if (status != kLxOk) return status;
    // The leading zero byte pads the colour to four bytes; ReadBody skips it.
    uint8_t bytes[4] = {0, m_red, m_green, m_blue};
    return stream.WriteBytes(bytes, 4);
}

LxStatus CLxColor::ReadBody(CLxStream& stream) {
    LxStatus status = ReadVersion(stream);
    if (status != kLxOk) return status;
    uint8_t bytes[4] = {0, 0, 0, 0};
    status = stream.ReadBytes(bytes, 4);
    // The colour changes only when all four bytes were read.
    if (status == kLxOk) Set(bytes[1], bytes[2], bytes[3]);
    return status;
}

bool CLxColor::IsEqual(const CLxType* other) const {
    // The type number is checked first, so a null or another type is unequal without a cast.
    if (!other || other->TypeNumber() != kLxTypeColor) return false;
    const CLxColor* color = dynamic_cast<const CLxColor*>(other);
    return color && color->m_red == m_red && color->m_green == m_green && color->m_blue == m_blue;
}

uint32_t CLxColor::Hash() const {
    // Red 0x12, green 0x34, blue 0x56 hash to 0x123456; equal colours give equal hashes.
    return static_cast<uint32_t>(m_red) << 16 | static_cast<uint32_t>(m_green) << 8 | m_blue;
}
