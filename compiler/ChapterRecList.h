/** @file ChapterRecList.h
 ** The book's table of contents: one entry per chapter title or \C entry, in text order. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "HdbFormat.h"

struct ChapterEntry {
    uint32_t position = 0;
    std::string title;  // at most kMaxTitle bytes, level spaces included
};

class ChapterRecList {
public:
    static constexpr size_t kMaxTitle = kHdbMaxName;

    void Add(uint64_t position, std::string title);
    // Drops the entries at `position` and after: the layout goes back there and makes them again.
    void DropFrom(uint64_t position);
    // Drops each entry that repeats the title and position of the entry kept before it.
    void Finish();

    size_t Count() const { return m_entries.size(); }
    const std::vector<ChapterEntry>& Entries() const { return m_entries; }

private:
    std::vector<ChapterEntry> m_entries;
};
