/** @file LxRichTextTypes.h
 ** The rich-text engine's records (character and paragraph formats, runs, lines), its special
 ** code units, bit sets, options and statuses. **/
#pragma once

#include <cstdint>

#include "LxFourCC.h"
#include "LxStatus.h"

struct LxObjectRecord;

// Code units with a role in the text.
inline constexpr char16_t kLxParagraphEnd = 0x000D;
inline constexpr char16_t kLxLineFeed = 0x000A;
inline constexpr char16_t kLxPageBreak = 0x000C;
inline constexpr char16_t kLxObjectMark = 0xFFFC;

// U+000D, U+000A and U+000C all end a paragraph.
constexpr bool LxEndsParagraph(char16_t unit) {
    return unit == kLxParagraphEnd || unit == kLxLineFeed || unit == kLxPageBreak;
}

// Style bits.
inline constexpr uint32_t kLxStyleBold = 0x1;
inline constexpr uint32_t kLxStyleItalic = 0x2;
inline constexpr uint32_t kLxStyleUnderline = 0x4;
inline constexpr uint32_t kLxStyleStrike = 0x8;
// Case bits; only kLxCaseAll changes how text is shown (the handheld font rules).
inline constexpr uint32_t kLxCaseSmall = 0x1;
inline constexpr uint32_t kLxCaseAll = 0x2;
inline constexpr uint32_t kLxCaseLower = 0x4;
// Mark bits.
inline constexpr uint32_t kLxMarkLink = 0x1;
inline constexpr uint32_t kLxMarkChapter = 0x2;
inline constexpr uint32_t kLxMarkThird = 0x4;

// A character format: the body of a style-table entry, and the typing style. Line height and
// ascent are cached measurements, not part of the look: two formats that differ only there are
// the same style.
struct LxCharFormat {
    int32_t lineHeight = 0;  // ascent + descent + leading, pixels of the current context
    int32_t ascent = 0;
    uint32_t font = 0;  // index into the font-name table
    uint32_t styleBits = 0;
    int32_t pointSize = 12;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    LxObjectRecord* object = nullptr;  // the embedded object this style belongs to
    int32_t baselineShift = 0;         // positive raises
    uint32_t caseBits = 0;
    uint32_t markBits = 0;
    uint32_t custom[4] = {0, 0, 0, 0};

    // Every field but the cached measurements.
    bool SameLook(const LxCharFormat& other) const;
    // Font, style bits and point size: what the cached measurements depend on.
    bool SameMetrics(const LxCharFormat& other) const {
        return font == other.font && styleBits == other.styleBits && pointSize == other.pointSize;
    }
    uint64_t LookHash() const;
};

// A paragraph format.
struct LxParaFormat {
    int32_t justification = 0;  // 0 left, 1 centred, 2 right, 3 full
    int32_t firstIndent = 0;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;

    bool SameLook(const LxParaFormat& other) const {
        return justification == other.justification && firstIndent == other.firstIndent &&
               leftIndent == other.leftIndent && rightIndent == other.rightIndent;
    }
    uint64_t LookHash() const;
};

// One run: from `start` to the next run's start, in the format numbered `index`.
struct LxRunPair {
    int32_t start = 0;
    int32_t index = 0;
};

// One line of the line table; the table has one more record past the last line.
struct LxLineRecord {
    int32_t start = 0;           // position of the line's first code unit
    int32_t top = 0;             // pixels from the top of the text
    uint32_t ascentAndFlag = 0;  // low 31 bits: top to baseline; bit 31: begins a paragraph
    int32_t slack = 0;           // width left over on the line
};
inline constexpr uint32_t kLxLineBeginsParagraph = 0x80000000u;

