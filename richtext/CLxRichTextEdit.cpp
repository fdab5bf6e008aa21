/** @file CLxRichTextEdit.cpp
 ** Insertion, deletion and restyling of a rich-text document's text and runs. **/
#include <algorithm>
#include <vector>

#include "CLxRichText.h"
#include "LxScrapFlavours.h"

namespace {

bool IsSeparator(char16_t unit) {
    // A space, hyphen, underscore or paragraph end counts as a separator for smart spacing.
    return unit == u' ' || unit == u'-' || unit == u'_' || LxEndsParagraph(unit);
}

// Where a position lands after [start, end) was replaced by `inserted` code units.
int32_t MovedPosition(int32_t position, int32_t start, int32_t end, int32_t inserted) {
    // Example, with 5..9 replaced by 2 units: 12 moves to 10, 9 moves to 7, 7 falls inside and
    // goes to 5, and 3 stays at 3.
    if (position >= end) return position - (end - start) + inserted;
    return position > start ? start : position;
}

}  // namespace

// Splits the runs at start and at end, passes each covered run's format through fn, and gives
// changed runs a new shared style index while releasing the old one. Neighbouring runs are merged
// afterwards.
LxStatus CLxRichText::RestyleRange(int32_t start, int32_t end,
                                   const std::function<LxCharFormat(const LxCharFormat&)>& fn) {
    if (start >= end) return kLxOk;
    // Splitting gives both halves the same style index, so that index is retained once more.
    auto retain = [this](int32_t index) { m_styles.Retain(index); };
    auto release = [this](int32_t index) { ReleaseStyle(index); };
    const int32_t first = m_charRuns.SplitAt(start, retain);
    if (first < 0) return kLxRtNoMemory;
    // There is no split at the text length, since no run begins there.
    if (end < TextLength() && m_charRuns.SplitAt(end, retain) < 0) return kLxRtNoMemory;
    int32_t i = first;
    for (; i < m_charRuns.Count() && m_charRuns.Run(i).start < end; ++i) {
        const int32_t old = m_charRuns.Run(i).index;
        const LxCharFormat restyled = fn(m_styles.At(old));
        // A run that looks the same keeps its index, and no style is acquired or released for it.
        if (restyled.SameLook(m_styles.At(old))) continue;
        const int32_t index = m_styles.AcquireStyle(restyled);
        if (index < 0) return kLxRtNoMemory;
        m_charRuns.SetIndex(i, index);
        ReleaseStyle(old);
    }
    m_charRuns.MergeNeighbours(first, i, release);
    return kLxOk;
}

LxStatus CLxRichText::ReformatParagraphs(
    int32_t start, int32_t end, const std::function<LxParaFormat(const LxParaFormat&)>& fn) {
    auto retain = [this](int32_t index) { m_paraFormats.Retain(index); };
    auto release = [this](int32_t index) { ReleaseParaFormat(index); };
    // An empty range acts only on the paragraph without code units. For "ab\n", start 3 becomes
    // 3..4. An empty text becomes 0..1. For "ab", start 2 returns without change.
    if (start >= end) {
        // A paragraph without code units: the one of an empty text, or the one after a final
        // paragraph end, whose run then starts at the text length.
        const int32_t length = TextLength();
        const bool emptyLast =
            start == length && length > 0 && LxEndsParagraph(m_text.At(length - 1));
        if (length != 0 && !emptyLast) return kLxOk;
        start = length;
        end = length + 1;
    }
    const int32_t first = m_paraRuns.SplitAt(start, retain);
    if (first < 0) return kLxRtNoMemory;
    if (end < TextLength() && m_paraRuns.SplitAt(end, retain) < 0) return kLxRtNoMemory;
    int32_t i = first;
    for (; i < m_paraRuns.Count() && m_paraRuns.Run(i).start < end; ++i) {
        const int32_t old = m_paraRuns.Run(i).index;
        const LxParaFormat changed = fn(m_paraFormats.At(old));
        if (changed.SameLook(m_paraFormats.At(old))) continue;
        const int32_t index = m_paraFormats.Acquire(changed);
        if (index < 0) return kLxRtNoMemory;
        m_paraRuns.SetIndex(i, index);
        ReleaseParaFormat(old);
    }
    m_paraRuns.MergeNeighbours(first, i, release);
    return kLxOk;
}

