/** @file LxRichTextDraw.cpp
 ** Painting the lines of a rich text with their marks' colours, the selection and the caret. **/
#include "LxRichTextDraw.h"

#include <algorithm>

#include "CLxRichText.h"
#include "ILxGraphicsContextImp.h"
#include "LxLineLayout.h"
#include "LxObjectRegistry.h"
#include "RTObjectHandler.h"

namespace {

const LxLineRecord* RecordsOf(const CLxRichText& text) {
    return reinterpret_cast<const LxLineRecord*>(text.Lines().Data());
}

// Marked text takes the component's colours: the third mark red, a link blue, a chapter dark
// green; anything else its own colour.
CLxColor RunColour(const CLxRichText& text, const LxCharFormat& format) {
    if (format.markBits & kLxMarkThird) return text.MarkRed();
    if (format.markBits & kLxMarkLink) return text.MarkBlue();
    if (format.markBits & kLxMarkChapter) return text.MarkGreen();
    return CLxColor(format.red, format.green, format.blue);
}

void Fill(ILxGraphicsContextImp& gc, const LxRect& rect, const CLxColor& colour) {
    if (rect.width <= 0 || rect.height <= 0) return;
    gc.SetPenColour(colour);
    gc.FillRect(rect);
}

// The four margins of `bounds` around `inner`, and the column itself, in the background colour.
void FillBackground(ILxGraphicsContextImp& gc, const LxRichTextFrame& frame) {
    const CLxColor background = gc.BackgroundColour();
    const LxRect& b = frame.bounds;
    const LxRect& t = frame.textRect;
    Fill(gc, {b.x, b.y, b.width, t.y - b.y}, background);
    Fill(gc, {b.x, t.y + t.height, b.width, b.y + b.height - (t.y + t.height)}, background);
    Fill(gc, {b.x, t.y, t.x - b.x, t.height}, background);
    Fill(gc, {t.x + t.width, t.y, b.x + b.width - (t.x + t.width), t.height}, background);
    Fill(gc, t, background);
}

class LinePainter {
public:
    LinePainter(CLxRichText& text, ILxGraphicsContextImp& gc, int32_t selStart, int32_t selEnd)
        : m_text(text), m_gc(gc), m_selStart(selStart), m_selEnd(selEnd) {}

    // The line [start, end) with its top at `top` and its baseline at `baseline`, from `x`.
    void Paint(int32_t start, int32_t end, int32_t x, int32_t top, int32_t bottom,
               int32_t baseline) {
        const CLxRunTable& runs = m_text.CharRuns();
        int32_t position = start;
        for (int32_t run = runs.Find(start); position < end; ++run) {
            const int32_t runEnd = std::min(runs.RunEnd(run), end);
            const LxCharFormat& format = m_text.Styles().At(runs.Run(run).index);
            // Cut the run where the selection begins and ends, so each piece is one or the other.
            while (position < runEnd) {
                int32_t pieceEnd = runEnd;
                if (position < m_selStart && m_selStart < pieceEnd) pieceEnd = m_selStart;
                if (position < m_selEnd && m_selEnd < pieceEnd) pieceEnd = m_selEnd;
                const bool selected =
                    m_selStart < m_selEnd && position >= m_selStart && position < m_selEnd;
                x = PaintPiece(format, position, pieceEnd, x, top, bottom, baseline, selected);
                position = pieceEnd;
            }
        }
    }

private:
    int32_t PaintPiece(const LxCharFormat& format, int32_t start, int32_t end, int32_t x,
                       int32_t top, int32_t bottom, int32_t baseline, bool selected) {
        ILxGraphicsContextImp& gc = LxRichTextMeasuringContext();
        const char16_t* units = m_text.Text() + start;
        const int32_t count = end - start;
        if (format.object != nullptr) {
            const LxObjectRecord& object = *format.object;
            const int32_t width = object.width * count;
            if (selected) Fill(m_gc, {x, top, width, bottom - top}, kLxSelectionColour);
            for (int32_t i = 0; i < count; ++i) {
                const int32_t objectBaseline = baseline - format.baselineShift;
                const LxRect rect{x + i * object.width,
                                  objectBaseline - object.height - object.depth, object.width,
                                  object.height};
                // An object nothing draws is framed, so that it can be seen and selected.
                if (object.handler != nullptr && object.handler->Can(RTObjectHandler::kDraws)) {
                    object.handler->DrawObject(m_gc, rect, object);
                } else {
                    m_gc.SetPenColour(RunColour(m_text, format));
                    m_gc.FrameRect(rect);
                }
            }
            return x + width;
        }
        if (selected) {
            const int32_t width = m_text.OffsetToPixel(units, count, format, count, gc);
            Fill(m_gc, {x, top, width, bottom - top}, kLxSelectionColour);
        }
        m_gc.SetPenColour(RunColour(m_text, format));
        int32_t pen = x;
        m_text.DrawRun(units, count, format, baseline - format.baselineShift, pen, m_gc);
        return pen;
    }

    CLxRichText& m_text;
    ILxGraphicsContextImp& m_gc;
    int32_t m_selStart;
    int32_t m_selEnd;
};

}  // namespace

void LxDrawRichText(CLxRichText& text, ILxGraphicsContextImp& gc, const LxRichTextFrame& frame) {
    // Whatever font the context holds may be one the cache no longer has.
    gc.SetFont(nullptr);
    FillBackground(gc, frame);
    if (text.LineCount() < 1 || text.View() == nullptr) return;
    const LxLineRecord* records = RecordsOf(text);
    int32_t selStart = 0;
    int32_t selEnd = 0;
    text.GetSelection(&selStart, &selEnd);
    LinePainter painter(text, gc, selStart, selEnd);
    const int32_t dy = frame.textRect.y - frame.scrollY;
    const int32_t bottomY = frame.scrollY + frame.textRect.height;
    for (int32_t line = text.LineFromY(frame.scrollY); line < text.LineCount(); ++line) {
        const LxLineRecord& record = records[line];
        if (record.top >= bottomY) break;
        const bool begins = (record.ascentAndFlag & kLxLineBeginsParagraph) != 0;
        const int32_t ascent = static_cast<int32_t>(record.ascentAndFlag & ~kLxLineBeginsParagraph);
        const int32_t x =
            frame.textRect.x + LxLineStartX(text.ParaFormatAt(record.start), begins, record.slack);
        painter.Paint(record.start, records[line + 1].start, x, record.top + dy,
                      records[line + 1].top + dy, record.top + dy + ascent);
    }

    // The caret of an empty selection while it blinks on, and the drop caret while a drag is
    // over the text (always shown: the pointer is there, not the keyboard).
    const auto drawCaret = [&](int32_t position) {
        const LxPoint at = text.PointFromPosition(position);
        const int32_t line = text.LineFromPosition(position);
        int32_t height = text.LineHeight(line, line + 1);
        if (at.y >= records[text.LineCount()].top) {
            int32_t ascent = 0;
            int32_t descent = 0;
            LxEmptyLineMetrics(text, position, &ascent, &descent);
            height = ascent + descent;
        }
        gc.SetPenColour(CLxColor(0, 0, 0));
        const int32_t x = frame.textRect.x + at.x;
        gc.DrawLine({x, at.y + dy}, {x, at.y + dy + height});
    };
    if (selStart == selEnd && (text.State() & kLxRtStateCaretShown)) drawCaret(selStart);
    if (text.DropPosition() >= 0) drawCaret(text.DropPosition());
}
