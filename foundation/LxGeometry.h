/** @file LxGeometry.h
 ** Point, size and rectangle: the small value types of drawing, layout and the platform layer. **/
#pragma once

#include <algorithm>
#include <cstdint>

// A position in pixels; y grows downwards.
struct LxPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const LxPoint&, const LxPoint&) = default;
};

// A width and a height in pixels. As a maximum size, -1 in a dimension means unbounded.
struct LxSize {
    int32_t width = 0;
    int32_t height = 0;

    friend bool operator==(const LxSize&, const LxSize&) = default;
};

// A rectangle as x, y, width and height (not right and bottom). It covers the pixels from x to
// x + width - 1 and from y to y + height - 1; a width or height of 0 or less covers nothing.
struct LxRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    // The first column and row past the rectangle.
    constexpr int32_t Right() const { return x + width; }
    constexpr int32_t Bottom() const { return y + height; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr LxPoint Origin() const { return {x, y}; }
    constexpr LxSize Size() const { return {width, height}; }

    constexpr bool Contains(LxPoint point) const {
        return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
    }
    constexpr LxRect Offset(int32_t dx, int32_t dy) const {
        return {x + dx, y + dy, width, height};
    }

    // The rectangle from (left, top) to (right, bottom), both exclusive of right and bottom.
    static constexpr LxRect FromEdges(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        return {left, top, right - left, bottom - top};
    }

    friend bool operator==(const LxRect&, const LxRect&) = default;
};

// The common part of two rectangles; an empty rectangle (width and height 0) when they do not
// overlap.
constexpr LxRect LxIntersect(const LxRect& a, const LxRect& b) {
    const int32_t left = std::max(a.x, b.x);
    const int32_t top = std::max(a.y, b.y);
    const int32_t right = std::min(a.Right(), b.Right());
    const int32_t bottom = std::min(a.Bottom(), b.Bottom());
    if (a.IsEmpty() || b.IsEmpty() || right <= left || bottom <= top) return {};
    return LxRect::FromEdges(left, top, right, bottom);
}

// The smallest rectangle holding both; an empty one is left out.
constexpr LxRect LxBoundingUnion(const LxRect& a, const LxRect& b) {
    if (a.IsEmpty()) return b.IsEmpty() ? LxRect{} : b;
    if (b.IsEmpty()) return a;
    return LxRect::FromEdges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.Right(), b.Right()),
                             std::max(a.Bottom(), b.Bottom()));
}
