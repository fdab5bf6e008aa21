/** @file LxUndoStep.h
 ** One step of a rich-text component's undo or redo history, and what it saves. **/
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CMemBuffer.h"
#include "LxRichTextTypes.h"

class CLxRichText;

// Direction bits of a step's content mask: applying the step takes inserted content out (a
// step of the undo list) or puts removed content back (one of the redo list).
inline constexpr uint32_t kLxUndoDirectionUndo = 0x100;
inline constexpr uint32_t kLxUndoDirectionRedo = 0x200;

// Saved pieces are placed relative to the step's start, in the text as it was before the edit.
struct LxSavedRun {
    int32_t from = 0;
    int32_t to = 0;
    LxCharFormat format;  // without its object: objects are saved on their own
};

struct LxSavedParagraphs {
    int32_t from = 0;  // a paragraph start
    int32_t to = 0;    // a paragraph end; equal to `from` for the empty paragraph after the text
    LxParaFormat format;
};

struct LxSavedObject {
    int32_t position = 0;
    uint32_t kind = 0;
    CMemBuffer data;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
};

struct LxUndoStep {
    LxUndoStep() = default;
    LxUndoStep(const LxUndoStep&) = delete;
    LxUndoStep& operator=(const LxUndoStep&) = delete;
    ~LxUndoStep();

    std::unique_ptr<LxUndoStep> next;
    int32_t kind = 0;
    uint32_t contentMask = 0;
    CLxRichText* owner = nullptr;
    int32_t start = 0;
    int32_t insertedLength = 0;
    int32_t removedLength = 0;
    int32_t selectionStart = 0;
    int32_t selectionEnd = 0;

    std::vector<char16_t> text;
    std::vector<LxSavedRun> runs;
    std::vector<LxSavedObject> objects;
    std::vector<LxSavedParagraphs> paragraphs;
    // An object resize: the object's size before.
    int32_t objectWidth = 0;
    int32_t objectHeight = 0;
    int32_t objectDepth = 0;
    // A compound step's own steps, newest first.
    std::unique_ptr<LxUndoStep> children;
};

// Frees a list of steps without recursing once per step.
void LxFreeUndoList(std::unique_ptr<LxUndoStep>& head);
// The number of steps in a list (a compound step counts as one).
int32_t LxUndoListLength(const LxUndoStep* head);
