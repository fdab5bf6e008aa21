/** @file CLxGtkGraphicsContextImp.cpp
 ** Drawing lines, rectangles, regions, text, images and copies with Cairo and Pango. **/
#include "CLxGtkGraphicsContextImp.h"

#include "LxCairoShapes.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>

#include "CLxGtkImageImp.h"
#include "CLxRectRegionImp.h"

namespace {

// Draws for the GTK backend onto a Cairo context, either an offscreen ARGB surface this object
// creates and owns, or a context lent by a widget. Every drawing call opens a Drawing, which saves
// the Cairo state, restores the matrix recorded at construction, applies the stored clip in
// surface pixels, shifts to the origin and sets the pen colour; when the call ends, the state is
// restored, so no call leaves its state to the next. The clip is stored in surface coordinates: it
// is moved by the origin when set and moved back when read. Text is drawn through the active font,
// as a Pango layout for ordinary fonts and as per-cell glyphs for device fonts; copies and scrolls
// pass through a separate surface.
constexpr char16_t kDefaultFamily[] = u"Sans";
// Together with kDefaultFamily, the font used when no font is set: 10-point Sans.
constexpr int32_t kDefaultSize = 10;
// The largest side of an offscreen surface (Cairo's limit for image surfaces).
constexpr int32_t kMaxSide = 0x7FFF;

void SetColour(cairo_t* cr, uint8_t red, uint8_t green, uint8_t blue) {
    // Bytes 0..255 become Cairo's 0..1 range, so 128 gives about 0.502.
    cairo_set_source_rgb(cr, red / 255.0, green / 255.0, blue / 255.0);
}

void SetColour(cairo_t* cr, const CLxColor& colour) {
    SetColour(cr, colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace

// One drawing call's Cairo state: the context's clip in surface pixels, then the origin; the
// pen colour as source. Restores the Cairo state when it ends.
class CLxGtkGraphicsContextImp::Drawing {
public:
    explicit Drawing(const CLxGtkGraphicsContextImp& context) : m_cr(context.m_cr) {
        cairo_save(m_cr);
        // The order matters: the base matrix comes first so that the clip lands in surface pixels,
        // and the origin shift comes after the clip so that it moves only the drawing.
        cairo_set_matrix(m_cr, &context.m_base);
        if (context.m_clipped) {
            cairo_new_path(m_cr);
            // A clip with no rectangles must still clip, so a zero-size rectangle gives a path
            // that hides everything.
            if (context.m_clip.IsEmpty()) cairo_rectangle(m_cr, 0, 0, 0, 0);
            for (const LxRect& rect : context.m_clip.Rects()) LxCairoAddRect(m_cr, rect);
            cairo_clip(m_cr);
        }
        cairo_translate(m_cr, context.m_origin.x, context.m_origin.y);
        SetColour(m_cr, context.m_pen);
    }
    ~Drawing() { cairo_restore(m_cr); }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    cairo_t* Cr() const { return m_cr; }

private:
    cairo_t* m_cr;
};

CLxGtkGraphicsContextImp::CLxGtkGraphicsContextImp(const LxSize& size)
    : m_owned(true),
      m_size{std::clamp(size.width, 0, kMaxSide), std::clamp(size.height, 0, kMaxSide)},
      m_defaultFont(CLxString(kDefaultFamily), kDefaultSize, 0) {
    // Cairo needs at least one pixel; an empty surface is one pixel nobody asks for.
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, std::max(m_size.width, 1), std::max(m_size.height, 1));
    m_cr = cairo_create(surface);
    cairo_surface_destroy(surface);  // the context keeps it
    // The matrix recorded here is what every Drawing and Copy treats as surface space.
    cairo_get_matrix(m_cr, &m_base);
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
}

CLxGtkGraphicsContextImp::CLxGtkGraphicsContextImp(cairo_t* cr, const LxSize& size,
                                                   GtkWidget* widget)
    : m_cr(cr),
      m_owned(false),
      m_size(size),
      m_widget(widget),
      m_defaultFont(CLxString(kDefaultFamily), kDefaultSize, 0) {
    // The lent context gets an extra reference, so the destructor's cairo_destroy leaves the
    // lender's own reference in place.
    cairo_reference(m_cr);
    cairo_get_matrix(m_cr, &m_base);
}

CLxGtkGraphicsContextImp::~CLxGtkGraphicsContextImp() { cairo_destroy(m_cr); }

bool CLxGtkGraphicsContextImp::IsValid() const {
    return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_status(cairo_get_target(m_cr)) == CAIRO_STATUS_SUCCESS;
}

uint32_t CLxGtkGraphicsContextImp::PixelAt(int32_t x, int32_t y) const {
    // Out-of-range coordinates, or a target with no image surface, give 0.
    cairo_surface_t* surface = ImageSurface();
    if (surface == nullptr || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface)) {
        return 0;
    }
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // ARGB32 pixels are 32-bit words with premultiplied colour; dividing by alpha with rounding
    // restores each channel: alpha 128 and stored 64 give (64 * 255 + 64) / 128 = 128.
    const uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(stride) * y)[x];
    const uint32_t a = p >> 24;
    if (a == 0) return 0;
    const auto unpremultiply = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
    return (a << 24) | (unpremultiply((p >> 16) & 0xFF) << 16) |
           (unpremultiply((p >> 8) & 0xFF) << 8) | unpremultiply(p & 0xFF);
}

