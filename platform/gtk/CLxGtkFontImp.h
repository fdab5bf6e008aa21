/** @file CLxGtkFontImp.h
 ** The GTK backend's font: Pango for normal fonts; the device fonts drawn in an installed
 ** sans-serif face and measured with the reader's width tables. **/
#pragma once

#include <pango/pango.h>

#include <string>
#include <vector>

#include "DeviceFontMetrics.h"
#include "ILxFontImp.h"

// The device fonts: "OvrelText9" and "NOvrelText9" (the small face, small bold with the bold
// style bit), "OvrelText9B" (small bold), "OvrelText12" and "NOvrelText12" (large, or large bold),
// "OvrelText12B" (large bold), "OvrelSubscript6" (the sub- and superscript face), names compared
// case-sensitively. Their sizes are multiples of a nominal size, 9, 11 and 6; the multiple is
// the zoom, rounded to the nearest whole number and at least 1. A code unit is as wide as its
// byte in the device character set ("-" when it has none) in the face's width table, times the
// zoom; a line is the face's line height times the zoom, a fifth of it (rounded down) below the
// baseline. Every other name is a Pango family (any name works: Pango falls back to an installed
// face), its size in points at 96 dots per inch.
class CLxGtkFontImp : public ILxFontImp {
public:
    CLxGtkFontImp(const CLxString& family, int32_t size, uint32_t style);
    ~CLxGtkFontImp() override;
    CLxGtkFontImp(const CLxGtkFontImp&) = delete;
    CLxGtkFontImp& operator=(const CLxGtkFontImp&) = delete;

    const CLxString& Family() const override { return m_family; }
    int32_t Size() const override { return m_size; }
    uint32_t Style() const override { return m_style; }

    bool IsDevice() const { return m_device; }
    DeviceFace Face() const { return m_face; }
    int32_t Zoom() const { return m_zoom; }

    LxFontMetrics Metrics() const { return m_metrics; }
    // The right edge of each code unit of the text (the width up to and including it).
    std::vector<int32_t> RightEdges(const char16_t* text, uint32_t length) const;
    // A device font's advance for one code unit.
    int32_t DeviceAdvance(char16_t unit) const;

    // The face text is drawn in (owned by the font).
    const PangoFontDescription* Description() const { return m_description; }
    // A layout of the text in this font, on the backend's measuring context (the caller's).
    PangoLayout* CreateLayout(const std::string& utf8) const;

    // The Pango context every GTK font measures and draws with: pangocairo, 96 dots per inch,
    // metrics hinted to whole pixels, so that measuring matches drawing on every surface.
    static PangoContext* SharedContext();

private:
    CLxString m_family;
    int32_t m_size;
    uint32_t m_style;
    bool m_device = false;
    DeviceFace m_face = DeviceFace::Small;
    int32_t m_zoom = 1;
    PangoFontDescription* m_description = nullptr;
    LxFontMetrics m_metrics;
};

// UTF-16 code units as UTF-8, with the byte index where each unit's character starts (a low
// surrogate gets its pair's index); unpaired surrogates become U+FFFD.
std::string LxGtkUtf8(const char16_t* text, uint32_t length, std::vector<int32_t>* starts);
