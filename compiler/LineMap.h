/** @file LineMap.h
 ** Maps byte offsets of the compiler's text buffer back to line numbers of the input file. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The start offset of every input line, in the coordinates of the current text buffer. The
// pre-passes move bytes around; each one rewrites the starts as it goes (see RemapCursor), so
// lines stay those of the file even where a character code creates a new line feed.
class LineMap {
public:
    void Clear() { m_starts.clear(); }
    void Reserve(size_t lines) { m_starts.reserve(lines); }
    // Starts must be added in ascending order; the first is normally 0.
    void Add(uint32_t start) { m_starts.push_back(start); }
    size_t Count() const { return m_starts.size(); }

    // The 1-based line that holds `offset`; offsets past the end belong to the last line.
    uint32_t LineOf(uint64_t offset) const;

    // Rewrites the starts while a pre-pass walks the buffer from front to back: before the pass
    // handles the byte at old offset `from`, call Move(from, to) with the offset `to` where the
    // pass's output for that byte goes; Shift() for a block copied as a whole; Finish(shift) when
    // the rest is copied with a fixed displacement.
    class RemapCursor {
    public:
        explicit RemapCursor(LineMap& map) : m_starts(map.m_starts) {}
        void Move(uint64_t from, uint64_t to) {
            while (m_next < m_starts.size() && m_starts[m_next] <= from) {
                m_starts[m_next++] = static_cast<uint32_t>(to);
            }
        }
        // Starts below old offset `limit` move by `shift` (a block copied as a whole).
        void Shift(uint64_t limit, int64_t shift) {
            while (m_next < m_starts.size() && m_starts[m_next] < limit) {
                m_starts[m_next] = static_cast<uint32_t>(m_starts[m_next] + shift);
                ++m_next;
            }
        }
        void Finish(int64_t shift) {
            for (; m_next < m_starts.size(); ++m_next) {
                m_starts[m_next] = static_cast<uint32_t>(m_starts[m_next] + shift);
            }
        }

    private:
        std::vector<uint32_t>& m_starts;
        size_t m_next = 0;
    };

private:
    std::vector<uint32_t> m_starts;
};
