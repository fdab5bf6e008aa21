/** @file HeadlessDrawingTest.cpp
 ** The headless graphics context: what it records for each call, and what its rendering shows
 ** when read back pixel by pixel, from memory and from the PNG file. **/
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "LxHeadlessGraphics.h"
#include "TempFolder.h"

namespace {

constexpr LxPixel kWhite = 0xFFFFFFFF;
constexpr LxPixel kRed = 0xFFFF0000;
constexpr LxPixel kBlue = 0xFF0000FF;
constexpr LxPixel kGreen = 0xFF00FF00;

const CLxColor kRedColour(255, 0, 0);
const CLxColor kBlueColour(0, 0, 255);
const CLxColor kGreenColour(0, 255, 0);

LxPixel At(const LxPixelBuffer& buffer, int32_t x, int32_t y) {
    return buffer.pixels[static_cast<size_t>(y) * buffer.size.width + x];
}

// The pixels of the buffer that are not `colour`, as a region.
CLxRectRegion PixelsNot(const LxPixelBuffer& buffer, LxPixel colour) {
    std::vector<LxRect> rects;
    for (int32_t y = 0; y < buffer.size.height; ++y) {
        for (int32_t x = 0; x < buffer.size.width; ++x) {
            if (At(buffer, x, y) != colour) rects.push_back({x, y, 1, 1});
        }
    }
    return CLxRectRegion::FromRects(rects);
}

// The pixels of the buffer that are `colour`, as a region.
CLxRectRegion PixelsOf(const LxPixelBuffer& buffer, LxPixel colour) {
    std::vector<LxRect> rects;
    for (int32_t y = 0; y < buffer.size.height; ++y) {
        for (int32_t x = 0; x < buffer.size.width; ++x) {
            if (At(buffer, x, y) == colour) rects.push_back({x, y, 1, 1});
        }
    }
    return CLxRectRegion::FromRects(rects);
}

CLxRectRegionImp Region(std::vector<LxRect> rects) {
    return CLxRectRegionImp(CLxRectRegion::FromRects(rects));
}

// A region of another backend: it keeps the rectangles it was given, unsorted and overlapping,
// and reads other regions only through Rects(), as a backend that is not headless would.
class ForeignRegion : public ILxRegionImp {
public:
    // Bounds and the other queries build a fresh CLxRectRegion from m_rects on each call, so they
    // answer for the union even while m_rects overlap.
    LxRect Bounds() const override { return Algebra().Bounds(); }
    // Equals compares normalised regions built from each side's Rects(), so a ForeignRegion can
    // equal a headless region that holds the same pixels split into different rectangles.
    bool Equals(const ILxRegionImp& other) const override { return Algebra() == Of(other); }
    void SetRect(const LxRect& rect) override { m_rects = {rect}; }
    // CopyFrom takes the other region's rectangles exactly as that region lists them, with no
    // merging.
    void CopyFrom(const ILxRegionImp& other) override { m_rects = other.Rects(); }
    void SetEmpty() override { m_rects.clear(); }
    void Offset(int32_t dx, int32_t dy) override {
        for (LxRect& r : m_rects) r = r.Offset(dx, dy);
    }
    bool IsEmpty() const override { return Algebra().IsEmpty(); }
    // Each rectangle of the other region is inserted at the front, unmerged. After
    // clip.Union(more) the list is {4, 4, 6, 6}, {0, 0, 6, 6}: unsorted and overlapping, which is
    // the shape the context must cope with.
    void Union(const ILxRegionImp& other) override {
        for (const LxRect& r : other.Rects()) m_rects.insert(m_rects.begin(), r);
    }
    // Intersect, Subtract and Xor run through Apply, so after any of them m_rects holds whatever
    // CLxRectRegion::Rects() returns, not the raw list.
    void Intersect(const ILxRegionImp& other) override { Apply(other, &CLxRectRegion::Intersect); }
    void Subtract(const ILxRegionImp& other) override { Apply(other, &CLxRectRegion::Subtract); }
    void Xor(const ILxRegionImp& other) override { Apply(other, &CLxRectRegion::Xor); }
    bool EqualsRect(const LxRect& rect) const override { return Algebra().EqualsRect(rect); }
    bool Contains(const LxPoint& point) const override { return Algebra().Contains(point); }
    bool Intersects(const LxRect& rect) const override { return Algebra().Intersects(rect); }
    // The raw list is returned, overlaps and order included; this is all the headless context can
    // see of this region.
    std::vector<LxRect> Rects() const override { return m_rects; }

private:
    // Reads any backend's region only through its Rects(), the one interface every implementation
    // shares.
    static CLxRectRegion Of(const ILxRegionImp& region) {
        return CLxRectRegion::FromRects(region.Rects());
    }
    CLxRectRegion Algebra() const { return CLxRectRegion::FromRects(m_rects); }
    // op is a pointer to a CLxRectRegion member that changes the region in place. It is applied to
    // a copy of this region's algebra, and the result's rectangles replace m_rects.
    void Apply(const ILxRegionImp& other, void (CLxRectRegion::*op)(const CLxRectRegion&)) {
        CLxRectRegion result = Algebra();
        (result.*op)(Of(other));
        m_rects = result.Rects();
    }

