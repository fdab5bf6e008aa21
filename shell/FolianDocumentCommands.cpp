/** @file FolianDocumentCommands.cpp
 ** Editing, style, font and paragraph commands of the document view. **/
#include "FolianDocumentCommands.h"

#include <vector>

#include "CFolianRichText.h"
#include "CLxColor.h"
#include "CLxCommand.h"
#include "FolianCommands.h"
#include "LxAttributeCodes.h"
#include "LxFontNames.h"
#include "LxFourCC.h"

namespace {

// An indent step of OML's \t, in pixels at magnification 1.
constexpr int32_t kIndentStep = 8;

// Reads the selection into the two ends; they are equal when nothing is selected.
void Selection(const CFolianRichText& view, int32_t* start, int32_t* end) {
    view.GetSelection(start, end);
}

// The selection's value of a one-byte attribute: set only when the whole selection has it.
bool SelectionHas(CFolianRichText& view, uint32_t code) {
    // Asks for the attribute as one byte; a failed query counts as not set.
    uint8_t value = 0;
    bool uniform = false;
    if (view.GetSelectionAttribute(code, 1, &value, &uniform) != kLxOk) return false;
    return uniform && value != 0;
}

// Reads a four-byte attribute over the selection. `uniform` is forced false when the query fails,
// so callers must trust the value only when `uniform` is true.
int32_t SelectionNumber(CFolianRichText& view, uint32_t code, bool* uniform) {
    int32_t value = 0;
    *uniform = false;
    if (view.GetSelectionAttribute(code, 4, &value, uniform) != kLxOk) *uniform = false;
    return value;
}

// Writes the one-byte flag over the current selection as a single attribute set.
void SetFlag(CFolianRichText& view, uint32_t code, bool on) {
    int32_t start = 0, end = 0;
    Selection(view, &start, &end);
    const uint8_t value = on ? 1 : 0;
    const uint32_t codes[] = {code};
    const void* values[] = {&value};
    const uint32_t sizes[] = {1};
    view.SetAttributes(start, end, 1, codes, values, sizes);
}

// With an empty selection the typing style decides and counts as uniform. Otherwise the kind at
// the selection start is compared with each styled run, and the callback returns false at the
// first differing run, leaving `same` false.
FolianFontKind SelectionFontKind(CFolianRichText& view, bool* uniform) {
    int32_t start = 0, end = 0;
    Selection(view, &start, &end);
    auto kindOf = [](const LxCharFormat& format) {
        return FolianFontKindOf(LxFontNameAt(format.font), format.baselineShift);
    };
    if (start == end) {
        *uniform = true;
        return kindOf(view.TypingStyle());
    }
    const FolianFontKind first = kindOf(view.StyleAt(start));
    bool same = true;
    view.WalkStyledRuns(start, end, [&](const LxStyledRun& run) {
        same = kindOf(*run.format) == first;
        return same;
    });
    *uniform = same;
    return first;
}

// The result of SetOption on the read-only option is taken as the read-only state. Every enable
// check below uses it.
bool IsReadOnly(CFolianRichText& view) { return view.SetOption(kLxRtOptReadOnly, -1); }

// The indent commands as (left, first) pairs in steps, as OML's \t makes them.
struct IndentShape {
    int32_t command;
    int32_t left;
    int32_t first;
};
// Left and first-line indents in steps, which are scaled by kIndentStep times the magnification.
// For example, Body Indent at magnification 2 sets a left indent of 16 and a first-line indent of
// -16.
constexpr IndentShape kIndents[] = {
    {kCmdNoIndent, 0, 0},
    {kCmdBlockIndent, 1, 0},
    {kCmdBodyIndent, 1, -1},
    {kCmdFirstLineIndent, 0, 1},
};

struct StyleFlag {
    int32_t command;
    uint32_t code;
};
// Each style command paired with the one-byte attribute it toggles; Plain clears these same five
// codes.
constexpr StyleFlag kStyleFlags[] = {
    {kCmdStyleBold, LxFourCC("bold")},      {kCmdStyleItalic, LxFourCC("ital")},
    {kCmdStyleUnderline, LxFourCC("undl")}, {kCmdStyleOverstrike, LxFourCC("strk")},
    {kCmdStyleSmallCaps, LxFourCC("alcp")},
};

}  // namespace

