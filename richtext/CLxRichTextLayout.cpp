/** @file CLxRichTextLayout.cpp
 ** The rich-text component's layout: rebuilding the line table after edits, the cached style
 ** metrics, and the measuring and breaking operations that subclasses may change. **/
#include <algorithm>

#include "CLxRichText.h"
#include "LxFontChoice.h"
#include "LxLineLayout.h"
#include "LxRichTextDraw.h"
#include "LxRunText.h"

namespace {

// Builds the run fonts from the format's font, point size and style, case and mark bits, so
// drawing, hit testing and measuring all use the same font for a given style.
CLxRunFonts FontsOf(const LxCharFormat& format) {
    return CLxRunFonts(LxFontForFormat(format.font, format.pointSize, format.styleBits,
                                       format.caseBits, format.markBits));
}

}  // namespace

// Rebuilds the whole line table, which holds one record more than there are lines: the record at
// index m_lineCount gives the text end and the document bottom, and the query methods read it.
void CLxRichText::Relayout() {
    if (m_view == nullptr) {
        // Detached: nothing is measured; one line holds the whole text.
        const LxLineRecord lines[2] = {{0, 0, kLxLineBeginsParagraph, 0},
                                       {TextLength(), 0, kLxLineBeginsParagraph, 0}};
        m_lines.Clear();
        // Append takes a byte count, so sizeof covers both records: the one line and the end
        // record.
        m_lines.Append(lines, sizeof(lines));
        m_lineCount = 1;
        return;
    }
    // Style metrics are refreshed first, so the new line heights come from the current fonts.
    if (LxCanMeasureText()) m_styles.Remeasure();
    const LxLayoutOutcome outcome =
        LxLayOutLines(*this, m_lines, m_lineCount, 0, TextLength(), true, m_view->textWidth);
    // Replaced rather than grown: a full layout sees every line, so a shorter document also gets a
    // narrower widest line.
    m_widestLine = outcome.widest;
    m_view->documentHeight = outcome.documentHeight;
    NoteDocumentHeight();
}

// Lays out again only the lines around first..last. If the table has no end record yet (fewer than
// two records) or there is no view, it falls back to a full Relayout.
void CLxRichText::LayoutChanged(int32_t first, int32_t last) {
    if (m_options & kLxRtOptSuspendLayout) return;
    if (m_view == nullptr || m_lines.ElementCount() < 2) {
        Relayout();
        return;
    }
    const LxLayoutOutcome outcome =
        LxLayOutLines(*this, m_lines, m_lineCount, first, last, false, m_view->textWidth);
    // Only grows here: a partial layout cannot see lines outside the range, so shortening the
    // widest line keeps the old value until the next Relayout.
    m_widestLine = std::max(m_widestLine, outcome.widest);
    m_view->documentHeight = outcome.documentHeight;
    NoteDocumentHeight();
}

// Fills the format's cached line height and ascent from the main font's metrics in the measuring
// context. When text cannot be measured the format keeps its earlier values.
void CLxRichText::MeasureFormat(LxCharFormat& format) {
    if (!LxCanMeasureText()) return;
    ILxGraphicsContextImp& gc = LxRichTextMeasuringContext();
    CLxRunFonts fonts = FontsOf(format);
    LxSelectFont(gc, fonts.Main());
    const LxFontMetrics metrics = gc.FontMetrics();
    format.lineHeight = metrics.LineHeight();
    format.ascent = metrics.ascent;
}

// The text column is centred in the component, which shows the text from the view's visible
// top; the area outside the column is margin.
void CLxRichText::Draw(ILxGraphicsContextImp& context, const LxRect&) {
    // While layout is suspended the line table may not match the text, so nothing is drawn.
    if (m_options & kLxRtOptSuspendLayout) return;
    const LxRect bounds = Bounds();
    LxRichTextFrame frame;
    frame.bounds = {0, 0, bounds.width, bounds.height};
    if (m_view == nullptr) {
        frame.textRect = {0, 0, 0, 0};
        LxDrawRichText(*this, context, frame);
        return;
    }
    // For example, bounds 500 wide and a text width of 400 give a 400-pixel column at x 50. A text
    // width of 600 is cut to 500 at x 0.
    const int32_t column = std::min(m_view->textWidth, bounds.width);
    frame.textRect = {(bounds.width - column) / 2, 0, column, bounds.height};
    frame.scrollY = m_view->visible.y;
    LxDrawRichText(*this, context, frame);
}

void CLxRichText::DrawRun(const char16_t* text, int32_t count, const LxCharFormat& format,
                          int32_t baseline, int32_t& penX, ILxGraphicsContextImp& context) {
    // A trailing paragraph end is never drawn. penX advances by the drawn width, so the next run
    // starts where this one ended.
    if (count > 0 && LxEndsParagraph(text[count - 1])) --count;
    if (count <= 0) return;
    CLxRunFonts fonts = FontsOf(format);
    penX += LxDrawText(context, fonts, text, static_cast<uint32_t>(count), {penX, baseline});
}

// Returns the offset inside the run that x falls on. x is passed to LxPixelToOffset by pointer,
// and PositionFromPoint carries whatever is left in it on to the next run. An empty run returns 0
// and leaves x as it was.
int32_t CLxRichText::PixelToOffset(const char16_t* text, int32_t count, const LxCharFormat& format,
                                   int32_t& x, ILxGraphicsContextImp& context) {
    if (count <= 0) return 0;
    CLxRunFonts fonts = FontsOf(format);
    return static_cast<int32_t>(
        LxPixelToOffset(context, fonts, text, static_cast<uint32_t>(count), &x));
}

int32_t CLxRichText::OffsetToPixel(const char16_t* text, int32_t count, const LxCharFormat& format,
                                   int32_t offset, ILxGraphicsContextImp& context) {
    // Measures only the first offset code units. For example, offset 7 in a run of 5 becomes 5,
    // and a negative count forces the offset to 0, which returns 0 without measuring.
    offset = std::clamp(offset, 0, std::max(count, 0));
    if (offset == 0) return 0;
    CLxRunFonts fonts = FontsOf(format);
    return LxMeasureText(context, fonts, text, static_cast<uint32_t>(offset));
}

// `text` is the component's own text: the run's format is the style at `runStart`.
int32_t CLxRichText::FindLineBreak(const char16_t* text, int32_t end, int32_t runStart,
                                   int32_t runEnd, int32_t& widthLeft, int32_t& breakAt,
                                   ILxGraphicsContextImp& context) {
    // widthLeft and breakAt are passed on by pointer for LxFindLineBreak to update.
    CLxRunFonts fonts = FontsOf(StyleAt(runStart));
    return LxFindLineBreak(context, fonts, text, end, runStart, runEnd, &widthLeft, &breakAt);
}
