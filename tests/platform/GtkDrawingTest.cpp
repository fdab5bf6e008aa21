/** @file GtkDrawingTest.cpp
 ** The GTK backend's drawing side without a display: device fonts measure as the width tables,
 ** Cairo draws fills, frames, clips, copies, scrolls and images where asked, clipped text stays
 ** inside its clip, and flavours map to their MIME targets. **/
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CLxGtkGraphicsContextImp.h"
#include "CLxGtkImageImp.h"
#include "CLxRectRegionImp.h"
#include "DeviceFontMetrics.h"
#include "ILxScrapImp.h"
#include "LxCharTable.h"
#include "LxGtkFlavours.h"
#include "LxGtkGraphics.h"

namespace {

// Surfaces start white, and colours read back as alpha then red, green and blue bytes. For
// example, CLxColor(200, 10, 20) reads back as 0xFFC80A14, because 0xC8 is 200, 0x0A is 10 and
// 0x14 is 20.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Installs the GTK drawing factories over the test's POSIX backend, as LxUseGtkPlatform() does.
class GtkDrawingTest : public testing::Test {
protected:
    // This takes the factories already installed, adds the GTK drawing ones and installs the
    // result, so the non-drawing factories stay in place.
    void SetUp() override {
        LxPlatformFactories factories = LxInstalledPlatform();
        LxAddGtkGraphics(factories);
        LxInstallPlatform(factories);
    }

    // An invalid surface is reported as a failure but is still returned, so the test keeps
    // running.
    static std::unique_ptr<CLxGtkGraphicsContextImp> Surface(int32_t width, int32_t height) {
        auto context = std::make_unique<CLxGtkGraphicsContextImp>(LxSize{width, height});
        EXPECT_TRUE(context->IsValid());
        return context;
    }

    // The pixels that are not white, as a bounding rectangle (empty when all are white).
    static LxRect Ink(const CLxGtkGraphicsContextImp& context) {
        // Every pixel is scanned, which costs width times height reads per call, so tests keep
        // their surfaces small.
        const LxSize size = context.SurfaceSize();
        LxRect ink;
        for (int32_t y = 0; y < size.height; ++y) {
            for (int32_t x = 0; x < size.width; ++x) {
                // Each non-white pixel widens the rectangle by one cell; starting from an empty
                // rectangle, the first such pixel becomes the whole ink.
                if (context.PixelAt(x, y) != kWhite) ink = LxBoundingUnion(ink, {x, y, 1, 1});
            }
        }
        return ink;
    }
};

// face is the width table the font must use, and zoom is the factor every width and height from
// that table is multiplied by.
struct DeviceCase {
    const char* name;
    const char16_t* family;
    int32_t size;
    uint32_t style;
    DeviceFace face;
    int32_t zoom;
};

TEST_F(GtkDrawingTest, DeviceFontsMeasureWithTheWidthTablesAtTheirZoom) {
    // The cases choose a face by family name, by a bold style bit or by a "B" suffix, and use
    // sizes that are not exact multiples of the family's size.
    const DeviceCase cases[] = {
        {"small", u"OvrelText9", 9, 0, DeviceFace::Small, 1},
        {"small bold by style", u"NOvrelText9", 9, kLxFontBold, DeviceFace::SmallBold, 1},
        {"small bold face", u"OvrelText9B", 18, 0, DeviceFace::SmallBold, 2},
        {"large at zoom 3", u"OvrelText12", 33, 0, DeviceFace::Large, 3},
        {"large bold", u"OvrelText12B", 11, kLxFontItalic, DeviceFace::LargeBold, 1},
        {"script, zoom rounded", u"OvrelSubscript6", 10, 0, DeviceFace::Script, 2},
        {"tiny size still zoom 1", u"OvrelText9", 1, 0, DeviceFace::Small, 1},
    };
    // Letters, digits, a space, a device-set character (e acute) and one without a device byte.
    const std::u16string text = u"Wil 7,\u00e9\u4e00mm";
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = ILxFontImp::Create(CLxString(c.family), c.size, c.style);
        auto context = ILxGraphicsContextImp::CreateOffscreen({50, 50});
        context->SetFont(font.get());
        std::vector<int32_t> expected;
        int32_t right = 0;
        // expected holds each character's right edge: the running sum of its table widths times
        // the zoom.
        for (char16_t unit : text) {
            uint8_t byte = '-';
            // A character with no device byte, such as the CJK one here, is measured as '-'.
            if (!LxUnicodeToByte(unit, 1, &byte)) byte = '-';
            right += DeviceCharWidth(c.face, byte) * c.zoom;
            expected.push_back(right);
        }
        // The offsets are filled with -1 beforehand, so any entry FitText does not write shows up
        // in the comparison.
        std::vector<int32_t> offsets(text.size(), -1);
        const uint32_t length = static_cast<uint32_t>(text.size());
        // A width of exactly the total fits every character.
        EXPECT_EQ(context->FitText(text.data(), length, right, offsets.data()), length);
        EXPECT_EQ(offsets, expected);
        // One pixel short of the fourth character's right edge leaves only three characters
        // fitting.
        EXPECT_EQ(context->FitText(text.data(), length, expected[3] - 1, nullptr), 3u);
        const LxSize measured = context->MeasureText(text.data(), length);
        EXPECT_EQ(measured.width, right);
        const int32_t line = DeviceLineHeight(c.face);
        EXPECT_EQ(measured.height, line * c.zoom);
        // The descent uses integer division: a line of 12 gives a descent of 2 per zoom step.
        EXPECT_EQ(context->FontMetrics().descent, line / 5 * c.zoom);
    }
}

