/** @file CFolianObjectTable.cpp
 ** Counted names in 257 buckets. **/
#include "CFolianObjectTable.h"

// All 257 buckets exist from construction, so the modulo index used by every method always lands
// on an existing chain.
CFolianObjectTable::CFolianObjectTable() : m_buckets(kBuckets) {}

// Matching is by hash alone: Add(5, "a") then Add(5, "b") returns 2, and the entry keeps the name
// "a".
uint32_t CFolianObjectTable::Add(uint32_t hash, const CLxString& name) {
    std::vector<Entry>& chain = m_buckets[hash % kBuckets];
    for (Entry& entry : chain) {
        if (entry.hash == hash) return ++entry.count;
    }
    chain.push_back({hash, name, 1});
    ++m_size;
    return 1;
}

// The entry is erased only when its count reaches zero, and m_size drops with it, so Size keeps
// counting distinct hashes; the loop returns at once after erase, so the iterator is not used
// again.
uint32_t CFolianObjectTable::Remove(uint32_t hash) {
    std::vector<Entry>& chain = m_buckets[hash % kBuckets];
    for (auto it = chain.begin(); it != chain.end(); ++it) {
        if (it->hash != hash) continue;
        if (--it->count > 0) return it->count;
        chain.erase(it);
        --m_size;
        return 0;
    }
    return 0;
}

const CFolianObjectTable::Entry* CFolianObjectTable::Find(uint32_t hash) const {
    for (const Entry& entry : m_buckets[hash % kBuckets])
        if (entry.hash == hash) return &entry;
    return nullptr;
}

uint32_t CFolianObjectTable::CountOf(uint32_t hash) const {
    const Entry* entry = Find(hash);
    return entry ? entry->count : 0;
}

void CFolianObjectTable::ForEach(const std::function<void(const Entry&)>& visit) const {
    for (const std::vector<Entry>& chain : m_buckets)
        for (const Entry& entry : chain) visit(entry);
}

// The 257 bucket vectors stay in place and only their chains are emptied, so the table can be used
// again at once.
void CFolianObjectTable::Clear() {
    for (std::vector<Entry>& chain : m_buckets) chain.clear();
    m_size = 0;
}
