/** @file CLxRichTextUndo.cpp
 ** The undo and redo history: recording a step for every edit, typing steps that grow, and
 ** applying a step so that it records its own inverse. **/
#include <algorithm>

#include "CLxRichText.h"

namespace {

bool IsTypingAction(int32_t kind) {
    return kind == kLxUndoTyping || kind == kLxUndoDeleteBack || kind == kLxUndoDeleteForward;
}

// Moves every saved piece of `step` by `delta` positions.
void ShiftSaved(LxUndoStep& step, int32_t delta) {
    for (LxSavedRun& run : step.runs) run.from += delta, run.to += delta;
    for (LxSavedParagraphs& para : step.paragraphs) para.from += delta, para.to += delta;
    for (LxSavedObject& object : step.objects) object.position += delta;
}

// Adds the pieces `piece` saved to `step`, at `offset` from the step's start.
void AppendSaved(LxUndoStep& step, LxUndoStep& piece, int32_t offset) {
    ShiftSaved(piece, offset);
    step.text.insert(step.text.begin() + offset, piece.text.begin(), piece.text.end());
    for (LxSavedRun& run : piece.runs) step.runs.push_back(run);
    for (LxSavedParagraphs& para : piece.paragraphs) step.paragraphs.push_back(para);
    for (LxSavedObject& object : piece.objects) step.objects.push_back(std::move(object));
}

}  // namespace

LxUndoStep::~LxUndoStep() {
    LxFreeUndoList(next);
    LxFreeUndoList(children);
}

// The memory a step holds with what it saved (a compound step with its own steps).
size_t StepBytes(const LxUndoStep& step) {
    size_t bytes = sizeof(LxUndoStep) + step.text.size() * sizeof(char16_t) +
                   step.runs.size() * sizeof(LxSavedRun) +
                   step.paragraphs.size() * sizeof(LxSavedParagraphs);
    for (const LxSavedObject& object : step.objects) bytes += sizeof(object) + object.data.Size();
    for (const LxUndoStep* inner = step.children.get(); inner; inner = inner->next.get())
        bytes += StepBytes(*inner);
    return bytes;
}

void LxFreeUndoList(std::unique_ptr<LxUndoStep>& head) {
    while (head) {
        std::unique_ptr<LxUndoStep> rest = std::move(head->next);
        head = std::move(rest);
    }
}

int32_t LxUndoListLength(const LxUndoStep* head) {
    int32_t count = 0;
    for (; head; head = head->next.get()) ++count;
    return count;
}

void CLxRichText::RecordUndoStep(int32_t kind, uint32_t contentMask, int32_t start, int32_t end) {
    ++m_editCount;
    m_lastUndoKind = kind;
    CloseOpenStep();
    if (!(m_options & kLxRtOptRecordUndo)) return;
    if (m_compound) {
        std::unique_ptr<LxUndoStep> step = MakeUndoStep(kind, contentMask, start, end);
        LxUndoStep* inner = step.get();
        step->next = std::move(m_compound->children);
        m_compound->children = std::move(step);
        m_openStep = inner;
        m_openBaseLength = TextLength();
        UndoHistoryChanged(1, inner);
        return;
    }
    LxFreeUndoList(m_redoList);
    if (MergeIntoNewest(kind, start, end)) return;
    if (!(m_options & kLxRtOptMultiUndo)) {
        LxFreeUndoList(m_undoList);
        m_undoBytes = 0;
    }
    std::unique_ptr<LxUndoStep> step = MakeUndoStep(kind, contentMask, start, end);
    step->contentMask |= kLxUndoDirectionUndo;
    LxUndoStep* pushed = step.get();
    step->next = std::move(m_undoList);
    m_undoList = std::move(step);
    m_openStep = pushed;
    m_openBaseLength = TextLength();
    m_undoBytes += StepBytes(*pushed);
    TrimUndoHistory();
    UndoHistoryChanged(0, pushed);
}

void CLxRichText::TrimUndoHistory() {
    if (!m_undoList) m_undoBytes = 0;
    if (m_undoBytes <= m_undoLimit) return;
    // Counted exactly, and trimmed to three quarters of the limit, so that the next count comes
    // only after a quarter of the limit has been pushed again.
    size_t kept = 0;
    LxUndoStep* last = nullptr;
    for (LxUndoStep* step = m_undoList.get(); step; step = step->next.get()) {
        const size_t bytes = StepBytes(*step);
        if (last && kept + bytes > m_undoLimit / 4 * 3) {
            LxFreeUndoList(last->next);
            break;
        }
        kept += bytes;
        last = step;
    }
    m_undoBytes = kept;
}

