/** @file CLxColor.h
 ** An RGB colour as a type object. **/
#pragma once

#include <cstdint>

#include "CLxType.h"

// The constructor that takes a platform system colour is not here yet: it needs the platform's
// system interface.
class CLxColor : public CLxType {
public:
    CLxColor() = default;  // black
    CLxColor(uint8_t red, uint8_t green, uint8_t blue) : m_red(red), m_green(green), m_blue(blue) {}
    ~CLxColor() override = default;

    uint8_t Red() const { return m_red; }
    uint8_t Green() const { return m_green; }
    uint8_t Blue() const { return m_blue; }
    void Set(uint8_t red, uint8_t green, uint8_t blue) {
        m_red = red;
        m_green = green;
        m_blue = blue;
    }

    LxStatus WriteBody(CLxStream& stream) const override;
    LxStatus ReadBody(CLxStream& stream) override;
    uint32_t TypeNumber() const override { return kLxTypeColor; }
    // Another colour with the same red, green and blue.
    bool IsEqual(const CLxType* other) const override;
    // 0x00RRGGBB.
    uint32_t Hash() const override;

private:
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
};
