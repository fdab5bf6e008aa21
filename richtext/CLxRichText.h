/** @file CLxRichText.h
 ** The framework's styled-text component: a whole document's text, character styles,
 ** paragraph formats, embedded objects, lines and selection. **/
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CLxColor.h"
#include "CLxCustomControl.h"
#include "CLxFormatTable.h"
#include "CLxObjectList.h"
#include "CLxRunTable.h"
#include "CLxString.h"
#include "CLxStyleTable.h"
#include "CLxTextStore.h"
#include "LxFind.h"
#include "LxGeometry.h"
#include "LxObjectRegistry.h"
#include "LxRichTextTypes.h"
#include "LxUndoStep.h"

class CLxContextMenu;
class CLxDragMessage;
class ILxDragImp;
class LxFlavourSource;
class ILxGraphicsContextImp;
class ILxScrapImp;
class RTFlavorTranslator;
class RTObjectHandler;
struct LxUndoStep;

// Where the component is shown; null while detached (nothing is laid out or drawn then).
struct LxRichTextView {
    int32_t textWidth = 0;
    LxRect visible;
    int32_t documentHeight = 0;
};

// What GetParagraphInfo answers.
struct LxParagraphInfo {
    int32_t runStart = 0;
    int32_t nextRunStart = 0;
    int32_t justification = 0;
    int32_t firstIndent = 0;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
};

// A stretch of text in one style, as the walking queries report it.
struct LxStyledRun {
    int32_t start = 0;
    int32_t end = 0;
    int32_t styleIndex = 0;
    const LxCharFormat* format = nullptr;
};

// A paragraph with its format: [start, end), end just past its paragraph end (or the text
// length for a last paragraph without one).
struct LxFormattedParagraph {
    int32_t start = 0;
    int32_t end = 0;
    int32_t formatIndex = 0;
    const LxParaFormat* format = nullptr;
};

// Positions are UTF-16 code-unit indices, clamped to [0, length]; -1 as a start stands for the
// selection start and as an end for the selection end. Operations return 0 or a negative
// status (LxRichTextTypes.h); a failing call leaves the document unchanged.
//
// The model lives in the parts it is built of (text store, run tables, style and paragraph
// tables, object list); this class ties them together and keeps their references straight.
// Layout (the line table, measuring and drawing) is implemented in CLxRichTextLayout*.cpp; the
// model calls LayoutChanged() after every edit and MeasureFormat() for every new style.
class CLxRichText : public CLxCustomControl {
public:
    CLxRichText(int32_t id, CLxContainer* parent);
    ~CLxRichText() override;
    CLxRichText(const CLxRichText&) = delete;
    CLxRichText& operator=(const CLxRichText&) = delete;

    // --- Virtual operations, in slot order (81 to 93). ---
    // 81: rebuilds the whole line table.
    virtual void Relayout();
    // 82: the context menu for a secondary click at `point`, owned by the component; none by
    // default.
    virtual CLxContextMenu* ContextMenuAt(const LxPoint& point);
    // 83: draws `count` code units at the pen and advances it; a final paragraph end is not
    // drawn.
    virtual void DrawRun(const char16_t* text, int32_t count, const LxCharFormat& format,
                         int32_t baseline, int32_t& penX, ILxGraphicsContextImp& context);
    // 84: the offset under `x` in the run; beyond the run, the run's end with x reduced by its
    // width.
    virtual int32_t PixelToOffset(const char16_t* text, int32_t count, const LxCharFormat& format,
                                  int32_t& x, ILxGraphicsContextImp& context);
    // 85: the width of the first `offset` code units.
    virtual int32_t OffsetToPixel(const char16_t* text, int32_t count, const LxCharFormat& format,
                                  int32_t offset, ILxGraphicsContextImp& context);
    // 86: where the line starting in [runStart, runEnd) breaks: 0 no break in the run (width
    // reduced by the run's), 1 a break opportunity or paragraph end, 2 inside a word.
    virtual int32_t FindLineBreak(const char16_t* text, int32_t end, int32_t runStart,
                                  int32_t runEnd, int32_t& widthLeft, int32_t& breakAt,
                                  ILxGraphicsContextImp& context);
    // 87: after every insertion and deletion.
    virtual void TextChanged(int32_t position, int32_t lengthChange);
    // 88: after SetAttributes; `mask` has LxAttributeMaskBit() of each attribute set.
    virtual void AttributesChanged(int32_t position, uint32_t mask);
    // 89: after the view moved by auto-scroll or replace all.
    virtual void Scrolled();
    // 90: progress of a long operation (0 layout, 1 replace all); non-zero stops it.
    virtual int32_t Progress(int32_t operation, double fraction);
    // 91: the undo history changed (0 step pushed, 1 added inside a compound step, 2 compound
    // step pushed).
    virtual void UndoHistoryChanged(int32_t code, LxUndoStep* step);
    // 92: the selection changed.
    virtual void SelectionChanged();
    // 93: pastes from `scrap`, or from the clipboard when null.
    virtual LxStatus Paste(ILxScrapImp* scrap);