void CLxRichText::ShiftLines(int32_t position, int32_t removed, int32_t inserted) {
    // Each record holds the start of a line. The record containing the position keeps its place,
    // and later records are shifted or dropped.
    auto* lines = reinterpret_cast<LxLineRecord*>(m_lines.Data());
    const int32_t records = int32_t(m_lines.ElementCount());
    if (records == 0) return;
    // The line containing the position stays; every record after it moves.
    int32_t first = 0;
    while (first + 1 < records && lines[first + 1].start <= position) ++first;
    const int32_t end = position + removed;
    int32_t kept = first + 1;
    // Example, removing 10..15: a record at 12 is dropped, one at 20 becomes 15, and a line
    // starting at 10 is the one containing the position and stays. Inserting 3 units at 10 moves
    // 20 to 23.
    for (int32_t i = first + 1; i < records; ++i) {
        LxLineRecord record = lines[i];
        const bool last = i == records - 1;
        // The last record is always kept; inside the removed text it moves to the position.
        if (record.start < end && !last) continue;  // its line started in the removed text
        record.start = std::max(position, record.start - removed) + inserted;
        lines[kept++] = record;
    }
    m_lines.SetElementCount(uint32_t(kept));
    // There is one line fewer than records kept.
    m_lineCount = kept - 1;
}

// After a removal, a paragraph run may begin at a position that does not start a paragraph. The
// first run is never touched.
void CLxRichText::AlignParagraphRun(int32_t position) {
    const int32_t i = m_paraRuns.Find(position);
    if (i == 0 || m_paraRuns.Run(i).start != position) return;
    // If the position starts a paragraph the run is already aligned. Otherwise it is moved to
    // ParagraphEnd(position).
    const int32_t start = ParagraphStart(position) == position ? position : ParagraphEnd(position);
    auto release = [this](int32_t index) { ReleaseParaFormat(index); };
    if (start == position) return;
    // The run moves only when that point lies inside both the run and the text. Otherwise it is
    // removed and merged into the run before it.
    if (start < m_paraRuns.RunEnd(i) && start < TextLength()) {
        m_paraRuns.SetStart(i, start);
    } else {
        m_paraRuns.RemoveRun(i, release);
        m_paraRuns.MergeNeighbours(i - 1, i, release);
    }
}

// Takes the range out of the text, the runs, the objects and the line records. It records no undo
// step and sends no notice; its callers do both.
void CLxRichText::RemoveRange(int32_t start, int32_t end) {
    if (start >= end) return;
    // Objects go first, so that their handlers still see them whole.
    for (LxObjectRecord* record = m_objects.FirstAtOrAfter(start);
         !m_objects.IsEnd(record) && record->position < end;) {
        LxObjectRecord* next = record->next;
        DisposeObject(record);
        record = next;
    }
    const int32_t oldLength = TextLength();
    m_text.Remove(start, end);
    m_charRuns.RemoveRange(start, end, oldLength, [this](int32_t index) { ReleaseStyle(index); });
    m_paraRuns.RemoveRange(start, end, oldLength,
                           [this](int32_t index) { ReleaseParaFormat(index); });
    AlignParagraphRun(start);
    // Objects after the range move back by its length.
    m_objects.Shift(end, start - end);
    ShiftLines(start, end - start, 0);
    // The single run of an emptied text must not keep a removed object's style.
    if (TextLength() == 0 && m_styles.At(m_charRuns.Run(0).index).object) {
        LxCharFormat plain = m_styles.At(m_charRuns.Run(0).index);
        plain.object = nullptr;
        const int32_t index = m_styles.AcquireStyle(plain);
        if (index >= 0) {
            const int32_t old = m_charRuns.Run(0).index;
            m_charRuns.SetIndex(0, index);
            ReleaseStyle(old);
        }
    }
}

