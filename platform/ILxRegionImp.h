/** @file ILxRegionImp.h
 ** The platform's region: an area of pixels made of rectangles, with its set algebra. **/
#pragma once

#include <memory>
#include <vector>

#include "LxGeometry.h"

// A region is changed in place: `a.Union(b)` makes `a` the union of both. Operations taking
// another region accept one of any backend (they read it through Rects()).
class ILxRegionImp {
public:
    // 0: releases the native region.
    virtual ~ILxRegionImp() = default;

    // 1: the smallest rectangle holding the region; an empty rectangle for an empty region.
    virtual LxRect Bounds() const = 0;
    // 2: whether both cover the same pixels.
    virtual bool Equals(const ILxRegionImp& other) const = 0;
    // 3: the region becomes the rectangle (empty when the rectangle is).
    virtual void SetRect(const LxRect& rect) = 0;
    // 4: the region becomes a copy of `other`.
    virtual void CopyFrom(const ILxRegionImp& other) = 0;
    // 5: the region becomes empty.
    virtual void SetEmpty() = 0;
    // 6: moves the region.
    virtual void Offset(int32_t dx, int32_t dy) = 0;
    // 7: whether it covers no pixel.
    virtual bool IsEmpty() const = 0;
    // 8 to 11: the region becomes its union, intersection, difference (this minus other) or
    // exclusive or with `other`.
    virtual void Union(const ILxRegionImp& other) = 0;
    virtual void Intersect(const ILxRegionImp& other) = 0;
    virtual void Subtract(const ILxRegionImp& other) = 0;
    virtual void Xor(const ILxRegionImp& other) = 0;
    // 12: whether the region is exactly the rectangle.
    virtual bool EqualsRect(const LxRect& rect) const = 0;
    // 13: whether the pixel at `point` is in the region.
    virtual bool Contains(const LxPoint& point) const = 0;
    // 14: whether any pixel of `rect` is in the region.
    virtual bool Intersects(const LxRect& rect) const = 0;

    // Not a slot: the region as non-overlapping rectangles, in rows from top to bottom and
    // left to right within a row; for drawing the region and for combining regions.
    virtual std::vector<LxRect> Rects() const = 0;

    // An empty region, from the factory the program installed (LxPlatform.h).
    static std::unique_ptr<ILxRegionImp> Create();
};