// FolianFontFor picks the name, point size and baseline shift from the kind, the magnification and
// the large-base-font setting. All three are then set together over the range.
void FolianSetFont(CFolianRichText& view, int32_t start, int32_t end, FolianFontKind kind) {
    const FolianFontSpec font = FolianFontFor(kind, view.Magnification(), view.LargeBaseFont());
    const uint32_t codes[] = {LxFourCC("font"), LxFourCC("ptsz"), LxFourCC("xshf")};
    const void* values[] = {&font.name, &font.size, &font.shift};
    const uint32_t sizes[] = {0, 4, 4};
    view.SetAttributes(start, end, 3, codes, values, sizes);
}

// Undo recording is switched off and its previous state kept, so that only a view that was
// recording is switched back on at the end.
void FolianRefont(CFolianRichText& view, int32_t oldMagnification) {
    const bool recording = view.SetOption(kLxRtOptRecordUndo, 0);
    const int32_t length = view.TextLength();
    struct Piece {
        int32_t start, end;
        FolianFontKind kind;
    };
    // Runs are collected first and re-fonted afterwards, so the attributes are not changed while
    // the walk is still visiting them. Runs holding an object are left alone.
    std::vector<Piece> pieces;
    view.WalkStyledRuns(0, length, [&](const LxStyledRun& run) {
        if (!run.format->object)
            pieces.push_back(
                {run.start, run.end,
                 FolianFontKindOf(LxFontNameAt(run.format->font), run.format->baselineShift)});
        return true;
    });
    for (const Piece& piece : pieces) FolianSetFont(view, piece.start, piece.end, piece.kind);
    // Indents are only rescaled when the magnification changed, and the positive check keeps the
    // division from being by zero.
    if (oldMagnification != view.Magnification() && oldMagnification > 0) {
        struct Para {
            int32_t start, end, left, first;
        };
        std::vector<Para> paragraphs;
        view.WalkParagraphs(0, length, [&](const LxFormattedParagraph& paragraph) {
            if (paragraph.format->leftIndent != 0 || paragraph.format->firstIndent != 0)
                paragraphs.push_back({paragraph.start, paragraph.end, paragraph.format->leftIndent,
                                      paragraph.format->firstIndent});
            return true;
        });
        for (const Para& p : paragraphs) {
            // The division comes before the multiplication. For example, a left indent of 16 going
            // from magnification 2 to 3 becomes 16/2*3 = 24.
            const int32_t left = p.left / oldMagnification * view.Magnification();
            const int32_t first = p.first / oldMagnification * view.Magnification();
            const uint32_t codes[] = {LxFourCC("lein"), LxFourCC("fidt")};
            const void* values[] = {&left, &first};
            const uint32_t sizes[] = {4, 4};
            view.SetAttributes(p.start, p.end, 2, codes, values, sizes);
        }
    }
    // Layout and a full repaint follow, because font sizes and indents may have changed
    // everywhere.
    if (recording) view.SetOption(kLxRtOptRecordUndo, 1);
    view.Relayout();
    view.InvalidateAll();
}

