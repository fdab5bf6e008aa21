/** @file ILxGraphicsContextImp.h
 ** The platform's drawing surface: state, lines, rectangles, text, images, regions, scrolling
 ** and the measuring of text. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxColor.h"
#include "ILxFontImp.h"
#include "ILxImageImp.h"
#include "ILxRegionImp.h"
#include "LxGeometry.h"

// Parts a themed control is drawn from (slot 20).
enum class LxThemePart : uint32_t {
    PushButton = 1,
    CheckBox,
    RadioButton,
    GroupBox,
    TextField,
    ListBox,
    ScrollBar,
    ProgressBar,
    Slider,
};

// What slot 21 draws.
enum class LxFrameKind : uint32_t {
    Sunken = 1,  // a sunken edge, as around a text field
    Raised,      // a raised edge, as around a panel
    Button,      // a push button's face and edges
    Focus,       // the dotted focus rectangle
};

// State bits of themed parts and control frames.
inline constexpr uint32_t kLxFramePressed = 0x01;
inline constexpr uint32_t kLxFrameDisabled = 0x02;
inline constexpr uint32_t kLxFrameChecked = 0x04;
inline constexpr uint32_t kLxFrameHot = 0x08;
inline constexpr uint32_t kLxFrameDefault = 0x10;

// Coordinates are pixels of the surface, moved by the origin (slots 25, 26). A text position is
// the left end of the text's baseline. Lines, outlines, fills and text use the pen colour; only
// slot 18 uses the background colour. Text is given as UTF-16 code units with a count, as it
// lies in the rich text. The context borrows the font set into it; the caller keeps it alive
// while it is set. Made by a component (its offscreen context) or by CreateOffscreen().
class ILxGraphicsContextImp {
public:
    // 0: releases the surface (an offscreen one) or gives it back to the window system.
    virtual ~ILxGraphicsContextImp() = default;

    // 1: whether the context can be drawn into.
    virtual bool IsValid() const = 0;
    // 2: the font for text and measuring; null goes back to the backend's default font.
    virtual void SetFont(const ILxFontImp* font) = 0;
    // 3: the current font's metrics.
    virtual LxFontMetrics FontMetrics() const = 0;
    // 4: the colour of lines, outlines, fills and text.
    virtual void SetPenColour(const CLxColor& colour) = 0;
    // 5: the colour of slot 18's fill.
    virtual void SetBackgroundColour(const CLxColor& colour) = 0;
    // 6, 7: the colours set by slots 4 and 5 (black and white until set).
    virtual CLxColor PenColour() const = 0;
    virtual CLxColor BackgroundColour() const = 0;
    // 8: the clip: `out` becomes the area drawing may touch (the whole surface without a clip).
    virtual void GetClip(ILxRegionImp& out) const = 0;
    // 9: drawing is clipped to `clip` (in the current coordinates) from now on; null removes
    // the clip. The clip is kept in surface pixels: a later origin does not move it.
    virtual void SetClip(const ILxRegionImp* clip) = 0;
    // 10: a one-pixel line from `from` up to, not including, `to`.
    virtual void DrawLine(const LxPoint& from, const LxPoint& to) = 0;
    // 11: a one-pixel outline just inside `rect`.
    virtual void FrameRect(const LxRect& rect) = 0;
    // 12: fills `rect`.
    virtual void FillRect(const LxRect& rect) = 0;
    // 13: text at `at`, with nothing drawn outside `clip` (nor outside the context's clip).
    virtual void DrawTextClipped(const LxPoint& at, const char16_t* text, uint32_t length,
                                 const LxRect& clip) = 0;
    // 14: copies the pixels of `from` in `source` to this surface, top left at `to`.
    virtual void CopyPixels(const ILxGraphicsContextImp& source, const LxRect& from,
                            const LxPoint& to) = 0;
    // 15: draws the image, top left at `at`, blending it by its alpha.
    virtual void DrawImage(const ILxImageImp& image, const LxPoint& at) = 0;
    // 16: a one-pixel outline around each part of the region, just inside it.
    virtual void FrameRegion(const ILxRegionImp& region) = 0;
    // 17: fills the region with the pen colour; 18: with the background colour.
    virtual void FillRegion(const ILxRegionImp& region) = 0;
    virtual void EraseRegion(const ILxRegionImp& region) = 0;
    // 19: moves the pixels inside `rect` by (dx, dy), keeping them inside `rect`; `exposed`
    // becomes the part of `rect` that no moved pixel covers (to be repainted by the caller).
    virtual void ScrollRect(const LxRect& rect, int32_t dx, int32_t dy, ILxRegionImp& exposed) = 0;
    // 20: a themed control part; false, drawing nothing, when the system has no themes, so
    // that the caller draws it plainly (slot 21).
    virtual bool DrawThemedPart(LxThemePart part, uint32_t state, const LxRect& rect) = 0;
    // 21: a control frame, button face or focus edge in plain edges.
    virtual void DrawControlFrame(LxFrameKind kind, uint32_t state, const LxRect& rect) = 0;
    // 22: draws the part `from` of the image scaled into `to`, blending by its alpha.
    virtual void DrawImageScaled(const ILxImageImp& image, const LxRect& from,
                                 const LxRect& to) = 0;
    // 23: copies the pixels of `from` in `source`, scaled into `to`.
    virtual void CopyScaled(const ILxGraphicsContextImp& source, const LxRect& from,
                            const LxRect& to) = 0;
    // 24: the font set by slot 2 (null for the default font).
    virtual const ILxFontImp* Font() const = 0;
    // 25, 26: the origin: the surface point that coordinate (0, 0) stands for from now on
    // ((0, 0) until set).
    virtual LxPoint Origin() const = 0;
    virtual void SetOrigin(const LxPoint& origin) = 0;
    // 27: the surface's size in pixels.
    virtual LxSize SurfaceSize() const = 0;
    // 28: text at `at` (clipped only by the context's clip).
    virtual void DrawText(const LxPoint& at, const char16_t* text, uint32_t length) = 0;
    // 29: the width of the text in the current font and the font's line height.
    virtual LxSize MeasureText(const char16_t* text, uint32_t length) const = 0;
    // 30: how many characters of the text, from the first, fit in `width` (each one's right
    // edge at or before it). With `offsets` (room for `length` values), each character's right
    // edge, the width of the text up to and including it, is written there for all `length`.
    virtual uint32_t FitText(const char16_t* text, uint32_t length, int32_t width,
                             int32_t* offsets) const = 0;

    // An offscreen surface of `size` pixels, all white, from the factory the program installed
    // (LxPlatform.h); what a component's slot 24 gives without a component to match.
    static std::unique_ptr<ILxGraphicsContextImp> CreateOffscreen(const LxSize& size);
};
