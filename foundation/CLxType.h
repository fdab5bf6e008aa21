/** @file CLxType.h
 ** The base of every reference-counted, serialisable value of the framework. **/
#pragma once

#include <cstdint>

#include "LxStatus.h"

class CLxStream;

// Type numbers of the core types.
inline constexpr uint32_t kLxTypeData = 1;
inline constexpr uint32_t kLxTypeMemBuffer = 2;
inline constexpr uint32_t kLxTypeString = 3;
inline constexpr uint32_t kLxTypeArray = 4;
inline constexpr uint32_t kLxTypeRecord = 5;
inline constexpr uint32_t kLxTypeHashTable = 6;
inline constexpr uint32_t kLxTypeColor = 7;

// An object starts with one reference, owned by whoever created it; Release() deletes it when
// the last reference goes. Copies start afresh with one reference. Code outside the containers
// holds its references in a CLxRef (CLxRef.h), so that every way out of a scope releases them.
class CLxType {
public:
    CLxType() = default;
    CLxType(const CLxType&) {}
    CLxType& operator=(const CLxType&) { return *this; }

    // The body (format version first), without the typed-object frame.
    virtual LxStatus WriteBody(CLxStream& stream) const = 0;
    // Replaces the contents with a body read from the stream.
    virtual LxStatus ReadBody(CLxStream& stream) = 0;
    virtual ~CLxType() = default;
    virtual void AddRef() { ++m_refCount; }
    virtual void Release();
    virtual uint32_t TypeNumber() const { return 0; }
    virtual bool IsEqual(const CLxType* other) const { return other == this; }
    virtual uint32_t Hash() const;

    uint32_t RefCount() const { return m_refCount; }

protected:
    // The format version that opens every body: 0 is written; a greater one is refused (55).
    static LxStatus WriteVersion(CLxStream& stream);
    static LxStatus ReadVersion(CLxStream& stream);

private:
    uint32_t m_refCount = 1;
};
