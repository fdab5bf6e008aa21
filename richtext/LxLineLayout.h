/** @file LxLineLayout.h
 ** Breaking a rich text into lines: measuring one line, and the line table's full and
 ** incremental rebuilds. **/
#pragma once

#include <cstdint>

#include "CMemBuffer.h"
#include "LxRichTextTypes.h"

class CLxRichText;
class ILxGraphicsContextImp;

// One measured line.
struct LxMeasuredLine {
    int32_t end = 0;      // the next line's start
    int32_t ascent = 1;   // top to baseline, at least 1
    int32_t descent = 0;  // baseline to the next line's top
    int32_t width = 0;    // of the text shown, without trailing spaces and paragraph end
    int32_t slack = 0;    // width available - width, at least 0
    bool beginsParagraph = false;
};

// The context every layout and hit test of the rich text measures with: one offscreen surface
// of the installed backend, made on first use.
ILxGraphicsContextImp& LxRichTextMeasuringContext();

// Whether the installed backend can measure text (a backend without a display cannot).
bool LxCanMeasureText();

// The start x of a line from the paragraph's indents and justification: the left indent, plus
// the first-line indent on a paragraph's first line; centred lines move by half the slack,
// right-aligned lines by all of it.
int32_t LxLineStartX(const LxParaFormat& format, bool beginsParagraph, int32_t slack);

// Measures the line that starts at `start`, in a view `textWidth` pixels wide, through the
// component's virtual measuring operations.
LxMeasuredLine LxMeasureLine(CLxRichText& text, int32_t start, int32_t textWidth,
                             ILxGraphicsContextImp& gc);

// The height above and below the baseline of an empty line at `position` (the line that
// follows a final paragraph end).
void LxEmptyLineMetrics(const CLxRichText& text, int32_t position, int32_t* ascent,
                        int32_t* descent);

// What a layout pass did, for the caller's bookkeeping.
struct LxLayoutOutcome {
    int32_t widest = 0;          // the widest line laid out (start x + width)
    int32_t documentHeight = 0;  // of the whole table after the pass
    bool stopped = false;        // the progress operation asked to stop
};

// Lays lines out into `lines` (LxLineRecord, one past the last; `lineCount` lines) after
// [first, last) changed: from the line before the one holding `first` until a new line starts
// where an old one does, past the paragraph the change ends in, and begins a paragraph as it
// did; the later records then only move by the change in height. With `fromScratch` every line
// is measured again. With option 0x80000 the component's progress operation is called every
// 500 ms; when it asks to stop, the table ends where layout stopped.
LxLayoutOutcome LxLayOutLines(CLxRichText& text, CMemBuffer& lines, int32_t& lineCount,
                              int32_t first, int32_t last, bool fromScratch, int32_t textWidth);
