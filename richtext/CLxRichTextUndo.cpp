/** @file CLxRichTextUndo.cpp
 ** Where every recorded edit reports its undo step; the undo history itself is kept by the
 ** editing code. **/
#include "CLxRichText.h"

void CLxRichText::RecordUndoStep(int32_t kind, uint32_t contentMask, int32_t start, int32_t end) {
    (void)contentMask;
    (void)start;
    (void)end;
    ++m_editCount;
    m_lastUndoKind = kind;
}