    // The paint operation: the visible lines, the selection and the caret.
    void Draw(ILxGraphicsContextImp& context, const LxRect& area) override;

    // --- Text and structure. ---
    int32_t TextLength() const { return m_text.Length(); }
    int32_t ParagraphEndCount() const { return m_text.ParagraphEnds(); }
    const char16_t* Text() const { return m_text.Units(); }
    const CLxTextStore& TextStore() const { return m_text; }
    const CLxRunTable& CharRuns() const { return m_charRuns; }
    const CLxRunTable& ParaRuns() const { return m_paraRuns; }
    const CLxStyleTable& Styles() const { return m_styles; }
    const CLxParaTable& ParaFormats() const { return m_paraFormats; }
    const CLxObjectList& Objects() const { return m_objects; }
    const CMemBuffer& Lines() const { return m_lines; }
    int32_t LineCount() const { return m_lineCount; }
    // The style and paragraph format in force at a position.
    const LxCharFormat& StyleAt(int32_t position) const;
    const LxParaFormat& ParaFormatAt(int32_t position) const;
    const LxCharFormat& DefaultFormat() const { return m_defaultFormat; }

    // Walks the character runs overlapping [start, end), cut to the range, in text order; the
    // walk stops when `visit` returns false. For the markup writer.
    void WalkStyledRuns(int32_t start, int32_t end,
                        const std::function<bool(const LxStyledRun&)>& visit) const;
    // Walks the paragraphs overlapping [start, end), whole, with their formats.
    void WalkParagraphs(int32_t start, int32_t end,
                        const std::function<bool(const LxFormattedParagraph&)>& visit) const;

    // --- Attributes. ---
    LxStatus GetAttributes(int32_t position, int32_t count, const uint32_t codes[],
                           void* const values[], const uint32_t sizes[]);
    // `count` may carry the kLxRelative... flags of LxAttributeCodes.h.
    LxStatus SetAttributes(int32_t start, int32_t end, uint32_t count, const uint32_t codes[],
                           const void* const values[], const uint32_t sizes[]);
    LxStatus GetSelectionAttribute(uint32_t code, uint32_t size, void* value, bool* uniform);
    // The style text typed at an empty selection takes (refreshed from the text when stale).
    const LxCharFormat& TypingStyle();

    // --- Editing. ---
    LxStatus Insert(int32_t start, int32_t end, const char16_t* text, int32_t length,
                    uint32_t flags = 0, int32_t flavourCount = 0,
                    const uint32_t flavourCodes[] = nullptr,
                    const CMemBuffer* const flavourData[] = nullptr);
    LxStatus InsertObject(uint32_t kind, const CMemBuffer* data, int32_t width = 32,
                          int32_t height = 32, int32_t depth = 0);
    LxStatus Delete(int32_t start, int32_t end);

