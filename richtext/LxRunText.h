/** @file LxRunText.h
 ** Measuring, drawing and breaking a run of text in one format through a graphics context,
 ** with characters the run's font lacks taken from the Tessaly fonts. **/
#pragma once

#include <cstdint>

#include "CLxFont.h"
#include "ILxGraphicsContextImp.h"

// Which font measures and draws a code unit of a run.
enum class LxFallback : uint8_t { Run = 0, Tessaly, Accents, Symbols };

// Code units below 160 use the run's font, and so do those with a device byte when the run's
// font is a device font; the others go by the character table's flags (class and flags word
// masked with 0x3000): 0 the run's font, 0x1000 "Tessaly", 0x2000 "Tessaly Accents", 0x3000
// "Tessaly Symbols". A code unit missing from the table uses the run's font.
LxFallback LxFallbackOf(char16_t unit, bool deviceFont);

// A run's font with its fallbacks, each fetched from the cache at the run's size and style when
// first needed.
class CLxRunFonts {
public:
    explicit CLxRunFonts(CLxRef<CLxFont> font);
    const CLxFont& Main() const { return *m_fonts[0]; }
    const CLxFont& For(LxFallback which);

private:
    CLxRef<CLxFont> m_fonts[4];
};

// Sets the font into the context unless it is already set.
void LxSelectFont(ILxGraphicsContextImp& gc, const CLxFont& font);

// Width of the first `count` code units.
int32_t LxMeasureText(ILxGraphicsContextImp& gc, CLxRunFonts& fonts, const char16_t* text,
                      uint32_t count);
// Right edge of each code unit (the width up to and including it) into `edges`.
void LxRightEdges(ILxGraphicsContextImp& gc, CLxRunFonts& fonts, const char16_t* text,
                  uint32_t count, int32_t* edges);
// Draws the code units with the baseline's left end at `at`; returns the width drawn.
int32_t LxDrawText(ILxGraphicsContextImp& gc, CLxRunFonts& fonts, const char16_t* text,
                   uint32_t count, const LxPoint& at);
// The offset of the code unit under `*x` (left half) or after it (right half). When `*x` lies
// beyond the text, `count` is returned and `*x` is reduced by the text's width.
uint32_t LxPixelToOffset(ILxGraphicsContextImp& gc, CLxRunFonts& fonts, const char16_t* text,
                         uint32_t count, int32_t* x);

// Results of LxFindLineBreak.
inline constexpr int kLxBreakRunEnd = 0;  // the run fits; the width left is reduced by it
inline constexpr int kLxBreakLine = 1;    // the line ends at *breakAt (opportunity or line end)
inline constexpr int kLxBreakForced = 2;  // no opportunity: the line ends before *breakAt's unit

// Breaks the run [runStart, runEnd) of the paragraph that ends at `end` (positions index
// `text`). Every code unit's width is charged against `*widthLeft`, but only a code unit other
// than a space can overflow it, so trailing spaces never push a line over. A space, "-" or "_"
// is a break opportunity unless the next code unit is one too (a run of them breaks after its
// last, as the handheld breaks). U+000D, U+000A and U+000C end the line after themselves.
// `*breakAt` carries the position after the line's last opportunity from run to run (-1 at the
// start of a line, when there is none yet). Code units are measured in small slices, so a long
// run costs only what the line uses.
int LxFindLineBreak(ILxGraphicsContextImp& gc, CLxRunFonts& fonts, const char16_t* text,
                    int32_t end, int32_t runStart, int32_t runEnd, int32_t* widthLeft,
                    int32_t* breakAt);

inline bool LxIsParagraphEnd(char16_t unit) {
    return unit == 0x000D || unit == 0x000A || unit == 0x000C;
}
inline bool LxIsBreakChar(char16_t unit) { return unit == u' ' || unit == u'-' || unit == u'_'; }

// The number of code units measured through a graphics context so far, in this process.
uint64_t LxMeasuredUnits();