TEST_F(GtkDrawingTest, DeviceTextInksOnlyItsCells) {
    auto font = ILxFontImp::Create(CLxString(u"OvrelText12"), 22, kLxFontBold);
    auto context = Surface(200, 60);
    context->SetFont(font.get());
    const std::u16string text = u"WMmW@";
    const uint32_t length = static_cast<uint32_t>(text.size());
    const LxSize size = context->MeasureText(text.data(), length);
    const LxFontMetrics metrics = context->FontMetrics();
    // The origin (5, 3) added to the baseline point (10, 40) puts the baseline at surface (15,
    // 43), which the bounds below use.
    context->SetOrigin({5, 3});
    context->DrawText({10, 40}, text.data(), length);
    const LxRect ink = Ink(*context);
    ASSERT_FALSE(ink.IsEmpty()) << "the text drew something";
    EXPECT_GE(ink.x, 15);
    EXPECT_LE(ink.Right(), 15 + size.width);
    EXPECT_GE(ink.y, 43 - metrics.ascent);
    EXPECT_LE(ink.Bottom(), 43 + metrics.descent);

    // Each character sits in its own cell: drawing the last one alone inks only that cell.
    auto single = Surface(200, 60);
    single->SetFont(font.get());
    // fourth is the combined advance of the four characters before the last.
    const int32_t fourth = context->MeasureText(text.data(), 4).width;
    single->DrawText({10, 40}, text.data() + 4, 1);
    const LxRect alone = Ink(*single);
    auto whole = Surface(200, 60);
    whole->SetFont(font.get());
    // The whole text is drawn shifted left by those four advances, so its last glyph should start
    // at x = 10, where the single glyph was drawn.
    whole->DrawText({10 - fourth, 40}, text.data(), length);
    whole->SetPenColour(CLxColor(255, 255, 255));
    // Whitening columns 0 to 9 removes every earlier glyph, which leaves only the last one to
    // compare with the single drawing.
    whole->FillRect({0, 0, 10, 60});
    EXPECT_EQ(Ink(*whole), alone) << "the last glyph lands at the sum of the advances before it";
}

TEST_F(GtkDrawingTest, ClippedTextStaysInsideItsClip) {
    struct Case {
        const char* name;
        const char16_t* family;
        int32_t size;
    };
    const Case cases[] = {
        {"device font", u"OvrelText9", 27},
        {"normal font", u"Sans", 24},
        {"font no installed face matches", u"No Such Face Qzxv", 24},
    };
    const std::u16string text = u"Wide glyphs WWWW MMMM reaching past the clip";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = ILxFontImp::Create(CLxString(c.family), c.size, 0);
        auto context = Surface(300, 80);
        context->SetFont(font.get());
        context->SetOrigin({2, 2});
        // The clip is in logical coordinates; with the origin at (2, 2) it covers surface pixels
        // 22..81 by 12..31, which is why it is offset below.
        const LxRect clip{20, 10, 60, 20};
        context->DrawTextClipped({10, 30}, text.data(), static_cast<uint32_t>(text.size()), clip);
        const LxRect ink = Ink(*context);
        ASSERT_FALSE(ink.IsEmpty()) << "some of the text is inside the clip";
        // The ink is inside the clip exactly when intersecting the two leaves the ink unchanged.
        EXPECT_EQ(LxIntersect(ink, clip.Offset(2, 2)), ink);
    }
}

