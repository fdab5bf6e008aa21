/** @file CLxHeadlessGraphicsContextImp.cpp
 ** Recording the calls made on a headless graphics context, and measuring text. **/
#include "CLxHeadlessGraphicsContextImp.h"

#include "CLxRectRegionImp.h"

namespace {

LxRecordedFont DefaultFont() { return {kLxHeadlessDefaultFamily, kLxHeadlessDefaultSize, 0}; }

}  // namespace

// The face used for measuring and the recorded font both start on the default family and size, the
// same pair that SetFont(nullptr) returns to. So text measured before any SetFont gets the widths
// that Render later draws it with.
CLxHeadlessGraphicsContextImp::CLxHeadlessGraphicsContextImp(const LxSize& size)
    : m_size(size),
      m_face(LxHeadlessFaceFor(CLxString(kLxHeadlessDefaultFamily), kLxHeadlessDefaultSize, 0)) {
    m_state.font = DefaultFont();
}

// Each record gets a copy of the current state (font, colours, clip, origin), so Render replays a
// call with the state in force when it was made. The returned reference is into m_records, and
// emplace_back may reallocate it, so callers fill the record before the next Add.
LxDrawRecord& CLxHeadlessGraphicsContextImp::Add(LxDrawOp op) {
    LxDrawRecord& record = m_records.emplace_back();
    record.op = op;
    record.state = m_state;
    return record;
}

// Records hold surface coordinates, so a later SetOrigin does not move what was already drawn.
// With origin (10, 5), the point (3, 4) is recorded as (13, 9).
LxPoint CLxHeadlessGraphicsContextImp::ToSurface(const LxPoint& point) const {
    return {point.x + m_state.origin.x, point.y + m_state.origin.y};
}

LxRect CLxHeadlessGraphicsContextImp::ToSurface(const LxRect& rect) const {
    return rect.Offset(m_state.origin.x, m_state.origin.y);
}

// A region from any backend is read into the rectangle algebra and moved by the origin, the same
// way points and rectangles are.
CLxRectRegion CLxHeadlessGraphicsContextImp::RegionOnSurface(const ILxRegionImp& region) const {
    CLxRectRegion onSurface = CLxRectRegionImp::Read(region);
    onSurface.Offset(m_state.origin.x, m_state.origin.y);
    return onSurface;
}

// Only the pointer is kept for Font(). The recorded state copies the family text into its own
// string, so the record does not depend on the font object. nullptr goes back to the default face
// and font.
void CLxHeadlessGraphicsContextImp::SetFont(const ILxFontImp* font) {
    m_font = font;
    if (font != nullptr) {
        m_face = LxHeadlessFaceFor(*font);
        m_state.font = {std::u16string(font->Family().Text(), font->Family().Length()),
                        font->Size(), font->Style()};
    } else {
        m_face = LxHeadlessFaceFor(CLxString(kLxHeadlessDefaultFamily), kLxHeadlessDefaultSize, 0);
        m_state.font = DefaultFont();
    }
    Add(LxDrawOp::SetFont);
}

// m_pen is set from the red, green and blue channels and answers PenColour(). m_state.pen is what
// Render draws with.
void CLxHeadlessGraphicsContextImp::SetPenColour(const CLxColor& colour) {
    m_pen.Set(colour.Red(), colour.Green(), colour.Blue());
    m_state.pen = LxRgb::From(colour);
    Add(LxDrawOp::SetPenColour);
}

void CLxHeadlessGraphicsContextImp::SetBackgroundColour(const CLxColor& colour) {
    m_background.Set(colour.Red(), colour.Green(), colour.Blue());
    m_state.background = LxRgb::From(colour);
    Add(LxDrawOp::SetBackgroundColour);
}

// With no clip set, the clip is the whole surface. The stored clip is in surface coordinates, so
// it is moved back by the origin. For example, on a 100x50 surface with origin (10, 5) and no
// clip, out gets {-10, -5, 100, 50}.
void CLxHeadlessGraphicsContextImp::GetClip(ILxRegionImp& out) const {
    CLxRectRegion clip =
        m_state.clipped ? m_state.clip : CLxRectRegion(LxRect{0, 0, m_size.width, m_size.height});
    clip.Offset(-m_state.origin.x, -m_state.origin.y);
    CLxRectRegionImp::Write(clip, out);
}

