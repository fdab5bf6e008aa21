/** @file PageRecList.h
 ** The page table of one layout pass: where each page of the book starts. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "HdbRecords.h"

struct PageEntry {
    uint32_t page = 0;
    uint16_t record = 0;  // text record that holds the page's first character (first is 1)
    uint16_t offset = 0;  // offset of that character within the record's text
    uint32_t position = 0;
    uint16_t style = 0;  // (font x 8) | alignment | style bits

    bool operator==(const PageEntry&) const = default;
};

class PageRecList {
public:
    static constexpr size_t kEntriesPerRecord = kHdbPageEntriesPerRecord;
    static constexpr size_t kEntrySize = HdbPageEntryLayout::kSize;

    // `chunkEnds` is the cumulative end-offset list of the text records (element 0 is 0).
    explicit PageRecList(const std::vector<uint32_t>& chunkEnds) : m_ends(chunkEnds) {}

    void Add(uint32_t page, uint64_t position, uint16_t style);
    void Reserve(size_t count) { m_entries.reserve(count); }

    size_t Count() const { return m_entries.size(); }
    const PageEntry& operator[](size_t i) const { return m_entries[i]; }
    const std::vector<PageEntry>& Entries() const { return m_entries; }
    size_t RecordCount() const {
        return HdbPageRecordCount(static_cast<uint32_t>(m_entries.size()));
    }
    // Byte size of page-table record `index` of this table.
    size_t RecordSize(size_t index) const;

private:
    const std::vector<uint32_t>& m_ends;
    std::vector<PageEntry> m_entries;
};
