/** @file LxLineLayout.cpp
 ** Measuring lines and rebuilding the line table, fully or from an edit on. **/
#include "LxLineLayout.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "CLxFont.h"
#include "CLxRichText.h"
#include "ILxGraphicsContextImp.h"
#include "ILxSystemImp.h"
#include "LxObjectRegistry.h"
#include "LxPlatform.h"

namespace {

constexpr uint64_t kProgressInterval = 500;  // milliseconds between progress calls

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool BeginsParagraph(const char16_t* text, int32_t position) {
    return position == 0 || LxEndsParagraph(text[position - 1]);
}

// The part of a run above and below the baseline.
void RunExtent(const LxCharFormat& format, int32_t* above, int32_t* below) {
    if (format.object != nullptr) {
        *above = format.object->height + format.object->depth + format.baselineShift;
        *below = -format.object->depth - format.baselineShift;
    } else {
        *above = format.ascent + format.baselineShift;
        *below = format.lineHeight - format.ascent - format.baselineShift;
    }
}

// Keeps a line end off the middle of a surrogate pair: back before the pair, or past it when
// the pair begins the line.
int32_t KeepPairsWhole(const char16_t* text, int32_t length, int32_t start, int32_t end) {
    if (end <= start || end >= length) return end;
    if (!IsHighSurrogate(text[end - 1]) || !IsLowSurrogate(text[end])) return end;
    return end - 1 > start ? end - 1 : end + 1;
}

const LxLineRecord* Records(const CMemBuffer& lines) {
    return reinterpret_cast<const LxLineRecord*>(lines.Data());
}

// The last of the first `count` records whose start is at or before `position`.
int32_t LineAt(const LxLineRecord* records, int32_t count, int32_t position) {
    int32_t low = 0;
    int32_t high = count - 1;
    while (low < high) {
        const int32_t mid = (low + high + 1) / 2;
        if (records[mid].start <= position) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

// Where old lines may be taken up again after [first, last) changed. A line's layout depends on
// its start, its text and its paragraph's format; an edit may have joined paragraphs (a deleted
// paragraph end) and so changed the format of the rest of the paragraph it ends in. Old lines
// are trusted again from the end of that paragraph on, or from `last` when the change itself
// ended with a paragraph end.
int32_t ResumeLimit(const char16_t* text, int32_t length, int32_t first, int32_t last) {
    if (last > first && last > 0 && last <= length && LxEndsParagraph(text[last - 1])) return last;
    int32_t end = std::max(last, 0);
    while (end < length && !LxEndsParagraph(text[end])) ++end;
    return end < length ? end + 1 : length;
}

// Calls the progress operation every 500 ms of the platform's clock while a pass runs.
class ProgressClock {
public:
    ProgressClock(CLxRichText& text, int32_t first, int32_t last)
        : m_text(text), m_first(first), m_last(last) {
        if (!(text.Options() & kLxRtOptProgress)) return;
        m_system = ILxSystemImp::Create();
        if (m_system) m_lastCall = m_system->MillisecondsSinceStart();
    }

    // True when the component asks to stop at `position`.
    bool ShouldStop(int32_t position) {
        if (!m_system) return false;
        const uint64_t now = m_system->MillisecondsSinceStart();
        if (now - m_lastCall < kProgressInterval) return false;
        m_lastCall = now;
        const double span = std::max(1, m_last - m_first);
        const double done = std::min(1.0, std::max(0.0, (position - m_first) / span));
        return m_text.Progress(0, done) != 0;
    }

private:
    CLxRichText& m_text;
    int32_t m_first;
    int32_t m_last;
    std::unique_ptr<ILxSystemImp> m_system;
    uint64_t m_lastCall = 0;
};

}  // namespace

ILxGraphicsContextImp& LxRichTextMeasuringContext() {
    static std::unique_ptr<ILxGraphicsContextImp> context;
    static uint64_t generation = 0;
    if (!context) context = ILxGraphicsContextImp::CreateOffscreen({1, 1});
    // The font set last may have gone with an earlier cache; a new one may even reuse its
    // address, so the context must not take it for the font already set.
    if (generation != CLxFont::Cache::Generation()) {
        context->SetFont(nullptr);
        generation = CLxFont::Cache::Generation();
    }
    return *context;
}

bool LxCanMeasureText() { return LxInstalledPlatform().createOffscreenContext != nullptr; }

int32_t LxLineStartX(const LxParaFormat& format, bool beginsParagraph, int32_t slack) {
    int32_t x = format.leftIndent + (beginsParagraph ? format.firstIndent : 0);
    if (format.justification == 1) x += slack / 2;
    if (format.justification == 2) x += slack;
    return x;
}

LxMeasuredLine LxMeasureLine(CLxRichText& text, int32_t start, int32_t textWidth,
                             ILxGraphicsContextImp& gc) {
    const char16_t* units = text.Text();
    const int32_t length = text.TextLength();
    const CLxRunTable& runs = text.CharRuns();
    const CLxStyleTable& styles = text.Styles();
    LxMeasuredLine line;
    line.beginsParagraph = BeginsParagraph(units, start);
    const LxParaFormat& para = text.ParaFormatAt(start);
    const int32_t available = textWidth - para.rightIndent - para.leftIndent -
                              (line.beginsParagraph ? para.firstIndent : 0);

    // Where the line ends.
    int32_t widthLeft = available;
    int32_t breakAt = -1;
    int32_t end = -1;
    int32_t position = start;
    for (int32_t run = runs.Find(start); position < length && end < 0; ++run) {
        const int32_t runEnd = std::min(runs.RunEnd(run), length);
        const LxCharFormat& format = styles.At(runs.Run(run).index);
        if (format.object != nullptr) {
            // An object may begin the next line; it never shares a line it does not fit on.
            for (; position < runEnd; ++position) {
                if (position > start) breakAt = position;
                if (position > start && widthLeft - format.object->width < 0) {
                    end = position;
                    break;
                }
                widthLeft -= format.object->width;
            }
            continue;
        }
        const int32_t result =
            text.FindLineBreak(units, length, position, runEnd, widthLeft, breakAt, gc);
        if (result != 0) {
            end = breakAt;
        } else {
            position = runEnd;
        }
    }
    if (end < 0) end = length;
    if (end <= start && start < length) end = start + 1;
    end = KeepPairsWhole(units, length, start, end);
    line.end = end;

    // What it shows, and how high it is.
    int32_t shown = end;
    if (shown > start && LxEndsParagraph(units[shown - 1])) --shown;
    while (shown > start && units[shown - 1] == u' ') --shown;
    int32_t above = 1;
    int32_t below = 0;
    // An empty line (the text's end) takes its height from the run at its start.
    const int32_t heightEnd = std::max(end, start + 1);
    const int32_t firstRun = runs.Find(start);
    for (int32_t run = firstRun; run < runs.Count(); ++run) {
        const int32_t runStart = std::max(runs.Run(run).start, start);
        if (run != firstRun && runStart >= heightEnd) break;
        const LxCharFormat& format = styles.At(runs.Run(run).index);
        int32_t runAbove = 0;
        int32_t runBelow = 0;
        RunExtent(format, &runAbove, &runBelow);
        above = std::max(above, runAbove);
        below = std::max(below, runBelow);
        const int32_t runEnd = std::min(runs.RunEnd(run), shown);
        if (runEnd <= runStart) continue;
        if (format.object != nullptr) {
            line.width += format.object->width * (runEnd - runStart);
        } else {
            line.width += text.OffsetToPixel(units + runStart, runEnd - runStart, format,
                                             runEnd - runStart, gc);
        }
    }
    line.ascent = above;
    line.descent = below;
    line.slack = std::max(0, available - line.width);
    return line;
}

void LxEmptyLineMetrics(const CLxRichText& text, int32_t position, int32_t* ascent,
                        int32_t* descent) {
    const CLxRunTable& runs = text.CharRuns();
    const LxCharFormat& format = text.Styles().At(runs.Run(runs.Find(position)).index);
    int32_t above = 0;
    int32_t below = 0;
    RunExtent(format, &above, &below);
    *ascent = std::max(above, 1);
    *descent = std::max(below, 0);
}

LxLayoutOutcome LxLayOutLines(CLxRichText& text, CMemBuffer& lines, int32_t& lineCount,
                              int32_t first, int32_t last, bool fromScratch, int32_t textWidth) {
    ILxGraphicsContextImp& gc = LxRichTextMeasuringContext();
    const char16_t* units = text.Text();
    const int32_t length = text.TextLength();
    lines.SetElementSize(sizeof(LxLineRecord));
    const int32_t oldRecords = static_cast<int32_t>(lines.ElementCount());
    const int32_t oldCount = oldRecords - 1;  // lines, without the record past the last
    if (oldCount < 1) fromScratch = true;

    // The first line measured again, and where its record lies.
    int32_t from = 0;
    int32_t position = 0;
    int32_t top = 0;
    if (!fromScratch) {
        const LxLineRecord* old = Records(lines);
        // After a deletion the record that followed it may share the start of the line the
        // deletion began in: the line before both is measured again too.
        int32_t line = LineAt(old, oldCount, first);
        while (line > 0 && old[line - 1].start == old[line].start) --line;
        from = std::max(0, line - 1);
        position = old[from].start;
        top = old[from].top;
    }
    const int32_t limit = ResumeLimit(units, length, first, last);

    LxLayoutOutcome outcome;
    std::vector<LxLineRecord> fresh;
    if (fromScratch) fresh.reserve(static_cast<size_t>(std::max(oldRecords, 1)));
    ProgressClock progress(text, first, last);
    int32_t matched = -1;  // the old record the new lines line up with again
    int32_t next = from + 1;
    for (;;) {
        const LxMeasuredLine line = LxMeasureLine(text, position, textWidth, gc);
        const uint32_t flag = line.beginsParagraph ? kLxLineBeginsParagraph : 0;
        fresh.push_back({position, top, static_cast<uint32_t>(line.ascent) | flag, line.slack});
        const LxParaFormat& para = text.ParaFormatAt(position);
        outcome.widest = std::max(
            outcome.widest, LxLineStartX(para, line.beginsParagraph, line.slack) + line.width);
        top += line.ascent + line.descent;
        position = line.end;
        if (position >= length) break;
        if (!fromScratch) {
            const LxLineRecord* old = Records(lines);
            while (next < oldCount && old[next].start < position) ++next;
            const bool begins = BeginsParagraph(units, position);
            if (next < oldCount && old[next].start == position && position >= limit &&
                ((old[next].ascentAndFlag & kLxLineBeginsParagraph) != 0) == begins) {
                matched = next;
                break;
            }
        }
        if (progress.ShouldStop(position)) {
            outcome.stopped = true;
            break;
        }
    }

    if (matched >= 0) {
        auto* old = reinterpret_cast<LxLineRecord*>(lines.Data());
        const int32_t shift = top - old[matched].top;
        for (int32_t i = matched; i < oldRecords; ++i) old[i].top += shift;
        lines.Replace(from * sizeof(LxLineRecord), matched * sizeof(LxLineRecord), fresh.data(),
                      static_cast<uint32_t>(fresh.size() * sizeof(LxLineRecord)));
    } else {
        // Laid out to the end of the text (or stopped): the record past the last closes it.
        fresh.push_back({std::min(position, length), top, kLxLineBeginsParagraph, 0});
        lines.Replace(from * sizeof(LxLineRecord), lines.Size(), fresh.data(),
                      static_cast<uint32_t>(fresh.size() * sizeof(LxLineRecord)));
    }
    lineCount = static_cast<int32_t>(lines.ElementCount()) - 1;

    const LxLineRecord* records = Records(lines);
    outcome.documentHeight = records[lineCount].top - records[0].top;
    if (length > 0 && LxEndsParagraph(units[length - 1]) && records[lineCount].start == length) {
        int32_t ascent = 0;
        int32_t descent = 0;
        LxEmptyLineMetrics(text, length, &ascent, &descent);
        outcome.documentHeight += ascent + descent;
    }
    return outcome;
}