void CLxRichText::CloseOpenStep() {
    if (!m_openStep) return;
    // Everything the text gained or lost since the step was recorded is the step's edit.
    m_openStep->insertedLength = TextLength() - m_openBaseLength + m_openStep->removedLength;
    m_openStep = nullptr;
}

std::unique_ptr<LxUndoStep> CLxRichText::MakeUndoStep(int32_t kind, uint32_t contentMask,
                                                      int32_t start, int32_t end) const {
    auto step = std::make_unique<LxUndoStep>();
    step->kind = kind;
    step->contentMask = contentMask & 0xFF;
    step->owner = const_cast<CLxRichText*>(this);
    step->start = start;
    step->removedLength = end - start;
    step->insertedLength = end - start;
    step->selectionStart = m_selStart;
    step->selectionEnd = m_selEnd;
    SaveRange(*step, contentMask, start, end, 0);
    return step;
}

void CLxRichText::SaveRange(LxUndoStep& step, uint32_t contentMask, int32_t start, int32_t end,
                            int32_t shift) const {
    const int32_t origin = start - shift;
    if (contentMask & kLxUndoSavesText)
        step.text.insert(step.text.end(), Text() + start, Text() + end);
    if (contentMask & kLxUndoSavesRuns) {
        WalkStyledRuns(start, end, [&](const LxStyledRun& run) {
            LxSavedRun saved{run.start - origin, run.end - origin, *run.format};
            saved.format.object = nullptr;
            step.runs.push_back(saved);
            return true;
        });
        // An empty text still has a style, which what is typed next takes.
        if (TextLength() == 0) {
            LxSavedRun saved{-origin, -origin, StyleAt(0)};
            saved.format.object = nullptr;
            step.runs.push_back(saved);
        }
    }
    if ((contentMask & kLxUndoSavesObjects) && start < end) {
        for (const LxObjectRecord* record = m_objects.FirstAtOrAfter(start);
             !m_objects.IsEnd(record) && record->position < end; record = record->next) {
            LxSavedObject saved;
            saved.position = record->position - origin;
            saved.kind = record->kind;
            if (record->data) saved.data = *record->data;
            saved.width = record->width;
            saved.height = record->height;
            saved.depth = record->depth;
            step.objects.push_back(std::move(saved));
        }
    }
    if (contentMask & kLxUndoSavesParagraphs) {
        // Whole paragraph runs, from the one holding the start to the one holding the end (the
        // paragraph after a removed paragraph end, whose format a join loses): their bounds
        // are paragraph bounds, found without scanning the text.
        const int32_t length = TextLength();
        const int32_t last = m_paraRuns.Find(end);
        for (int32_t i = m_paraRuns.Find(start); i <= last; ++i) {
            const int32_t runFrom = m_paraRuns.Run(i).start;
            const int32_t runTo = std::min(m_paraRuns.RunEnd(i), length);
            step.paragraphs.push_back(
                {runFrom - origin, runTo - origin, m_paraFormats.At(m_paraRuns.Run(i).index)});
        }
        // The empty paragraph after a final paragraph end may get a run of its own.
        const bool emptyLast = length == 0 || LxEndsParagraph(Text()[length - 1]);
        if (emptyLast && m_paraRuns.Run(last).start < length && m_paraRuns.RunEnd(last) >= length)
            step.paragraphs.push_back({length - origin, length - origin, ParaFormatAt(length)});
    }
    if (contentMask & kLxUndoSavesObjectSize) {
        LxObjectRecord* record = nullptr;
        if (GetObjectAt(start, &record) == kLxOk) {
            step.objectWidth = record->width;
            step.objectHeight = record->height;
            step.objectDepth = record->depth;
        }
    }
}

