/** @file LinkRecList.h
 ** The book's link names: anchors with their positions, and names that links refer to. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CompileLog.h"
#include "HdbFormat.h"

struct LinkEntry {
    uint32_t position = 0;  // LinkRecList::kUndefined while only referenced
    std::string name;       // lower-cased
    uint32_t crc = 0;       // CCRC32Hash of the name
    uint8_t flag = 0;       // sort key: 0 for a defined name, 1 for one that is only referenced
    uint64_t firstUse = 0;  // text offset of the tag that entered it, for the log
};

class LinkRecList {
public:
    static constexpr uint32_t kUndefined = 0xFFFFFFFF;
    static constexpr size_t kMaxName = kHdbMaxName;

    enum class EnterResult {
        Added,      // a new name
        Known,      // a reference to a name already entered
        Defined,    // an anchor for a name that was only referenced so far
        Duplicate,  // an anchor for a name already defined at another position
    };

    // Enters an anchor (`position` set) or a reference (`position` kUndefined) found at `at`.
    // The name is lower-cased; an anchor never moves a name that already has a position.
    EnterResult Enter(std::string_view name, uint32_t position, uint64_t at);

    // After scanning: sorts by flag and name, drops repeated names and warns about every name
    // that was referenced but never defined, in the order of their first references.
    void Finish(CompileLog& log);

    const std::vector<LinkEntry>& Entries() const { return m_entries; }
    // The anchors, in list order: the link records of the book.
    std::vector<const LinkEntry*> Anchors() const;

    static std::string Lower(std::string_view name);

private:
    std::vector<LinkEntry> m_entries;
    std::unordered_multimap<uint32_t, size_t> m_byCrc;
};
