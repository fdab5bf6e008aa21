/** @file PngTestImages.cpp
 ** Making and reading the PNG images of the image tests. **/
#include "PngTestImages.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace {
// Write callback. The io pointer set by png_set_write_fn in EncodePng is the output std::string,
// so each block libpng encodes is appended to it.
void Append(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}
// Flush callback. The bytes are already in the string, so there is nothing to flush.
void NoFlush(png_structp) {}

// Read cursor for DecodePng: the PNG bytes and how many of them Take has handed out. at never
// exceeds bytes->size().
struct Source {
    const std::string* bytes;
    size_t at;
};
void Take(png_structp png, png_bytep data, size_t length) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    // png_error does not return: it jumps back to the setjmp in DecodeInto, which makes DecodePng
    // return false. Because at never passes the size, the subtraction cannot wrap.
    if (src->bytes->size() - src->at < length) png_error(png, "short");
    src->bytes->copy(reinterpret_cast<char*>(data), length, src->at);
    src->at += length;
}

// Samples per pixel of a PNG colour type.
size_t ChannelsOf(int colorType) {
    // PNG colour types. Types 0 (grey) and 3 (palette) have one sample per pixel.
    switch (colorType) {
        case 2:
            return 3;  // RGB
        case 4:
            return 2;  // grey and alpha
        case 6:
            return 4;  // RGB and alpha
        default:
            return 1;  // grey, palette
    }
}

// Packs one row of samples into PNG bytes.
std::vector<uint8_t> PackRow(const TestImage& image, uint32_t y) {
    const size_t channels = ChannelsOf(image.colorType);
    const size_t samples = size_t{image.width} * channels;
    const size_t bits = samples * image.bitDepth;
    // Rows are rounded up to whole bytes: 5 samples of 2 bits need 10 bits, so 2 bytes. The row
    // starts zeroed so the |= below only sets bits.
    std::vector<uint8_t> row((bits + 7) / 8, 0);
    for (size_t i = 0; i < samples; ++i) {
        const uint32_t v = image.samples[y * samples + i];
        if (image.bitDepth == 16) {
            // Only the first byte of a 16-bit sample carries the value. DecodeInto keeps that byte
            // and drops the second.
            row[2 * i] = static_cast<uint8_t>(v);
            row[2 * i + 1] = static_cast<uint8_t>(v ^ 0x5A);
        } else if (image.bitDepth == 8) {
            row[i] = static_cast<uint8_t>(v);
        } else {
            const size_t bit = i * image.bitDepth;
            // Sub-byte samples fill each byte from its high bits. At depth 2, sample 3 starts at
            // bit 6 and shifts by 8 - 2 - 6 = 0, so it lands in the two lowest bits of row[0].
            row[bit / 8] |= static_cast<uint8_t>(v << (8 - image.bitDepth - bit % 8));
        }
    }
    return row;
}

// No object with a destructor lives in this frame: libpng may jump back into it.
bool EncodeInto(const TestImage& image, std::vector<png_color>& palette,
                std::vector<std::vector<uint8_t>>& rows, std::vector<png_bytep>& pointers,
                png_structp png, png_infop info) {
    // rows, pointers and palette belong to EncodePng, so their destructors run there. On any
    // libpng error, setjmp returns here a second time with a nonzero value.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colorType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // Pointers are taken only after rows has stopped growing.
    for (uint32_t y = 0; y < image.height; ++y) rows.push_back(PackRow(image, y));
    for (auto& row : rows) pointers.push_back(row.data());
    // With Adam7, interlace handling lets png_write_image take the whole image and write its
    // passes itself.
    if (image.interlaced) png_set_interlace_handling(png);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    return true;
}

// No object with a destructor lives in this frame: libpng may jump back into it.
bool DecodeInto(png_structp png, png_infop info, TestImage& out,
                std::vector<std::vector<uint8_t>>& rows, std::vector<png_bytep>& pointers) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &out.width, &out.height, &out.bitDepth, &out.colorType, &interlace,
                 nullptr, nullptr);
    out.interlaced = interlace != PNG_INTERLACE_NONE;
    png_colorp palette = nullptr;
    int entries = 0;
    // The palette is flattened into r, g, b bytes, three per entry, as TestImage stores it.
    if (png_get_PLTE(png, info, &palette, &entries)) {
        for (int i = 0; i < entries; ++i) {
            out.palette.insert(out.palette.end(),
                               {palette[i].red, palette[i].green, palette[i].blue});
        }
    }
    // Packing widens 1, 2 and 4-bit samples to one byte each. png_read_update_info must follow the
    // transforms so that png_get_rowbytes gives the widened row size.
    if (out.bitDepth < 8) png_set_packing(png);
    if (out.interlaced) png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    rows.assign(out.height, std::vector<uint8_t>(rowBytes));
    for (auto& row : rows) pointers.push_back(row.data());
    png_read_image(png, pointers.data());
    png_read_end(png, nullptr);
    for (const auto& row : rows) {
        if (out.bitDepth == 16) {
            // PNG stores 16-bit samples high byte first, so i steps by two and keeps only that
            // byte, the one PackRow wrote the value into.
            for (size_t i = 0; i + 1 < row.size(); i += 2) out.samples.push_back(row[i]);
        } else {
            out.samples.insert(out.samples.end(), row.begin(), row.end());
        }
    }
    return true;
}

