/** @file HeadlessImageTest.cpp
 ** The headless image: PNG with transparency and other formats decoded to 0xAARRGGBB pixels,
 ** a rendering saved as PNG and loaded back, and data it must refuse. **/
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "LxHeadlessGraphics.h"
#include "TempFolder.h"

namespace {

// Cairo's PNG stream callback. It appends each chunk to the std::string passed as the closure and
// always reports success.
cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG with alpha, made with Cairo from premultiplied pixels.
std::string PngOf(int width, int height, const std::vector<uint32_t>& premultiplied) {
    // ARGB32 surfaces hold premultiplied 32-bit pixels, so the caller's values are written as they
    // are. Cairo turns them back into straight alpha when it writes the PNG.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo requires a flush before its pixel memory is touched directly and mark_dirty
    // afterwards. Without these, its own view of the surface could be stale.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows can be wider than width × 4 bytes, so each row is addressed by the stride.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            reinterpret_cast<uint32_t*>(data + stride * y)[x] = premultiplied[y * width + x];
        }
    }
    cairo_surface_mark_dirty(surface);
    std::string png;
    // The write status is not checked. A failed write would leave png short or empty, and the Load
    // that follows would then fail.
    cairo_surface_write_to_png_stream(surface, AppendTo, &png);
    cairo_surface_destroy(surface);
    return png;
}

// A 24-bit BMP, rows stored from the bottom, each padded to four bytes.
std::string BmpOf(int width, int height, const std::vector<uint32_t>& rgb) {
    // Each row is rounded up to a multiple of four bytes. For example, width 3 gives 9 bytes,
    // padded to 12.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const int imageSize = rowSize * height;
    std::string bmp;
    // BMP header fields are little-endian. u32 is built from two u16 calls, low half first.
    const auto u16 = [&bmp](uint32_t v) {
        bmp.push_back(static_cast<char>(v & 0xFF));
        bmp.push_back(static_cast<char>(v >> 8));
    };
    const auto u32 = [&u16](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    bmp += "BM";
    // The file size is the 14-byte file header plus the 40-byte info header plus the pixels. For
    // 3×2 that is 54 + 24 = 78.
    u32(14 + 40 + imageSize);
    u32(0);
    // The pixel data starts right after both headers, at byte 54.
    u32(14 + 40);
    u32(40);
    u32(width);
    // A positive height tells the reader that rows are stored bottom-up, matching the loop below.
    u32(height);
    u16(1);
    u16(24);
    u32(0);
    u32(imageSize);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // The bottom row is written first. Each pixel is written as the blue, green and red bytes of
    // 0xRRGGBB.
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = rgb[y * width + x];
            row.push_back(static_cast<char>(p & 0xFF));
            row.push_back(static_cast<char>((p >> 8) & 0xFF));
            row.push_back(static_cast<char>((p >> 16) & 0xFF));
        }
        // Pads the row with zero bytes up to rowSize.
        row.resize(rowSize, '\0');
        bmp += row;
    }
    return bmp;
}

