/** @file LxGeometry.h
 ** Points, sizes and rectangles of the platform interfaces (signed 32-bit, width and height
 ** rather than right and bottom). **/
#pragma once

#include <cstdint>

struct LxPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const LxPoint&) const = default;
};

// A dimension of -1 in a maximum size means unbounded.
struct LxSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const LxSize&) const = default;
};

struct LxRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const LxRect&) const = default;
};

inline constexpr int32_t kLxUnbounded = -1;
