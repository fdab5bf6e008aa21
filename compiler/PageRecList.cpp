/** @file PageRecList.cpp
 ** Page-table entries and the text record that holds each page start. **/
#include "PageRecList.h"

#include <algorithm>

void PageRecList::Add(uint32_t page, uint64_t position, uint16_t style) {
    PageEntry entry;
    entry.page = page;
    entry.position = static_cast<uint32_t>(position);
    entry.style = style;
    // The chunk is the last one whose start lies below the position; a position on a chunk
    // boundary belongs to the earlier chunk, at its end. Positions past the last chunk (the
    // letter added by the trailing-backslash repair) stay in the last chunk.
    size_t chunk = 0;
    const size_t chunks = m_ends.size() > 1 ? m_ends.size() - 1 : 0;
    if (chunks > 0 && position > 0) {
        auto it = std::lower_bound(m_ends.begin() + 1, m_ends.end(), position,
                                   [](uint32_t end, uint64_t pos) { return end < pos; });
        chunk = std::min(static_cast<size_t>(it - m_ends.begin()) - 1, chunks - 1);
    }
    entry.record = static_cast<uint16_t>(chunk + 1);
    const uint32_t start = chunks > 0 ? m_ends[chunk] : 0;
    entry.offset = static_cast<uint16_t>(position > start ? position - start : 0);
    m_entries.push_back(entry);
}

size_t PageRecList::RecordSize(size_t index) const {
    const size_t first = index * kEntriesPerRecord;
    const size_t count = std::min(kEntriesPerRecord, m_entries.size() - first);
    return count * kEntrySize;
}