bool Load(ILxImageImp& image, const std::string& bytes) {
    return image.Load(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Copies width × height pixels, with the multiplication done in size_t. An image with no pixels
// gives an empty vector.
std::vector<LxPixel> PixelsOf(const ILxImageImp& image) {
    const LxSize size = image.Size();
    const LxPixel* pixels = image.Pixels();
    if (pixels == nullptr) return {};
    return {pixels, pixels + static_cast<size_t>(size.width) * size.height};
}

}  // namespace

TEST(HeadlessImage, PngWithTransparencyLoadsAsStraightPixels) {
    LxUseHeadlessGraphics();
    std::unique_ptr<ILxImageImp> image = ILxImageImp::Create();
    ASSERT_TRUE(image);
    // A newly created image has no size and no pixel buffer until something is loaded.
    EXPECT_EQ(image->Size(), (LxSize{0, 0}));
    EXPECT_EQ(image->Pixels(), nullptr);

    // Opaque red, half-transparent white (premultiplied 0x80808080), transparent, opaque blue,
    // half-transparent red (premultiplied 0x80800000), opaque grey.
    const std::string png =
        PngOf(3, 2, {0xFFFF0000, 0x80808080, 0x00000000, 0xFF0000FF, 0x80800000, 0xFF404040});
    ASSERT_TRUE(Load(*image, png));
    EXPECT_EQ(image->Size(), (LxSize{3, 2}));
    // Straight colour is premultiplied × 255 / alpha. So 0x80 × 255 / 0x80 = 0xFF, turning
    // half-transparent white into 0x80FFFFFF and the half red into 0x80FF0000. The fully
    // transparent pixel stays all zero.
    EXPECT_EQ(PixelsOf(*image), (std::vector<LxPixel>{0xFFFF0000, 0x80FFFFFF, 0x00000000,
                                                      0xFF0000FF, 0x80FF0000, 0xFF404040}));
}

TEST(HeadlessImage, OtherFormatsLoadThroughThePictureLoaders) {
    CLxHeadlessImageImp image;
    const std::vector<uint32_t> rgb = {0x102030, 0xFFFFFF, 0x00FF00, 0xABCDEF, 0x000000, 0x7F7F7F};
    ASSERT_TRUE(Load(image, BmpOf(3, 2, rgb)));
    ASSERT_EQ(image.Size(), (LxSize{3, 2}));
    std::vector<LxPixel> expected;
    // BMP carries no alpha, so each loaded pixel is the 0xRRGGBB value with an opaque 0xFF alpha
    // byte.
    for (uint32_t p : rgb) expected.push_back(0xFF000000 | p);
    EXPECT_EQ(PixelsOf(image), expected);
}

TEST(HeadlessImage, RenderedDrawingRoundTripsThroughAPngFile) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    std::unique_ptr<CLxHeadlessGraphicsContextImp> gc = LxCreateHeadlessContext({12, 7});
    gc->SetPenColour(CLxColor(0x12, 0x34, 0x56));
    gc->FillRect({1, 1, 4, 4});
    gc->SetPenColour(CLxColor(0xFE, 0xDC, 0xBA));
    gc->DrawLine({0, 6}, {12, 6});
    ASSERT_TRUE(gc->WritePng(folder.File("round.png")));

    CLxHeadlessImageImp image;
    ASSERT_TRUE(Load(image, folder.Read("round.png")));
    ASSERT_EQ(image.Size(), (LxSize{12, 7}));
    // The file read back must match the in-memory rendering exactly, pixel for pixel.
    EXPECT_EQ(PixelsOf(image), gc->Render().pixels);
    // The index is row × width + column, so 1 × 12 + 1 is pixel (1, 1), inside the filled
    // rectangle.
    EXPECT_EQ(image.Pixels()[1 * 12 + 1], 0xFF123456u);
    // 6 × 12 + 11 is the last pixel of the bottom row, so the line drawn to x 12 reaches column
    // 11.
    EXPECT_EQ(image.Pixels()[6 * 12 + 11], 0xFFFEDCBAu);

    // Drawn back into a context, the picture lands as it was.
    std::unique_ptr<CLxHeadlessGraphicsContextImp> copy = LxCreateHeadlessContext({12, 7});
    copy->DrawImage(image, {0, 0});
    // Drawing the loaded image at the origin of a fresh 12×7 context reproduces the original
    // rendering.
    EXPECT_EQ(copy->Render().pixels, gc->Render().pixels);
}

// Each failed Load must leave the image empty, even though it held a 1×1 picture just before.
TEST(HeadlessImage, RefusesWhatItCannotDecode) {
    CLxHeadlessImageImp image;
    ASSERT_TRUE(image.Assign({1, 1}, {0xFF000000}));
    const std::string png = PngOf(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"nothing", ""},
        {"text", "this is not a picture at all"},
        {"a PNG cut short", png.substr(0, png.size() / 2)},
        {"a PNG signature alone", png.substr(0, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The image is refilled before each case. That way, an empty result shows that this Load
        // cleared it, not an earlier one.
        ASSERT_TRUE(image.Assign({1, 1}, {0xFF000000}));
        EXPECT_FALSE(Load(image, c.bytes));
        EXPECT_EQ(image.Size(), (LxSize{0, 0}));
        EXPECT_EQ(image.Pixels(), nullptr);
    }
    // Three pixels for a 2×2 image, and a zero-width size, are both refused.
    EXPECT_FALSE(image.Assign({2, 2}, {1, 2, 3}));
    EXPECT_FALSE(image.Assign({0, 5}, {}));
    EXPECT_EQ(image.Pixels(), nullptr);
}
