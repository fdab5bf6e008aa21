/** @file RegionAlgebraTest.cpp
 ** The rectangle region algebra and the headless region imp: each operation against a
 ** pixel-by-pixel check, the canonical form, and the queries. **/
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CLxRectRegion.h"
#include "LxHeadlessGraphics.h"

namespace {

using Rects = std::vector<LxRect>;

// The four set operations under test; Apply and ExpectMatchesPixels each switch over it, so a new
// value needs a case in both.
enum class Op { Union, Intersect, Subtract, Xor };

// Both operands go through FromRects, so overlapping, empty or out-of-order input rectangles are
// normalised before the operation. The operation then changes `result` in place while `other`
// stays const.
CLxRectRegion Apply(const Rects& a, Op op, const Rects& b) {
    CLxRectRegion result = CLxRectRegion::FromRects(a);
    const CLxRectRegion other = CLxRectRegion::FromRects(b);
    switch (op) {
        case Op::Union:
            result.Union(other);
            break;
        case Op::Intersect:
            result.Intersect(other);
            break;
        case Op::Subtract:
            result.Subtract(other);
            break;
        case Op::Xor:
            result.Xor(other);
            break;
    }
    return result;
}

// The plain model the pixel check compares against: a point is covered when any rectangle of the
// list contains it, so an empty list covers nothing.
bool InAny(const Rects& rects, LxPoint p) {
    for (const LxRect& r : rects) {
        if (r.Contains(p)) return true;
    }
    return false;
}

// Every pixel of a window around the operands is in the result exactly when the operation says
// it should be, and the result is in the canonical form.
void ExpectMatchesPixels(const Rects& a, Op op, const Rects& b, const CLxRectRegion& result) {
    // The window runs from -25 to 44 on both axes, 70 by 70 pixels. It holds every operand used
    // here, from the negative case at -10 to the 30-wide band, with a margin that would catch
    // stray pixels outside the operands.
    for (int32_t y = -25; y < 45; ++y) {
        for (int32_t x = -25; x < 45; ++x) {
            const bool inA = InAny(a, {x, y});
            const bool inB = InAny(b, {x, y});
            bool expected = false;
            switch (op) {
                case Op::Union:
                    expected = inA || inB;
                    break;
                case Op::Intersect:
                    expected = inA && inB;
                    break;
                case Op::Subtract:
                    expected = inA && !inB;
                    break;
                case Op::Xor:
                    expected = inA != inB;
                    break;
            }
            // An ASSERT in a helper ends only this helper, so a broken case reports its first
            // wrong pixel instead of up to 4900 and the calling test goes on to the next case.
            ASSERT_EQ(result.Contains({x, y}), expected) << "pixel " << x << ", " << y;
        }
    }
    // Canonical form: no empty or overlapping rectangles; rows sorted, one height per band,
    // touching rectangles of a band joined, touching bands with equal spans joined.
    const Rects& rects = result.Rects();
    // Each rectangle is tested against every later one for overlap, then against its predecessor
    // for order and joining.
    for (size_t i = 0; i < rects.size(); ++i) {
        ASSERT_FALSE(rects[i].IsEmpty());
        for (size_t j = i + 1; j < rects.size(); ++j) {
            ASSERT_TRUE(LxIntersect(rects[i], rects[j]).IsEmpty()) << i << " and " << j;
        }
        if (i == 0) continue;
        const LxRect& prev = rects[i - 1];
        // The same top means the same band: heights must match, and Right must be strictly less
        // than the next x. For example {0,0,5,5} then {5,0,5,5} gives Right 5 equal to x 5 and
        // fails, because touching rectangles should have been joined.
        if (prev.y == rects[i].y) {
            ASSERT_EQ(prev.height, rects[i].height);
            ASSERT_LT(prev.Right(), rects[i].x) << "touching rectangles left apart";
        } else {
            // A new band must start at or below the previous band's bottom. Joining touching bands
            // with equal spans is not checked here; the expected lists of the cases cover it.
            ASSERT_GE(rects[i].y, prev.Bottom());
        }
    }
}

// One table row: the operands, the operation and the exact rectangles the result must hold.
struct RegionCase {
    const char* name;
    Rects a;
    Op op;
    Rects b;
    Rects expected;  // the canonical rectangles
};

}  // namespace