LxStatus CLxRichText::InsertUnits(int32_t position, const char16_t* text, int32_t length,
                                  const LxCharFormat& style) {
    if (length <= 0) return kLxOk;
    if (!m_text.Insert(position, text, length)) return kLxRtNoMemory;
    // The runs, objects and line records shift by the inserted length. The restyle below then
    // gives the whole inserted span one style, whichever run absorbed it.
    m_charRuns.Shift(position, length);
    m_paraRuns.Shift(position, length);
    m_objects.Shift(position, length);
    ShiftLines(position, 0, length);
    const LxCharFormat inserted = style;
    return RestyleRange(position, position + length,
                        [&inserted](const LxCharFormat&) { return inserted; });
}

LxStatus CLxRichText::Insert(int32_t start, int32_t end, const char16_t* text, int32_t length,
                             uint32_t flags, int32_t flavourCount, const uint32_t flavourCodes[],
                             const CMemBuffer* const flavourData[]) {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    start = ResolveStart(start);
    end = ResolveEnd(end);
    // Argument checks come after the read-only check and after resolving start and end.
    if (start > end || length < 0 || (length > 0 && !text)) return kLxRtBadParameter;
    // This is decided before any change, because the selection is moved differently below in the
    // two cases.
    const bool replacesSelection = start == m_selStart && end == m_selEnd;
    // The style comes from TypingStyle, which looks at the selection, not at start.
    LxCharFormat style = TypingStyle();
    style.object = nullptr;

    // Typing takes precedence over paste when both flags are set.
    const int32_t kind = (flags & kLxInsertTyping)  ? kLxUndoTyping
                         : (flags & kLxInsertPaste) ? kLxUndoPaste
                                                    : kLxUndoInsert;
    RecordUndoStep(
        kind, kLxUndoSavesText | kLxUndoSavesRuns | kLxUndoSavesObjects | kLxUndoSavesParagraphs,
        start, end);
    if (end > start) {
        RemoveRange(start, end);
        TextChanged(start, start - end);
    }

    // Smart spacing: one space, where the inserted text would otherwise run into a word.
    std::vector<char16_t> units(text, text + length);
    // A space is added only when both neighbouring units, read after the removal, are
    // non-separators and exactly one end of the inserted text is a separator. It goes at the front
    // when the first unit separates and at the back when the last unit does.
    if ((flags & kLxInsertSmartSpace) && length > 0) {
        const bool before = start > 0 && !IsSeparator(m_text.At(start - 1));
        const bool after = start < TextLength() && !IsSeparator(m_text.At(start));
        const bool firstSeparates = IsSeparator(units.front());
        const bool lastSeparates = IsSeparator(units.back());
        if (before && after) {
            if (firstSeparates && !lastSeparates)
                units.insert(units.begin(), u' ');
            else if (lastSeparates && !firstSeparates)
                units.push_back(u' ');
        }
    }
    const int32_t inserted = int32_t(units.size());
    LxStatus status = InsertUnits(start, units.data(), inserted, style);
    // The style flavours are applied only when the units went in.
    if (status == kLxOk)
        ApplyInsertFlavours(start, inserted, flavourCount, flavourCodes, flavourData);

    // Replacing the selection leaves a caret after the new text. Any other range moves the
    // selection ends through MovedPosition.
    if (replacesSelection) {
        m_selStart = m_selEnd = start + inserted;
    } else {
        m_selStart = MovedPosition(m_selStart, start, end, inserted);
        m_selEnd = MovedPosition(m_selEnd, start, end, inserted);
    }
    LayoutChanged(start, start + inserted);
    if (inserted > 0) TextChanged(start, inserted);
    return status;
}

LxStatus CLxRichText::Delete(int32_t start, int32_t end) {
    return DeleteRange(start, end, kLxUndoDeleteSelection);
}

