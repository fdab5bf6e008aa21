/** @file HdbBytes.h
 ** A field of a fixed record layout, and big-endian reading and writing of numbers in it. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Where a field lies in its record: byte offset and width. A layout names its fields in order,
// each starting where the one before it ends, so that no offset is written twice.
struct HdbField {
    uint32_t offset = 0;
    uint32_t size = 0;

    constexpr uint32_t End() const { return offset + size; }
    // The field that follows this one, `width` bytes wide.
    constexpr HdbField Next(uint32_t width) const { return {End(), width}; }
    // The first field of a layout.
    static constexpr HdbField First(uint32_t width) { return {0, width}; }
};

// The big-endian number of `size` bytes (1 to 4) at `at`.
inline uint32_t HdbLoad(const void* at, uint32_t size) {
    const auto* p = static_cast<const uint8_t*>(at);
    uint32_t value = 0;
    for (uint32_t i = 0; i < size; ++i) value = (value << 8) | p[i];
    return value;
}

// Stores the low `size` bytes (1 to 4) of `value` big-endian at `at`.
inline void HdbStore(void* at, uint32_t size, uint32_t value) {
    auto* p = static_cast<uint8_t*>(at);
    for (uint32_t i = size; i > 0; --i) {
        p[i - 1] = static_cast<uint8_t>(value);
        value >>= 8;
    }
}

// The number in `field` of `record`, which must hold the field.
inline uint32_t HdbGet(std::string_view record, HdbField field) {
    return HdbLoad(record.data() + field.offset, field.size);
}

// The bytes of `field` of `record`, which must hold the field.
inline std::string_view HdbBytesOf(std::string_view record, HdbField field) {
    return record.substr(field.offset, field.size);
}

// Stores `value` into `field` of the record that starts at `record`.
inline void HdbSet(void* record, HdbField field, uint32_t value) {
    HdbStore(static_cast<uint8_t*>(record) + field.offset, field.size, value);
}

// Appends `size` zero bytes to `out` and returns where they start, for a fixed layout to be
// filled field by field.
inline uint8_t* HdbAppendZeros(std::vector<uint8_t>& out, size_t size) {
    const size_t start = out.size();
    out.resize(start + size, 0);
    return out.data() + start;
}

// Appends a big-endian number of `size` bytes.
inline void HdbAppend(std::vector<uint8_t>& out, uint32_t size, uint32_t value) {
    HdbStore(HdbAppendZeros(out, size), size, value);
}

// Appends raw bytes.
inline void HdbAppendBytes(std::vector<uint8_t>& out, std::string_view bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}
