/** @file CFolianObjectTable.h
 ** The document's tables: names with reference counts (anchors, link targets), and image and
 ** block entries keyed by the hash of their name. **/
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "CFolianImageEntry.h"
#include "CFolianSidebarEntry.h"
#include "CLxRef.h"
#include "CLxString.h"

// Names counted by the objects that use them: a hash table of 257 buckets keyed by the 32-bit
// hash of the name. Adding a name that is present raises its count (the first spelling is
// kept); removing lowers it and deletes the entry at 0.
class CFolianObjectTable {
public:
    static constexpr uint32_t kBuckets = 257;

    struct Entry {
        uint32_t hash = 0;
        CLxString name;
        uint32_t count = 0;
    };

    CFolianObjectTable();

    // Adds one reference to the name under `hash`; returns the new count.
    uint32_t Add(uint32_t hash, const CLxString& name);
    // Removes one reference; returns the count left (0 also for a hash not present).
    uint32_t Remove(uint32_t hash);
    // The entry under `hash`, or null.
    const Entry* Find(uint32_t hash) const;
    uint32_t CountOf(uint32_t hash) const;
    // The number of distinct names.
    uint32_t Size() const { return m_size; }
    // Every entry, in bucket and chain order.
    void ForEach(const std::function<void(const Entry&)>& visit) const;
    void Clear();

private:
    std::vector<std::vector<Entry>> m_buckets;
    uint32_t m_size = 0;
};

// Entries of type T keyed by their Hash(), each holding one reference. Setting a hash that is
// present replaces its entry in its place. Entries are kept in the order they were first set,
// so the blocks of a file are written back in the order they were read.
template <class T>
class CFolianEntryTable {
public:
    void Set(const CLxRef<T>& entry) {
        if (!entry) return;
        const auto [it, added] = m_entries.insert_or_assign(entry->Hash(), entry);
        if (added) m_order.push_back(it->first);
    }
    // The entry under `hash`, or null; no reference taken.
    T* Find(uint32_t hash) const {
        const auto it = m_entries.find(hash);
        return it == m_entries.end() ? nullptr : it->second.Get();
    }
    T* Find(const CLxString& name) const { return Find(name.Hash()); }
    bool Remove(uint32_t hash) {
        if (m_entries.erase(hash) == 0) return false;
        m_order.erase(std::find(m_order.begin(), m_order.end(), hash));
        return true;
    }
    uint32_t Size() const { return static_cast<uint32_t>(m_entries.size()); }
    void Clear() {
        m_entries.clear();
        m_order.clear();
    }
    // Every entry, in the order they were first set.
    void ForEach(const std::function<void(T&)>& visit) const {
        for (const uint32_t hash : m_order) visit(*m_entries.at(hash));
    }

private:
    std::unordered_map<uint32_t, CLxRef<T>> m_entries;
    std::vector<uint32_t> m_order;
};

using CFolianImageTable = CFolianEntryTable<CFolianImageEntry>;
using CFolianSidebarTable = CFolianEntryTable<CFolianSidebarEntry>;
