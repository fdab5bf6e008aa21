/** @file CLxTextStore.h
 ** The text of a rich-text document: UTF-16 code units, their count and the paragraph ends. **/
#pragma once

#include <cstdint>

#include "CMemBuffer.h"

// The code units live in a CMemBuffer of 2-byte elements; the length is kept apart as a signed
// count because every position of the engine is a signed 32-bit value. The paragraph-end count
// (U+000D, U+000A, U+000C) follows every change, so asking for it costs nothing.
class CLxTextStore {
public:
    CLxTextStore();

    int32_t Length() const { return m_length; }
    int32_t ParagraphEnds() const { return m_paragraphEnds; }
    // The code units; valid until the next change.
    const char16_t* Units() const { return reinterpret_cast<const char16_t*>(m_units.Data()); }
    // 0 outside the text.
    char16_t At(int32_t position) const {
        return position >= 0 && position < m_length ? Units()[position] : char16_t(0);
    }
    const CMemBuffer& Buffer() const { return m_units; }

    // Inserts `count` code units at `position` (clamped). False, changing nothing, when the
    // text cannot grow (past 2^31 - 1 code units or out of memory).
    bool Insert(int32_t position, const char16_t* units, int32_t count);
    // Removes [start, end) after clamping both to the text.
    void Remove(int32_t start, int32_t end);
    // Overwrites code units in place; the length does not change. Paragraph ends are recounted
    // for the range.
    void Overwrite(int32_t position, const char16_t* units, int32_t count);

    // The number of paragraph ends in `units`.
    static int32_t CountParagraphEnds(const char16_t* units, int32_t count);

private:
    CMemBuffer m_units;
    int32_t m_length = 0;
    int32_t m_paragraphEnds = 0;
};
