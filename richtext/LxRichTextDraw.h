/** @file LxRichTextDraw.h
 ** Drawing a laid-out rich text into a graphics context: lines, marks, selection, caret and
 ** margins. **/
#pragma once

#include <cstdint>

#include "CLxColor.h"
#include "LxGeometry.h"

class CLxRichText;
class ILxGraphicsContextImp;

// Where the component lies in the context. The text column's left edge is x 0 of the line
// table; `scrollY` is the text y shown at the column's top. Outside the column (the margins on
// all four sides of `bounds`) the background is filled.
struct LxRichTextFrame {
    LxRect bounds;
    LxRect textRect;
    int32_t scrollY = 0;
};

// The colour behind selected text and objects.
inline const CLxColor kLxSelectionColour{181, 213, 255};

// Paints the component: the background, then every line that reaches into the text column,
// run by run through the component's DrawRun (text) or the object's handler (objects), then the
// caret at an empty selection while the caret is shown.
void LxDrawRichText(CLxRichText& text, ILxGraphicsContextImp& gc, const LxRichTextFrame& frame);
