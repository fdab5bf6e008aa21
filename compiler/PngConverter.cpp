/** @file PngConverter.cpp
 ** PNG decoding and encoding through libpng, with bounded memory and libpng's long jumps kept in
 ** two small frames that own nothing. **/
#include "PngConverter.h"

#include "CLxFile.h"
#include "CLxPngHandle.h"
#include "HdbRecords.h"

namespace {

constexpr png_uint_32 kMaxSide = kHdbMaxImageSide;
// No ancillary chunk we care about is large; this bounds what a hostile one may allocate.
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;
// Deflate never compresses better than 1032 to 1, so decoded pixels beyond this many times the
// size limit cannot fit and are refused before they are allocated.
constexpr uint64_t kDeflateBestRatio = 1032;

// Everything the two libpng frames share. Plain data only: the frames may be left by longjmp.
struct Conversion {
    CLxFile* file = nullptr;
    std::vector<uint8_t>* out = nullptr;
    size_t outStart = 0;
    size_t maxSize = 0;
    std::vector<uint8_t>* pixels = nullptr;
    std::vector<png_bytep>* rows = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_color palette[256] = {};
    int paletteSize = 0;
    PngConvertStatus status = PngConvertStatus::Unknown;
};

void ReadFromFile(png_structp png, png_bytep data, size_t length) {
    auto* c = static_cast<Conversion*>(png_get_io_ptr(png));
    uint64_t done = 0;
    if (c->file->Read(data, length, &done) != 0 || done != length) png_error(png, "short read");
}

void WriteToBuffer(png_structp png, png_bytep data, size_t length) {
    auto* c = static_cast<Conversion*>(png_get_io_ptr(png));
    if (c->out->size() - c->outStart + length > c->maxSize) {
        c->status = PngConvertStatus::TooLarge;
        png_error(png, "too large");
    }
    c->out->insert(c->out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// Decodes the image into c->pixels; run through CLxPngHandle::Run. False, with c->status saying
// why, when the image cannot be converted; a libpng error leaves the status Unreadable.
bool Decode(png_structp png, png_infop info, Conversion* c) {
    c->status = PngConvertStatus::Unreadable;
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_read_fn(png, c, ReadFromFile);
    png_set_sig_bytes(png, CLxPngHandle::kSignatureSize);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &c->width, &c->height, &c->bitDepth, &c->colorType, &interlace, nullptr,
                 nullptr);
    if (c->colorType != PNG_COLOR_TYPE_GRAY && c->colorType != PNG_COLOR_TYPE_PALETTE) {
        c->status = PngConvertStatus::BadColorType;
        return false;
    }
    if (c->bitDepth == 16) {
        png_set_strip_16(png);
        c->bitDepth = 8;
    }
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (uint64_t{rowBytes} * c->height / kDeflateBestRatio > c->maxSize) {
        c->status = PngConvertStatus::TooLarge;
        return false;
    }
    if (c->colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        if (!png_get_PLTE(png, info, &palette, &c->paletteSize) || c->paletteSize <= 0 ||
            c->paletteSize > 256) {
            return false;
        }
        for (int i = 0; i < c->paletteSize; ++i) c->palette[i] = palette[i];
    }
    c->pixels->assign(rowBytes * c->height, 0);
    c->rows->resize(c->height);
    for (png_uint_32 y = 0; y < c->height; ++y) (*c->rows)[y] = c->pixels->data() + rowBytes * y;
    png_read_image(png, c->rows->data());
    // The chunks after the image data are not needed: a file cut after its pixels still converts.
    c->status = PngConvertStatus::Ok;
    return true;
}

// Encodes c->pixels into c->out, progressive, with the best compression; run through
// CLxPngHandle::Run. On a libpng error c->status is Unknown, or TooLarge when the output grew
// past its limit.
bool Encode(png_structp png, png_infop info, Conversion* c) {
    c->status = PngConvertStatus::Unknown;
    png_set_write_fn(png, c, WriteToBuffer, FlushNothing);
    png_set_IHDR(png, info, c->width, c->height, c->bitDepth, c->colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (c->colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, c->palette, c->paletteSize);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, c->rows->data());
    png_write_end(png, nullptr);
    c->status = PngConvertStatus::Ok;
    return true;
}

bool HasSignature(CLxFile& file) {
    uint8_t signature[CLxPngHandle::kSignatureSize] = {};
    uint64_t done = 0;
    return file.Read(signature, sizeof signature, &done) == 0 &&
           CLxPngHandle::HasSignature(signature, static_cast<size_t>(done));
}

}  // namespace

PngConvertStatus ConvertPng(const std::string& path, size_t maxSize, std::vector<uint8_t>& out,
                            PngImageSize* size) {
    CLxFile file(path);
    if (file.IsDirectory() || file.Open(LxFileMode::Read) != 0) return PngConvertStatus::Unreadable;
    if (!HasSignature(file)) return PngConvertStatus::Unreadable;

    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    Conversion c;
    c.file = &file;
    c.out = &out;
    c.outStart = out.size();
    c.maxSize = maxSize;
    c.pixels = &pixels;
    c.rows = &rows;
    {
        CLxPngHandle reader(CLxPngHandle::Mode::Read);
        if (!reader.Ok()) return PngConvertStatus::Unknown;
        if (!reader.Run([&c](png_structp png, png_infop info) { return Decode(png, info, &c); })) {
            return c.status;
        }
    }
    file.Close();
    CLxPngHandle writer(CLxPngHandle::Mode::Write);
    if (!writer.Ok()) return PngConvertStatus::Unknown;
    if (!writer.Run([&c](png_structp png, png_infop info) { return Encode(png, info, &c); })) {
        out.resize(c.outStart);
        return c.status;
    }
    if (size) *size = {c.width, c.height};
    return PngConvertStatus::Ok;
}
