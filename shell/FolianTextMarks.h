/** @file FolianTextMarks.h
 ** The colours that tell link text, chapter titles and note link text in the editor's
 ** document, and giving a stretch of text one of them. **/
#pragma once

#include <cstdint>

#include "CLxString.h"
#include "LxStatus.h"

class CFolianRichText;

// The markup reader's colours: link text blue and underlined, a chapter title green.
enum class FolianRunMark { Link, ChapterTitle };

// Gives [start, end) the mark's colour (and the link's underline) as one undoable step.
LxStatus FolianMarkRun(CFolianRichText& document, int32_t start, int32_t end, FolianRunMark mark);
// Inserts `text` at `position` and gives it the mark; the caret goes after it.
LxStatus FolianInsertMarkedText(CFolianRichText& document, int32_t position, const CLxString& text,
                                FolianRunMark mark);
