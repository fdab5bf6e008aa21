/** @file CLxTextStore.cpp
 ** The text of a rich-text document. **/
#include "CLxTextStore.h"

#include <algorithm>
#include <limits>

#include "LxRichTextTypes.h"

// Each element is one UTF-16 code unit.
CLxTextStore::CLxTextStore() { m_units.SetElementSize(2); }

int32_t CLxTextStore::CountParagraphEnds(const char16_t* units, int32_t count) {
    int32_t ends = 0;
    for (int32_t i = 0; i < count; ++i)
        if (LxEndsParagraph(units[i])) ++ends;
    return ends;
}

bool CLxTextStore::Insert(int32_t position, const char16_t* units, int32_t count) {
    if (count <= 0) return true;
    // Written as a subtraction so it cannot overflow; it keeps the length at most INT32_MAX - 1,
    // so length + 1 still fits.
    if (count > std::numeric_limits<int32_t>::max() - 1 - m_length) return false;
    position = std::clamp(position, 0, m_length);
    // The units go in before the counts change, so a failed insertion leaves everything as it was.
    if (!m_units.InsertBytes(uint32_t(position) * 2, units, uint32_t(count) * 2)) return false;
    m_length += count;
    m_paragraphEnds += CountParagraphEnds(units, count);
    return true;
}

void CLxTextStore::Remove(int32_t start, int32_t end) {
    start = std::clamp(start, 0, m_length);
    end = std::clamp(end, start, m_length);
    if (start == end) return;
    // Counted before the units are removed.
    m_paragraphEnds -= CountParagraphEnds(Units() + start, end - start);
    m_units.Replace(uint32_t(start) * 2, uint32_t(end) * 2, nullptr, 0);
    m_length -= end - start;
}

void CLxTextStore::Overwrite(int32_t position, const char16_t* units, int32_t count) {
    position = std::clamp(position, 0, m_length);
    // Never writes past the end: position 8 of a 10-unit text takes at most 2 units.
    count = std::min(count, m_length - position);
    if (count <= 0) return;
    char16_t* text = reinterpret_cast<char16_t*>(m_units.Data()) + position;
    // Ends in the overwritten units are taken off, then those of the new units are added.
    m_paragraphEnds -= CountParagraphEnds(text, count);
    std::copy(units, units + count, text);
    m_paragraphEnds += CountParagraphEnds(text, count);
}
