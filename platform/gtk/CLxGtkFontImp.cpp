/** @file CLxGtkFontImp.cpp
 ** Making Pango faces for font requests, and measuring text in them. **/
#include "CLxGtkFontImp.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "LxCharTable.h"
#include "LxUtf8.h"

namespace {

// The installed face the device fonts are drawn in.
constexpr char kDeviceDrawFamily[] = "Sans";

// Builds the GTK backend's fonts and measures text in them, in one of two modes chosen when a font
// is constructed. Device fonts take their face, zoom and line height from the width tables; they
// are drawn in a bold or normal Sans at an absolute size and measured cell by cell through
// DeviceAdvance. Other families become Pango descriptions whose ascent and descent come from the
// shared context's metrics, rounded up to whole pixels, and text in them is measured by laying out
// its UTF-8 form. LxGtkUtf8 supplies that text together with the byte index of each UTF-16 unit,
// which RightEdges uses to find each unit's trailing edge. A single PangoContext, made on first
// use, serves every font.
int32_t PangoToPixelsUp(int units) { return (units + PANGO_SCALE - 1) / PANGO_SCALE; }

}  // namespace

std::string LxGtkUtf8(const char16_t* text, uint32_t length, std::vector<int32_t>* starts) {
    std::string utf8;
    // One index per code unit, filled in as the units are converted.
    if (starts != nullptr) starts->assign(length, 0);
    for (uint32_t i = 0; text != nullptr && i < length; ++i) {
        if (starts != nullptr) (*starts)[i] = static_cast<int32_t>(utf8.size());
        const char16_t unit = text[i];
        // A valid pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600, both units get the same start index, and the low unit is skipped.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            const char32_t code =
                0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            if (starts != nullptr) (*starts)[i + 1] = static_cast<int32_t>(utf8.size());
            LxAppendUtf8(utf8, code);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            LxAppendUtf8(utf8, char32_t{0xFFFD});
        } else {
            LxAppendUtf8(utf8, unit);
        }
    }
    return utf8;
}

PangoContext* CLxGtkFontImp::SharedContext() {
    // Built once on first call and kept for the life of the program; every font and layout shares
    // it.
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* made = pango_font_map_create_context(map);
        // At 96 dots per inch a 12-point size is 16 pixels.
        pango_cairo_context_set_resolution(made, 96.0);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        // Grey antialiasing: colour fringes would spill past a character's cell.
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options);
        // The context keeps its own copy of the options, so this set can be destroyed.
        cairo_font_options_destroy(options);
        return made;
    }();
    return context;
}

CLxGtkFontImp::CLxGtkFontImp(const CLxString& family, int32_t size, uint32_t style)
    : m_family(family), m_size(size), m_style(style) {
    // Decides device mode from the family name and, for a device font, fills in its face and zoom.
    m_device = DeviceFontOfFamily(std::u16string_view(family.Text(), family.Length()), size,
                                  (style & kLxFontBold) != 0, &m_face, &m_zoom);
    m_description = pango_font_description_new();
    if (m_device) {
        const int32_t lineHeight = DeviceLineHeight(m_face);
        // A fifth of the line, rounded down, goes below the baseline: a line height of 11 at zoom
        // 2 gives descent 2 * 2 = 4 and ascent 9 * 2 = 18.
        m_metrics.descent = lineHeight / 5 * m_zoom;
        m_metrics.ascent = (lineHeight - lineHeight / 5) * m_zoom;
        const bool bold = (style & kLxFontBold) != 0 || m_face == DeviceFace::SmallBold ||
                          m_face == DeviceFace::LargeBold;
        pango_font_description_set_family(m_description, kDeviceDrawFamily);
        pango_font_description_set_weight(m_description,
                                          bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        // Glyphs about as tall as the reader's: the em a little less than the line.
        pango_font_description_set_absolute_size(
            m_description,
            std::max(1.0, (m_metrics.ascent + m_metrics.descent) * 0.8) * PANGO_SCALE);
    } else {
        std::string name;
        for (uint32_t i = 0; i < family.Length(); ++i) LxAppendUtf8(name, family.Text()[i]);
        // An empty family name falls back to Sans.
        pango_font_description_set_family(m_description, name.empty() ? "Sans" : name.c_str());
        pango_font_description_set_size(m_description,
                                        std::clamp<int32_t>(size, 1, 1000) * PANGO_SCALE);
        pango_font_description_set_weight(
            m_description, (style & kLxFontBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    }
    pango_font_description_set_style(
        m_description, (style & kLxFontItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    if (!m_device) {
        PangoFontMetrics* metrics =
            pango_context_get_metrics(SharedContext(), m_description, nullptr);
        // Rounding up keeps whole glyphs inside the line: 11.2 pixels becomes 12.
        m_metrics.ascent = PangoToPixelsUp(pango_font_metrics_get_ascent(metrics));
        m_metrics.descent = PangoToPixelsUp(pango_font_metrics_get_descent(metrics));
        pango_font_metrics_unref(metrics);
    }
}

CLxGtkFontImp::~CLxGtkFontImp() { pango_font_description_free(m_description); }

int32_t CLxGtkFontImp::DeviceAdvance(char16_t unit) const {
    uint8_t byte = '-';
    // A unit with no byte in the device set is measured as "-"; the table width is then multiplied
    // by the zoom.
    if (!LxUnicodeToByte(unit, 1, &byte)) byte = '-';
    return DeviceCharWidth(m_face, byte) * m_zoom;
}

PangoLayout* CLxGtkFontImp::CreateLayout(const std::string& utf8) const {
    PangoLayout* layout = pango_layout_new(SharedContext());
    pango_layout_set_font_description(layout, m_description);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    // Underline and strikethrough apply to the whole layout text.
    if (m_style & (kLxFontUnderline | kLxFontStrikethrough)) {
        PangoAttrList* attributes = pango_attr_list_new();
        if (m_style & kLxFontUnderline) {
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        }
        if (m_style & kLxFontStrikethrough) {
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        }
        pango_layout_set_attributes(layout, attributes);
        // The layout holds its own reference to the list, so this one can be released.
        pango_attr_list_unref(attributes);
    }
    return layout;
}

std::vector<int32_t> CLxGtkFontImp::RightEdges(const char16_t* text, uint32_t length) const {
    // Null or empty text gives no edges.
    if (text == nullptr || length == 0) return {};
    std::vector<int32_t> edges(length, 0);
    if (m_device) {
        int32_t right = 0;
        // A running sum of the advances: advances 6, 6 and 7 give edges 6, 12 and 19.
        for (uint32_t i = 0; i < length; ++i) edges[i] = right += DeviceAdvance(text[i]);
        return edges;
    }
    std::vector<int32_t> starts;
    const std::string utf8 = LxGtkUtf8(text, length, &starts);
    PangoLayout* layout = CreateLayout(utf8);
    int32_t right = 0;
    for (uint32_t i = 0; i < length; ++i) {
        // The trailing edge of the character the unit belongs to; text runs left to right.
        int x = 0;
        // Both units of a surrogate pair share a start index, so they get the same edge; taking
        // the maximum keeps the edges non-decreasing.
        pango_layout_index_to_line_x(layout, starts[i], TRUE, nullptr, &x);
        right = std::max(right, PANGO_PIXELS(x));
        edges[i] = right;
    }
    g_object_unref(layout);
    return edges;
}
