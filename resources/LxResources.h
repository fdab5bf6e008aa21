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

// The bytes of a resource; empty when the program has none of that number.
std::span<const uint8_t> LxResource(uint32_t number);
