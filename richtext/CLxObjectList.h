/** @file CLxObjectList.h
 ** The embedded objects of a rich-text document: records in text order in a doubly linked
 ** list closed by a sentinel. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CMemBuffer.h"

class CLxRichText;
class RTObjectHandler;

// One embedded object; its U+FFFC sits at `position` in the text.
struct LxObjectRecord {
    LxObjectRecord* previous = nullptr;
    LxObjectRecord* next = nullptr;
    int32_t position = 0;
    uint32_t kind = 0;  // a four-character code, such as 'Imag'
    std::unique_ptr<CMemBuffer> data;
    // The handler registration the kind matched (null when none did), with its table: 0 the
    // component's own, 1 the process-wide one.
    RTObjectHandler* handler = nullptr;
    int32_t handlerTable = -1;
    CLxRichText* owner = nullptr;
    uint32_t value = 0;  // copied from the handler
    int32_t width = 32;
    int32_t height = 32;
    int32_t depth = 0;  // the third dimension: how far the object reaches below the baseline
};

// The sentinel is both head and tail: an empty list is the sentinel linked to itself, so
// walking forwards from First() or backwards from Last() stops at End() without a null test.
class CLxObjectList {
public:
    CLxObjectList();
    ~CLxObjectList();
    CLxObjectList(const CLxObjectList&) = delete;
    CLxObjectList& operator=(const CLxObjectList&) = delete;

    LxObjectRecord* First() const { return m_sentinel.next; }
    LxObjectRecord* Last() const { return m_sentinel.previous; }
    const LxObjectRecord* End() const { return &m_sentinel; }
    bool IsEnd(const LxObjectRecord* record) const { return record == &m_sentinel; }
    int32_t Count() const { return m_count; }

    // Links `record` in text order (by position; after records at the same position) and takes
    // ownership.
    LxObjectRecord* Insert(std::unique_ptr<LxObjectRecord> record);
    // Unlinks `record` and hands ownership back.
    std::unique_ptr<LxObjectRecord> Unlink(LxObjectRecord* record);
    // The first record at or after `position`, or End().
    LxObjectRecord* FirstAtOrAfter(int32_t position) const;
    // The last record before `position`, or End().
    LxObjectRecord* LastBefore(int32_t position) const;
    // Adds `delta` to the position of every record at or after `position`.
    void Shift(int32_t position, int32_t delta);

private:
    LxObjectRecord m_sentinel;
    int32_t m_count = 0;
};
