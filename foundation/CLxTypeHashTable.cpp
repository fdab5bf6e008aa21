/** @file CLxTypeHashTable.cpp
 ** The number-keyed table of type objects and its serialised body. **/
#include "CLxTypeHashTable.h"

#include "CLxStream.h"
#include "LxTypedObject.h"

namespace {
// The table's callback for a stored value: drops the reference Set took, skipping the null values
// Set accepts.
void ReleaseValue(void* value) {
    if (value) static_cast<CLxType*>(value)->Release();
}
}  // namespace

CLxTypeHashTable::CLxTypeHashTable() : m_table(ReleaseValue) {}

bool CLxTypeHashTable::Set(uint32_t key, CLxType* object) {
    // AddRef only after the insert succeeds, so a key already present leaves the new object's
    // count untouched.
    if (!m_table.Insert(key, object)) return false;
    if (object) object->AddRef();
    return true;
}

CLxType* CLxTypeHashTable::Get(uint32_t key) const {
    return static_cast<CLxType*>(m_table.Find(key));
}

LxStatus CLxTypeHashTable::WriteBody(CLxStream& stream) const {
    LxStatus status = WriteVersion(stream);
    if (status == kLxOk) status = stream.WriteU32(m_table.Count());
    if (status != kLxOk) return status;
    // Returning false stops the walk; status, captured by reference, carries the first failure
    // out.
    m_table.ForEach([&](uint32_t key, void* value) {
        if (!value) {
            status = kLxNullArgument;
        } else {
            status = stream.WriteU32(key);
            if (status == kLxOk) status = LxWriteTypedObject(static_cast<CLxType*>(value), &stream);
        }
        return status == kLxOk;
    });
    return status;
}

LxStatus CLxTypeHashTable::ReadBody(CLxStream& stream) {
    LxStatus status = ReadVersion(stream);
    uint32_t count = 0;
    if (status == kLxOk) status = stream.ReadU32(&count);
    if (status != kLxOk) return status;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t key = 0;
        CLxRef<CLxType> value;
        status = stream.ReadU32(&key);
        if (status == kLxOk) status = LxReadTypedObject(&stream, value);
        if (status != kLxOk) return status;
        // value holds the read's reference and Set adds the table's; value releases its own when
        // each pass ends, and a key read twice keeps its first object.
        Set(key, value.Get());
    }
    return kLxOk;
}
