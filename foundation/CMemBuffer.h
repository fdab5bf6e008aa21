/** @file CMemBuffer.h
 ** A growable byte buffer that doubles as an array of fixed-size elements. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxType.h"

// Every operation that lengthens the buffer follows one growth rule: with the growth step
// kDoubling the capacity doubles until it suffices, otherwise it grows by the fewest whole steps
// that cover the shortfall. Capacity never shrinks. Operations that lengthen return false,
// changing nothing, when the size would pass 4 GB - 1 or memory runs out.
class CMemBuffer : public CLxType {
public:
    static constexpr uint32_t kDoubling = 0xFFFFFFFF;
    static constexpr uint32_t kDefaultCapacity = 256;

    CMemBuffer() : CMemBuffer(kDefaultCapacity, kDoubling) {}
    explicit CMemBuffer(uint32_t capacity) : CMemBuffer(capacity, kDoubling) {}
    CMemBuffer(uint32_t capacity, uint32_t growth);  // capacity 0 means the default
    CMemBuffer(const CMemBuffer& other);
    CMemBuffer& operator=(const CMemBuffer& other);
    ~CMemBuffer() override = default;

    uint8_t* Data() { return m_data.get(); }
    const uint8_t* Data() const { return m_data.get(); }
    uint32_t Size() const { return m_size; }
    uint32_t Capacity() const { return m_capacity; }
    uint32_t Growth() const { return m_growth; }
    void SetGrowth(uint32_t growth) { m_growth = growth == 0 ? kDoubling : growth; }

    // Element size 0 is taken as 1.
    uint32_t ElementSize() const { return m_elementSize; }
    void SetElementSize(uint32_t size) { m_elementSize = size == 0 ? 1 : size; }
    uint32_t ElementCount() const { return m_size / m_elementSize; }
    // Null past the last whole element.
    void* ElementAt(uint32_t index);
    const void* ElementAt(uint32_t index) const;

    bool EnsureCapacity(uint32_t bytes);
    bool Append(const void* bytes, uint32_t count);
    bool Append(const CMemBuffer& other);
    bool AppendElement(const void* element);
    // An index past the end appends.
    bool InsertElement(uint32_t index, const void* element);
    bool InsertElements(uint32_t index, const void* elements, uint32_t count);
    bool InsertBytes(uint32_t offset, const void* bytes, uint32_t count);
    // Replaces the bytes [start, end) by `count` new bytes; the tail moves up or down. A start at
    // or past the size appends; an end past the size is taken as the size. Null `bytes` with a
    // count inserts zero bytes.
    bool Replace(uint32_t start, uint32_t end, const void* bytes, uint32_t count);
    void RemoveElement(uint32_t index);
    // Size = count x element size; new bytes are zero.
    bool SetElementCount(uint32_t count);
    // Sets the size in bytes; new bytes are zero.
    bool SetSize(uint32_t size);
    void Clear() { m_size = 0; }

    LxStatus WriteBody(CLxStream& stream) const override;
    LxStatus ReadBody(CLxStream& stream) override;
    uint32_t TypeNumber() const override { return kLxTypeMemBuffer; }

private:
    bool Reserve(uint64_t required);

    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
    uint32_t m_growth = kDoubling;
    uint32_t m_elementSize = 1;
};
