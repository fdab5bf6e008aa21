/** @file LxDrawRecord.h
 ** One call made on a headless graphics context, as a test reads it back. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CLxColor.h"
#include "CLxRectRegion.h"
#include "ILxGraphicsContextImp.h"
#include "LxGeometry.h"

// Which call; the comments name the operand fields each one fills.
enum class LxDrawOp {
    SetFont,              // state.font is the new font
    SetPenColour,         // state.pen
    SetBackgroundColour,  // state.background
    SetClip,              // state.clipped, state.clip
    SetOrigin,            // state.origin
    Line,                 // from, to
    FrameRect,            // rect
    FillRect,             // rect
    Text,                 // from (the baseline's left end), text
    TextClipped,          // from, text, rect (the clip)
    CopyPixels,           // source (in the source's pixels), rect (the target), copied
    CopyScaled,           // source, rect, copied
    Image,                // rect (where it lands, the image's size), image
    ImageScaled,          // source (part of the image), rect (the target), image
    FrameRegion,          // region
    FillRegion,           // region (pen colour)
    EraseRegion,          // region (background colour)
    Scroll,               // rect, dx, dy
    ThemedPart,           // rect, kind (an LxThemePart), state bits; nothing is drawn
    ControlFrame,         // rect, kind (an LxFrameKind), state bits
};

// The colour a call drew with, as plain bytes.
struct LxRgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    static LxRgb From(const CLxColor& colour) {
        return {colour.Red(), colour.Green(), colour.Blue()};
    }
    friend bool operator==(const LxRgb&, const LxRgb&) = default;
};

// The font request a call drew or measured with.
struct LxRecordedFont {
    std::u16string family;
    int32_t size = 0;
    uint32_t style = 0;

    friend bool operator==(const LxRecordedFont&, const LxRecordedFont&) = default;
};

// A picture kept by a record (an image as it was when drawn, or a surface's rendering).
struct LxPixelBuffer {
    LxSize size;
    std::vector<LxPixel> pixels;  // 0xAARRGGBB, row after row
};

// The context's state when the call was made.
struct LxDrawState {
    LxRgb pen{0, 0, 0};
    LxRgb background{255, 255, 255};
    LxRecordedFont font;
    bool clipped = false;
    CLxRectRegion clip;  // surface pixels; meaningful when clipped
    LxPoint origin;
};

struct LxDrawRecord;

// The drawing of a context that another one copied from, as it was at the copy.
struct LxRecordedSurface {
    LxSize size;
    std::vector<LxDrawRecord> records;
};

// Every position and rectangle is in surface pixels: the origin has been applied.
struct LxDrawRecord {
    LxDrawOp op = LxDrawOp::Line;
    LxDrawState state;

    LxPoint from;
    LxPoint to;
    LxRect rect;
    LxRect source;
    CLxRectRegion region;
    std::u16string text;
    int32_t dx = 0;
    int32_t dy = 0;
    uint32_t kind = 0;
    uint32_t stateBits = 0;
    std::shared_ptr<const LxPixelBuffer> image;
    std::shared_ptr<const LxRecordedSurface> copied;  // null when the source was not headless
};