// The clip is converted with the origin current at this call, so a later SetOrigin does not move
// it. nullptr turns clipping off.
void CLxHeadlessGraphicsContextImp::SetClip(const ILxRegionImp* clip) {
    m_state.clipped = clip != nullptr;
    m_state.clip = clip != nullptr ? RegionOnSurface(*clip) : CLxRectRegion();
    Add(LxDrawOp::SetClip);
}

void CLxHeadlessGraphicsContextImp::SetOrigin(const LxPoint& origin) {
    m_state.origin = origin;
    Add(LxDrawOp::SetOrigin);
}

void CLxHeadlessGraphicsContextImp::DrawLine(const LxPoint& from, const LxPoint& to) {
    LxDrawRecord& record = Add(LxDrawOp::Line);
    record.from = ToSurface(from);
    record.to = ToSurface(to);
}

void CLxHeadlessGraphicsContextImp::FrameRect(const LxRect& rect) {
    Add(LxDrawOp::FrameRect).rect = ToSurface(rect);
}

void CLxHeadlessGraphicsContextImp::FillRect(const LxRect& rect) {
    Add(LxDrawOp::FillRect).rect = ToSurface(rect);
}

// The length counts UTF-16 code units. Null text still records the position, with an empty string.
void CLxHeadlessGraphicsContextImp::DrawText(const LxPoint& at, const char16_t* text,
                                             uint32_t length) {
    LxDrawRecord& record = Add(LxDrawOp::Text);
    record.from = ToSurface(at);
    if (text != nullptr) record.text.assign(text, length);
}

void CLxHeadlessGraphicsContextImp::DrawTextClipped(const LxPoint& at, const char16_t* text,
                                                    uint32_t length, const LxRect& clip) {
    LxDrawRecord& record = Add(LxDrawOp::TextClipped);
    record.from = ToSurface(at);
    record.rect = ToSurface(clip);
    if (text != nullptr) record.text.assign(text, length);
}

// Copies can only be taken from headless contexts; any other source gives null, and Render draws
// nothing for that record. The source's records are copied by value here, so later drawing on the
// source does not change what this copy shows.
std::shared_ptr<const LxRecordedSurface> CLxHeadlessGraphicsContextImp::Snapshot(
    const ILxGraphicsContextImp& source) {
    const auto* headless = dynamic_cast<const CLxHeadlessGraphicsContextImp*>(&source);
    if (headless == nullptr) return nullptr;
    auto surface = std::make_shared<LxRecordedSurface>();
    surface->size = headless->m_size;
    surface->records = headless->m_records;
    return surface;
}

// width*height pixels are copied. If the image has no pixels or a non-positive side, the buffer is
// left empty, and Render skips it.
std::shared_ptr<const LxPixelBuffer> CLxHeadlessGraphicsContextImp::Snapshot(
    const ILxImageImp& image) {
    auto buffer = std::make_shared<LxPixelBuffer>();
    const LxSize size = image.Size();
    const LxPixel* pixels = image.Pixels();
    if (pixels != nullptr && size.width > 0 && size.height > 0) {
        buffer->size = size;
        buffer->pixels.assign(pixels, pixels + static_cast<size_t>(size.width) * size.height);
    }
    return buffer;
}

// The destination takes the source rectangle's width and height at `to`, moved by this context's
// origin. record.source stays in the source surface's own coordinates.
void CLxHeadlessGraphicsContextImp::CopyPixels(const ILxGraphicsContextImp& source,
                                               const LxRect& from, const LxPoint& to) {
    LxDrawRecord& record = Add(LxDrawOp::CopyPixels);
    record.source = from;
    record.rect = ToSurface(LxRect{to.x, to.y, from.width, from.height});
    record.copied = Snapshot(source);
}

void CLxHeadlessGraphicsContextImp::CopyScaled(const ILxGraphicsContextImp& source,
                                               const LxRect& from, const LxRect& to) {
    LxDrawRecord& record = Add(LxDrawOp::CopyScaled);
    record.source = from;
    record.rect = ToSurface(to);
    record.copied = Snapshot(source);
}