    // The rectangles as given; an empty list is the empty region.
    std::vector<LxRect> m_rects;
};

}  // namespace

// The headless context must accept a clip made of overlapping foreign rectangles, and must hand
// clips and exposed areas back through any backend's region interface.
TEST(HeadlessDrawing, TakesAndGivesRegionsOfAnotherBackend) {
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({20, 20});
    ForeignRegion clip;
    clip.SetRect({0, 0, 6, 6});
    ForeignRegion more;
    more.SetRect({4, 4, 6, 6});
    clip.Union(more);  // two overlapping rectangles, as given
    gc->SetClip(&clip);
    gc->SetPenColour(kRedColour);
    gc->FillRect({0, 0, 20, 20});
    // A fill of the whole surface lands on exactly the union of the two squares, so the overlap
    // neither doubles nor drops pixels.
    EXPECT_EQ(PixelsOf(gc->Render(), kRed), CLxRectRegion::FromRects({{0, 0, 6, 6}, {4, 4, 6, 6}}));

    ForeignRegion out;
    // out starts as one pixel outside the clip. The Contains check then shows that GetClip
    // replaced its contents rather than adding to them.
    out.SetRect({15, 15, 1, 1});
    gc->GetClip(out);
    EXPECT_TRUE(out.Equals(clip));
    EXPECT_FALSE(out.Contains({15, 15}));

    CLxRectRegionImp own;
    // The headless region bands the overlapping squares. Rows 0 to 3 span x 0 to 5, rows 4 and 5
    // span x 0 to 9, and rows 6 to 9 span x 4 to 9, which gives the three rectangles checked next.
    own.CopyFrom(clip);
    EXPECT_TRUE(own.Equals(clip));
    EXPECT_EQ(own.Rects(), (std::vector<LxRect>{{0, 0, 6, 4}, {0, 4, 10, 2}, {4, 6, 6, 4}}));
    // Removing the square at (4, 4) leaves rows 0 to 3 intact, cuts rows 4 and 5 down to x 0 to 3,
    // and empties rows 6 to 9.
    own.Subtract(more);
    EXPECT_EQ(own.Rects(), (std::vector<LxRect>{{0, 0, 6, 4}, {0, 4, 4, 2}}));

    CLxRectRegionImp exposed;
    ForeignRegion foreignExposed;
    // The same scroll is asked twice with two kinds of output region. A shift of 3 to the right
    // inside the 10 x 10 rectangle exposes its left 3 columns, {0, 0, 3, 10}, whichever kind
    // receives the answer.
    gc->ScrollRect({0, 0, 10, 10}, 3, 0, foreignExposed);
    gc->ScrollRect({0, 0, 10, 10}, 3, 0, exposed);
    EXPECT_TRUE(foreignExposed.Equals(exposed));
    EXPECT_TRUE(exposed.EqualsRect({0, 0, 3, 10}));
}

