/** @file CLxRectRegionImp.cpp
 ** Passing regions between the rectangle algebra and region imps of any backend. **/
#include "CLxRectRegionImp.h"

CLxRectRegion CLxRectRegionImp::Read(const ILxRegionImp& region) {
    if (const auto* own = dynamic_cast<const CLxRectRegionImp*>(&region)) return own->m_region;
    return CLxRectRegion::FromRects(region.Rects());
}

void CLxRectRegionImp::Write(const CLxRectRegion& region, ILxRegionImp& out) {
    if (auto* own = dynamic_cast<CLxRectRegionImp*>(&out)) {
        own->m_region = region;
        return;
    }
    out.SetEmpty();
    for (const LxRect& rect : region.Rects()) out.Union(CLxRectRegionImp(CLxRectRegion(rect)));
}
