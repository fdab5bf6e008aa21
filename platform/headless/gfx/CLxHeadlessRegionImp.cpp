/** @file CLxHeadlessRegionImp.cpp
 ** Passing regions between the rectangle algebra and region imps of any backend. **/
#include "CLxHeadlessRegionImp.h"

CLxRectRegion CLxHeadlessRegionImp::Read(const ILxRegionImp& region) {
    if (const auto* own = dynamic_cast<const CLxHeadlessRegionImp*>(&region)) return own->m_region;
    return CLxRectRegion::FromRects(region.Rects());
}

void CLxHeadlessRegionImp::Write(const CLxRectRegion& region, ILxRegionImp& out) {
    if (auto* own = dynamic_cast<CLxHeadlessRegionImp*>(&out)) {
        own->m_region = region;
        return;
    }
    out.SetEmpty();
    for (const LxRect& rect : region.Rects()) out.Union(CLxHeadlessRegionImp(CLxRectRegion(rect)));
}
