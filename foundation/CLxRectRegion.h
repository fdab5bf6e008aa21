/** @file CLxRectRegion.h
 ** A region as a normalised set of rectangles, with its set algebra; the platform's region
 ** imps keep their area in one. **/
#pragma once

#include <cstdint>
#include <vector>

#include "LxGeometry.h"

// The rectangles are kept in one canonical form, so that two regions covering the same pixels
// hold the same list and equality is a comparison of lists:
// - the area is cut into horizontal bands at every y where its outline changes; each band is a
//   run of rectangles of the same y and height, sorted by x, neither overlapping nor touching
//   (touching ones are one rectangle);
// - bands follow each other from top to bottom; two bands that touch vertically always differ
//   in their x-spans (equal ones are merged into one band);
// - no rectangle is empty;
// - no edge lies beyond +-2^30 (rectangles reaching further are cut there, so that nothing
//   computed from them overflows).
// Every operation builds the result band by band from the operands' x-spans between their
// band edges, which is simple to check and fast enough for the few dozen rectangles of a
// window's damage.
class CLxRectRegion {
public:
    CLxRectRegion() = default;
    explicit CLxRectRegion(const LxRect& rect);
    // The union of any rectangles, overlapping or not.
    static CLxRectRegion FromRects(const std::vector<LxRect>& rects);

    const std::vector<LxRect>& Rects() const { return m_rects; }
    bool IsEmpty() const { return m_rects.empty(); }
    LxRect Bounds() const;

    void SetEmpty() { m_rects.clear(); }
    void SetRect(const LxRect& rect);
    void Offset(int32_t dx, int32_t dy);

    void Union(const CLxRectRegion& other);
    void Intersect(const CLxRectRegion& other);
    void Subtract(const CLxRectRegion& other);
    void Xor(const CLxRectRegion& other);

    bool Contains(const LxPoint& point) const;
    bool Intersects(const LxRect& rect) const;
    bool EqualsRect(const LxRect& rect) const;

    friend bool operator==(const CLxRectRegion&, const CLxRectRegion&) = default;

private:
    enum class Op { Union, Intersect, Subtract, Xor };
    void Combine(const std::vector<LxRect>& other, Op op);

    std::vector<LxRect> m_rects;
};