const CLxGtkFontImp& CLxGtkGraphicsContextImp::ActiveFont() const {
    // A converted copy of a foreign font comes first, then a GTK font as given, and otherwise the
    // default font.
    if (m_converted) return *m_converted;
    if (const auto* own = dynamic_cast<const CLxGtkFontImp*>(m_font)) return *own;
    return m_defaultFont;
}

void CLxGtkGraphicsContextImp::SetFont(const ILxFontImp* font) {
    m_font = font;
    m_converted.reset();
    // A font from another implementation is rebuilt as a GTK font from its family, size and style;
    // the GTK font is used directly.
    if (font != nullptr && dynamic_cast<const CLxGtkFontImp*>(font) == nullptr) {
        m_converted = std::make_unique<CLxGtkFontImp>(font->Family(), font->Size(), font->Style());
    }
}

void CLxGtkGraphicsContextImp::SetPenColour(const CLxColor& colour) {
    // Takes effect from the next drawing call, when Drawing sets it as the source.
    m_pen.Set(colour.Red(), colour.Green(), colour.Blue());
}

void CLxGtkGraphicsContextImp::SetBackgroundColour(const CLxColor& colour) {
    m_background.Set(colour.Red(), colour.Green(), colour.Blue());
}

void CLxGtkGraphicsContextImp::GetClip(ILxRegionImp& out) const {
    // Without a clip the whole surface is reported; with origin (10, 5), a surface rectangle at
    // (10, 5) reads back at (0, 0).
    CLxRectRegion clip =
        m_clipped ? m_clip : CLxRectRegion(LxRect{0, 0, m_size.width, m_size.height});
    clip.Offset(-m_origin.x, -m_origin.y);
    CLxRectRegionImp::Write(clip, out);
}

void CLxGtkGraphicsContextImp::SetClip(const ILxRegionImp* clip) {
    m_clipped = clip != nullptr;
    // Null removes the clip; a region is stored shifted by the current origin, so later origin
    // changes do not move it.
    m_clip = clip != nullptr ? CLxRectRegionImp::Read(*clip) : CLxRectRegion();
    m_clip.Offset(m_origin.x, m_origin.y);
}

void CLxGtkGraphicsContextImp::DrawLine(const LxPoint& from, const LxPoint& to) {
    // A zero-length line draws nothing.
    if (from == to) return;
    Drawing drawing(*this);
    LxCairoLine(drawing.Cr(), from, to);
}

void CLxGtkGraphicsContextImp::FrameRect(const LxRect& rect) {
    if (rect.IsEmpty()) return;
    Drawing drawing(*this);
    LxCairoFrameRect(drawing.Cr(), rect);
}

void CLxGtkGraphicsContextImp::FillRect(const LxRect& rect) {
    Drawing drawing(*this);
    LxCairoFillRect(drawing.Cr(), rect);
}

void CLxGtkGraphicsContextImp::FrameRegion(const ILxRegionImp& region) {
    Drawing drawing(*this);
    // Fills LxInnerEdge of the region, not the whole region, in the pen colour.
    LxCairoFillRegion(drawing.Cr(), LxInnerEdge(CLxRectRegionImp::Read(region)));
}

