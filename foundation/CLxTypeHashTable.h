/** @file CLxTypeHashTable.h
 ** Type objects keyed by a 32-bit number. **/
#pragma once

#include <cstdint>

#include "CLxHashTable.h"
#include "CLxType.h"

class CLxTypeHashTable : public CLxType {
public:
    CLxTypeHashTable();
    CLxTypeHashTable(const CLxTypeHashTable&) = delete;
    CLxTypeHashTable& operator=(const CLxTypeHashTable&) = delete;
    ~CLxTypeHashTable() override = default;

    // Takes a reference on the object. A key already present keeps its value: false, and no
    // reference is taken.
    bool Set(uint32_t key, CLxType* object);
    // No reference is taken.
    CLxType* Get(uint32_t key) const;
    uint32_t Count() const { return m_table.Count(); }
    const CLxHashTable& Table() const { return m_table; }

    // Fails with 1 on an entry without a value.
    LxStatus WriteBody(CLxStream& stream) const override;
    // Adds the entries read to those present; entries read before a failure stay.
    LxStatus ReadBody(CLxStream& stream) override;
    uint32_t TypeNumber() const override { return kLxTypeHashTable; }

private:
    CLxHashTable m_table;
};
