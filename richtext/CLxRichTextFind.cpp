/** @file CLxRichTextFind.cpp
 ** Find and replace over the component's text: searches forward and backward in windows of
 ** match starts, whole words, Replace Selection, and Replace All as one edit. **/
#include <algorithm>
#include <memory>
#include <vector>

#include "CLxRichText.h"
#include "ILxSystemImp.h"

namespace {

constexpr uint64_t kProgressInterval = 500;  // milliseconds between progress calls
constexpr LxStatus kLxUserCancelled = -128;

// Keeps the redraw option as it was before a Replace All switched it off.
class RedrawSuspended {
public:
    explicit RedrawSuspended(CLxRichText& text)
        : m_text(text), m_was(text.SetOption(kLxRtOptNoRedraw, 1)) {}
    ~RedrawSuspended() {
        if (!m_was) m_text.SetOption(kLxRtOptNoRedraw, 0);
    }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    CLxRichText& m_text;
    bool m_was;
};

// Appends (start, index) to `runs`: a run at the same start as the last one replaces it (the
// last one would be empty), a run in the last one's format continues it.
void PushRun(std::vector<LxRunPair>& runs, int32_t start, int32_t index) {
    while (!runs.empty() && runs.back().start == start) runs.pop_back();
    if (!runs.empty() && runs.back().index == index) return;
    runs.push_back({start, index});
}

}  // namespace

bool CLxRichText::IsWholeWord(int32_t start, int32_t end) const {
    int32_t from = 0;
    int32_t to = 0;
    WordAround(start, &from, &to);
    if (from != start) return false;
    WordAround(end - 1, &from, &to);
    return to == end;
}

// Forwards, PCRE2 runs once from the start position over the rest of the text, in place: no
// match is ever cut by a window edge, and its own scan for a possible start is linear. A
// match that fails whole words resumes one code unit after its start.
LxStatus CLxRichText::SearchForward(LxFindPattern& pattern, bool wholeWord, int32_t from,
                                    int32_t* start, int32_t* end) {
    const int32_t length = TextLength();
    int32_t position = from;
    while (position <= length) {
        const LxStatus status = pattern.Match(Text(), length, position, length, start, end);
        if (status != kLxOk) return status;
        if (!wholeWord || IsWholeWord(*start, *end)) return kLxOk;
        position = *start + 1;
    }
    return kLxFindNotFound;
}

// Backwards, windows of kLxFindWindow match starts go towards the text's start, each searched
// with the text cut a little past it (kLxFindBackwardSlack units), so that a window costs the
// same wherever it is; the last acceptable match of the nearest window wins. A match that runs
// into the cut is tried again from its start over the text up to the search position.
LxStatus CLxRichText::SearchBackward(LxFindPattern& pattern, bool wholeWord, int32_t before,
                                     int32_t* start, int32_t* end) {
    constexpr int32_t kLxFindBackwardSlack = 1024;
    const int32_t length = TextLength();
    const int32_t reach = int32_t(std::min<int64_t>(length, int64_t(before) + 256));
    int32_t windowEnd = before;  // starts before this one
    while (windowEnd > 0) {
        const int32_t windowStart = std::max(0, windowEnd - kLxFindWindow);
        const int32_t cut =
            int32_t(std::min<int64_t>(reach, int64_t(windowEnd) + kLxFindBackwardSlack));
        int32_t best = -1;
        int32_t bestEnd = -1;
        int32_t position = windowStart;
        while (position < windowEnd) {
            int32_t s = 0;
            int32_t e = 0;
            LxStatus status = pattern.Match(Text(), cut, position, windowEnd - 1, &s, &e);
            if (status == kLxFindNotFound) break;
            if (status != kLxOk) return status;
            position = s + 1;
            if (e == cut && cut < reach) {
                status = pattern.Match(Text(), reach, s, s, &s, &e, true);
                if (status == kLxFindNotFound) continue;
                if (status != kLxOk) return status;
            }
            if (e <= before && (!wholeWord || IsWholeWord(s, e))) {
                best = s;
                bestEnd = e;
            }
        }
        if (best >= 0) {
            *start = best;
            *end = bestEnd;
            return kLxOk;
        }
        windowEnd = windowStart;
    }
    return kLxFindNotFound;
}