void CLxGtkGraphicsContextImp::FillRegion(const ILxRegionImp& region) {
    Drawing drawing(*this);
    LxCairoFillRegion(drawing.Cr(), CLxRectRegionImp::Read(region));
}

void CLxGtkGraphicsContextImp::EraseRegion(const ILxRegionImp& region) {
    Drawing drawing(*this);
    // The background colour replaces the pen colour for this call only; Drawing's restore discards
    // it.
    SetColour(drawing.Cr(), m_background);
    LxCairoFillRegion(drawing.Cr(), CLxRectRegionImp::Read(region));
}

void CLxGtkGraphicsContextImp::DrawText(const LxPoint& at, const char16_t* text, uint32_t length) {
    Text(at, text, length, nullptr);
}

void CLxGtkGraphicsContextImp::DrawTextClipped(const LxPoint& at, const char16_t* text,
                                               uint32_t length, const LxRect& clip) {
    Text(at, text, length, &clip);
}

void CLxGtkGraphicsContextImp::Text(const LxPoint& at, const char16_t* text, uint32_t length,
                                    const LxRect* clip) {
    // Empty text returns before any Cairo state is touched.
    if (text == nullptr || length == 0) return;
    Drawing drawing(*this);
    cairo_t* cr = drawing.Cr();
    if (clip != nullptr) {
        // Returning here still restores the state through Drawing's destructor.
        if (clip->IsEmpty()) return;
        LxCairoAddRect(cr, *clip);
        cairo_clip(cr);
    }
    const CLxGtkFontImp& font = ActiveFont();
    if (!font.IsDevice()) {
        PangoLayout* layout = font.CreateLayout(LxGtkUtf8(text, length, nullptr));
        // at.y is the baseline, so the layout's top goes that far above it.
        const int baseline = PANGO_PIXELS(pango_layout_get_baseline(layout));
        cairo_move_to(cr, at.x, at.y - baseline);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
        return;
    }
    // Device fonts: each code unit in its own cell, at the width tables' advance.
    PangoLayout* layout = font.CreateLayout(std::string());
    // The font's underline and strikethrough attributes are removed because whole-run lines are
    // drawn after the loop.
    pango_layout_set_attributes(layout, nullptr);  // lines are drawn below, across the cells
    int32_t x = at.x;
    for (uint32_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        const int32_t cell = font.DeviceAdvance(unit);
        // Spaces, control units, zero-width cells and surrogates are not drawn but still advance
        // x.
        if (unit > 0x20 && cell > 0 && !(unit >= 0xD800 && unit <= 0xDFFF)) {
            const std::string glyph = LxGtkUtf8(&unit, 1, nullptr);
            pango_layout_set_text(layout, glyph.data(), static_cast<int>(glyph.size()));
            PangoRectangle ink;
            PangoRectangle logical;
            pango_layout_get_pixel_extents(layout, &ink, &logical);
            // Narrowed, when wider, so that both its advance and its ink stay in the cell.
            const double left = std::min(0, ink.x);
            const double right = std::max(logical.width, ink.x + ink.width);
            const double scale = right - left > cell ? cell / (right - left) : 1.0;
            const int baseline = PANGO_PIXELS(pango_layout_get_baseline(layout));
            cairo_save(cr);
            // The cell also clips, so that no antialiasing fringe reaches the next character.
            cairo_rectangle(cr, x, at.y - 2 * font.Metrics().LineHeight(), cell,
                            4 * font.Metrics().LineHeight());
            cairo_clip(cr);
            cairo_translate(cr, x - left * scale, at.y);
            cairo_scale(cr, scale, 1.0);
            cairo_move_to(cr, 0, -baseline);
            pango_cairo_show_layout(cr, layout);
            cairo_restore(cr);
        }
        x += cell;
    }
    g_object_unref(layout);
    const uint32_t style = font.Style();
    // The underline is one pixel a row below the baseline, and the strikethrough is a third of the
    // ascent above it; both span every cell, drawn or not.
    if (style & kLxFontUnderline) LxCairoFillRect(cr, {at.x, at.y + 1, x - at.x, 1});
    if (style & kLxFontStrikethrough) {
        LxCairoFillRect(cr, {at.x, at.y - font.Metrics().ascent / 3, x - at.x, 1});
    }
}

