/** @file CLxImageTest.cpp
 ** Picture decoding, flattening onto white, colour reduction and book PNG encoding. **/
#include <gtest/gtest.h>

#include "CLxImage.h"
#include "ImageFixtures.h"

namespace {

// Each case assigns a 3 x 2 picture of six one-byte pixels, encodes it as PNG, decodes the bytes
// again and expects the same kind, size, pixels and palette length; palette entries are compared
// on green alone.
TEST(ImageTest, PaletteAndGreyPicturesSurviveEncoding) {
    // In the palette case the pixel values are indices 0 to 2 into these three entries.
    const std::vector<LxPaletteColour> palette = {{255, 0, 0}, {0, 128, 0}, {1, 2, 3}};
    const struct {
        LxImageKind kind;
        std::vector<uint8_t> pixels;
        std::vector<LxPaletteColour> palette;
    } cases[] = {
        {LxImageKind::Palette, {0, 1, 2, 2, 1, 0}, palette},
        {LxImageKind::Grey, {0, 50, 100, 150, 200, 255}, {}},
    };
    for (const auto& c : cases) {
        CLxImage image;
        ASSERT_TRUE(image.Assign(c.kind, 3, 2, c.pixels, c.palette));
        std::vector<uint8_t> png;
        ASSERT_TRUE(image.EncodePng(png));
        CLxImage back;
        ASSERT_TRUE(back.Decode(png.data(), png.size()));
        EXPECT_EQ(back.Kind(), c.kind);
        EXPECT_EQ(back.Width(), 3u);
        EXPECT_EQ(back.Height(), 2u);
        EXPECT_EQ(back.Pixels(), c.pixels);
        ASSERT_EQ(back.Palette().size(), c.palette.size());
        for (size_t i = 0; i < c.palette.size(); ++i) {
            EXPECT_EQ(back.Palette()[i].green, c.palette[i].green);
        }
    }
}

// With 20 x 20 gradient pixels in true colour, EncodePng returns false and leaves the output
// empty. The encoding succeeds only after ReduceToPalette has turned the kind to Palette.
TEST(ImageTest, TrueColourIsRefusedByTheEncoderUntilReduced) {
    CLxImage image;
    const std::vector<uint8_t> rgb = GradientPixels(20, 20);
    ASSERT_TRUE(image.Assign(LxImageKind::TrueColour, 20, 20, rgb));
    std::vector<uint8_t> png;
    EXPECT_FALSE(image.EncodePng(png));
    EXPECT_TRUE(png.empty());
    ASSERT_TRUE(image.ReduceToPalette());
    EXPECT_EQ(image.Kind(), LxImageKind::Palette);
    EXPECT_TRUE(image.EncodePng(png));
}

TEST(ImageTest, TransparencyIsFlattenedOntoWhite) {
    // Opaque black, fully transparent black, half-covered red.
    const std::vector<uint8_t> rgba = {0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 128};
    const std::vector<uint8_t> png = EncodeWithPixbuf(rgba, 3, 1, true, "png");
    CLxImage image;
    ASSERT_TRUE(image.Decode(png.data(), png.size()));
    ASSERT_EQ(image.Kind(), LxImageKind::TrueColour);
    // Alpha is dropped to three bytes per pixel, and each channel is blended with white.
    // Transparent black becomes 255, 255, 255. Red at alpha 128 keeps red 255, while green and
    // blue become 255 x (255 - 128) / 255 = 127.
    const std::vector<uint8_t> expected = {0, 0, 0, 255, 255, 255, 255, 127, 127};
    EXPECT_EQ(image.Pixels(), expected);
}

TEST(ImageTest, DamagedOrForeignDataIsRefused) {
    const std::vector<uint8_t> good = EncodeWithPixbuf(GradientPixels(8, 8), 8, 8, false, "png");
    std::vector<uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> jpeg = EncodeWithPixbuf(GradientPixels(8, 8), 8, 8, false, "jpeg");
    jpeg.resize(40);
    // A PNG header declaring 70000 x 1 pixels: past the largest side.
    std::vector<uint8_t> wide = good;
    // Bytes 16 to 19 of a PNG are the big-endian width in its IHDR chunk, and 0x00011170 is 70000.
    wide[16] = 0;
    wide[17] = 1;
    wide[18] = 0x11;
    wide[19] = 0x70;
    const std::vector<uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const struct {
        const char* name;
        std::vector<uint8_t> data;
    } cases[] = {{"cut PNG", cut}, {"cut JPEG", jpeg}, {"too wide", wide},
                 {"TIFF", tiff},   {"empty", {}},      {"BM only", {'B', 'M'}}};
    for (const auto& c : cases) {
        CLxImage image;
        EXPECT_FALSE(image.Decode(c.data.data(), c.data.size())) << c.name;
        // A failed Decode leaves the image with kind None.
        EXPECT_EQ(image.Kind(), LxImageKind::None) << c.name;
    }
}

}  // namespace
