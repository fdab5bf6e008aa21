/** @file FolianDialogSupport.cpp
 ** Localised texts and dialog sizing for the shell's dialogs. **/
#include "FolianDialogSupport.h"

#include "CLxGlobalVars.h"
#include "CLxLabel.h"
#include "CLxLocalStringManager.h"
#include "CLxWindow.h"

// Returns a copy of the string table's entry, so callers keep nothing that points into the table;
// a missing table and a missing entry both give an empty string.
CLxString FolianText(uint32_t number) {
    CLxLocalStringManager* strings = CLxGlobalVars::Get().Strings();
    const CLxString* text = strings ? strings->GetString(number) : nullptr;
    return text ? *text : CLxString();
}

// Same lookup as FolianText, but goes through GetLabel instead of GetString.
CLxString FolianLabelText(uint32_t number) {
    CLxLocalStringManager* strings = CLxGlobalVars::Get().Strings();
    const CLxString* text = strings ? strings->GetLabel(number) : nullptr;
    return text ? *text : CLxString();
}

// The argument is passed by address for the table to substitute; the result is copied out, empty
// when there is no table or the formatting gives nothing.
CLxString FolianFormat(uint32_t number, const CLxString& argument) {
    CLxLocalStringManager* strings = CLxGlobalVars::Get().Strings();
    const CLxString* text = strings ? strings->FormatString(number, &argument) : nullptr;
    return text ? *text : CLxString();
}

// The frame is the outer bounds minus the client size, and it is added to the preferred size. For
// example, preferred 300×200, outer 320×240 and client 300×210 give 320×230.
void FolianFitWindow(CLxWindow& window) {
    const LxSize wanted = window.PreferredSize();
    const LxRect outer = window.OuterBounds();
    const LxSize client = window.Size();
    window.SetSize(
        {wanted.width + outer.width - client.width, wanted.height + outer.height - client.height});
    window.LayoutWindow();
}

// Words are runs of characters up to a space or newline. A newline in the text ends the line, and
// any further spaces and newlines after it are skipped, so blank lines collapse. For example, "ab
// cd ef" at 5 columns gives "ab cd\nef", because 5+1+2 exceeds 5 when "ef" comes.
CLxString FolianWrapText(const CLxString& text, uint32_t columns) {
    CLxString out;
    uint32_t lineStart = 0;  // index in `out` where the current line starts
    uint32_t i = 0;
    const uint32_t length = text.Length();
    while (i < length) {
        uint32_t wordEnd = i;
        while (wordEnd < length && text.At(wordEnd) != u' ' && text.At(wordEnd) != u'\n') ++wordEnd;
        const uint32_t lineLength = out.Length() - lineStart;
        const uint32_t wordLength = wordEnd - i;
        // A word goes on a fresh line only when the line already holds something, so a word longer
        // than `columns` is written whole rather than split.
        if (lineLength > 0 && lineLength + 1 + wordLength > columns) {
            out.Append(u"\n", 1);
            lineStart = out.Length();
        } else if (lineLength > 0) {
            out.Append(u" ", 1);
        }
        out.Append(text.Text() + i, wordLength);
        i = wordEnd;
        if (i < length && text.At(i) == u'\n') {
            out.Append(u"\n", 1);
            lineStart = out.Length();
        }
        while (i < length && (text.At(i) == u' ' || text.At(i) == u'\n')) ++i;
    }
    return out;
}

// Lines are counted as one plus each newline. For example, "ab cd\nef" needs 2 lines, and at 5
// columns with `lines` 0 the preferred size is 35×36.
void FolianSetWrappedLabel(CLxLabel& label, const CLxString& text, uint32_t columns,
                           uint32_t lines) {
    const CLxString wrapped = FolianWrapText(text, columns);
    uint32_t needed = wrapped.IsEmpty() ? 0 : 1;
    for (uint32_t i = 0; i < wrapped.Length(); ++i) needed += wrapped.At(i) == u'\n';
    if (lines < needed) lines = needed;
    label.SetText(wrapped);
    // Seven pixels a character and eighteen a line fit the default dialog font.
    label.SetPreferredSize({static_cast<int32_t>(columns) * 7, static_cast<int32_t>(lines) * 18});
}
