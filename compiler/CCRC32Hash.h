/** @file CCRC32Hash.h
 ** The standard CRC-32 of a name, used to find link names quickly before comparing them. **/
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string_view>

class CCRC32Hash {
public:
    static uint32_t Of(std::string_view bytes) {
        uLong crc = crc32(0L, Z_NULL, 0);
        // zlib takes at most 4 GB at once; names are far shorter, but stay exact for any length.
        while (!bytes.empty()) {
            const uInt part =
                bytes.size() > 0x40000000u ? 0x40000000u : static_cast<uInt>(bytes.size());
            crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), part);
            bytes.remove_prefix(part);
        }
        return static_cast<uint32_t>(crc);
    }
};
