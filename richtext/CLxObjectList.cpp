/** @file CLxObjectList.cpp
 ** The doubly linked list of embedded-object records. **/
#include "CLxObjectList.h"

CLxObjectList::CLxObjectList() {
    m_sentinel.previous = &m_sentinel;
    m_sentinel.next = &m_sentinel;
    // The sentinel's position is never compared, because every walk tests for the sentinel first.
    m_sentinel.position = -1;
}

CLxObjectList::~CLxObjectList() {
    // The list owns every linked record; records handed out by Unlink are no longer reached here.
    LxObjectRecord* record = m_sentinel.next;
    while (record != &m_sentinel) {
        LxObjectRecord* next = record->next;
        delete record;
        record = next;
    }
}

LxObjectRecord* CLxObjectList::Insert(std::unique_ptr<LxObjectRecord> owned) {
    LxObjectRecord* record = owned.release();
    // Objects are mostly added at or near the end of the text, so search from the tail.
    LxObjectRecord* before = m_sentinel.previous;
    while (before != &m_sentinel && before->position > record->position) before = before->previous;
    // Stopping at the first record that is not greater keeps insertion stable: with positions 3,
    // 7, 7, a new 7 goes after the second 7 and a new 5 after the 3.
    record->previous = before;
    record->next = before->next;
    before->next->previous = record;
    before->next = record;
    ++m_count;
    return record;
}

std::unique_ptr<LxObjectRecord> CLxObjectList::Unlink(LxObjectRecord* record) {
    // Null or the sentinel yields null and leaves the count unchanged.
    if (!record || record == &m_sentinel) return nullptr;
    record->previous->next = record->next;
    record->next->previous = record->previous;
    // Clearing the links leaves the handed-back record with no pointers into the list.
    record->previous = nullptr;
    record->next = nullptr;
    --m_count;
    return std::unique_ptr<LxObjectRecord>(record);
}

LxObjectRecord* CLxObjectList::FirstAtOrAfter(int32_t position) const {
    LxObjectRecord* record = m_sentinel.next;
    while (record != &m_sentinel && record->position < position) record = record->next;
    return record;
}

LxObjectRecord* CLxObjectList::LastBefore(int32_t position) const {
    LxObjectRecord* record = m_sentinel.previous;
    while (record != &m_sentinel && record->position >= position) record = record->previous;
    return record;
}

// The walk stops at the first record before `position` and relies on the list being in text order;
// records before that point keep their positions.
void CLxObjectList::Shift(int32_t position, int32_t delta) {
    // From the tail: an edit near the end touches few records.
    for (LxObjectRecord* record = m_sentinel.previous;
         record != &m_sentinel && record->position >= position; record = record->previous)
        record->position += delta;
}
