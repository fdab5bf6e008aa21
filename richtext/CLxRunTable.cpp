/** @file CLxRunTable.cpp
 ** A sorted table of runs closed by a sentinel. **/
#include "CLxRunTable.h"

#include <algorithm>

// Starts as a valid table for an empty text: one run of index 0 plus the sentinel, and no retain
// is called for that index.
CLxRunTable::CLxRunTable() {
    m_pairs.SetElementSize(sizeof(LxRunPair));
    Reset(0);
}

void CLxRunTable::Reset(int32_t index) {
    const LxRunPair pairs[2] = {{0, index}, {1, -1}};
    m_pairs.Clear();
    m_pairs.Append(pairs, sizeof(pairs));
    m_count = 1;
}

void CLxRunTable::Assign(const LxRunPair* pairs, int32_t count, int32_t textLength) {
    // The sentinel starts one past the text end, so RunEnd of the last run is textLength + 1.
    const LxRunPair sentinel{textLength + 1, -1};
    m_pairs.Clear();
    m_pairs.Append(pairs, uint32_t(count) * sizeof(LxRunPair));
    m_pairs.Append(&sentinel, sizeof(sentinel));
    m_count = count;
}

int32_t CLxRunTable::Find(int32_t position) const {
    const LxRunPair* pairs = Pairs();
    // The last run whose start is at or before the position.
    int32_t low = 0;
    int32_t high = m_count - 1;
    while (low < high) {
        // Rounding middle up lets low = middle always make progress. For starts 0, 5, 9 and
        // position 7: middle 1 (5 <= 7, so low 1), then middle 2 (9 > 7, so high 1), giving 1. A
        // negative position gives 0, and the sentinel is never read.
        int32_t middle = low + (high - low + 1) / 2;
        if (pairs[middle].start <= position)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void CLxRunTable::Shift(int32_t position, int32_t count) {
    LxRunPair* pairs = Pairs();
    // The found run keeps its start, so text inserted exactly at a run's start joins that run;
    // every later run and the sentinel move.
    for (int32_t i = Find(position) + 1; i <= m_count; ++i) pairs[i].start += count;
}

void CLxRunTable::RemoveRange(int32_t start, int32_t end, int32_t oldLength,
                              const IndexFn& release) {
    const int32_t removed = end - start;
    if (removed <= 0) return;
    const int32_t newLength = oldLength - removed;
    LxRunPair* pairs = Pairs();
    // Runs starting inside the range collapse onto its start; later ones move down.
    const int32_t firstAfter = Find(start) + 1;
    // Starts 0, 5, 9 with sentinel 13, removing [4, 10): runs 1 and 2 both become 4, and the
    // sentinel drops to 7.
    for (int32_t i = firstAfter; i <= m_count; ++i)
        pairs[i].start = pairs[i].start >= end ? pairs[i].start - removed : start;
    pairs[m_count].start = newLength + 1;

    // Runs a..b now start at the range start; all but one of them lost every character.
    int32_t a = firstAfter;
    // When the containing run itself began at start, it loses its head too and joins the collapsed
    // group.
    if (a > 0 && pairs[a - 1].start == start) --a;
    int32_t b = a;
    while (b + 1 < m_count && pairs[b + 1].start == start) ++b;
    if (a < m_count && pairs[a].start == start) {
        // In the example a = 1 and b = 2: run 2 stays, now covering 4..6, and run 1 is released.
        int32_t keepFrom = b;  // the last covers the text after the range
        int32_t keepTo = b + 1;
        if (start == newLength) {
            // Nothing follows the range: none of them keeps text, unless the text is now
            // empty and one run must remain.
            keepFrom = newLength == 0 ? a : b + 1;
            keepTo = newLength == 0 ? a + 1 : b + 1;
        }
        for (int32_t i = a; i <= b; ++i)
            if (i < keepFrom || i >= keepTo) release(pairs[i].index);
        // Drop [a, keepFrom) and [keepTo, b + 1).
        const uint32_t size = sizeof(LxRunPair);
        // The later block goes first so that the earlier block's byte offsets still hold.
        m_pairs.Replace(uint32_t(keepTo) * size, uint32_t(b + 1) * size, nullptr, 0);
        m_pairs.Replace(uint32_t(a) * size, uint32_t(keepFrom) * size, nullptr, 0);
        m_count -= (b + 1 - a) - (keepTo - keepFrom);
        if (m_count > 0) Pairs()[0].start = 0;
    }
    // The run before a and the survivor at a may now share an index; MergeNeighbours clamps a - 1
    // to at least 1.
    MergeNeighbours(a - 1, a + 1, release);
}

int32_t CLxRunTable::SplitAt(int32_t position, const IndexFn& retain) {
    int32_t i = Find(position);
    // Already a boundary: no new run and no retain.
    if (Pairs()[i].start == position) return i;
    const LxRunPair pair{position, Pairs()[i].index};
    // On failure the count is unchanged and retain is not called.
    if (!m_pairs.InsertElement(uint32_t(i + 1), &pair)) return -1;
    ++m_count;
    // Two neighbouring runs now hold this index, which gains a reference; they stay equal until
    // the caller changes one.
    retain(pair.index);
    return i + 1;
}

void CLxRunTable::RemoveRun(int32_t i, const IndexFn& release) {
    if (i < 0 || i >= m_count || m_count == 1) return;
    const int32_t index = Pairs()[i].index;
    m_pairs.RemoveElement(uint32_t(i));
    --m_count;
    // If run 0 went, its successor now covers from 0.
    Pairs()[0].start = 0;
    release(index);
}

void CLxRunTable::MergeNeighbours(int32_t first, int32_t last, const IndexFn& release) {
    first = std::max(first, 1);
    last = std::min(last, m_count - 1);
    // Removing run i slides its successor into i, so i stays and last shrinks; indices 3, 3, 3
    // with first 1 and last 2 lose two runs.
    for (int32_t i = first; i <= last && i < m_count;) {
        if (Pairs()[i].index == Pairs()[i - 1].index) {
            RemoveRun(i, release);
            --last;
        } else {
            ++i;
        }
    }
}

bool CLxRunTable::IsConsistent(int32_t textLength, bool lastMayBeEmpty) const {
    // The buffer must hold exactly the runs plus the sentinel.
    if (m_count < 1 || int32_t(m_pairs.ElementCount()) != m_count + 1) return false;
    const LxRunPair* pairs = Pairs();
    if (pairs[0].start != 0) return false;
    if (pairs[m_count].start != textLength + 1 || pairs[m_count].index != -1) return false;
    if (textLength == 0 && m_count != 1) return false;
    for (int32_t i = 0; i < m_count; ++i) {
        if (pairs[i].index < 0) return false;
        if (i > 0 && (pairs[i].start <= pairs[i - 1].start || pairs[i].index == pairs[i - 1].index))
            return false;
        const bool emptyLast = lastMayBeEmpty && i == m_count - 1 && pairs[i].start == textLength;
        if (textLength > 0 && pairs[i].start >= textLength && !emptyLast) return false;
    }
    return true;
}
