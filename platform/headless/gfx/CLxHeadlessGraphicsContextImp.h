/** @file CLxHeadlessGraphicsContextImp.h
 ** The headless backend's drawing surface: it measures with the headless font rules, records
 ** every call, and renders the records to pixels or a PNG file with Cairo. **/
#pragma once

#include <string>
#include <vector>

#include "ILxGraphicsContextImp.h"
#include "LxDrawRecord.h"
#include "LxHeadlessFonts.h"

// A surface of a fixed size, white until drawn on. Nothing is drawn when a call is made: the
// calls are kept in order with the state they were made in (Records()), and Render() replays
// them onto a Cairo image surface when a test wants to look at the result. Text is rendered one
// code unit at a time at the advance the font rules measure, each glyph drawn with Cairo's
// simple text API in a sans-serif face and narrowed to fit its cell, so that the picture shows
// the layout the editor computed rather than the installed font's; spaces and control
// characters draw nothing; underline and strikethrough are drawn as one-pixel lines. The
// headless backend has no themes: slot 20 is recorded and answers false.
class CLxHeadlessGraphicsContextImp : public ILxGraphicsContextImp {
public:
    explicit CLxHeadlessGraphicsContextImp(const LxSize& size);

    bool IsValid() const override { return true; }
    void SetFont(const ILxFontImp* font) override;
    LxFontMetrics FontMetrics() const override { return LxHeadlessFontMetrics(m_face); }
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
    LxPoint Origin() const override { return m_state.origin; }
    void SetOrigin(const LxPoint& origin) override;
    LxSize SurfaceSize() const override { return m_size; }
    void DrawText(const LxPoint& at, const char16_t* text, uint32_t length) override;
    LxSize MeasureText(const char16_t* text, uint32_t length) const override;
    uint32_t FitText(const char16_t* text, uint32_t length, int32_t width,
                     int32_t* offsets) const override;

    // The calls made so far, oldest first.
    const std::vector<LxDrawRecord>& Records() const { return m_records; }
    // Forgets the calls (the state stays); what was drawn is lost with them.
    void ClearRecords() { m_records.clear(); }

    // The surface with every recorded call drawn on it.
    LxPixelBuffer Render() const;
    // Writes Render() as a PNG file; false when it cannot be written.
    bool WritePng(const std::string& path) const;

private:
    LxDrawRecord& Add(LxDrawOp op);
    LxPoint ToSurface(const LxPoint& point) const;
    LxRect ToSurface(const LxRect& rect) const;
    CLxRectRegion RegionOnSurface(const ILxRegionImp& region) const;
    static std::shared_ptr<const LxRecordedSurface> Snapshot(const ILxGraphicsContextImp& source);
    static std::shared_ptr<const LxPixelBuffer> Snapshot(const ILxImageImp& image);

    LxSize m_size;
    const ILxFontImp* m_font = nullptr;
    LxHeadlessFace m_face;
    CLxColor m_pen;
    CLxColor m_background{255, 255, 255};
    LxDrawState m_state;
    std::vector<LxDrawRecord> m_records;
};