// Every handler captures the view by pointer, so the view must outlive this command handler.
CFolianEditCommands::CFolianEditCommands(CFolianRichText& view) {
    CFolianRichText* v = &view;
    auto hasSelection = [v](CLxCommand& command) {
        int32_t start = 0, end = 0;
        v->GetSelection(&start, &end);
        command.enabled = start != end;
    };
    // Cut and Delete need both a non-empty selection and a writable view; Copy only needs the
    // selection.
    auto writableSelection = [v, hasSelection](CLxCommand& command) {
        hasSelection(command);
        command.enabled = command.enabled && !IsReadOnly(*v);
    };
    Add(
        kCmdUndo, [v](CLxCommand&) { v->Undo(); },
        [v](CLxCommand& command) { command.enabled = v->UndoList() != nullptr; });
    Add(
        kCmdRedo, [v](CLxCommand&) { v->Redo(); },
        [v](CLxCommand& command) { command.enabled = v->RedoList() != nullptr; });
    Add(
        kCmdCut, [v](CLxCommand&) { v->Cut(); }, writableSelection);
    Add(
        kCmdCopy, [v](CLxCommand&) { v->Copy(); }, hasSelection);
    Add(
        kCmdPaste, [v](CLxCommand&) { v->Paste(nullptr); },
        [v](CLxCommand& command) { command.enabled = !IsReadOnly(*v) && v->CanPaste(nullptr); });
    // Calls the CLxRichText base class's Clear on the view.
    Add(
        kCmdDelete, [v](CLxCommand&) { static_cast<CLxRichText*>(v)->Clear(); }, writableSelection);
    Add(
        kCmdSelectAll, [v](CLxCommand&) { v->SelectAll(); },
        [v](CLxCommand& command) { command.enabled = v->TextLength() > 0; });
}

// Each command gets an action and an update callback, which sets the enabled and checked state.
CFolianStyleCommands::CFolianStyleCommands(CFolianRichText& view) {
    CFolianRichText* v = &view;
    Add(
        kCmdStylePlain,
        [v](CLxCommand&) {
            int32_t start = 0, end = 0;
            Selection(*v, &start, &end);
            const uint8_t off = 0;
            const uint32_t codes[] = {LxFourCC("bold"), LxFourCC("ital"), LxFourCC("undl"),
                                      LxFourCC("strk"), LxFourCC("alcp")};
            const void* values[] = {&off, &off, &off, &off, &off};
            const uint32_t sizes[] = {1, 1, 1, 1, 1};
            v->SetAttributes(start, end, 5, codes, values, sizes);
        },
        [v](CLxCommand& command) {
            command.enabled = !IsReadOnly(*v);
            bool any = false;
            for (const StyleFlag& flag : kStyleFlags) {
                uint8_t value = 0;
                bool uniform = false;
                v->GetSelectionAttribute(flag.code, 1, &value, &uniform);
                any = any || value != 0 || !uniform;
            }
            command.checked = !any;
        });
    for (const StyleFlag& flag : kStyleFlags) {
        const uint32_t code = flag.code;
        // Toggles the flag. A selection that is only partly bold has SelectionHas false, so Bold
        // sets it on the whole selection.
        Add(
            flag.command, [v, code](CLxCommand&) { SetFlag(*v, code, !SelectionHas(*v, code)); },
            [v, code](CLxCommand& command) {
                command.enabled = !IsReadOnly(*v);
                command.checked = SelectionHas(*v, code);
            });
    }
    for (const auto& [command, kind] :
         {std::pair{kCmdStyleSuperscript, FolianFontKind::Superscript},
          std::pair{kCmdStyleSubscript, FolianFontKind::Subscript}}) {
        const FolianFontKind wanted = kind;
        Add(
            command,
            [v, wanted](CLxCommand&) {
                bool uniform = false;
                const bool on = SelectionFontKind(*v, &uniform) == wanted && uniform;
                int32_t start = 0, end = 0;
                Selection(*v, &start, &end);
                FolianSetFont(*v, start, end, on ? FolianFontKind::Normal : wanted);
            },
            [v, wanted](CLxCommand& command) {
                bool uniform = false;
                command.enabled = !IsReadOnly(*v);
                command.checked = SelectionFontKind(*v, &uniform) == wanted && uniform;
            });
    }
    AddCaseCommands(view);
}

