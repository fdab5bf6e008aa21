/** @file CLxImage.h
 ** A decoded picture: read from PNG, JPEG, GIF or BMP bytes, written back as a book PNG. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LxColourReduction.h"

enum class LxImageKind { None, Grey, Palette, TrueColour };

// Holds 8-bit pixels: one grey byte, one palette index or three red, green, blue bytes each.
// Transparency is flattened onto white when decoding, as a book page has no alpha.
class CLxImage {
public:
    // Pictures wider or taller than this, or with more pixels than kMaxPixels, are refused.
    static constexpr uint32_t kMaxSide = 0xFFFF;
    static constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

    // PNG through libpng; JPEG, GIF and BMP (told by their first bytes) through gdk-pixbuf.
    // False for anything else, damaged data or a picture too large; the image is then empty.
    bool Decode(const uint8_t* data, size_t length);

    // Reduces a true-colour picture to a palette of at most 256 colours; other kinds stay.
    bool ReduceToPalette();

    // Appends an 8-bit greyscale or palette PNG to `out`. False for a true-colour or empty
    // image, or when the PNG library fails; `out` is then left as it was.
    bool EncodePng(std::vector<uint8_t>& out) const;

    LxImageKind Kind() const { return m_kind; }
    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    const std::vector<LxPaletteColour>& Palette() const { return m_palette; }

    // Sets the picture directly; false when `pixels` does not match the size and kind.
    bool Assign(LxImageKind kind, uint32_t width, uint32_t height, std::vector<uint8_t> pixels,
                std::vector<LxPaletteColour> palette = {});

    void Clear();

private:
    bool DecodePng(const uint8_t* data, size_t length);
    bool DecodeWithPixbuf(const uint8_t* data, size_t length, const char* type);

    LxImageKind m_kind = LxImageKind::None;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_pixels;
    std::vector<LxPaletteColour> m_palette;
};

// True when a picture of this size may be decoded.
bool LxImageSizeAllowed(uint64_t width, uint64_t height);

// Blends a colour channel with coverage `alpha` (0 to 255) onto white.
inline uint8_t LxOnWhite(uint8_t value, uint8_t alpha) {
    return static_cast<uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255);
}
