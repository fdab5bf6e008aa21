/** @file CLxRichTextLayout.cpp
 ** The rich-text component's layout operations. Until the layout code is in, the whole text
 ** is one line and nothing is measured or drawn. **/
#include "CLxRichText.h"

void CLxRichText::Relayout() {
    const LxLineRecord lines[2] = {{0, 0, kLxLineBeginsParagraph, 0},
                                   {TextLength(), 0, kLxLineBeginsParagraph, 0}};
    m_lines.Clear();
    m_lines.Append(lines, sizeof(lines));
    m_lineCount = 1;
}

void CLxRichText::LayoutChanged(int32_t, int32_t) {
    if (m_options & kLxRtOptSuspendLayout) return;
    Relayout();
}

void CLxRichText::MeasureFormat(LxCharFormat&) {}

void CLxRichText::Draw(ILxGraphicsContextImp&, const LxRect&) {}

void CLxRichText::DrawRun(const char16_t*, int32_t, const LxCharFormat&, int32_t, int32_t&,
                          ILxGraphicsContextImp&) {}

int32_t CLxRichText::PixelToOffset(const char16_t*, int32_t count, const LxCharFormat&, int32_t&,
                                   ILxGraphicsContextImp&) {
    return count;
}

int32_t CLxRichText::OffsetToPixel(const char16_t*, int32_t, const LxCharFormat&, int32_t,
                                   ILxGraphicsContextImp&) {
    return 0;
}

int32_t CLxRichText::FindLineBreak(const char16_t*, int32_t, int32_t, int32_t, int32_t&,
                                   int32_t& breakAt, ILxGraphicsContextImp&) {
    breakAt = 0;
    return 0;
}

int32_t CLxRichText::PositionFromPoint(const LxPoint&, int32_t* side) {
    if (side) *side = 0;
    return 0;
}

LxPoint CLxRichText::PointFromPosition(int32_t) { return {}; }

int32_t CLxRichText::LineFromPosition(int32_t) const { return 0; }

int32_t CLxRichText::LineFromY(int32_t) const { return 0; }

int32_t CLxRichText::LineHeight(int32_t, int32_t) const { return 0; }
