/** @file CLxArray.h
 ** An array of type objects, holding one reference on each. **/
#pragma once

#include <cstdint>

#include "CLxType.h"
#include "CMemBuffer.h"

class CLxArray : public CLxType {
public:
    CLxArray();
    CLxArray(const CLxArray&) = delete;
    CLxArray& operator=(const CLxArray&) = delete;
    ~CLxArray() override;

    // Both take a reference on the element (null elements are kept as null). An index past the
    // end appends. False when the array cannot grow.
    bool Append(CLxType* element);
    bool Insert(uint32_t index, CLxType* element);
    // Drops the array's reference.
    void Remove(uint32_t index);
    // Drops the references from the last element to the first.
    void RemoveAll();
    uint32_t Count() const { return m_elements.ElementCount(); }
    // Null past the end; no reference is taken.
    CLxType* At(uint32_t index) const;

    // Fails with 1 on a null element.
    LxStatus WriteBody(CLxStream& stream) const override;
    LxStatus ReadBody(CLxStream& stream) override;
    uint32_t TypeNumber() const override { return kLxTypeArray; }

private:
    CMemBuffer m_elements;
};
