/** @file CLxData.h
 ** A blob of bytes as a type object. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxType.h"

class CLxData : public CLxType {
public:
    CLxData() = default;
    CLxData(const void* bytes, uint32_t length) { SetBytes(bytes, length); }
    CLxData(const CLxData& other);
    CLxData& operator=(const CLxData& other);
    ~CLxData() override = default;

    // Keeps a copy of the bytes (a blob of length 0 still has data). Null bytes with a length
    // give zero bytes. False, leaving the blob unchanged, when memory runs out.
    bool SetBytes(const void* bytes, uint32_t length);
    const uint8_t* Data() const { return m_data.get(); }
    uint32_t Length() const { return m_length; }

    // Writing a blob that never had data fails with 1 after the length.
    LxStatus WriteBody(CLxStream& stream) const override;
    LxStatus ReadBody(CLxStream& stream) override;
    uint32_t TypeNumber() const override { return kLxTypeData; }

private:
    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_length = 0;
};