// Appends one chunk in PNG layout: the data length as four big-endian bytes, the four-letter type,
// the data, then a CRC-32 over type and data together.
void Chunk(std::string& out, const char* type, const std::string& data) {
    const uint32_t length = static_cast<uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(length >> shift);
    const std::string body = std::string(type, 4) + data;
    out += body;
    const uint32_t crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(crc >> shift);
}
}  // namespace

TestImage PatternImage(uint32_t width, uint32_t height, int bitDepth, int colorType, bool noise) {
    TestImage image;
    image.width = width;
    image.height = height;
    image.bitDepth = bitDepth;
    image.colorType = colorType;
    // Depths of 8 and 16 both use 256 levels, since samples are single bytes. Depth 2 gives 4
    // levels, so values 0 to 3.
    const uint32_t levels = bitDepth >= 8 ? 256 : (1u << bitDepth);
    const size_t channels = ChannelsOf(colorType);
    uint32_t state = 12345;
    for (uint32_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width * channels; ++x) {
            // The generator steps for every sample, with or without noise. The pattern x / 3 + y
            // gives three neighbouring samples the same value, and each row starts one higher.
            state = state * 1103515245u + 12345u;
            const uint32_t v = noise ? (state >> 16) : static_cast<uint32_t>(x / 3 + y);
            image.samples.push_back(static_cast<uint8_t>(v % levels));
        }
    }
    if (colorType == 3) {
        // A palette image gets one entry per level, so every sample indexes an existing entry. The
        // casts keep only the low eight bits of each product.
        for (uint32_t i = 0; i < levels; ++i) {
            image.palette.insert(image.palette.end(),
                                 {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i * 20),
                                  static_cast<uint8_t>(i * 7)});
        }
    }
    return image;
}

std::string EncodePng(const TestImage& image) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append, NoFlush);
    std::vector<png_color> palette;
    // Only whole triples become entries; one or two leftover bytes are ignored.
    for (size_t i = 0; i + 2 < image.palette.size(); i += 3) {
        palette.push_back({image.palette[i], image.palette[i + 1], image.palette[i + 2]});
    }
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_bytep> pointers;
    // On a libpng error the partly written bytes are dropped, so the caller gets an empty string.
    if (!EncodeInto(image, palette, rows, pointers, png, info)) out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

bool DecodePng(const std::string& bytes, TestImage& out) {
    // Reset first, so palette and samples from an earlier decode into the same object do not pile
    // up.
    out = TestImage();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Source src{&bytes, 0};
    png_set_read_fn(png, &src, Take);
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_bytep> pointers;
    const bool ok = DecodeInto(png, info, out, rows, pointers);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

std::string ClaimedSizePng(uint32_t width, uint32_t height, int bitDepth, int colorType) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    for (uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) ihdr += static_cast<char>(v >> shift);
    }
    // Bit depth and colour type, then zero for the compression, filter and interlace methods.
    ihdr += {static_cast<char>(bitDepth), static_cast<char>(colorType), 0, 0, 0};
    Chunk(png, "IHDR", ihdr);
    // Palette images get a two-entry palette, since they need a palette chunk.
    if (colorType == 3) Chunk(png, "PLTE", std::string(6, '\x10'));
    std::string data(64, '\0');
    // The buffer is sized by compressBound. compress then overwrites size with the stream's real
    // length, and the buffer is trimmed to it.
    uLongf size = compressBound(1000);
    data.resize(size);
    const std::string zeros(1000, '\0');
    compress(reinterpret_cast<Bytef*>(data.data()), &size,
             reinterpret_cast<const Bytef*>(zeros.data()), zeros.size());
    data.resize(size);
    // The image data is always 1000 zero bytes, whatever width and height the header claims.
    Chunk(png, "IDAT", data);
    Chunk(png, "IEND", "");
    return png;
}
