/** @file CLxArray.cpp
 ** The array of type objects and its serialised body. **/
#include "CLxArray.h"

#include <cstring>

#include "CLxStream.h"
#include "LxTypedObject.h"

// Room for four elements to start with, not the buffer's default 256 bytes: arrays are often
// small, and a file of many empty ones should not cost 256 bytes apiece.
CLxArray::CLxArray() : m_elements(4 * sizeof(CLxType*)) {
    m_elements.SetElementSize(sizeof(CLxType*));
}

CLxArray::~CLxArray() { RemoveAll(); }

bool CLxArray::Append(CLxType* element) { return Insert(Count(), element); }

bool CLxArray::Insert(uint32_t index, CLxType* element) {
    if (!m_elements.InsertElement(index, &element)) return false;
    if (element) element->AddRef();
    return true;
}

void CLxArray::Remove(uint32_t index) {
    CLxType* element = At(index);
    if (index >= Count()) return;
    m_elements.RemoveElement(index);
    if (element) element->Release();
}

void CLxArray::RemoveAll() {
    while (Count() > 0) Remove(Count() - 1);
}

CLxType* CLxArray::At(uint32_t index) const {
    const void* slot = m_elements.ElementAt(index);
    if (!slot) return nullptr;
    CLxType* element = nullptr;
    memcpy(&element, slot, sizeof(element));
    return element;
}

LxStatus CLxArray::WriteBody(CLxStream& stream) const {
    LxStatus status = WriteVersion(stream);
    if (status == kLxOk) status = stream.WriteU32(Count());
    for (uint32_t i = 0; status == kLxOk && i < Count(); ++i) {
        status = LxWriteTypedObject(At(i), &stream);
    }
    return status;
}

LxStatus CLxArray::ReadBody(CLxStream& stream) {
    LxStatus status = ReadVersion(stream);
    uint32_t count = 0;
    if (status == kLxOk) status = stream.ReadU32(&count);
    if (status != kLxOk) return status;
    RemoveAll();
    for (uint32_t i = 0; i < count; ++i) {
        CLxRef<CLxType> element;
        status = LxReadTypedObject(&stream, element);
        if (status != kLxOk) return status;
        if (!Append(element.Get())) return kLxEndOfStream;
    }
    return kLxOk;
}