// The three modes given to ChangeCase are 1, 0 and 2, and these commands are enabled only with a
// non-empty selection.
void CFolianStyleCommands::AddCaseCommands(CFolianRichText& view) {
    CFolianRichText* v = &view;
    // The selected letters themselves change case (one undo step), as the menu says.
    for (const auto& [command, mode] :
         {std::pair{kCmdStyleUppercase, 1}, std::pair{kCmdStyleLowercase, 0},
          std::pair{kCmdStyleInitialCaps, 2}}) {
        const int32_t m = mode;
        Add(
            command, [v, m](CLxCommand&) { v->ChangeCase(m); },
            [v](CLxCommand& command) {
                int32_t start = 0, end = 0;
                v->GetSelection(&start, &end);
                command.enabled = start != end && !IsReadOnly(*v);
            });
    }
}

// The font commands set the kind over the selection and are checked only when the whole selection
// has that kind.
CFolianParagraphCommands::CFolianParagraphCommands(CFolianRichText& view) {
    CFolianRichText* v = &view;
    for (const auto& [command, kind] : {std::pair{kCmdFontNormal, FolianFontKind::Normal},
                                        std::pair{kCmdFontSmall, FolianFontKind::Small},
                                        std::pair{kCmdFontLarge, FolianFontKind::Large}}) {
        const FolianFontKind wanted = kind;
        Add(
            command,
            [v, wanted](CLxCommand&) {
                int32_t start = 0, end = 0;
                Selection(*v, &start, &end);
                FolianSetFont(*v, start, end, wanted);
            },
            [v, wanted](CLxCommand& command) {
                bool uniform = false;
                command.enabled = !IsReadOnly(*v);
                command.checked = SelectionFontKind(*v, &uniform) == wanted && uniform;
            });
    }
    // The command ids are taken as kCmdAlignLeft plus 0, 1 and 2, so the three alignment commands
    // must have consecutive ids in the order left, center, right. The same number is written as
    // the justification value.
    for (int32_t justification = 0; justification < 3; ++justification) {
        const int32_t j = justification;
        Add(
            kCmdAlignLeft + j,
            [v, j](CLxCommand&) {
                int32_t start = 0, end = 0;
                Selection(*v, &start, &end);
                const uint32_t codes[] = {LxFourCC("pjst")};
                const void* values[] = {&j};
                const uint32_t sizes[] = {4};
                v->SetAttributes(start, end, 1, codes, values, sizes);
            },
            [v, j](CLxCommand& command) {
                bool uniform = false;
                const int32_t value = SelectionNumber(*v, LxFourCC("pjst"), &uniform);
                command.enabled = !IsReadOnly(*v);
                command.checked = uniform && value == j;
            });
    }
    for (const IndentShape& shape : kIndents) {
        const IndentShape s = shape;
        Add(
            s.command,
            [v, s](CLxCommand&) {
                int32_t start = 0, end = 0;
                Selection(*v, &start, &end);
                // Indents are stored in view pixels, so the step grows with magnification;
                // FolianRefont rescales them when the magnification changes.
                const int32_t step = kIndentStep * v->Magnification();
                const int32_t left = s.left * step, first = s.first * step;
                const uint32_t codes[] = {LxFourCC("lein"), LxFourCC("fidt")};
                const void* values[] = {&left, &first};
                const uint32_t sizes[] = {4, 4};
                v->SetAttributes(start, end, 2, codes, values, sizes);
            },
            [v, s](CLxCommand& command) {
                // Checked only when both indents are uniform across the selection and equal
                // exactly the shape's steps at the current magnification.
                bool leftSame = false, firstSame = false;
                const int32_t step = kIndentStep * v->Magnification();
                const int32_t left = SelectionNumber(*v, LxFourCC("lein"), &leftSame);
                const int32_t first = SelectionNumber(*v, LxFourCC("fidt"), &firstSame);
                command.enabled = !IsReadOnly(*v);
                command.checked =
                    leftSame && firstSame && left == s.left * step && first == s.first * step;
            });
    }
}