    // --- Clipboard and drag and drop (CLxRichTextClipboard.cpp, CLxRichTextDrag.cpp). ---
    // Copy renders the selection in every flavour of the engine onto the clipboard; Cut copies
    // and then deletes the selection (kind 5); Clear deletes it without copying.
    LxStatus Cut();
    LxStatus Copy();
    LxStatus Clear();
    // The flavour a paste from `scrap` (the clipboard when null) would use, or 0.
    uint32_t CanPaste(ILxScrapImp* scrap);
    // Renders [start, end) in one flavour (LxScrapWrite.h): -109 without a buffer, -50 for start
    // after end, -1852 for a flavour the engine does not render.
    LxStatus GetFlavourData(CMemBuffer* buffer, uint32_t flavour, int32_t start, int32_t end) const;
    // Reads `rtf` through RTFPutter and puts it in place of the selection as one edit of `kind`;
    // a reader failure changes nothing and returns the reader's status.
    LxStatus PasteRtf(const CMemBuffer& rtf, int32_t kind = kLxUndoPaste);
    // Whether a pointer at `point` is still a click for a press at `press`: inside a square of
    // 3 pixels each way.
    static bool WithinClickSquare(const LxPoint& press, const LxPoint& point);
    // Drags the selection in every flavour (copy or move); returns the effect the receiver
    // chose. A move to another component deletes the selection here afterwards.
    int32_t DragSelection();
    // The drag messages 31 to 34 (the component's drop handler sends them here).
    bool HandleDragMessage(int16_t type, CLxDragMessage* message);
    // The caret shown while a drag is over the component; -1 when none.
    int32_t DropPosition() const { return m_dropPosition; }

    // --- Input and undo (CLxRichTextInput.cpp, CLxRichTextUndo.cpp). ---
    // The keyboard's editing and movement: a key press as the handler receives it. Returns
    // whether the key is one the component handles (a refused edit still counts as handled).
    bool HandleKey(char16_t character, int32_t key, uint8_t modifiers);
    // Moves the caret by one of the twelve movements (LxCaretMove), extending with `extend`.
    void MoveCaret(int32_t movement, bool extend);
    // Typing steps; refused silently on a read-only component.
    void TypeCharacter(char16_t unit);
    void DeleteBackward();
    void DeleteForward();
    // The mouse, as the handler receives it (CLxRichTextMouse.cpp): clicks place the caret or
    // select a word or paragraph, Shift extends, a drag with the button down extends.
    bool HandleMouse(int32_t action, int32_t button, const LxPoint& point, uint8_t modifiers);
    // The word or paragraph around a position, as a double or triple click selects it.
    void WordAround(int32_t position, int32_t* start, int32_t* end) const;
    // Select All: [0, text length], without scrolling.
    void SelectAll();
    // The caret blink tick: shows or hides the caret of an empty selection in a view.
    void BlinkCaret();
    // The auto-scroll tick while a drag-selection's pointer is beyond the view: scrolls toward
    // it, at most 60 pixels a tick, and extends the selection to it.
    void AutoScrollTick();
    // Converts the selected text's letter case in place (0 lower, 1 upper, 2 initial capitals,
    // starting afresh in each character run) as one undo step of kind 11; -9476 when read-only,
    // -50 for another mode.
    LxStatus ChangeCase(int32_t mode);
    LxStatus Undo();
    LxStatus Redo();
    // The memory the undo list may hold, in bytes of saved content (the newest step is always
    // kept, however large): past it the oldest steps are dropped. 128 MiB at first.
    void SetUndoMemoryLimit(size_t bytes) {
        m_undoLimit = bytes;
        TrimUndoHistory();
    }
    size_t UndoMemoryLimit() const { return m_undoLimit; }
    // The newest step of each list, with its lengths up to date.
    const LxUndoStep* UndoList();
    const LxUndoStep* RedoList();

    // --- Find and replace (CLxRichTextFind.cpp). Each returns 0 when something was found or
    // done, 70 when nothing matched, 71 for a pattern that cannot be prepared, 72 when the
    // match limit stopped the search, 73 when Replace All would make the text too large, -128
    // when the progress operation stopped Replace All; LastFindError() says why for 71 to 73.
    // A failing call leaves text and selection as they were. ---
    // Searches from the selection's end; a match becomes the selection.
    LxStatus FindNext(const LxFindRequest& request);
    // Searches backwards from the selection's start for the last match ending there or before.
    LxStatus FindPrevious(const LxFindRequest& request);
    // Replaces the selection when it is exactly one match (one edit of kind 1).
    LxStatus ReplaceCurrent(const LxFindRequest& request);
    // Replaces every match from the selection's start to the end as one edit (kind 13).
    LxStatus ReplaceAll(const LxFindRequest& request, int32_t* count);
    const CLxString& LastFindError() const { return m_findError; }

