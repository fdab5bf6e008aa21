/** @file CLxRunTable.h
 ** A sorted table of runs (start, format index) closed by a sentinel: the character runs and the
 ** paragraph runs of a rich-text document. **/
#pragma once

#include <cstdint>
#include <functional>

#include "CMemBuffer.h"
#include "LxRichTextTypes.h"

// The pairs live in one CMemBuffer of 8-byte elements: runs sorted by start, the first at 0,
// then a sentinel (text length + 1, -1) so that "run i ends where run i + 1 starts" holds for
// the last run too and a binary search needs no bound check. Runs are never empty except the
// single run of an empty text and, among paragraph runs, the run of the empty paragraph after
// a final paragraph end; neighbours never share an index.
//
// The table does not know what an index means: whoever edits it holds one reference per run on
// the format table, and the operations that drop or duplicate runs report it through the
// `release` and `retain` callbacks.
class CLxRunTable {
public:
    using IndexFn = std::function<void(int32_t index)>;

    CLxRunTable();

    // One run (0, index) and the sentinel of an empty text.
    void Reset(int32_t index);

    // Runs, not counting the sentinel.
    int32_t Count() const { return m_count; }
    const LxRunPair& Run(int32_t i) const { return Pairs()[i]; }
    // The sentinel's pair (text length + 1, -1).
    const LxRunPair& Sentinel() const { return Pairs()[m_count]; }
    int32_t RunEnd(int32_t i) const { return Pairs()[i + 1].start; }
    // The run containing `position`: start[i] <= position < start[i + 1], clamped to the runs.
    int32_t Find(int32_t position) const;
    const CMemBuffer& Buffer() const { return m_pairs; }

    // Raises the start of every run after the one containing `position` and the sentinel by
    // `count` (an insertion of `count` code units at `position`).
    void Shift(int32_t position, int32_t count);
    // Removes [start, end) of a text that was `oldLength` long: runs inside the range disappear,
    // runs across it shrink. `release` is called for each dropped run's index.
    void RemoveRange(int32_t start, int32_t end, int32_t oldLength, const IndexFn& release);
    // Makes a run begin at `position` (0 < position <= text length) by splitting the run across
    // it; the new run repeats the index, for which `retain` is called. Returns the run that
    // starts at `position`, or -1 when memory ran out.
    int32_t SplitAt(int32_t position, const IndexFn& retain);
    // Replaces every run by `pairs` (sorted, first at 0, at least one) and closes them with the
    // sentinel of a text of `textLength`; no reference counting.
    void Assign(const LxRunPair* pairs, int32_t count, int32_t textLength);
    // Changes the index of run i (no reference counting).
    void SetIndex(int32_t i, int32_t index) { Pairs()[i].index = index; }
    // Moves the start of run i (i > 0) to `start`, which must stay between its neighbours.
    void SetStart(int32_t i, int32_t start) { Pairs()[i].start = start; }
    // Removes run i (i > 0, or i = 0 when another run follows and then starts at 0); `release`
    // is called for its index.
    void RemoveRun(int32_t i, const IndexFn& release);
    // Merges equal neighbours among runs first..last (clamped), releasing the dropped ones.
    void MergeNeighbours(int32_t first, int32_t last, const IndexFn& release);

    // Every structural rule above; for tests and debugging. With `lastMayBeEmpty` the last run
    // may start at the text length (the paragraph after a final paragraph end).
    bool IsConsistent(int32_t textLength, bool lastMayBeEmpty = false) const;

private:
    LxRunPair* Pairs() { return reinterpret_cast<LxRunPair*>(m_pairs.Data()); }
    const LxRunPair* Pairs() const { return reinterpret_cast<const LxRunPair*>(m_pairs.Data()); }

    CMemBuffer m_pairs;
    int32_t m_count = 0;
};