LxStatus CLxRichText::DeleteRange(int32_t start, int32_t end, int32_t kind) {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    start = ResolveStart(start);
    end = ResolveEnd(end);
    if (start > end) return kLxRtBadParameter;
    if (start == end) return kLxOk;
    RecordUndoStep(
        kind,
        kLxUndoSavesText | kLxUndoSavesRuns | kLxUndoSavesObjects | kLxUndoSavesParagraphs, start,
        end);
    // The style of the first deleted unit is saved without its object and marked valid, so typing
    // at the deletion point continues that style.
    m_typingStyle = StyleAt(start);
    m_typingStyle.object = nullptr;
    RemoveRange(start, end);
    m_state |= kLxRtStateTypingValid;
    m_selStart = MovedPosition(m_selStart, start, end, 0);
    m_selEnd = MovedPosition(m_selEnd, start, end, 0);
    // Layout is redone from the deletion point; the change notice gives the negative length.
    LayoutChanged(start, start);
    TextChanged(start, start - end);
    return kLxOk;
}

void CLxRichText::ApplyInsertFlavours(int32_t position, int32_t length, int32_t flavourCount,
                                      const uint32_t flavourCodes[],
                                      const CMemBuffer* const flavourData[]) {
    // Flavour positions are relative to the inserted text, and clip confines them to it. For
    // position 100 and length 20, a relative 25 gives 120 and -3 gives 100.
    if (flavourCount <= 0 || length <= 0) return;
    LxInsertFlavours flavours;
    LxReadInsertFlavours(flavourCount, flavourCodes, flavourData, flavours);
    const int32_t end = position + length;
    auto clip = [&](int32_t relative) { return std::clamp(position + relative, position, end); };

    if (flavours.hasCharacter) {
        for (size_t k = 0; k < flavours.charRuns.size(); ++k) {
            const int32_t from = clip(flavours.charRuns[k].start);
            // Each character run reaches to the next run's start, and the last one reaches the end
            // of the inserted text.
            const int32_t to =
                k + 1 < flavours.charRuns.size() ? clip(flavours.charRuns[k + 1].start) : end;
            const LxScrapStyle& scrap = flavours.styles[size_t(flavours.charRuns[k].index)];
            LxCharFormat format = scrap.format;
            format.object = nullptr;
            // A run clipped to nothing passes an empty range, which RestyleRange ignores.
            RestyleRange(from, to, [&format](const LxCharFormat&) { return format; });
            // Without an object soup, a style that carried an object brings it back.
            if (!scrap.hasObject || flavours.hasObjects) continue;
            // Objects go only on object marks inside the run.
            for (int32_t p = from; p < to; ++p) {
                if (m_text.At(p) != kLxObjectMark) continue;
                std::unique_ptr<LxObjectRecord> record;
                if (NewObjectRecord(scrap.objectKind, &scrap.objectData, scrap.width, scrap.height,
                                    scrap.depth, record) == kLxOk)
                    AttachObject(p, std::move(record));
            }
        }
    }
    if (flavours.hasParagraph) {
        for (size_t k = 0; k < flavours.paraRuns.size(); ++k) {
            const int32_t from = clip(flavours.paraRuns[k].start);
            const int32_t to =
                k + 1 < flavours.paraRuns.size() ? clip(flavours.paraRuns[k + 1].start) : end;
            if (from >= to) continue;
            const LxParaFormat format = flavours.paragraphs[size_t(flavours.paraRuns[k].index)];
            ReformatParagraphs(ParagraphStart(from), ParagraphEnd(to - 1),
                               [&format](const LxParaFormat&) { return format; });
        }
    }
    if (flavours.hasObjects) {
        for (LxScrapObject& object : flavours.objects) {
            const int32_t p = position + object.position;
            // Objects outside the inserted span, or not on an object mark, are skipped.
            if (object.position < 0 || p >= end || m_text.At(p) != kLxObjectMark) continue;
            if (StyleAt(p).object) continue;  // one object per code unit
            std::unique_ptr<LxObjectRecord> record;
            if (NewObjectRecord(object.kind, &object.data, object.width, object.height,
                                object.depth, record) == kLxOk)
                AttachObject(p, std::move(record));
        }
    }
}
