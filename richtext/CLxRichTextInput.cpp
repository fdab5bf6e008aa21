/** @file CLxRichTextInput.cpp
 ** Keyboard input of the rich-text component: caret movement and selection by key, typing,
 ** and deleting backwards and forwards in typing steps. **/
#include <algorithm>

#include "CLxRichText.h"
#include "ILxEventSink.h"

namespace {

// The twelve caret movements: by character or line, by word or page, to a line's or the
// document's boundary.
enum LxCaretMove : int32_t {
    kMoveLeft = 0,
    kMoveRight = 1,
    kMoveUp = 2,
    kMoveDown = 3,
    kMovePageBit = 4,
    kMoveBoundaryBit = 8,
    kMoveDocumentStart = 10,
    kMoveDocumentEnd = 11,
};

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// What a word movement skips over: letters and digits of any script, and the apostrophe.
bool IsWordUnit(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') return true;
    if ((unit | 0x20) >= u'a' && (unit | 0x20) <= u'z') return true;
    if (unit == u'\'') return true;
    return unit >= 0xC0 && unit != 0xD7 && unit != 0xF7 && unit != 0xFFFC && unit != 0x2028 &&
           !(unit >= 0x2000 && unit < 0x2070) && !(unit >= 0x3000 && unit < 0x3004);
}

// A movement key, mapped to an arrow and the page or boundary bit.
struct LxMovementKey {
    int32_t key;
    int32_t arrow;
    int32_t controlArrow;  // the arrow with Control held
    int32_t bits;
};

constexpr LxMovementKey kMovementKeys[] = {
    {kLxKeyLeft, kMoveLeft, kMoveLeft, 0},
    {kLxKeyRight, kMoveRight, kMoveRight, 0},
    {kLxKeyUp, kMoveUp, kMoveUp, 0},
    {kLxKeyDown, kMoveDown, kMoveDown, 0},
    {kLxKeyPageUp, kMoveUp, kMoveUp, kMovePageBit},
    {kLxKeyPageDown, kMoveDown, kMoveDown, kMovePageBit},
    {kLxKeyHome, kMoveLeft, kMoveUp, kMoveBoundaryBit},
    {kLxKeyEnd, kMoveRight, kMoveDown, kMoveBoundaryBit},
};

}  // namespace

bool CLxRichText::HandleKey(char16_t character, int32_t key, uint8_t modifiers) {
    const bool handled = ActOnKey(character, key, modifiers);
    // The caret stays in view after typing, deleting and moving.
    if (handled && (m_options & kLxRtOptScrollToSelection)) ScrollSelectionIntoView();
    return handled;
}

bool CLxRichText::ActOnKey(char16_t character, int32_t key, uint8_t modifiers) {
    const bool control = (modifiers & kLxModControl) != 0;
    const bool shift = (modifiers & kLxModShift) != 0;
    // Tab and Return arrive twice, as the press and then as the typed character carrying the
    // same key. Return types its paragraph end on the press and takes the character message
    // along; Tab's press passes on (a window may use it) and its character types a tab.
    const bool paired = key == kLxKeyTab || key == kLxKeyReturn;
    const bool second = paired && m_pairedKey == key;
    m_pairedKey = paired && !second ? key : 0;
    if (key == kLxKeyTab) {
        if (!second || control || (modifiers & kLxModAlt)) return false;
        TypeCharacter(u'\t');
        return true;
    }
    if (key == kLxKeyReturn && second) return true;

    int32_t arrow = -1;
    int32_t bits = 0;
    for (const LxMovementKey& row : kMovementKeys) {
        if (row.key != key) continue;
        arrow = control ? row.controlArrow : row.arrow;
        bits = row.bits;
        break;
    }
    if (arrow >= 0) {
        if (control && key >= kLxKeyUp && key <= kLxKeyRight) bits = kMovePageBit;
        MoveCaret(arrow + bits, shift);
        return true;
    }
    switch (key) {
        case kLxKeyBackspace:
            DeleteBackward();
            return true;
        case kLxKeyDelete:
            DeleteForward();
            return true;
        case kLxKeyReturn:
        case 10:
            TypeCharacter(kLxParagraphEnd);
            return true;
        case kLxKeySpace:
            if (control || (modifiers & kLxModAlt)) return false;
            TypeCharacter(u' ');
            return true;
        case kLxKeyNone:
            break;
        default:
            return false;  // Tab, Escape, Clear, function keys
    }
    if (character == 0 || control || (modifiers & kLxModAlt)) return false;
    TypeCharacter(character == u'\n' ? kLxParagraphEnd : character);
    return true;
}