bool CLxRichText::MergeIntoNewest(int32_t kind, int32_t start, int32_t end) {
    LxUndoStep* top = m_undoList.get();
    if (!top || !IsTypingAction(kind)) return false;
    if (top->kind != kind && top->kind != kLxUndoTyping) return false;
    const int32_t stepStart = top->start;
    const int32_t stepEnd = top->start + top->insertedLength;
    // Only an edit that touches the step's own text continues it.
    if (start > stepEnd || end < stepStart) return false;
    if (kind == kLxUndoTyping && (start != end || start != stepEnd)) return false;
    const uint32_t saves = top->contentMask & 0xFF;
    const int32_t base = TextLength() - top->insertedLength + top->removedLength;
    if (start < stepStart) {
        // Code units before the step's text: they were there before the step began.
        LxUndoStep piece;
        SaveRange(piece, saves, start, stepStart, 0);
        // Paragraph runs reaching into the step's text are not where they were before it: keep
        // them to the paragraphs before the one the step began in, which the step saved.
        const int32_t limit = ParagraphStart(stepStart) - start;
        std::vector<LxSavedParagraphs> kept;
        for (LxSavedParagraphs para : piece.paragraphs) {
            if (para.from >= limit) continue;
            para.to = std::min(para.to, limit);
            kept.push_back(para);
        }
        piece.paragraphs = std::move(kept);
        const int32_t grown = stepStart - start;
        ShiftSaved(*top, grown);
        AppendSaved(*top, piece, 0);
        top->start = start;
        top->removedLength += grown;
    }
    if (end > stepEnd) {
        LxUndoStep piece;
        SaveRange(piece, saves, stepEnd, end, 0);
        // Likewise from the first paragraph after the step's text on.
        const int32_t limit = ParagraphEnd(stepEnd) - stepEnd;
        std::vector<LxSavedParagraphs> kept;
        for (LxSavedParagraphs para : piece.paragraphs) {
            if (para.to < limit || (para.to == limit && para.from != para.to)) continue;
            para.from = std::max(para.from, limit);
            kept.push_back(para);
        }
        // The empty paragraph after the text, when the step saved it, is the step's to restore:
        // text typed in the step may have given it another format since.
        const int32_t emptyAt = top->start + top->removedLength + (TextLength() - stepEnd);
        const bool saved = std::any_of(
            top->paragraphs.begin(), top->paragraphs.end(), [&](const LxSavedParagraphs& para) {
                return para.from == para.to && top->start + para.from == emptyAt;
            });
        if (saved)
            kept.erase(
                std::remove_if(kept.begin(), kept.end(),
                               [](const LxSavedParagraphs& para) { return para.from == para.to; }),
                kept.end());
        piece.paragraphs = std::move(kept);
        AppendSaved(*top, piece, top->removedLength);
        top->removedLength += end - stepEnd;
    }
    m_openStep = top;
    m_openBaseLength = base;
    return true;
}

const LxUndoStep* CLxRichText::UndoList() {
    CloseOpenStep();
    return m_undoList.get();
}

const LxUndoStep* CLxRichText::RedoList() {
    CloseOpenStep();
    return m_redoList.get();
}

LxStatus CLxRichText::Undo() {
    if (m_state & kLxRtStateApplyingUndo) return kLxRtUndoBusy;
    CloseOpenStep();
    // One level alternates: the single step is on one list or the other.
    const LxStatus status = (m_options & kLxRtOptMultiUndo) || m_undoList
                                ? ApplyFromList(m_undoList, m_redoList)
                                : ApplyFromList(m_redoList, m_undoList);
    if (status == kLxOk && (m_options & kLxRtOptScrollToSelection)) ScrollSelectionIntoView();
    return status;
}

LxStatus CLxRichText::Redo() {
    if (m_state & kLxRtStateApplyingUndo) return kLxRtUndoBusy;
    CloseOpenStep();
    const LxStatus status = ApplyFromList(m_redoList, m_undoList);
    if (status == kLxOk && (m_options & kLxRtOptScrollToSelection)) ScrollSelectionIntoView();
    return status;
}

LxStatus CLxRichText::ApplyFromList(std::unique_ptr<LxUndoStep>& list,
                                    std::unique_ptr<LxUndoStep>& other) {
    if (!list) return kLxRtNothingToUndo;
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    std::unique_ptr<LxUndoStep> step = std::move(list);
    list = std::move(step->next);
    if (m_options & kLxRtOptRecordUndo) {
        // The steps the application records gather in one compound step: its exact inverse.
        auto compound = std::make_unique<LxUndoStep>();
        compound->kind = kLxUndoCompound;
        compound->owner = this;
        compound->start = step->start;
        const uint32_t direction =
            step->contentMask & (kLxUndoDirectionUndo | kLxUndoDirectionRedo);
        compound->contentMask =
            (step->contentMask & 0xFF) |
            (direction == kLxUndoDirectionUndo ? kLxUndoDirectionRedo : kLxUndoDirectionUndo);
        compound->selectionStart = m_selStart;
        compound->selectionEnd = m_selEnd;
        m_compound = compound.get();
        compound->next = std::move(other);
        other = std::move(compound);
        UndoHistoryChanged(2, m_compound);
    }
    m_state |= kLxRtStateApplyingUndo;
    ApplyUndoStep(*step);
    CloseOpenStep();
    m_state &= ~kLxRtStateApplyingUndo;
    // A redo's inverse joins the undo list with what it saved.
    if (m_compound && &other == &m_undoList) {
        m_undoBytes += StepBytes(*m_compound);
        m_compound = nullptr;
        TrimUndoHistory();
    }
    m_compound = nullptr;
    return kLxOk;
}

