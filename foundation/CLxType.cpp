/** @file CLxType.cpp
 ** Reference counting and the body version shared by all type objects. **/
#include "CLxType.h"

#include "CLxStream.h"

void CLxType::Release() {
    if (m_refCount == 0) return;
    if (--m_refCount == 0) delete this;
}

uint32_t CLxType::Hash() const { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this)); }

LxStatus CLxType::WriteVersion(CLxStream& stream) { return stream.WriteU32(0); }

LxStatus CLxType::ReadVersion(CLxStream& stream) {
    uint32_t version = 0;
    LxStatus status = stream.ReadU32(&version);
    if (status != kLxOk) return status;
    return version > 0 ? kLxBadVersion : kLxOk;
}