void CLxRichText::MoveCaret(int32_t movement, bool extend) {
    const int32_t length = TextLength();
    const char16_t* text = Text();
    const bool backwards = (m_state & kLxRtStateBackwards) != 0;
    const bool towardsStart = (movement & 1) == 0;
    int32_t anchor = backwards ? m_selEnd : m_selStart;
    int32_t from = backwards ? m_selStart : m_selEnd;
    if (!extend) {
        anchor = from = towardsStart ? m_selStart : m_selEnd;
        // Collapsing a selection is the whole of a character movement.
        if (m_selStart != m_selEnd && movement <= kMoveRight) {
            SetSelection(from, from);
            SelectionChanged();
            return;
        }
    }
    int32_t to = from;
    const int32_t line = LineFromPosition(from);
    const auto* lines = reinterpret_cast<const LxLineRecord*>(m_lines.Data());
    // Up and down keep the caret's x and go to the line above or below.
    auto vertical = [&](bool up) {
        const LxPoint point = PointFromPosition(from);
        if (!m_view || m_lineCount < 1) return up ? 0 : length;
        int32_t y = point.y - 1;
        if (!up) y = std::max(lines[std::min(line + 1, m_lineCount)].top, point.y + 1);
        if (y < 0) return 0;
        int32_t side = 0;
        return PositionFromPoint({point.x, y}, &side);
    };
    switch (movement) {
        case kMoveLeft:
            to = std::max(0, from - 1);
            if (to > 0 && IsLowSurrogate(text[to]) && IsHighSurrogate(text[to - 1])) --to;
            break;
        case kMoveRight:
            to = std::min(length, from + 1);
            if (to < length && IsLowSurrogate(text[to]) && IsHighSurrogate(text[to - 1])) ++to;
            break;
        case kMoveUp:
            to = vertical(true);
            break;
        case kMoveDown:
            to = vertical(false);
            break;
        case kMoveLeft + kMovePageBit:
            while (to > 0 && !IsWordUnit(text[to - 1])) --to;
            while (to > 0 && IsWordUnit(text[to - 1])) --to;
            break;
        case kMoveRight + kMovePageBit:
            while (to < length && !IsWordUnit(text[to])) ++to;
            while (to < length && IsWordUnit(text[to])) ++to;
            break;
        case kMoveUp + kMovePageBit:
        case kMoveDown + kMovePageBit: {
            const int32_t page = m_view ? std::max(1, m_view->visible.height) : 0;
            const LxPoint point = PointFromPosition(from);
            const int32_t y = movement == kMoveUp + kMovePageBit ? point.y - page : point.y + page;
            int32_t side = 0;
            if (!m_view) {
                to = movement == kMoveUp + kMovePageBit ? 0 : length;
            } else if (y < 0) {
                to = 0;
            } else {
                to = PositionFromPoint({point.x, y}, &side);
            }
            break;
        }
        case kMoveLeft + kMoveBoundaryBit:
            to = m_lineCount > 0 ? lines[line].start : 0;
            if (from == length && length > 0 && LxEndsParagraph(text[length - 1])) to = length;
            break;
        case kMoveRight + kMoveBoundaryBit: {
            if (m_lineCount < 1 || line >= m_lineCount - 1) {
                to = length;
                if (from == length || !LxEndsParagraph(text[length - 1])) break;
            }
            const int32_t next = m_lineCount > 0 ? lines[line + 1].start : length;
            to = next;
            if (to > from && LxEndsParagraph(text[to - 1])) --to;
            break;
        }
        case kMoveDocumentStart:
            to = 0;
            break;
        case kMoveDocumentEnd:
            to = length;
            break;
        default:
            return;
    }
    const int32_t oldStart = m_selStart;
    const int32_t oldEnd = m_selEnd;
    if (extend)
        SetSelection(anchor, to);
    else
        SetSelection(to, to);
    if (m_selStart != oldStart || m_selEnd != oldEnd) SelectionChanged();
}

void CLxRichText::SelectAll() {
    if (m_selStart == 0 && m_selEnd == TextLength()) return;
    // Selecting everything does not scroll.
    const bool scrolls = SetOption(kLxRtOptScrollToSelection, 0);
    SetSelection(0, TextLength());
    if (scrolls) SetOption(kLxRtOptScrollToSelection, 1);
    SelectionChanged();
}

void CLxRichText::BlinkCaret() {
    if (m_selStart != m_selEnd || !m_view) return;
    m_state ^= kLxRtStateCaretShown;
    if (!(m_options & kLxRtOptNoRedraw)) InvalidateAll();
}

void CLxRichText::TypeCharacter(char16_t unit) {
    if (m_options & kLxRtOptReadOnly) return;
    const char16_t typed = unit;
    Insert(m_selStart, m_selEnd, &typed, 1, kLxInsertTyping);
}

void CLxRichText::DeleteBackward() {
    if (m_options & kLxRtOptReadOnly) return;
    int32_t start = m_selStart;
    const int32_t end = m_selEnd;
    if (start == end) {
        if (start == 0) return;
        --start;
        // A surrogate pair goes whole.
        if (start > 0 && IsLowSurrogate(Text()[start]) && IsHighSurrogate(Text()[start - 1]))
            --start;
    }
    DeleteRange(start, end, kLxUndoDeleteBack);
}

void CLxRichText::DeleteForward() {
    if (m_options & kLxRtOptReadOnly) return;
    const int32_t start = m_selStart;
    int32_t end = m_selEnd;
    if (start == end) {
        if (end == TextLength()) return;
        ++end;
        if (end < TextLength() && IsLowSurrogate(Text()[end]) && IsHighSurrogate(Text()[end - 1]))
            ++end;
    }
    DeleteRange(start, end, kLxUndoDeleteForward);
}