TEST(RegionAlgebra, OperationsGiveTheCanonicalRectangles) {
    // The small square sits inside the big one with a 5-pixel border all round. Its ring is a top
    // strip 0..5, two 5-wide sides over rows 5..15 and a bottom strip 15..20.
    const LxRect big{0, 0, 20, 20};
    const LxRect small{5, 5, 10, 10};
    // Expected rectangles are listed band by band from top to bottom and left to right within a
    // band, which is the canonical order compared exactly below.
    const RegionCase cases[] = {
        {"empty with empty", {}, Op::Union, {}, {}},
        {"empty rectangles are nothing", {{3, 3, 0, 5}, {1, 1, 4, -2}}, Op::Union, {}, {}},
        {"union with empty", {{1, 2, 3, 4}}, Op::Union, {}, {{1, 2, 3, 4}}},
        {"intersection with empty", {{1, 2, 3, 4}}, Op::Intersect, {}, {}},
        {"empty minus a rectangle", {}, Op::Subtract, {{1, 2, 3, 4}}, {}},
        {"disjoint union, same band",
         {{0, 0, 5, 5}},
         Op::Union,
         {{10, 0, 5, 5}},
         {{0, 0, 5, 5}, {10, 0, 5, 5}}},
        {"disjoint union, the lower given first",
         {{0, 10, 5, 5}},
         Op::Union,
         {{0, 0, 5, 5}},
         {{0, 0, 5, 5}, {0, 10, 5, 5}}},
        {"touching side by side join", {{0, 0, 5, 5}}, Op::Union, {{5, 0, 5, 5}}, {{0, 0, 10, 5}}},
        {"touching one above the other join",
         {{0, 0, 5, 5}},
         Op::Union,
         {{0, 5, 5, 5}},
         {{0, 0, 5, 10}}},
        {"touching bands with different spans stay apart",
         {{0, 0, 5, 5}},
         Op::Union,
         {{2, 5, 5, 5}},
         {{0, 0, 5, 5}, {2, 5, 5, 5}}},
        {"touching rectangles share no pixel", {{0, 0, 5, 5}}, Op::Intersect, {{5, 0, 5, 5}}, {}},
        {"nested union is the outer", {big}, Op::Union, {small}, {big}},
        {"nested intersection is the inner", {big}, Op::Intersect, {small}, {small}},
        {"inner minus outer is empty", {small}, Op::Subtract, {big}, {}},
        {"outer minus inner is a ring",
         {big},
         Op::Subtract,
         {small},
         {{0, 0, 20, 5}, {0, 5, 5, 10}, {15, 5, 5, 10}, {0, 15, 20, 5}}},
        {"xor of nested is the ring",
         {small},
         Op::Xor,
         {big},
         {{0, 0, 20, 5}, {0, 5, 5, 10}, {15, 5, 5, 10}, {0, 15, 20, 5}}},
        {"overlapping union",
         {{0, 0, 10, 10}},
         Op::Union,
         {{5, 5, 10, 10}},
         {{0, 0, 10, 5}, {0, 5, 15, 5}, {5, 10, 10, 5}}},
        {"overlapping intersection",
         {{0, 0, 10, 10}},
         Op::Intersect,
         {{5, 5, 10, 10}},
         {{5, 5, 5, 5}}},
        {"overlapping difference",
         {{0, 0, 10, 10}},
         Op::Subtract,
         {{5, 5, 10, 10}},
         {{0, 0, 10, 5}, {0, 5, 5, 5}}},
        {"overlapping xor",
         {{0, 0, 10, 10}},
         Op::Xor,
         {{5, 5, 10, 10}},
         {{0, 0, 10, 5}, {0, 5, 5, 5}, {10, 5, 5, 5}, {5, 10, 10, 5}}},
        {"xor of equal rectangles is empty", {{2, 2, 6, 6}}, Op::Xor, {{2, 2, 6, 6}}, {}},
        {"a cross, rebuilt from pieces given overlapping",
         {{0, 5, 15, 5}, {5, 0, 5, 15}, {5, 5, 5, 5}},
         Op::Union,
         {},
         {{5, 0, 5, 5}, {0, 5, 15, 5}, {5, 10, 5, 5}}},
        {"negative coordinates",
         {{-10, -10, 10, 10}},
         Op::Union,
         {{-5, -10, 10, 10}},
         {{-10, -10, 15, 10}}},
        {"difference splits a band in three",
         {{0, 0, 30, 4}},
         Op::Subtract,
         {{5, 0, 5, 4}, {15, 0, 5, 4}},
         {{0, 0, 5, 4}, {10, 0, 5, 4}, {20, 0, 10, 4}}},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CLxRectRegion result = Apply(c.a, c.op, c.b);
        // Exact vector equality checks the canonical order as well as the area. The pixel check
        // that follows confirms the area independently of the hand-written list.
        EXPECT_EQ(result.Rects(), c.expected);
        ExpectMatchesPixels(c.a, c.op, c.b, result);
    }
}

