/** @file CFolianSidebarEntry.cpp
 ** The sidebar entry's body. **/
#include "CFolianSidebarEntry.h"

#include <algorithm>

#include "CLxRef.h"
#include "CLxStream.h"
#include "LxTypedObject.h"

CFolianSidebarEntry::CFolianSidebarEntry(FolianBlockKind kind, const CLxString& id)
    : m_kind(kind), m_id(id) {}

// The new body is built in a local buffer first, so a failed Append returns false with the old
// body and flag untouched. A zero length still makes a present but empty body, which IsEqual and
// WriteBody treat differently from ClearBody's absent one.
bool CFolianSidebarEntry::SetBody(const void* bytes, uint32_t length) {
    CMemBuffer body;
    if (length > 0 && !body.Append(bytes, length)) return false;
    m_body = body;
    m_hasBody = true;
    return true;
}

void CFolianSidebarEntry::ClearBody() {
    m_body.Clear();
    m_hasBody = false;
}

// Fields go out in the order ReadBody takes them back. Each step runs only while the previous one
// succeeded, so the first failing status is returned. The body object is written only after a flag
// byte of 1.
LxStatus CFolianSidebarEntry::WriteBody(CLxStream& stream) const {
    LxStatus status = WriteVersion(stream);
    if (status == kLxOk) status = stream.WriteByte(static_cast<uint8_t>(m_kind));
    if (status == kLxOk) status = LxWriteTypedObject(&m_id, &stream);
    if (status == kLxOk) status = stream.WriteByte(m_hasBody ? 1 : 0);
    if (status == kLxOk && m_hasBody) status = LxWriteTypedObject(&m_body, &stream);
    return status;
}

// Everything is read and type-checked into locals before any member changes. A short stream, an id
// that is not a CLxString, or a body that is not a CMemBuffer returns an error and leaves the
// entry as it was.
LxStatus CFolianSidebarEntry::ReadBody(CLxStream& stream) {
    LxStatus status = ReadVersion(stream);
    uint8_t kind = 0;
    uint8_t hasBody = 0;
    if (status == kLxOk) status = stream.ReadBytes(&kind, 1);
    CLxRef<CLxType> id;
    if (status == kLxOk) status = LxReadTypedObject(&stream, id);
    if (status != kLxOk) return status;
    auto* idString = dynamic_cast<CLxString*>(id.Get());
    if (!idString) return kLxMalformed;
    status = stream.ReadBytes(&hasBody, 1);
    if (status != kLxOk) return status;
    CLxRef<CLxType> body;
    if (hasBody) {
        status = LxReadTypedObject(&stream, body);
        if (status != kLxOk) return status;
        if (!dynamic_cast<CMemBuffer*>(body.Get())) return kLxMalformed;
    }
    // Any nonzero kind byte becomes Footnote: a stored 2 reads back as a footnote and is written
    // out again as 1.
    m_kind = kind ? FolianBlockKind::Footnote : FolianBlockKind::Sidebar;
    m_id = *idString;
    m_hasBody = hasBody != 0;
    if (m_hasBody) {
        m_body = *static_cast<CMemBuffer*>(body.Get());
    } else {
        m_body.Clear();
    }
    return kLxOk;
}

// Sizes are compared before std::equal, so it never reads past the other body. Equal empty bodies
// skip the byte comparison.
bool CFolianSidebarEntry::IsEqual(const CLxType* other) const {
    const auto* entry = dynamic_cast<const CFolianSidebarEntry*>(other);
    if (!entry) return false;
    return m_kind == entry->m_kind && m_id.Compare(entry->m_id) == 0 &&
           m_hasBody == entry->m_hasBody && m_body.Size() == entry->m_body.Size() &&
           (m_body.Size() == 0 ||
            std::equal(m_body.Data(), m_body.Data() + m_body.Size(), entry->m_body.Data()));
}

// Only the id is hashed, so entries that differ just in kind or body share a hash. Entries that
// IsEqual calls equal always hash alike.
uint32_t CFolianSidebarEntry::Hash() const { return m_id.Hash(); }
