/** @file FolianDocumentCommands.h
 ** The command handlers the document view carries, one per concern: editing, character
 ** style, font, paragraph. Each sets rich-text attributes and shows their state. **/
#pragma once

#include <cstdint>

#include "CLxCommandHandler.h"
#include "CLxString.h"
#include "FolianFonts.h"

class CFolianRichText;

// Sets the font of [start, end) (the typing style when empty) to `kind` at the view's
// magnification and normal font.
void FolianSetFont(CFolianRichText& view, int32_t start, int32_t end, FolianFontKind kind);
// Re-sets every run's font for the view's current magnification and normal font, and scales
// the indents from `oldMagnification`; records no undo step.
void FolianRefont(CFolianRichText& view, int32_t oldMagnification);

// Undo, Redo, Cut, Copy, Paste, Delete, Select All.
class CFolianEditCommands : public CLxCommandHandler {
public:
    explicit CFolianEditCommands(CFolianRichText& view);
};

// Plain, Bold, Italic, Underline, Overstrike, Small Caps, Superscript, Subscript and the
// three case changes.
class CFolianStyleCommands : public CLxCommandHandler {
public:
    explicit CFolianStyleCommands(CFolianRichText& view);

private:
    void AddCaseCommands(CFolianRichText& view);
};

// Normal, Small, Large fonts; the three alignments and the four indents.
class CFolianParagraphCommands : public CLxCommandHandler {
public:
    explicit CFolianParagraphCommands(CFolianRichText& view);
};