TEST(RegionAlgebra, XorIsSymmetricAndIsBothDifferences) {
    // The shapes are: empty, two overlapping squares, one square holding both, a cross made of two
    // rectangles and a diagonal pair that leaves a gap. All 36 ordered pairs are tried, including
    // each shape with itself, where xor must be empty.
    const Rects shapes[] = {
        {},
        {{0, 0, 10, 10}},
        {{5, 5, 10, 10}},
        {{0, 0, 20, 20}},
        {{3, 0, 4, 30}, {0, 12, 25, 3}},
        {{10, 0, 5, 5}, {0, 10, 5, 5}},
    };
    for (const Rects& a : shapes) {
        for (const Rects& b : shapes) {
            const CLxRectRegion ab = Apply(a, Op::Xor, b);
            const CLxRectRegion ba = Apply(b, Op::Xor, a);
            // Region equality treats equal areas as equal whatever order built them (see the next
            // test), so this compares areas.
            EXPECT_EQ(ab, ba);
            CLxRectRegion both = Apply(a, Op::Subtract, b);
            // The union of both one-way differences must give the same region as xor.
            both.Union(Apply(b, Op::Subtract, a));
            EXPECT_EQ(ab, both);
            ExpectMatchesPixels(a, Op::Xor, b, ab);
        }
    }
}

TEST(RegionAlgebra, EqualAreasBuiltDifferentlyAreEqual) {
    // The same ring as a rectangle minus its middle and as four pieces given in another order.
    CLxRectRegion cut(LxRect{0, 0, 20, 20});
    cut.Subtract(CLxRectRegion(LxRect{5, 5, 10, 10}));
    const CLxRectRegion pieces =
        CLxRectRegion::FromRects({{15, 0, 5, 20}, {0, 15, 20, 5}, {0, 0, 5, 20}, {0, 0, 20, 5}});
    EXPECT_EQ(cut, pieces);
    // Same bounds, different area: equality is not a bounds comparison.
    EXPECT_FALSE(cut == CLxRectRegion(LxRect{0, 0, 20, 20}));
}