void CLxRichText::ApplyUndoStep(LxUndoStep& step) {
    if (step.kind == kLxUndoCompound) {
        for (LxUndoStep* inner = step.children.get(); inner; inner = inner->next.get())
            ApplyUndoStep(*inner);
        return;
    }
    const int32_t start = step.start;
    const int32_t inserted = step.insertedLength;
    const int32_t removed = step.removedLength;
    const uint32_t saves = step.contentMask & 0xFF;
    RecordUndoStep(step.kind, saves, start, start + inserted);

    int32_t changedFrom = start;
    int32_t changedTo = start + removed;
    if (saves & kLxUndoSavesText) {
        if (inserted > 0) {
            RemoveRange(start, start + inserted);
            TextChanged(start, -inserted);
        }
        LxCharFormat base = step.runs.empty() ? TypingStyle() : step.runs.front().format;
        base.object = nullptr;
        InsertUnits(start, step.text.data(), removed, base);
    }
    for (const LxSavedRun& run : step.runs) {
        const LxCharFormat format = run.format;
        if (run.from == run.to) {
            if (TextLength() != 0) continue;
            const int32_t index = m_styles.AcquireStyle(format);
            if (index < 0) continue;
            const int32_t old = m_charRuns.Run(0).index;
            m_charRuns.SetIndex(0, index);
            ReleaseStyle(old);
            continue;
        }
        // An object's code unit keeps its object: objects are restored on their own.
        RestyleRange(start + run.from, start + run.to, [&format](const LxCharFormat& old) {
            LxCharFormat restored = format;
            restored.object = old.object;
            return restored;
        });
    }
    for (const LxSavedObject& object : step.objects) {
        std::unique_ptr<LxObjectRecord> record;
        if (NewObjectRecord(object.kind, &object.data, object.width, object.height, object.depth,
                            record) != kLxOk)
            continue;
        record->width = object.width;
        record->height = object.height;
        record->depth = object.depth;
        AttachObject(start + object.position, std::move(record));
    }
    if (!step.paragraphs.empty()) {
        // One format over the whole saved stretch first, so that no run start is left inside
        // a paragraph; then each saved run in its own format.
        int32_t from = start + step.paragraphs.front().from;
        int32_t to = from;
        for (const LxSavedParagraphs& para : step.paragraphs) to = std::max(to, start + para.to);
        const LxParaFormat format = step.paragraphs.front().format;
        if (from < to)
            ReformatParagraphs(from, to, [&format](const LxParaFormat&) { return format; });
    }
    for (const LxSavedParagraphs& para : step.paragraphs) {
        const LxParaFormat format = para.format;
        ReformatParagraphs(start + para.from, start + para.to,
                           [&format](const LxParaFormat&) { return format; });
        changedFrom = std::min(changedFrom, start + para.from);
        changedTo = std::max(changedTo, start + para.to);
    }
    if (saves & kLxUndoSavesObjectSize) {
        LxObjectRecord* record = nullptr;
        if (GetObjectAt(start, &record) == kLxOk) {
            record->width = step.objectWidth;
            record->height = step.objectHeight;
            record->depth = step.objectDepth;
        }
    }
    m_selStart = std::clamp(step.selectionStart, 0, TextLength());
    m_selEnd = std::clamp(step.selectionEnd, m_selStart, TextLength());
    InvalidateTypingStyle();
    changedFrom = std::clamp(changedFrom, 0, TextLength());
    changedTo = std::clamp(changedTo, changedFrom, TextLength());
    LayoutChanged(changedFrom, changedTo);
    if (saves & kLxUndoSavesText) {
        if (removed > 0) TextChanged(start, removed);
    } else {
        AttributesChanged(changedFrom, ~0u);
    }
}
