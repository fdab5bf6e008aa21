/** @file CLxRectRegionImp.h
 ** A region imp over the backend-neutral rectangle algebra (CLxRectRegion), for every backend. **/
#pragma once

#include "CLxRectRegion.h"
#include "ILxRegionImp.h"

// Every override forwards to m_region; each method taking another region converts it with Read,
// which copies a CLxRectRegionImp's region directly and rebuilds any other backend's from its
// Rects(), so regions of different backends combine.
class CLxRectRegionImp : public ILxRegionImp {
public:
    CLxRectRegionImp() = default;
    explicit CLxRectRegionImp(const CLxRectRegion& region) : m_region(region) {}

    LxRect Bounds() const override { return m_region.Bounds(); }
    // Equality is CLxRectRegion's, after other is converted.
    bool Equals(const ILxRegionImp& other) const override { return m_region == Read(other); }
    void SetRect(const LxRect& rect) override { m_region.SetRect(rect); }
    void CopyFrom(const ILxRegionImp& other) override { m_region = Read(other); }
    void SetEmpty() override { m_region.SetEmpty(); }
    void Offset(int32_t dx, int32_t dy) override { m_region.Offset(dx, dy); }
    bool IsEmpty() const override { return m_region.IsEmpty(); }
    // Read returns a copy before m_region changes, so a region combined with itself reads its old
    // value.
    void Union(const ILxRegionImp& other) override { m_region.Union(Read(other)); }
    void Intersect(const ILxRegionImp& other) override { m_region.Intersect(Read(other)); }
    void Subtract(const ILxRegionImp& other) override { m_region.Subtract(Read(other)); }
    void Xor(const ILxRegionImp& other) override { m_region.Xor(Read(other)); }
    bool EqualsRect(const LxRect& rect) const override { return m_region.EqualsRect(rect); }
    bool Contains(const LxPoint& point) const override { return m_region.Contains(point); }
    bool Intersects(const LxRect& rect) const override { return m_region.Intersects(rect); }
    std::vector<LxRect> Rects() const override { return m_region.Rects(); }

    // Read-only access to the region, without the copy that Read makes.
    const CLxRectRegion& Region() const { return m_region; }

    // Any backend's region as a rectangle region (a copy).
    static CLxRectRegion Read(const ILxRegionImp& region);
    // Makes `out`, of any backend, cover `region`.
    static void Write(const CLxRectRegion& region, ILxRegionImp& out);

private:
    // The only state; Write to a CLxRectRegionImp assigns it directly.
    CLxRectRegion m_region;
};