TEST(RegionAlgebra, OffsetBoundsAndQueries) {
    // Two parts, {0,0,10,10} and {20,5,5,20}, so the bounds reach x 25 and y 25 with a gap between
    // the parts.
    CLxRectRegion region = CLxRectRegion::FromRects({{0, 0, 10, 10}, {20, 5, 5, 20}});
    EXPECT_EQ(region.Bounds(), (LxRect{0, 0, 25, 25}));
    // Offsetting by (-3, 7) moves the parts to {-3,7,10,10} and {17,12,5,20}. The bounds keep
    // their 25 by 25 size and only move.
    region.Offset(-3, 7);
    EXPECT_EQ(region.Bounds(), (LxRect{-3, 7, 25, 25}));
    EXPECT_EQ(region, CLxRectRegion::FromRects({{-3, 7, 10, 10}, {17, 12, 5, 20}}));

    struct PointCase {
        LxPoint point;
        bool inside;
    };
    // (6,16) is the last pixel of the first part, which covers x -3..6 and y 7..16. (7,16) and
    // (6,17) are one step past it. (17,31) is the bottom-left pixel of the second part, which
    // covers y 12..31. (22,12) is just right of it, and (10,10) lies in the gap.
    const PointCase points[] = {
        {{-3, 7}, true},  {{6, 16}, true},  {{7, 16}, false},  {{6, 17}, false},
        {{-4, 7}, false}, {{17, 31}, true}, {{22, 12}, false}, {{10, 10}, false},
    };
    for (const PointCase& p : points) {
        SCOPED_TRACE(testing::Message() << p.point.x << ", " << p.point.y);
        EXPECT_EQ(region.Contains(p.point), p.inside);
    }

    struct RectCase {
        const char* name;
        LxRect rect;
        bool intersects;
    };
    // {7,7,5,5} starts at x 7, which is the first part's Right, so it only touches. It ends at x
    // 11, before the second part's x 17. The empty rectangle lies inside the first part yet must
    // not count as intersecting.
    const RectCase rects[] = {
        {"overlapping a corner", {5, 15, 10, 10}, true},
        {"touching the right edge only", {7, 7, 5, 5}, false},
        {"in the gap between the parts", {8, 8, 8, 30}, false},
        {"holding everything", {-100, -100, 300, 300}, true},
        {"empty", {0, 10, 0, 0}, false},
    };
    for (const RectCase& r : rects) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(region.Intersects(r.rect), r.intersects);
    }

    EXPECT_TRUE(CLxRectRegion(LxRect{1, 2, 3, 4}).EqualsRect({1, 2, 3, 4}));
    // The bounds include the gap between the parts, so the region is not its bounding rectangle.
    EXPECT_FALSE(region.EqualsRect(region.Bounds()));
    // An empty region equals any empty rectangle, here one with a position and a height but zero
    // width.
    EXPECT_TRUE(CLxRectRegion().EqualsRect({5, 5, 0, 3}));
    EXPECT_TRUE(CLxRectRegion().Bounds().IsEmpty());
}

TEST(RegionAlgebra, CoordinatesFarOutAreCutAtTheLimit) {
    // kLimit is 1 << 30, the coordinate the region cuts at. kMax is the largest int32_t.
    constexpr int32_t kLimit = 1 << 30;
    constexpr int32_t kMax = 0x7FFFFFFF;
    // A rectangle reaching past the limit is cut there instead of overflowing.
    CLxRectRegion huge(LxRect{kMax - 5, -kMax, kMax, kMax});
    EXPECT_TRUE(huge.IsEmpty());  // it starts beyond the limit: nothing is left of it
    // The left end -kMax is cut to -kLimit while the right end stays at 0, giving width kLimit.
    CLxRectRegion wide(LxRect{-kMax, 0, kMax, 10});
    EXPECT_EQ(wide.Rects(), (Rects{{-kLimit, 0, kLimit, 10}}));
    // The query reaching from -kMax overlaps the cut rectangle. The one starting at x 0 begins at
    // wide's right edge and only touches it.
    EXPECT_TRUE(wide.Intersects({-kMax, 5, kMax, 1}));
    EXPECT_FALSE(wide.Intersects({0, 5, kMax, 1}));
    EXPECT_TRUE(wide.Contains({-5, 9}));

    // Moving far squashes the region against the limit, still in the canonical form.
    CLxRectRegion pair = CLxRectRegion::FromRects({{0, 0, 10, 10}, {20, 0, 10, 10}});
    // The first part moves to x kLimit-25..kLimit-15. The second would reach kLimit+5 and is cut
    // to kLimit-5..kLimit, width 5.
    pair.Offset(kLimit - 25, 0);
    EXPECT_EQ(pair.Rects(), (Rects{{kLimit - 25, 0, 10, 10}, {kLimit - 5, 0, 5, 10}}));
    // Adding kMax on both axes pushes every part past the limit, so the region must come out
    // empty.
    pair.Offset(kMax, kMax);
    EXPECT_TRUE(pair.IsEmpty());
    pair = CLxRectRegion::FromRects({{0, 0, 10, 10}, {0, 20, 10, 10}});
    // Both parts move to x -kMax..-kMax+10, entirely below -kLimit, so nothing is left.
    pair.Offset(-kMax, 0);
    EXPECT_TRUE(pair.IsEmpty());
}

