/** @file CLxRecord.h
 ** Type objects keyed by name; names are told apart only by their CRC-32. **/
#pragma once

#include <cstdint>

#include "CLxHashTable.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "CLxType.h"

class CLxRecord : public CLxType {
public:
    // A node's value: a copy of the name that holds one reference on the value. It is written
    // as a plain string.
    class Entry : public CLxString {
    public:
        Entry(const CLxString& name, CLxType* value);
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry() override;
        CLxType* Value() const { return m_value.Get(); }

    private:
        CLxRef<CLxType> m_value;
    };

    CLxRecord();
    CLxRecord(const CLxRecord&) = delete;
    CLxRecord& operator=(const CLxRecord&) = delete;
    ~CLxRecord() override = default;

    // Copies the name and takes a reference on the object. A name already present keeps its
    // value: false, and no reference is taken.
    bool Set(const CLxString& name, CLxType* object);
    // No reference is taken; null when absent.
    CLxType* Get(const CLxString& name) const;
    uint32_t Count() const { return m_table.Count(); }
    const CLxHashTable& Table() const { return m_table; }

    // Fails with 1 on an entry without a value.
    LxStatus WriteBody(CLxStream& stream) const override;
    // Adds the pairs read to those present; pairs read before a failure stay.
    LxStatus ReadBody(CLxStream& stream) override;
    uint32_t TypeNumber() const override { return kLxTypeRecord; }

private:
    CLxHashTable m_table;
};