LxSize CLxGtkGraphicsContextImp::MeasureText(const char16_t* text, uint32_t length) const {
    const CLxGtkFontImp& font = ActiveFont();
    const std::vector<int32_t> edges = font.RightEdges(text, length);
    // The width is the last right edge; the height is the font's line height whatever the text.
    return {edges.empty() ? 0 : edges.back(), font.Metrics().LineHeight()};
}

uint32_t CLxGtkGraphicsContextImp::FitText(const char16_t* text, uint32_t length, int32_t width,
                                           int32_t* offsets) const {
    const std::vector<int32_t> edges = ActiveFont().RightEdges(text, length);
    uint32_t fit = 0;
    for (uint32_t i = 0; i < edges.size(); ++i) {
        if (offsets != nullptr) offsets[i] = edges[i];
        // Every offset is written, but fit grows only while each edge fits: with edges 6, 12 and
        // 19 and a width of 15, fit is 2.
        if (edges[i] <= width && fit == i) fit = i + 1;
    }
    // A surrogate pair fits whole or not at all.
    if (fit > 0 && fit < length && text[fit - 1] >= 0xD800 && text[fit - 1] <= 0xDBFF) --fit;
    return fit;
}

void CLxGtkGraphicsContextImp::Copy(const CLxGtkGraphicsContextImp& source, const LxRect& from,
                                    const LxRect& to) {
    // Empty source or target rectangles copy nothing.
    if (from.IsEmpty() || to.IsEmpty()) return;
    // The source pixels first go to a surface of their own, so that copying within one surface
    // (scrolling) reads the pixels as they were before.
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, from.width, from.height);
    cairo_t* copyCr = cairo_create(copy);
    double x = from.x;
    double y = from.y;
    // from is turned into surface pixels with the source's base matrix alone; its origin and clip
    // are not applied.
    cairo_matrix_transform_point(&source.m_base, &x, &y);
    // Flushing makes pending drawing on the source reach its pixels before they are read.
    cairo_surface_flush(cairo_get_target(source.m_cr));
    cairo_set_source_surface(copyCr, cairo_get_target(source.m_cr), -x, -y);
    // SOURCE copies alpha as well instead of blending over the new surface.
    cairo_set_operator(copyCr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copyCr);
    cairo_destroy(copyCr);

    Drawing drawing(*this);
    cairo_t* cr = drawing.Cr();
    LxCairoAddRect(cr, to);
    cairo_clip(cr);
    cairo_translate(cr, to.x, to.y);
    // The scale maps from's size onto to's; CopyPixels passes equal sizes, so the scale is 1.
    cairo_scale(cr, static_cast<double>(to.width) / from.width,
                static_cast<double>(to.height) / from.height);
    cairo_set_source_surface(cr, copy, 0, 0);
    // Padding keeps the edges of an enlarged copy from fading into the transparency around it.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // The target pixels, alpha included, are replaced instead of blended.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_surface_destroy(copy);
}

void CLxGtkGraphicsContextImp::CopyPixels(const ILxGraphicsContextImp& source, const LxRect& from,
                                          const LxPoint& to) {
    // Sources from another implementation are ignored.
    if (const auto* own = dynamic_cast<const CLxGtkGraphicsContextImp*>(&source)) {
        Copy(*own, from, {to.x, to.y, from.width, from.height});
    }
}

void CLxGtkGraphicsContextImp::CopyScaled(const ILxGraphicsContextImp& source, const LxRect& from,
                                          const LxRect& to) {
    if (const auto* own = dynamic_cast<const CLxGtkGraphicsContextImp*>(&source)) {
        Copy(*own, from, to);
    }
}

void CLxGtkGraphicsContextImp::ScrollRect(const LxRect& rect, int32_t dx, int32_t dy,
                                          ILxRegionImp& exposed) {
    // With rect (0, 0, 100, 100) and dy = -10, moved is (0, 0, 100, 90) and from is (0, 10, 100,
    // 90); from includes the origin because Copy does not add it, while Drawing shifts moved.
    const LxRect moved = LxIntersect(rect, rect.Offset(dx, dy));
    if (!moved.IsEmpty()) {
        const LxRect from = moved.Offset(-dx + m_origin.x, -dy + m_origin.y);
        Copy(*this, from, moved);
    }
    CLxRectRegion uncovered(rect);
    // What the shift leaves uncovered is reported as exposed: (0, 90, 100, 10) in the example
    // above.
    uncovered.Subtract(CLxRectRegion(rect.Offset(dx, dy)));
    CLxRectRegionImp::Write(uncovered, exposed);
}