void CLxHeadlessGraphicsContextImp::DrawImage(const ILxImageImp& image, const LxPoint& at) {
    LxDrawRecord& record = Add(LxDrawOp::Image);
    const LxSize size = image.Size();
    record.rect = ToSurface(LxRect{at.x, at.y, size.width, size.height});
    record.source = {0, 0, size.width, size.height};
    record.image = Snapshot(image);
}

void CLxHeadlessGraphicsContextImp::DrawImageScaled(const ILxImageImp& image, const LxRect& from,
                                                    const LxRect& to) {
    LxDrawRecord& record = Add(LxDrawOp::ImageScaled);
    record.source = from;
    record.rect = ToSurface(to);
    record.image = Snapshot(image);
}

void CLxHeadlessGraphicsContextImp::FrameRegion(const ILxRegionImp& region) {
    Add(LxDrawOp::FrameRegion).region = RegionOnSurface(region);
}

void CLxHeadlessGraphicsContextImp::FillRegion(const ILxRegionImp& region) {
    Add(LxDrawOp::FillRegion).region = RegionOnSurface(region);
}

void CLxHeadlessGraphicsContextImp::EraseRegion(const ILxRegionImp& region) {
    Add(LxDrawOp::EraseRegion).region = RegionOnSurface(region);
}

// The exposed area is computed in the caller's coordinates, from the unshifted rect. For example,
// rect {0, 0, 100, 50} with dy 10 moves to {0, 10, 100, 50}, and subtracting leaves {0, 0, 100,
// 10} exposed.
void CLxHeadlessGraphicsContextImp::ScrollRect(const LxRect& rect, int32_t dx, int32_t dy,
                                               ILxRegionImp& exposed) {
    LxDrawRecord& record = Add(LxDrawOp::Scroll);
    record.rect = ToSurface(rect);
    record.dx = dx;
    record.dy = dy;
    CLxRectRegion uncovered(rect);
    uncovered.Subtract(CLxRectRegion(rect.Offset(dx, dy)));
    CLxRectRegionImp::Write(uncovered, exposed);
}

// The part and its state are recorded, and the call answers false every time.
bool CLxHeadlessGraphicsContextImp::DrawThemedPart(LxThemePart part, uint32_t state,
                                                   const LxRect& rect) {
    LxDrawRecord& record = Add(LxDrawOp::ThemedPart);
    record.rect = ToSurface(rect);
    record.kind = static_cast<uint32_t>(part);
    record.stateBits = state;
    return false;
}

void CLxHeadlessGraphicsContextImp::DrawControlFrame(LxFrameKind kind, uint32_t state,
                                                     const LxRect& rect) {
    LxDrawRecord& record = Add(LxDrawOp::ControlFrame);
    record.rect = ToSurface(rect);
    record.kind = static_cast<uint32_t>(kind);
    record.stateBits = state;
}

// The width is the sum of the face's per-unit widths. The height is the face's line height even
// for null or empty text, whose width is 0.
LxSize CLxHeadlessGraphicsContextImp::MeasureText(const char16_t* text, uint32_t length) const {
    int32_t width = 0;
    for (uint32_t i = 0; text != nullptr && i < length; ++i) {
        width += LxHeadlessCharWidth(m_face, text[i]);
    }
    return {width, LxHeadlessFontMetrics(m_face).LineHeight()};
}

// fit grows only while every unit so far has fitted, because of `fit == i`. With widths 6, 6, 6
// and a width of 14, the right edges are 6, 12 and 18, so fit is 2. offsets receives every unit's
// right edge, including those past the fit, so it needs room for `length` entries.
uint32_t CLxHeadlessGraphicsContextImp::FitText(const char16_t* text, uint32_t length,
                                                int32_t width, int32_t* offsets) const {
    uint32_t fit = 0;
    int32_t right = 0;
    for (uint32_t i = 0; text != nullptr && i < length; ++i) {
        right += LxHeadlessCharWidth(m_face, text[i]);
        if (offsets != nullptr) offsets[i] = right;
        if (right <= width && fit == i) fit = i + 1;
    }
    return fit;
}
