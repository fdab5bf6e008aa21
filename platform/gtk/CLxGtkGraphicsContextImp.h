/** @file CLxGtkGraphicsContextImp.h
 ** The GTK backend's drawing surface: Cairo over an offscreen image surface or a widget's
 ** draw context, with text through Pango. **/
#pragma once

#include <cairo.h>

#include <memory>

#include "CLxGtkFontImp.h"
#include "CLxRectRegion.h"
#include "ILxGraphicsContextImp.h"

typedef struct _GtkWidget GtkWidget;

// Every call draws at once onto the Cairo target. Coordinates are whole pixels: coordinate
// (0, 0) plus the origin is a pixel of the surface, which is the user space `cr` had when the
// context was made. Device-font text is placed one code unit at a time at the width tables'
// advances, each glyph narrowed when it is wider than its cell so that nothing spills into the
// next; spaces and control characters draw nothing.
class CLxGtkGraphicsContextImp : public ILxGraphicsContextImp {
public:
    // An offscreen surface of `size` pixels, all white; sides are kept between 0 and 32767.
    explicit CLxGtkGraphicsContextImp(const LxSize& size);
    // Drawing into `cr` (borrowed), on an area of `size`; `widget` gives the theme (may be null).
    CLxGtkGraphicsContextImp(cairo_t* cr, const LxSize& size, GtkWidget* widget);
    ~CLxGtkGraphicsContextImp() override;
    CLxGtkGraphicsContextImp(const CLxGtkGraphicsContextImp&) = delete;
    CLxGtkGraphicsContextImp& operator=(const CLxGtkGraphicsContextImp&) = delete;

    bool IsValid() const override;
    void SetFont(const ILxFontImp* font) override;
    LxFontMetrics FontMetrics() const override { return ActiveFont().Metrics(); }
    void SetPenColour(const CLxColor& colour) override;
    void SetBackgroundColour(const CLxColor& colour) override;
    CLxColor PenColour() const override { return m_pen; }
    CLxColor BackgroundColour() const override { return m_background; }
    void GetClip(ILxRegionImp& out) const override;
    void SetClip(const ILxRegionImp* clip) override;
    void DrawLine(const LxPoint& from, const LxPoint& to) override;
    void FrameRect(const LxRect& rect) override;
    void FillRect(const LxRect& rect) override;
    void DrawTextClipped(const LxPoint& at, const char16_t* text, uint32_t length,
                         const LxRect& clip) override;
    void CopyPixels(const ILxGraphicsContextImp& source, const LxRect& from,
                    const LxPoint& to) override;
    void DrawImage(const ILxImageImp& image, const LxPoint& at) override;
    void FrameRegion(const ILxRegionImp& region) override;
    void FillRegion(const ILxRegionImp& region) override;
    void EraseRegion(const ILxRegionImp& region) override;
    void ScrollRect(const LxRect& rect, int32_t dx, int32_t dy, ILxRegionImp& exposed) override;
    bool DrawThemedPart(LxThemePart part, uint32_t state, const LxRect& rect) override;
    void DrawControlFrame(LxFrameKind kind, uint32_t state, const LxRect& rect) override;
    void DrawImageScaled(const ILxImageImp& image, const LxRect& from, const LxRect& to) override;
    void CopyScaled(const ILxGraphicsContextImp& source, const LxRect& from,
                    const LxRect& to) override;
    const ILxFontImp* Font() const override { return m_font; }
    LxPoint Origin() const override { return m_origin; }
    void SetOrigin(const LxPoint& origin) override { m_origin = origin; }
    LxSize SurfaceSize() const override { return m_size; }
    void DrawText(const LxPoint& at, const char16_t* text, uint32_t length) override;
    LxSize MeasureText(const char16_t* text, uint32_t length) const override;
    uint32_t FitText(const char16_t* text, uint32_t length, int32_t width,
                     int32_t* offsets) const override;

    // The offscreen image surface (null for a widget's context), for snapshots and tests.
    cairo_surface_t* ImageSurface() const { return m_owned ? cairo_get_target(m_cr) : nullptr; }
    // The pixel at (x, y) of an offscreen surface as 0xAARRGGBB (0 outside or on a widget).
    uint32_t PixelAt(int32_t x, int32_t y) const;

private:
    class Drawing;
    const CLxGtkFontImp& ActiveFont() const;
    void Text(const LxPoint& at, const char16_t* text, uint32_t length, const LxRect* clip);
    // Pixels of `from` in the source's surface, scaled into `to` (current coordinates).
    void Copy(const CLxGtkGraphicsContextImp& source, const LxRect& from, const LxRect& to);

    cairo_t* m_cr;
    bool m_owned;
    cairo_matrix_t m_base;
    LxSize m_size;
    GtkWidget* m_widget = nullptr;
    const ILxFontImp* m_font = nullptr;
    std::unique_ptr<CLxGtkFontImp> m_converted;  // a font of another backend, remade here
    CLxGtkFontImp m_defaultFont;
    CLxColor m_pen;
    CLxColor m_background{255, 255, 255};
    LxPoint m_origin;
    bool m_clipped = false;
    CLxRectRegion m_clip;  // in surface pixels
};

// Draws a themed control part through GTK's style context; false when there is no display to
// take a theme from (lives with the GTK calls, in LxGtkTheme.cpp).
bool LxGtkDrawThemedPart(cairo_t* cr, GtkWidget* widget, LxThemePart part, uint32_t state,
                         const LxRect& rect);
