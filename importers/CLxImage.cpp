/** @file CLxImage.cpp
 ** Decoding and encoding of pictures; PNG with libpng, colour reduction for true colour. **/
#include "CLxImage.h"

#include <cstring>

#include "CLxPngHandle.h"

namespace {

// No PNG chunk of a picture we read needs more than this.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

struct PngSource {
    const uint8_t* data = nullptr;
    size_t length = 0;
    size_t position = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // The subtraction form cannot overflow, because `position` never passes `length`. png_error
    // does not return, so the copy below stays inside the data.
    if (source->length - source->position < count) png_error(png, "cut short");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

// The output vector is the io pointer that png_set_write_fn set in WritePngRows.
void AppendToVector(png_structp png, png_bytep data, size_t count) {
    static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png))
        ->insert(static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png))->end(), data,
                 data + count);
}

// The output is in memory, so there is nothing to flush.
void FlushNothing(png_structp) {}

// The decoded rows of a PNG, filled by ReadPngRows; kept outside the frames libpng may leave.
struct PngPicture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    std::vector<LxPaletteColour> palette;
};

// Reads the picture as 8-bit samples: palette indices, grey, grey and alpha, RGB or RGBA. Run
// through CLxPngHandle::Run, so it owns nothing.
bool ReadPngRows(png_structp png, png_infop info, PngSource* source, PngPicture* picture) {
    // The limits are set before png_read_info, so libpng itself refuses an oversized header or
    // chunk.
    png_set_user_limits(png, CLxImage::kMaxSide, CLxImage::kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_read_fn(png, source, ReadFromMemory);
    png_read_info(png, info);
    int bitDepth = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &picture->width, &picture->height, &bitDepth, &picture->colorType,
                 &interlace, nullptr, nullptr);
    // This also applies the kMaxPixels limit on total pixels, which libpng's side limits do not
    // cover.
    if (!LxImageSizeAllowed(picture->width, picture->height)) return false;
    if (bitDepth == 16) png_set_strip_16(png);
    if (picture->colorType == PNG_COLOR_TYPE_PALETTE) {
        // 1-, 2- and 4-bit palette indices are unpacked to one byte each, and grey below 8 bits is
        // widened to 8.
        png_set_packing(png);
    } else if (bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    // With interlace handling, png_read_image returns the finished picture after all passes.
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    // This makes the channel count and row size below reflect the transforms set above.
    png_read_update_info(png, info);

    if (picture->colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colours = nullptr;
        int count = 0;
        if (!png_get_PLTE(png, info, &colours, &count) || count <= 0 || count > 256) return false;
        png_bytep alpha = nullptr;
        int alphaCount = 0;
        // A missing tRNS chunk counts as no transparent entries. Entries past `alphaCount` are
        // opaque.
        if (!png_get_tRNS(png, info, &alpha, &alphaCount, nullptr)) alphaCount = 0;
        picture->palette.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const uint8_t a = i < alphaCount ? alpha[i] : 255;
            // The palette is flattened onto white: a fully transparent entry becomes 255, and red
            // 200 at alpha 128 gives (25600 + 32385 + 127) / 255 = 227.
            picture->palette[i] = {LxOnWhite(colours[i].red, a), LxOnWhite(colours[i].green, a),
                                   LxOnWhite(colours[i].blue, a)};
        }
    }
    picture->channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // With 8-bit samples a row must hold exactly width × channels bytes (30 for an RGB row 10
    // wide). The pixel copy in DecodePng relies on this layout.
    if (rowBytes != static_cast<size_t>(picture->width) * picture->channels) return false;
    picture->pixels.resize(rowBytes * picture->height);
    picture->rows.resize(picture->height);
    for (png_uint_32 y = 0; y < picture->height; ++y) {
        // Each row pointer points into `pixels`, so `pixels` must not be resized once these are
        // set.
        picture->rows[y] = picture->pixels.data() + rowBytes * y;
    }
    png_read_image(png, picture->rows.data());
    png_read_end(png, nullptr);
    return true;
}