void CLxGtkGraphicsContextImp::DrawImage(const ILxImageImp& image, const LxPoint& at) {
    const LxSize size = image.Size();
    DrawImageScaled(image, {0, 0, size.width, size.height}, {at.x, at.y, size.width, size.height});
}

void CLxGtkGraphicsContextImp::DrawImageScaled(const ILxImageImp& image, const LxRect& from,
                                               const LxRect& to) {
    if (from.IsEmpty() || to.IsEmpty()) return;
    const auto* own = dynamic_cast<const CLxGtkImageImp*>(&image);
    // Both branches give a reference that is released at the end; images from another
    // implementation get their surface from SurfaceOf, and a null result draws nothing.
    cairo_surface_t* surface =
        own != nullptr ? cairo_surface_reference(own->Surface()) : CLxGtkImageImp::SurfaceOf(image);
    if (surface == nullptr) return;
    Drawing drawing(*this);
    cairo_t* cr = drawing.Cr();
    LxCairoAddRect(cr, to);
    cairo_clip(cr);
    cairo_translate(cr, to.x, to.y);
    cairo_scale(cr, static_cast<double>(to.width) / from.width,
                static_cast<double>(to.height) / from.height);
    // Only the part `from` is sampled, its edges padded, so that scaling blends no pixel from
    // outside it.
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(surface, from.x, from.y, from.width, from.height);
    cairo_set_source_surface(cr, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // At 1:1 the nearest filter keeps pixels sharp; scaled images use Cairo's default filter.
    if (from.width == to.width && from.height == to.height) {
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    }
    cairo_paint(cr);
    cairo_surface_destroy(part);
    cairo_surface_destroy(surface);
}

bool CLxGtkGraphicsContextImp::DrawThemedPart(LxThemePart part, uint32_t state,
                                              const LxRect& rect) {
    // An empty rectangle counts as drawn.
    if (rect.IsEmpty()) return true;
    Drawing drawing(*this);
    // m_widget is null for offscreen contexts.
    return LxGtkDrawThemedPart(drawing.Cr(), m_widget, part, state, rect);
}

void CLxGtkGraphicsContextImp::DrawControlFrame(LxFrameKind kind, uint32_t state, const LxRect& r) {
    if (r.IsEmpty()) return;
    Drawing drawing(*this);
    cairo_t* cr = drawing.Cr();
    switch (kind) {
        case LxFrameKind::Sunken:
            LxCairoEdges(cr, r, false);
            break;
        case LxFrameKind::Raised:
            LxCairoEdges(cr, r, true);
            break;
        case LxFrameKind::Button: {
            // The button face is a fixed grey, drawn over the pen colour.
            SetColour(cr, 212, 208, 200);
            LxCairoFillRect(cr, r);
            LxRect edges = r;
            // A default button gets a black outer ring, with its bevel moved one pixel inward.
            if (state & kLxFrameDefault) {
                SetColour(cr, 0, 0, 0);
                LxCairoFillRegion(cr, LxInnerEdge(CLxRectRegion(r)));
                edges = {r.x + 1, r.y + 1, r.width - 2, r.height - 2};
            }
            // Raised unless pressed.
            LxCairoEdges(cr, edges, (state & kLxFramePressed) == 0);
            break;
        }
        case LxFrameKind::Focus: {
            // Every other pixel of the outline, in the pen colour.
            const CLxRectRegion outline = LxInnerEdge(CLxRectRegion(r));
            for (const LxRect& part : outline.Rects()) {
                for (int32_t y = part.y; y < part.Bottom(); ++y) {
                    for (int32_t x = part.x; x < part.Right(); ++x) {
                        // A checkerboard: (3, 5) has an even sum and is drawn, (3, 4) is not.
                        if (((x + y) & 1) == 0) LxCairoAddRect(cr, {x, y, 1, 1});
                    }
                }
            }
            // All the dots are filled at once, in the pen colour.
            cairo_fill(cr);
            break;
        }
    }
}