    // --- Selection. ---
    // `flag` 1 is for find and replace.
    void SetSelection(int32_t start, int32_t end, int32_t flag = 0);
    void GetSelection(int32_t* start, int32_t* end) const;
    void GetSelectedText(CLxString& text) const;

    // --- Objects. ---
    LxStatus GetObjectAt(int32_t position, LxObjectRecord** object) const;
    // The position of the last object before `position` (-1: the text length), or -1.
    int32_t PreviousObject(int32_t position, LxObjectRecord** object) const;
    // Adds a kind to this component's own table, looked up before the process-wide one.
    void AddOwnObjectKind(uint32_t code, RTObjectHandler* handler);

    LxParagraphInfo GetParagraphInfo(int32_t position) const;

    // Operation 1 sets the bits, 0 clears them, -2 toggles them, -1 only reads; returns whether
    // any of them was set before.
    bool SetOption(uint32_t mask, int32_t operation);
    uint32_t Options() const { return m_options; }
    uint32_t State() const { return m_state; }
    uint32_t EditCount() const { return m_editCount; }

    const CLxColor& MarkRed() const { return m_red; }
    const CLxColor& MarkBlue() const { return m_blue; }
    const CLxColor& MarkGreen() const { return m_green; }

    // --- Process-wide registries. ---
    static LxStatus RegisterObjectKind(uint32_t code, const CLxString& name,
                                       RTObjectHandler* handler);
    static LxStatus UnregisterObjectKind(uint32_t code, RTObjectHandler* handler);
    static LxStatus RegisterTranslator(uint32_t code, const CLxString& name,
                                       RTFlavorTranslator* translator);
    static LxStatus UnregisterTranslator(uint32_t code, RTFlavorTranslator* translator);

    // --- Layout queries (CLxRichTextLayout*.cpp). ---
    // `side` gets -1 below the last line, else 0.
    int32_t PositionFromPoint(const LxPoint& point, int32_t* side);
    LxPoint PointFromPosition(int32_t position);
    int32_t LineFromPosition(int32_t position) const;
    int32_t LineFromY(int32_t y) const;
    int32_t LineHeight(int32_t fromLine, int32_t toLine) const;
    void SetView(LxRichTextView* view) { m_view = view; }
    LxRichTextView* View() const { return m_view; }

    // --- Scrolling (CLxRichTextScroll.cpp). The view's visible rectangle is the one scroll
    // position: its top is the document's y shown at the component's top, its height how much
    // shows. ---
    // Moves the visible top to `top`, kept within [0, document height - visible height].
    void ScrollTo(int32_t top);
    int32_t ScrollTop() const { return m_view ? m_view->visible.y : 0; }
    // Scrolls as little as makes the selection's moving end (the caret) visible.
    void ScrollSelectionIntoView();
    // Called after the visible top or the document height changed: the window's scroll bar
    // follows through it, and its commands come back through ScrollTo.
    void SetScrollListener(std::function<void()> listener) {
        m_scrollListener = std::move(listener);
    }
    // A point of the component (mouse, drag) in the text's coordinates: the column is centred
    // and the text scrolled by the view.
    LxPoint TextPointFromComponent(const LxPoint& point) const;

    // Every invariant of the model (runs, sentinels, merged neighbours, reference counts,
    // paragraph ends, object positions); for tests and debugging. Describes the first broken
    // one in `why` when given.
    bool CheckConsistency(std::string* why = nullptr) const;

protected:
    // Layout hook: lines from `first` to `last` (positions after the edit) changed.
    void LayoutChanged(int32_t first, int32_t last);
    // Fills the cached line height and ascent of a new style.
    void MeasureFormat(LxCharFormat& format);
    // Undo hook: an edit of `kind` saving `contentMask` is about to replace [start, end). Raises
    // the edit counter; the undo history itself is the editing code's.
    void RecordUndoStep(int32_t kind, uint32_t contentMask, int32_t start, int32_t end);

