/** @file CLxRecord.cpp
 ** The name-keyed record and its serialised body. **/
#include "CLxRecord.h"

#include "CLxStream.h"
#include "LxTypedObject.h"

namespace {
// Keeps name/value pairs in a CLxHashTable keyed by each name's hash. Each value stored is an
// Entry that copies the name and holds a reference on the object, and the table's destroy callback
// releases an Entry when it is removed or cleared. Serialising writes a version and the count,
// then, in table order, each name as a typed string followed by its value.
void ReleaseEntry(void* entry) { static_cast<CLxRecord::Entry*>(entry)->Release(); }
}  // namespace

CLxRecord::Entry::Entry(const CLxString& name, CLxType* value)
    : CLxString(name), m_value(CLxRef<CLxType>::Retain(value)) {}

CLxRecord::Entry::~Entry() = default;

CLxRecord::CLxRecord() : m_table(ReleaseEntry) {}

bool CLxRecord::Set(const CLxString& name, CLxType* object) {
    uint32_t key = name.Hash();
    // Two names with the same hash count as one name, so the second is refused and no Entry is
    // made.
    if (m_table.Contains(key)) return false;
    Entry* entry = new Entry(name, object);
    m_table.Insert(key, entry);
    return true;
}

CLxType* CLxRecord::Get(const CLxString& name) const {
    const Entry* entry = static_cast<const Entry*>(m_table.Find(name.Hash()));
    return entry ? entry->Value() : nullptr;
}

LxStatus CLxRecord::WriteBody(CLxStream& stream) const {
    LxStatus status = WriteVersion(stream);
    if (status == kLxOk) status = stream.WriteU32(m_table.Count());
    if (status != kLxOk) return status;
    // Writing stops at the first entry whose name or value fails, and that status is returned;
    // entries already written stay in the stream.
    m_table.ForEach([&](uint32_t, void* value) {
        const Entry* entry = static_cast<const Entry*>(value);
        status = LxWriteTypedObject(entry, &stream);
        if (status == kLxOk) {
            status = entry->Value() ? LxWriteTypedObject(entry->Value(), &stream) : kLxNullArgument;
        }
        return status == kLxOk;
    });
    return status;
}

LxStatus CLxRecord::ReadBody(CLxStream& stream) {
    LxStatus status = ReadVersion(stream);
    uint32_t count = 0;
    if (status == kLxOk) status = stream.ReadU32(&count);
    if (status != kLxOk) return status;
    for (uint32_t i = 0; i < count; ++i) {
        CLxRef<CLxType> name;
        status = LxReadTypedObject(&stream, name);
        if (status != kLxOk) return status;
        const CLxString* text = dynamic_cast<const CLxString*>(name.Get());
        // A name that does not come back as a string ends the read as malformed.
        if (name->TypeNumber() != kLxTypeString || !text) return kLxMalformed;
        CLxRef<CLxType> value;
        status = LxReadTypedObject(&stream, value);
        if (status != kLxOk) return status;
        // Set's result is ignored, so a name repeated in the stream keeps the first value read.
        Set(*text, value.Get());
    }
    return kLxOk;
}
