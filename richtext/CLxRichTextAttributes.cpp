/** @file CLxRichTextAttributes.cpp
 ** Reading and setting attributes by four-character code, and the typing style. **/
#include <algorithm>

#include "CLxRichText.h"
#include "LxAttributeCodes.h"

// Returns the cached typing style. It is rebuilt only while kLxRtStateTypingValid is clear, and
// rebuilding sets that bit again, so later calls reuse m_typingStyle until something clears the
// bit.
const LxCharFormat& CLxRichText::TypingStyle() {
    if (!(m_state & kLxRtStateTypingValid)) {
        // The style of the character before the caret, which typing continues.
        m_typingStyle = StyleAt(m_selStart > 0 ? m_selStart - 1 : 0);
        // The object is cleared so that typing after an embedded object gives the new text that
        // object's look without attaching the object itself.
        m_typingStyle.object = nullptr;
        m_state |= kLxRtStateTypingValid;
    }
    return m_typingStyle;
}

// Fills values[i] for each codes[i], taking character-level codes from one character format and
// all other codes from the paragraph format at the position. Position -1 and -2 both mean the
// selection start. With -2 and a caret, the typing style is used instead: at caret 5 that is the
// style of character 4, while a selection 5..9 reads StyleAt(5).
LxStatus CLxRichText::GetAttributes(int32_t position, int32_t count, const uint32_t codes[],
                                    void* const values[], const uint32_t sizes[]) {
    // A count of zero is accepted with null arrays. A negative count is always rejected.
    if (count < 0 || (count > 0 && (!codes || !values))) return kLxRtBadParameter;
    // Only codes and sizes are validated here; values is passed as null and no masks are asked
    // for, since nothing is written to the text.
    LxStatus status = LxValidateAttributes(count, codes, nullptr, sizes, nullptr, nullptr);
    if (status != kLxOk) return status;
    // Every destination pointer must be non-null before anything is read, so a bad entry leaves
    // all outputs untouched.
    for (int32_t i = 0; i < count; ++i)
        if (!values[i]) return kLxRtBadParameter;

    const bool typing = position == -2 && m_selStart == m_selEnd;
    if (position == -1 || position == -2) position = m_selStart;
    // Out-of-range positions are pulled into the text. In a text of 120 code units, 500 reads at
    // 120 and -7 reads at 0.
    position = std::clamp(position, 0, TextLength());
    const LxCharFormat character = typing ? TypingStyle() : StyleAt(position);
    const LxParaFormat& paragraph = ParaFormatAt(position);
    for (int32_t i = 0; i < count; ++i) {
        // The code has already passed LxValidateAttributes above, which returned kLxOk. Any level
        // other than Character is read from the paragraph format.
        const LxAttributeInfo& info = *LxFindAttribute(codes[i]);
        if (info.level == LxAttrLevel::Character)
            LxReadCharAttribute(character, info, values[i]);
        else
            LxReadParaAttribute(paragraph, info, values[i]);
    }
    return kLxOk;
}

