/** @file StringTableBytes.h
 ** String-table bytes for tests: UTF-16 text in either byte order, with or without a mark. **/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TableOrder { Little, Big };

inline std::vector<uint8_t> TableBytes(const std::u16string& text, TableOrder order = TableOrder::Little,
                                       bool mark = true) {
    std::vector<uint8_t> bytes;
    auto put = [&](char16_t unit) {
        const uint8_t high = static_cast<uint8_t>(unit >> 8);
        const uint8_t low = static_cast<uint8_t>(unit & 0xFF);
        if (order == TableOrder::Big) {
            bytes.push_back(high);
            bytes.push_back(low);
        } else {
            bytes.push_back(low);
            bytes.push_back(high);
        }
    };
    if (mark) put(0xFEFF);
    for (const char16_t unit : text) put(unit);
    return bytes;
}