TEST(HeadlessDrawing, RecordsEveryCallWithItsState) {
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({40, 30});
    // A size of 18 with the underline flag; the record keeps name, size and flags as an
    // LxRecordedFont.
    CLxHeadlessFontImp font(CLxString(u"OvrelText9"), 18, kLxFontUnderline);
    gc->SetPenColour(kRedColour);
    gc->SetBackgroundColour(kGreenColour);
    gc->SetFont(&font);
    // The origin is set before any drawing, so every position recorded below has (10, 5) added.
    gc->SetOrigin({10, 5});
    gc->FillRect({1, 2, 3, 4});
    gc->DrawLine({0, 0}, {5, 0});
    gc->DrawText({2, 12}, u"Hello", 5);
    gc->DrawTextClipped({2, 12}, u"Hi", 2, {0, 0, 6, 9});
    const CLxRectRegionImp clip = Region({{0, 0, 8, 8}});
    gc->SetClip(&clip);
    gc->EraseRegion(Region({{1, 1, 2, 2}}));
    // The headless context reports that it did not draw the themed part, yet it still records the
    // call.
    EXPECT_FALSE(gc->DrawThemedPart(LxThemePart::CheckBox, kLxFrameChecked, {0, 0, 13, 13}));
    gc->DrawControlFrame(LxFrameKind::Button, kLxFramePressed, {3, 3, 20, 10});

    const std::vector<LxDrawRecord>& records = gc->Records();
    const LxDrawOp ops[] = {LxDrawOp::SetPenColour, LxDrawOp::SetBackgroundColour,
                            LxDrawOp::SetFont,      LxDrawOp::SetOrigin,
                            LxDrawOp::FillRect,     LxDrawOp::Line,
                            LxDrawOp::Text,         LxDrawOp::TextClipped,
                            LxDrawOp::SetClip,      LxDrawOp::EraseRegion,
                            LxDrawOp::ThemedPart,   LxDrawOp::ControlFrame};
    // ASSERT rather than EXPECT, so the indexed checks below stay in range. Each setter and
    // drawing call adds exactly one record, in call order.
    ASSERT_EQ(records.size(), std::size(ops));
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].op, ops[i]) << i;

    // Positions are surface pixels: the origin (10, 5) is applied.
    EXPECT_EQ(records[4].rect, (LxRect{11, 7, 3, 4}));
    // Each record carries the state at the moment of the call. At the fill the pen is red and the
    // background green, and there is no clip, because SetClip comes later.
    EXPECT_EQ(records[4].state.pen, (LxRgb{255, 0, 0}));
    EXPECT_EQ(records[4].state.background, (LxRgb{0, 255, 0}));
    EXPECT_FALSE(records[4].state.clipped);
    // The line from (0, 0) to (5, 0) is stored shifted by the origin to (10, 5) and (15, 5).
    EXPECT_EQ(records[5].from, (LxPoint{10, 5}));
    EXPECT_EQ(records[5].to, (LxPoint{15, 5}));
    EXPECT_EQ(records[6].text, u"Hello");
    // The text point (2, 12) plus the origin gives (12, 17).
    EXPECT_EQ(records[6].from, (LxPoint{12, 17}));
    EXPECT_EQ(records[6].state.font, (LxRecordedFont{u"OvrelText9", 18, kLxFontUnderline}));
    EXPECT_EQ(records[7].text, u"Hi");
    // The clip rectangle of DrawTextClipped is shifted by the origin too: {0, 0, 6, 9} becomes
    // {10, 5, 6, 9}.
    EXPECT_EQ(records[7].rect, (LxRect{10, 5, 6, 9}));
    // The clip {0, 0, 8, 8} is kept in surface pixels at {10, 5, 8, 8}, and the erased region {1,
    // 1, 2, 2} lands at {11, 6, 2, 2}.
    EXPECT_TRUE(records[9].state.clipped);
    EXPECT_TRUE(records[9].state.clip.EqualsRect({10, 5, 8, 8}));
    EXPECT_TRUE(records[9].region.EqualsRect({11, 6, 2, 2}));
    // kind holds the part or frame enum as uint32_t; stateBits holds the flags exactly as passed.
    EXPECT_EQ(records[10].kind, static_cast<uint32_t>(LxThemePart::CheckBox));
    EXPECT_EQ(records[10].stateBits, kLxFrameChecked);
    EXPECT_EQ(records[11].kind, static_cast<uint32_t>(LxFrameKind::Button));
    EXPECT_EQ(records[11].rect, (LxRect{13, 8, 20, 10}));

    // ClearRecords empties the list but keeps origin, pen and background, as the last checks of
    // this test show.
    gc->ClearRecords();
    EXPECT_TRUE(gc->Records().empty());

    // Images and copies keep what they drew as it was then.
    CLxHeadlessImageImp image;
    // Two pixels for a 2 x 1 size; Assign reports success.
    ASSERT_TRUE(image.Assign({2, 1}, {kRed, kBlue}));
    std::unique_ptr<CLxHeadlessGraphicsContextImp> source = LxCreateHeadlessContext({8, 8});
    // This fill goes into the source context's own records, not into gc's.
    source->FillRect({0, 0, 1, 1});
    gc->DrawImage(image, {1, 1});
    gc->DrawImageScaled(image, {1, 0, 1, 1}, {0, 0, 4, 4});
    gc->CopyPixels(*source, {0, 0, 3, 2}, {4, 4});
    // The image and the source both change after being drawn. The records checked below must still
    // show the earlier content, so each record keeps its own copy taken at call time.
    ASSERT_TRUE(image.Assign({1, 1}, {kGreen}));
    source->FillRect({1, 1, 1, 1});
    // Exactly three records follow the clear: the image, the scaled image and the copy.
    ASSERT_EQ(gc->Records().size(), 3u);
    const LxDrawRecord& drawn = gc->Records()[0];
    EXPECT_EQ(drawn.op, LxDrawOp::Image);
    // The image at (1, 1) plus origin (10, 5), with the image's own 2 x 1 size, gives {11, 6, 2,
    // 1}.
    EXPECT_EQ(drawn.rect, (LxRect{11, 6, 2, 1}));
    ASSERT_TRUE(drawn.image);
    EXPECT_EQ(drawn.image->size, (LxSize{2, 1}));
    EXPECT_EQ(drawn.image->pixels, (std::vector<LxPixel>{kRed, kBlue}));
    // The source rectangle is in image pixels and takes no origin; only the destination {0, 0, 4,
    // 4} moves to (10, 5).
    EXPECT_EQ(gc->Records()[1].source, (LxRect{1, 0, 1, 1}));
    EXPECT_EQ(gc->Records()[1].rect, (LxRect{10, 5, 4, 4}));
    const LxDrawRecord& copied = gc->Records()[2];
    EXPECT_EQ(copied.op, LxDrawOp::CopyPixels);
    EXPECT_EQ(copied.source, (LxRect{0, 0, 3, 2}));
    // The destination point (4, 4) plus the origin gives (14, 9), with the source rectangle's 3 x
    // 2 size.
    EXPECT_EQ(copied.rect, (LxRect{14, 9, 3, 2}));
    ASSERT_TRUE(copied.copied);
    // The copy holds the whole source context as it was then: its 8 x 8 size and its single fill,
    // without the fill made after the copy.
    EXPECT_EQ(copied.copied->size, (LxSize{8, 8}));
    ASSERT_EQ(copied.copied->records.size(), 1u);
    EXPECT_EQ(copied.copied->records[0].rect, (LxRect{0, 0, 1, 1}));
    EXPECT_EQ(gc->Origin(), (LxPoint{10, 5}));
    EXPECT_EQ(gc->PenColour().Red(), 255);
    EXPECT_EQ(gc->BackgroundColour().Green(), 255);
}

