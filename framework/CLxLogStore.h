/** @file CLxLogStore.h
 ** The lines of the log window, in the order they came, with a cap on their number and size. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "CLxLogWindowEntry.h"

// A runaway report (a million warnings) must not eat the memory: past the cap the oldest lines
// go, and one line at the top says how many went. The newest line is always kept whole, however
// long; the list shows long lines cut (CLxLogWindowEntry::ShownLine).
class CLxLogStore {
public:
    static constexpr size_t kDefaultMaxLines = 100000;
    static constexpr size_t kDefaultMaxBytes = size_t{64} << 20;

    explicit CLxLogStore(size_t maxLines = kDefaultMaxLines, size_t maxBytes = kDefaultMaxBytes);

    // Adds a line for an entry of a log sink. An entry that repeats an earlier one at the same
    // place (LxLogPlace::repeat) is not kept: false.
    bool Add(LxLogLevel level, const LxLogPlace* place, const char* text);

    // The rows in order: the "earlier lines dropped" row first when lines were dropped, then
    // the lines kept.
    size_t RowCount() const { return m_lines.size() + (m_dropped ? 1 : 0); }
    // A row past the end is an empty message.
    const CLxLogWindowEntry& Row(size_t row) const;
    bool IsDroppedRow(size_t row) const { return m_dropped && row == 0; }
    uint64_t DroppedCount() const { return m_dropped; }

    // Every row as its compiler-style line, each ended by a newline.
    std::string CopyAsText() const;
    // Forgets every line, the count of dropped ones too.
    void Clear();

    // The memory the lines hold, roughly; stays under the cap's bytes but for the newest line.
    size_t Footprint() const { return m_bytes; }

private:
    void DropOldest();

    size_t m_maxLines;
    size_t m_maxBytes;
    std::deque<CLxLogWindowEntry> m_lines;
    size_t m_bytes = 0;
    uint64_t m_dropped = 0;
    CLxLogWindowEntry m_droppedRow;
    // The path of the last entry with a file, shared by the entries that follow with the same.
    std::shared_ptr<const std::string> m_lastFile;
};
