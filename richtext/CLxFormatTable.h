/** @file CLxFormatTable.h
 ** A table of shared formats with reference counts: the style table and the paragraph-format
 ** table of a rich-text document. **/
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <unordered_map>

#include "CMemBuffer.h"

// Entries (a u32 reference count followed by the format) live in one CMemBuffer, so an index
// stays valid while entries come and go. A format asked for is shared: an entry in use with the
// same look is reused, else the first entry whose count fell to 0, else a new one is appended.
// A linear search for the same look would make a document of many distinct styles quadratic,
// so the entries in use are also indexed by a hash of their look, and the free entries are kept
// in order.
//
// Format needs SameLook(const Format&) and LookHash().
template <class Format>
class CLxFormatTable {
public:
    struct Entry {
        uint32_t refs;
        Format format;
    };

    CLxFormatTable() { m_entries.SetElementSize(sizeof(Entry)); }

    int32_t Count() const { return int32_t(m_entries.ElementCount()); }
    const Format& At(int32_t index) const { return Entries()[index].format; }
    uint32_t Refs(int32_t index) const { return Entries()[index].refs; }
    const CMemBuffer& Buffer() const { return m_entries; }

    // An entry in use with the same look as `format`, or -1.
    int32_t FindInUse(const Format& format) const {
        auto range = m_byLook.equal_range(format.LookHash());
        for (auto it = range.first; it != range.second; ++it)
            if (Entries()[it->second].format.SameLook(format)) return it->second;
        return -1;
    }

    // The entry for `format`, with one more reference; -1 when memory ran out. `isNew` tells
    // whether the entry was (re)filled from `format` rather than shared.
    int32_t Acquire(const Format& format, bool* isNew = nullptr) {
        int32_t index = FindInUse(format);
        if (index >= 0) {
            ++Entries()[index].refs;
            if (isNew) *isNew = false;
            return index;
        }
        Entry entry{1, format};
        if (!m_free.empty()) {
            index = *m_free.begin();
            m_free.erase(m_free.begin());
            std::memcpy(static_cast<void*>(&Entries()[index]), &entry, sizeof(Entry));
        } else {
            index = Count();
            if (!m_entries.AppendElement(&entry)) return -1;
        }
        m_byLook.emplace(format.LookHash(), index);
        if (isNew) *isNew = true;
        return index;
    }

    void Retain(int32_t index) { ++Entries()[index].refs; }

    // Drops one reference; an entry whose count reaches 0 becomes free for reuse.
    void Release(int32_t index) {
        Entry& entry = Entries()[index];
        if (entry.refs == 0) return;
        if (--entry.refs != 0) return;
        auto range = m_byLook.equal_range(entry.format.LookHash());
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == index) {
                m_byLook.erase(it);
                break;
            }
        }
        m_free.insert(index);
    }

    // Changes the cached fields of an entry that do not take part in its look.
    Format& MutableAt(int32_t index) { return Entries()[index].format; }

    // Forgets everything.
    void Clear() {
        m_entries.Clear();
        m_byLook.clear();
        m_free.clear();
    }

private:
    Entry* Entries() { return reinterpret_cast<Entry*>(m_entries.Data()); }
    const Entry* Entries() const { return reinterpret_cast<const Entry*>(m_entries.Data()); }

    CMemBuffer m_entries;
    std::unordered_multimap<uint64_t, int32_t> m_byLook;
    std::set<int32_t> m_free;
};