// Run through CLxPngHandle::Run, like ReadPngRows.
bool WritePngRows(png_structp png, png_infop info, const CLxImage& image, std::vector<uint8_t>* out,
                  std::vector<png_bytep>* rows) {
    png_set_write_fn(png, out, AppendToVector, FlushNothing);
    const bool palette = image.Kind() == LxImageKind::Palette;
    png_set_IHDR(png, info, image.Width(), image.Height(), 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Assign keeps a palette to at most 256 entries, so it fits this array.
    png_color colours[256] = {};
    if (palette) {
        const std::vector<LxPaletteColour>& source = image.Palette();
        for (size_t i = 0; i < source.size(); ++i) {
            colours[i] = {source[i].red, source[i].green, source[i].blue};
        }
        png_set_PLTE(png, info, colours, static_cast<int>(source.size()));
    }
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

// Both sides must be from 1 to 65535 and the area at most 2^26. 65535 × 1024 = 67107840 passes,
// and 65535 × 1025 = 67173375 is refused. The sides are checked first, so the product cannot
// overflow.
bool LxImageSizeAllowed(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= CLxImage::kMaxSide && height <= CLxImage::kMaxSide &&
           width * height <= CLxImage::kMaxPixels;
}

void CLxImage::Clear() {
    m_kind = LxImageKind::None;
    m_width = m_height = 0;
    m_pixels.clear();
    m_palette.clear();
}

bool CLxImage::Assign(LxImageKind kind, uint32_t width, uint32_t height,
                      std::vector<uint8_t> pixels, std::vector<LxPaletteColour> palette) {
    // A true-colour pixel takes three bytes, and every other kind takes one.
    const size_t perPixel = kind == LxImageKind::TrueColour ? 3 : 1;
    if (kind == LxImageKind::None || !LxImageSizeAllowed(width, height) ||
        pixels.size() != static_cast<size_t>(width) * height * perPixel) {
        return false;
    }
    if (kind == LxImageKind::Palette) {
        if (palette.empty() || palette.size() > 256) return false;
        for (uint8_t index : pixels) {
            // Every index is checked, so any index stored in the image is valid in its palette.
            if (index >= palette.size()) return false;
        }
    } else {
        // A palette passed with a grey or true-colour picture is dropped.
        palette.clear();
    }
    // Members change only after every check has passed, so a failed Assign leaves the image as it
    // was.
    m_kind = kind;
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    m_palette = std::move(palette);
    return true;
}

bool CLxImage::Decode(const uint8_t* data, size_t length) {
    Clear();
    if (data == nullptr) return false;
    static const uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
    bool ok = false;
    // The format is chosen only from the leading bytes, never from a name or extension.
    if (CLxPngHandle::HasSignature(data, length)) {
        ok = DecodePng(data, length);
    } else if (length >= 3 && std::memcmp(data, kJpeg, 3) == 0) {
        ok = DecodeWithPixbuf(data, length, "jpeg");
    } else if (length >= 6 &&
               (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) {
        ok = DecodeWithPixbuf(data, length, "gif");
    } else if (length >= 2 && std::memcmp(data, "BM", 2) == 0) {
        ok = DecodeWithPixbuf(data, length, "bmp");
    }
    // A failure on any path leaves the image empty.
    if (!ok) Clear();
    return ok;
}

bool CLxImage::DecodePng(const uint8_t* data, size_t length) {
    CLxPngHandle handle(CLxPngHandle::Mode::Read);
    PngSource source{data, length, 0};
    PngPicture picture;
    if (!handle.Run([&](png_structp png, png_infop info) {
            return ReadPngRows(png, info, &source, &picture);
        })) {
        return false;
    }

    // This is the pixel count, already bounded by LxImageSizeAllowed in ReadPngRows.
    const size_t count = static_cast<size_t>(picture.width) * picture.height;
    std::vector<uint8_t> pixels;
    LxImageKind kind = LxImageKind::TrueColour;
    switch (picture.colorType) {
        case PNG_COLOR_TYPE_PALETTE:
            kind = LxImageKind::Palette;
            pixels = std::move(picture.pixels);
            // A damaged picture may use indices past its palette: they show the first colour.
            for (uint8_t& index : pixels) {
                if (index >= picture.palette.size()) index = 0;
            }
            break;
        case PNG_COLOR_TYPE_GRAY:
            kind = LxImageKind::Grey;
            pixels = std::move(picture.pixels);
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            kind = LxImageKind::Grey;
            pixels.resize(count);
            for (size_t i = 0; i < count; ++i) {
                // Grey and alpha come in pairs and are flattened onto white to one grey byte.
                pixels[i] = LxOnWhite(picture.pixels[2 * i], picture.pixels[2 * i + 1]);
            }
            break;
        case PNG_COLOR_TYPE_RGB:
            pixels = std::move(picture.pixels);
            break;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            pixels.resize(count * 3);
            // Each RGBA pixel becomes three RGB bytes flattened onto white using its alpha.
            for (size_t i = 0; i < count; ++i) {
                const uint8_t alpha = picture.pixels[4 * i + 3];
                for (size_t c = 0; c < 3; ++c) {
                    pixels[3 * i + c] = LxOnWhite(picture.pixels[4 * i + c], alpha);
                }
            }
            break;
        default:
            // Any other colour type is refused.
            return false;
    }
    return Assign(kind, picture.width, picture.height, std::move(pixels),
                  std::move(picture.palette));
}

bool CLxImage::ReduceToPalette() {
    // Grey and palette pictures are already in this form and succeed as they are. An empty image
    // fails.
    if (m_kind != LxImageKind::TrueColour) return m_kind != LxImageKind::None;
    LxColourReduction reduced;
    // The rows are packed, so the stride is width × 3.
    if (!LxReduceColours(m_pixels.data(), m_width, m_height, static_cast<size_t>(m_width) * 3,
                         reduced)) {
        return false;
    }
    return Assign(LxImageKind::Palette, m_width, m_height, std::move(reduced.indices),
                  std::move(reduced.palette));
}

bool CLxImage::EncodePng(std::vector<uint8_t>& out) const {
    // A true-colour or empty image cannot be encoded here.
    if (m_kind != LxImageKind::Grey && m_kind != LxImageKind::Palette) return false;
    CLxPngHandle handle(CLxPngHandle::Mode::Write);
    if (!handle.Ok()) return false;
    std::vector<png_bytep> rows(m_height);
    for (uint32_t y = 0; y < m_height; ++y) {
        // png_write_image takes non-const row pointers, hence the const_cast over the pixels.
        rows[y] = const_cast<png_bytep>(m_pixels.data()) + static_cast<size_t>(m_width) * y;
    }
    // The PNG is built in a separate vector and appended only on success, so `out` stays as it was
    // on failure.
    std::vector<uint8_t> encoded;
    if (!handle.Run([&](png_structp png, png_infop info) {
            return WritePngRows(png, info, *this, &encoded, &rows);
        })) {
        return false;
    }
    out.insert(out.end(), encoded.begin(), encoded.end());
    return true;
}
