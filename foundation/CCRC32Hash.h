/** @file CCRC32Hash.h
 ** The standard CRC-32 (zlib's), the one hash of names, strings and checksums. **/
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

class CCRC32Hash {
public:
    static uint32_t Of(const void* data, size_t size) {
        const auto* bytes = static_cast<const Bytef*>(data);
        uLong crc = crc32(0L, Z_NULL, 0);
        // zlib takes at most 4 GB at once; stay exact for any length.
        while (size > 0) {
            const uInt part = size > 0x40000000u ? 0x40000000u : static_cast<uInt>(size);
            crc = crc32(crc, bytes, part);
            bytes += part;
            size -= part;
        }
        return static_cast<uint32_t>(crc);
    }
    static uint32_t Of(std::string_view bytes) { return Of(bytes.data(), bytes.size()); }
};
