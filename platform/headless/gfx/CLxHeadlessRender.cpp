/** @file CLxHeadlessRender.cpp
 ** Replaying a headless context's records onto a Cairo image surface. **/
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CLxHeadlessGraphicsContextImp.h"
#include "LxCairoShapes.h"
#include "LxUtf8.h"

namespace {

// Owns a Cairo surface or context.
class Surface {
public:
    // Sides below 1 are raised to 1, so that Cairo is asked for at least a 1x1 surface. The
    // pointer constructor takes ownership, and copying is deleted so the surface is destroyed
    // once.
    explicit Surface(const LxSize& size)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(size.width, 1),
                                               std::max(size.height, 1))) {}
    explicit Surface(cairo_surface_t* surface) : m_surface(surface) {}
    ~Surface() { cairo_surface_destroy(m_surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_surface_t* Get() const { return m_surface; }

private:
    cairo_surface_t* m_surface;
};

// Owns a cairo_t, destroyed once in the destructor; copying is deleted.
class Context {
public:
    explicit Context(cairo_surface_t* surface) : m_cr(cairo_create(surface)) {}
    ~Context() { cairo_destroy(m_cr); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    cairo_t* Get() const { return m_cr; }

private:
    cairo_t* m_cr;
};

// Converts 0–255 channels to Cairo's 0–1 range.
void SetColour(cairo_t* cr, const LxRgb& colour) {
    cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// A Cairo surface holding the pixels (premultiplied, as Cairo wants them).
cairo_surface_t* SurfaceOf(const LxPixelBuffer& buffer) {
    // The surface is flushed before its data is written directly, and marked dirty afterwards so
    // Cairo rereads it. For example, red 200 at alpha 128 is stored as (200*128+127)/255 = 100.
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, std::max(buffer.size.width, 1), std::max(buffer.size.height, 1));
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < buffer.size.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
        for (int32_t x = 0; x < buffer.size.width; ++x) {
            const LxPixel p = buffer.pixels[static_cast<size_t>(y) * buffer.size.width + x];
            const uint32_t a = p >> 24;
            const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiply((p >> 16) & 0xFF) << 16) |
                     (premultiply((p >> 8) & 0xFF) << 8) | premultiply(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Paints `source` (its part `from`) scaled into `to`, blending by alpha (or replacing with
// `replace`).
void PaintScaled(cairo_t* cr, cairo_surface_t* source, const LxRect& from, const LxRect& to,
                 bool replace) {
    // An empty rectangle draws nothing, which also keeps from.width and from.height out of the
    // divisions. The source is offset by -from, so from's corner lands on to's corner. For
    // example, from {10, 10, 20, 20} into {0, 0, 40, 40} scales by 2, and source pixel (10, 10)
    // lands at (0, 0). Nearest filtering keeps pixels as hard blocks. `replace` overwrites alpha
    // too.
    if (from.IsEmpty() || to.IsEmpty()) return;
    cairo_save(cr);
    LxCairoAddRect(cr, to);
    cairo_clip(cr);
    cairo_translate(cr, to.x, to.y);
    cairo_scale(cr, static_cast<double>(to.width) / from.width,
                static_cast<double>(to.height) / from.height);
    cairo_set_source_surface(cr, source, -from.x, -from.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (replace) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The face is rebuilt from the recorded font, not the context's current one, so widths match what
// MeasureText gave at the time of the call. The TextClipped clip adds to the state clip and is
// undone by Replay's restore.
void DrawText(cairo_t* cr, const LxDrawRecord& record) {
    const LxHeadlessFace face =
        LxHeadlessFaceFor(CLxString(record.state.font.family.c_str(),
                                    static_cast<uint32_t>(record.state.font.family.size())),
                          record.state.font.size, record.state.font.style);
    const LxFontMetrics metrics = LxHeadlessFontMetrics(face);
    const uint32_t style = record.state.font.style;
    const bool bold = (style & kLxFontBold) != 0 || face.face == DeviceFace::SmallBold ||
                      face.face == DeviceFace::LargeBold;
    if (record.op == LxDrawOp::TextClipped) {
        LxCairoAddRect(cr, record.rect);
        cairo_clip(cr);
    }
    cairo_select_font_face(
        cr, "DejaVu Sans",
        (style & kLxFontItalic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
        bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // For example, an ascent of 10 and a descent of 3 give a size of 10.4.
    cairo_set_font_size(cr, std::max(1.0, (metrics.ascent + metrics.descent) * 0.8));
    const int32_t baseline = record.from.y;
    int32_t x = record.from.x;
    // x advances by the cell for every unit. Spaces, control units, zero-width units and surrogate
    // halves advance but draw nothing.
    for (char16_t unit : record.text) {
        const int32_t cell = LxHeadlessCharWidth(face, unit);
        if (unit > 0x20 && cell > 0 && !(unit >= 0xD800 && unit <= 0xDFFF)) {
            std::string glyph;
            LxAppendUtf8(glyph, unit);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, glyph.c_str(), &extents);
            // Narrowed, when wider, so that both its advance and its ink stay in the cell.
            const double left = std::min(0.0, extents.x_bearing);
            const double right = std::max(extents.x_advance, extents.x_bearing + extents.width);
            // For example, with left -1, right 9 and a cell of 8, the scale is 0.8. The glyph is
            // translated to x+0.8, so its ink spans x to x+8.
            const double scale = right - left > cell ? cell / (right - left) : 1.0;
            cairo_save(cr);
            cairo_translate(cr, x - left * scale, baseline);
            cairo_scale(cr, scale, 1.0);
            cairo_move_to(cr, 0, 0);
            cairo_show_text(cr, glyph.c_str());
            cairo_restore(cr);
        }
        x += cell;
    }
    // Both lines span the total advance, in the pen colour DrawRecord set. The underline is one
    // pixel below the baseline, and the strikethrough a third of the ascent above it.
    if (style & kLxFontUnderline) LxCairoFillRect(cr, {record.from.x, baseline + 1, x - record.from.x, 1});
    if (style & kLxFontStrikethrough) {
        LxCairoFillRect(cr, {record.from.x, baseline - metrics.ascent / 3, x - record.from.x, 1});
    }
}

// Button fills a fixed grey. The default state adds a black outline and draws the edges one pixel
// inside it, and the pressed state draws them sunken. Focus parity is taken in surface
// coordinates: pixel (0, 0) is drawn and (1, 0) is not.
void DrawControlFrame(cairo_t* cr, const LxDrawRecord& record) {
    const LxRect& r = record.rect;
    switch (static_cast<LxFrameKind>(record.kind)) {
        case LxFrameKind::Sunken:
            LxCairoEdges(cr, r, false);
            break;
        case LxFrameKind::Raised:
            LxCairoEdges(cr, r, true);
            break;
        case LxFrameKind::Button: {
            SetColour(cr, {212, 208, 200});
            LxCairoFillRect(cr, r);
            LxRect edges = r;
            if (record.stateBits & kLxFrameDefault) {
                SetColour(cr, {0, 0, 0});
                LxCairoFrameRect(cr, r);
                edges = {r.x + 1, r.y + 1, r.width - 2, r.height - 2};
            }
            LxCairoEdges(cr, edges, (record.stateBits & kLxFramePressed) == 0);
            break;
        }
        case LxFrameKind::Focus: {
            // Every other pixel of the outline, in the pen colour.
            SetColour(cr, record.state.pen);
            const CLxRectRegion outline = LxInnerEdge(CLxRectRegion(r));
            for (const LxRect& part : outline.Rects()) {
                for (int32_t y = part.y; y < part.Bottom(); ++y) {
                    for (int32_t x = part.x; x < part.Right(); ++x) {
                        if (((x + y) & 1) == 0) LxCairoAddRect(cr, {x, y, 1, 1});
                    }
                }
            }
            cairo_fill(cr);
            break;
        }
    }
}

// Declared ahead because Rendered calls it: a copied surface's own records are replayed
// recursively.
void Replay(cairo_surface_t* target, const LxSize& size, const std::vector<LxDrawRecord>& records);

// A rendering of a copied surface, as a Cairo surface.
cairo_surface_t* Rendered(const LxRecordedSurface& copied) {
    // The copy is replayed at its own size onto a fresh surface. The caller owns the result;
    // DrawRecord wraps it in Surface.
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, std::max(copied.size.width, 1), std::max(copied.size.height, 1));
    Replay(surface, copied.size, copied.records);
    return surface;
}

// The whole target is snapshotted first, so that overlapping source and destination read the old
// pixels. The fill is clipped to r, so only r changes. For example, r {0, 0, 100, 50} with dy 10
// repaints rows 10 to 49 with old rows 0 to 39, and the exposed strip keeps its old pixels.
void Scroll(cairo_surface_t* target, cairo_t* cr, const LxDrawRecord& record) {
    const LxRect& r = record.rect;
    if (r.IsEmpty()) return;
    // The pixels before the move, so that overlapping source and target read the old ones.
    cairo_surface_flush(target);
    Surface before(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                              cairo_image_surface_get_width(target),
                                              cairo_image_surface_get_height(target)));
    {
        Context copy(before.Get());
        cairo_set_source_surface(copy.Get(), target, 0, 0);
        cairo_set_operator(copy.Get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(copy.Get());
    }
    LxCairoAddRect(cr, r);
    cairo_clip(cr);
    cairo_set_source_surface(cr, before.Get(), record.dx, record.dy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    LxCairoAddRect(cr, r.Offset(record.dx, record.dy));
    cairo_fill(cr);
}

void DrawRecord(cairo_surface_t* target, cairo_t* cr, const LxDrawRecord& record) {
    // Every record draws in its recorded pen; EraseRegion replaces it with the recorded
    // background. The state-setting ops draw nothing, because their effect is already in every
    // later record's state.
    SetColour(cr, record.state.pen);
    switch (record.op) {
        case LxDrawOp::SetFont:
        case LxDrawOp::SetPenColour:
        case LxDrawOp::SetBackgroundColour:
        case LxDrawOp::SetClip:
        case LxDrawOp::SetOrigin:
        case LxDrawOp::ThemedPart:  // no themes: nothing was drawn
            break;
        case LxDrawOp::Line:
            LxCairoLine(cr, record.from, record.to);
            break;
        case LxDrawOp::FrameRect:
            LxCairoFrameRect(cr, record.rect);
            break;
        case LxDrawOp::FillRect:
            LxCairoFillRect(cr, record.rect);
            break;
        case LxDrawOp::Text:
        case LxDrawOp::TextClipped:
            DrawText(cr, record);
            break;
        case LxDrawOp::CopyPixels:
        case LxDrawOp::CopyScaled:
            // A null copy (a non-headless source) draws nothing.
            if (record.copied) {
                Surface source(Rendered(*record.copied));
                PaintScaled(cr, source.Get(), record.source, record.rect, true);
            }
            break;
        case LxDrawOp::Image:
        case LxDrawOp::ImageScaled:
            if (record.image && !record.image->pixels.empty()) {
                Surface source(SurfaceOf(*record.image));
                PaintScaled(cr, source.Get(), record.source, record.rect, false);
            }
            break;
        case LxDrawOp::FrameRegion:
            // A frame is the region's inner edge, filled.
            LxCairoFillRegion(cr, LxInnerEdge(record.region));
            break;
        case LxDrawOp::FillRegion:
            LxCairoFillRegion(cr, record.region);
            break;
        case LxDrawOp::EraseRegion:
            SetColour(cr, record.state.background);
            LxCairoFillRegion(cr, record.region);
            break;
        case LxDrawOp::Scroll:
            Scroll(target, cr, record);
            break;
        case LxDrawOp::ControlFrame:
            DrawControlFrame(cr, record);
            break;
    }
}

// The target starts opaque white, and antialiasing is off so edges land on whole pixels. Each
// record is clipped to the surface and to its recorded clip under save/restore, so a record's own
// clipping does not reach the next record. The clip rectangles go into one path, so together they
// form one clip.
void Replay(cairo_surface_t* target, const LxSize& size, const std::vector<LxDrawRecord>& records) {
    Context cr(target);
    cairo_set_source_rgb(cr.Get(), 1, 1, 1);
    cairo_set_operator(cr.Get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.Get());
    cairo_set_operator(cr.Get(), CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr.Get(), CAIRO_ANTIALIAS_NONE);
    for (const LxDrawRecord& record : records) {
        cairo_save(cr.Get());
        LxCairoAddRect(cr.Get(), {0, 0, size.width, size.height});
        cairo_clip(cr.Get());
        if (record.state.clipped) {
            for (const LxRect& rect : record.state.clip.Rects()) LxCairoAddRect(cr.Get(), rect);
            cairo_clip(cr.Get());
        }
        DrawRecord(target, cr.Get(), record);
        cairo_restore(cr.Get());
    }
    cairo_surface_flush(target);
}

}  // namespace

// A non-positive side returns the size with no pixels.
LxPixelBuffer CLxHeadlessGraphicsContextImp::Render() const {
    LxPixelBuffer buffer;
    buffer.size = m_size;
    if (m_size.width <= 0 || m_size.height <= 0) return buffer;
    Surface surface(m_size);
    Replay(surface.Get(), m_size, m_records);
    const unsigned char* data = cairo_image_surface_get_data(surface.Get());
    const int stride = cairo_image_surface_get_stride(surface.Get());
    buffer.pixels.resize(static_cast<size_t>(m_size.width) * m_size.height);
    for (int32_t y = 0; y < m_size.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(stride) * y);
        for (int32_t x = 0; x < m_size.width; ++x) {
            // The surface starts opaque and everything is blended over it, so alpha stays 255
            // and the premultiplied channels are the colours themselves.
            buffer.pixels[static_cast<size_t>(y) * m_size.width + x] = row[x] | 0xFF000000u;
        }
    }
    return buffer;
}

// Answers false for a non-positive side; otherwise the answer is whether Cairo wrote the file.
bool CLxHeadlessGraphicsContextImp::WritePng(const std::string& path) const {
    if (m_size.width <= 0 || m_size.height <= 0) return false;
    Surface surface(m_size);
    Replay(surface.Get(), m_size, m_records);
    return cairo_surface_write_to_png(surface.Get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}