    // --- Model internals shared by the .cpp files. ---
    int32_t ResolveStart(int32_t position) const;
    int32_t ResolveEnd(int32_t position) const;
    // Gives [start, end) the style `fn` makes of each run's style; returns the first and last
    // runs touched. Styles are acquired for the new and released for the old.
    LxStatus RestyleRange(int32_t start, int32_t end,
                          const std::function<LxCharFormat(const LxCharFormat&)>& fn);
    LxStatus ReformatParagraphs(int32_t start, int32_t end,
                                const std::function<LxParaFormat(const LxParaFormat&)>& fn);
    // Inserts without deleting first; the text takes `style`.
    LxStatus InsertUnits(int32_t position, const char16_t* text, int32_t length,
                         const LxCharFormat& style);
    // Removes [start, end) with everything in it; no notification.
    void RemoveRange(int32_t start, int32_t end);
    void ApplyInsertFlavours(int32_t position, int32_t length, int32_t flavourCount,
                             const uint32_t flavourCodes[], const CMemBuffer* const flavourData[]);
    // A new object record matched to its kind's handler and measured by it; a handler's
    // non-zero status is returned and nothing is made.
    LxStatus NewObjectRecord(uint32_t kind, const CMemBuffer* data, int32_t width, int32_t height,
                             int32_t depth, std::unique_ptr<LxObjectRecord>& made);
    // Links `record` for the U+FFFC at `position` and gives that code unit a style of its own.
    LxStatus AttachObject(int32_t position, std::unique_ptr<LxObjectRecord> record);
    void DisposeObject(LxObjectRecord* record);
    // Moves the line records after an edit that replaced `removed` code units at `position` by
    // `inserted` ones; the layout code then measures the changed lines again.
    void ShiftLines(int32_t position, int32_t removed, int32_t inserted);
    // After a deletion at `position`, keeps paragraph runs starting at paragraph starts.
    void AlignParagraphRun(int32_t position);
    // The start of the paragraph containing `position`, and the end just past its paragraph
    // end (the text length for a last paragraph without one).
    int32_t ParagraphStart(int32_t position) const;
    int32_t ParagraphEnd(int32_t position) const;
    void ReleaseStyle(int32_t index);
    void ReleaseParaFormat(int32_t index);
    void InvalidateTypingStyle() { m_state &= ~kLxRtStateTypingValid; }
    // Puts the handler of the drag messages into the component's chain.
    void InstallDropHandler();
    // Paste from a source (clipboard or drag): `fromClipboard` records kind 4, else kind 1.
    LxStatus PasteFrom(const LxFlavourSource& source, bool fromClipboard);
    uint32_t PasteFlavour(const LxFlavourSource& source) const;
    // Inserts an object from the first registered kind or translator the source can give.
    LxStatus PasteObject(const LxFlavourSource& source);
    // Moves [from, to) of this component's text to `position` as one edit (kind 6).
    LxStatus MoveRange(int32_t from, int32_t to, int32_t position, const LxFlavourSource& source);

    // One match of Replace All: [start, end) becomes `length` code units of the collected
    // replacements from `offset`.
    struct LxReplacement {
        int32_t start;
        int32_t end;
        int32_t offset;
        int32_t length;
    };
    LxStatus SearchForward(LxFindPattern& pattern, bool wholeWord, int32_t from, int32_t* start,
                           int32_t* end);
    LxStatus SearchBackward(LxFindPattern& pattern, bool wholeWord, int32_t before, int32_t* start,
                            int32_t* end);
    bool IsWholeWord(int32_t start, int32_t end) const;
    // Scrolls the view (when there is one) so that the selection's first line shows, and
    // calls Scrolled.
    void RevealSelection();
    // Makes every replacement in one pass over the text, the runs and the objects, recorded as
    // one undo step of kind 13.
    void ApplyReplacements(const std::vector<LxReplacement>& matches, const std::u16string& texts);

