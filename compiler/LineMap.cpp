/** @file LineMap.cpp
 ** Line lookup for log places. **/
#include "LineMap.h"

#include <algorithm>

uint32_t LineMap::LineOf(uint64_t offset) const {
    if (m_starts.empty()) return 1;
    auto it = std::upper_bound(m_starts.begin(), m_starts.end(), offset,
                               [](uint64_t value, uint32_t start) { return value < start; });
    const auto index = static_cast<uint32_t>(it - m_starts.begin());
    return index == 0 ? 1 : index;
}