void CLxRichText::RevealSelection() {
    if (!m_view || m_lineCount < 1 || m_view->visible.height <= 0) return;
    const int32_t line = LineFromPosition(m_selStart);
    const int32_t top = LineHeight(0, line);
    const int32_t bottom = top + LineHeight(line, line + 1);
    const LxRect& visible = m_view->visible;
    if (top >= visible.y && bottom <= visible.y + visible.height) return;
    // The match's line a third of the way down, as far as the document allows; through
    // ScrollTo, so that the window's scroll bar follows.
    const int32_t before = visible.y;
    ScrollTo(top - visible.height / 3);
    if (visible.y != before) Scrolled();
}

LxStatus CLxRichText::FindNext(const LxFindRequest& request) {
    LxFindPattern pattern;
    LxStatus status = pattern.Prepare(request);
    m_findError = pattern.Error();
    if (status != kLxOk) return status;
    int32_t start = 0;
    int32_t end = 0;
    status = SearchForward(pattern, request.options & kLxFindWholeWord, m_selEnd, &start, &end);
    m_findError = pattern.Error();
    if (status != kLxOk) return status;
    SetSelection(start, end, 1);
    RevealSelection();
    SelectionChanged();
    return kLxOk;
}

LxStatus CLxRichText::FindPrevious(const LxFindRequest& request) {
    LxFindPattern pattern;
    LxStatus status = pattern.Prepare(request);
    m_findError = pattern.Error();
    if (status != kLxOk) return status;
    int32_t start = 0;
    int32_t end = 0;
    status = SearchBackward(pattern, request.options & kLxFindWholeWord, m_selStart, &start, &end);
    m_findError = pattern.Error();
    if (status != kLxOk) return status;
    SetSelection(start, end, 1);
    RevealSelection();
    SelectionChanged();
    return kLxOk;
}

LxStatus CLxRichText::ReplaceCurrent(const LxFindRequest& request) {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    LxFindPattern pattern;
    LxStatus status = pattern.Prepare(request);
    m_findError = pattern.Error();
    if (status != kLxOk) return status;
    if (m_selStart == m_selEnd) return kLxFindNotFound;
    int32_t start = 0;
    int32_t end = 0;
    status = pattern.Match(Text(), TextLength(), m_selStart, m_selStart, &start, &end, true);
    m_findError = pattern.Error();
    if (status != kLxOk) return status;
    if (start != m_selStart || end != m_selEnd) return kLxFindNotFound;
    if ((request.options & kLxFindWholeWord) && !IsWholeWord(start, end)) return kLxFindNotFound;
    std::u16string replacement;
    pattern.Expand(Text(), replacement);
    if (int64_t(TextLength()) - (end - start) + int64_t(replacement.size()) >
        kLxFindMaxTextLength) {
        m_findError = CLxString::FromNarrow(
            "The replacement would make the document too large; nothing was replaced.");
        return kLxFindTooLarge;
    }
    status = Insert(start, end, replacement.data(), int32_t(replacement.size()));
    if (status == kLxOk) SelectionChanged();
    return status;
}

