/** @file CLxStyleTable.cpp
 ** The style table's measuring of new entries. **/
#include "CLxStyleTable.h"

void CLxStyleTable::FillMetrics(LxCharFormat& format) {
    const MetricsKey key{format.font, format.styleBits, format.pointSize};
    // A hit copies the cached line height and ascent without measuring; a miss measures when a
    // measurer is set, then caches whatever the format holds.
    auto it = m_metrics.find(key);
    if (it != m_metrics.end()) {
        format.lineHeight = it->second.first;
        format.ascent = it->second.second;
        return;
    }
    if (m_measure) m_measure(format);
    m_metrics.emplace(key, std::make_pair(format.lineHeight, format.ascent));
}

int32_t CLxStyleTable::AcquireStyle(const LxCharFormat& format) {
    bool isNew = false;
    const int32_t index = Acquire(format, &isNew);
    if (index >= 0 && isNew) FillMetrics(MutableAt(index));
    return index;
}

void CLxStyleTable::Remeasure() {
    // Emptied first so each font, style and size combination is measured once more.
    m_metrics.clear();
    for (int32_t i = 0; i < Count(); ++i) FillMetrics(MutableAt(i));
}
