/** @file LinkRecList.cpp
 ** Entering link names, and the final sort and checks of the link list. **/
#include "LinkRecList.h"

#include <algorithm>

#include "CCRC32Hash.h"
#include "LxAscii.h"

// Names are lowered with LxAsciiLowerCopy before any compare, so two names that differ only in
// ASCII case are one link.
std::string LinkRecList::Lower(std::string_view name) { return LxAsciiLowerCopy(name); }

LinkRecList::EnterResult LinkRecList::Enter(std::string_view name, uint32_t position, uint64_t at) {
    std::string lower = Lower(name);
    // The CRC only picks candidates from the multimap; the loop compares whole names, so two names
    // with the same CRC stay separate entries.
    const uint32_t crc = CCRC32Hash::Of(lower);
    const auto [first, last] = m_byCrc.equal_range(crc);
    for (auto it = first; it != last; ++it) {
        LinkEntry& entry = m_entries[it->second];
        if (entry.name != lower) continue;
        // A reference never changes an entry, whether or not it is defined yet.
        if (position == kUndefined) return EnterResult::Known;
        // The first anchor for a name that was only referenced gives it a position; firstUse stays
        // the place of that earlier reference.
        if (entry.position == kUndefined) {
            entry.position = position;
            return EnterResult::Defined;
        }
        // The same anchor at the same position again counts as Known, not as a duplicate.
        return entry.position == position ? EnterResult::Known : EnterResult::Duplicate;
    }
    // The multimap keeps indices into m_entries, which stay valid while entries are only appended.
    m_byCrc.emplace(crc, m_entries.size());
    m_entries.push_back({position, std::move(lower), crc, 0, at});
    return EnterResult::Added;
}

void LinkRecList::Finish(CompileLog& log) {
    // The sort below moves entries, so the stored indices would no longer match them.
    m_byCrc.clear();
    for (LinkEntry& entry : m_entries) entry.flag = entry.position == kUndefined ? 1 : 0;
    // Defined names (flag 0) come first, then names only referenced, each group in byte order of
    // its names.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const LinkEntry& a, const LinkEntry& b) {
                         if (a.flag != b.flag) return a.flag < b.flag;
                         return a.name < b.name;
                     });
    // Names with different flags are not adjacent after the sort, so unique merges equal names
    // only within one group, keeping the first of each run.
    const auto repeated =
        std::unique(m_entries.begin(), m_entries.end(),
                    [](const LinkEntry& a, const LinkEntry& b) { return a.name == b.name; });
    m_entries.erase(repeated, m_entries.end());
    // The names never defined are reported in the order of their first reference in the text.
    std::vector<const LinkEntry*> undefined;
    for (const LinkEntry& entry : m_entries) {
        if (entry.position == kUndefined) undefined.push_back(&entry);
    }
    // Stable, so names first used at the same offset stay in name order.
    std::stable_sort(
        undefined.begin(), undefined.end(),
        [](const LinkEntry* a, const LinkEntry* b) { return a->firstUse < b->firstUse; });
    for (const LinkEntry* entry : undefined) {
        log.WarningAt(entry->firstUse, "Link \"%s\" has not been defined", entry->name.c_str());
    }
}

// After Finish the defined names come first, so these pointers follow name order; they stay valid
// only while m_entries is not changed.
std::vector<const LinkEntry*> LinkRecList::Anchors() const {
    std::vector<const LinkEntry*> anchors;
    for (const LinkEntry& entry : m_entries) {
        if (entry.position != kUndefined) anchors.push_back(&entry);
    }
    return anchors;
}
