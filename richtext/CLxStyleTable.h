/** @file CLxStyleTable.h
 ** The style table of a rich-text document: shared character formats whose line height and
 ** ascent are measured once per font, style and size. **/
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include "CLxFormatTable.h"
#include "LxRichTextTypes.h"

// A new entry copies the cached line height and ascent of an entry with the same font, style
// bits and point size; only a combination not seen before is measured, through the measurer
// the component installs (the layout code's font metrics).
class CLxStyleTable : public CLxFormatTable<LxCharFormat> {
public:
    using Measurer = std::function<void(LxCharFormat& format)>;

    void SetMeasurer(Measurer measurer) { m_measure = std::move(measurer); }

    // As CLxFormatTable::Acquire, filling the cached measurements of a new entry.
    int32_t AcquireStyle(const LxCharFormat& format);
    // Fills the cached measurements of `format` as a new entry would get them.
    void FillMetrics(LxCharFormat& format);
    // Measures every entry again (after the graphics context changed).
    void Remeasure();

private:
    using MetricsKey = std::tuple<uint32_t, uint32_t, int32_t>;
    Measurer m_measure;
    std::map<MetricsKey, std::pair<int32_t, int32_t>> m_metrics;
};

using CLxParaTable = CLxFormatTable<LxParaFormat>;