// The low bits of count, under kLxAttributeCountMask, give the number of attributes. The
// relative-indent flags ride in other bits of the same word. Validation also reports, in two
// masks, whether any character-level or paragraph-level codes are present, and each half is
// applied only when its mask is set.
LxStatus CLxRichText::SetAttributes(int32_t start, int32_t end, uint32_t count,
                                    const uint32_t codes[], const void* const values[],
                                    const uint32_t sizes[]) {
    const int32_t attributes = int32_t(count & kLxAttributeCountMask);
    const uint32_t relative =
        count & (kLxRelativeLeftIndent | kLxRelativeRightIndent | kLxRelativeFirstIndent);
    if (attributes > 0 && (!codes || !values)) return kLxRtBadParameter;
    uint32_t characterMask = 0;
    uint32_t paragraphMask = 0;
    LxStatus status =
        LxValidateAttributes(attributes, codes, values, sizes, &characterMask, &paragraphMask);
    if (status != kLxOk) return status;
    // The read-only check follows validation, so malformed arguments report their own error even
    // on a read-only text.
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    start = ResolveStart(start);
    end = ResolveEnd(end);
    if (start > end) return kLxRtBadParameter;

    // Takes the format by value, applies only the character-level codes and returns the changed
    // copy. The same lambda serves the typing style and every run passed by RestyleRange.
    auto applyCharacter = [&](LxCharFormat format) {
        for (int32_t i = 0; i < attributes; ++i) {
            const LxAttributeInfo& info = *LxFindAttribute(codes[i]);
            if (info.level == LxAttrLevel::Character) LxApplyCharAttribute(format, info, values[i]);
        }
        return format;
    };
    // Each indent value is relative only if its own flag is set in count. With only
    // kLxRelativeLeftIndent set, a left indent is applied relative and a right indent is absolute.
    auto applyParagraph = [&](LxParaFormat format) {
        for (int32_t i = 0; i < attributes; ++i) {
            const LxAttributeInfo& info = *LxFindAttribute(codes[i]);
            if (info.level != LxAttrLevel::Paragraph) continue;
            const bool isRelative =
                (info.field == LxAttrField::LeftIndent && (relative & kLxRelativeLeftIndent)) ||
                (info.field == LxAttrField::RightIndent && (relative & kLxRelativeRightIndent)) ||
                (info.field == LxAttrField::FirstIndent && (relative & kLxRelativeFirstIndent));
            LxApplyParaAttribute(format, info, values[i], isRelative);
        }
        return format;
    };

    int32_t changedFrom = start;
    int32_t changedTo = end;
    bool changedText = false;
    if (characterMask != 0) {
        // For a caret, only the typing style changes: no undo step is recorded and no run is
        // touched. changedText stays false, so no layout or change notice follows unless paragraph
        // codes are also present.
        if (start == end) {
            m_typingStyle = applyCharacter(TypingStyle());
            m_styles.FillMetrics(m_typingStyle);
        } else {
            RecordUndoStep(kLxUndoCharAttributes, kLxUndoSavesRuns, start, end);
            // The undo step is recorded before the runs change, so it holds the old runs.
            status = RestyleRange(start, end, applyCharacter);
            changedText = true;
        }
    }
    // The paragraph half is skipped when restyling the characters failed, and that failure is
    // returned.
    if (paragraphMask != 0 && status == kLxOk) {
        const int32_t from = ParagraphStart(start);
        // With a non-empty range the last covered unit is end - 1. For 10..20 where a paragraph
        // begins at 20, ParagraphEnd(19) is used, so that next paragraph is not reformatted.
        const int32_t to = ParagraphEnd(end > start ? end - 1 : start);
        RecordUndoStep(kLxUndoParaAttributes, kLxUndoSavesParagraphs, from, to);
        status = ReformatParagraphs(from, to, applyParagraph);
        // The reported range widens to whole paragraphs, e.g. a change at 10..20 inside paragraphs
        // 4..35 reports 4..35.
        changedFrom = std::min(changedFrom, from);
        changedTo = std::max(changedTo, to);
        changedText = true;
    }
    if (!changedText) return status;
    LayoutChanged(changedFrom, changedTo);
    // Listeners receive the union of both masks, so they learn which kinds of attributes changed.
    AttributesChanged(changedFrom, characterMask | paragraphMask);
    return status;
}

// Writes the value of one attribute as it stands at the selection start. When uniform is given, it
// tells whether the rest of the selection agrees. A caret reads the typing style and always
// reports uniform.
LxStatus CLxRichText::GetSelectionAttribute(uint32_t code, uint32_t size, void* value,
                                            bool* uniform) {
    const LxAttributeInfo* info = LxFindAttribute(code);
    if (!info) return kLxRtBadParameter;
    // An info size of zero skips the size check; any other size must match exactly or
    // kLxRtWrongSize is returned.
    if (info->size != 0 && size != info->size) return kLxRtWrongSize;
    if (!value) return kLxRtBadParameter;
    bool same = true;
    if (info->level == LxAttrLevel::Character) {
        if (m_selStart == m_selEnd) {
            LxReadCharAttribute(TypingStyle(), *info, value);
        } else {
            const LxCharFormat first = StyleAt(m_selStart);
            LxReadCharAttribute(first, *info, value);
            // Each styled run between the selection ends is compared with the first character's
            // format. The callback returns that comparison to WalkStyledRuns.
            WalkStyledRuns(m_selStart, m_selEnd, [&](const LxStyledRun& run) {
                same = LxSameCharAttribute(first, *run.format, *info);
                return same;
            });
        }
    } else {
        const LxParaFormat first = ParaFormatAt(m_selStart);
        LxReadParaAttribute(first, *info, value);
        // Examples: a caret at 7 gives last = 7, and a selection 3..10 gives last = 9, so a
        // paragraph starting at 10 is not compared.
        const int32_t last = std::max(m_selStart, m_selEnd - 1);
        // Find(last) is evaluated on every pass. The loop also stops at the first paragraph run
        // that differs.
        for (int32_t i = m_paraRuns.Find(m_selStart); i <= m_paraRuns.Find(last) && same; ++i)
            same = LxSameParaAttribute(first, m_paraFormats.At(m_paraRuns.Run(i).index), *info);
    }
    // uniform is optional; a null pointer just drops that result.
    if (uniform) *uniform = same;
    return kLxOk;
}
