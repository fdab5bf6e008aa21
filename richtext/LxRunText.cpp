/** @file LxRunText.cpp
 ** Run measuring and drawing by font segments, and the line-breaking walk. **/
#include "LxRunText.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "LxCharTable.h"

namespace {

// Counts the code units passed to LxMeasureText and LxRightEdges; LxDrawText measures through the
// context directly and is not counted.
uint64_t g_measuredUnits = 0;

// Indexed by LxFallback; slot 0 has no name because the constructor of CLxRunFonts stores the
// run's own font there.
constexpr const char16_t* kFallbackNames[] = {nullptr, u"Tessaly", u"Tessaly Accents",
                                              u"Tessaly Symbols"};

// Length of the segment at the text's start that one font serves.
uint32_t SegmentLength(const char16_t* text, uint32_t count, bool device, LxFallback* which) {
    *which = LxFallbackOf(text[0], device);
    // Needs count of at least 1, since text[0] is read first; every caller passes count - i with i
    // below count.
    uint32_t n = 1;
    while (n < count && LxFallbackOf(text[n], device) == *which) ++n;
    return n;
}

// The slice of a run measured at once while breaking lines.
constexpr uint32_t kBreakSlice = 64;

}  // namespace

LxFallback LxFallbackOf(char16_t unit, bool deviceFont) {
    if (unit < 160) return LxFallback::Run;
    uint8_t byte = 0;
    if (deviceFont && LxUnicodeToByte(unit, 1, &byte)) return LxFallback::Run;
    // The mask and shift map flags 0x0000 to 0x3000 onto 0 to 3, the enum's values in order.
    return static_cast<LxFallback>((LxCharClassAndFlags(unit) & 0x3000) >> 12);
}

CLxRunFonts::CLxRunFonts(CLxRef<CLxFont> font) { m_fonts[0] = std::move(font); }

const CLxFont& CLxRunFonts::For(LxFallback which) {
    const auto i = static_cast<size_t>(which);
    // Fetched once, at the main font's size and style, and kept, so later segments needing the
    // same fallback skip the cache.
    if (!m_fonts[i]) {
        const CLxFont& main = *m_fonts[0];
        m_fonts[i] =
            CLxFont::Cache::Shared().Get(CLxString(kFallbackNames[i]), main.Size(), main.Style());
    }
    return *m_fonts[i];
}

void LxSelectFont(ILxGraphicsContextImp& gc, const CLxFont& font) {
    if (gc.Font() != &font.Imp()) gc.SetFont(&font.Imp());
}

int32_t LxMeasureText(ILxGraphicsContextImp& gc, CLxRunFonts& fonts, const char16_t* text,
                      uint32_t count) {
    const bool device = fonts.Main().IsDevice();
    int32_t width = 0;
    uint32_t i = 0;
    while (i < count) {
        LxFallback which;
        const uint32_t n = SegmentLength(text + i, count - i, device, &which);
        LxSelectFont(gc, fonts.For(which));
        width += gc.MeasureText(text + i, n).width;
        i += n;
    }
    g_measuredUnits += count;
    return width;
}

void LxRightEdges(ILxGraphicsContextImp& gc, CLxRunFonts& fonts, const char16_t* text,
                  uint32_t count, int32_t* edges) {
    const bool device = fonts.Main().IsDevice();
    int32_t base = 0;
    uint32_t i = 0;
    while (i < count) {
        LxFallback which;
        const uint32_t n = SegmentLength(text + i, count - i, device, &which);
        LxSelectFont(gc, fonts.For(which));
        gc.FitText(text + i, n, std::numeric_limits<int32_t>::max(), edges + i);
        // FitText gives edges relative to the segment's start; adding the last edge of earlier
        // segments makes them cumulative, e.g. widths 5, 5, 5 then 4, 4 give 5, 10, 15, 19, 23.
        for (uint32_t k = i; k < i + n; ++k) edges[k] += base;
        base = edges[i + n - 1];
        i += n;
    }
    g_measuredUnits += count;
}

int32_t LxDrawText(ILxGraphicsContextImp& gc, CLxRunFonts& fonts, const char16_t* text,
                   uint32_t count, const LxPoint& at) {
    const bool device = fonts.Main().IsDevice();
    int32_t x = at.x;
    uint32_t i = 0;
    while (i < count) {
        LxFallback which;
        const uint32_t n = SegmentLength(text + i, count - i, device, &which);
        LxSelectFont(gc, fonts.For(which));
        gc.DrawText({x, at.y}, text + i, n);
        x += gc.MeasureText(text + i, n).width;
        i += n;
    }
    return x - at.x;
}

uint32_t LxPixelToOffset(ILxGraphicsContextImp& gc, CLxRunFonts& fonts, const char16_t* text,
                         uint32_t count, int32_t* x) {
    std::vector<int32_t> edges(count);
    if (count > 0) LxRightEdges(gc, fonts, text, count, edges.data());
    int32_t left = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t width = edges[i] - left;
        // The left half of a unit maps to its own offset and the right half to the one after; odd
        // widths round the midpoint up, e.g. a unit from 10 to 17 (width 7) gives i below 14 and i
        // + 1 from 14 to 16.
        if (*x < left + width / 2 + (width % 2)) return i;
        if (*x < edges[i]) return i + 1;
        left = edges[i];
    }
    *x -= left;
    return count;
}

int LxFindLineBreak(ILxGraphicsContextImp& gc, CLxRunFonts& fonts, const char16_t* text,
                    int32_t end, int32_t runStart, int32_t runEnd, int32_t* widthLeft,
                    int32_t* breakAt) {
    int32_t edges[kBreakSlice];
    int32_t i = runStart;
    while (i < runEnd) {
        // Edges restart at 0 in each slice, which is why left is reset with it; at most 64 units
        // keeps the stack array's bound.
        const auto n = static_cast<uint32_t>(std::min<int32_t>(runEnd - i, kBreakSlice));
        LxRightEdges(gc, fonts, text + i, n, edges);
        int32_t left = 0;
        for (uint32_t k = 0; k < n; ++k, ++i) {
            const char16_t unit = text[i];
            // Checked before the unit's width is charged, so a paragraph end never overflows the
            // line.
            if (LxIsParagraphEnd(unit)) {
                *breakAt = i + 1;
                return kLxBreakLine;
            }
            *widthLeft -= edges[k] - left;
            left = edges[k];
            if (unit != u' ' && *widthLeft < 0) {
                // The last opportunity wins, even one found in an earlier run; only with none is
                // the line forced to end before this unit.
                if (*breakAt >= 0) return kLxBreakLine;
                *breakAt = i;
                return kLxBreakForced;
            }
            // The test on end keeps the look-ahead inside the paragraph; in "a--b" starting at 0
            // the opportunity is recorded only after the second "-", at 3.
            if (LxIsBreakChar(unit) && (i + 1 >= end || !LxIsBreakChar(text[i + 1]))) {
                *breakAt = i + 1;
            }
        }
    }
    return kLxBreakRunEnd;
}

uint64_t LxMeasuredUnits() { return g_measuredUnits; }
