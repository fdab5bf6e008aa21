/** @file CLxPngHandleTest.cpp
 ** Tests of the libpng holder: steps run with errors caught, and the signature test. **/
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CLxPngHandle.h"

namespace {

// Write callback for libpng: the io pointer given to png_set_write_fn is the output vector, and
// each chunk is appended to it.
void AppendTo(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Output stays in memory, so there is nothing to flush.
void FlushNothing(png_structp) {}

// Read cursor for ReadFrom: the whole input and the offset of the next unread byte.
struct Source {
    const std::vector<uint8_t>* bytes;
    size_t position;
};

void ReadFrom(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // When fewer than length bytes remain, png_error does not return, so the copy below never runs
    // past the end and the step fails.
    if (source->bytes->size() - source->position < length) png_error(png, "cut short");
    std::memcpy(out, source->bytes->data() + source->position, length);
    source->position += length;
}

// A 2x1 greyscale PNG holding the pixels 10 and 200.
std::vector<uint8_t> TwoPixels() {
    std::vector<uint8_t> out;
    // EXPECT rather than ASSERT, since an ASSERT cannot be used in a function returning a vector.
    CLxPngHandle writer(CLxPngHandle::Mode::Write);
    EXPECT_TRUE(writer.Ok());
    png_byte pixels[2] = {10, 200};
    png_bytep rows[1] = {pixels};
    // Every libpng call runs inside Run, so a libpng error comes back as false rather than leaving
    // this function.
    EXPECT_TRUE(writer.Run([&](png_structp png, png_infop info) {
        png_set_write_fn(png, &out, AppendTo, FlushNothing);
        // 2 wide, 1 high, 8-bit grey: the one row is exactly the two bytes of pixels.
        png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows);
        png_write_end(png, nullptr);
        return true;
    }));
    return out;
}

// Reads the pixels of a 2x1 greyscale PNG; false when libpng fails on the way.
bool ReadPixels(const std::vector<uint8_t>& bytes, png_byte* pixels, bool* finished) {
    CLxPngHandle reader(CLxPngHandle::Mode::Read);
    Source source{&bytes, 0};
    // The row points at the caller's array, so png_read_image writes the pixels straight into it.
    png_bytep rows[1] = {pixels};
    return reader.Run([&](png_structp png, png_infop info) {
        png_set_read_fn(png, &source, ReadFrom);
        png_read_info(png, info);
        // The size must match the one two-byte row before png_read_image writes into it.
        if (png_get_image_width(png, info) != 2 || png_get_image_height(png, info) != 1) {
            return false;
        }
        png_read_image(png, rows);
        png_read_end(png, nullptr);
        *finished = true;
        return true;
    });
}

TEST(PngHandleTest, StepsRunWithLibpngErrorsCaught) {
    const std::vector<uint8_t> png = TwoPixels();
    ASSERT_TRUE(CLxPngHandle::HasSignature(png.data(), png.size()));

    png_byte pixels[2] = {};
    bool finished = false;
    ASSERT_TRUE(ReadPixels(png, pixels, &finished));
    EXPECT_TRUE(finished);
    EXPECT_EQ(pixels[0], 10);
    EXPECT_EQ(pixels[1], 200);

    // Cut inside the image data: libpng's error comes back as false, and the step was left
    // where the error happened.
    const std::vector<uint8_t> cut(png.begin(), png.begin() + png.size() - 20);
    finished = false;
    EXPECT_FALSE(ReadPixels(cut, pixels, &finished));
    EXPECT_FALSE(finished);

    // The step's own answer is passed on.
    CLxPngHandle handle(CLxPngHandle::Mode::Read);
    // Without any libpng error, Run passes the step's false or true straight through.
    EXPECT_FALSE(handle.Run([](png_structp, png_infop) { return false; }));
    EXPECT_TRUE(handle.Run([](png_structp, png_infop) { return true; }));
}

TEST(PngHandleTest, SignatureNeedsAllEightBytes) {
    // The eight PNG signature bytes, plus a ninth so that a longer input can be tried.
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0};
    const struct {
        const char* name;
        const uint8_t* bytes;
        size_t length;
        bool png;
    } cases[] = {
        {"signature", signature, 8, true},
        {"signature and more", signature, 9, true},
        {"seven bytes", signature, 7, false},
        {"no bytes", nullptr, 0, false},
        {"other bytes", reinterpret_cast<const uint8_t*>("GIF89a..."), 9, false},
    };
    for (const auto& c : cases) {
        // Names the case in any failure message from this pass of the loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLxPngHandle::HasSignature(c.bytes, c.length), c.png);
    }
}
}  // namespace
