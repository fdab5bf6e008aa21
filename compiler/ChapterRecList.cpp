/** @file ChapterRecList.cpp
 ** Adding, taking back and cleaning up table-of-contents entries. **/
#include "ChapterRecList.h"

void ChapterRecList::Add(uint64_t position, std::string title) {
    if (title.size() > kMaxTitle) title.resize(kMaxTitle);
    m_entries.push_back({static_cast<uint32_t>(position), std::move(title)});
}

void ChapterRecList::DropFrom(uint64_t position) {
    // Entries are added in text order, so those at or after `position` are at the end.
    while (!m_entries.empty() && m_entries.back().position >= position) m_entries.pop_back();
}

void ChapterRecList::Finish() {
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (kept > 0 && m_entries[kept - 1].position == m_entries[i].position &&
            m_entries[kept - 1].title == m_entries[i].title) {
            continue;
        }
        if (kept != i) m_entries[kept] = std::move(m_entries[i]);
        ++kept;
    }
    m_entries.resize(kept);
}
