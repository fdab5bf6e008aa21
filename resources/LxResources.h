/** @file LxResources.h
 ** The data compiled into the program, by resource number. **/
#pragma once

#include <cstdint>
#include <span>

// The localised string tables.
inline constexpr uint32_t kLxResourceStringsEnglish = 11000;
inline constexpr uint32_t kLxResourceStringsFrench = 11001;
inline constexpr uint32_t kLxResourceStringsItalian = 11002;
inline constexpr uint32_t kLxResourceStringsGerman = 11003;
inline constexpr uint32_t kLxResourceStringsSpanish = 11004;
// Asked for, but the program has no such table: English is used instead.
inline constexpr uint32_t kLxResourceStringsSimplifiedChinese = 11005;

// The editor's tool-bar images as PNG strips of square cells on a magenta mask (255, 0, 255):
// cell n is image 6001 + n (6011 is empty). One strip for screens of one pixel a point, one
// for two. tools/make_toolbar_images.cpp draws them.
inline constexpr uint32_t kLxResourceToolbarStrip = 6000;
inline constexpr uint32_t kLxResourceToolbarStrip2x = 6032;

// The bytes of a resource; empty when the program has none of that number.
std::span<const uint8_t> LxResource(uint32_t number);
