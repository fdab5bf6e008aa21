/** @file NoteSet.h
 ** The footnote and sidebar names a book refers to, with where their bodies and records are. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "HdbFormat.h"
#include "OmlStructure.h"

struct NoteEntry {
    std::string name;          // lower-cased, at most kMaxName bytes
    uint32_t crc = 0;          // CCRC32Hash of the name
    uint64_t firstUse = 0;     // text offset of the first reference, for the log
    bool found = false;        // a definition block was found in the notes area
    size_t bodyStart = 0;      // offset of the body in the notes area
    uint16_t firstRecord = 0;  // of the note's content within its section
};

// The names referenced by \Fn (FootnoteSet) or \Sd (SidebarSet); one structure, two kinds.
class NoteSet {
public:
    static constexpr size_t kMaxName = kHdbMaxNoteName;

    virtual ~NoteSet() = default;

    // Enters a reference found at `at`; the name is lower-cased and cut to kMaxName bytes.
    void Add(std::string_view name, uint64_t at);
    // Sorts by name in byte order and drops repeated names, keeping each name's first use.
    void Finish();

    std::vector<NoteEntry>& Entries() { return m_entries; }
    const std::vector<NoteEntry>& Entries() const { return m_entries; }
    bool Empty() const { return m_entries.empty(); }

    // The kind of block the notes of the set are, and its word for messages.
    virtual OmlBlockKind BlockKind() const = 0;
    const char* Kind() const { return OmlBlockKindName(BlockKind()).data(); }

private:
    std::vector<NoteEntry> m_entries;
};

class FootnoteSet : public NoteSet {
public:
    OmlBlockKind BlockKind() const override { return OmlBlockKind::Footnote; }
};

class SidebarSet : public NoteSet {
public:
    OmlBlockKind BlockKind() const override { return OmlBlockKind::Sidebar; }
};
