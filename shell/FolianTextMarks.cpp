/** @file FolianTextMarks.cpp
 ** Marking link text and chapter titles with the markup reader's colours. **/
#include "FolianTextMarks.h"

#include "CFolianRichText.h"
#include "CLxColor.h"
#include "LxAttributeCodes.h"
#include "LxFourCC.h"

LxStatus FolianMarkRun(CFolianRichText& document, int32_t start, int32_t end, FolianRunMark mark) {
    // An empty or reversed range changes nothing and reports kLxOk.
    if (end <= start) return kLxOk;
    const bool link = mark == FolianRunMark::Link;
    const CLxColor colour = link ? CLxColor(1, 1, 253) : CLxColor(1, 94, 2);
    const uint8_t underline = link ? 1 : 0;
    const uint32_t codes[] = {LxFourCC("colr"), LxFourCC("undl")};
    const void* const values[] = {&colour, &underline};
    const uint32_t sizes[] = {kLxColourValueSize, 1};
    // Links pass two attributes (colour and underline) and chapter titles pass only the colour. A
    // title's range therefore keeps whatever underline it had, and the 0 underline value is never
    // applied.
    return document.SetAttributes(start, end, link ? 2 : 1, codes, values, sizes);
}

LxStatus FolianInsertMarkedText(CFolianRichText& document, int32_t position, const CLxString& text,
                                FolianRunMark mark) {
    if (text.IsEmpty()) return kLxOk;
    const int32_t length = static_cast<int32_t>(text.Length());
    // Passing `position` as both bounds inserts without replacing any text.
    LxStatus status = document.Insert(position, position, text.Text(), length);
    if (status != kLxOk) return status;
    status = FolianMarkRun(document, position, position + length, mark);
    // The caret moves past the text even when marking failed, and the marking's status is what is
    // returned.
    document.SetSelection(position + length, position + length);
    return status;
}