TEST(HeadlessDrawing, ClipIsKeptInSurfacePixels) {
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({50, 40});
    CLxRectRegionImp clip;
    gc->GetClip(clip);
    // With no clip set, GetClip gives the whole surface.
    EXPECT_TRUE(clip.EqualsRect({0, 0, 50, 40}));

    gc->SetOrigin({5, 5});
    gc->GetClip(clip);
    // GetClip answers in the caller's coordinates. The surface rectangle minus the origin (5, 5)
    // is {-5, -5, 50, 40}.
    EXPECT_TRUE(clip.EqualsRect({-5, -5, 50, 40}));

    const CLxRectRegionImp area = Region({{0, 0, 10, 10}, {20, 0, 5, 5}});
    gc->SetClip(&area);  // lands at (5, 5) on the surface
    // The clip was fixed in surface pixels when it was set, so moving the origin back to zero does
    // not move it. It now reads back at (5, 5) and (25, 5).
    gc->SetOrigin({0, 0});
    gc->GetClip(clip);
    EXPECT_EQ(clip.Region(), CLxRectRegion::FromRects({{5, 5, 10, 10}, {25, 5, 5, 5}}));

    // A null clip removes clipping and brings back the whole surface.
    gc->SetClip(nullptr);
    gc->GetClip(clip);
    EXPECT_TRUE(clip.EqualsRect({0, 0, 50, 40}));
}