    // Removes [start, end) recording an undo step of `kind`.
    LxStatus DeleteRange(int32_t start, int32_t end, int32_t kind);
    // Undo history internals (CLxRichTextUndo.cpp).
    std::unique_ptr<LxUndoStep> MakeUndoStep(int32_t kind, uint32_t contentMask, int32_t start,
                                             int32_t end) const;
    void SaveRange(LxUndoStep& step, uint32_t contentMask, int32_t start, int32_t end,
                   int32_t shift) const;
    bool MergeIntoNewest(int32_t kind, int32_t start, int32_t end);
    void CloseOpenStep();
    void ApplyUndoStep(LxUndoStep& step);
    LxStatus ApplyFromList(std::unique_ptr<LxUndoStep>& list, std::unique_ptr<LxUndoStep>& other);
    // Drops the oldest undo steps once the list holds more than the memory limit.
    void TrimUndoHistory();

    CLxTextStore m_text;
    CLxRunTable m_charRuns;
    CLxRunTable m_paraRuns;
    CLxStyleTable m_styles;
    CLxParaTable m_paraFormats;
    CLxObjectList m_objects;
    std::vector<LxObjectKindEntry> m_ownKinds;

    int32_t m_selStart = 0;
    int32_t m_selEnd = 0;
    int32_t m_anchorStart = 0;
    int32_t m_anchorEnd = 0;
    LxCharFormat m_typingStyle;
    uint32_t m_state = 0;
    uint32_t m_options = kLxRtInitialOptions;
    uint32_t m_editCount = 0;
    int32_t m_lastUndoKind = 0;
    std::unique_ptr<LxUndoStep> m_undoList;  // newest first
    std::unique_ptr<LxUndoStep> m_redoList;
    size_t m_undoLimit = size_t(128) << 20;
    // What the undo list holds, counted as steps are pushed (exact after each trim).
    size_t m_undoBytes = 0;
    // The newest recorded step, while its inserted length still follows the text's length.
    LxUndoStep* m_openStep = nullptr;
    int32_t m_openBaseLength = 0;
    // Mouse tracking.
    int32_t m_clickCount = 0;
    int32_t m_clickPosition = -1;
    int32_t m_lastClickPosition = -1;
    uint64_t m_lastClickTime = 0;
    LxPoint m_pressPoint;
    bool m_moved = false;
    bool m_clickedInSelection = false;
    CLxString m_findError;
    // The compound step collecting the steps of an undo or redo being applied.
    LxUndoStep* m_compound = nullptr;

    LxCharFormat m_defaultFormat;
    LxParaFormat m_defaultPara;
    CLxColor m_red{255, 0, 0};
    CLxColor m_blue{0, 0, 255};
    CLxColor m_green{0, 96, 0};

    // Layout state, filled by the layout code.
    CMemBuffer m_lines;  // LxLineRecord, one past the last line
    int32_t m_lineCount = 0;
    LxRichTextView* m_view = nullptr;
    int32_t m_widestLine = 0;

    // Drag and drop state.
    int32_t m_dropPosition = -1;
    bool m_dragging = false;  // a drag of the selection started here is in progress
    int32_t m_dragStart = 0;
    int32_t m_dragEnd = 0;
    bool m_droppedOnSelf = false;

    // Scrolling state.
    std::function<void()> m_scrollListener;
    int32_t m_shownDocumentHeight = -1;  // the height the listener last heard of
    bool m_autoScrolling = false;        // the auto-scroll timer runs
    LxPoint m_pointer;                   // the last pointer of a drag-selection (component)
    // A Tab or Return press is followed by its character message, which carries the same key:
    // the key whose character message is due next, or 0.
    int32_t m_pairedKey = 0;
    bool m_contextPress = false;  // a secondary press is waiting for its release

    // Scrolling internals.
    void NoteDocumentHeight();
    void ExtendSelectionTo(const LxPoint& point);
    void StopAutoScroll();
    // HandleKey without the scrolling that follows it.
    bool ActOnKey(char16_t character, int32_t key, uint8_t modifiers);
};
