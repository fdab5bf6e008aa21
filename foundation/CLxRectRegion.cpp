/** @file CLxRectRegion.cpp
 ** The region algebra: every operation is one sweep over the bands of both operands. **/
#include "CLxRectRegion.h"

#include <algorithm>

namespace {

// A run of pixels [left, right) of one row band.
struct Span {
    int32_t left;
    int32_t right;
    friend bool operator==(const Span&, const Span&) = default;
};

// The sorted, merged x-spans of the rectangles that cover the whole band [top, bottom). The
// band's edges are among the rectangles' edges, so a rectangle covers either all of it or none.
std::vector<Span> SpansIn(const std::vector<LxRect>& rects, int32_t top, int32_t bottom) {
    std::vector<Span> spans;
    for (const LxRect& r : rects) {
        if (r.y <= top && r.Bottom() >= bottom) spans.push_back({r.x, r.Right()});
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.left < b.left; });
    std::vector<Span> merged;
    for (const Span& s : spans) {
        if (!merged.empty() && s.left <= merged.back().right) {
            merged.back().right = std::max(merged.back().right, s.right);
        } else {
            merged.push_back(s);
        }
    }
    return merged;
}

// Rectangles are cut to +-2^30 on each axis, so that no edge, offset or width computed from them
// overflows a 32-bit integer.
constexpr int64_t kLimit = int64_t{1} << 30;

int32_t Clamp(int64_t v) { return static_cast<int32_t>(std::clamp(v, -kLimit, kLimit)); }

LxRect Clamped(const LxRect& r, int64_t dx = 0, int64_t dy = 0) {
    const int64_t left = int64_t{r.x} + dx;
    const int64_t top = int64_t{r.y} + dy;
    return LxRect::FromEdges(Clamp(left), Clamp(top), Clamp(left + r.width), Clamp(top + r.height));
}

bool InSpans(const std::vector<Span>& spans, int32_t left, int32_t right) {
    for (const Span& s : spans) {
        if (s.left <= left && s.right >= right) return true;
    }
    return false;
}

}  // namespace

CLxRectRegion::CLxRectRegion(const LxRect& rect) { SetRect(rect); }

CLxRectRegion CLxRectRegion::FromRects(const std::vector<LxRect>& rects) {
    CLxRectRegion region;
    region.Combine(rects, Op::Union);
    return region;
}

LxRect CLxRectRegion::Bounds() const {
    LxRect bounds;
    for (const LxRect& r : m_rects) bounds = LxBoundingUnion(bounds, r);
    return bounds;
}

void CLxRectRegion::SetRect(const LxRect& rect) {
    m_rects.clear();
    if (rect.IsEmpty()) return;
    const LxRect clamped = Clamped(rect);
    if (!clamped.IsEmpty()) m_rects.push_back(clamped);
}

// A move that pushes rectangles against the limit can squash or join them, so the result is
// swept again to keep the canonical form.
void CLxRectRegion::Offset(int32_t dx, int32_t dy) {
    std::vector<LxRect> moved;
    bool cut = false;
    for (const LxRect& r : m_rects) {
        const LxRect m = Clamped(r, dx, dy);
        cut = cut || m.width != r.width || m.height != r.height;
        moved.push_back(m);
    }
    if (!cut) {
        m_rects = std::move(moved);
        return;
    }
    m_rects.clear();
    Combine(moved, Op::Union);
}

void CLxRectRegion::Union(const CLxRectRegion& other) { Combine(other.m_rects, Op::Union); }
void CLxRectRegion::Intersect(const CLxRectRegion& other) { Combine(other.m_rects, Op::Intersect); }
void CLxRectRegion::Subtract(const CLxRectRegion& other) { Combine(other.m_rects, Op::Subtract); }
void CLxRectRegion::Xor(const CLxRectRegion& other) { Combine(other.m_rects, Op::Xor); }

bool CLxRectRegion::Contains(const LxPoint& point) const {
    for (const LxRect& r : m_rects) {
        if (r.Contains(point)) return true;
    }
    return false;
}

bool CLxRectRegion::Intersects(const LxRect& rect) const {
    if (rect.IsEmpty()) return false;
    const LxRect clamped = Clamped(rect);
    for (const LxRect& r : m_rects) {
        if (!LxIntersect(r, clamped).IsEmpty()) return true;
    }
    return false;
}

bool CLxRectRegion::EqualsRect(const LxRect& rect) const {
    if (rect.IsEmpty()) return m_rects.empty();
    return m_rects.size() == 1 && m_rects[0] == Clamped(rect);
}

// The operands are swept band by band: between two neighbouring y edges of either, each has
// fixed x-spans; between two neighbouring x edges of those spans, each pixel is in or out of
// each operand, and the operation says whether it is in the result. Neighbouring pieces that
// are both in join into one span, and a band whose spans equal the band just above it extends
// that band, which gives the canonical form whatever the input (an input that is not
// normalised, as FromRects takes, is simply a list of rectangles to be swept).
void CLxRectRegion::Combine(const std::vector<LxRect>& otherRects, Op op) {
    std::vector<LxRect> a;
    std::vector<LxRect> b;
    for (const LxRect& r : m_rects) a.push_back(r);
    for (const LxRect& r : otherRects) {
        if (r.IsEmpty()) continue;
        const LxRect clamped = Clamped(r);
        if (!clamped.IsEmpty()) b.push_back(clamped);
    }

    std::vector<int32_t> ys;
    for (const auto* list : {&a, &b}) {
        for (const LxRect& r : *list) {
            ys.push_back(r.y);
            ys.push_back(r.Bottom());
        }
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<LxRect> result;
    std::vector<Span> above;  // spans of the last band written
    int32_t aboveBottom = 0;  // and where it ends
    size_t aboveFirst = 0;    // index of its first rectangle in `result`
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const int32_t top = ys[i];
        const int32_t bottom = ys[i + 1];
        const std::vector<Span> inA = SpansIn(a, top, bottom);
        const std::vector<Span> inB = SpansIn(b, top, bottom);

        std::vector<int32_t> xs;
        for (const auto* spans : {&inA, &inB}) {
            for (const Span& s : *spans) {
                xs.push_back(s.left);
                xs.push_back(s.right);
            }
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

        std::vector<Span> band;
        for (size_t j = 0; j + 1 < xs.size(); ++j) {
            const bool inFirst = InSpans(inA, xs[j], xs[j + 1]);
            const bool inSecond = InSpans(inB, xs[j], xs[j + 1]);
            bool in = false;
            switch (op) {
                case Op::Union:
                    in = inFirst || inSecond;
                    break;
                case Op::Intersect:
                    in = inFirst && inSecond;
                    break;
                case Op::Subtract:
                    in = inFirst && !inSecond;
                    break;
                case Op::Xor:
                    in = inFirst != inSecond;
                    break;
            }
            if (!in) continue;
            if (!band.empty() && band.back().right == xs[j]) {
                band.back().right = xs[j + 1];
            } else {
                band.push_back({xs[j], xs[j + 1]});
            }
        }
        if (band.empty()) continue;

        if (!above.empty() && aboveBottom == top && band == above) {
            for (size_t k = aboveFirst; k < result.size(); ++k)
                result[k].height = bottom - result[k].y;
        } else {
            aboveFirst = result.size();
            for (const Span& s : band)
                result.push_back({s.left, top, s.right - s.left, bottom - top});
            above = band;
        }
        aboveBottom = bottom;
    }
    m_rects = std::move(result);
}