LxStatus CLxRichText::ReplaceAll(const LxFindRequest& request, int32_t* count) {
    if (count) *count = 0;
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    LxFindPattern pattern;
    LxStatus status = pattern.Prepare(request);
    m_findError = pattern.Error();
    if (status != kLxOk) return status;
    const bool wholeWord = request.options & kLxFindWholeWord;

    RedrawSuspended suspended(*this);
    std::unique_ptr<ILxSystemImp> clock;
    uint64_t lastCall = 0;
    if (m_options & kLxRtOptProgress) {
        clock = ILxSystemImp::Create();
        if (clock) lastCall = clock->MillisecondsSinceStart();
    }

    // Every match first: a refusal (match limit, size, progress) then changes nothing.
    std::vector<LxReplacement> matches;
    std::u16string texts;
    std::u16string same;  // the one text of a replacement without groups
    if (!pattern.ReplacementUsesGroups()) pattern.Expand(Text(), same);
    texts = same;
    int64_t newLength = TextLength();
    int32_t position = m_selStart;
    for (;;) {
        int32_t start = 0;
        int32_t end = 0;
        status = SearchForward(pattern, wholeWord, position, &start, &end);
        if (status == kLxFindNotFound) break;
        if (status != kLxOk) {
            m_findError = pattern.Error();
            return status;
        }
        LxReplacement match{start, end, 0, int32_t(same.size())};
        if (pattern.ReplacementUsesGroups()) {
            match.offset = int32_t(texts.size());
            pattern.Expand(Text(), texts);
            match.length = int32_t(texts.size()) - match.offset;
        }
        newLength += match.length - (end - start);
        if (newLength > kLxFindMaxTextLength || int64_t(texts.size()) > kLxFindMaxTextLength) {
            m_findError = CLxString::FromNarrow(
                "Replace All would make the document too large; nothing was replaced.");
            return kLxFindTooLarge;
        }
        matches.push_back(match);
        position = end;
        if (clock) {
            const uint64_t now = clock->MillisecondsSinceStart();
            if (now - lastCall >= kProgressInterval) {
                lastCall = now;
                const double done = std::min(1.0, double(end) / std::max(1, TextLength()));
                if (Progress(1, done) != 0) return kLxUserCancelled;
            }
        }
    }
    if (matches.empty()) return kLxFindNotFound;

    const int32_t selectionEnd = m_selEnd;
    int32_t movedEnd = selectionEnd;
    {
        int64_t delta = 0;
        for (const LxReplacement& match : matches) {
            if (match.start >= selectionEnd) break;
            if (match.end > selectionEnd) {
                movedEnd = int32_t(match.start + delta + match.length);
                delta = 0;
                break;
            }
            delta += match.length - (match.end - match.start);
            movedEnd = int32_t(selectionEnd + delta);
        }
    }
    ApplyReplacements(matches, texts);
    if (count) *count = int32_t(matches.size());
    SetSelection(m_selStart, std::max(m_selStart, movedEnd), 1);
    if (m_view) InvalidateAll();
    SelectionChanged();
    return kLxOk;
}

