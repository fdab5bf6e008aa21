/** @file LxFourCC.h
 ** Four-character codes (kinds, flavours, attributes, database types) as 32-bit values. **/
#pragma once

#include <cstdint>

// The first character goes in the high byte: "Anch" is 0x416E6368.
constexpr uint32_t LxFourCC(const char (&code)[5]) {
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
           (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}
