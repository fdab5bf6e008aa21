/** @file NoteSet.cpp
 ** Collecting, sorting and de-duplicating the names of referenced notes. **/
#include "NoteSet.h"

#include <algorithm>

#include "CCRC32Hash.h"
#include "LinkRecList.h"

void NoteSet::Add(std::string_view name, uint64_t at) {
    NoteEntry entry;
    entry.name = LinkRecList::Lower(name.substr(0, kMaxName));
    entry.crc = CCRC32Hash::Of(entry.name);
    entry.firstUse = at;
    m_entries.push_back(std::move(entry));
}

void NoteSet::Finish() {
    // Stable, so that of equal names the first reference in the text is kept.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const NoteEntry& a, const NoteEntry& b) { return a.name < b.name; });
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [](const NoteEntry& a, const NoteEntry& b) {
                                    return a.crc == b.crc && a.name == b.name;
                                }),
                    m_entries.end());
}