void CLxRichText::ApplyReplacements(const std::vector<LxReplacement>& matches,
                                    const std::u16string& texts) {
    const int32_t oldLength = TextLength();
    const int32_t first = matches.front().start;
    const int32_t last = matches.back().end;
    RecordUndoStep(
        kLxUndoReplaceAll,
        kLxUndoSavesText | kLxUndoSavesRuns | kLxUndoSavesObjects | kLxUndoSavesParagraphs, first,
        last);

    // The style each replacement takes: that of the text it replaces (never an object's).
    std::vector<int32_t> acquired;
    acquired.reserve(matches.size());
    for (const LxReplacement& match : matches) {
        if (match.length == 0) {
            acquired.push_back(-1);
            continue;
        }
        LxCharFormat format = StyleAt(match.start);
        format.object = nullptr;
        acquired.push_back(m_styles.AcquireStyle(format));
    }

    // The new character runs, in one walk over the old runs and the matches.
    std::vector<LxRunPair> runs;
    {
        int32_t r = 0;
        int64_t delta = 0;
        int32_t kept = 0;  // where the text kept after the previous match begins
        auto keep = [&](int32_t from, int32_t to) {
            if (from >= to) return;
            while (m_charRuns.RunEnd(r) <= from) ++r;
            for (int32_t i = r; i < m_charRuns.Count() && m_charRuns.Run(i).start < to; ++i)
                PushRun(runs, int32_t(std::max(m_charRuns.Run(i).start, from) + delta),
                        m_charRuns.Run(i).index);
        };
        for (size_t k = 0; k < matches.size(); ++k) {
            const LxReplacement& match = matches[k];
            keep(kept, match.start);
            if (match.length > 0 && acquired[k] >= 0)
                PushRun(runs, int32_t(match.start + delta), acquired[k]);
            delta += match.length - (match.end - match.start);
            kept = match.end;
        }
        keep(kept, oldLength);
    }

    // Objects inside the matches go with them, before anything moves.
    {
        size_t k = 0;
        for (LxObjectRecord* record = m_objects.FirstAtOrAfter(first);
             !m_objects.IsEnd(record) && record->position < last;) {
            LxObjectRecord* next = record->next;
            while (k < matches.size() && matches[k].end <= record->position) ++k;
            if (k < matches.size() && matches[k].start <= record->position) DisposeObject(record);
            record = next;
        }
    }

    // The text between the first match's start and the last match's end, rebuilt.
    std::u16string segment;
    {
        int32_t kept = first;
        for (const LxReplacement& match : matches) {
            segment.append(Text() + kept, size_t(match.start - kept));
            segment.append(texts, size_t(match.offset), size_t(match.length));
            kept = match.end;
        }
    }
    const int32_t segmentLength = int32_t(segment.size());
    m_text.Remove(first, last);
    m_text.Insert(first, segment.data(), segmentLength);
    const int32_t newLength = TextLength();

    // Objects after the first match move by what the matches before them changed.
    {
        size_t k = 0;
        int64_t delta = 0;
        for (LxObjectRecord* record = m_objects.FirstAtOrAfter(first); !m_objects.IsEnd(record);
             record = record->next) {
            while (k < matches.size() && matches[k].end <= record->position) {
                delta += matches[k].length - (matches[k].end - matches[k].start);
                ++k;
            }
            record->position = int32_t(record->position + delta);
        }
    }

    if (runs.empty()) {
        // Everything was replaced by nothing: the empty text keeps the first match's look.
        LxCharFormat format = StyleAt(first);
        format.object = nullptr;
        const int32_t index = m_styles.AcquireStyle(format);
        acquired.push_back(index);
        runs.push_back({0, index});
    }
    for (const LxRunPair& run : runs) m_styles.Retain(run.index);
    std::vector<int32_t> oldIndices;
    oldIndices.reserve(size_t(m_charRuns.Count()));
    for (int32_t i = 0; i < m_charRuns.Count(); ++i) oldIndices.push_back(m_charRuns.Run(i).index);
    m_charRuns.Assign(runs.data(), int32_t(runs.size()), newLength);
    for (int32_t index : oldIndices) ReleaseStyle(index);
    for (int32_t index : acquired)
        if (index >= 0) ReleaseStyle(index);

    // Paragraph runs: each start moves with the text, then on to the paragraph start at or
    // after it; a run that lost all its paragraphs goes, and the joined paragraph keeps the
    // format of the paragraph it starts with.
    {
        const char16_t* text = Text();
        const bool endsWithBreak = newLength > 0 && LxEndsParagraph(text[newLength - 1]);
        std::vector<LxRunPair> paragraphs;
        size_t k = 0;
        int64_t delta = 0;
        int32_t scanned = 0;
        for (int32_t i = 0; i < m_paraRuns.Count(); ++i) {
            const LxRunPair run = m_paraRuns.Run(i);
            if (i == 0) {
                paragraphs.push_back({0, run.index});
                continue;
            }
            while (k < matches.size() && matches[k].end <= run.start) {
                delta += matches[k].length - (matches[k].end - matches[k].start);
                ++k;
            }
            int64_t moved = run.start + delta;
            if (k < matches.size() && matches[k].start < run.start)
                moved = matches[k].start + delta + matches[k].length;  // inside a match
            int32_t at = int32_t(moved);
            if (at > 0 && at <= newLength && !LxEndsParagraph(text[at - 1])) {
                int32_t p = std::max(at, scanned);
                while (p < newLength && !LxEndsParagraph(text[p])) ++p;
                scanned = p;
                at = p + 1;
            }
            if (at > newLength || (at == newLength && !endsWithBreak) || at <= 0) continue;
            PushRun(paragraphs, at, run.index);
        }
        for (const LxRunPair& run : paragraphs) m_paraFormats.Retain(run.index);
        std::vector<int32_t> oldFormats;
        for (int32_t i = 0; i < m_paraRuns.Count(); ++i)
            oldFormats.push_back(m_paraRuns.Run(i).index);
        m_paraRuns.Assign(paragraphs.data(), int32_t(paragraphs.size()), newLength);
        for (int32_t index : oldFormats) ReleaseParaFormat(index);
    }

    m_selStart = std::min(m_selStart, first);
    m_selEnd = std::min(m_selEnd, newLength);
    InvalidateTypingStyle();
    ShiftLines(first, last - first, segmentLength);
    LayoutChanged(first, first + segmentLength);
    TextChanged(first, first - last);
    if (segmentLength > 0) TextChanged(first, segmentLength);
}