// Options of CLxRichText (SetOption).
inline constexpr uint32_t kLxRtOptScrollToSelection = 0x1;
inline constexpr uint32_t kLxRtOptReadOnly = 0x8;
inline constexpr uint32_t kLxRtOptRecordUndo = 0x10;
inline constexpr uint32_t kLxRtOptSmartSpacing = 0x20;
inline constexpr uint32_t kLxRtOptSuspendLayout = 0x80;
inline constexpr uint32_t kLxRtOptNoRedraw = 0x400;
inline constexpr uint32_t kLxRtOptPlainPaste = 0x800;
inline constexpr uint32_t kLxRtOptMultiUndo = 0x1000;
inline constexpr uint32_t kLxRtOptSystemColour = 0x40000;
inline constexpr uint32_t kLxRtOptProgress = 0x80000;
inline constexpr uint32_t kLxRtInitialOptions = 0x41011;

// State bits of CLxRichText.
inline constexpr uint32_t kLxRtStateCaretShown = 0x80;
inline constexpr uint32_t kLxRtStateTracking = 0x100;
inline constexpr uint32_t kLxRtStateBackwards = 0x200;
inline constexpr uint32_t kLxRtStateTypingValid = 0x400;
inline constexpr uint32_t kLxRtStateDragOver = 0x1000;
inline constexpr uint32_t kLxRtStateDropAllowed = 0x2000;
inline constexpr uint32_t kLxRtStateApplyingUndo = 0x20000;
inline constexpr uint32_t kLxRtStateFindSelection = 0x800000;

// Flags of Insert.
inline constexpr uint32_t kLxInsertSmartSpace = 0x1;
inline constexpr uint32_t kLxInsertTyping = 0x2;
inline constexpr uint32_t kLxInsertPaste = 0x80000000u;

// Undo step kinds (the undo history itself belongs to the editing code).
enum LxUndoKind : int32_t {
    kLxUndoCompound = -1,
    kLxUndoInsert = 1,
    kLxUndoTyping = 2,
    kLxUndoPaste = 4,
    kLxUndoDeleteSelection = 5,
    kLxUndoDragMove = 6,
    kLxUndoCharAttributes = 7,
    kLxUndoParaAttributes = 8,
    kLxUndoDeleteBack = 9,
    kLxUndoDeleteForward = 10,
    kLxUndoChangeCase = 11,
    kLxUndoObjectResize = 12,
    kLxUndoReplaceAll = 13,
};
// What an undo step saves.
inline constexpr uint32_t kLxUndoSavesText = 0x1;
inline constexpr uint32_t kLxUndoSavesRuns = 0x2;
inline constexpr uint32_t kLxUndoSavesObjects = 0x4;
inline constexpr uint32_t kLxUndoSavesParagraphs = 0x8;
inline constexpr uint32_t kLxUndoSavesObjectSize = 0x10;

// Statuses of the rich-text engine.
inline constexpr LxStatus kLxRtBadParameter = -50;  // unknown attribute code, start after end
inline constexpr LxStatus kLxRtNoBuffer = -109;
inline constexpr LxStatus kLxRtUndoBusy = -603;
inline constexpr LxStatus kLxRtAlreadyRegistered = -1717;  // another handler or translator
inline constexpr LxStatus kLxRtHandlerDeclines = -1708;
inline constexpr LxStatus kLxRtUnknownFlavour = -1852;
inline constexpr LxStatus kLxRtBadJustification = -9466;
inline constexpr LxStatus kLxRtWrongSize = -9471;
inline constexpr LxStatus kLxRtDuplicateAttribute = -9472;
inline constexpr LxStatus kLxRtReadOnly = -9476;
inline constexpr LxStatus kLxRtNoObject = -9477;
inline constexpr LxStatus kLxRtNotRegistered = -9478;
inline constexpr LxStatus kLxRtNothingToUndo = -10015;
// Paste: nothing on the clipboard could be pasted, or it held nothing at all.
inline constexpr LxStatus kLxRtNothingPasteable = 61;
inline constexpr LxStatus kLxRtScrapEmpty = 64;
// Not in the table above: memory ran out while growing a table; nothing was changed.
inline constexpr LxStatus kLxRtNoMemory = -108;