TEST_F(GtkDrawingTest, FontsNoFaceMatchesStillMeasure) {
    auto font = ILxFontImp::Create(CLxString(u"No Such Face Qzxv"), 12, kLxFontItalic);
    ASSERT_TRUE(font);
    // A font whose face cannot be found still reports the family it was asked for.
    EXPECT_EQ(font->Family().Compare(CLxString(u"No Such Face Qzxv")), 0);
    auto context = ILxGraphicsContextImp::CreateOffscreen({10, 10});
    context->SetFont(font.get());
    const LxFontMetrics metrics = context->FontMetrics();
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_GT(metrics.descent, 0);
    const std::u16string text = u"abc";
    std::vector<int32_t> offsets(3);
    EXPECT_EQ(context->FitText(text.data(), 3, 1000, offsets.data()), 3u);
    EXPECT_GT(offsets[0], 0);
    EXPECT_GT(offsets[1], offsets[0]);
    EXPECT_GT(offsets[2], offsets[1]);
    EXPECT_EQ(context->MeasureText(text.data(), 3).width, offsets[2]);
    // A width equal to the second character's right edge fits two characters.
    EXPECT_EQ(context->FitText(text.data(), 3, offsets[1], nullptr), 2u);
}

TEST_F(GtkDrawingTest, SurfacesOfRefusedSizesStayUsable) {
    struct Case {
        const char* name;
        LxSize asked;
        LxSize made;
    };
    // A negative size becomes zero, a zero width is kept, and an oversized width is clamped to
    // 0x7FFF.
    const Case cases[] = {
        {"negative", {-5, -1}, {0, 0}},
        {"empty", {0, 7}, {0, 7}},
        {"huge", {100000, 3}, {0x7FFF, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = ILxGraphicsContextImp::CreateOffscreen(c.asked);
        EXPECT_TRUE(context->IsValid());
        EXPECT_EQ(context->SurfaceSize(), c.made);
        // Filling, fitting and drawing on these surfaces must complete without failing, even when
        // the surface has no pixels.
        context->FillRect({0, 0, 10, 10});
        const std::u16string text = u"abc";
        EXPECT_EQ(context->FitText(nullptr, 3, 100, nullptr), 0u) << "no text fits nothing";
        context->DrawText({0, 5}, text.data(), 3);
    }
}

TEST_F(GtkDrawingTest, FillsFramesAndLinesLandOnTheirPixels) {
    auto context = Surface(40, 40);
    context->SetOrigin({3, 4});
    context->SetPenColour(CLxColor(200, 10, 20));
    context->FillRect({2, 2, 5, 3});  // surface pixels 5..9 x 6..8
    EXPECT_EQ(context->PixelAt(5, 6), 0xFFC80A14u);
    EXPECT_EQ(context->PixelAt(9, 8), 0xFFC80A14u);
    // Pixels just past the right, bottom and left edges stay white, so the fill neither grows nor
    // shrinks.
    EXPECT_EQ(context->PixelAt(10, 8), kWhite);
    EXPECT_EQ(context->PixelAt(9, 9), kWhite);
    EXPECT_EQ(context->PixelAt(4, 6), kWhite);

    context->SetPenColour(CLxColor(0, 0, 255));
    // The origin (3, 4) added to (10, 10) gives a top-left of (13, 14); a width of 6 and height of
    // 5 reach column 18 and row 18.
    context->FrameRect({10, 10, 6, 5});  // surface 13..18 x 14..18
    EXPECT_EQ(context->PixelAt(13, 14), 0xFF0000FFu);
    EXPECT_EQ(context->PixelAt(18, 18), 0xFF0000FFu);
    EXPECT_EQ(context->PixelAt(15, 16), kWhite) << "a frame leaves the inside alone";
    EXPECT_EQ(context->PixelAt(19, 18), kWhite);

    context->SetOrigin({0, 0});
    context->DrawLine({20, 30}, {25, 30});
    EXPECT_EQ(context->PixelAt(20, 30), 0xFF0000FFu);
    EXPECT_EQ(context->PixelAt(24, 30), 0xFF0000FFu);
    EXPECT_EQ(context->PixelAt(25, 30), kWhite) << "a line stops before its end point";

    // EraseRegion fills with the background colour, not the pen.
    context->SetBackgroundColour(CLxColor(0, 255, 0));
    CLxRectRegionImp region(CLxRectRegion::FromRects({{30, 30, 3, 3}, {33, 31, 2, 1}}));
    context->EraseRegion(region);
    // (34, 31) lies in the 2-by-1 rectangle at (33, 31); (34, 32) lies in neither rectangle.
    EXPECT_EQ(context->PixelAt(34, 31), 0xFF00FF00u);
    EXPECT_EQ(context->PixelAt(34, 32), kWhite);
}

TEST_F(GtkDrawingTest, TheClipLimitsDrawingInSurfacePixels) {
    auto context = Surface(30, 30);
    context->SetOrigin({10, 0});
    CLxRectRegionImp clip(CLxRectRegion::FromRects({{0, 0, 5, 5}, {10, 10, 2, 2}}));
    // The clip is turned into surface pixels using the origin in force when it is set, so moving
    // the origin back to zero does not move it.
    context->SetClip(&clip);  // surface 10..14 x 0..4 and 20..21 x 10..11
    context->SetOrigin({0, 0});
    CLxRectRegionImp got;
    // GetClip reports the clip in surface pixels.
    context->GetClip(got);
    EXPECT_TRUE(
        got.Equals(CLxRectRegionImp(CLxRectRegion::FromRects({{10, 0, 5, 5}, {20, 10, 2, 2}}))));
    context->FillRect({0, 0, 30, 30});
    // The ink's bounding box runs from column and row 10 through 21, a 12-by-12 box; inside it,
    // pixels outside the two clip rectangles stay white.
    EXPECT_EQ(Ink(*context), (LxRect{10, 0, 12, 12}));
    // The default pen is opaque black.
    EXPECT_EQ(context->PixelAt(14, 4), 0xFF000000u);
    EXPECT_EQ(context->PixelAt(15, 4), kWhite);
    EXPECT_EQ(context->PixelAt(21, 11), 0xFF000000u);
    EXPECT_EQ(context->PixelAt(16, 10), kWhite);

    // A null clip means the whole surface.
    context->SetClip(nullptr);
    context->GetClip(got);
    EXPECT_TRUE(got.EqualsRect({0, 0, 30, 30}));
    CLxRectRegionImp empty;
    // An empty region is taken as a clip that shuts everything out, not as no clip.
    context->SetClip(&empty);
    context->SetPenColour(CLxColor(255, 0, 0));
    context->FillRect({0, 0, 30, 30});
    EXPECT_EQ(context->PixelAt(0, 0), kWhite) << "an empty clip lets nothing through";
}

TEST_F(GtkDrawingTest, ScrollingMovesPixelsAndReportsWhatItUncovered) {
    auto context = Surface(20, 20);
    context->SetPenColour(CLxColor(0, 0, 0));
    context->FillRect({2, 2, 3, 3});
    context->SetOrigin({1, 1});
    CLxRectRegionImp exposed;
    // The square was at 2..4 by 2..4; moved by (2, 3) it lands at 4..6 by 5..7.
    context->ScrollRect({0, 0, 10, 10}, 2, 3, exposed);  // surface 1..10: the square to 4..6 x 5..7
    EXPECT_EQ(context->PixelAt(4, 5), 0xFF000000u);
    EXPECT_EQ(context->PixelAt(6, 7), 0xFF000000u);
    EXPECT_EQ(context->PixelAt(7, 7), kWhite);
    // (3, 4) was black but now holds the white pixel moved there from (1, 1).
    EXPECT_EQ(context->PixelAt(3, 4), kWhite) << "moved white pixels replace the square's";
    CLxRectRegion expected(LxRect{0, 0, 10, 10});
    // The uncovered area is the scrolled rectangle minus its shifted copy, in logical coordinates.
    expected.Subtract(CLxRectRegion(LxRect{2, 3, 10, 10}));
    EXPECT_TRUE(exposed.Equals(CLxRectRegionImp(expected)));
}

TEST_F(GtkDrawingTest, ImagesBlendByAlphaAndScale) {
    CLxGtkImageImp image;
    // Three pixels: opaque red, fully transparent, and blue at alpha 0x80.
    ASSERT_TRUE(image.Assign({3, 1}, {0xFFFF0000, 0x00000000, 0x800000FF}));
    auto context = Surface(20, 20);
    context->SetOrigin({1, 1});
    // With the origin at (1, 1), the image's pixels land at surface (3, 3), (4, 3) and (5, 3).
    context->DrawImage(image, {2, 2});
    EXPECT_EQ(context->PixelAt(3, 3), 0xFFFF0000u);
    EXPECT_EQ(context->PixelAt(4, 3), kWhite) << "a transparent pixel leaves the surface alone";
    const uint32_t half = context->PixelAt(5, 3);
    // Half-alpha blue over white keeps about 255 × (1 − 128/255), or roughly 127, of the red
    // channel, and blue stays full.
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 127, 2);
    EXPECT_EQ(half & 0xFF, 0xFFu);

    // The red source pixel is stretched to logical 10..13 by 10..12, which is surface 11..14 by
    // 11..13.
    context->DrawImageScaled(image, {0, 0, 1, 1}, {10, 10, 4, 3});
    for (const LxPoint p : {LxPoint{11, 11}, LxPoint{14, 13}})
        EXPECT_EQ(context->PixelAt(p.x, p.y), 0xFFFF0000u);
    EXPECT_EQ(context->PixelAt(15, 13), kWhite);
    EXPECT_EQ(context->PixelAt(14, 14), kWhite);

    auto copy = Surface(20, 20);
    // The source rectangle is in the source's surface pixels, not its logical ones: (11, 11) is
    // where the red block starts on the surface.
    copy->CopyPixels(*context, {11, 11, 4, 3}, {0, 0});
    EXPECT_EQ(copy->PixelAt(0, 0), 0xFFFF0000u);
    EXPECT_EQ(copy->PixelAt(3, 2), 0xFFFF0000u);
    EXPECT_EQ(copy->PixelAt(4, 2), kWhite);
    // A single red pixel scaled to 5 by 5 covers 10..14 in both directions.
    copy->CopyScaled(*context, {11, 11, 1, 1}, {10, 10, 5, 5});
    EXPECT_EQ(copy->PixelAt(14, 14), 0xFFFF0000u);
    EXPECT_EQ(copy->PixelAt(15, 15), kWhite);
}

// Cairo calls this for each chunk of PNG data; it adds the chunk to the byte vector passed as
// closure and always reports success.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::vector<uint8_t>*>(closure)->insert(
        static_cast<std::vector<uint8_t>*>(closure)->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

TEST_F(GtkDrawingTest, ImagesDecodePicturesAndRefuseOtherData) {
    auto drawn = Surface(4, 2);
    drawn->SetPenColour(CLxColor(10, 20, 30));
    drawn->FillRect({1, 1, 2, 1});
    std::vector<uint8_t> png;
    ASSERT_EQ(cairo_surface_write_to_png_stream(drawn->ImageSurface(), AppendPng, &png),
              CAIRO_STATUS_SUCCESS);
    auto image = ILxImageImp::Create();
    // The PNG bytes come from Cairo's own encoder, so Load is given a valid picture.
    ASSERT_TRUE(image->Load(png.data(), png.size()));
    EXPECT_EQ(image->Size(), (LxSize{4, 2}));
    // Pixels are stored row by row, so index 5 on a 4-wide image is row 1, column 1, the filled
    // pixel: 10, 20 and 30 are 0x0A, 0x14 and 0x1E.
    EXPECT_EQ(image->Pixels()[5], 0xFF0A141Eu);
    EXPECT_EQ(image->Pixels()[4], kWhite);

    const uint8_t junk[] = {1, 2, 3, 4, 5};
    // A failed load empties the image instead of keeping the earlier picture.
    EXPECT_FALSE(image->Load(junk, sizeof junk));
    EXPECT_EQ(image->Pixels(), nullptr);
    EXPECT_EQ(image->Size(), (LxSize{0, 0}));
}

TEST_F(GtkDrawingTest, ThemedPartsNeedADisplayPlainFramesDoNot) {
    auto context = Surface(20, 20);
    // Without a display there is no theme, so the themed part reports it was not drawn.
    EXPECT_FALSE(context->DrawThemedPart(LxThemePart::PushButton, 0, {0, 0, 10, 10}));
    EXPECT_EQ(Ink(*context), LxRect{}) << "a part without a theme draws nothing";
    // The plain frame is drawn without a theme.
    context->DrawControlFrame(LxFrameKind::Sunken, 0, {2, 2, 8, 8});
    EXPECT_EQ(context->PixelAt(2, 2), 0xFF808080u) << "dark top-left edge of a sunken frame";
}

TEST_F(GtkDrawingTest, FlavoursTravelAsMimeTargets) {
    EXPECT_EQ(LxGtkFlavourTarget(kLxScrapText), "text/plain;charset=utf-8");
    EXPECT_EQ(LxGtkFlavourTarget(kLxScrapUnicodeText), "text/plain;charset=utf-8");
    const uint32_t rtf = LxGtkRegisterFlavour(CLxString(u"Rich Text Format"));
    const uint32_t styles = LxGtkRegisterFlavour(CLxString(u"Lxst Styles/2"));
    // Registering the same name again gives back the same flavour.
    EXPECT_EQ(LxGtkRegisterFlavour(CLxString(u"Rich Text Format")), rtf);
    EXPECT_NE(rtf, styles);
    EXPECT_EQ(LxGtkFlavourTarget(rtf), "text/rtf");
    EXPECT_EQ(LxGtkFlavourTarget(styles), "application/x-folian-lxst-styles-2");
    EXPECT_EQ(LxGtkFlavourOfTarget("application/x-folian-lxst-styles-2"), styles);
    EXPECT_EQ(LxGtkFlavourOfTarget("UTF8_STRING"), kLxScrapUnicodeText);
    EXPECT_EQ(LxGtkFlavourOfTarget("application/x-other"), 0u);
    // An unregistered flavour has no target and gives an empty string.
    EXPECT_EQ(LxGtkFlavourTarget(0x7777), "");

    // Text flavours through UTF-8: device bytes, UTF-16 units, a NUL ends the text.
    const std::vector<uint8_t> device = {'c', 'a', 'f', 0xE9, 0, 'x'};
    // The device byte 0xE9 becomes two UTF-8 bytes, and the NUL stops the text before the 'x'.
    EXPECT_EQ(LxGtkTextToUtf8(kLxScrapText, device), "caf\xC3\xA9");
    // The CJK character has no device byte and becomes '-'.
    EXPECT_EQ(LxGtkTextFromUtf8(kLxScrapText, "a\xE4\xB8\x80\xC3\xA9"),
              (std::vector<uint8_t>{'a', '-', 0xE9}));
    // The emoji needs a surrogate pair, so 'a' plus two units makes three 16-bit units, or six
    // bytes.
    const std::vector<uint8_t> units = LxGtkTextFromUtf8(kLxScrapUnicodeText, "a\xF0\x9F\x98\x80");
    ASSERT_EQ(units.size(), 6u);
    EXPECT_EQ(LxGtkTextToUtf8(kLxScrapUnicodeText, units), "a\xF0\x9F\x98\x80");
}

TEST_F(GtkDrawingTest, UriListsGiveLocalPaths) {
    // The comment line and the non-file URI are skipped, and percent escapes are decoded into the
    // path's raw bytes.
    EXPECT_EQ(LxGtkPathsOfUriList("# a comment\r\nfile:///tmp/a%20b.oml\r\nhttp://example.org/x\r\n"
                                  "file:///home/u/%C3%A9t%C3%A9\r\n"),
              (std::vector<std::string>{"/tmp/a b.oml", "/home/u/\xC3\xA9t\xC3\xA9"}));
    std::string many;
    // Ten thousand entries check that long lists are read in full and in order.
    for (int i = 0; i < 10000; ++i) many += "file:///books/" + std::to_string(i) + ".oml\r\n";
    const std::vector<std::string> paths = LxGtkPathsOfUriList(many);
    ASSERT_EQ(paths.size(), 10000u);
    EXPECT_EQ(paths[9999], "/books/9999.oml");
    EXPECT_TRUE(LxGtkPathsOfUriList("").empty());
}

}  // namespace