TEST(HeadlessDrawing, ScrollGivesTheExposedArea) {
    // exposed lists the rectangles in the order Rects() is expected to give them, since the check
    // compares vectors.
    struct Case {
        const char* name;
        LxRect rect;
        int32_t dx;
        int32_t dy;
        std::vector<LxRect> exposed;
    };
    // Down and right by (2, 4) on {5, 5, 10, 10}: the top 4 rows are exposed as {5, 5, 10, 4},
    // then the left 2 columns of the remaining 6 rows as {5, 9, 2, 6}. A shift of 12 exceeds the
    // height of 10 and exposes all of it; a zero shift exposes nothing.
    const Case cases[] = {
        {"up", {0, 0, 10, 10}, 0, -3, {{0, 7, 10, 3}}},
        {"down and right", {5, 5, 10, 10}, 2, 4, {{5, 5, 10, 4}, {5, 9, 2, 6}}},
        {"further than the rectangle", {0, 0, 10, 10}, 0, 12, {{0, 0, 10, 10}}},
        {"not at all", {0, 0, 10, 10}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh context for each case, so the records hold only this scroll.
        std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({30, 30});
        CLxRectRegionImp exposed;
        gc->ScrollRect(c.rect, c.dx, c.dy, exposed);
        EXPECT_EQ(exposed.Rects(), c.exposed);
        ASSERT_EQ(gc->Records().size(), 1u);
        EXPECT_EQ(gc->Records()[0].op, LxDrawOp::Scroll);
        EXPECT_EQ(gc->Records()[0].dy, c.dy);
    }
}

TEST(HeadlessRendering, FillsLinesFramesAndRegionsLandOnTheirPixels) {
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({30, 20});
    // A fresh surface renders as kWhite everywhere, so nothing differs from white.
    EXPECT_EQ(PixelsNot(gc->Render(), kWhite), CLxRectRegion());

    gc->SetPenColour(kRedColour);
    gc->FillRect({2, 3, 4, 5});
    LxPixelBuffer pixels = gc->Render();
    ASSERT_EQ(pixels.size, (LxSize{30, 20}));
    EXPECT_TRUE(PixelsNot(pixels, kWhite).EqualsRect({2, 3, 4, 5}));
    EXPECT_TRUE(PixelsOf(pixels, kRed).EqualsRect({2, 3, 4, 5}));

    // Render replays the records onto a white surface. After this clear, the red fill above is
    // gone from later renderings, which is why the last red check holds only the L shapes.
    gc->ClearRecords();
    gc->SetPenColour(kBlueColour);
    gc->DrawLine({10, 1}, {15, 1});   // x 10 to 14
    gc->DrawLine({20, 10}, {20, 6});  // y 10 down to 7
    // FrameRect inks one-pixel edges inside the rectangle. For {0, 10, 5, 4} that means rows 10
    // and 13 and columns 0 and 4.
    gc->FrameRect({0, 10, 5, 4});
    EXPECT_EQ(PixelsOf(gc->Render(), kBlue), CLxRectRegion::FromRects({{10, 1, 5, 1},
                                                                       {20, 7, 1, 4},
                                                                       {0, 10, 5, 1},
                                                                       {0, 13, 5, 1},
                                                                       {0, 10, 1, 4},
                                                                       {4, 10, 1, 4}}));

    gc->ClearRecords();
    gc->SetPenColour(kRedColour);
    gc->SetBackgroundColour(kGreenColour);
    // An L: a 6 x 2 bar on top of a 2 x 4 stem.
    const CLxRectRegionImp l = Region({{0, 0, 6, 2}, {0, 2, 2, 4}});
    // The same region three times: filled with the pen at origin 0, erased with the background at
    // origin 10, and framed with the pen at origin 20.
    gc->FillRegion(l);
    gc->SetOrigin({10, 0});
    gc->EraseRegion(l);
    gc->SetOrigin({20, 0});
    gc->FrameRegion(l);
    pixels = gc->Render();
    // In the outline, every pixel of the L at (20, 0) is inked except (21, 1). That pixel's four
    // neighbours all lie inside the L.
    EXPECT_EQ(PixelsOf(pixels, kRed), CLxRectRegion::FromRects({{0, 0, 6, 2},
                                                                {0, 2, 2, 4},  // filled
                                                                {20, 0, 6, 1},
                                                                {20, 1, 1, 5},
                                                                {21, 2, 1, 4},
                                                                {25, 1, 1, 1},
                                                                {22, 1, 3, 1}}));  // the outline
    // Erasing paints the background colour, green, over the L shifted to x 10.
    EXPECT_EQ(PixelsOf(pixels, kGreen), CLxRectRegion::FromRects({{10, 0, 6, 2}, {10, 2, 2, 4}}));
}

TEST(HeadlessRendering, ClippedDrawingStaysInsideTheClip) {
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({40, 40});
    const CLxRectRegionImp clip = Region({{0, 0, 10, 10}, {20, 20, 5, 5}});
    gc->SetClip(&clip);
    gc->SetPenColour(kBlueColour);
    // Although this fill covers the whole surface, only the two clip rectangles turn blue.
    gc->FillRect({0, 0, 40, 40});
    gc->SetClip(nullptr);
    // With the clip gone, the red fill lands outside it.
    gc->SetPenColour(kRedColour);
    gc->FillRect({30, 0, 2, 2});
    const LxPixelBuffer pixels = gc->Render();
    EXPECT_EQ(PixelsOf(pixels, kBlue), clip.Region());
    EXPECT_TRUE(PixelsOf(pixels, kRed).EqualsRect({30, 0, 2, 2}));
}

TEST(HeadlessRendering, TextIsDrawnInItsCellsAndClippedToItsRectangle) {
    CLxHeadlessFontImp font(CLxString(u"OvrelText9"), 36, 0);  // zoom 4: "M" is 32 wide
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({120, 60});
    gc->SetFont(&font);
    // The metrics give the ascent. The text box starts at the baseline y minus the ascent.
    const LxFontMetrics metrics = gc->FontMetrics();
    // (4, 50) is the pen point on the baseline.
    gc->DrawText({4, 50}, u"MW", 2);
    LxPixelBuffer pixels = gc->Render();
    const CLxRectRegion inked = PixelsNot(pixels, kWhite);
    ASSERT_FALSE(inked.IsEmpty());
    // Inside the two cells: from the pen to the measured width, within the line's height.
    const LxSize size = gc->MeasureText(u"MW", 2);
    // The surface minus the text box: from x 4 across the measured width, and from 50 minus the
    // ascent down the measured height. Any ink left in it is stray.
    CLxRectRegion outside(LxRect{0, 0, 120, 60});
    outside.Subtract(CLxRectRegion(LxRect{4, 50 - metrics.ascent, size.width, size.height}));
    CLxRectRegion stray = inked;
    stray.Intersect(outside);
    EXPECT_TRUE(stray.IsEmpty());
    // Each character has ink in its own cell.
    EXPECT_TRUE(inked.Intersects({4, 0, 32, 60}));
    EXPECT_TRUE(inked.Intersects({36, 0, 32, 60}));

    gc->ClearRecords();
    // Columns 20 to 39 cut into both cells.
    const LxRect clip{20, 0, 20, 60};
    gc->DrawTextClipped({4, 50}, u"MW", 2, clip);
    pixels = gc->Render();
    const CLxRectRegion clippedInk = PixelsNot(pixels, kWhite);
    ASSERT_FALSE(clippedInk.IsEmpty());
    CLxRectRegion outsideClip = clippedInk;
    outsideClip.Subtract(CLxRectRegion(clip));
    EXPECT_TRUE(outsideClip.IsEmpty());
}

TEST(HeadlessRendering, UnderlineRunsUnderTheWholeText) {
    CLxHeadlessFontImp font(CLxString(u"Times"), 10, kLxFontUnderline);
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({60, 20});
    gc->SetFont(&font);
    gc->SetPenColour(kRedColour);
    // Five cells of 6 pixels from x 3 give 30 pixels. The underline row is y 11, one below the
    // baseline 10.
    gc->DrawText({3, 10}, u"a b c", 5);  // 5 cells of 6
    EXPECT_TRUE(PixelsOf(gc->Render(), kRed).Intersects({3, 11, 30, 1}));
    // Render is called a second time; the records are unchanged, so it gives the same picture.
    const CLxRectRegion red = PixelsOf(gc->Render(), kRed);
    // The whole run from x 3 to 32 on row 11 must be red, spaces included.
    CLxRectRegion line(LxRect{3, 11, 30, 1});
    line.Subtract(red);
    EXPECT_TRUE(line.IsEmpty()) << "the underline has gaps";
}

TEST(HeadlessRendering, ScrollMovesPixelsInsideTheRectangle) {
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({20, 20});
    gc->SetPenColour(kRedColour);
    // The square covers rows 8 to 10, inside the scrolled rectangle {0, 0, 10, 12}.
    gc->FillRect({2, 8, 3, 3});
    gc->FillRect({15, 15, 2, 2});  // outside the scrolled rectangle
    CLxRectRegionImp exposed;
    // Up by 5, the square moves to rows 3 to 5. The bottom 5 rows of the 12, from y 7, are
    // exposed, and scrolling does not repaint them, so the old square stays.
    gc->ScrollRect({0, 0, 10, 12}, 0, -5, exposed);
    const LxPixelBuffer pixels = gc->Render();
    // The square moved up by 5; its old lower part stays where nothing covered it.
    EXPECT_EQ(PixelsOf(pixels, kRed),
              CLxRectRegion::FromRects({{2, 3, 3, 3}, {2, 8, 3, 3}, {15, 15, 2, 2}}));
    EXPECT_TRUE(exposed.EqualsRect({0, 7, 10, 5}));
}

TEST(HeadlessRendering, CopiesAndImagesLandScaledAndBlended) {
    std::unique_ptr<CLxHeadlessGraphicsContextImp> offscreen = LxCreateHeadlessContext({10, 10});
    offscreen->SetPenColour(kBlueColour);
    // Only the top-left 2 x 2 of the offscreen surface is blue; the rest stays white.
    offscreen->FillRect({0, 0, 2, 2});

    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({30, 30});
    gc->SetPenColour(kRedColour);
    gc->FillRect({0, 0, 30, 30});
    // The 4 x 4 copy lands opaque on red. Blue goes to {20, 20, 2, 2}, and the offscreen white
    // goes to the other 12 pixels.
    gc->CopyPixels(*offscreen, {0, 0, 4, 4}, {20, 20});
    offscreen->FillRect({0, 0, 10, 10});  // later drawing does not change the copy
    // The one source pixel is scaled to 3 x 3 at (0, 20).
    gc->CopyScaled(*offscreen, {0, 0, 1, 1}, {0, 20, 3, 3});

    CLxHeadlessImageImp image;
    // Opaque green, transparent, transparent, opaque blue.
    ASSERT_TRUE(image.Assign({2, 2}, {kGreen, 0x0000FF00, 0x00000000, kBlue}));
    // The 2 x 2 image at (5, 5) puts green at (5, 5) and blue at (6, 6). Its two transparent
    // pixels leave red.
    gc->DrawImage(image, {5, 5});
    // Scaling 2 x 2 to 4 x 4 turns each pixel into a 2 x 2 block: green at (10, 10) and blue at
    // (12, 12).
    gc->DrawImageScaled(image, {0, 0, 2, 2}, {10, 10, 4, 4});

    const LxPixelBuffer pixels = gc->Render();
    EXPECT_EQ(
        PixelsOf(pixels, kBlue),
        CLxRectRegion::FromRects({{20, 20, 2, 2}, {0, 20, 3, 3}, {6, 6, 1, 1}, {12, 12, 2, 2}}));
    EXPECT_EQ(PixelsOf(pixels, kWhite), CLxRectRegion::FromRects({{22, 20, 2, 4}, {20, 22, 2, 2}}));
    EXPECT_EQ(PixelsOf(pixels, kGreen), CLxRectRegion::FromRects({{5, 5, 1, 1}, {10, 10, 2, 2}}));
    // The transparent pixels left the red below them.
    EXPECT_EQ(At(pixels, 6, 5), kRed);
    EXPECT_EQ(At(pixels, 12, 10), kRed);

    // A snapshot of a context is an image of its rendering.
    std::unique_ptr<CLxHeadlessImageImp> snapshot = LxSnapshotHeadlessContext(*gc);
    ASSERT_EQ(snapshot->Size(), (LxSize{30, 30}));
    // std::equal reads snapshot->Pixels() for the length of the rendered buffer; the size check
    // above keeps that read inside the snapshot.
    EXPECT_TRUE(std::equal(pixels.pixels.begin(), pixels.pixels.end(), snapshot->Pixels()));
}

TEST(HeadlessRendering, ControlFramesDrawPlainEdges) {
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({40, 20});
    gc->DrawControlFrame(LxFrameKind::Sunken, 0, {0, 0, 10, 10});
    // The default flag adds the black outline and the face checked below. The sunken frame with no
    // flags paints only its edges.
    gc->DrawControlFrame(LxFrameKind::Button, kLxFrameDefault, {15, 0, 10, 10});
    const LxPixelBuffer pixels = gc->Render();
    const LxPixel dark = 0xFF808080;
    EXPECT_EQ(At(pixels, 0, 0), dark);  // a sunken edge is dark at the top left
    EXPECT_EQ(At(pixels, 5, 0), dark);
    EXPECT_EQ(At(pixels, 9, 5), kWhite);
    EXPECT_EQ(At(pixels, 5, 5), kWhite);       // and paints no face
    EXPECT_EQ(At(pixels, 15, 0), 0xFF000000);  // a default button has a black outline
    EXPECT_EQ(At(pixels, 20, 5), 0xFFD4D0C8);  // and a face
    EXPECT_EQ(At(pixels, 23, 5), dark);        // raised: dark at the right, inside the outline
}

TEST(HeadlessRendering, PngFileHoldsTheRenderedPixels) {
    TempFolder folder;
    // The folder must exist before any file is written into it.
    ASSERT_TRUE(folder.Made());
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({16, 9});
    gc->SetPenColour(kRedColour);
    gc->FillRect({1, 1, 5, 5});
    const CLxRectRegionImp clip = Region({{8, 0, 4, 9}});
    // The clip limits the blue band to x 8 to 11, so it ends up at {8, 4, 4, 2} and does not meet
    // the red square.
    gc->SetClip(&clip);
    gc->SetPenColour(kBlueColour);
    gc->FillRect({0, 4, 16, 2});
    const std::string path = folder.File("drawing.png");
    ASSERT_TRUE(gc->WritePng(path));

    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    // The status must be good before width, height or data are read.
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(read), 16);
    ASSERT_EQ(cairo_image_surface_get_height(read), 9);
    const LxPixelBuffer expected = gc->Render();
    const unsigned char* data = cairo_image_surface_get_data(read);
    // A row may be longer than 16 pixels, so each row starts at data plus stride times y.
    const int stride = cairo_image_surface_get_stride(read);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 16; ++x) {
            const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + stride * y)[x];
            // The top byte is forced to all ones before the compare, so only the lower 24 bits of
            // each pixel read from the file must match the rendering.
            ASSERT_EQ(pixel | 0xFF000000u, At(expected, x, y)) << x << ", " << y;
        }
    }
    cairo_surface_destroy(read);
    EXPECT_TRUE(PixelsOf(expected, kRed).EqualsRect({1, 1, 5, 5}));
    EXPECT_TRUE(PixelsOf(expected, kBlue).EqualsRect({8, 4, 4, 2}));

    // Writing into a folder that does not exist makes WritePng return false.
    EXPECT_FALSE(gc->WritePng(folder.File("no such folder/drawing.png")));
}