// The same through the platform interface, as the framework sees it.
TEST(RegionImp, InterfaceOperationsWorkOnAnyRegion) {
    // Called before the first Create so the interface's regions are the headless ones this file
    // names.
    LxUseHeadlessGraphics();
    std::unique_ptr<ILxRegionImp> a = ILxRegionImp::Create();
    std::unique_ptr<ILxRegionImp> b = ILxRegionImp::Create();
    // Create returns a pointer that is checked before use; a null one ends the test here.
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->IsEmpty());

    a->SetRect({0, 0, 10, 10});
    b->SetRect({5, 5, 10, 10});
    // The same overlapping union as in the algebra table, so the interface must give the same
    // three bands.
    a->Union(*b);
    EXPECT_EQ(a->Rects(), (Rects{{0, 0, 10, 5}, {0, 5, 15, 5}, {5, 10, 10, 5}}));
    EXPECT_EQ(a->Bounds(), (LxRect{0, 0, 15, 15}));

    std::unique_ptr<ILxRegionImp> copy = ILxRegionImp::Create();
    // The Subtract below changes the copy and not `a`, which shows CopyFrom left the two regions
    // independent.
    copy->CopyFrom(*a);
    EXPECT_TRUE(copy->Equals(*a));
    copy->Subtract(*b);
    EXPECT_FALSE(copy->Equals(*a));
    EXPECT_EQ(copy->Rects(), (Rects{{0, 0, 10, 5}, {0, 5, 5, 5}}));

    // The copy is now `a` minus `b`, so intersecting it with `b` must leave nothing.
    copy->Intersect(*b);
    EXPECT_TRUE(copy->IsEmpty());

    // `a` is the union of the two squares, so xor with `b` leaves `a` minus `b`.
    a->Xor(*b);
    EXPECT_EQ(a->Rects(), (Rects{{0, 0, 10, 5}, {0, 5, 5, 5}}));
    // After the move the parts are {1,1,10,5} and {1,6,5,5}. Pixel (5,5) lies in the first part.
    // {6,6,5,5} starts below the first part and right of the second, so it misses both.
    a->Offset(1, 1);
    EXPECT_TRUE(a->Contains({1, 1}));
    EXPECT_FALSE(a->Contains({0, 0}));
    EXPECT_TRUE(a->Intersects({5, 5, 1, 1}));
    EXPECT_FALSE(a->Intersects({6, 6, 5, 5}));

    // SetEmpty clears the region, and SetRect then replaces the whole region with one rectangle.
    b->SetEmpty();
    EXPECT_TRUE(b->IsEmpty());
    b->SetRect({2, 3, 4, 5});
    EXPECT_TRUE(b->EqualsRect({2, 3, 4, 5}));
    EXPECT_FALSE(b->EqualsRect({2, 3, 4, 6}));
}
