/** @file CLxRichTextQueries.cpp
 ** Hit testing over the line table: from a point to a position and back, and line lookups. **/
#include <algorithm>

#include "CLxRichText.h"
#include "LxLineLayout.h"

namespace {

// The line table is a raw byte buffer read directly as an array of line records.
const LxLineRecord* RecordsOf(const CMemBuffer& lines) {
    return reinterpret_cast<const LxLineRecord*>(lines.Data());
}

// The paragraph-begin flag is kept in the same field as the ascent.
bool Begins(const LxLineRecord& record) {
    return (record.ascentAndFlag & kLxLineBeginsParagraph) != 0;
}

}  // namespace

int32_t CLxRichText::LineFromPosition(int32_t position) const {
    const LxLineRecord* records = RecordsOf(m_lines);
    if (m_lineCount < 1) return 0;
    int32_t low = 0;
    int32_t high = m_lineCount - 1;
    while (low < high) {
        const int32_t mid = (low + high + 1) / 2;
        if (records[mid].start <= position) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

int32_t CLxRichText::LineFromY(int32_t y) const {
    const LxLineRecord* records = RecordsOf(m_lines);
    if (m_lineCount < 1) return 0;
    int32_t low = 0;
    int32_t high = m_lineCount - 1;
    while (low < high) {
        const int32_t mid = (low + high + 1) / 2;
        if (records[mid].top <= y) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

// Gives the distance between two line tops. toLine may equal m_lineCount, since the end record
// there holds the document bottom. Indexes are clamped to [0, m_lineCount], and a reversed pair
// gives a negative height.
int32_t CLxRichText::LineHeight(int32_t fromLine, int32_t toLine) const {
    if (m_lineCount < 1) return 0;
    const LxLineRecord* records = RecordsOf(m_lines);
    fromLine = std::clamp(fromLine, 0, m_lineCount);
    toLine = std::clamp(toLine, 0, m_lineCount);
    return records[toLine].top - records[fromLine].top;
}

// Above the first line gives 0. At or below the end record's top gives the text end with side -1.
// Otherwise the hit is found along the line, from its paragraph's start x.
int32_t CLxRichText::PositionFromPoint(const LxPoint& point, int32_t* side) {
    if (side) *side = 0;
    if (m_lineCount < 1 || m_view == nullptr) return 0;
    const LxLineRecord* records = RecordsOf(m_lines);
    if (point.y < records[0].top) return 0;
    if (point.y >= records[m_lineCount].top) {
        if (side) *side = -1;
        return TextLength();
    }
    const int32_t line = LineFromY(point.y);
    const LxLineRecord record = records[line];
    const int32_t end = records[line + 1].start;
    // The line's paragraph end is not a place to put the caret after.
    int32_t shown = end;
    // A trailing paragraph end is excluded, so a click past the line's end lands before it.
    if (shown > record.start && LxEndsParagraph(Text()[shown - 1])) --shown;

    ILxGraphicsContextImp& gc = LxRichTextMeasuringContext();
    int32_t x = point.x - LxLineStartX(ParaFormatAt(record.start), Begins(record), record.slack);
    if (x < 0) return record.start;
    int32_t position = record.start;
    for (int32_t run = m_charRuns.Find(position); position < shown; ++run) {
        const int32_t runEnd = std::min(m_charRuns.RunEnd(run), shown);
        const LxCharFormat& format = m_styles.At(m_charRuns.Run(run).index);
        // Each object unit is hit-tested by its width: the left half (width - width/2) puts the
        // position before it, the rest after. For example, width 9 means x 0..4 gives before, 5..8
        // gives after, and 9 or more subtracts 9 and moves on.
        if (format.object != nullptr) {
            for (; position < runEnd; ++position) {
                const int32_t width = format.object->width;
                if (x < width - width / 2) return position;
                if (x < width) return position + 1;
                x -= width;
            }
            continue;
        }
        const int32_t count = runEnd - position;
        // An offset below count means the point lies in this run. Otherwise the next run is tried
        // with x as PixelToOffset left it.
        const int32_t offset = PixelToOffset(Text() + position, count, format, x, gc);
        if (offset < count) return position + offset;
        position = runEnd;
    }
    return shown;
}

LxPoint CLxRichText::PointFromPosition(int32_t position) {
    position = std::clamp(position, 0, TextLength());
    if (m_lineCount < 1 || m_view == nullptr) return {0, 0};
    const LxLineRecord* records = RecordsOf(m_lines);
    const int32_t length = TextLength();
    // After a final paragraph end the caret goes on the empty line below the last one. Its x comes
    // from that paragraph's indents with the begin flag set, and its slack argument is the width
    // left after the indents, at least 0.
    if (position == length && length > 0 && LxEndsParagraph(Text()[length - 1])) {
        // After a final paragraph end: the start of the empty line below the last one.
        const LxParaFormat& para = ParaFormatAt(length);
        const int32_t available =
            m_view->textWidth - para.leftIndent - para.rightIndent - para.firstIndent;
        return {LxLineStartX(para, true, std::max(0, available)), records[m_lineCount].top};
    }
    const int32_t line = LineFromPosition(position);
    const LxLineRecord record = records[line];
    // x is the line's start plus the widths of the runs between the line start and position.
    // Object runs count each unit's width, and text runs are measured in full by OffsetToPixel.
    int32_t x = LxLineStartX(ParaFormatAt(record.start), Begins(record), record.slack);
    ILxGraphicsContextImp& gc = LxRichTextMeasuringContext();
    int32_t at = record.start;
    for (int32_t run = m_charRuns.Find(at); at < position; ++run) {
        const int32_t runEnd = std::min(m_charRuns.RunEnd(run), position);
        const LxCharFormat& format = m_styles.At(m_charRuns.Run(run).index);
        if (format.object != nullptr) {
            x += format.object->width * (runEnd - at);
        } else {
            x += OffsetToPixel(Text() + at, runEnd - at, format, runEnd - at, gc);
        }
        at = runEnd;
    }
    return {x, record.top};
}
