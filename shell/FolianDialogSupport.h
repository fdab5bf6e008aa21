/** @file FolianDialogSupport.h
 ** Small helpers the shell's dialogs share: localised texts, and sizing a dialog to its
 ** layout. **/
#pragma once

#include <cstdint>

#include "CLxString.h"

class CLxContainer;
class CLxWindow;

// The localised string of that number, empty when there is none (no table, or a number past
// its end).
CLxString FolianText(uint32_t number);
// The same followed by ":".
CLxString FolianLabelText(uint32_t number);
// The string with ^1 replaced by `argument`.
CLxString FolianFormat(uint32_t number, const CLxString& argument);

// Sizes the window so that its client area holds the layout's preferred size, and lays it out.
void FolianFitWindow(CLxWindow& window);

class CLxLabel;

// `text` broken into lines of at most `columns` characters at spaces (a longer word stays
// whole on its line); native labels do not wrap by themselves.
CLxString FolianWrapText(const CLxString& text, uint32_t columns);
// Sets the label's text wrapped at `columns` and asks room for `lines` lines of that width
// (at least as many as the text needs), so that a dialog keeps its size when the text changes.
void FolianSetWrappedLabel(CLxLabel& label, const CLxString& text, uint32_t columns,
                           uint32_t lines = 0);
