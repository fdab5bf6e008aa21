/** @file CLxRichTextCase.cpp
 ** Changing the letter case of the selection in place: upper case, lower case and initial
 ** capitals, one character run at a time, as one undo step. **/
#include <algorithm>
#include <vector>

#include "CLxRichText.h"
#include "CLxString.h"

LxStatus CLxRichText::ChangeCase(int32_t mode) {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    if (mode < 0 || mode > 2) return kLxRtBadParameter;
    const int32_t start = m_selStart;
    const int32_t end = m_selEnd;
    if (start == end) return kLxOk;
    // The converted text, run by run: initial capitals start afresh in each run.
    std::vector<char16_t> converted;
    converted.reserve(size_t(end - start));
    CLxString piece;
    for (int32_t run = m_charRuns.Find(start), at = start; at < end; ++run) {
        const int32_t runEnd = std::min(m_charRuns.RunEnd(run), end);
        piece.Assign(Text() + at, uint32_t(runEnd - at));
        if (mode == 0)
            piece.ToLower();
        else if (mode == 1)
            piece.ToUpper();
        else
            piece.ToTitle();
        converted.insert(converted.end(), piece.Text(), piece.Text() + piece.Length());
        at = runEnd;
    }
    if (std::equal(converted.begin(), converted.end(), Text() + start)) return kLxOk;
    // The step saves the text with its runs, objects and paragraphs, so undoing it puts back
    // exactly what was there; the text is then rewritten in place, its length unchanged.
    RecordUndoStep(
        kLxUndoChangeCase,
        kLxUndoSavesText | kLxUndoSavesRuns | kLxUndoSavesObjects | kLxUndoSavesParagraphs, start,
        end);
    m_text.Overwrite(start, converted.data(), end - start);
    InvalidateTypingStyle();
    LayoutChanged(start, end);
    TextChanged(start, 0);
    if (m_view && !(m_options & kLxRtOptNoRedraw)) InvalidateAll();
    return kLxOk;
}
